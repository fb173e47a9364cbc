/*
 * Turns a computed comparison of two schemes into texts, and can write those out as one plain-text
 * report. MaakVergelijkingWeergave() does the formatting once: inputs, costs, recipe rows, causes
 * and drip water. VergelijkingAlsTekst() then works from that result alone, adding alignment and
 * headings. Empty strings and empty lists carry meaning between the two, such as a product that is
 * missing from one recipe or a section to leave out.
 */
#include "VergelijkingWeergave.h"

#include "ToonTekst.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Etiket.h"
#include "GetalMasker.h"
#include "ReceptControle.h"
#include "ReceptKosten.h"
#include "ReceptOpmaak.h"
#include "VergelijkVelden.h"

namespace {

QString Masker(double x, const char* masker) {
    return QString::fromStdString(FormatMasker(x, masker));
}

// Amounts are kept as whole steps; Waarde() gives the value that is shown, with one decimal unless
// the product is counted in whole units.
QString Hoeveelheid(const ReceptVerschil& r, long long stappen) {
    return Masker(r.Waarde(stappen), r.decimalen == 0 ? "0" : "0.0");
}

QString Schema(const SchemaKeuze& k) {
    return QStringLiteral("%1, %2").arg(ToonNaam(k.gewas), k.datum.toString(QStringLiteral("dd-MM-yyyy")));
}

// The drip water the recipe check predicts: the first recipe that has a tank.
const DruppelwaterVoorspelling* Druppelwater(const OverzichtGegevens& o) {
    // The pointer refers into o, so it is valid as long as the overview is. It is null when none
    // of the recipes has a tank.
    for (const ControleUitkomst& u : o.controle)
        if (!u.geenTank)
            return &u.druppelwater;
    return nullptr;
}

QString Uitgelijnd(const QString& t, int breedte, bool rechts) {
    return rechts ? t.rightJustified(breedte) : t.leftJustified(breedte);
}

} // namespace

QString BakNaam(VergelijkBak bak) {
    switch (bak) {
    case VergelijkBak::A:
        return QStringLiteral("A");
    case VergelijkBak::B:
        return QStringLiteral("B");
    default:
        return QStringLiteral("injectieunit");
    }
}

// The mask has a part for positive, negative and zero, so a rise gets an explicit plus and no
// change gets no sign.
QString VerschilTekst(const ReceptVerschil& r, long long stappen) {
    return Masker(r.Waarde(stappen), r.decimalen == 0 ? "+0;-0;0" : "+0.0;-0.0;0.0");
}

