/*
 * Stores fertiliser products as dated versions in one table and turns them into input for the
 * calculation. LeesVersie reads a row and Waarden fills one by position, both in the column order
 * of KolomNamen, so a change to the columns touches all three. Reads for a date go through
 * LeesStand, which picks the newest version per product that is not later than that date;
 * LegCatalogusOver lays the outcome over the Sg snapshot. The functions that store a user's
 * product check it with LeidAf first and then work inside one Transactie, which rolls back by
 * itself on an early return. A failed read comes back as nullopt, with the message left in the
 * Database object.
 */
#include "Catalogus.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <cmath>
#include <map>

#include "Database.h"
#include "Tabellen.h"

namespace {

// The DELETE in BewaarVersie and the read errors spell this name out, so renaming the table takes
// a change there too.
const char* const kTabel = "Producten";

// The columns before and after the label columns, with their types as the schema declares them.
struct Kolom {
    const char* naam;
    const char* type;
};
// The type texts are written for SQLite; CatalogusSchema rewrites DOUBLE and VARCHAR(n) for
// PostgreSQL. A column with another type name must be valid in both engines or get its own
// replacement there.
const Kolom kVoor[] = {
    {"NUMMER", "INTEGER NOT NULL CHECK (NUMMER >= 1)"},
    {"GELDIG_VANAF", "DATE NOT NULL"},
    {"NAAM", "VARCHAR(40) NOT NULL"},
    {"LEVERANCIER", "VARCHAR(60)"},
    {"VLOEIBAAR", "INTEGER NOT NULL CHECK (VLOEIBAAR IN (0, 1))"},
    {"DICHTHEID", "DOUBLE NOT NULL"},
    {"PER_VOLUME", "INTEGER NOT NULL DEFAULT 0"},
    {"GEHALTE", "DOUBLE NOT NULL DEFAULT 0"},
};
const Kolom kNa[] = {
    {"CHELAAT", "VARCHAR(10)"},
    {"PRIJSEENHEID", "VARCHAR(12)"},
    {"PRIJS", "DOUBLE NOT NULL DEFAULT 0"},
    {"VERPAKKING", "DOUBLE NOT NULL DEFAULT 0"},
    {"VERBINDING", "INTEGER NOT NULL"},
    {"INSTALLATIE", "INTEGER NOT NULL DEFAULT 0"},
};

// The one source of the column order, used by SELECT and INSERT alike. The label columns sit in
// the middle, in the index order of EtiketInfo, which is also the index into etiket.pct.
QStringList KolomNamen() {
    QStringList k;
    for (const Kolom& c : kVoor)
        k << QLatin1String(c.naam);
    for (std::size_t v = 0; v < kAantalEtiketVelden; ++v)
        k << QLatin1String(EtiketInfo(v).kolom);
    for (const Kolom& c : kNa)
        k << QLatin1String(c.naam);
    return k;
}

QString Selectie() {
    return QStringLiteral("SELECT ") + KolomNamen().join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
           QLatin1String(kTabel);
}

// Reads back what PrijsEenheidTekst wrote, ignoring case and outer spaces: " KG " becomes "kg" and
// gives PerKg. Empty or unknown text gives Geen instead of an error.
PrijsEenheid PrijsEenheidVan(const QString& s) {
    const QString t = s.trimmed().toLower();
    if (t == QLatin1String("kg"))
        return PrijsEenheid::PerKg;
    if (t == QLatin1String("l"))
        return PrijsEenheid::PerLiter;
    if (t == QLatin1String("verpakking"))
        return PrijsEenheid::PerVerpakking;
    return PrijsEenheid::Geen;
}

// The counter i walks through the columns of Selectie, so the order of these statements is the
// order of KolomNamen. Eight columns come first (0 to 7), the label values start at 8, and CHELAAT
// follows at 8 + kAantalEtiketVelden.
CatalogusVersie LeesVersie(const QSqlQuery& q) {
    CatalogusVersie v;
    CatalogusProduct& p = v.product;
    int i = 0;
    p.nummer = q.value(i++).toInt();
    v.vanaf = q.value(i++).toDate();
    p.naam = q.value(i++).toString().toStdString();
    p.leverancier = q.value(i++).toString().toStdString();
    p.vloeibaar = q.value(i++).toInt() == 1;
    p.dichtheid = q.value(i++).toDouble();
    p.etiket.perVolume = q.value(i++).toInt() == 1;
    p.etiket.gehalte = q.value(i++).toDouble();
    for (std::size_t e = 0; e < kAantalEtiketVelden; ++e)
        p.etiket.pct[e] = q.value(i++).toDouble();
    p.etiket.chelaat = q.value(i++).toString().toStdString();
    p.prijs.eenheid = PrijsEenheidVan(q.value(i++).toString());
    p.prijs.bedrag = q.value(i++).toDouble();
    p.prijs.verpakking = q.value(i++).toDouble();
    p.verbinding = q.value(i++).toInt();
    p.installatie = q.value(i++).toInt() == 1;
    return v;
}

// Normalises while it lists the values: a solid is stored with density 1.0 whatever p holds, an
// unknown price as 0, and a package size only when the price is per package. A stored version can
// therefore differ from the product handed in, for instance a solid passed with density 1.3.
QVariantList Waarden(const CatalogusProduct& p, const QDate& vanaf) {
    QVariantList w{p.nummer,
                   vanaf,
                   QString::fromStdString(p.naam).trimmed(),
                   QString::fromStdString(p.leverancier).trimmed(),
                   p.vloeibaar ? 1 : 0,
                   p.vloeibaar ? p.dichtheid : 1.0,
                   p.etiket.perVolume ? 1 : 0,
                   p.etiket.gehalte};
    for (std::size_t e = 0; e < kAantalEtiketVelden; ++e)
        w << p.etiket.pct[e];
    w << QString::fromStdString(p.etiket.chelaat).trimmed() << PrijsEenheidTekst(p.prijs.eenheid)
      << (p.prijs.bekend() ? p.prijs.bedrag : 0.0)
      << (p.prijs.eenheid == PrijsEenheid::PerVerpakking ? p.prijs.verpakking : 0.0) << p.verbinding
      << (p.installatie ? 1 : 0);
    return w;
}

// Writes one row with as many placeholders as there are columns. It opens no transaction of its
// own: the callers hold one. A second row with the same number and date is refused by the unique
// index.
bool Voeg(Database& db, const CatalogusProduct& p, const QDate& vanaf) {
    QStringList vragen;
    for (int i = 0; i < KolomNamen().size(); ++i)
        vragen << QStringLiteral("?");
    return db.voerUit(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(QLatin1String(kTabel), KolomNamen().join(u','), vragen.join(u',')),
                      Waarden(p, vanaf));
}

// sWaar is pasted into the SQL as it is, so it holds fixed text with placeholders, and the values
// travel through w. A missing table gives an empty list, which callers can tell from the nullopt
// of a failed read.
std::optional<std::vector<CatalogusVersie>> Lees(Database& db, const QString& sWaar, const QVariantList& w) {
    std::vector<CatalogusVersie> uit;
    if (!db.heeftTabel(QLatin1String(kTabel)))
        return uit;
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    if (!q.prepare(Selectie() + sWaar)) {
        db.zetFout(QStringLiteral("Kan de tabel Producten niet lezen."), q.lastError());
        return std::nullopt;
    }
    for (const QVariant& v : w)
        q.addBindValue(v);
    if (!q.exec()) {
        db.zetFout(QStringLiteral("Kan de tabel Producten niet lezen."), q.lastError());
        return std::nullopt;
    }
    while (q.next())
        uit.push_back(LeesVersie(q));
    // next() returns false at the end of the rows and also on an error. Without this check an
    // interrupted read would pass for a shorter catalogue.
    if (q.lastError().type() != QSqlError::NoError) {
        db.zetFout(QStringLiteral("Kan de tabel Producten niet helemaal lezen."), q.lastError());
        return std::nullopt;
    }
    return uit;
}

// The versions valid on datum, with each product's installation version beside it.
struct Stand {
    // Keyed by product number, which gives LeesCatalogus its product order.
    std::map<int, CatalogusVersie> geldig;
    // Has no entry for a product without an installation version, such as one added by
    // VoegProductToe; LegCatalogusOver then treats the grade as the grower's own.
    std::map<int, CatalogusVersie> installatie;
};

std::optional<Stand> LeesStand(Database& db, const QDate& datum) {
    const auto rijen =
        Lees(db, QStringLiteral(" WHERE GELDIG_VANAF <= ? ORDER BY NUMMER, GELDIG_VANAF"), {datum});
    if (!rijen)
        return std::nullopt;
    Stand s;
    for (const CatalogusVersie& v : *rijen) {
        // The rows of a product arrive oldest first, so each later one overwrites the earlier and
        // the newest remains. With versions from 2000-01-01 and 2024-03-01, a date of 2024-02-01
        // leaves the first, because the WHERE drops the second; from 2024-03-01 on the second
        // wins.
        s.geldig[v.product.nummer] = v;
        if (v.product.installatie && !s.installatie.count(v.product.nummer))
            s.installatie[v.product.nummer] = v;
    }
    return s;
}

// Name, supplier and price do not count here: a new price alone leaves the grade the same. Density
// is compared for liquids only, and exactly, so even a small change of it makes another grade.
bool ZelfdeSoort(const CatalogusProduct& a, const CatalogusProduct& b) {
    return a.etiket == b.etiket && a.vloeibaar == b.vloeibaar &&
           (!a.vloeibaar || a.dichtheid == b.dichtheid) && a.verbinding == b.verbinding;
}

QString Zinnen(const std::vector<std::string>& v) {
    QStringList l;
    for (const std::string& s : v)
        l << QString::fromStdString(s);
    return l.join(u'\n');
}

// The choice columns of the settings and the records each offers.
struct Keuze {
    const char* kolom;
    std::initializer_list<int> rijen;
};
// Each record number stands under one column; KeuzeKolom returns the first match, so a number
// listed twice would be found only under the first. BewaarVersie does not use this list,
// VoegProductToe does.
const Keuze kKeuzes[] = {
    {"Salpeter_Keuze", {1, 37, 38, 39}},  {"Fosforzuur_Keuze", {2, 40}},
    {"Kalimeststoffen_Keuze", {12, 41}},  {"Bitterzout_Keuze_VLB", {27, 44}},
    {"KalimetaSilicaat_Keuze", {10, 28}}, {"IJzermeststof_Keuze_VLB", {11, 42}},
    {"ZinkSporen_Keuze", {23, 43}},
};

} // namespace

