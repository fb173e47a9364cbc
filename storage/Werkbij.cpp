#include "Werkbij.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <initializer_list>
#include <optional>

#include "Catalogus.h"
#include "Database.h"

namespace {

class Stappen {
public:
    Stappen(Database& d, const WerkbijVoortgang& v) : db(d), voortgang(v) {}

    // One statement alone on a fresh scratch query, with bound values.
    bool sql(const QString& sSql, const QVariantMap& waarden = {})
    {
        meld(sSql);
        QSqlQuery q = db.createQuery();
        if (db.isPostgres() && waarden.isEmpty()) // PostgreSQL prepares no ALTER TABLE
            return q.exec(sSql) || fout(q);
        if (!q.prepare(sSql))
            return fout(q);
        for (auto it = waarden.cbegin(); it != waarden.cend(); ++it)
            q.bindValue(it.key(), it.value());
        if (!q.exec())
            return fout(q);
        return true;
    }

    // Neither engine keeps a width here (SQLite keeps none; PostgreSQL's crop columns are text with
    // a length check), so widening a crop-name column to char(70) changes nothing stored; it must still fail where the table or column is missing, which ends its group.
    bool verbreed(const QString& sTabel, const QString& sKolom)
    {
        meld(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %2 char(70)").arg(sTabel, sKolom));
        const auto heeft = db.heeftKolom(sTabel, sKolom);
        if (!heeft) {
            sFout = QStringLiteral("De kolommen van tabel %1 zijn niet te lezen.").arg(sTabel);
            return false;
        }
        if (!*heeft) {
            sFout = QStringLiteral("De kolom %1.%2 bestaat niet.").arg(sTabel, sKolom);
            return false;
        }
        return true;
    }

    // The first column of the first row of a count query; -1 on failure.
    int aantal(const QString& sSql)
    {
        meld(sSql);
        QSqlQuery q = db.createQuery();
        q.setForwardOnly(true);
        if (!q.exec(sSql) || !q.next()) {
            fout(q);
            return -1;
        }
        return q.value(0).toInt();
    }

    // Whether Sg holds a row with this name: trimmed and upper-cased on both sides. Read in C++
    // because stored names may carry padding or letters that SQLite's upper() leaves alone.
    // nullopt when Sg cannot be read.
    std::optional<bool> sgHeeftNaam(const QString& sNaam)
    {
        meld(QStringLiteral("Sg: zoek \"%1\"").arg(sNaam));
        QSqlQuery q = db.createQuery();
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT NAAM FROM Sg"))) {
            fout(q);
            return std::nullopt;
        }
        const QString gezocht = sNaam.trimmed().toUpper();
        while (q.next())
            if (q.value(0).toString().trimmed().toUpper() == gezocht)
                return true;
        if (q.lastError().isValid()) {
            fout(q);
            return std::nullopt;
        }
        return false;
    }

    // Appends a product to Sg with the next record number.
    bool sgVoegToe(const QString& sNaam, double dKG, double dSG, double dIKG, int iVAST)
    {
        meld(QStringLiteral("Sg: voeg \"%1\" toe").arg(sNaam));
        if (!db.VoegSgToe(sNaam, dKG, dSG, dIKG, iVAST)) {
            sFout = db.foutmelding();
            return false;
        }
        return true;
    }

    // Sets columns of the Sg row with that record number; a missing row is a failure.
    bool sgZet(int iRecNo, const QVariantMap& kolommen)
    {
        QStringList delen;
        QVariantMap waarden;
        for (auto it = kolommen.cbegin(); it != kolommen.cend(); ++it) {
            delen << it.key() + QStringLiteral(" = :") + it.key();
            waarden.insert(QStringLiteral(":") + it.key(), it.value());
        }
        waarden.insert(QStringLiteral(":recno"), iRecNo);
        meld(QStringLiteral("Sg: rij %1").arg(iRecNo));
        QSqlQuery q = db.createQuery();
        if (!q.prepare(QStringLiteral("UPDATE Sg SET ") + delen.join(QStringLiteral(", ")) +
                       QStringLiteral(" WHERE RECNO = :recno")))
            return fout(q);
        for (auto it = waarden.cbegin(); it != waarden.cend(); ++it)
            q.bindValue(it.key(), it.value());
        if (!q.exec())
            return fout(q);
        if (q.numRowsAffected() != 1) {
            sFout = QStringLiteral("Sg heeft geen rij %1.").arg(iRecNo);
            return false;
        }
        return true;
    }

    // Statements run in order up to the first one that fails; a group stands or falls whole, so
    // an added column never stays behind without its values.
    void groep(std::initializer_list<std::function<bool()>> statements)
    {
        Transactie t(db);
        if (!t.actief())
            return;
        for (const auto& s : statements)
            if (!s())
                return;
        t.commit();
    }