namespace {

QString EuroTekst(std::optional<double> x) {
    return QString::fromStdString(Euro(x));
}

// Unknown on either side makes the change unknown. The plus is added above 0.004, so 0.25 gets one
// but 0.003, which two decimals round to zero, does not. A negative number brings its own minus.
QString Wijziging(std::optional<double> a, std::optional<double> b) {
    if (!a || !b)
        return QStringLiteral("onbekend");
    const double d = *b - *a;
    return (d > 0.004 ? QStringLiteral("+") : QString()) + QString::fromStdString(KommaGetal(d, 2));
}

// Makes ready-made lines: first per product and place, then the totals, then the cost per m3. The
// result is empty when neither recipe has a known cost, and the text report then drops the whole
// section.
QStringList KostenVergelijking(const SchemaVergelijking& v) {
    const ReceptKosten& a = v.overzichtA.kosten;
    const ReceptKosten& b = v.overzichtB.kosten;
    QStringList t;
    if (!a.ietsBekend && !b.ietsBekend)
        return t;
    // Per product and place: the sum of its lines in that recipe.
    struct Post {
        // The name includes the place and serves as the key, so the same product in tank A and
        // tank B gives two entries.
        QString naam;
        std::optional<double> a, b;
        bool inA = false, inB = false;
    };
    std::vector<Post> posten;
    const auto voeg = [&](const ReceptKosten& k, bool isA) {
        for (const KostenRegel& r : k.regels) {
            const QString plaats = r.Tag == 1
                                       ? QStringLiteral("injectie unit")
                                       : QStringLiteral("bak ") + (r.Bak == TMengBak::BakA ? u'A' : u'B');
            const QString naam = QStringLiteral("%1 (%2)").arg(QString::fromStdString(r.product), plaats);
            auto it =
                std::find_if(posten.begin(), posten.end(), [&](const Post& p) { return p.naam == naam; });
            if (it == posten.end()) {
                // Both sums start at zero instead of unknown, so that the first cost can be added
                // to them. push_back may move the elements, which is why the iterator is set
                // again.
                posten.push_back({naam, 0.0, 0.0});
                it = posten.end() - 1;
            }
            std::optional<double>& doel = isA ? it->a : it->b;
            (isA ? it->inA : it->inB) = true;
            // One line with an unknown cost makes the sum unknown for good: 1.20, unknown, 0.80
            // gives unknown and not 2.00, since an emptied sum fails this test for the lines after
            // it.
            if (doel && r.kosten)
                *doel += *r.kosten;
            else
                doel.reset();
        }
    };
    voeg(a, true);
    voeg(b, false);
    for (Post& p : posten) {
        // Not being in a recipe counts as costing nothing, not as unknown. A product that costs
        // 2.50 in B alone shows the full 2.50 as its change.
        if (!p.inA)
            p.a = 0.0;
        if (!p.inB)
            p.b = 0.0;
        // One arg() call with all the texts fills them in a single pass, so a percent sign in a
        // product name is not taken for a placeholder.
        t << QStringLiteral("  %1 %2 -> %3 (%4)")
                 .arg(p.naam.leftJustified(44), EuroTekst(p.a).rightJustified(9),
                      EuroTekst(p.b).rightJustified(9), Wijziging(p.a, p.b));
    }
    // A total is left out only if it is empty on both sides; with one side filled, the line still
    // shows.
    const auto totaal = [&](const char* naam, const KostenTotaal& x, const KostenTotaal& y) {
        if (!x.leeg || !y.leeg)
            t << QStringLiteral("  %1 %2 -> %3 (%4)")
                     .arg(QString::fromUtf8(naam).leftJustified(44), EuroTekst(x.waarde()).rightJustified(9),
                          EuroTekst(y.waarde()).rightJustified(9), Wijziging(x.waarde(), y.waarde()));
    };
    totaal("Totaal bak A", a.bakA, b.bakA);
    totaal("Totaal bak B", a.bakB, b.bakB);
    totaal("Injectie unit per 100 m3", a.injectie, b.injectie);
    t << QStringLiteral("  %1 %2 -> %3 (%4)")
             .arg(QStringLiteral("Bakken per m3 druppelwater").leftJustified(44),
                  EuroTekst(a.perM3Bak).rightJustified(9), EuroTekst(b.perM3Bak).rightJustified(9),
                  Wijziging(a.perM3Bak, b.perM3Bak));
    // Compares A with A under the fertilisers and prices of B, which separates their effect from
    // that of the other changes.
    if (v.kostenMeststof)
        t << QStringLiteral(
                 "  Door de meststoffen en prijzen van schema B alleen: bakken per m3 %1 -> %2 (%3)")
                 .arg(EuroTekst(a.perM3Bak), EuroTekst(v.kostenMeststof->perM3Bak),
                      Wijziging(a.perM3Bak, v.kostenMeststof->perM3Bak));
    return t;
}

} // namespace

