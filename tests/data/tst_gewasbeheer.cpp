// Crop management in the data layer: the list search, making a crop (empty or as a copy of a dated
// set), deleting one, and that a write failing part-way leaves nothing behind.
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "Database.h"
#include "GewasLock.h"
#include "Gewasbeheer.h"
#include "Werkbij.h"
#include "Meldingen.h"
#include "helper_fixture.h"

namespace {

// Keeps the order in which the messages were shown, so comparing the list checks their number and
// sequence as well as the wording.
QStringList Teksten(const GescripteMeldingen& m) {
    QStringList t;
    for (const Melding& mld : m.gezien)
        t << QString::fromStdString(mld.tekst);
    return t;
}

// When the query yields no first value the result is an invalid QVariant, which toInt() turns into
// 0 and toString() into an empty text.
QVariant Waarde(Database& db, const QString& sql, const QVariantList& w = {}) {
    return db.eersteWaarde(sql, w).value_or(QVariant());
}

// Also serves to read a single integer column such as BAKGROOTTE or Sporengroep; a NULL there
// reads as 0.
int Aantal(Database& db, const QString& sql, const QVariantList& w = {}) {
    return Waarde(db, sql, w).toInt();
}

// Every value of a crop's set, row by row in SchermNummer order, without the row's identity.
QList<QVariantList> Set(Database& db, const QString& gewas, const QDate& datum) {
    QList<QVariantList> rijen;
    QSqlQuery q = db.createQuery();
    q.prepare(QStringLiteral("SELECT * FROM History WHERE Gewas = ? AND Datum = ? ORDER BY SchermNummer"));
    q.addBindValue(gewas);
    q.addBindValue(datum);
    // A failed query gives the same empty list as a set without rows. That is why kopieerGewas
    // checks for six rows before it compares two sets.
    if (!q.exec())
        return rijen;
    while (q.next()) {
        QVariantList rij;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            // SELECT * brings in a column added to History later without a change here. The names
            // are put in upper case first, so their spelling in the table does not matter.
            // SchermNummer stays in the row, so two sets are equal only if their numbering agrees
            // too.
            const QString n = r.fieldName(i).toUpper();
            if (n != QLatin1String("DB_ID") && n != QLatin1String("GEWAS") && n != QLatin1String("DATUM"))
                rij << r.value(i);
        }
        rijen << rij;
    }
    return rijen;
}

// Gives a test its own program folder, database connection and scripted messages, so a trigger or
// changed row does not reach the next test. Members are destroyed in reverse order: db goes before
// the map that holds its file, so keep map declared first.
struct Omgeving {
    ProgrammaMap map;
    Database db{QStringLiteral("tst_gewasbeheer")};
    GescripteMeldingen m;
    bool open() { return map.metDatabase() && db.open(map.pad()); }
    // Adds the name to Gewas and nothing to History, so such a crop exists but has no set. The
    // search test and the copy of an empty set depend on that difference. The first failing insert
    // ends the loop.
    bool voegGewassenToe(const QStringList& namen) {
        for (const QString& n : namen)
            if (!db.voerUit(QStringLiteral("INSERT INTO Gewas (Gewasnaam) VALUES (?)"), QVariantList{n}))
                return false;
        return true;
    }
    // Dates are stored as ISO text, in which alphabetical order is date order, so max() finds the
    // newest one. Without TOMAAT rows it gives NULL and the returned date is invalid.
    QDate tomaatDatum() {
        return QDate::fromString(
            Waarde(db, QStringLiteral("SELECT max(Datum) FROM History WHERE Gewas = 'TOMAAT'")).toString(),
            Qt::ISODate);
    }
};

// Passed in as today, so the date of a new set can be compared with a literal whatever day the
// test runs.
const QDate kVandaag(2026, 12, 15);

} // namespace

class TstGewasbeheer : public QObject {
    Q_OBJECT
private slots:
    void zoeken_data();
    void zoeken();
    void maakGewasWeigert_data();
    void maakGewasWeigert();
    void maakLeegGewas();
    void kopieerGewas();
    void sporengroepVast_data();
    void sporengroepVast();
    void fouttijdensSchrijvenLaatNietsAchter_data();
    void fouttijdensSchrijvenLaatNietsAchter();
    void verwijderen_data();
    void verwijderen();
    void gewasIndex();
    void verwijderenMisluktLaatAllesStaan();
    void verwijderenTweedeAccount();
    void alsTweedeAccountVerwijderen();
};

