/*
 * Builds small SQLite files laid out as schema 400 or 410 and runs SQL against them, so that tests
 * have an old database to work on. maak checks its input, joins the statement lists of schema and
 * inhoud, and passes them to voerUit, which opens a Verbinding and lets voerAllesUit run them in
 * one transaction. waarde reads a single value back over a connection of its own. The calls share
 * no open connection, so what passes between them is the file itself. The order of the statement
 * list matters: tables come before their indexes and rows.
 */
#include "helper_oudedb.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// Opens a private connection on an existing or new file and removes it again when done.
class Verbinding {
public:
    // The random part of the name lets several connections exist side by side. Qt keeps
    // connections in a global registry by name, and adding one under a name in use would replace
    // the earlier one. A failed open does not throw, so callers check open() before they use db().
    explicit Verbinding(const QString& sBestand)
        : sNaam(QStringLiteral("oudedb_") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), sNaam);
        db.setDatabaseName(sBestand);
        lOpen = db.open();
        if (!lOpen)
            sFout = db.lastError().text();
    }
    // The inner block destroys the local handle before removeDatabase runs; with a handle still
    // alive Qt warns that the connection is in use and its queries stop working. The false
    // argument keeps database() from opening the connection again just to close it.
    ~Verbinding()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(sNaam, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(sNaam);
    }
    // Returns a handle to the shared connection, not a second connection. Handles and queries made
    // from it must be gone before the Verbinding is, so declare them after it.
    QSqlDatabase db() const { return QSqlDatabase::database(sNaam, false); }
    bool open() const { return lOpen; }
    QString fout() const { return sFout; }

private:
    // Key of the connection in Qt's registry; db() and the destructor look it up by this name, so
    // no QSqlDatabase is held as a member.
    QString sNaam;
    bool lOpen = false;
    QString sFout;
};

// All or nothing, and in one transaction so that building a fixture takes one write to disk.
bool voerAllesUit(QSqlDatabase db, const QStringList& statements, QString* pFout)
{
    if (!db.transaction()) {
        if (pFout)
            *pFout = db.lastError().text();
        return false;
    }
    // Runs in list order, because later statements depend on earlier ones, such as an INSERT on
    // its CREATE TABLE.
    for (const QString& s : statements) {
        QSqlQuery q(db);
        if (!q.exec(s)) {
            // The failing statement goes in front of the database's message, since the list holds
            // many similar ones. pFout is written only on failure and may be null.
            if (pFout)
                *pFout = s + QStringLiteral(": ") + q.lastError().text();
            // Ends the failed query first, so that no active statement is left on the connection
            // when the rollback runs.
            q.finish();
            db.rollback();
            return false;
        }
    }
    // A commit can still fail, for instance on a full disk. The transaction is then dropped when
    // voerUit returns and its Verbinding closes the connection.
    if (!db.commit()) {
        if (pFout)
            *pFout = db.lastError().text();
        return false;
    }
    return true;
}

// Column type for crop names. SQLite does not enforce the length, so the difference shows in the
// declared schema and not in what can be stored; the test data has to keep to 20 characters by
// itself.
QString crop(int iVersie)
{
    return iVersie >= 410 ? QStringLiteral("char(70)") : QStringLiteral("char(20)");
}

// The analysis values of the register tables.
const char* const cAnalyse =
    "NO3_ANL double, H2PO4_ANL double, SO4_ANL double, NH4_ANL double, K_ANL double, "
    "CA_ANL double, MG_ANL double, CL_ANL double, HCO3_ANL double, NA_ANL double, FE_ANL double, "
    "MN_ANL double, ZN_ANL double, B_ANL double, CU_ANL double, MO_ANL double, SI_ANL double, "
    "PH double, GEMETEN_EC double";