// Builds the whole view in one pass per section. v.recept is read twice, once for the recipe table
// and once for the causes, because the two leave out different rows.
VergelijkingWeergave MaakVergelijkingWeergave(const SchemaVergelijking& v) {
    VergelijkingWeergave w;
    w.titel = QStringLiteral("Schema's vergelijken");
    w.schemaA = Schema(v.a);
    w.schemaB = Schema(v.b);

    for (const InvoerVerschil& d : v.invoer)
        w.invoer.push_back({d.scherm, VergelijkSchermTitel(d.scherm), d.naam, d.veld, d.vanTekst, d.naarTekst,
                            d.eenheid});
    for (int g : v.groepen)
        w.groepen << VergelijkGroepNaam(g);
    w.kosten = KostenVergelijking(v);

    for (const ReceptVerschil& r : v.recept) {
        if (!r.inA && !r.inB)
            continue; // only a group's run had it: it shows under the causes
        ReceptWeergaveRij rij;
        rij.product = QString::fromStdString(r.product);
        rij.bak = BakNaam(r.bak);
        rij.bakTitel = r.bak == VergelijkBak::InjectieUnit ? QStringLiteral("Injectie unit")
                                                           : QStringLiteral("Bak ") + rij.bak;
        rij.eenheid = EenheidHoeveelheid(r.elementType, r.fase);
        // The amount stays empty for a recipe without the product. Readers of the row depend on
        // that to print a dash instead of a zero.
        if (r.inA)
            rij.van = Hoeveelheid(r, r.a);
        if (r.inB)
            rij.naar = Hoeveelheid(r, r.b);
        rij.verschil = VerschilTekst(r, r.verschil());
        double p = 0;
        // A product that is new in B has no starting amount to take a percentage of; Procent() can
        // also decline, and then the cell stays empty.
        if (r.inA && r.Procent(p))
            rij.procent = Masker(p, "+0.0;-0.0;0.0") + QStringLiteral(" %");
        rij.status = !r.inA ? QStringLiteral("nieuw") : !r.inB ? QStringLiteral("vervalt") : QString();
        // The second test catches a product that appears or disappears with a difference of zero
        // steps.
        rij.gewijzigd = r.verschil() != 0 || r.inA != r.inB;
        w.recept.push_back(std::move(rij));
    }

    // Runs over the source rows and not over w.recept, so a product that turned up only in the run
    // of a single group still gets its cause.
    for (const ReceptVerschil& r : v.recept) {
        if (!r.HeeftOorzaak())
            continue;
        OorzaakWeergaveRij o;
        o.product = QString::fromStdString(r.product);
        o.bak = BakNaam(r.bak);
        o.eenheid = EenheidHoeveelheid(r.elementType, r.fase);
        o.totaal = VerschilTekst(r, r.verschil());
        QStringList delen;
        // perGroep[g] belongs to groepen[g]; the double bound protects against a row with fewer
        // entries than there are groups.
        for (std::size_t g = 0; g < v.groepen.size() && g < r.perGroep.size(); ++g) {
            if (r.perGroep[g] == 0)
                continue;
            o.delen.push_back({VergelijkGroepNaam(v.groepen[g]), VerschilTekst(r, r.perGroep[g])});
        }
        // What the groups do together beyond their separate effects; a zero is left out, as it is
        // for a group.
        if (r.samenspel != 0)
            o.delen.push_back({QStringLiteral("samenspel"), VerschilTekst(r, r.samenspel)});
        for (const OorzaakDeel& d : o.delen)
            delen << QStringLiteral("%1 %2 %3").arg(d.groep, d.verschil, o.eenheid);
        const QString plaats =
            r.bak == VergelijkBak::InjectieUnit ? QStringLiteral("injectie unit") : QStringLiteral("bak ") + o.bak;
        // The sentence is complete here, so the printed report and the text report can use it
        // unchanged.
        o.zin = QStringLiteral("%1 (%2) %3 %4: %5")
                    .arg(o.product, plaats, o.totaal, o.eenheid,
                         delen.isEmpty() ? QStringLiteral("geen verandering") : delen.join(QStringLiteral(", ")));
        w.oorzaken.push_back(std::move(o));
    }

    const DruppelwaterVoorspelling* da = Druppelwater(v.overzichtA);
    const DruppelwaterVoorspelling* db = Druppelwater(v.overzichtB);
    // Both sides are needed for a comparison; otherwise the list stays empty and the reports leave
    // the section out.
    if (da && db) {
        const auto rij = [&](const QString& naam, const QString& eenheid, double a, double b, const char* m) {
            const QString ta = Masker(a, m), tb = Masker(b, m);
            const double schaal = std::strlen(m) == 4 ? 100 : 1000; // "0.00" or "0.000"
            // Changed means that the shown texts differ, not the raw numbers: 1.231 and 1.234 both
            // read 1.23 and count as equal. The numeric values are rounded to the same decimals,
            // so 1.234 times 100 is 123.4, then 123, then 1.23.
            w.druppelwater.push_back({naam, eenheid, ta, tb, ta != tb, std::nearbyint(a * schaal) / schaal,
                                      std::nearbyint(b * schaal) / schaal});
        };
        rij(QStringLiteral("EC voorspeld"), QStringLiteral("mS/cm"), da->ec.EC, db->ec.EC, "0.00");
        rij(QStringLiteral("EC gewenst"), QStringLiteral("mS/cm"), da->ECDoel, db->ECDoel, "0.00");
        for (std::size_t e = 0; e < kAantalDruppelElementen; ++e)
            rij(QString::fromUtf8(ElementNaam(e)), QString::fromUtf8(ElementEenheid(e)), da->voorspeld[e],
                db->voorspeld[e], "0.000");
        rij(QStringLiteral("Bicarbonaat"), QStringLiteral("mmol/l"), da->HCO3, db->HCO3, "0.00");
    }
    return w;
}