void TstGewasbeheer::zoeken_data() {
    QTest::addColumn<QString>("zoek");
    QTest::addColumn<QStringList>("gevonden");
    // The text may stand anywhere in the name: ATOM and BOTOM end in it, TOMAAT starts with it.
    // The result is sorted, since the test inserts BOTOM before ATOM.
    QTest::newRow("tom") << "TOM" << QStringList{"ATOM", "BOTOM", "TOMAAT"};
    // In a LIKE pattern a bare "_" stands for one arbitrary character, and AXB would then be found
    // as well. The search text has to be taken literally.
    QTest::newRow("liggend streepje") << "A_B" << QStringList{"A_B"};
    // The same for "%", which as a wildcard would also find 50X.
    QTest::newRow("procent") << "50%" << QStringList{"50%"};
    // No name holds a backslash, so the list is empty, but both queries still have to prepare and
    // run.
    QTest::newRow("backslash") << "\\" << QStringList{};
    QTest::newRow("aanhalingsteken") << "'" << QStringList{"O'NEIL"};
    // Blanks count as no filter. NIEUW and TOMAAT come from the fixture's database, the other
    // eight names from the test. AXB precedes A_B because "X" has a lower character code than "_".
    QTest::newRow("spaties") << "   " << QStringList{"50%",   "50X",   "ATOM",   "AXB",     "A_B",
                                                     "BOTOM", "NIEUW", "O'NEIL", "PAPRIKA", "TOMAAT"};
    // The placeholder text gives the full list as well, instead of being searched for as a name.
    QTest::newRow("plaatshouder") << QString::fromLatin1(cZoekPlaatshouder)
                                  << QStringList{"50%",   "50X",   "ATOM",   "AXB",     "A_B",
                                                 "BOTOM", "NIEUW", "O'NEIL", "PAPRIKA", "TOMAAT"};
}

void TstGewasbeheer::zoeken() {
    QFETCH(QString, zoek);
    QFETCH(QStringList, gevonden);
    Omgeving o;
    QVERIFY(o.open());
    QVERIFY(o.voegGewassenToe({"BOTOM", "ATOM", "PAPRIKA", "A_B", "AXB", "50%", "50X", "O'NEIL"}));

    QString sql;
    QVariantList waarden;
    GewassenQuery(zoek, sql, waarden);
    QSqlQuery q = o.db.createQuery();
    QVERIFY(q.prepare(sql));
    // The values belong to the placeholders by position, counted from 0, so their order in the
    // list must match the order in the SQL.
    for (int i = 0; i < waarden.size(); ++i)
        q.bindValue(i, waarden[i]);
    QVERIFY(q.exec());
    QStringList namen;
    while (q.next())
        namen << q.value(0).toString();
    QCOMPARE(namen, gevonden);

    // The sets' list narrows by the same rule.
    GewasSetsQuery(zoek, sql, waarden);
    QSqlQuery s = o.db.createQuery();
    QVERIFY(s.prepare(sql));
    for (int i = 0; i < waarden.size(); ++i)
        s.bindValue(i, waarden[i]);
    QVERIFY(s.exec());
    QStringList sets;
    while (s.next()) {
        sets << s.value(0).toString();
        // The third column is the crop name with the date pasted behind it: TOMAAT on 2026-03-01
        // would give TOMAAT20260301.
        QCOMPARE(s.value(2).toString(),
                 s.value(0).toString() +
                     QDate::fromString(s.value(1).toString(), Qt::ISODate).toString("yyyyMMdd"));
    }
    // A crop appears once here although its set has six rows in History, so the query has to bring
    // a set back to one line.
    QStringList verwacht;
    for (const QString& g : gevonden)
        if (g == QLatin1String("NIEUW") || g == QLatin1String("TOMAAT"))
            verwacht << g; // only these two have sets
    QCOMPARE(sets, verwacht);
}

