/*
 * Turns the current scheme into three tables, in this order: the inputs, the recipe and the check.
 * One run of the overview for print supplies the recipe lines, the check and the warnings, while
 * the inputs are read straight from the record and settings of the Werkset. Field lists drive the
 * input table, so a field added to them appears in the export without a change here. Nothing is
 * written to disk; the caller passes the tables on.
 */
#include "SchemaExport.h"

#include <variant>

#include "InvoerBereiken.h"
#include "OverzichtPrintGegevens.h"
#include "ReceptControle.h"
#include "ReceptOpmaak.h"
#include "RecordVelden.h"
#include "TfBereken.h"
#include "Werkset.h"

namespace {
// veld.lid is a variant of member pointers, one alternative per field type. The visit picks the
// right one and turns the value into a double, so whole-number fields also reach the export as
// numbers.
template <class T> QVariant Waarde(const T& bron, const TVeld<T>& veld) {
    return std::visit([&](auto lid) { return QVariant(static_cast<double>(bron.*lid)); }, veld.lid);
}
} // namespace

std::vector<ExportTabel> SchemaExportTabellen(Werkset& ws) {
    // The run comes first and ws.record() is read after it, so the inputs are listed as they stand
    // once the run is done. print must stay alive as long as o, which refers into it.
    const OverzichtPrintGegevens print = OverzichtGegevensVoorPrint(ws);
    const OverzichtGegevens& o = print.overzicht;
    std::vector<ExportTabel> uit;

    ExportTabel invoer;
    invoer.sNaam = QStringLiteral("Invoer");
    invoer.koppen = QStringList{QStringLiteral("Veld"), QStringLiteral("Omschrijving"),
                                QStringLiteral("Waarde"), QStringLiteral("Eenheid")};
    const TfBereken& rec = ws.record();
    for (const TRecordVeld& v : RecordVelden()) {
        if (!v.invoer)
            continue;
        // Without a known range the description and unit become null cells, but the name and value
        // are still exported.
        const InvoerBereik* b = ZoekInvoerBereik(v.naam);
        invoer.rijen.push_back({QString::fromLatin1(v.naam),
                                b ? QVariant(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(b->label),
                                                                           QString::fromUtf8(b->scherm)))
                                  : QVariant(),
                                Waarde(rec, v), b ? QVariant(QString::fromUtf8(b->eenheid)) : QVariant()});
    }
    for (const TInstellingVeld& v : InstellingVelden())
        invoer.rijen.push_back(
            {QString::fromLatin1(v.naam), QStringLiteral("instelling"), Waarde(ws.inst, v), QVariant()});
    uit.push_back(invoer);

    ExportTabel recept;
    recept.sNaam = QStringLiteral("Recept");
    recept.koppen = QStringList{QStringLiteral("Recept"),      QStringLiteral("Bak"),
                                QStringLiteral("Groep"),       QStringLiteral("Product"),
                                QStringLiteral("Hoeveelheid"), QStringLiteral("Eenheid"),
                                QStringLiteral("Dosering"),    QStringLiteral("Eenheid dosering")};
    // Mol stands under "Hoeveelheid" with EenheidMol, and Waarde under "Dosering" with
    // EenheidHoeveelheid; keep each number beside its own unit. An amount of 0 and a dose of 0 or
    // less give an empty cell instead of a figure. Bak 0 is tank A, other values are B.
    const auto voeg = [&](const TReceptTabel& tabel, const QString& wat) {
        for (const TReceptRij& r : tabel)
            recept.rijen.push_back(
                {wat, r.Bak == 0 ? QStringLiteral("A") : QStringLiteral("B"),
                 GroepTitel(r.ElementType, r.Fase), QString::fromStdString(r.Product).trimmed(),
                 r.Mol == 0 ? QVariant() : QVariant(r.Mol), EenheidMol(r.ElementType, r.Fase),
                 r.Waarde > 0 ? QVariant(r.Waarde) : QVariant(), EenheidHoeveelheid(r.ElementType, r.Fase)});
    };
    voeg(o.tabellen.tBakvulling,
         QStringLiteral("Bakvulling (%1 liter)").arg(QString::fromStdString(o.weergave.Bakgrootte)));
    // Both recipes share one table; the first column tells their lines apart.
    if (o.vloeibaar())
        voeg(o.tabellen.tInjectieUnit, QStringLiteral("Injectie unit per 100 m3"));
    uit.push_back(recept);

    ExportTabel controle;
    controle.sNaam = QStringLiteral("Controle");
    controle.koppen = QStringList{QStringLiteral("Controle van het recept")};
    controle.rijen.push_back({QStringLiteral("Gewas %1, schema van %2")
                                  .arg(o.gewas, o.datum.toString(QStringLiteral("dd-MM-yyyy")))});
    // One column of plain text: the check's lines first, then the warnings of the run, one to a
    // row.
    for (const std::string& r : ControleTekstRegels(o.controle))
        controle.rijen.push_back({QString::fromStdString(r)});
    for (const std::string& w : o.waarschuwingen)
        controle.rijen.push_back({QString::fromStdString(w)});
    uit.push_back(controle);
    return uit;
}
