/*
 * Lists the fertiliser catalogue as text or JSON, exports it to a CSV file, or imports such a
 * file. The first argument selects the task, and the options are checked before a database is
 * opened. List and export open it read-only and work on the versions valid on the date asked. The
 * import reads the file first, opens the database for writing, has the differences worked out and
 * stores them unless --voorbeeld is given.
 */
#include "CommandoProducten.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "Catalogus.h"
#include "CatalogusCsv.h"
#include "CommandoHulp.h"
#include "CommandoInvoer.h"
#include "Database.h"
#include "DatabaseKeuze.h"
#include "Opstarten.h"
#include "Tabellen.h"
#include "VeiligBestand.h"

namespace {

// 16 times 1,048,576 is 16,777,216 bytes; a file of exactly this size is still accepted.
constexpr qint64 iMaxCsv = 16 << 20;

// vloeibaar matters only for a price per package, where it chooses the unit of the contents: a
// bedrag of 30 for a verpakking of 25 reads as 30 euros per 25 l for a liquid and per 25 kg for a
// solid.
QString Prijs_(const Prijs& p, bool vloeibaar) {
    switch (p.eenheid) {
    case PrijsEenheid::Geen:
        return QStringLiteral("onbekend");
    case PrijsEenheid::PerKg:
        return QStringLiteral("EUR %1/kg").arg(CatalogusGetal(p.bedrag));
    case PrijsEenheid::PerLiter:
        return QStringLiteral("EUR %1/l").arg(CatalogusGetal(p.bedrag));
    case PrijsEenheid::PerVerpakking:
        return QStringLiteral("EUR %1/%2 %3")
            .arg(CatalogusGetal(p.bedrag), CatalogusGetal(p.verpakking),
                 vloeibaar ? QStringLiteral("l") : QStringLiteral("kg"));
    }
    // Each unit in the switch returns by itself; this catches a value outside those cases.
    return QString();
}

// The catalogue valid on datum with the factors the calculation takes from it.
int Lijst(Database& db, const QDate& datum, bool json) {
    // Two reads for the same date: the catalogue versions and the table of factors made from them.
    // Both must succeed, and the message of either failure is in db.foutmelding().
    const auto versies = LeesCatalogus(db, datum);
    SgTabel sg;
    if (!versies || !LaadSgTabel(db, sg, datum)) {
        SchrijfFout(db.foutmelding());
        return kFoutStatus;
    }
    if (json) {
        QJsonArray a;
        for (const CatalogusVersie& v : *versies) {
            const CatalogusProduct& p = v.product;
            // A product may have no row in the factor table. The name then comes from the
            // catalogue and kg and sg become null, so a reader of the JSON can tell a missing
            // factor from zero.
            const SgRij* r = sg.rij(p.nummer);
            const Afleiding af = LeidAf(p);
            QJsonObject etiket;
            // Only contents above zero are written, so a key that is absent from etiket means that
            // nothing was declared for it.
            for (std::size_t e = 0; e < kAantalEtiketVelden; ++e)
                if (p.etiket.pct[e] > 0)
                    etiket.insert(QLatin1String(EtiketInfo(e).naam), p.etiket.pct[e]);
            QJsonArray waarschuwingen;
            for (const std::string& w : af.waarschuwingen)
                waarschuwingen.append(QString::fromStdString(w));
            a.append(QJsonObject{
                {"nummer", p.nummer},
                {"verbinding", p.verbinding},
                {"naam", r ? QString::fromStdString(r->NAAM) : QString::fromStdString(p.naam)},
                {"leverancier", QString::fromStdString(p.leverancier)},
                {"vorm", p.vloeibaar ? QStringLiteral("vloeibaar") : QStringLiteral("vast")},
                {"dichtheid", p.vloeibaar ? p.dichtheid : 1.0},
                {"kg", r ? QJsonValue(r->KG) : QJsonValue(QJsonValue::Null)},
                {"sg", r ? QJsonValue(r->SG) : QJsonValue(QJsonValue::Null)},
                {"etiket", etiket},
                {"etiketPerVolume", p.etiket.perVolume},
                {"gehalte", p.etiket.gehalte},
                {"chelaat", QString::fromStdString(p.etiket.chelaat)},
                {"prijs", p.prijs.bekend() ? QJsonValue(p.prijs.bedrag) : QJsonValue(QJsonValue::Null)},
                {"prijseenheid", p.prijs.bekend()
                                     ? QJsonValue(p.prijs.eenheid == PrijsEenheid::PerKg      ? "kg"
                                                  : p.prijs.eenheid == PrijsEenheid::PerLiter ? "l"
                                                                                              : "verpakking")
                                     : QJsonValue(QJsonValue::Null)},
                {"verpakking", p.prijs.eenheid == PrijsEenheid::PerVerpakking ? QJsonValue(p.prijs.verpakking)
                                                                              : QJsonValue(QJsonValue::Null)},
                {"prijsPerKg", af.prijsPerKg ? QJsonValue(*af.prijsPerKg) : QJsonValue(QJsonValue::Null)},
                {"geldigVanaf", v.vanaf.toString(Qt::ISODate)},
                {"installatie", p.installatie},
                {"waarschuwingen", waarschuwingen}});
        }
        const QJsonObject uit{{"datum", datum.toString(Qt::ISODate)}, {"producten", a}};
        return SchrijfUitvoer(QJsonDocument(uit).toJson(QJsonDocument::Indented)) ? 0 : kUitvoerFoutStatus;
    }
    QString uit =
        QStringLiteral("Meststoffen en prijzen op %1\n\n").arg(datum.toString(QStringLiteral("dd-MM-yyyy")));
    // The heading uses the same field widths as the rows below; change them together. A negative
    // width aligns to the left. A width is a minimum, so a longer text pushes the rest of its line
    // to the right.
    uit += QStringLiteral("%1  %2 %3 %4 %5 %6  %7  %8\n")
               .arg(QStringLiteral("Nr"), 3)
               .arg(QStringLiteral("Naam"), -32)
               .arg(QStringLiteral("Vorm"), -9)
               .arg(QStringLiteral("Dichtheid"), 9)
               .arg(QStringLiteral("KG"), 10)
               .arg(QStringLiteral("SG"), 6)
               .arg(QStringLiteral("Prijs"), -22)
               .arg(QStringLiteral("Geldig vanaf"));
    for (const CatalogusVersie& v : *versies) {
        const CatalogusProduct& p = v.product;
        const SgRij* r = sg.rij(p.nummer);
        // The name is cut to 32 characters to keep to its column. The density is left blank for a
        // solid, where the JSON gives 1.0, and a missing factor row shows "-" twice.
        uit += QStringLiteral("%1  %2 %3 %4 %5 %6  %7  %8%9\n")
                   .arg(p.nummer, 3)
                   .arg((r ? QString::fromStdString(r->NAAM) : QString::fromStdString(p.naam)).left(32), -32)
                   .arg(p.vloeibaar ? QStringLiteral("vloeibaar") : QStringLiteral("vast"), -9)
                   .arg(p.vloeibaar ? CatalogusGetal(p.dichtheid) : QString(), 9)
                   .arg(r ? CatalogusGetal(r->KG) : QStringLiteral("-"), 10)
                   .arg(r ? CatalogusGetal(r->SG) : QStringLiteral("-"), 6)
                   .arg(Prijs_(p.prijs, p.vloeibaar), -22)
                   .arg(v.vanaf.toString(QStringLiteral("dd-MM-yyyy")),
                        p.installatie ? QStringLiteral(" (installatie)") : QStringLiteral(" (eigen)"));
    }
    return SchrijfUitvoer(uit.toUtf8()) ? 0 : kUitvoerFoutStatus;
}

// The program folder's database for writing: the import is the one command that stores.
bool OpenVoorSchrijven(Database& db, const QString& programmaMap, QString& fout) {
    // No result means that the choice itself could not be determined; fout was handed over for the
    // reason.
    const auto keuze = BepaalDatabaseKeuze(programmaMap, fout);
    if (!keuze)
        return false;
    // Only the SQLite branch needs a file path; the PostgreSQL branch takes its connection from
    // the choice.
    const bool ok = keuze->motor == DatabaseMotor::SQLite ? db.openBestand(DatabaseBestand(programmaMap))
                                                          : db.openPostgres(*keuze);
    if (!ok) {
        fout = db.foutmelding();
        return false;
    }
    return true;
}

} // namespace