void TstGewasbeheer::maakGewasWeigert_data() {
    QTest::addColumn<QString>("naam");
    QTest::addColumn<bool>("kopie");
    QTest::addColumn<QString>("bron");
    QTest::addColumn<QString>("melding");
    // The name is trimmed and put in upper case before it is looked up: " Gerbera " meets the
    // existing GERBERA.
    QTest::newRow("bestaat, andere schrijfwijze") << " Gerbera " << false << ""
                                                  << "Dit gewas bestaat al! vul een andere naam in.";
    QTest::newRow("standaardgewas") << "nieuw" << false << ""
                                    << "Dit gewas bestaat al! vul een andere naam in.";
    QTest::newRow("alleen spaties") << "    " << false << ""
                                    << "Het gewas heeft geen naam, typ een naam in.";
    // One character over the limit of 64.
    QTest::newRow("65 tekens") << QString(65, u'A') << false << ""
                               << "De lengte van de naam mag niet meer dan 64 karakters bevatten.";
    QTest::newRow("pad in naam")
        << "../ETC" << false << ""
        << "De naam van een gewas mag alleen letters, cijfers, spaties, \"-\" en \"_\" bevatten.";
    // An empty source makes the test pass an invalid date, as when nothing is chosen in the list.
    QTest::newRow("kopie zonder bron")
        << "ROOS" << true << ""
        << "Kies in de lijst het gewas en de datum waarvan de waarden gekopieerd moeten worden.";
    // PAPRIKA is in Gewas but has no History rows, so the source is a known crop and yet there is
    // nothing to copy. The date in the message is the 2026-03-01 that the test passes, written day
    // first.
    QTest::newRow("kopie van lege set")
        << "ROOS" << true << "PAPRIKA"
        << "Van gewas PAPRIKA op 01-03-2026 zijn geen gegevens gevonden om te kopiëren.";
}

void TstGewasbeheer::maakGewasWeigert() {
    QFETCH(QString, naam);
    QFETCH(bool, kopie);
    QFETCH(QString, bron);
    QFETCH(QString, melding);
    Omgeving o;
    QVERIFY(o.open());
    QVERIFY(o.voegGewassenToe({"GERBERA", "PAPRIKA"}));
    // Both tables are counted beforehand, because a refusal may leave neither a crop name nor rows
    // of a set.
    const int gewassen = Aantal(o.db, QStringLiteral("SELECT count(*) FROM Gewas"));
    const int rijen = Aantal(o.db, QStringLiteral("SELECT count(*) FROM History"));

    // An empty return value means that no crop was made; on success the stored name comes back.
    // The last argument is the default trace group, which plays no part in a refusal.
    QCOMPARE(
        MaakGewas(o.db, o.m, naam, kopie, {bron, bron.isEmpty() ? QDate() : QDate(2026, 3, 1)}, kVandaag, 1),
        QString());
    // The reason comes first, as an error, and then the general remark that nothing was written,
    // as a warning.
    QCOMPARE(Teksten(o.m), (QStringList{melding, "De gegevens zijn niet weggeschreven!"}));
    QCOMPARE(o.m.gezien[0].icoon, MeldIcoon::Fout);
    QCOMPARE(o.m.gezien[1].titel, std::string("Opmerking"));
    QCOMPARE(o.m.gezien[1].icoon, MeldIcoon::Waarschuwing);
    QCOMPARE(Aantal(o.db, QStringLiteral("SELECT count(*) FROM Gewas")), gewassen);
    QCOMPARE(Aantal(o.db, QStringLiteral("SELECT count(*) FROM History")), rijen);
}