// This text is stored in PRIJSEENHEID, so PrijsEenheidVan must keep recognising each word written
// here.
QString PrijsEenheidTekst(PrijsEenheid e) {
    switch (e) {
    case PrijsEenheid::PerKg:
        return QStringLiteral("kg");
    case PrijsEenheid::PerLiter:
        return QStringLiteral("l");
    case PrijsEenheid::PerVerpakking:
        return QStringLiteral("verpakking");
    case PrijsEenheid::Geen:
        break;
    }
    return QString();
}

// An unreadable counter or a counter of 0 gives false, so this step waits for step 1. Counter 1
// gives true; counter 3 gives true only while the table is missing.
bool CatalogusNodig(Database& db) {
    const auto v = db.gebruikersversie();
    return v && *v >= 1 && (*v < iCatalogusStap || !db.heeftTabel(QLatin1String(kTabel)));
}

QStringList CatalogusSchema(Database& db) {
    const Dialect& d = db.dialect();
    const auto type = [&](QString t) {
        if (!d.isPostgres())
            return t;
        t.replace(QStringLiteral("DOUBLE"), QStringLiteral("double precision"));
        // The length goes, so PostgreSQL does not limit the text, and SQLite does not enforce
        // VARCHAR lengths either: the 40 characters of a name are kept by the checks in
        // BewaarVersie and VoegProductToe. COLLATE "C" compares by bytes, as SQLite does by
        // default.
        static const QRegularExpression varchar(QStringLiteral("VARCHAR\\(\\d+\\)"));
        t.replace(varchar, QStringLiteral("text COLLATE \"C\""));
        return t;
    };
    QStringList delen;
    for (const Kolom& c : kVoor)
        delen << QLatin1String(c.naam) + u' ' + type(QLatin1String(c.type));
    for (std::size_t v = 0; v < kAantalEtiketVelden; ++v)
        delen << QLatin1String(EtiketInfo(v).kolom) + u' ' +
                     type(QStringLiteral("DOUBLE NOT NULL DEFAULT 0"));
    for (const Kolom& c : kNa)
        delen << QLatin1String(c.naam) + u' ' + type(QLatin1String(c.type));
    // SQLite gives an ordinary table a rowid by itself; PostgreSQL needs the column. It is not in
    // KolomNamen, so the positions in LeesVersie do not shift.
    if (d.isPostgres())
        delen << QStringLiteral("rowid bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    // The statements must run in this order. The unique index is what guarantees a single version
    // per product and date.
    return {
        QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(kTabel), delen.join(QStringLiteral(", "))),
        QStringLiteral("CREATE UNIQUE INDEX OpProductDatum ON %1 (NUMMER, GELDIG_VANAF)")
            .arg(QLatin1String(kTabel))};
}

