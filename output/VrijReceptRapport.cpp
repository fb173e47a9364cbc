/*
 * Lays the texts of a free recipe out on pages. BouwVrijReceptRapport decides the order of the
 * sections and Schrijver places them, keeping the current page and the height y reached on it.
 * Each write first asks ruimte for room, which may open a new page with header and footer, and
 * then moves y down. The texts arrive finished, so nothing is calculated here but positions, line
 * breaks and colours.
 */
#include "VrijReceptRapport.h"

namespace {

const QString cCourier = QStringLiteral("Courier New");
constexpr double kPunten = 9;

struct Kolom {
    double x, breedte;
    bool rechts;
};

// Lines flowing over the pages, each page with the common header and footer.
class Schrijver {
public:
    // The first page is opened at once, so p is set before anything is written. The header is kept
    // by reference and drawn again on every page: k must outlive the writer and be complete before
    // it is constructed.
    Schrijver(RapportDocument& d, const RapportKop& k)
        : doc(d), kop(k), lh(RapportRegelHoogte(cCourier, kPunten)) {
        nieuwePagina();
    }
    void kop1(const QString& t) {
        // Asks for three rows although it writes one heading, so that a heading does not start in
        // the last row or two of a page.
        ruimte(3);
        y += 6;
        p->tekst(0, y, t, 11, true);
        y += RapportRegelHoogte(cCourier, 11, true) + 2;
    }
    void regel(const std::vector<Kolom>& kolommen, const QStringList& teksten, bool vet = false,
               const QColor& kleur = Qt::black) {
        ruimte(1);
        // Stops at the shorter of the two lists, so a group heading can pass two texts for four
        // columns.
        for (int i = 0; i < teksten.size() && i < int(kolommen.size()); ++i) {
            const Kolom& k = kolommen[std::size_t(i)];
            if (!teksten[i].isEmpty())
                p->tekst(k.x, y, teksten[i], kPunten, vet, k.breedte,
                         k.rechts ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop, kleur);
        }
        y += lh;
    }
    // A long text wrapped at word boundaries, later lines indented.
    void alinea(const QString& tekst, double x, int tekens, bool vet = false,
                const QColor& kleur = Qt::black) {
        QString rest = tekst;
        bool eerste = true;
        while (!rest.isEmpty()) {
            // Later lines start 28 further to the right and therefore get 4 characters less: with
            // tekens 96 the first line holds 96 and the next ones 92. tekens must be more than 4,
            // or a long text would never get shorter.
            const int max = eerste ? tekens : tekens - 4;
            QString stuk = rest;
            if (rest.size() > max) {
                // The search runs backwards from index max, so a space just after max characters
                // still gives a full line. Without a usable space the word itself is cut at max,
                // which keeps the loop moving.
                qsizetype knip = rest.lastIndexOf(u' ', max);
                if (knip <= 0)
                    knip = max;
                stuk = rest.left(knip);
                rest = rest.mid(knip).trimmed();
            } else {
                rest.clear();
            }
            ruimte(1);
            p->tekst(eerste ? x : x + 28, y, stuk, kPunten, vet, 0, Qt::AlignLeft | Qt::AlignTop, kleur);
            y += lh;
            eerste = false;
        }
    }

private:
    // Must come before p or y is used for a row, since both change when the page is full.
    void ruimte(int n) {
        if (y + n * lh > onder)
            nieuwePagina();
    }
    void nieuwePagina() {
        p = &doc.nieuwePagina();
        y = VoegRapportKopToe(*p, kop, doc.breedte()) + 4;
        VoegRapportVoetToe(*p, kop, doc.breedte(), doc.hoogte());
        onder = doc.hoogte() - cVoetHoogte - 6;
    }
    RapportDocument& doc;
    const RapportKop& kop;
    RapportPagina* p = nullptr;
    double y = 0, onder = 0;
    const double lh;
};

void Recept(Schrijver& s, const std::vector<VrijReceptWeergave::ReceptRij>& rijen, double breedte) {
    // The last column runs from 520 to the full width, so the dosages line up with the right edge.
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
    // kop is the function's own copy, so the caller's header keeps its title. These fields have to
    // be set before Schrijver is made, because its constructor already prints the first header.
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
    // Black needs both a valid answer and moetGehaald; in the other cases the verdict is red.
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
    // Stands outside the test on geldig, so an invalid answer still prints the verdict and the
    // standard recipe.
    s.kop1(QStringLiteral("Standaardrecept van dezelfde set"));
    Recept(s, w.standaard, breedte);
    return doc;
}