void TstGewasbeheer::maakLeegGewas() {
    Omgeving o;
    QVERIFY(o.open());
    // The blanks go, the letters become capitals, and "-", "_" and the digit are accepted. The
    // source may stay empty because kopie is false.
    QCOMPARE(MaakGewas(o.db, o.m, QStringLiteral("  roos-rood_2 "), false, {}, kVandaag, 1),
             QStringLiteral("ROOS-ROOD_2"));
    QVERIFY(o.m.gezien.empty());
    QCOMPARE(Aantal(o.db, QStringLiteral("SELECT count(*) FROM Gewas WHERE Gewasnaam = 'ROOS-ROOD_2'")), 1);
    QSqlQuery q = o.db.createQuery();
    QVERIFY(q.exec(QStringLiteral("SELECT SchermNummer, Datum, BAKGROOTTE, NO3, KaliVerdeling FROM History "
                                  "WHERE Gewas = 'ROOS-ROOD_2' ORDER BY SchermNummer")));
    int nr = 0;
    // nr is both the expected SchermNummer and the row count: the rows must run 0, 1, 2 and on
    // without a gap, and after row 5 it stands at 6. A query without rows would skip the loop and
    // fail on that last check.
    while (q.next()) {
        QCOMPARE(q.value(0).toInt(), nr++);
        QCOMPARE(q.value(1).toString(), QStringLiteral("2026-12-15"));
        // An empty set is not entirely empty: the tank size starts at 1000, while the nutrient and
        // KaliVerdeling are NULL and not 0.
        QCOMPARE(q.value(2).toInt(), 1000);
        QVERIFY(q.value(3).isNull() && q.value(4).isNull());
    }
    QCOMPARE(nr, 6);
}

void TstGewasbeheer::kopieerGewas() {
    Omgeving o;
    QVERIFY(o.open());
    const QDate datum = o.tomaatDatum();
    QVERIFY(datum.isValid());
    // Values that tell every row and the tank size apart.
    QVERIFY(o.db.voerUit(QStringLiteral("UPDATE History SET NO3 = 10 + SchermNummer, BAKGROOTTE = 2500, "
                                        "OpmerkingVrij = 'regel ' || SchermNummer, KaliVerdeling = 1 "
                                        "WHERE Gewas = 'TOMAAT'")));
    // Taken after the update, so it holds the changed values. Row 4, for instance, has NO3 14 and
    // the remark "regel 4", and a copy that swaps or repeats rows would differ.
    const QList<QVariantList> voor = Set(o.db, QStringLiteral("TOMAAT"), datum);
    QCOMPARE(voor.size(), 6);

    QCOMPARE(MaakGewas(o.db, o.m, QStringLiteral("Tomaat 2"), true, {QStringLiteral("TOMAAT"), datum},
                       kVandaag, 1),
             QStringLiteral("TOMAAT 2"));
    QVERIFY(o.m.gezien.empty());
    // Set leaves out DB_ID, Gewas and Datum, the three columns in which source and copy may
    // differ; the remaining columns must be equal, row by row.
    QCOMPARE(Set(o.db, QStringLiteral("TOMAAT 2"), kVandaag), voor);
    // Counted without a date, so rows placed under the source's date instead of today would show
    // up here.
    QCOMPARE(Aantal(o.db, QStringLiteral("SELECT count(*) FROM History WHERE Gewas = 'TOMAAT 2'")), 6);
    QCOMPARE(
        Aantal(o.db, QStringLiteral(
                         "SELECT BAKGROOTTE FROM History WHERE Gewas = 'TOMAAT 2' AND SchermNummer = 4")),
        2500);
    // The source stays as it was.
    QCOMPARE(Set(o.db, QStringLiteral("TOMAAT"), datum), voor);
    QCOMPARE(Aantal(o.db, QStringLiteral("SELECT count(*) FROM History WHERE Gewas = 'TOMAAT'")), 6);
}

void TstGewasbeheer::sporengroepVast_data() {
    QTest::addColumn<bool>("kopie");
    QTest::addColumn<QVariant>("bron"); // Sporengroep of the source set
    QTest::addColumn<int>("verwacht");
    // The source is named but kopie is false, so its group 2 is ignored and the default 4 is used.
    QTest::newRow("new crop") << false << QVariant(2) << 4;
    // Group 0 counts as no group, just like NULL in the next case.
    QTest::newRow("copy of a set with group 0") << true << QVariant(0) << 4;
    QTest::newRow("copy of a set without group") << true << QVariant() << 4;
    // A group that the source does have goes before the default: 2 stays 2, although 4 is passed
    // as default.
    QTest::newRow("copy keeps its group") << true << QVariant(2) << 2;
}

