#include "VrijReceptRapport.h"
#include "RapportSchrijver.h"

namespace {

using Kolom = RapportKolom;
using Schrijver = RapportSchrijver;

void Recept(Schrijver& s, const std::vector<VrijReceptWeergave::ReceptRij>& rijen, double breedte) {
    const std::vector<Kolom> k{
        {8, 44, false}, {56, 330, false}, {390, 120, true}, {520, breedte - 520, true}};
    s.regel(k,
            {QStringLiteral("Bak"), QStringLiteral("Product"), QStringLiteral("Hoeveelheid"),
             QStringLiteral("Dosering")},
            true);
    for (const VrijReceptWeergave::ReceptRij& r : rijen) {
        if (r.groep)
            s.regel(k, {r.bak, r.product}, true);
        else
            s.regel(k, {r.bak, QStringLiteral("  ") + r.product, r.hoeveelheid, r.dosering});
    }
    if (rijen.empty())
        s.regel(k, {QString(), QStringLiteral("(geen meststoffen)")});
}

} // namespace

RapportDocument BouwVrijReceptRapport(const VrijReceptWeergave& w, RapportKop kop) {
    RapportDocument doc;
    doc.documentNaam = QStringLiteral("Vrij recept");
    kop.titel = QStringLiteral("Vrij recept");
    kop.controleerRegel = true;
    Schrijver s(doc, kop);
    const double breedte = doc.breedte();
    const QColor rood(Qt::red);
    s.regel({{0, 0, false}}, {QStringLiteral("Gewas: %1 (%2)").arg(w.gewas, w.datum)}, true);
    s.regel({{0, 0, false}},
            {QStringLiteral("Recept A/B bak  Bakgrootte: %1 Ltr.  Concentratie bakvulling: %2 %")
                 .arg(w.bakgrootte, w.concentratie)},
            true);
    s.alinea(w.oordeel, 0, 96, true, w.geldig && w.moetGehaald ? QColor(Qt::black) : rood);
    if (w.geldig) {
        s.kop1(QStringLiteral("Vrij recept"));
        Recept(s, w.recept, breedte);
        s.kop1(QStringLiteral("Per element (uit meststoffen)"));
        const std::vector<Kolom> k{{8, 70, false},
                                   {80, 60, false},
                                   {150, 90, true},
                                   {250, 90, true},
                                   {350, 90, true},
                                   {450, 60, true},
                                   {520, breedte - 520, false}};
        s.regel(k,
                {QStringLiteral("Element"), QStringLiteral("Prioriteit"), QStringLiteral("Gewenst"),
                 QStringLiteral("Geleverd"), QStringLiteral("Verschil"), QStringLiteral("%"), QString()},
                true);
        for (const VrijReceptWeergave::ElementRij& r : w.elementen)
            s.regel(k, {r.element, r.prioriteit, r.gewenst, r.geleverd, r.verschil, r.procent, r.eenheid},
                    r.buiten, r.buiten ? rood : QColor(Qt::black));
        for (const QString& r : w.redenen)
            s.alinea(r, 8, 96, false, rood);
        if (!w.kosten.isEmpty())
            s.alinea(w.kosten, 8, 96);
        for (const QString& o : w.opmerkingen)
            s.alinea(o, 8, 96);
        s.kop1(QStringLiteral("Controle recept"));
        for (const QString& c : w.controle)
            s.alinea(c, 0, 100);
    }
    s.kop1(QStringLiteral("Standaardrecept van dezelfde set"));
    Recept(s, w.standaard, breedte);
    return doc;
}
