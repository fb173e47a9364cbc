/*
 * Lays out a comparison as a paged report. BouwVergelijkingRapport() walks the display rows
 * section by section and hands each line to Schrijver, which keeps a position y on the current
 * page and opens a new page when the next line would run into the footer. The texts come
 * ready-made from the view; no amounts are calculated here.
 */
#include "VergelijkingRapport.h"

#include <QStringList>

namespace {

const QString cCourier = QStringLiteral("Courier New");
// Line heights are measured for this size and cCourier, so text drawn in another size needs its
// own step, as in kop1().
constexpr double kPunten = 9;
const Qt::Alignment cRechts = Qt::AlignRight | Qt::AlignTop;

// Left edge, width and alignment. A right-aligned column at 320 with width 120 ends at 440, which
// leaves 10 before a neighbour at 450.
struct Kolom {
    double x, breedte;
    bool rechts;
};

// Lines flowing over as many pages as they need, each page with the common header and footer.
class Schrijver {
public:
    // Opens the first page at once, so p points to a page before any text is written. The document
    // and heading are held by reference and must outlive the writer.
    Schrijver(RapportDocument& d, const RapportKop& k) : doc(d), kop(k), lh(RapportRegelHoogte(cCourier, kPunten)) {
        nieuwePagina();
    }
    // Room for n more lines on this page, or a new page.
    void ruimte(int n) {
        // With y 700, a line height of 14 and `onder` 730, two lines end at 728 and fit; three
        // would end at 742 and move to a new page.
        if (y + n * lh > onder)
            nieuwePagina();
    }
    void kop1(const QString& t) {
        // Three plain lines, since this heading is taller than one and has space above and below
        // it.
        ruimte(3);
        y += 6;
        p->tekst(0, y, t, 11, true);
        y += RapportRegelHoogte(cCourier, 11, true) + 2;
    }
    void kop2(const QString& t) {
        // Two lines, so that the caption is not separated from the line after it.
        ruimte(2);
        p->tekst(4, y, t, kPunten, true);
        y += lh;
    }
    void regel(const std::vector<Kolom>& kolommen, const QStringList& teksten, bool vet = false) {
        ruimte(1);
        // Fewer texts than columns is allowed and leaves the rest blank; surplus texts are
        // dropped.
        for (int i = 0; i < teksten.size() && i < int(kolommen.size()); ++i) {
            const Kolom& k = kolommen[i];
            if (teksten[i].isEmpty())
                continue;
            p->tekst(k.x, y, teksten[i], kPunten, vet, k.breedte,
                     k.rechts ? cRechts : Qt::AlignLeft | Qt::AlignTop);
        }
        y += lh;
    }
    // A long text wrapped at word boundaries, later lines indented.
    void alinea(const QString& tekst, double x, int tekens) {
        QString rest = tekst;
        bool eerste = true;
        while (!rest.isEmpty()) {
            // Later lines start 28 units further in and are four characters shorter to make up for
            // it. `tekens` must therefore be more than 4.
            const int max = eerste ? tekens : tekens - 4;
            QString stuk = rest;
            if (rest.size() > max) {
                // The search starts at position max, so a space right behind a full line still
                // counts. Without a usable space the word is cut at max; otherwise the remainder
                // would not shrink and the loop would not end.
                qsizetype knip = rest.lastIndexOf(u' ', max);
                if (knip <= 0)
                    knip = max;
                stuk = rest.left(knip);
                rest = rest.mid(knip).trimmed();
            } else {
                rest.clear();
            }
            ruimte(1);
            p->tekst(eerste ? x : x + 28, y, stuk, kPunten);
            y += lh;
            eerste = false;
        }
    }
    void wit(double h) { y += h; }

private:
    void nieuwePagina() {
        // The footer is drawn right away and `onder` stays 6 above it, so the text written later
        // cannot run into it.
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

} // namespace

RapportDocument BouwVergelijkingRapport(const VergelijkingWeergave& w, RapportKop kop) {
    RapportDocument doc;
    doc.documentNaam = QStringLiteral("Schema's vergelijken");
    // Must precede the writer, whose constructor already prints the heading. `kop` is a copy, so
    // the caller's title stays as it was.
    kop.titel = QStringLiteral("Schema's vergelijken");
    Schrijver s(doc, kop);
    const double breedte = doc.breedte();

    s.regel({{0, 0, false}}, {QStringLiteral("Schema A: %1").arg(w.schemaA)}, true);
    s.regel({{0, 0, false}}, {QStringLiteral("Schema B: %1").arg(w.schemaB)}, true);

    s.kop1(QStringLiteral("Invoer"));
    const std::vector<Kolom> invoer{{8, 300, false}, {320, 120, true}, {450, 120, true}, {580, breedte - 580, false}};
    s.regel(invoer, {QStringLiteral("Veld"), QStringLiteral("Schema A"), QStringLiteral("Schema B"),
                     QStringLiteral("Eenheid")},
            true);
    // A caption is printed when the screen changes, so rows of one screen have to follow each
    // other.
    int scherm = -1;
    for (const InvoerWeergaveRij& r : w.invoer) {
        if (r.scherm != scherm) {
            s.kop2(r.schermTitel);
            scherm = r.scherm;
        }
        QString van = r.van, naar = r.naar;
        van.replace(u'\n', u' ');
        naar.replace(u'\n', u' ');
        // Both texts must fit their column: values of 5 and 40 characters both go below the
        // caption.
        if (van.size() <= 17 && naar.size() <= 17) {
            s.regel(invoer, {r.veld, van, naar, r.eenheid});
        } else {
            // A remark: both texts in full below the caption.
            s.regel(invoer, {r.veld});
            s.alinea(QStringLiteral("A: ") + van, 24, 92);
            s.alinea(QStringLiteral("B: ") + naar, 24, 92);
        }
    }
    if (w.invoer.empty())
        s.regel(invoer, {QStringLiteral("(geen verschillen)")});

    s.kop1(QStringLiteral("Recept"));
    const std::vector<Kolom> recept{{8, 250, false},  {262, 76, true},  {342, 76, true},  {422, 76, true},
                                    {502, 72, true},  {584, 40, false}, {630, breedte - 630, false}};
    QString bak;
    for (const ReceptWeergaveRij& r : w.recept) {
        if (r.bakTitel != bak) {
            bak = r.bakTitel;
            // Compares the displayed title, not the tank key, so it has to match the title text in
            // the view.
            s.kop2(bak == QLatin1String("Injectie unit") ? QStringLiteral("Injectie unit (per 100 m3 gietwater)")
                                                         : bak);
            s.regel(recept, {QStringLiteral("Product"), QStringLiteral("A"), QStringLiteral("B"),
                             QStringLiteral("Verschil"), QStringLiteral("%"), QString(), QString()},
                    true);
        }
        // A dash shows that one side has no amount, where the window leaves the cell blank.
        s.regel(recept, {r.product, r.van.isEmpty() ? QStringLiteral("-") : r.van,
                         r.naar.isEmpty() ? QStringLiteral("-") : r.naar, r.verschil, r.procent, r.eenheid, r.status});
    }

    s.kop1(QStringLiteral("Oorzaken"));
    s.alinea(QStringLiteral("Elke gewijzigde groep invoer is apart doorgerekend op schema A; wat de groepen samen "
                            "meer of minder doen dan elk apart, staat als samenspel."),
             8, 96);
    if (!w.groepen.isEmpty())
        s.alinea(QStringLiteral("Gewijzigde groepen: %1").arg(w.groepen.join(QStringLiteral(", "))), 8, 96);
    s.wit(4);
    // Each cause is printed as its ready sentence instead of the window's column per group, so the
    // number of groups does not affect the page width.
    for (const OorzaakWeergaveRij& o : w.oorzaken)
        s.alinea(o.zin, 8, 96);
    if (w.oorzaken.empty())
        s.alinea(QStringLiteral("Het recept is niet veranderd."), 8, 96);

    // Without drip water the whole section is left out, heading included. Changed rows are bold
    // here, where the window tints them.
    if (!w.druppelwater.empty()) {
        s.kop1(QStringLiteral("Druppelwater volgens de controle van het recept"));
        const std::vector<Kolom> dw{{8, 140, false}, {150, 90, true}, {250, 90, true}, {350, 100, false}};
        s.regel(dw, {QString(), QStringLiteral("Schema A"), QStringLiteral("Schema B"), QString()}, true);
        for (const DruppelwaterWeergaveRij& r : w.druppelwater)
            s.regel(dw, {r.naam, r.a, r.b, r.eenheid}, r.gewijzigd);
    }
    return doc;
}