// A crop starts with a trace group of its own: the workstation's default when it would have none,
// so its recipe does not follow a later change of that default.
void TstGewasbeheer::sporengroepVast() {
    QFETCH(bool, kopie);
    QFETCH(QVariant, bron);
    QFETCH(int, verwacht);
    Omgeving o;
    QVERIFY(o.open());
    const QDate datum = o.tomaatDatum();
    // The group is set on all TOMAAT rows, so the check on the later rows can tell a plain copy
    // from a filled-in default.
    QVERIFY(
        o.db.voerUit(QStringLiteral("UPDATE History SET Sporengroep = ? WHERE Gewas = 'TOMAAT'"), {bron}));
    QCOMPARE(
        MaakGewas(o.db, o.m, QStringLiteral("ROOS"), kopie, {QStringLiteral("TOMAAT"), datum}, kVandaag, 4),
        QStringLiteral("ROOS"));
    // The group that counts for the crop is held by row 0, and the default is filled in there.
    QCOMPARE(Aantal(o.db, QStringLiteral(
                              "SELECT Sporengroep FROM History WHERE Gewas = 'ROOS' AND SchermNummer = 0")),
             verwacht);
    // Rows 1 to 5 are left as they were made: the source's value in a copy, NULL in a new crop. IS
    // NOT treats NULL as a comparable value; with <> a comparison with NULL gives NULL, and the
    // count would be 0 whatever the rows hold.
    QCOMPARE(Aantal(o.db,
                    QStringLiteral("SELECT count(*) FROM History WHERE Gewas = 'ROOS' AND SchermNummer > 0 "
                                   "AND Sporengroep IS NOT ?"),
                    {kopie ? bron : QVariant()}),
             0);
}

void TstGewasbeheer::fouttijdensSchrijvenLaatNietsAchter_data() {
    QTest::addColumn<bool>("kopie");
    QTest::addColumn<QString>("trigger");
    // SchermNummer starts at 0, so three rows have already been inserted when the fourth one
    // aborts.
    QTest::newRow("vierde rij")
        << false
        << "CREATE TRIGGER storing BEFORE INSERT ON History WHEN NEW.SchermNummer = 3 "
           "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END";
    // The trigger is on UPDATE because copying fills in rows that exist by then. It lets the
    // inserts through and stops the work at the third row.
    QTest::newRow("kopie van de derde rij")
        << true
        << "CREATE TRIGGER storing BEFORE UPDATE ON History WHEN NEW.SchermNummer = 2 "
           "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END";
}

void TstGewasbeheer::fouttijdensSchrijvenLaatNietsAchter() {
    QFETCH(bool, kopie);
    QFETCH(QString, trigger);
    Omgeving o;
    QVERIFY(o.open());
    const QDate datum = o.tomaatDatum();
    // Placed after the fixture is filled, so the trigger strikes in MaakGewas and not while
    // preparing.
    QVERIFY(o.db.voerUit(trigger));
    const int rijen = Aantal(o.db, QStringLiteral("SELECT count(*) FROM History"));

    QCOMPARE(
        MaakGewas(o.db, o.m, QStringLiteral("ROOS"), kopie, {QStringLiteral("TOMAAT"), datum}, kVandaag, 1),
        QString());
    const QStringList t = Teksten(o.m);
    QCOMPARE(t.size(), 2);
    // The message has the program's own sentence followed by the database's error text, here the
    // one raised by the trigger.
    QVERIFY2(t[0].startsWith(QStringLiteral("Het gewas ROOS kon niet worden aangemaakt.")) &&
                 t[0].contains("schijf vol"),
             qPrintable(t[0]));
    // The crop's name has to be undone together with its rows. A name left behind would make a
    // second try fail with "bestaat al".
    QCOMPARE(Aantal(o.db, QStringLiteral("SELECT count(*) FROM Gewas WHERE Gewasnaam = 'ROOS'")), 0);
    QCOMPARE(Aantal(o.db, QStringLiteral("SELECT count(*) FROM History")), rijen);
}

