/*
 * Places headings, table rows and wrapped paragraphs as items on the pages of a report. The
 * drawing methods share the cursor y: they ask ruimte for height, draw on page p at y, then move y
 * down. nieuwePagina sets p, y and onder together, so callers need not handle page breaks.
 */
#include "RapportSchrijver.h"

namespace {
const QString cCourier = QStringLiteral("Courier New");
constexpr double kPunten = 9;
} // namespace

RapportSchrijver::RapportSchrijver(RapportDocument& d, const RapportKop& k)
    : doc(d), kop(k), lh(RapportRegelHoogte(cCourier, kPunten)) {
    nieuwePagina();
}

void RapportSchrijver::ruimte(int n) {
    if (y + n * lh > onder)
        nieuwePagina();
}

void RapportSchrijver::kop1(const QString& t) {
    ruimte(3);
    y += 6;
    p->tekst(0, y, t, 11, true);
    y += RapportRegelHoogte(cCourier, 11, true) + 2;
}

void RapportSchrijver::kop2(const QString& t) {
    ruimte(2);
    p->tekst(4, y, t, kPunten, true);
    y += lh;
}

void RapportSchrijver::regel(const std::vector<RapportKolom>& kolommen, const QStringList& teksten, bool vet,
                             const QColor& kleur) {
    ruimte(1);
    for (int i = 0; i < teksten.size() && i < int(kolommen.size()); ++i) {
        const RapportKolom& k = kolommen[std::size_t(i)];
        if (!teksten[i].isEmpty())
            p->tekst(k.x, y, teksten[i], kPunten, vet, k.breedte,
                     k.rechts ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop, kleur);
    }
    y += lh;
}

void RapportSchrijver::alinea(const QString& tekst, double x, int tekens, bool vet, const QColor& kleur) {
    QString rest = tekst;
    bool eerste = true;
    while (!rest.isEmpty()) {
        const int max = eerste ? tekens : tekens - 4;
        QString stuk = rest;
        if (rest.size() > max) {
            // A space at index max still counts, as the piece before it is max characters long.
            // Without a usable space the word itself is cut: with tekens 10, "Voeg kalksalpeter
            // toe" becomes "Voeg", "kalksa", "lpeter", "toe".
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

void RapportSchrijver::nieuwePagina() {
    // Taken afresh because adding a page can move the earlier ones in memory; a page added to doc
    // elsewhere would leave p dangling.
    p = &doc.nieuwePagina();
    y = VoegRapportKopToe(*p, kop, doc.breedte()) + 4;
    VoegRapportVoetToe(*p, kop, doc.breedte(), doc.hoogte());
    onder = doc.hoogte() - cVoetHoogte - 6;
}