// Can be repeated: the table is created only when missing, and products that already have a
// version are passed over. Table, rows and counter are committed together, so a failure halfway
// leaves none of them behind and the next start finds the step still due.
bool MaakCatalogus(Database& db, QString* pFout) {
    QString fout;
    {
        Transactie t(db);
        bool ok = t.actief();
        if (ok && !db.heeftTabel(QLatin1String(kTabel)))
            for (const QString& s : CatalogusSchema(db))
                ok = ok && db.voerUit(s);
        std::optional<std::vector<QSqlRecord>> sg;
        std::optional<std::vector<CatalogusVersie>> bestaand;
        if (ok) {
            sg = db.leesRijen(QStringLiteral("SELECT RECNO, NAAM, KG, SG, VAST FROM Sg ORDER BY RECNO"));
            bestaand = Lees(db, QStringLiteral(" ORDER BY NUMMER"), {});
            ok = sg && bestaand;
        }
        if (ok) {
            std::map<int, bool> heeft;
            for (const CatalogusVersie& v : *bestaand)
                heeft[v.product.nummer] = true;
            for (const QSqlRecord& r : *sg) {
                const int nr = r.value(0).toInt();
                // Any existing version counts, so a product is never filled in twice. Records
                // without a known composition stay out of the catalogue and keep working from Sg
                // alone.
                if (heeft.count(nr) || SgSamenstelling(nr) == nullptr)
                    continue;
                CatalogusProduct p;
                p.nummer = nr;
                // A product whose number equals its compound is an original record;
                // ToegevoegdeKeuzes recognises added products by the two being different.
                p.verbinding = nr;
                p.naam = r.value(1).toString().trimmed().toStdString();
                p.vloeibaar = r.value(4).toInt() != 1;
                p.dichtheid = p.vloeibaar ? r.value(3).toDouble() : 1.0;
                p.etiket = InstallatieEtiket(nr, r.value(2).toDouble());
                p.installatie = true;
                ok = ok && Voeg(db, p, kInstallatieDatum);
            }
        }
        // A later step may have raised the counter already: it is never lowered.
        const auto v = ok ? db.gebruikersversie() : std::nullopt;
        // The counter goes up inside the same transaction, just before the commit, so it can't
        // claim a table that was rolled back. A counter of 3 stays 3.
        ok = ok && v && (*v >= iCatalogusStap || db.zetGebruikersversie(iCatalogusStap)) && t.commit();
        if (!ok)
            fout = db.foutmelding();
    }
    if (fout.isEmpty())
        return true;
    if (pFout)
        *pFout =
            QStringLiteral("De tabel met meststoffen en prijzen kon niet worden aangemaakt; bij de volgende "
                           "start wordt het opnieuw geprobeerd.\n%1")
                .arg(fout);
    return false;
}