void TstGewasbeheer::verwijderen_data() {
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QString>("actief");
    QTest::addColumn<bool>("elders"); // another holder has the crop's lock
    QTest::addColumn<int>("antwoord");
    // Answer and outcome travel through the data table as int and are cast back to their enums in
    // the test.
    QTest::addColumn<int>("uitkomst");
    QTest::addColumn<QString>("melding");
    QTest::newRow("standaardgewas") << "NIEUW"
                                    << "TOMAAT" << false << int(MeldAntwoord::Yes)
                                    << int(VerwijderUitkomst::Standaard)
                                    << "Dit is een standaard gewas en kan niet verwijderd worden";
    // Written in small letters with a blank behind it, to show that the name is normalised before
    // it is compared with the active crop.
    QTest::newRow("actief gewas")
        << "tomaat "
        << "TOMAAT" << false << int(MeldAntwoord::Yes) << int(VerwijderUitkomst::Actief)
        << "U werkt nu met gewas TOMAAT; dit gewas kan niet verwijderd worden. Kies eerst een "
           "ander gewas.";
    // The scripted answer is Yes, but the refusal comes before the question, so the answer is not
    // used.
    QTest::newRow("elders in gebruik")
        << "TOMAAT"
        << "NIEUW" << true << int(MeldAntwoord::Yes) << int(VerwijderUitkomst::InGebruik)
        << "Gewas TOMAAT is in gebruik in een ander geopend meststoffenprogramma en kan nu niet "
           "verwijderd worden.\nProbeer het opnieuw als het daar gesloten is.";
    // The question is the same as in the next case; just the answer decides whether rows go.
    QTest::newRow("nee")
        << "TOMAAT"
        << "NIEUW" << false << int(MeldAntwoord::No) << int(VerwijderUitkomst::NietBevestigd)
        << "Weet u zeker dat u dit gewas - TOMAAT - wilt verwijderen. Ook alle historie-gegevens "
           "worden verwijderd!\nDe drainanalyses van dit gewas blijven in het drainregister staan.";
    QTest::newRow("ja")
        << "TOMAAT"
        << "NIEUW" << false << int(MeldAntwoord::Yes) << int(VerwijderUitkomst::Verwijderd)
        << "Weet u zeker dat u dit gewas - TOMAAT - wilt verwijderen. Ook alle historie-gegevens "
           "worden verwijderd!\nDe drainanalyses van dit gewas blijven in het drainregister staan.";
}

void TstGewasbeheer::verwijderen() {
    QFETCH(QString, naam);
    QFETCH(QString, actief);
    QFETCH(bool, elders);
    QFETCH(int, antwoord);
    QFETCH(int, uitkomst);
    QFETCH(QString, melding);
    Omgeving o;
    QVERIFY(o.open());
    // A second, older set of TOMAAT: a delete takes every date.
    QVERIFY(o.db.voerUit(
        QStringLiteral("INSERT INTO History (Gewas, Datum, SchermNummer) "
                       "SELECT Gewas, '2025-03-01', SchermNummer FROM History WHERE Gewas = 'TOMAAT'")));
    const int rijenVoor = Aantal(o.db, QStringLiteral("SELECT count(*) FROM History"));
    const int analysesVoor = Aantal(o.db, QStringLiteral("SELECT count(*) FROM Reg"));
    // The register must hold something beforehand, or finding it unchanged after the delete would
    // prove nothing.
    QVERIFY(analysesVoor > 0);
    GewasLock ander(o.map.pad()); // OS locks of separate handles exclude each other like two programs
    // The answer false also means that ander has now taken the lock. It keeps it during the delete
    // below, which must then end in InGebruik.
    if (elders)
        QVERIFY(!ander.IsGewasInGebruik(naam, o.m));

    o.m.antwoord(MeldAntwoord(antwoord));
    QCOMPARE(int(VerwijderGewas(o.db, o.m, o.map.pad(), naam, actief)), uitkomst);
    // Exactly one message: a refusal comes without the question, and a completed delete adds no
    // message of its own.
    QCOMPARE(Teksten(o.m), QStringList{melding});
    const bool weg = VerwijderUitkomst(uitkomst) == VerwijderUitkomst::Verwijderd;
    // The stored form of the name, needed for the counts because the case "tomaat " is passed to
    // the delete unnormalised.
    const QString gewas = naam.trimmed().toUpper();
    QCOMPARE(Aantal(o.db, QStringLiteral("SELECT count(*) FROM Gewas WHERE Gewasnaam = ?"), {gewas}),
             weg ? 0 : 1);
    // TOMAAT has 12 rows: the fixture's six and the six of the older date added above. NIEUW has
    // its six.
    QCOMPARE(Aantal(o.db, QStringLiteral("SELECT count(*) FROM History WHERE Gewas = ?"), {gewas}),
             weg ? 0 : (gewas == QLatin1String("TOMAAT") ? 12 : 6));
    // The total over all crops shows that a delete takes exactly those 12 rows and leaves other
    // crops alone.
    QCOMPARE(Aantal(o.db, QStringLiteral("SELECT count(*) FROM History")), weg ? rijenVoor - 12 : rijenVoor);
    // The crop's analyses stay in the register, as the question says.
    QCOMPARE(Aantal(o.db, QStringLiteral("SELECT count(*) FROM Reg")), analysesVoor);
    // Applies to the two cases that got as far as the question. The default button is No, so a
    // hasty Enter deletes nothing.
    if (melding.startsWith(QStringLiteral("Weet u"))) {
        QCOMPARE(o.m.gezien[0].titel, std::string("Waarschuwing"));
        QCOMPARE(o.m.gezien[0].knoppen, MeldKnoppen::YesNo);
        QCOMPARE(o.m.gezien[0].standaard, MeldAntwoord::No);
        // The lock was only held while deleting.
        StilleMeldingen stil;
        QVERIFY(!ander.IsGewasInGebruik(gewas, stil));
    }
}