// Gives the CREATE statements in the order they must run, each index after its table. The two
// versions differ in the type of the crop-name columns and in one extra History column.
QStringList schema(int iVersie)
{
    const QString c = crop(iVersie);
    // %2 sits directly behind the last column, so the 410 text brings its own leading comma. For
    // 400 nothing is added and Natrium_VLB stays the last column.
    QString history =
        QStringLiteral("CREATE TABLE History (Db_id integer PRIMARY KEY AUTOINCREMENT, Gewas %1, "
                       "Datum date, SchermNummer integer, "
                       "NO3 double, H2PO4 double, SO4 double, NH4 double, K double, CA double, "
                       "MG double, FE double, MN double, ZN double, B double, CU double, MO double, "
                       "CL double, SI double, EC double, OP double, BAKGROOTTE integer, "
                       "HCO3 double, NA double, PH double, DRAIN double, MAXDRAIN double, "
                       "BRONWATER double, OPPVLWATER double, REGENWATER double, ECWATER double, "
                       "Ureum double, FeEDDHMA double, Opmerking varchar(60), "
                       "Vandrel_gebruik integer, Sporengroep integer, SalpeterFactor double, "
                       "SalpeterMultiplier integer, KaliVerdeling integer, Chloorstof integer, "
                       "Fosforzuur_gebruik integer, Kalksalpeter_gebruik integer, "
                       "Kalisulfaat_gebruik integer, Kalisalpeter_gebruik integer, "
                       "Monokalifosfaat_gebruik integer, Bitterzout_gebruik integer, "
                       "MAP_gebruik integer, BigBagKaliSalpeter integer, BigBagBitterzout integer, "
                       "BigBagKaliSalpeter_grootte integer, BigBagBitterzout_grootte integer, "
                       "AutoBakGrootte integer, Salpeter_Keuze integer, Fosforzuur_Keuze integer, "
                       "Kalimeststoffen_Keuze integer, KalimetaSilicaat_Keuze integer, "
                       "IJzermeststof_Keuze_VLB integer, ZinkSporen_Keuze integer, "
                       "IJzermeststof_Keuze_VAST integer, Ureum_Keuze integer, "
                       "MangnesiumNitr_AB_Keuze integer, Mangaan_AB_Keuze integer, "
                       "Zink_AB_Keuze integer, Borax_AB_Keuze integer, Koper_AB_Keuze integer, "
                       "Natrium_AB_Keuze integer, Mangaan_VLB integer, Zink_VLB integer, "
                       "Borax_VLB integer, Koper_VLB integer, Natrium_VLB integer%2)")
            .arg(c, iVersie >= 410 ? QStringLiteral(", Bitterzout_Keuze_VLB integer") : QString());
    const QString analyse = QString::fromLatin1(cAnalyse);
    return {
        QStringLiteral("CREATE TABLE Adres (BedrijfsNaam varchar(60), Adres varchar(60), "
                       "Postcode varchar(10), Woonplaats varchar(40), VersieInteger integer, "
                       "VersieString varchar(10), IsAccoord logical, RegistratieDatum date)"),
        QStringLiteral("CREATE TABLE Gewas (Gewasnaam %1, Datum date)").arg(c),
        QStringLiteral("CREATE INDEX OpGewasNaam ON Gewas (Gewasnaam)"),
        history,
        QStringLiteral("CREATE TABLE Reg (NUMMER integer PRIMARY KEY AUTOINCREMENT, DATUM date, "
                       "SOORTGEWAS %1, %2, H30 double, NO3 double, H2PO4 double, SO4 double, "
                       "NH4 double, K double, CA double, MG double, EC double, FE double, "
                       "MN double, ZN double, B double, CU double, MO double, NA double, "
                       "CL double, SI double, BLANKO double)")
            .arg(c, analyse),
        QStringLiteral("CREATE INDEX OpDatum ON Reg (DATUM)"),
        QStringLiteral("CREATE TABLE Strfreg (SOORTGEWAS %1, DATUM date, %2)").arg(c, analyse),
        QStringLiteral("CREATE TABLE grafiek (SOORTGEWAS %1, DATUM date, WAARDE double)").arg(c),
        QStringLiteral("CREATE TABLE Dumgrafiek (SOORTGEWAS %1, DATUM date, WAARDE double)").arg(c),
        QStringLiteral("CREATE TABLE Streef (NO3 double, H2PO4 double, SO4 double, NH4 double, "
                       "K double, CA double, MG double, CL double, SI double, FE double, "
                       "MN double, ZN double, B double, CU double, MO double)"),
        QStringLiteral("CREATE TABLE Ctrltab (PRODUKT varchar(10), PRODUKTNAAM varchar(40), "
                       "TABEL integer, MIN double, MAX double, AANPASSING double, "
                       "OMREKENEN double, SORTNR integer)"),
        QStringLiteral("CREATE TABLE Sg (%1 integer PRIMARY KEY, NAAM varchar(50), KG double, "
                       "SG double, IKG double, VAST integer)")
            .arg(QString::fromLatin1(OudeDb::cSgNummer)),
        QStringLiteral("CREATE TABLE Sporen (Groepnummer integer, Groepomschrijving varchar(40), "
                       "Nummer integer, Factor integer, Naam varchar(50))"),
        QStringLiteral("CREATE INDEX OPGROEPNR_NR ON Sporen (Groepnummer, Nummer)"),
    };
}