std::optional<std::vector<CatalogusVersie>> LeesCatalogus(Database& db, const QDate& datum) {
    const auto s = LeesStand(db, datum);
    if (!s)
        return std::nullopt;
    std::vector<CatalogusVersie> uit;
    uit.reserve(s->geldig.size());
    for (const auto& [nr, v] : s->geldig)
        uit.push_back(v);
    return uit;
}

// A number of 0 or lower selects all products.
std::optional<std::vector<CatalogusVersie>> LeesVersies(Database& db, int nummer) {
    if (nummer > 0)
        return Lees(db, QStringLiteral(" WHERE NUMMER = ? ORDER BY GELDIG_VANAF"), {nummer});
    return Lees(db, QStringLiteral(" ORDER BY NUMMER, GELDIG_VANAF"), {});
}

// Rows are passed to tabel one by one, so after a false return the earlier products have already
// been laid over it and the snapshot is a mixture.
bool LegCatalogusOver(Database& db, SgTabel& tabel, const QDate& datum) {
    const auto s = LeesStand(db, datum);
    if (!s)
        return false;
    for (const auto& [nr, v] : s->geldig) {
        const SgRij* oud = tabel.rij(nr);
        if (oud == nullptr)
            continue; // a catalogue product without its record: nothing the calculation uses
        // Works on a copy of the Sg row, so whatever the catalogue does not set keeps its value
        // from Sg.
        SgRij r = *oud;
        const CatalogusProduct& p = v.product;
        const Afleiding a = LeidAf(p);
        if (!a.fouten.empty()) {
            db.zetFout(QStringLiteral("Het product %1 (rij %2) in de tabel Producten is niet bruikbaar: %3")
                           .arg(QString::fromStdString(p.naam))
                           .arg(nr)
                           .arg(Zinnen(a.fouten)));
            return false;
        }
        // The installation's rows keep the name of Sg; a grower's own version shows its own.
        if (!p.installatie && !p.naam.empty())
            r.NAAM = p.naam;
        tabel.zetCatalogus(nr, {a.prijsPerKg, p.verbinding});
        const auto inst = s->installatie.find(nr);
        const bool eigenSoort = inst == s->installatie.end() || !ZelfdeSoort(inst->second.product, p);
        // The installation's grade keeps the record's own factors; an own grade brings its own.
        if (eigenSoort && a.KG > 0) {
            // The factors follow from VAST of the record: a solid with a.KG 0.2 gets KG 0.2, SG
            // 1.0 and IKG 0.2, a liquid takes SG from the label and IKG 0. When the label yields
            // no KG, the record's factors stay.
            r.KG = a.KG;
            r.SG = r.VAST == 1 ? 1.0 : a.SG;
            r.IKG = r.VAST == 1 ? a.KG : 0;
        }
        tabel.zet(r);
    }
    return true;
}