void TstGewasbeheer::gewasIndex() {
    Omgeving o;
    QVERIFY(o.open());
    QVERIFY(ZorgVoorGewasIndex(o.db));
    QVERIFY(ZorgVoorGewasIndex(o.db)); // a second open finds it there
    QSqlQuery q = o.db.createQuery();
    // SQLite uses an index on an expression only when the query holds that same expression, so
    // Upper(Gewas) must be written as in the index. EXPLAIN QUERY PLAN shows the chosen path
    // without running the query.
    QVERIFY(q.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM History WHERE Upper(Gewas) = 'TOMAAT' "
                                  "AND Datum = '2026-01-01'")));
    QString plan;
    // The fourth column of a plan row is its description, which names the index in use.
    while (q.next())
        plan += q.value(3).toString();
    QVERIFY2(plan.contains(QStringLiteral("OpUpperGewasDatum")), qPrintable(plan));
}

void TstGewasbeheer::verwijderenMisluktLaatAllesStaan() {
    Omgeving o;
    QVERIFY(o.open());
    // The failure sits on Gewas while the check is on History: whichever table is handled first,
    // the six rows must still be there afterwards.
    QVERIFY(o.db.voerUit(QStringLiteral("CREATE TRIGGER storing BEFORE DELETE ON Gewas "
                                        "BEGIN SELECT RAISE(ABORT, 'alleen-lezen'); END")));
    o.m.antwoord(MeldAntwoord::Yes);
    QCOMPARE(VerwijderGewas(o.db, o.m, o.map.pad(), QStringLiteral("TOMAAT"), QStringLiteral("NIEUW")),
             VerwijderUitkomst::Fout);
    QCOMPARE(Aantal(o.db, QStringLiteral("SELECT count(*) FROM History WHERE Gewas = 'TOMAAT'")), 6);
    // The question is the first message in the list, so the error has to be looked for at the end.
    QVERIFY(Teksten(o.m).last().startsWith(QStringLiteral("Het gewas TOMAAT kon niet worden verwijderd")));
}