// Writes the view as text in columns of spaces, so it lines up in a fixed-width font. It formats
// no numbers itself.
QString VergelijkingAlsTekst(const VergelijkingWeergave& w) {
    QString t;
    t += w.titel + u'\n';
    t += QStringLiteral("Schema A: %1\nSchema B: %2\n\n").arg(w.schemaA, w.schemaB);

    t += QStringLiteral("Invoer (A -> B)\n");
    int breedte = 10;
    for (const InvoerWeergaveRij& r : w.invoer)
        breedte = std::max(breedte, int(r.veld.size()));
    // The caption column is 10 to 48 wide. A longer caption is not cut off; it pushes the rest of
    // its own line to the right, while the other lines stay aligned.
    breedte = std::min(breedte, 48);
    int scherm = -1;
    for (const InvoerWeergaveRij& r : w.invoer) {
        if (r.scherm != scherm) {
            t += QStringLiteral(" ") + r.schermTitel + u'\n';
            scherm = r.scherm;
        }
        QString regel = QStringLiteral("  %1 %2 -> %3")
                            .arg(r.veld.leftJustified(breedte), r.van.rightJustified(8), r.naar.rightJustified(8));
        if (!r.eenheid.isEmpty())
            regel += u' ' + r.eenheid;
        // Padding and empty fields can leave spaces at the end, for instance when the new value
        // and the unit are both blank.
        while (regel.endsWith(u' '))
            regel.chop(1);
        // A remark may contain line breaks; replacing them keeps one difference on one line of the
        // report.
        t += regel.replace(u'\n', QStringLiteral(" / ")) + u'\n';
    }
    if (w.invoer.empty())
        t += QStringLiteral("  (geen verschillen)\n");
    t += u'\n';

    t += QStringLiteral("Recept (A -> B)\n");
    // Starts at 7, the length of the caption "Product", so the header lines up even when the names
    // are shorter.
    int pb = 7;
    for (const ReceptWeergaveRij& r : w.recept)
        pb = std::max(pb, int(r.product.size()));
    QString bak;
    for (const ReceptWeergaveRij& r : w.recept) {
        // The captions are repeated per tank, which works because rows of the same tank stand
        // together.
        if (r.bakTitel != bak) {
            bak = r.bakTitel;
            t += QStringLiteral(" %1\n").arg(bak == QLatin1String("Injectie unit")
                                                 ? QStringLiteral("Injectie unit (per 100 m3 gietwater)")
                                                 : bak);
            t += QStringLiteral("  %1 %2 %3 %4     %5\n")
                     .arg(QStringLiteral("Product").leftJustified(pb), QStringLiteral("A").rightJustified(10),
                          QStringLiteral("B").rightJustified(10), QStringLiteral("Verschil").rightJustified(10),
                          QStringLiteral("%").rightJustified(9));
        }
        const auto getal = [&](const QString& g) { return g.isEmpty() ? QStringLiteral("-") : g; };
        QString regel = QStringLiteral("  %1 %2 %3 %4 %5 %6")
                            .arg(r.product.leftJustified(pb), Uitgelijnd(getal(r.van), 10, true),
                                 Uitgelijnd(getal(r.naar), 10, true), Uitgelijnd(r.verschil, 10, true),
                                 r.eenheid.leftJustified(3), Uitgelijnd(r.procent, 9, true));
        if (!r.status.isEmpty())
            regel += QStringLiteral(" (%1)").arg(r.status);
        while (regel.endsWith(u' '))
            regel.chop(1);
        t += regel + u'\n';
    }
    if (w.recept.empty())
        t += QStringLiteral("  (geen meststoffen)\n");
    t += u'\n';

    t += QStringLiteral("Oorzaken (elke groep apart op schema A, de rest is samenspel)\n");
    if (!w.groepen.isEmpty())
        t += QStringLiteral("  Gewijzigde groepen: %1\n").arg(w.groepen.join(QStringLiteral(", ")));
    // The sentences were put together with the view, so they need just an indent here.
    for (const OorzaakWeergaveRij& o : w.oorzaken)
        t += QStringLiteral("  ") + o.zin + u'\n';
    if (w.oorzaken.empty())
        t += QStringLiteral("  Het recept is niet veranderd.\n");

    if (!w.kosten.isEmpty()) {
        t += QStringLiteral("\nKosten in EUR (A -> B, verschil)\n");
        for (const QString& k : w.kosten)
            t += k + u'\n';
    }

    if (!w.druppelwater.empty()) {
        t += QStringLiteral("\nDruppelwater volgens de controle van het recept (A -> B)\n");
        // The asterisk marks the rows whose shown values differ; equal rows are listed too, for a
        // full picture of the drip water.
        for (const DruppelwaterWeergaveRij& r : w.druppelwater)
            t += QStringLiteral("  %1 %2 %3 %4%5\n")
                     .arg(r.naam.leftJustified(12), r.a.rightJustified(8), r.b.rightJustified(8), r.eenheid,
                          r.gewijzigd ? QStringLiteral("  *") : QString());
    }
    return t;
}