// Replacing is a delete followed by an insert in one transaction, after comparing the stored
// version with what the caller had read. Warnings don't stop the saving, and they are handed over
// even when a later check refuses the version.
bool BewaarVersie(Database& db, const CatalogusProduct& p, const QDate& vanaf,
                  const std::optional<CatalogusProduct>& zoalsGelezen, QString& fout,
                  std::vector<std::string>* waarschuwingen) {
    const Afleiding a = LeidAf(p);
    if (!a.fouten.empty()) {
        fout = Zinnen(a.fouten);
        return false;
    }
    if (waarschuwingen)
        *waarschuwingen = a.waarschuwingen;
    // The installation's versions carry exactly kInstallatieDatum, so demanding a later date keeps
    // them from being replaced: 01-01-2000 is refused, 02-01-2000 accepted.
    if (!vanaf.isValid() || vanaf <= kInstallatieDatum) {
        fout = QStringLiteral("Geldig vanaf: kies een datum na %1.")
                   .arg(kInstallatieDatum.toString(QStringLiteral("dd-MM-yyyy")));
        return false;
    }
    if (QString::fromStdString(p.naam).trimmed().isEmpty() ||
        QString::fromStdString(p.naam).trimmed().size() > 40) {
        fout = QStringLiteral("Naam: vul een naam in van 1 tot 40 tekens.");
        return false;
    }
    Transactie t(db);
    if (!t.actief()) {
        fout = db.foutmelding();
        return false;
    }
    const auto versies = LeesVersies(db, p.nummer);
    const auto sg = db.eersteWaarde(QStringLiteral("SELECT VAST FROM Sg WHERE RECNO = ?"), {p.nummer});
    // eersteWaarde gives nullopt for a missing row as well as for a failed read; an empty database
    // message is taken to mean that the Sg record is missing.
    if (!versies || !sg) {
        fout = db.foutmelding().isEmpty()
                   ? QStringLiteral("Rij %1 bestaat niet in de tabel Sg.").arg(p.nummer)
                   : db.foutmelding();
        return false;
    }
    std::optional<CatalogusProduct> opgeslagen;
    for (const CatalogusVersie& v : *versies)
        if (v.vanaf == vanaf)
            opgeslagen = v.product;
    // The installation mark is left out of the comparison, because it says where a version came
    // from and not what the product is.
    const auto zonderKenmerk = [](std::optional<CatalogusProduct> x) {
        if (x)
            x->installatie = false;
        return x;
    };
    // An empty optional equals only another empty one. A version that appeared since the caller
    // read none is therefore refused, and so is one that was changed or removed meanwhile.
    if (zonderKenmerk(opgeslagen) != zonderKenmerk(zoalsGelezen)) {
        fout = QStringLiteral(
                   "%1 is intussen op een andere werkplek gewijzigd; er is niets opgeslagen. Open het "
                   "venster opnieuw.")
                   .arg(QString::fromStdString(p.naam));
        return false;
    }
    CatalogusProduct nieuw = p;
    // Only MaakCatalogus sets the mark. A user's version carrying it could be taken by LeesStand
    // as the reference grade.
    nieuw.installatie = false;
    bool ok = true;
    // The unique index allows no second row for this date, so the old one goes first; if the
    // insert then fails, the rollback brings it back.
    if (opgeslagen)
        ok = db.voerUit(QStringLiteral("DELETE FROM Producten WHERE NUMMER = ? AND GELDIG_VANAF = ?"),
                        {p.nummer, vanaf});
    ok = ok && Voeg(db, nieuw, vanaf) && t.commit();
    if (!ok) {
        fout = db.foutmelding();
        return false;
    }
    return true;
}

