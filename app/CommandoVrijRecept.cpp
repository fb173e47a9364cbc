/*
 * Writes one computed free recipe in two forms, as a JSON object for scripts and as Dutch text for
 * reading. Both start with the verdict and stop early when the answer is not valid, so the later
 * parts can rely on a filled answer. Both draw on the same three parts of the outcome: the
 * question (tank size, concentration, priorities), the answer (elements, deviations, costs) and
 * the computed fertilizer rows. The text lets ReceptAlsTekst lay out its table, so it looks like
 * that of a stored recipe.
 */
#include "CommandoVrijRecept.h"

#include <QJsonArray>
#include <cmath>

#include "CommandoRecept.h"
#include "Instellingen.h"
#include "ReceptControle.h"
#include "ReceptTabel.h"
#include "TfBereken.h"
#include "VrijReceptOpslag.h"

namespace {

// One index e runs through the priorities, wanted, delivered and tolerance values and the element
// names, so all of them must keep the same element order.
constexpr std::size_t N = kAantalControleElementen;

// Gives a decimal comma: 1234.5 with one decimal becomes "1234,5". QString::number puts in no
// thousands separators, so the point replaced is the decimal one.
QString Getal(double x, int decimalen) {
    return QString::number(x, 'f', decimalen).replace(u'.', u',');
}

// Only trace elements are counted in g or ml; every other type, including the one dosed apart,
// gets kg or l.
const char* Eenheid(const TMestStofRegel& r) {
    const bool vast = r.Fase == TFase::Vast;
    if (r.ElementType == TElementType::SpoorElement)
        return vast ? "g" : "ml";
    return vast ? "kg" : "l";
}

} // namespace

QJsonObject VrijReceptJson(const VrijeUitkomst& u) {
    const VrijAntwoord& a = u.antwoord;
    QJsonObject o;
    o.insert(QStringLiteral("oordeel"), QString::fromStdString(VrijOordeel(a)));
    // An invalid answer yields just the verdict and fout, so a script must look at these before it
    // reads other keys.
    if (!a.Geldig()) {
        o.insert(QStringLiteral("fout"), QString::fromStdString(a.fout));
        return o;
    }
    o.insert(QStringLiteral("moetGehaald"), a.moetGehaald);
    o.insert(QStringLiteral("bakgrootte"), u.vraag.bakLiter);
    o.insert(QStringLiteral("concentratie"), u.vraag.concentratie);
    QJsonArray producten;
    // Row i of the answer and row i of the computed rows describe the same product: number and
    // name come from the first, quantity and unit from the second. Changing the order of one list
    // alone would mix up products.
    for (std::size_t i = 0; i < a.regels.size() && i < u.regels.size(); ++i) {
        const VrijeRegel& r = a.regels[i];
        const TMestStofRegel& m = u.regels[i];
        // A row with an extra decimal gives its printed value, the same one the text table uses;
        // other rows give the unrounded quantity.
        producten.append(
            QJsonObject{{"product", r.nummer},
                        {"naam", QString::fromStdString(r.naam)},
                        {"bak", QString::fromLatin1(VrijeBakCode(r.bak))},
                        {"hoeveelheid", m.ExtraDecimaal ? MaakReceptRij(m).GedrukteWaarde() : m.Waarde},
                        {"eenheid", QString::fromLatin1(Eenheid(m))},
                        {"mol", m.Mol},
                        {"per100m3", r.per100m3},
                        {"opOplosgrens", r.opOplosgrens}});
    }
    o.insert(QStringLiteral("producten"), producten);
    QJsonObject elementen;
    // verschil is delivered minus wanted, so a shortage is negative: 11.5 delivered against 12
    // wanted gives -0.5.
    for (std::size_t e = 0; e < N; ++e)
        elementen.insert(
            QString::fromLatin1(ElementNaam(e)),
            QJsonObject{{"prioriteit", QString::fromLatin1(PrioriteitCode(u.vraag.keuze.prioriteit[e]))},
                        {"gewenst", a.gewenst[e]},
                        {"geleverd", a.geleverd[e]},
                        {"verschil", a.geleverd[e] - a.gewenst[e]},
                        {"tolerantie", a.tolerantie[e]}});
    o.insert(QStringLiteral("elementen"), elementen);
    QJsonArray buiten;
    for (const VrijeAfwijking& b : a.buiten)
        buiten.append(QJsonObject{{"element", QString::fromLatin1(ElementNaam(b.element))},
                                  {"prioriteit", QString::fromLatin1(PrioriteitCode(b.prioriteit))},
                                  {"gewenst", b.gewenst},
                                  {"geleverd", b.geleverd},
                                  {"reden", QString::fromStdString(b.reden)}});
    o.insert(QStringLiteral("buiten"), buiten);
    // Without a known cost the key is left out altogether, not written as null.
    if (a.kostenPer100m3)
        o.insert(QStringLiteral("kosten"),
                 QJsonObject{{"per100m3", *a.kostenPer100m3}, {"perBakvulling", *a.kostenPerBakvulling}});
    QJsonArray opm;
    for (const std::string& s : a.opmerkingen)
        opm.append(QString::fromStdString(s));
    o.insert(QStringLiteral("opmerkingen"), opm);
    // Only the first check outcome goes into the JSON, while the text prints the lines for the
    // whole list. Without one, the keys for drip water, EC and check are absent.
    if (!u.controle.empty()) {
        const ControleUitkomst& c = u.controle.front();
        QJsonObject druppel;
        // The names come from the same ElementNaam index as above, so the drip water elements must
        // be the leading ones in that order.
        for (std::size_t e = 0; e < kAantalDruppelElementen; ++e)
            druppel.insert(
                QString::fromLatin1(ElementNaam(e)),
                QJsonObject{{"doel", c.druppelwater.doel[e]}, {"voorspeld", c.druppelwater.voorspeld[e]}});
        o.insert(QStringLiteral("druppelwater"), druppel);
        o.insert(QStringLiteral("EC"),
                 QJsonObject{{"doel", c.druppelwater.ECDoel}, {"voorspeld", c.druppelwater.ec.EC}});
        o.insert(QStringLiteral("controle"), QString::fromStdString(ControleKopregel(c)));
    }
    return o;
}

