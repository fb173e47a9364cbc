/*
 * Turns the column heads of a laboratory file into a map of what each column holds, and keeps such
 * maps in table Labprofiel. A map starts either as a proposal from the heads or as a stored
 * profile laid over the file's columns; both give one koppeling per column, in the file's order.
 * Storing writes the map as JSON, and reading goes back through one parser that drops targets it
 * does not know. Heads are compared through one normalised key, so matching a profile to a file
 * and applying it agree on what counts as the same head.
 */
#include "LabProfiel.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "Database.h"
#include "LabEenheden.h"

namespace {
QString Sleutel(const QString& kop) {
    // Trims, collapses runs of white space and folds case, so " NO3   mg/L" and "no3 mg/l" give
    // the same key. Used for comparing only; the head itself is kept as written.
    return kop.simplified().toCaseFolded();
}
} // namespace

LabProfiel StelLabProfielVoor(const LabTabel& t) {
    LabProfiel p;
    for (int i = 0; i < t.koppen.size(); ++i) {
        const QString kop = t.koppen[i].simplified();
        const LabKopDuiding d = DuidKolomKop(kop.toStdString());
        LabKoppeling k{kop, QString::fromStdString(d.doel), QString::fromStdString(d.vorm),
                       QString::fromStdString(d.eenheid)};
        // A unit named in the head goes first. The row of units may be shorter than the row of
        // heads, hence the bound check before indexing it.
        if (k.eenheid.isEmpty() && i < t.eenheden.size())
            k.eenheid = QString::fromStdString(CanoniekeEenheid(t.eenheden[i].toStdString()));
        // pH has no unit, so whatever the head or the row of units gave is dropped here, after
        // both have been looked at.
        if (k.doel == QLatin1String("PH"))
            k.eenheid.clear();
        p.kolommen.push_back(k);
    }
    return p;
}

// The result keeps the file's column order and length, whatever the order in the profile. A head
// the profile lacks still gets an entry, with an empty target, so index i stays column i of the
// file. If the profile holds the same head twice, the first one counts.
std::vector<LabKoppeling> PasLabProfielToe(const LabProfiel& p, const LabTabel& t) {
    std::vector<LabKoppeling> uit;
    for (const QString& kop : t.koppen) {
        LabKoppeling k{kop.simplified(), {}, {}, {}};
        for (const LabKoppeling& pk : p.kolommen)
            if (Sleutel(pk.kop) == Sleutel(kop)) {
                k.doel = pk.doel;
                k.vorm = pk.vorm;
                k.eenheid = pk.eenheid;
                break;
            }
        uit.push_back(k);
    }
    return uit;
}

QString LabDoelNaam(const QString& doel) {
    if (doel == QLatin1String(cLabMonster))
        return QStringLiteral("Monsternummer");
    if (doel == QLatin1String(cLabDatum))
        return QStringLiteral("Datum");
    if (doel == QLatin1String(cLabSoort))
        return QStringLiteral("Soort monster");
    if (doel == QLatin1String(cLabLaboratorium))
        return QStringLiteral("Laboratorium");
    if (const LabElement* e = ZoekLabElement(doel.toStdString()))
        return QString::fromUtf8(e->naam);
    // An unknown key is shown as it stands, and an empty target gives an empty name.
    return doel;
}

// Also the list of accepted targets when a stored profile is read: a key taken out of it is
// blanked in profiles that use it.
QStringList LabDoelen() {
    QStringList d;
    for (const LabElement& e : LabElementen())
        d << QString::fromLatin1(e.sleutel);
    d << QLatin1String(cLabMonster) << QLatin1String(cLabDatum) << QLatin1String(cLabSoort)
      << QLatin1String(cLabLaboratorium);
    return d;
}

// Name and laboratory are not in the JSON; they have their own table columns. The four keys must
// stay the same as those LabProfielUitJson reads, or stored profiles lose their values.
QString LabProfielJson(const LabProfiel& p) {
    QJsonArray a;
    for (const LabKoppeling& k : p.kolommen)
        a.append(QJsonObject{{QStringLiteral("kop"), k.kop},
                             {QStringLiteral("doel"), k.doel},
                             {QStringLiteral("vorm"), k.vorm},
                             {QStringLiteral("eenheid"), k.eenheid}});
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

std::optional<LabProfiel> LabProfielUitJson(const QString& naam, const QString& lab, const QString& json) {
    QJsonParseError fout{};
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8(), &fout);
    // Only an array at the top is accepted. An empty array is valid and gives a profile without
    // columns.
    if (fout.error != QJsonParseError::NoError || !d.isArray())
        return std::nullopt;
    LabProfiel p;
    p.naam = naam;
    p.laboratorium = lab;
    const QStringList doelen = LabDoelen();
    for (const QJsonValue& v : d.array()) {
        const QJsonObject o = v.toObject();
        LabKoppeling k{o.value(QStringLiteral("kop")).toString(), o.value(QStringLiteral("doel")).toString(),
                       o.value(QStringLiteral("vorm")).toString(),
                       o.value(QStringLiteral("eenheid")).toString()};
        // Only the target is blanked; the entry stays, so PassendLabProfiel still counts its head
        // as known.
        if (!k.doel.isEmpty() && !doelen.contains(k.doel))
            k.doel.clear(); // a target this program does not know imports nothing
        p.kolommen.push_back(k);
    }
    return p;
}