    // A single action whose failure is ignored; it too is kept whole or not at all.
    void bewaakt(const std::function<bool()>& actie)
    {
        Transactie t(db);
        if (!t.actief())
            return;
        if (actie())
            t.commit();
    }

    void wacht(int iMs)
    {
        if (voortgang.wacht)
            voortgang.wacht(iMs);
        else
            QThread::msleep(static_cast<unsigned long>(iMs));
    }

    void herlaadSporen()
    {
        if (voortgang.herlaadSporen)
            voortgang.herlaadSporen();
    }

    QString laatsteFout() const { return sFout; }
    // A column type of a step as this engine writes it.
    QString type(const QString& sType) const { return db.dialect().kolomType(sType); }

private:
    void meld(const QString& s)
    {
        if (voortgang.stap)
            voortgang.stap(s);
    }
    bool fout(const QSqlQuery& q)
    {
        sFout = q.lastError().text();
        return false;
    }

    Database& db;
    const WerkbijVoortgang& voortgang;
    QString sFout;
};

QString ToevoegFout(const QString& sProduct, const QString& sTechnisch)
{
    return QStringLiteral("De meststof \"%1\" kon niet in de meststoffentabel worden opgezocht of "
                          "toegevoegd (melding van de database: %2).\n"
                          "De database is niet gewijzigd.\n"
                          "Neem contact op met uw meststofspecialist van Van Osdana B.V.")
        .arg(sProduct, sTechnisch.isEmpty() ? QStringLiteral("onbekend") : sTechnisch);
}

// Version 4.10: crop names of 70 characters, the choice of liquid magnesium sulphate, the
// renamed row 27 with its 37% sister product, and corrected trace factors.
void NaarVersie410(Stappen& s)
{
    const QString c70 = QStringLiteral("SOORTGEWAS");
    s.groep({
        [&] { return s.verbreed(QStringLiteral("Dumgrafiek"), c70); },
        [&] { return s.verbreed(QStringLiteral("Gewas"), QStringLiteral("Gewasnaam")); },
        [&] { return s.verbreed(QStringLiteral("grafiek"), c70); },
        [&] { return s.verbreed(QStringLiteral("history"), QStringLiteral("Gewas")); },
        [&] { return s.verbreed(QStringLiteral("reg"), c70); },
        [&] { return s.verbreed(QStringLiteral("Strfreg"), c70); },
    });
    s.groep({
        [&] { return s.sql(QStringLiteral("ALTER TABLE history ADD COLUMN Bitterzout_Keuze_VLB integer")); },
        [&] { return s.sql(QStringLiteral("UPDATE history set Bitterzout_Keuze_VLB = 27")); },
    });
    s.bewaakt([&] {
        if (!s.sgZet(27, {{QStringLiteral("NAAM"), QStringLiteral("Bitterzout 43%")}}))
            return false;
        s.wacht(500);
        const auto heeft = s.sgHeeftNaam(QStringLiteral("Bitterzout 37%"));
        if (!heeft)
            return false;
        return *heeft || s.sgVoegToe(QStringLiteral("Bitterzout 37%"), 66.3, 1.19, 0, 0);
    });
    s.groep({
        [&] { return s.sql(QStringLiteral("UPDATE sporen set factor = 300 where groepnummer = 2 and nummer = 1")); },
        [&] { return s.sql(QStringLiteral("UPDATE sporen set factor = 305 where groepnummer = 2 and nummer = 3")); },
        [&] { return s.sql(QStringLiteral("UPDATE sporen set factor = 220 where groepnummer = 4 and nummer = 3")); },
    });
    s.herlaadSporen();
}

// Adds one EDTA product unless Sg has it. Unlike the other steps this one must not be skipped:
// without these rows the chelate choices of 4.20 would point at products that are not there.
// False, with the message for the user, when Sg cannot be read or written.
bool VoegEdtaToe(Stappen& s, const QString& sNaam, double dKG, QString& sMelding)
{
    const auto heeft = s.sgHeeftNaam(sNaam);
    if (heeft && (*heeft || s.sgVoegToe(sNaam, dKG, 1.0, dKG, 1)))
        return true;
    sMelding = ToevoegFout(sNaam, s.laatsteFout());
    return false;
}

// A column of 4.20 in History with its starting value; the update only runs when the column
// was added just now, so stored values survive a second run.
void KolomMetWaarde(Stappen& s, const char* sKolom, const char* sType)
{
    const QString k = QString::fromLatin1(sKolom);
    s.groep({
        [&] { return s.sql(QStringLiteral("ALTER TABLE history ADD COLUMN %1 %2").arg(k, s.type(QString::fromLatin1(sType)))); },
        [&] { return s.sql(QStringLiteral("UPDATE history set %1 = 0").arg(k)); },
    });
}

struct SporenProduct {
    int iNummer;
    int iFactor;
    const char* sNaam;
};

// Adds a trace group to Sporen when it has no rows yet; false on a failing statement.
bool VoegSporenGroepToe(Stappen& s, int iGroep, const QString& sOmschrijving,
                        std::initializer_list<SporenProduct> producten)
{
    const int n = s.aantal(
        QStringLiteral("select count(*) as aantal from sporen where groepnummer = %1").arg(iGroep));
    if (n < 0)
        return false;
    if (n > 0)
        return true;
    for (const SporenProduct& p : producten)
        if (!s.sql(QStringLiteral("Insert into sporen (Groepnummer,Groepomschrijving,Nummer,Factor,Naam) "
                                  "values (:FGroepnummer,:AGroepomschrijving,:FNummer,:FFactor,:ANaam)"),
                   {{QStringLiteral(":FGroepnummer"), iGroep},
                    {QStringLiteral(":AGroepomschrijving"), sOmschrijving},
                    {QStringLiteral(":FNummer"), p.iNummer},
                    {QStringLiteral(":FFactor"), p.iFactor},
                    {QStringLiteral(":ANaam"), QString::fromUtf8(p.sNaam)}}))
            return false;
    return true;
}

// Version 4.20: the EDTA chelates of manganese and zinc, free remarks, the multi-trace product,
// the pre-adjustment and the trace groups 5 and 6. False when the EDTA rows failed.
bool NaarVersie420(Stappen& s, QString& sMelding)
{
    if (!VoegEdtaToe(s, QStringLiteral("Mangaan EDTA 13%"), 42.37, sMelding) ||
        !VoegEdtaToe(s, QStringLiteral("Zink EDTA 9%"), 72.46, sMelding))
        return false;
    s.bewaakt([&] { return s.sgZet(41, {{QStringLiteral("KG"), 13.706}}); });
    s.bewaakt([&] { return s.sgZet(45, {{QStringLiteral("KG"), 42.37}, {QStringLiteral("IKG"), 42.37}}); });
    s.bewaakt([&] { return s.sgZet(46, {{QStringLiteral("KG"), 72.46}, {QStringLiteral("IKG"), 72.46}}); });

    // A memo is free text: declared as text so that SQLite never turns a remark like "007" into
    // a number.
    s.bewaakt([&] { return s.sql(QStringLiteral("ALTER TABLE history ADD COLUMN OpmerkingVrij ") + s.type(QStringLiteral("text"))); });
    KolomMetWaarde(s, "Mn_EDTA", "double");
    KolomMetWaarde(s, "Zn_EDTA", "double");
    KolomMetWaarde(s, "Mangaan_EDTA_Keuze", "integer");
    KolomMetWaarde(s, "Zink_EDTA_Keuze", "integer");
    KolomMetWaarde(s, "Multispoor_Keuze", "integer");
    KolomMetWaarde(s, "Multispoor", "integer");
    s.bewaakt([&] { return s.sql(QStringLiteral("UPDATE history set Ureum_Keuze = 0 where Ureum_Keuze is null")); });
    KolomMetWaarde(s, "VOORREGELING", "double");
    KolomMetWaarde(s, "VOORREGELING_KEUZE", "integer");

    s.bewaakt([&] {
        if (!VoegSporenGroepToe(s, 5, QStringLiteral("Brisell"),
                                {{1, 170, "Corvane Borium"},
                                 {2, 200, "Corvane Mangaan"},
                                 {3, 229, "Corvane Zink"},
                                 {4, 500, "Brisell Koper"},
                                 {5, 900, "Corvane Molybdeen"}}))
            return false;
        if (!VoegSporenGroepToe(s, 6, QStringLiteral("Tarvo"),
                                {{1, 170, "Tarvo Borium"},
                                 {2, 394, "Tarvo Mangaan"},
                                 {3, 293, "Tarvo Zink"},
                                 {4, 2439, "Tarvo Koper"},
                                 {5, 4312, "Tarvo Molybdeen"}}))
            return false;
        s.groep({
            [&] { return s.sql(QStringLiteral("UPDATE sporen set factor = 4312 where groepnummer = 6 and nummer = 5")); },
        });
        s.herlaadSporen();
        return true;
    });
    return true;
}

} // namespace