// A folder shared by two accounts: the crop held by the first one, whose lock file (made before the
// files were shared) the second may read but not open for writing. The second one deleting it is
// told the delete's own words, not "Selecteer een ander gewas", and nothing goes.
void TstGewasbeheer::verwijderenTweedeAccount() {
    // Changing to another user id takes root, and root itself is not stopped by file modes, so the
    // refusal can be seen only in a separate process.
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs root and setpriv to act as a second account");
    Omgeving o;
    QVERIFY(o.open());
    const QString locks = QDir(o.map.pad()).filePath(QStringLiteral("locks"));
    QVERIFY(QDir().mkpath(locks));
    // chmod is not narrowed by the umask, unlike the mode given when a folder is made. The second
    // account needs write access to the folder as well as the database file, as SQLite puts its
    // journal beside it.
    for (const QString& p : {o.map.pad(), o.map.dir.filePath(QStringLiteral("ADSData"))})
        QVERIFY(::chmod(QFile::encodeName(p).constData(), 0777) == 0);
    // The sticky bit lets the second account add files here but not remove or rename the first
    // account's lock file.
    QVERIFY(::chmod(QFile::encodeName(locks).constData(), 01777) == 0);
    QVERIFY(::chmod(QFile::encodeName(o.map.databasePad()).constData(), 0666) == 0);
    const QString lockPad = GewasLock(o.map.pad()).lockPad(QStringLiteral("TOMAAT"));
    const int fd = ::open(QFile::encodeName(lockPad).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    // Closes the descriptor, and with it releases the lock, also when a QVERIFY below leaves the
    // function early.
    const auto sluit = qScopeGuard([fd] { ::close(fd); });
    // Sets the mode once more, since the umask may have narrowed the one given to open(): others
    // can read but not write.
    QVERIFY(::fchmod(fd, 0644) == 0);
    // The braces zero the other fields: start 0 and length 0 cover the whole file, and an OFD lock
    // requires l_pid to be 0.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // An OFD lock belongs to the open file description and not to the process, so it lasts until
    // fd is closed, even if this process opens and closes the same file elsewhere.
    QVERIFY(::fcntl(fd, F_OFD_SETLK, &fl) == 0);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MESTSTOF_TWEEDE_ACCOUNT_MAP"), o.map.pad());
    p.setProcessEnvironment(env);
    // Starts this same test program under the other user id. The slot name as argument makes
    // QtTest run that one test, and the environment variable keeps it from skipping itself.
    p.start(QStringLiteral("setpriv"), {"--reuid=65534", "--regid=65534", "--clear-groups",
                                         QCoreApplication::applicationFilePath(), "alsTweedeAccountVerwijderen"});
    QVERIFY(p.waitForFinished(60000));
    const QString uit = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    // QtTest's exit code is 0 when no test failed, so this also covers the outcome compared in the
    // child.
    QVERIFY2(p.exitCode() == 0, qPrintable(uit));
    // Cuts the text from between the two markers: "x MELDING<abc>MELDING y" gives "abc". The rest
    // of the output is QtTest's own report.
    const QString melding = uit.section(QStringLiteral("MELDING<"), 1).section(QStringLiteral(">MELDING"), 0, 0);
    QVERIFY2(melding.contains(QStringLiteral("kan nu niet verwijderd worden")), qPrintable(uit));
    QVERIFY2(!melding.contains(QStringLiteral("Selecteer een ander gewas")), qPrintable(melding));
    QCOMPARE(Aantal(o.db, QStringLiteral("SELECT count(*) FROM Gewas WHERE Gewasnaam = 'TOMAAT'")), 1);
}

// The second account's side of verwijderenTweedeAccount (run by it under setpriv; skipped otherwise).
void TstGewasbeheer::alsTweedeAccountVerwijderen() {
    const QString pad = qEnvironmentVariable("MESTSTOF_TWEEDE_ACCOUNT_MAP");
    if (pad.isEmpty())
        QSKIP("run by verwijderenTweedeAccount");
    Database db(QStringLiteral("t_tweede"));
    QVERIFY2(db.open(pad), qPrintable(db.foutmelding()));
    GescripteMeldingen m;
    m.antwoord(MeldAntwoord::Yes);
    QCOMPARE(int(VerwijderGewas(db, m, pad, QStringLiteral("TOMAAT"), QStringLiteral("NIEUW"))),
             int(VerwijderUitkomst::InGebruik));
    // Reached only if the outcome was InGebruik, as a failing QCOMPARE returns first. The markers
    // let the parent process find the message in the output, even when it spans more than one
    // line.
    std::printf("MELDING<%s>MELDING\n", m.gezien.empty() ? "" : m.gezien.front().tekst.c_str());
}

// Runs on a QCoreApplication, so no display is needed, also not for the copy started under the
// second account.
QTEST_GUILESS_MAIN(TstGewasbeheer)
#include "tst_gewasbeheer.moc"