// One row of Sg without its record number, which follows from the position in cSg. In that table
// the entries with vast 1 all have sg 1.0.
struct Product {
    const char* naam;
    double kg;
    double sg;
    int vast;
};

// Rows 1 to 43 as the old releases shipped them. Row 27 carried its old name before 4.10 and
// row 41 an older factor; both are corrected by the upgrade.
const Product cSg[] = {
    {"Salpeterzuur 38%", 16.582, 1.233, 0},   {"Fosforzuur 59%", 16.609, 1.416, 0},
    {"Zwavelzuur 38%", 25.808, 1.286, 0},     {"Kaliumbicarbonaat vast", 10.011, 1.0, 1},
    {"Magnesiumnitraat vlb", 42.375, 1.311, 0}, {"Ammoniumnitraat vlb", 15.563, 1.233, 0},
    {"Kalksalpeter vlb", 32.817, 1.484, 0},   {"Calciumchloride vlb", 31.708, 1.337, 0},
    {"Kaliumchloride vlb", 37.274, 1.133, 0}, {"Kalimetasilicaat 50%", 30.856, 1.58, 0},
    {"IJzerchelaat DTPA 3%", 186.15, 1.2, 0}, {"Kaliloog vlb", 11.221, 1.512, 0},
    {"M.A.P. vlb", 57.513, 1.11, 0},          {"Kalisalpeter vast", 10.11, 1.0, 1},
    {"Monokalifosfaat vast", 13.608, 1.0, 1}, {"Kaliumsulfaat vast", 17.425, 1.0, 1},
    {"Bitterzout vast", 24.6, 1.0, 1},        {"Kalksalpeter vast", 21.612, 1.0, 1},
    {"Calciumchloride vast", 14.701, 1.0, 1}, {"Kaliumchloride vast", 7.455, 1.0, 1},
    {"M.A.P. vast", 11.503, 1.0, 1},          {"Mangaansulfaat", 16.901, 1.0, 1},
    {"Zinksulfaat 24%", 27.242, 1.0, 1},      {"Borax", 9.534, 1.0, 1},
    {"Kopersulfaat", 24.968, 1.0, 1},         {"Natriummolybdaat", 24.196, 1.0, 1},
    {"Bitterzout vlb", 57.318, 1.231, 0},     {"Kalimetasilicaat 35%", 44.079, 1.38, 0},
    {"IJzerchelaat EDDHA 6%", 93.075, 1.0, 1}, {"IJzerchelaat EDTA 13%", 42.958, 1.0, 1},
    {"Vandrel vlb", 47.314, 1.42, 0},         {"Magnesiumnitraat vast", 25.64, 1.0, 1},
    {"Ammoniumsulfaat vast", 13.213, 1.0, 1}, {"Natriumoctaboraat 20,5% B", 5.273, 1.0, 1},
    {"Koper EDTA 14%", 45.39, 1.0, 1},        {"Fosforzuur 85%", 11.529, 1.689, 0},
    {"Salpeterzuur 53%", 11.889, 1.328, 0},   {"Salpeterzuur 60%", 10.502, 1.367, 0},
    {"Salpeterzuur 69%", 9.132, 1.406, 0},    {"Fosforzuur 75%", 13.066, 1.576, 0},
    {"Kalicarbonaat vlb", 13.5, 1.54, 0},     {"IJzerchelaat DTPA 6%", 93.075, 1.28, 0},
    {"Zinksulfaat 35%", 18.68, 1.0, 1},
};