int CommandoProducten(const QStringList& argsIn, const QString& programmaMap) {
    QStringList args = argsIn;
    QString sub;
    // A first argument that starts with a dash is an option, so "producten --datum 01-02-2026" has
    // no subcommand and gives the list. The word is taken out here because LeesOptieWaarden
    // expects only options.
    if (!args.isEmpty() && !args.first().startsWith(u'-'))
        sub = args.takeFirst();
    // As switches without a value these have to be gone before LeesOptieWaarden sees the
    // arguments.
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    const bool voorbeeld = args.removeAll(QStringLiteral("--voorbeeld")) > 0;
    QMap<QString, QString> w;
    QString fout;
    // The list does not know --csv, so giving it without a subcommand is refused and not silently
    // ignored.
    const QStringList toegestaan = sub.isEmpty() ? QStringList{"--datum"} : QStringList{"--csv", "--datum"};
    if ((!sub.isEmpty() && sub != QLatin1String("exporteer") && sub != QLatin1String("importeer"))) {
        SchrijfFout(QStringLiteral("Onbekende opdracht: producten %1 (gebruik exporteer of importeer).")
                        .arg(ToonSleutel(sub)));
        return kFoutStatus;
    }
    if (!LeesOptieWaarden(args, toegestaan, w, fout)) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    // Without --datum the catalogue of today is shown or exported.
    QDate datum = QDate::currentDate();
    if (w.contains(QStringLiteral("--datum"))) {
        datum = LeesDatumOptie(w.value(QStringLiteral("--datum")));
        if (!datum.isValid()) {
            SchrijfFout(QStringLiteral(
                            "Ongeldige datum \"%1\": geef de datum als dd-mm-jjjj, bijvoorbeeld 15-12-2026.")
                            .arg(ToonSleutel(w.value(QStringLiteral("--datum")))));
            return kFoutStatus;
        }
    }
    const QString csv = w.value(QStringLiteral("--csv"));
    // Both subcommands need a file name, and one of only spaces counts as missing.
    if (!sub.isEmpty() && csv.trimmed().isEmpty()) {
        SchrijfFout(QStringLiteral("Geef het CSV-bestand op met --csv BESTAND."));
        return kFoutStatus;
    }

    Database db(QStringLiteral("producten"));
    // The import opens the database itself further on, for writing and only after its file has
    // been read.
    if (sub != QLatin1String("importeer")) {
        if (!OpenProgrammaDatabase(db, programmaMap, fout)) {
            SchrijfFout(fout);
            return kFoutStatus;
        }
        if (sub.isEmpty())
            return Lijst(db, datum, json);
        const auto versies = LeesCatalogus(db, datum);
        if (!versies) {
            SchrijfFout(db.foutmelding());
            return kFoutStatus;
        }
        QString waarom;
        // An objection to the target stops the condition before SchrijfBestandVeilig runs, so
        // nothing is written then. The options also tell the writer not to follow a link and not
        // to replace a read-only file.
        if (const QString bezwaar = DoelBezwaar(csv, false);
            !bezwaar.isEmpty() ||
            !SchrijfBestandVeilig(csv, CatalogusNaarCsv(*versies), &waarom,
                                  SchrijfOpties{.lKoppelingVolgen = false, .lAlleenLezenVervangen = false})) {
            SchrijfFout(QStringLiteral("Het CSV-bestand \"%1\" kon niet worden geschreven.\n%2")
                            .arg(ToonSleutel(csv), bezwaar.isEmpty() ? waarom : bezwaar));
            // A refused target is an error of the command line; a write that was tried and failed
            // is an output error. The two have different statuses.
            return bezwaar.isEmpty() ? kUitvoerFoutStatus : kFoutStatus;
        }
        return SchrijfUitvoer(
                   QStringLiteral("%1 producten geschreven naar %2\n").arg(versies->size()).arg(csv).toUtf8())
                   ? 0
                   : kUitvoerFoutStatus;
    }

    QFile f(csv);
    // The size is tested only once the file is open, so isOpen tells the two failures apart: the
    // remark about 16 MB appears only for a file that opened but was too large.
    if (!f.open(QIODevice::ReadOnly) || f.size() > iMaxCsv) {
        SchrijfFout(
            QStringLiteral("Het CSV-bestand \"%1\" kan niet worden gelezen%2.")
                .arg(ToonSleutel(csv), f.isOpen() ? QStringLiteral(" (groter dan 16 MB)") : QString()));
        return kFoutStatus;
    }
    // The contents are in memory before the database is opened, so an unreadable file never leads
    // to a connection for writing.
    const QByteArray inhoud = f.readAll();
    if (!OpenVoorSchrijven(db, programmaMap, fout)) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    // Without the table Producten there is nothing to compare the file with, so this check has to
    // come before LeesCatalogusCsv.
    if (!db.heeftTabel(QStringLiteral("Producten"))) {
        SchrijfFout(QStringLiteral(
            "De database heeft nog geen tabel met meststoffen en prijzen; start het programma eerst "
            "één keer zodat de database wordt bijgewerkt."));
        return kFoutStatus;
    }
    // This works out the changes and keeps them in inlees; storing is a separate call below. That
    // split lets --voorbeeld show the same report without saving.
    const CsvInlees inlees = LeesCatalogusCsv(db, inhoud, QDate::currentDate());
    if (!inlees.lGelukt) {
        SchrijfFout(inlees.fout + QStringLiteral("\nEr is niets ingelezen."));
        return kFoutStatus;
    }
    QString uit;
    if (inlees.wijzigingen.empty())
        uit += QStringLiteral("Het bestand verandert niets aan de catalogus.\n");
    // One line for each change, with the line number in the file, followed by its differences and
    // warnings. A new product shows "nieuw:" where an existing one shows its number.
    for (const CsvWijziging& wz : inlees.wijzigingen) {
        uit +=
            QStringLiteral("Regel %1: %2 %3 (vanaf %4)\n")
                .arg(wz.regel)
                .arg(wz.toevoegen ? QStringLiteral("nieuw:") : QStringLiteral("%1").arg(wz.nieuw.nummer),
                     QString::fromStdString(wz.nieuw.naam), wz.vanaf.toString(QStringLiteral("dd-MM-yyyy")));
        for (const QString& v : wz.verschillen)
            uit += QStringLiteral("    ") + v + u'\n';
        for (const std::string& s : wz.waarschuwingen)
            uit += QStringLiteral("    Let op: ") + QString::fromStdString(s) + u'\n';
    }
    // An import without changes skips the write and ends with only the sentence that nothing
    // changes. With --voorbeeld the closing line is added even when there are no changes.
    if (!voorbeeld && !inlees.wijzigingen.empty()) {
        QString schrijfFout;
        if (!SchrijfCatalogusCsv(db, inlees, schrijfFout)) {
            // The report is still printed when storing fails, so the user can see which changes
            // were meant. Its result is not needed: the run ends with kFoutStatus either way.
            SchrijfUitvoer(uit.toUtf8());
            SchrijfFout(schrijfFout);
            return kFoutStatus;
        }
        uit += QStringLiteral("%1 wijziging(en) ingelezen.\n").arg(inlees.wijzigingen.size());
    } else if (voorbeeld) {
        uit += QStringLiteral("Voorbeeld: er is niets opgeslagen.\n");
    }
    // After an import the changes are already stored, so kUitvoerFoutStatus says only that the
    // report was lost, not that the import has to be repeated.
    return SchrijfUitvoer(uit.toUtf8()) ? 0 : kUitvoerFoutStatus;
}