QString VrijReceptTekst(const VrijeUitkomst& u) {
    const VrijAntwoord& a = u.antwoord;
    QString uit = QStringLiteral("Vrij recept A/B bak\n");
    uit += QString::fromStdString(VrijOordeel(a)) + u'\n';
    if (!a.Geldig())
        return uit;
    uit += QStringLiteral("Bakgrootte: %1 liter\nConcentratie bakvulling: %2 %\n\n")
               .arg(Getal(u.vraag.bakLiter, 0), Getal(u.vraag.concentratie, 0));
    TReceptTabel tabel;
    for (const TMestStofRegel& r : u.regels)
        if (r.Zichtbaar)
            tabel.push_back(MaakReceptRij(r));
    // Needed before the layout: ReceptAlsTekst starts a new group heading whenever type or phase
    // differs from the row before, so unsorted rows would repeat headings.
    SorteerReceptTabel(tabel);
    uit += ReceptAlsTekst(tabel);
    uit += QStringLiteral(
        "Per element (uit meststoffen):\n  Element  Prioriteit    Gewenst   Geleverd   Verschil       %\n");
    for (std::size_t e = 0; e < N; ++e) {
        // Skipped only when both are practically zero; an element that is wanted but not
        // delivered, or the reverse, keeps its row.
        if (std::fabs(a.gewenst[e]) < 1e-9 && std::fabs(a.geleverd[e]) < 1e-9)
            continue;
        const double v = a.geleverd[e] - a.gewenst[e];
        // Divides by the absolute wanted value so the sign follows the difference: wanted 12,
        // delivered 11.4 gives -5,0. With nothing wanted, the column stays blank instead of
        // dividing by zero.
        const QString pct =
            std::fabs(a.gewenst[e]) > 1e-9 ? Getal(v / std::fabs(a.gewenst[e]) * 100, 1) : QString();
        // The widths 9, 10, 11, 11, 11 and 8 match the heading above; change both together.
        uit += QStringLiteral("  %1%2%3%4%5%6  %7\n")
                   .arg(QString::fromLatin1(ElementNaam(e)).leftJustified(9))
                   .arg(QString::fromLatin1(PrioriteitCode(u.vraag.keuze.prioriteit[e])).leftJustified(10))
                   .arg(Getal(a.gewenst[e], 3).rightJustified(11))
                   .arg(Getal(a.geleverd[e], 3).rightJustified(11))
                   .arg(Getal(v, 3).rightJustified(11))
                   .arg(pct.rightJustified(8))
                   .arg(QString::fromUtf8(ElementEenheid(e)));
    }
    for (const VrijeAfwijking& b : a.buiten)
        uit += QStringLiteral("- %1 (%2) buiten de tolerantie: %3.\n")
                   .arg(QString::fromLatin1(ElementNaam(b.element)),
                        QString::fromLatin1(PrioriteitCode(b.prioriteit)), QString::fromStdString(b.reden));
    if (a.kostenPer100m3)
        uit += QStringLiteral("Kosten: %1 euro per 100 m3 gietwater, %2 euro per bakvulling\n")
                   .arg(Getal(*a.kostenPer100m3, 2), Getal(*a.kostenPerBakvulling, 2));
    for (const std::string& s : a.opmerkingen)
        uit += QStringLiteral("- ") + QString::fromStdString(s) + u'\n';
    uit += u'\n';
    for (const std::string& r : ControleTekstRegels(u.controle))
        uit += QString::fromStdString(r) + u'\n';
    return uit;
}