// Gives the INSERT statements that fill the tables of schema() for the same version. Values are
// pasted into the SQL text and not bound, so a text with an apostrophe would break its statement.
// Inserts without a column list depend on the column order in schema().
QStringList inhoud(int iVersie)
{
    QStringList s;
    s << QStringLiteral("INSERT INTO Adres VALUES ('Kwekerij De Hoeve', 'Middelweg 12', '2671 AB', "
                        "'Naaldwijk', %1, '%2', 1, '2019-03-04')")
             .arg(iVersie)
             .arg(iVersie == 400 ? QStringLiteral("4.00") : QStringLiteral("4.10"));

    // This local name hides the product table of the same name, which is why the loop below writes
    // ::cSg.
    const QString cSg = QString::fromLatin1(OudeDb::cSgNummer);
    // Counts from 1 and becomes the record number. Inserting a product halfway through the table
    // would shift the later numbers, while History refers to fixed ones: Salpeter_Keuze 37 is
    // "Salpeterzuur 53%" and ZinkSporen_Keuze 43 is "Zinksulfaat 35%".
    int n = 0;
    for (const Product& p : ::cSg) {
        ++n;
        // Entry 27 is "Bitterzout vlb" in the table; a 400 database gets that name and a 410
        // database gets "Bitterzout 43%".
        const QString naam = (n == 27 && iVersie >= 410) ? QStringLiteral("Bitterzout 43%")
                                                         : QString::fromUtf8(p.naam);
        // The arg calls are chained, so each one also searches the text filled in before it. A
        // percent sign in a name is fine as in "38%", but one followed by a digit would be taken
        // for a placeholder. Format 'g' with 10 digits keeps the factors whole, with a decimal
        // point in any locale: 16.582 stays 16.582 and 1.0 becomes 1.
        s << QStringLiteral("INSERT INTO Sg (%1, NAAM, KG, SG, IKG, VAST) VALUES (%2, '%3', %4, %5, 0, %6)")
                 .arg(cSg)
                 .arg(n)
                 .arg(naam)
                 .arg(p.kg, 0, 'g', 10)
                 .arg(p.sg, 0, 'g', 10)
                 .arg(p.vast);
    }
    // The extra row must be number 44, because the third crop set below points to it in
    // Bitterzout_Keuze_VLB.
    if (iVersie >= 410)
        s << QStringLiteral("INSERT INTO Sg (%1, NAAM, KG, SG, IKG, VAST) VALUES (44, "
                            "'Bitterzout 37%', 66.3, 1.19, 0, 0)")
                 .arg(cSg);

    // Groups 1 to 4; group 2 and 4 carry the factors from before 4.10 in a 400 database.
    const bool lOud = iVersie < 410;
    // The five factors follow the order of elementen. Groups 1 and 3 are the same in both
    // versions.
    const struct {
        int groep;
        const char* omschrijving;
        int factor[5];
    } groepen[] = {
        {1, "Standaard", {180, 210, 240, 520, 880}},
        {2, "Vloeibaar A", {lOud ? 280 : 300, 215, lOud ? 290 : 305, 510, 900}},
        {3, "Vervallen", {175, 205, 235, 505, 870}},
        {4, "Vloeibaar B", {170, 230, lOud ? 210 : 220, 2400, 4300}},
    };
    // Position i picks both the name and the factor, and i + 1 becomes Nummer. Group 2 with i = 2
    // gives Nummer 3, name "Vloeibaar A Zink" and factor 290 in a 400 database or 305 in a 410
    // one.
    const char* const elementen[] = {"Borium", "Mangaan", "Zink", "Koper", "Molybdeen"};
    for (const auto& g : groepen)
        for (int i = 0; i < 5; ++i)
            s << QStringLiteral("INSERT INTO Sporen VALUES (%1, '%2', %3, %4, '%5 %6')")
                     .arg(g.groep)
                     .arg(QString::fromLatin1(g.omschrijving))
                     .arg(i + 1)
                     .arg(g.factor[i])
                     .arg(QString::fromLatin1(g.omschrijving), QString::fromLatin1(elementen[i]));

    // Crops, one of exactly 20 characters.
    const struct {
        const char* naam;
        const char* datum;
    } sets[] = {
        {"NIEUW", "2019-01-07"},
        {"TOMAAT KAS 3", "2024-02-12"},
        {"TOMAAT KAS 3", "2025-03-18"},
        {"KOMKOMMER VOORJAAR20", "2025-11-03"},
    };
    // One row for each crop name, with the date of its newest set: TOMAAT KAS 3 has two sets and
    // gets 2025-03-18. These rows are written out by hand and must be kept in step with sets.
    s << QStringLiteral("INSERT INTO Gewas VALUES ('NIEUW', '2019-01-07')")
      << QStringLiteral("INSERT INTO Gewas VALUES ('TOMAAT KAS 3', '2025-03-18')")
      << QStringLiteral("INSERT INTO Gewas VALUES ('KOMKOMMER VOORJAAR20', '2025-11-03')");

    // Counts the sets from 1, to choose the values that differ between them. Each set gives six
    // History rows, SchermNummer 0 to 5, so the four sets make 24.
    int iSet = 0;
    for (const auto& set : sets) {
        ++iSet;
        const QString g = QString::fromLatin1(set.naam);
        const QString d = QString::fromLatin1(set.datum);
        // Row S1 with the settings; Ureum_Keuze left NULL in the first two sets, as old
        // releases did, and set to liquid urea in the others.
        const QString ureum = iSet <= 2 ? QStringLiteral("NULL") : QStringLiteral("2");
        // Only the row with SchermNummer 0 gets its value here: 44 in the third set, 27 in the
        // others. The remaining five rows of a set are inserted without it and filled by the
        // UPDATE after the loop, which skips the 44 because it touches NULL values only.
        const QString bitter = iVersie >= 410 ? (iSet == 3 ? QStringLiteral(", 44") : QStringLiteral(", 27"))
                                              : QString();
        // Column name and value are left out together for 400, so that the two lists of the INSERT
        // stay equally long.
        const QString bitterKolom = iVersie >= 410 ? QStringLiteral(", Bitterzout_Keuze_VLB") : QString();
        // Sporengroep 2 is one of the groups whose factors differ between the versions. All five
        // texts go into one arg call, which fills them in a single pass.
        s << QStringLiteral("INSERT INTO History (Gewas, Datum, SchermNummer, NO3, H2PO4, SO4, NH4, K, "
                            "CA, MG, FE, MN, ZN, B, CU, MO, CL, SI, EC, OP, BAKGROOTTE, Sporengroep, "
                            "SalpeterMultiplier, Salpeter_Keuze, Fosforzuur_Keuze, "
                            "Kalimeststoffen_Keuze, ZinkSporen_Keuze, Ureum_Keuze, Mangaan_VLB%1) "
                            "VALUES ('%2', '%3', 0, 23.75, 1.5, 4.5, 1.25, 11.5, 10.5, 4.5, 25, "
                            "10, 5, 30, 0.75, 0.5, 0.5, 0.5, 3.2, 0.25, 1000, 2, 75, 37, 2, 41, 43, "
                            "%4, 1%5)")
                 .arg(bitterKolom, g, d, ureum, bitter);
        // Holds a negative K and a zero MG on purpose of neither being NULL: both are stored
        // values, unlike the columns the INSERT does not name.
        s << QStringLiteral("INSERT INTO History (Gewas, Datum, SchermNummer, NO3, K, CA, MG, MN, "
                            "ZN, EC, Ureum, FeEDDHMA, Opmerking) VALUES ('%1', '%2', 1, 1.5, "
                            "-0.5, 0.25, 0, 2.5, 1, 3.4, 0.5, 4, 'extra kali in de winter')")
                 .arg(g, d);
        // Rows 2 and 3 are equal except for SchermNummer.
        for (int i = 2; i <= 3; ++i)
            s << QStringLiteral("INSERT INTO History (Gewas, Datum, SchermNummer, NO3, SO4, CA, MG, "
                                "HCO3, NA, CL, EC, PH) VALUES ('%1', '%2', %3, 0.1, 0.4, 1.6, 0.6, "
                                "3.9, 0.8, 0.9, 0.52, 7.2)")
                     .arg(g, d)
                     .arg(i);
        // MAXDRAIN is 35 here and in row 5 as well; change both together to keep a set consistent.
        s << QStringLiteral("INSERT INTO History (Gewas, Datum, SchermNummer, NO3, K, CA, MG, NA, "
                            "CL, EC, PH, DRAIN, MAXDRAIN) VALUES ('%1', '%2', 4, 28.5, 9.75, 11.5, "
                            "5.5, 2.5, 2.25, 4.1, 6.1, 4.1, 35)")
                 .arg(g, d);
        // The three water shares add up to 100: 20 + 0 + 80.
        s << QStringLiteral("INSERT INTO History (Gewas, Datum, SchermNummer, MAXDRAIN, BRONWATER, "
                            "OPPVLWATER, REGENWATER, ECWATER) VALUES ('%1', '%2', 5, 35, 20, 0, "
                            "80, 0.45)")
                 .arg(g, d);
    }

    // 4.10 gave every row 27; one crop chose the 37% product since.
    if (iVersie >= 410)
        s << QStringLiteral("UPDATE History SET Bitterzout_Keuze_VLB = 27 WHERE Bitterzout_Keuze_VLB IS NULL");

    // The crop names used here also occur in Gewas. The two Reg rows differ in BLANKO, 0 and 1, so
    // both values are present; columns that are not named stay NULL.
    s << QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL, K_ANL, GEMETEN_EC, EC, BLANKO) "
                        "VALUES ('2025-03-11', 'TOMAAT KAS 3', 27.5, 8.75, 4.2, 3.2, 0)")
      << QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL, K_ANL, GEMETEN_EC, EC, BLANKO) "
                        "VALUES ('2025-11-03', 'KOMKOMMER VOORJAAR20', 22.5, 7.25, 3.6, 3.4, 1)")
      << QStringLiteral("INSERT INTO Strfreg (SOORTGEWAS, DATUM, NO3_ANL, GEMETEN_EC) "
                        "VALUES ('TOMAAT KAS 3', '2025-03-11', 27.5, 4.2)")
      << QStringLiteral("INSERT INTO grafiek VALUES ('TOMAAT KAS 3', '2025-03-11', 4.2)")
      << QStringLiteral("INSERT INTO Dumgrafiek VALUES ('TOMAAT KAS 3', '2025-03-11', 4.2)")
      << QStringLiteral("INSERT INTO Streef (NO3, K, CA, MG) VALUES (23, 11, 10, 4)")
      << QStringLiteral("INSERT INTO Ctrltab VALUES ('NO3', 'Nitraat', 1, 0, 15, 2, 1, 1)");
    return s;
}

} // namespace