std::optional<QStringList> LabProfielNamen(Database& db, QString* fout) {
    const auto rijen = db.leesRijen(QStringLiteral("SELECT NAAM FROM Labprofiel ORDER BY upper(NAAM)"));
    // A failed read gives nullopt, while a table without profiles gives an empty list; callers can
    // tell the two apart.
    if (!rijen) {
        if (fout)
            *fout = Database::MetTechniek(QStringLiteral("De profielen kunnen niet worden gelezen."),
                                          db.foutmelding());
        return std::nullopt;
    }
    QStringList namen;
    for (const QSqlRecord& r : *rijen)
        namen << r.value(0).toString();
    return namen;
}

std::optional<LabProfiel> LeesLabProfiel(Database& db, const QString& naam, QString& fout) {
    // The name is trimmed because BewaarLabProfiel stores it trimmed.
    const auto rijen = db.leesRijen(
        QStringLiteral("SELECT NAAM, LABORATORIUM, KOPPELING FROM Labprofiel WHERE upper(NAAM) = upper(?)"),
        {naam.trimmed()});
    if (!rijen) {
        fout = Database::MetTechniek(
            QStringLiteral("Het profiel \"%1\" kan niet worden gelezen.").arg(naam.left(60)),
            db.foutmelding());
        return std::nullopt;
    }
    if (rijen->empty()) {
        fout = QStringLiteral("Er is geen profiel \"%1\".").arg(naam.left(60));
        return std::nullopt;
    }
    const QSqlRecord& r = rijen->front();
    auto p = LabProfielUitJson(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
    if (!p)
        fout = QStringLiteral("Het profiel \"%1\" is beschadigd; stel het opnieuw in en bewaar het.")
                   .arg(naam.left(60));
    return p;
}

// The fit is one way: each non-empty head of the file must be in the profile, but the profile may
// know more. A profile with Datum, NO3 and Cl fits a file with Datum and NO3, not the reverse. A
// damaged profile is passed over.
QString PassendLabProfiel(Database& db, const LabTabel& t) {
    const auto rijen = db.leesRijen(QStringLiteral("SELECT NAAM, LABORATORIUM, KOPPELING FROM Labprofiel"));
    if (!rijen)
        return {};
    QString gevonden;
    for (const QSqlRecord& r : *rijen) {
        const auto p = LabProfielUitJson(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
        if (!p)
            continue;
        bool lAlles = true;
        for (const QString& kop : t.koppen) {
            if (kop.trimmed().isEmpty())
                continue;
            lAlles = std::any_of(p->kolommen.begin(), p->kolommen.end(),
                                 [&](const LabKoppeling& k) { return Sleutel(k.kop) == Sleutel(kop); });
            // Each head overwrites lAlles, so without this stop a later known head would hide an
            // unknown one.
            if (!lAlles)
                break;
        }
        if (!lAlles)
            continue;
        if (!gevonden.isEmpty())
            return {}; // two fit: the user chooses
        gevonden = p->naam;
    }
    return gevonden;
}

bool BewaarLabProfiel(Database& db, const LabProfiel& p, const QDate& vandaag, QString& fout) {
    const QString naam = p.naam.trimmed();
    if (naam.isEmpty() || naam.size() > 60) {
        fout = QStringLiteral("Geef het profiel een naam van 1 tot 60 tekens.");
        return false;
    }
    // Delete and insert share one transaction, so a replaced profile is not lost when the insert
    // fails. The chain stops at the first failing step, and commit is reached only after both
    // writes succeeded. Deleting without regard to case means that saving "Lab a" over "LAB A"
    // leaves one row, with the new spelling. A laboratory name over 60 characters is cut, whereas
    // a profile name that long was refused above.
    Transactie t(db);
    if (!t.actief() ||
        !db.voerUit(QStringLiteral("DELETE FROM Labprofiel WHERE upper(NAAM) = upper(?)"),
                    QVariantList{naam}) ||
        !db.voerUit(
            QStringLiteral(
                "INSERT INTO Labprofiel (NAAM, LABORATORIUM, KOPPELING, GEWIJZIGD) VALUES (?, ?, ?, ?)"),
            QVariantList{naam, p.laboratorium.trimmed().left(60), LabProfielJson(p),
                         vandaag.toString(Qt::ISODate)}) ||
        !t.commit()) {
        fout = Database::MetTechniek(QStringLiteral("Het profiel \"%1\" kon niet worden bewaard.").arg(naam),
                                     db.foutmelding());
        return false;
    }
    return true;
}
