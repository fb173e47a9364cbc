/*
 * Turns one run of the overview calculation plus the crop's newest drain analysis into a plain
 * StartpaginaGegevens, and paints that on a card of labels. StartpaginaVan fills the recipe part
 * and LeesLaatsteDrainanalyse the drain part; neither touches a widget. The page builds its fixed
 * frame once in the constructor, and toon then clears and refills the variable parts on each
 * showing. The register column table ties the two halves together: its order decides the SELECT
 * list, the order of the rows and where the page splits its drain table.
 */
#include "Startpagina.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "Database.h"
#include "GetalMasker.h"
#include "Hoofdletters.h"
#include "Overzicht.h"
#include "Rekenhulp.h"
#include "RegisterAnalyses.h"
#include "Streefcijfers.h"

namespace {

QString Getal(double x, const char* masker = "0.00") {
    return QString::fromStdString(FormatMasker(x, masker));
}

// The register columns shown, in the order of the register grid, with the target column (empty:
// the targets have none).
struct DrainKolom {
    // Column of Reg, also the key for the element's name and unit.
    const char* reg;
    const char* streef;
};
// The first ten entries form the upper block of the page. Adding or moving a main element means
// changing iHoofd in toon as well, or the split falls at the wrong element.
constexpr DrainKolom kDrainKolommen[] = {
    {"NO3_ANL", "NO3"}, {"H2PO4_ANL", "H2PO4"}, {"SO4_ANL", "SO4"}, {"NH4_ANL", "NH4"}, {"K_ANL", "K"},
    {"CA_ANL", "CA"},   {"MG_ANL", "MG"},       {"CL_ANL", "CL"},   {"NA_ANL", ""},     {"HCO3_ANL", ""},
    {"FE_ANL", "FE"},   {"MN_ANL", "MN"},       {"ZN_ANL", "ZN"},   {"B_ANL", "B"},     {"CU_ANL", "CU"},
    {"MO_ANL", "MO"},   {"PH", ""},             {"GEMETEN_EC", "EC"},
};

} // namespace

// Fills only what the calculation knows. The drain fields and melding keep their defaults until
// LeesLaatsteDrainanalyse and the caller set them.
StartpaginaGegevens StartpaginaVan(const OverzichtGegevens& o) {
    StartpaginaGegevens g;
    g.gewas = o.gewas;
    g.datum = o.datum;
    g.historieMelding = o.historieMelding;
    g.bakgrootte = QString::fromStdString(o.weergave.Bakgrootte);
    // The same blocks, verdicts, statements and colours as F6's "Controle recept".
    const std::vector<ControleWeergave> blokken = ControleVoorOverzicht(o.controle);
    for (const ControleWeergave& w : blokken) {
        // Filled by position: recept, tekst, klopt, then an empty uitspraken for the loop below.
        // Reordering the fields of Oordeel would change what lands where.
        StartpaginaGegevens::Oordeel oordeel{QString::fromStdString(w.titel), QString::fromStdString(w.oordeel.tekst),
                                             w.klopt, {}};
        for (const ControleWeergaveRegel& u : w.uitspraken)
            oordeel.uitspraken << QString::fromStdString(u.tekst);
        g.oordelen.push_back(std::move(oordeel));
    }
    // The meter reading of the tank recipe's drip water: the last check of the run.
    if (!blokken.empty() && !o.controle.empty() && !o.controle.back().geenTank && blokken.back().ECMeter > 0) {
        // Stays unset without blocks, without a tank in the last check, or when the reading is not
        // above 0; toon then hides the EC line instead of showing a zero. Reading and target are
        // both taken from the last entry, so they belong to the same recipe.
        g.ecMeter = blokken.back().ECMeter;
        g.ecGewenst = o.controle.back().druppelwater.ECDoel;
    }
    return g;
}