namespace OudeDb {

// Refuses bad input before a connection is opened, so a refused call leaves the disk as it was.
bool maak(const QString& sBestand, int iVersie, QString* pFout)
{
    // The helpers above only compare with 410, so another number would quietly give a mix: 405
    // would get the 400 tables with "4.10" as its version text.
    if (iVersie != 400 && iVersie != 410) {
        if (pFout)
            *pFout = QStringLiteral("onbekende versie %1").arg(iVersie);
        return false;
    }
    // SQLite would open an existing file without complaint and the statements would then run on
    // its contents.
    if (QFile::exists(sBestand)) {
        if (pFout)
            *pFout = sBestand + QStringLiteral(" bestaat al");
        return false;
    }
    // Tables first, then rows, in one list and so in one transaction: a failing row also undoes
    // the tables.
    return voerUit(sBestand, schema(iVersie) + inhoud(iVersie), pFout);
}

// SQLite creates a file that is missing, which is how maak gets its new database through this same
// function.
bool voerUit(const QString& sBestand, const QStringList& statements, QString* pFout)
{
    Verbinding v(sBestand);
    if (!v.open()) {
        if (pFout)
            *pFout = v.fout();
        return false;
    }
    // The handle from db() is a temporary and is gone before v closes and removes the connection.
    return voerAllesUit(v.db(), statements, pFout);
}

// Uses its own connection, so it sees only what other connections have committed.
QVariant waarde(const QString& sBestand, const QString& sSql)
{
    Verbinding v(sBestand);
    if (!v.open())
        return {};
    // Declared after v and therefore destroyed before it, as removing the connection requires.
    QSqlQuery q(v.db());
    // A query starts before its first row, so next() is needed to reach it; it runs only when exec
    // succeeded.
    if (!q.exec(sSql) || !q.next())
        return {};
    return q.value(0);
}

} // namespace OudeDb