bool WerkbijToontVoortgang(Database& db, int iCheckVersie)
{
    if (iCheckVersie >= 420)
        return false;
    const auto n = db.eersteWaarde(QStringLiteral("SELECT count(*) FROM Adres"));
    return n && n->toInt() > 0;
}

bool Werkbij(Database& db, int iCheckVersie, const WerkbijVoortgang& voortgang, QString* pFout)
{
    if (iCheckVersie >= 420)
        return true;
    auto mislukt = [&](const QString& sMelding) {
        db.zetFout(sMelding);
        if (pFout)
            *pFout = sMelding;
        return false;
    };

    Transactie geheel(db);
    if (!geheel.actief())
        return mislukt(QStringLiteral("Het bijwerken van de database kon niet beginnen: %1")
                           .arg(db.foutmelding()));
    Stappen s(db, voortgang);
    if (iCheckVersie < 410)
        NaarVersie410(s);
    QString sMelding;
    if (!NaarVersie420(s, sMelding))
        return mislukt(sMelding); // leaving the transaction's scope undoes every step of this run
    if (!geheel.commit())
        return mislukt(QStringLiteral("Het bijwerken van de database kon niet worden vastgelegd: %1\n"
                                      "De database is niet gewijzigd.")
                           .arg(db.foutmelding()));
    return true;
}

