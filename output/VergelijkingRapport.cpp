/*
 * Lays out a finished comparison of two schemes as a printable document. It calculates nothing:
 * the rows arrive as text in the view structure and are written from top to bottom, as inputs,
 * recipe, causes and, when present, drip water. Headings within a section appear where the screen
 * or tank changes from one row to the next, so the rows have to arrive grouped.
 */
#include "VergelijkingRapport.h"
#include "RapportSchrijver.h"

#include <QStringList>

namespace {

using Kolom = RapportKolom;
using Schrijver = RapportSchrijver;

} // namespace

// The heading is passed by value, so setting the title here leaves the caller's copy alone.
RapportDocument BouwVergelijkingRapport(const VergelijkingWeergave& w, RapportKop kop) {
    RapportDocument doc;
    doc.documentNaam = QStringLiteral("Schema's vergelijken");
    kop.titel = QStringLiteral("Schema's vergelijken");
    Schrijver s(doc, kop);
    const double breedte = doc.breedte();

    s.regel({{0, 0, false}}, {QStringLiteral("Schema A: %1").arg(w.schemaA)}, true);
    s.regel({{0, 0, false}}, {QStringLiteral("Schema B: %1").arg(w.schemaB)}, true);

    s.kop1(QStringLiteral("Invoer"));
    // A column is a left edge, a width and whether it is aligned right. The last one takes what is
    // left of the page: it starts at 580 and is breedte - 580 wide.
    const std::vector<Kolom> invoer{{8, 300, false}, {320, 120, true}, {450, 120, true}, {580, breedte - 580, false}};
    s.regel(invoer, {QStringLiteral("Veld"), QStringLiteral("Schema A"), QStringLiteral("Schema B"),
                     QStringLiteral("Eenheid")},
            true);
    int scherm = -1;
    for (const InvoerWeergaveRij& r : w.invoer) {
        if (r.scherm != scherm) {
            s.kop2(r.schermTitel);
            scherm = r.scherm;
        }
        // Line breaks become spaces in these copies, so a short text of two lines still fits on
        // one table row.
        QString van = r.van, naar = r.naar;
        van.replace(u'\n', u' ');
        naar.replace(u'\n', u' ');
        // Both values must fit their column: 17 characters each stay on the row, while 18 on
        // either side moves both below it.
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
    // Starts empty, so the first row with a tank title prints that title and the column captions.
    QString bak;
    for (const ReceptWeergaveRij& r : w.recept) {
        if (r.bakTitel != bak) {
            bak = r.bakTitel;
            s.kop2(bak == QLatin1String("Injectie unit") ? QStringLiteral("Injectie unit (per 100 m3 gietwater)")
                                                         : bak);
            s.regel(recept, {QStringLiteral("Product"), QStringLiteral("A"), QStringLiteral("B"),
                             QStringLiteral("Verschil"), QStringLiteral("%"), QString(), QString()},
                    true);
        }
        // An empty amount means the product is not in that recipe; the dash sets it apart from an
        // amount of zero.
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
    for (const OorzaakWeergaveRij& o : w.oorzaken)
        s.alinea(o.zin, 8, 96);
    if (w.oorzaken.empty())
        s.alinea(QStringLiteral("Het recept is niet veranderd."), 8, 96);

    if (!w.druppelwater.empty()) {
        s.kop1(QStringLiteral("Druppelwater volgens de controle van het recept"));
        const std::vector<Kolom> dw{{8, 140, false}, {150, 90, true}, {250, 90, true}, {350, 100, false}};
        s.regel(dw, {QString(), QStringLiteral("Schema A"), QStringLiteral("Schema B"), QString()}, true);
        // The last argument is the one the caption rows set to true, so changed rows get the same
        // emphasis as those.
        for (const DruppelwaterWeergaveRij& r : w.druppelwater)
            s.regel(dw, {r.naam, r.a, r.b, r.eenheid}, r.gewijzigd);
    }
    return doc;
}