// Every failure ends up as text in g.drainFout. A crop without an analysis is no failure: drain
// and drainFout both stay empty, and toon words that case itself.
void LeesLaatsteDrainanalyse(Database& db, const QString& gewas, StartpaginaGegevens& g) {
    // Cleared before anything can fail, so an early return never leaves the rows of an earlier
    // crop in g.
    g.drain.clear();
    g.drainDatum = QDate();
    g.drainFout.clear();
    QStringList kolommen;
    // The same table is walked again when the row is read, which keeps the select list and the
    // value positions in step.
    for (const DrainKolom& k : kDrainKolommen)
        kolommen << QLatin1String(k.reg);
    // One step through the index on crop and date.
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    // The crop term is equal for all matching rows, so it does not affect which one wins: the
    // latest DATUM does, and on the same day the highest NUMMER.
    q.prepare(QStringLiteral("SELECT DATUM, %1 FROM Reg WHERE upper(SOORTGEWAS) = ? "
                             "ORDER BY upper(SOORTGEWAS) DESC, DATUM DESC, NUMMER DESC LIMIT 1")
                  .arg(kolommen.join(QStringLiteral(", "))));
    // Bound rather than pasted in, so a quote in a crop name cannot break the statement. Only the
    // fixed column names go in through arg().
    q.addBindValue(Hoofdletters(gewas.trimmed()));
    if (!q.exec()) {
        g.drainFout = QStringLiteral("Het drainregister kan niet gelezen worden: %1").arg(q.lastError().text());
        return;
    }
    if (!q.next()) {
        // next() returns false both at the end of the rows and on a read error; only lastError
        // tells them apart.
        if (q.lastError().type() != QSqlError::NoError)
            g.drainFout =
                QStringLiteral("Het drainregister kan niet gelezen worden: %1").arg(q.lastError().text());
        return;
    }
    Streefcijfers streef;
    QString fout;
    // Unreadable targets do not stop the read: the analysis is still filled, without targets, and
    // toon puts the message under the table.
    const bool lStreef = LeesStreef(db, streef, fout, false);
    if (!lStreef)
        g.drainFout = fout;
    g.drainDatum = q.value(0).toDate();
    // Value 0 is DATUM, so NO3_ANL is value 1 and GEMETEN_EC, the eighteenth entry, is value 18.
    int i = 1;
    for (const DrainKolom& k : kDrainKolommen) {
        StartpaginaGegevens::DrainRij r;
        const QString kolom = QLatin1String(k.reg);
        r.element = RegisterElementNaam(kolom);
        r.eenheid = RegisterEenheid(kolom);
        // A NULL in the register converts to 0 here, so it is not distinguished from a measured
        // zero.
        r.analyse = Eindig(q.value(i++).toDouble());
        // EC does not go through waarde but through StreefEC; the "EC" in its table entry only
        // marks that it has a target.
        if (lStreef && *k.streef)
            r.streef = kolom == QLatin1String("GEMETEN_EC") ? StreefEC(streef)
                                                            : streef.waarde(QLatin1String(k.streef));
        g.drain.push_back(r);
    }
}

// ---------------------------------------------------------------- the page