bool KeuzeRij(int recNo) {
    return !KeuzeKolom(recNo).isEmpty();
}

QString KeuzeKolom(int recNo) {
    for (const Keuze& k : kKeuzes)
        for (int r : k.rijen)
            if (r == recNo)
                return QLatin1String(k.kolom);
    return QString();
}

// The Sg record is made first because it supplies the number under which the version is stored.
// Whatever p.nummer held on entry is overwritten.
std::optional<int> VoegProductToe(Database& db, CatalogusProduct p, const QDate& vanaf, QString& fout,
                                  std::vector<std::string>* waarschuwingen) {
    if (!KeuzeRij(p.verbinding)) {
        fout =
            QStringLiteral("Alleen voor een rij met een keuze in de instellingen (salpeterzuur, fosforzuur, "
                           "kalimeststof, vloeibaar bitterzout, kalimetasilicaat, vloeibaar ijzerchelaat, "
                           "zinkmeststof) kan een eigen product worden toegevoegd.");
        return std::nullopt;
    }
    const Afleiding a = LeidAf(p);
    if (!a.fouten.empty()) {
        fout = Zinnen(a.fouten);
        return std::nullopt;
    }
    if (QString::fromStdString(p.naam).trimmed().isEmpty() ||
        QString::fromStdString(p.naam).trimmed().size() > 40) {
        fout = QStringLiteral("Naam: vul een naam in van 1 tot 40 tekens.");
        return std::nullopt;
    }
    if (!vanaf.isValid() || vanaf <= kInstallatieDatum) {
        fout = QStringLiteral("Geldig vanaf: kies een datum na %1.")
                   .arg(kInstallatieDatum.toString(QStringLiteral("dd-MM-yyyy")));
        return std::nullopt;
    }
    if (waarschuwingen)
        *waarschuwingen = a.waarschuwingen;
    Transactie t(db);
    if (!t.actief()) {
        fout = db.foutmelding();
        return std::nullopt;
    }
    const int iVast = VerbindingVast(p.verbinding) ? 1 : 0;
    // The same rule as in LegCatalogusOver: a solid gets 1.0 for SG and its KG once more, a liquid
    // its own SG and 0. Solid or liquid is decided here by the compound, not by p.vloeibaar.
    const auto nr = db.VoegSgToe(QString::fromStdString(p.naam).trimmed(), a.KG, iVast ? 1.0 : a.SG,
                                 iVast ? a.KG : 0, iVast);
    if (!nr) {
        fout = db.foutmelding();
        return std::nullopt;
    }
    p.nummer = *nr;
    p.installatie = false;
    if (!Voeg(db, p, vanaf) || !t.commit()) {
        fout = db.foutmelding();
        return std::nullopt;
    }
    return nr;
}

// A failed read gives an empty list, the same as no added products. A product whose first version
// starts tomorrow is not offered until then.
std::vector<std::pair<int, QString>> ToegevoegdeKeuzes(Database& db, const QString& kolom) {
    std::vector<std::pair<int, QString>> uit;
    const auto c = LeesCatalogus(db, QDate::currentDate());
    if (!c)
        return uit;
    for (const CatalogusVersie& v : *c)
        if (v.product.nummer != v.product.verbinding && KeuzeKolom(v.product.verbinding) == kolom)
            uit.emplace_back(v.product.nummer, QString::fromStdString(v.product.naam));
    return uit;
}

std::optional<std::vector<ProductGegevens>> LeesProductGegevens(Database& db, const QDate& datum) {
    const auto c = LeesCatalogus(db, datum);
    if (!c)
        return std::nullopt;
    std::vector<ProductGegevens> uit;
    uit.reserve(c->size());
    for (const CatalogusVersie& v : *c)
        uit.push_back(Gegevens(v.product));
    return uit;
}