namespace {
constexpr int iSporengroepVast = 1; // user_version once the trace groups are pinned
const char* const kZonderSporengroep = "SchermNummer = 0 AND (Sporengroep IS NULL OR Sporengroep = 0)";
} // namespace

bool SporengroepVastNodig(Database& db)
{
    const auto v = db.gebruikersversie();
    return v && *v < iSporengroepVast;
}

int AantalZonderSporengroep(Database& db)
{
    const auto n = db.eersteWaarde(QStringLiteral("SELECT count(*) FROM History WHERE ") +
                                   QLatin1String(kZonderSporengroep));
    return n ? n->toInt() : 0;
}

bool LegSporengroepVast(Database& db, int iGroep, QString* pFout)
{
    QString fout;
    {
        Transactie t(db);
        if (!t.actief() ||
            !db.voerUit(QStringLiteral("UPDATE History SET Sporengroep = ? WHERE ") +
                            QLatin1String(kZonderSporengroep),
                        QVariantList{iGroep}) ||
            !db.zetGebruikersversie(iSporengroepVast) || !t.commit())
            fout = db.foutmelding();
    }
    if (fout.isEmpty())
        return true;
    if (pFout)
        *pFout =
            QStringLiteral("De sporengroep van oudere schema's kon niet worden vastgelegd; bij de volgende "
                           "start wordt het opnieuw geprobeerd.\n%1")
                .arg(fout);
    return false;
}

bool WerkAllesBij(Database& db, int iCheckVersie, int iSporengroep, QString* pFout)
{
    if (!Werkbij(db, iCheckVersie, {}, pFout))
        return false;
    if (SporengroepVastNodig(db) && !LegSporengroepVast(db, iSporengroep, pFout))
        return false;
    if (CatalogusNodig(db) && !MaakCatalogus(db, pFout))
        return false;
    return !VrijReceptTabelNodig(db) || LegVrijReceptTabelAan(db, pFout);
}

bool ZorgVoorGewasIndex(Database& db) {
    if (!db.heeftTabel(QStringLiteral("History")))
        return false;
    // Asked first: a workstation role may not make an index, and a refused one fills the server log.
    if (db.heeftIndex(QStringLiteral("OpUpperGewasDatum")).value_or(false))
        return true;
    return db.voerUit(
        QStringLiteral("CREATE INDEX IF NOT EXISTS OpUpperGewasDatum ON History (upper(Gewas), Datum)"));
}

bool VrijReceptTabelNodig(Database& db)
{
    const auto v = db.gebruikersversie();
    return v && *v < iVrijReceptTabel;
}

bool LegVrijReceptTabelAan(Database& db, QString* pFout)
{
    QString fout;
    {
        // Idempotent: a table left by an interrupted earlier run is kept as it is.
        Transactie t(db);
        if (!t.actief() ||
            !db.voerUit(QStringLiteral("CREATE TABLE IF NOT EXISTS VrijRecept (Gewas VARCHAR(70) NOT NULL, "
                                       "Datum DATE NOT NULL, Keuze TEXT NOT NULL, PRIMARY KEY (Gewas, Datum))")) ||
            !db.zetGebruikersversie(iVrijReceptTabel) || !t.commit())
            fout = db.foutmelding();
    }
    if (fout.isEmpty())
        return true;
    if (pFout)
        *pFout = QStringLiteral("De tabel voor het vrije recept kon niet worden aangelegd; bij de volgende start "
                                "wordt het opnieuw geprobeerd.\n%1")
                     .arg(fout);
    return false;
}