namespace {

// The parent owns the label. The scale is relative to the inherited font: 1.8 on a 10-point font
// gives 18 points.
QLabel* Tekst(QWidget* ouder, const QString& naam, qreal schaal = 1.0, bool vet = false) {
    auto* l = new QLabel(ouder);
    l->setObjectName(naam);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * schaal);
    f.setBold(vet);
    l->setFont(f);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

TfStartpagina::TfStartpagina(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Startpagina"));
    // A card in the middle of the background picture.
    auto* buiten = new QVBoxLayout(this);
    buiten->setContentsMargins(24, 24, 24, 24);
    auto* kaart = new QFrame(this);
    kaart->setObjectName(QStringLiteral("pnlStartpagina"));
    kaart->setFrameShape(QFrame::StyledPanel);
    // Without this the palette colour set below would not be painted and the background would show
    // through the text.
    kaart->setAutoFillBackground(true);
    QPalette p = kaart->palette();
    p.setColor(QPalette::Window, QColor(250, 252, 250));
    kaart->setPalette(p);
    // Maximum height is the size hint, so the card grows with its contents but does not stretch
    // down a tall window.
    kaart->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    buiten->addWidget(kaart, 0, Qt::AlignHCenter | Qt::AlignTop);
    buiten->addStretch(1);

    auto* v = new QVBoxLayout(kaart);
    v->setContentsMargins(20, 16, 20, 16);
    v->setSpacing(6);
    lblGewas = Tekst(kaart, QStringLiteral("lblStartGewas"), 1.8, true);
    v->addWidget(lblGewas);
    lblSet = Tekst(kaart, QStringLiteral("lblStartSet"));
    v->addWidget(lblSet);

    auto* kopControle = Tekst(kaart, QString(), 1.15, true);
    kopControle->setText(QStringLiteral("Controle recept"));
    v->addSpacing(6);
    v->addWidget(kopControle);
    // A layout of its own, because the number of verdict lines differs per showing; they stay
    // between the heading and the EC line.
    FOordelen = new QVBoxLayout;
    FOordelen->setSpacing(2);
    v->addLayout(FOordelen);
    lblEC = Tekst(kaart, QStringLiteral("lblStartEC"));
    v->addWidget(lblEC);
    lblBakgrootte = Tekst(kaart, QStringLiteral("lblStartBakgrootte"));
    v->addWidget(lblBakgrootte);
    lblMelding = Tekst(kaart, QStringLiteral("lblStartMelding"));
    lblMelding->setWordWrap(true);
    lblMelding->setStyleSheet(QStringLiteral("color: red;"));
    v->addWidget(lblMelding);

    lblDrainKop = Tekst(kaart, QStringLiteral("lblStartDrainKop"), 1.15, true);
    v->addSpacing(6);
    v->addWidget(lblDrainKop);
    grdDrain = new QWidget(kaart);
    grdDrain->setObjectName(QStringLiteral("grdStartDrain"));
    FDrain = new QGridLayout(grdDrain);
    FDrain->setContentsMargins(0, 0, 0, 0);
    FDrain->setHorizontalSpacing(12);
    FDrain->setVerticalSpacing(2);
    v->addWidget(grdDrain);

    v->addSpacing(10);
    FKnoppen = new QWidget(kaart);
    FKnoppen->setObjectName(QStringLiteral("pnlStartKnoppen"));
    auto* k = new QGridLayout(FKnoppen);
    k->setContentsMargins(0, 0, 0, 0);
    v->addWidget(FKnoppen);
    // Last, since it uses the labels, the drain grid and its widget made above.
    leeg();
}

// Meant for one call: buttons are added to those already there, and names and grid positions start
// again from the first.
void TfStartpagina::zetKnoppen(const QList<QAction*>& acties) {
    // Holds because the constructor gives FKnoppen a QGridLayout.
    auto* raster = static_cast<QGridLayout*>(FKnoppen->layout());
    int i = 0;
    for (QAction* a : acties) {
        auto* b = new QPushButton(a->text(), FKnoppen);
        b->setObjectName(QStringLiteral("btnStart%1").arg(i + 1));
        b->setAutoDefault(false);
        b->setEnabled(a->isEnabled());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // The button is the context object, so the connection ends with it and the lambda cannot
        // reach a deleted button.
        connect(a, &QAction::changed, b, [a, b] {
            b->setEnabled(a->isEnabled());
            b->setText(a->text());
        });
        // Two per row: the third button (i = 2) goes to row 1, column 0.
        raster->addWidget(b, i / 2, i % 2);
        knoppen << b;
        ++i;
    }
}

void TfStartpagina::leeg() {
    lblGewas->setText(QStringLiteral("Geen gewas geladen"));
    lblSet->clear();
    // Deleting a label also takes it out of FOordelen; the list is emptied right after, so no
    // dangling pointers stay behind.
    for (QLabel* l : lblOordeel)
        delete l;
    lblOordeel.clear();
    lblEC->clear();
    lblBakgrootte->clear();
    lblMelding->clear();
    lblMelding->hide();
    lblDrainKop->clear();
    // takeAt hands over the layout item but not its widget, so both are deleted. Index 0 each
    // time, because the remaining items move up.
    while (QLayoutItem* item = FDrain->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    grdDrain->hide();
}

void TfStartpagina::toon(const StartpaginaGegevens& g) {
    leeg();
    lblGewas->setText(g.gewas);
    QString set = QStringLiteral("Set van %1").arg(g.datum.toString(QStringLiteral("dd-MM-yyyy")));
    if (!g.historieMelding.isEmpty())
        set += QStringLiteral(" — ") + g.historieMelding;
    lblSet->setText(set);

    // The card is not kept as a member; it is found as the parent of a label that is always on it.
    QWidget* kaart = lblGewas->parentWidget();
    for (const StartpaginaGegevens::Oordeel& o : g.oordelen) {
        auto* l = Tekst(kaart, QStringLiteral("lblStartOordeel"), 1.0, true);
        l->setText(QStringLiteral("%1: %2").arg(o.recept, o.tekst));
        l->setWordWrap(true);
        l->setStyleSheet(o.klopt ? QStringLiteral("color: darkgreen;") : QStringLiteral("color: red;"));
        FOordelen->addWidget(l);
        l->show(); // at once, not when the layout gets round to it
        lblOordeel << l;
        // A passing recipe keeps to its one green line; the statements are shown only for a
        // failing one.
        if (o.klopt)
            continue;
        // What makes it fail, as F6 says it.
        for (const QString& u : o.uitspraken) {
            auto* regel = Tekst(kaart, QStringLiteral("lblStartUitspraak"));
            regel->setText(u);
            regel->setWordWrap(true);
            regel->setStyleSheet(QStringLiteral("color: red;"));
            FOordelen->addWidget(regel);
            regel->show();
            lblOordeel << regel;
        }
    }
    if (g.oordelen.empty()) {
        auto* l = Tekst(kaart, QStringLiteral("lblStartOordeel"));
        l->setText(QStringLiteral("Geen recept om te controleren."));
        FOordelen->addWidget(l);
        l->show();
        lblOordeel << l;
    }
    lblEC->setText(g.ecMeter ? QStringLiteral("EC-meter druppelwater: %1 mS/cm (gewenst %2 mS/cm)")
                                   .arg(Getal(*g.ecMeter), Getal(g.ecGewenst))
                             : QString());
    lblEC->setVisible(g.ecMeter.has_value());
    lblBakgrootte->setText(QStringLiteral("Bakgrootte: %1 liter").arg(g.bakgrootte));
    if (!g.melding.isEmpty()) {
        lblMelding->setText(QStringLiteral("Melding bij de berekening (zie F6): %1").arg(g.melding.trimmed()));
        lblMelding->show();
    }

    // Three outcomes: an error without rows takes the place of the heading, no rows and no error
    // says the register has none, and an error with rows falls through to the table.
    if (!g.drainFout.isEmpty() && g.drain.empty()) {
        lblDrainKop->setText(g.drainFout);
        return;
    }
    if (g.drain.empty()) {
        lblDrainKop->setText(QStringLiteral("Geen drainanalyse van %1 in het register.").arg(g.gewas));
        return;
    }
    lblDrainKop->setText(QStringLiteral("Laatste drainanalyse: %1").arg(g.drainDatum.toString(QStringLiteral("dd-MM-yyyy"))));
    const auto cel = [&](const QString& tekst, int r, int k, bool vet, Qt::Alignment a) {
        auto* l = new QLabel(tekst, grdDrain);
        QFont f = l->font();
        f.setBold(vet);
        l->setFont(f);
        l->setAlignment(a | Qt::AlignVCenter);
        FDrain->addWidget(l, r, k);
        return l;
    };
    // Two blocks, main elements then trace elements with pH and EC, so the page stays narrow.
    int k = 0, blok = 0;
    // Index of the first trace element, and also the number of value columns the notes below span.
    const int iHoofd = 10; // NO3 ... HCO3
    for (std::size_t i = 0; i < g.drain.size(); ++i) {
        if (i == 0 || int(i) == iHoofd) {
            // Each block takes three rows (name, analysis, target): 0 to 2 and 3 to 5. Column 0
            // holds the row captions, so values start at 1; ZN, index 12, lands in column 3 of the
            // second block.
            blok = i == 0 ? 0 : 3;
            k = 1;
            cel(QString(), blok, 0, true, Qt::AlignLeft);
            cel(QStringLiteral("Analyse"), blok + 1, 0, true, Qt::AlignLeft);
            cel(QStringLiteral("Streef"), blok + 2, 0, true, Qt::AlignLeft);
        }
        const StartpaginaGegevens::DrainRij& r = g.drain[i];
        QLabel* kop = cel(r.element, blok, k, true, Qt::AlignRight);
        kop->setToolTip(r.eenheid);
        cel(Getal(r.analyse), blok + 1, k, false, Qt::AlignRight)->setObjectName(QStringLiteral("lblAnalyse_") + r.element);
        // Without a target the cell is still made, but empty, so a missing figure does not read as
        // 0.
        cel(r.streef ? Getal(*r.streef) : QString(), blok + 2, k, false, Qt::AlignRight)
            ->setObjectName(QStringLiteral("lblStreef_") + r.element);
        ++k;
    }
    // Row 6 is the first one free below the two blocks; a message about the targets goes in row 7.
    FDrain->addWidget(new QLabel(QStringLiteral("macro-elementen in mmol/l, sporen in µmol/l, EC in mS/cm"), grdDrain), 6,
                      1, 1, iHoofd);
    if (!g.drainFout.isEmpty())
        FDrain->addWidget(new QLabel(g.drainFout, grdDrain), 7, 1, 1, iHoofd);
    grdDrain->show();
}
