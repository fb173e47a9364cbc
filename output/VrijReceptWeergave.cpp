/*
 * Turns the outcome of a free recipe into the texts that are shown and printed.
 * MaakVrijReceptWeergave fills the general fields and the standard recipe first, and continues
 * with recipe, elements, reasons, cost and check when the answer is valid. Both recipes go through
 * Rijen, so they share the same filter, order, units and rounding.
 */
#include "VrijReceptWeergave.h"

#include <cmath>

#include "ReceptTabel.h"

namespace {

constexpr std::size_t N = kAantalControleElementen;

// QString::number writes a point whatever the locale and no thousands separator, so replacing the
// point is enough: 1234.5 with 1 decimal becomes "1234,5".
QString Getal(double x, int decimalen) {
    return QString::number(x, 'f', decimalen).replace(u'.', u',');
}

// The overview's units and groups, from the recipe table's ordinals.
QString MolEenheid(int type) {
    return TElementType(type) == TElementType::HoofdElement ||
                   TElementType(type) == TElementType::ApartDoseren
               ? QStringLiteral("Mmol")
               : QStringLiteral("Umol");
}
// Trace elements are weighed in Gr or measured in Ml; the other types, separately dosed ones
// included, are in Kg or Ltr.
QString HoeveelheidEenheid(int type, int fase) {
    const bool vast = fase == int(TFase::Vast);
    if (TElementType(type) == TElementType::SpoorElement)
        return vast ? QStringLiteral("Gr") : QStringLiteral("Ml");
    return vast ? QStringLiteral("Kg") : QStringLiteral("Ltr");
}
QString Groep(int type, int fase) {
    if (TElementType(type) == TElementType::ApartDoseren)
        return QStringLiteral("Apart doseren (per 100 m3 eindoplossing):");
    return (fase == int(TFase::Vast) ? QStringLiteral("Vaste ") : QStringLiteral("Vloeibare ")) +
           (TElementType(type) == TElementType::HoofdElement ? QStringLiteral("Meststoffen:")
                                                             : QStringLiteral("Sporen:"));
}

std::vector<VrijReceptWeergave::ReceptRij> Rijen(const std::vector<TMestStofRegel>& regels) {
    TReceptTabel tabel;
    for (const TMestStofRegel& r : regels)
        if (r.Tag == 0 && r.Zichtbaar)
            tabel.push_back(MaakReceptRij(r));
    // The headings below appear wherever type or phase changes from one row to the next, so rows
    // of one group must be adjacent before the loop starts.
    SorteerReceptTabel(tabel);
    std::vector<VrijReceptWeergave::ReceptRij> uit;
    for (const int bak : {int(TMengBak::BakA), int(TMengBak::BakB)}) {
        // Reset for each bak, so bak B opens with its own heading even when its first group equals
        // the last one of bak A.
        int type = -1, fase = -1;
        for (const TReceptRij& r : tabel) {
            if (r.Bak != bak)
                continue;
            // Separately dosed products are listed under the bak they are stored with, but carry
            // "apart" instead of its letter.
            const QString bakNaam =
                TElementType(r.ElementType) == TElementType::ApartDoseren
                    ? QStringLiteral("apart")
                    : (bak == int(TMengBak::BakA) ? QStringLiteral("A") : QStringLiteral("B"));
            if (r.ElementType != type || r.Fase != fase)
                uit.push_back({bakNaam, Groep(r.ElementType, r.Fase), {}, {}, true});
            type = r.ElementType;
            fase = r.Fase;
            // The standard recipe's print step, one decimal more where its rounding would matter.
            const double waarde = r.ExtraDecimaal ? r.GedrukteWaarde() : r.Waarde;
            // A Mol of 0 and a Waarde that is not positive become empty texts, not "0,0".
            uit.push_back({bakNaam, QString::fromStdString(r.Product).trimmed(),
                           r.Mol == 0 ? QString() : Getal(r.Mol, 1) + u' ' + MolEenheid(r.ElementType),
                           r.Waarde > 0 ? Getal(waarde, r.Decimalen()) + u' ' +
                                              HoeveelheidEenheid(r.ElementType, r.Fase)
                                        : QString(),
                           false});
        }
    }
    return uit;
}

} // namespace

VrijReceptWeergave MaakVrijReceptWeergave(const VrijeUitkomst& u,
                                          const std::vector<TMestStofRegel>& standaardRegels,
                                          const QString& gewas, const QDate& datum) {
    VrijReceptWeergave w;
    const VrijAntwoord& a = u.antwoord;
    w.gewas = gewas;
    w.datum = datum.toString(QStringLiteral("dd-MM-yyyy"));
    w.bakgrootte = Getal(u.vraag.bakLiter, 0);
    w.concentratie = Getal(u.vraag.concentratie, 0);
    w.oordeel = QString::fromStdString(VrijOordeel(a));
    w.geldig = a.Geldig();
    w.moetGehaald = a.moetGehaald;
    // Filled before the early return, because the standard recipe is shown for an invalid answer
    // too.
    w.standaard = Rijen(standaardRegels);
    if (!w.geldig)
        return w;
    w.recept = Rijen(u.regels);
    for (std::size_t e = 0; e < N; ++e) {
        // Elements neither wanted nor delivered get no row; 1e-9 absorbs rounding noise in the
        // sums.
        if (std::fabs(a.gewenst[e]) < 1e-9 && std::fabs(a.geleverd[e]) < 1e-9)
            continue;
        // Positive means more delivered than wanted. Wanted 2,000 and delivered 2,100 give "0,100"
        // and "5,0" percent. Dividing by the absolute value keeps the sign of the difference, and
        // a wanted amount of 0 leaves the percentage empty.
        const double v = a.geleverd[e] - a.gewenst[e];
        bool buiten = false;
        for (const VrijeAfwijking& b : a.buiten)
            buiten = buiten || b.element == e;
        w.elementen.push_back(
            {QString::fromLatin1(ElementNaam(e)),
             QString::fromLatin1(PrioriteitCode(u.vraag.keuze.prioriteit[e])), Getal(a.gewenst[e], 3),
             Getal(a.geleverd[e], 3), Getal(v, 3),
             std::fabs(a.gewenst[e]) > 1e-9 ? Getal(v / std::fabs(a.gewenst[e]) * 100, 1) : QString(),
             QString::fromUtf8(ElementEenheid(e)), buiten});
    }
    // The reasons keep the order of a.buiten, which need not be that of the element rows.
    for (const VrijeAfwijking& b : a.buiten)
        w.redenen << QStringLiteral("%1 (%2): %3.")
                         .arg(QString::fromLatin1(ElementNaam(b.element)),
                              QString::fromLatin1(PrioriteitCode(b.prioriteit)),
                              QString::fromStdString(b.reden));
    // One test covers both amounts: kostenPerBakvulling has to be set whenever kostenPer100m3 is.
    if (a.kostenPer100m3)
        w.kosten = QStringLiteral("Kosten: %1 euro per 100 m3 gietwater, %2 euro per bakvulling")
                       .arg(Getal(*a.kostenPer100m3, 2), Getal(*a.kostenPerBakvulling, 2));
    for (const std::string& s : a.opmerkingen)
        w.opmerkingen << QString::fromStdString(s);
    for (const std::string& r : ControleTekstRegels(u.controle))
        w.controle << QString::fromStdString(r);
    return w;
}
