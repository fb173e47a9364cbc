/*
 * Lets a user compose a fertiliser recipe by hand and shows the result after each accepted edit.
 * FKeuze is the single source for the input: the edit handlers check a cell and write it there,
 * and herbereken() turns it into FUitkomst, then FWeergave, after which toon() paints the
 * right-hand side from FWeergave alone. vulInvoer() goes the other way and rebuilds the input
 * grids from FKeuze. FStil is raised while code writes to those grids, so that the change signals
 * are not taken for user edits. A refused entry puts the old value back and leaves FKeuze as it
 * was.
 */
#include "TfVrijRecept.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "VrijReceptRapport.h"

namespace {

// Row e of grdElementen is element e, so this is also the row count of that grid.
constexpr std::size_t N = kAantalControleElementen;
// The order has to match the column captions given to grdProducten in the constructor.
enum Kolom { KolKies = 0, KolNr, KolProduct, KolVast, KolMaximum, KolPrijs };

// Rounds to three decimals and drops what adds nothing: 2.5 goes from "2.500" to "2,5", and 10
// from "10.000" through "10." to "10". What rounds away shows as zero, so 0.0004 becomes "0".
QString Getal(double x) {
    QString s = QString::number(x, 'f', 3);
    // The test for a full stop ends the loop once the decimals are gone; without it "10" would
    // lose its own zero and become "1".
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s.replace(u'.', u',');
}

// An empty cell is no limit; otherwise a number with a decimal comma (a full stop is taken too).
std::optional<std::optional<double>> LeesCel(const QString& tekst) {
    // The result has two layers: the outer optional is empty when the text cannot be read, the
    // inner one when the cell is blank. Callers must test the outer one first.
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return std::optional<double>{};
    QString n = t;
    // "2,5" and "2.5" both give 2.5. With a thousands separator, "1.000,5" turns into "1.000.5"
    // and is refused.
    n.replace(u',', u'.');
    bool ok = false;
    const double d = n.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return std::optional<double>{d};
}

// A new item is editable by default, so read-only is made by clearing that flag. The caller hands
// the item to a grid with setItem, which then owns it.
QTableWidgetItem* Cel(const QString& tekst, bool bewerkbaar = false, bool rechts = false) {
    auto* c = new QTableWidgetItem(tekst);
    if (!bewerkbaar)
        c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    if (rechts)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

QTableWidget* Grid(const QStringList& koppen, QWidget* ouder) {
    auto* g = new QTableWidget(0, int(koppen.size()), ouder);
    g->setHorizontalHeaderLabels(koppen);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// Builds the grid anew from the rows. Group rows are bold and the others are indented by two
// spaces, so the nesting shows in a flat table.
void VulRecept(QTableWidget* g, const std::vector<VrijReceptWeergave::ReceptRij>& rijen) {
    g->setRowCount(0);
    for (const VrijReceptWeergave::ReceptRij& r : rijen) {
        const int i = g->rowCount();
        g->insertRow(i);
        g->setItem(i, 0, Cel(r.bak));
        auto* p = Cel(r.groep ? r.product : QStringLiteral("  ") + r.product);
        if (r.groep) {
            QFont f = p->font();
            f.setBold(true);
            p->setFont(f);
        }
        g->setItem(i, 1, p);
        g->setItem(i, 2, Cel(r.hoeveelheid, false, true));
        g->setItem(i, 3, Cel(r.dosering, false, true));
    }
}

} // namespace

// Builds the widgets, fills the input grids from the choice, connects the signals and computes
// once, so the window opens with a result. The vectors, choice and crop name are moved into
// members; later code has to use the members, not the parameters.
TfVrijRecept::TfVrijRecept(const TfBereken& rec, const Instellingen& inst,
                           std::vector<VrijProduct> beschikbaar, std::vector<TMestStofRegel> standaardRegels,
                           VrijeKeuze keuze, QString gewas, QDate datum, QWidget* parent)
    : QDialog(parent), FRec(rec), FInst(inst), FBeschikbaar(std::move(beschikbaar)),
      FStandaardRegels(std::move(standaardRegels)), FKeuze(std::move(keuze)), FGewas(std::move(gewas)),
      FDatum(datum) {
    setWindowTitle(QStringLiteral("Vrij recept"));
    setObjectName(QStringLiteral("TfVrijRecept"));
    resize(1280, 820);
    if (FKeuze.producten.empty())
        FKeuze.producten = StandaardReceptProducten(FStandaardRegels);
    // Taken after the standard products are filled in, so comparing it with keuze() shows what the
    // user changed and not this default.
    FBeginKeuze = FKeuze;

    auto* hoofd = new QVBoxLayout(this);
    auto* splitter = new QSplitter(this);
    auto* links = new QWidget(splitter);
    auto* l = new QVBoxLayout(links);
    l->addWidget(
        new QLabel(QStringLiteral("Producten (hoeveelheden in kg of liter per 100 m3 gietwater, prijs in "
                                  "euro per kg of liter):"),
                   links));
    grdProducten = Grid({QStringLiteral("Kies"), QStringLiteral("Nr"), QStringLiteral("Product"),
                         QStringLiteral("Vast"), QStringLiteral("Maximum"), QStringLiteral("Prijs")},
                        links);
    grdProducten->setObjectName(QStringLiteral("grdProducten"));
    l->addWidget(grdProducten, 3);
    l->addWidget(new QLabel(
        QStringLiteral("Per element (tolerantie in % van wat de meststoffen moeten brengen):"), links));
    grdElementen = Grid(
        {QStringLiteral("Element"), QStringLiteral("Prioriteit"), QStringLiteral("Tolerantie %")}, links);
    grdElementen->setObjectName(QStringLiteral("grdElementen"));
    l->addWidget(grdElementen, 2);
    btnStandaard = new QPushButton(QStringLiteral("Producten van het standaardrecept"), links);
    l->addWidget(btnStandaard);

    auto* rechts = new QWidget(splitter);
    auto* r = new QVBoxLayout(rechts);
    lblOordeel = new QLabel(rechts);
    lblOordeel->setWordWrap(true);
    lblOordeel->setObjectName(QStringLiteral("lblOordeel"));
    r->addWidget(lblOordeel);
    lblMelding = new QLabel(rechts);
    lblMelding->setWordWrap(true);
    lblMelding->setStyleSheet(QStringLiteral("color: red"));
    lblMelding->setObjectName(QStringLiteral("lblMelding"));
    r->addWidget(lblMelding);
    auto* tabs = new QTabWidget(rechts);
    grdRecept = Grid({QStringLiteral("Bak"), QStringLiteral("Product"), QStringLiteral("Hoeveelheid"),
                      QStringLiteral("Dosering")},
                     tabs);
    grdBalans = Grid({QStringLiteral("Element"), QStringLiteral("Prioriteit"), QStringLiteral("Gewenst"),
                      QStringLiteral("Geleverd"), QStringLiteral("Verschil"), QStringLiteral("%"),
                      QStringLiteral("Eenheid")},
                     tabs);
    memControle = new QPlainTextEdit(tabs);
    memControle->setReadOnly(true);
    memControle->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    grdStandaard = Grid({QStringLiteral("Bak"), QStringLiteral("Product"), QStringLiteral("Hoeveelheid"),
                         QStringLiteral("Dosering")},
                        tabs);
    tabs->addTab(grdRecept, QStringLiteral("Vrij recept A/B bak"));
    tabs->addTab(grdBalans, QStringLiteral("Per element"));
    tabs->addTab(memControle, QStringLiteral("Controle recept"));
    tabs->addTab(grdStandaard, QStringLiteral("Standaardrecept"));
    r->addWidget(tabs, 1);
    lblKosten = new QLabel(rechts);
    lblKosten->setWordWrap(true);
    r->addWidget(lblKosten);
    splitter->addWidget(links);
    splitter->addWidget(rechts);
    // Extra width goes to the results on the right; the input side has no stretch of its own.
    splitter->setStretchFactor(1, 1);
    hoofd->addWidget(splitter, 1);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    btnPrinten = new QPushButton(QStringLiteral("Printen en mail"), this);
    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    knoppen->addWidget(btnPrinten);
    knoppen->addWidget(btnSluiten);
    hoofd->addLayout(knoppen);

    vulInvoer();
    // cellChanged also fires when code sets a text or check state, hence the test on FStil.
    connect(grdProducten, &QTableWidget::cellChanged, this, [this](int rij, int kolom) {
        if (!FStil)
            invoerGewijzigd(rij, kolom);
    });
    // Only the tolerance column is handled here; the priority is a combo box with its own
    // connection, made in vulInvoer().
    connect(grdElementen, &QTableWidget::cellChanged, this, [this](int rij, int kolom) {
        if (FStil || kolom != 2)
            return;
        const auto t = LeesCel(grdElementen->item(rij, 2)->text());
        const std::size_t e = std::size_t(rij);
        // Unlike a limit, a tolerance cannot be blank, so an empty cell is refused along with
        // unreadable and negative input. The order of the tests matters, as **t may be read only
        // when both layers hold a value.
        if (!t || !*t || **t < 0) {
            lblMelding->setText(
                QStringLiteral("De tolerantie van %1 moet een getal van 0 of meer zijn; de vorige "
                               "waarde blijft staan.")
                    .arg(QString::fromLatin1(ElementNaam(e))));
            // setText fires cellChanged at once. Without the flag this handler would run again on
            // the restored, valid value and clear the message that was just set.
            FStil = true;
            grdElementen->item(rij, 2)->setText(Getal(FKeuze.tolerantie[e]));
            FStil = false;
            return;
        }
        FKeuze.tolerantie[e] = **t;
        lblMelding->clear();
        herbereken();
    });
    // Replaces the chosen products but keeps limits, prices, priorities and tolerances.
    // vulInvoer() works silently, so the recalculation has to be asked for here.
    connect(btnStandaard, &QPushButton::clicked, this, [this] {
        FKeuze.producten = StandaardReceptProducten(FStandaardRegels);
        vulInvoer();
        herbereken();
    });
    connect(btnPrinten, &QPushButton::clicked, this, &TfVrijRecept::btnPrintenClick);
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);
    herbereken();
}

// Rebuilds both input grids from FKeuze and FBeschikbaar with the handlers silenced. Product row i
// is FBeschikbaar[i]; invoerGewijzigd() and KiesProduct() rely on that, so the grid must not be
// sorted or filtered on its own.
void TfVrijRecept::vulInvoer() {
    FStil = true;
    grdProducten->setRowCount(0);
    for (const VrijProduct& p : FBeschikbaar) {
        const int i = grdProducten->rowCount();
        grdProducten->insertRow(i);
        auto* kies = Cel(QString());
        // Cel() has removed the edit flag, so the user can tick the cell but not type in it.
        kies->setFlags(kies->flags() | Qt::ItemIsUserCheckable);
        const bool gekozen =
            std::find(FKeuze.producten.begin(), FKeuze.producten.end(), p.nummer) != FKeuze.producten.end();
        kies->setCheckState(gekozen ? Qt::Checked : Qt::Unchecked);
        grdProducten->setItem(i, KolKies, kies);
        grdProducten->setItem(i, KolNr, Cel(QString::number(p.nummer), false, true));
        auto* naam = Cel(QString::fromStdString(p.naam) +
                         (p.heeftSamenstelling ? QString() : QStringLiteral(" (samenstelling onbekend)")));
        grdProducten->setItem(i, KolProduct, naam);
        // Stays null for a product without stored limits, which leaves its cells for fixed amount
        // and maximum blank.
        const VrijeGrens* g = nullptr;
        for (const VrijeGrens& x : FKeuze.grenzen)
            if (x.nummer == p.nummer)
                g = &x;
        const auto tekst = [](const std::optional<double>& w) { return w ? Getal(*w) : QString(); };
        grdProducten->setItem(i, KolVast, Cel(g ? tekst(g->vast) : QString(), true, true));
        grdProducten->setItem(i, KolMaximum, Cel(g ? tekst(g->maximum) : QString(), true, true));
        // A price entered by the user goes before the product's own price; with neither, the cell
        // is blank.
        grdProducten->setItem(i, KolPrijs,
                              Cel(g && g->prijs ? Getal(*g->prijs) : tekst(p.prijs), true, true));
    }
    grdElementen->setRowCount(0);
    for (std::size_t e = 0; e < N; ++e) {
        const int i = grdElementen->rowCount();
        grdElementen->insertRow(i);
        grdElementen->setItem(i, 0, Cel(QString::fromLatin1(ElementNaam(e))));
        auto* keuze = new QComboBox(grdElementen);
        // The index is cast to and from Prioriteit, so these texts have to stand in the order of
        // the enum values.
        keuze->addItems({QStringLiteral("moet"), QStringLiteral("zou"), QStringLiteral("mag")});
        keuze->setCurrentIndex(int(FKeuze.prioriteit[e]));
        // Connected after the index is set, so filling does not trigger it. The element is
        // captured by value because e changes with the loop.
        connect(keuze, &QComboBox::currentIndexChanged, this, [this, e](int index) {
            if (FStil || index < 0)
                return;
            FKeuze.prioriteit[e] = Prioriteit(index);
            herbereken();
        });
        grdElementen->setCellWidget(i, 1, keuze);
        grdElementen->setItem(i, 2, Cel(Getal(FKeuze.tolerantie[e]), true, true));
    }
    FStil = false;
}

// Handles an edit in the product grid. A tick changes the list of chosen products; a fixed amount,
// maximum or price changes the product's entry in FKeuze.grenzen. Both end in herbereken(), except
// when the value is refused.
void TfVrijRecept::invoerGewijzigd(int rij, int kolom) {
    if (rij < 0 || std::size_t(rij) >= FBeschikbaar.size())
        return;
    const VrijProduct& p = FBeschikbaar[std::size_t(rij)];
    auto& lijst = FKeuze.producten;
    if (kolom == KolKies) {
        const bool gekozen = grdProducten->item(rij, KolKies)->checkState() == Qt::Checked;
        const auto it = std::find(lijst.begin(), lijst.end(), p.nummer);
        // Looking the number up first keeps it from being added twice. New numbers go to the end,
        // so the list follows the order of ticking and not that of the grid.
        if (gekozen && it == lijst.end())
            lijst.push_back(p.nummer);
        else if (!gekozen && it != lijst.end())
            lijst.erase(it);
        lblMelding->clear();
        herbereken();
        return;
    }
    if (kolom != KolVast && kolom != KolMaximum && kolom != KolPrijs)
        return;
    auto it = std::find_if(FKeuze.grenzen.begin(), FKeuze.grenzen.end(),
                           [&](const VrijeGrens& g) { return g.nummer == p.nummer; });
    // The edit is made on a copy, or on a blank entry for a product that has none yet. It is
    // written back after the check, so refused input never reaches FKeuze.
    VrijeGrens grens = it != FKeuze.grenzen.end() ? *it : VrijeGrens{p.nummer, {}, {}, {}};
    std::optional<double>& doel = kolom == KolVast      ? grens.vast
                                  : kolom == KolMaximum ? grens.maximum
                                                        : grens.prijs;
    const auto w = LeesCel(grdProducten->item(rij, kolom)->text());
    // A blank cell passes this test and clears the value; only unreadable or negative text is
    // refused.
    if (!w || (*w && **w < 0)) {
        lblMelding->setText(
            QStringLiteral("\"%1\" bij %2 is geen getal van 0 of meer; de vorige waarde blijft staan.")
                .arg(grdProducten->item(rij, kolom)->text().left(30), QString::fromStdString(p.naam)));
        FStil = true;
        // Without an entered price the cell was showing the product's own price, so that is what
        // has to come back.
        const std::optional<double> oud = kolom == KolPrijs && !doel ? p.prijs : doel;
        grdProducten->item(rij, kolom)->setText(oud ? Getal(*oud) : QString());
        FStil = false;
        return;
    }
    doel = *w;
    // Storing no override keeps the entry free of a price that changes nothing: with an own price
    // of 1.25, typing "1,25" clears an earlier 1.40.
    if (kolom == KolPrijs && doel == p.prijs)
        doel.reset(); // the product's own price
    if (it != FKeuze.grenzen.end())
        *it = grens;
    else
        FKeuze.grenzen.push_back(grens);
    // An entry without a fixed amount, maximum or price says nothing more, so clearing the last of
    // the three removes it. This comes after the write-back, as erasing makes the iterator
    // unusable.
    std::erase_if(FKeuze.grenzen, [](const VrijeGrens& g) { return !g.vast && !g.maximum && !g.prijs; });
    lblMelding->clear();
    herbereken();
}

// Works through the check box, so a real change takes the same path as a click: cellChanged,
// invoerGewijzigd(), herbereken(). An unknown number does nothing.
void TfVrijRecept::KiesProduct(int nummer, bool gekozen) {
    for (std::size_t i = 0; i < FBeschikbaar.size(); ++i)
        if (FBeschikbaar[i].nummer == nummer)
            grdProducten->item(int(i), KolKies)->setCheckState(gekozen ? Qt::Checked : Qt::Unchecked);
}

// Setting the combo box triggers its handler, which stores the priority and recomputes. An element
// without a row has no cell widget, so the cast gives null and nothing happens.
void TfVrijRecept::ZetPrioriteit(std::size_t element, Prioriteit p) {
    if (auto* c = qobject_cast<QComboBox*>(grdElementen->cellWidget(int(element), 1)))
        c->setCurrentIndex(int(p));
}

void TfVrijRecept::herbereken() {
    // A limit for a product that is not chosen waits until it is.
    VrijeKeuze keuze = FKeuze;
    // The removal is done on the local copy. FKeuze keeps the entry, so a maximum typed for an
    // unticked product is still there when it is ticked.
    std::erase_if(keuze.grenzen, [&](const VrijeGrens& g) {
        return std::find(keuze.producten.begin(), keuze.producten.end(), g.nummer) == keuze.producten.end();
    });
    // With nothing chosen the full calculation is skipped, but the question and its answer are
    // still made so that the display has something to explain. Clearing FUitkomst first removes
    // what an earlier run left in the other fields.
    if (keuze.producten.empty()) {
        FUitkomst = {};
        FUitkomst.vraag = MaakVrijeVraag(FRec, FBeschikbaar, keuze);
        FUitkomst.antwoord = LosVrijReceptOp(FUitkomst.vraag);
    } else {
        FUitkomst = BerekenVrijRecept(FRec, FInst, FBeschikbaar, keuze, FStandaardRegels);
    }
    FWeergave = MaakVrijReceptWeergave(FUitkomst, FStandaardRegels, FGewas, FDatum);
    toon();
}

// Paints from FWeergave without computing, which lets setPrintAanvraag() call it just to update
// the print button.
void TfVrijRecept::toon() {
    const VrijReceptWeergave& w = FWeergave;
    lblOordeel->setText(w.oordeel);
    lblOordeel->setStyleSheet(w.geldig && w.moetGehaald ? QString()
                                                        : QStringLiteral("color: red; font-weight: bold"));
    VulRecept(grdRecept, w.recept);
    VulRecept(grdStandaard, w.standaard);
    grdBalans->setRowCount(0);
    for (const VrijReceptWeergave::ElementRij& r : w.elementen) {
        const int i = grdBalans->rowCount();
        grdBalans->insertRow(i);
        const QStringList t{r.element, r.prioriteit, r.gewenst, r.geleverd, r.verschil, r.procent, r.eenheid};
        for (int k = 0; k < t.size(); ++k) {
            // Columns 2 to 5 hold the figures, from wanted to percentage, and are aligned right.
            auto* c = Cel(t[k], false, k >= 2 && k <= 5);
            if (r.buiten)
                c->setForeground(Qt::red);
            grdBalans->setItem(i, k, c);
        }
    }
    // Reasons come first, then the cost, then the remarks, one per line. An empty cost is left out
    // so that it gives no blank line.
    QStringList onder = w.redenen;
    if (!w.kosten.isEmpty())
        onder << w.kosten;
    onder << w.opmerkingen;
    lblKosten->setText(onder.join(u'\n'));
    memControle->setPlainText(w.controle.join(u'\n'));
    // Printing needs both a valid recipe and a handler, and the handler may be set after the first
    // calculation.
    btnPrinten->setEnabled(w.geldig && bool(FPrintAanvraag));
}

RapportDocument TfVrijRecept::Rapport() const {
    return BouwVrijReceptRapport(FWeergave, FKop);
}

void TfVrijRecept::btnPrintenClick() {
    if (!FWeergave.geldig || !FPrintAanvraag)
        return;
    // The callback holds its own copies, so it can run later, after further edits or after the
    // window is gone, and still print the recipe that was on screen at the click.
    const VrijReceptWeergave w = FWeergave;
    const RapportKop kop = FKop;
    FPrintAanvraag([w, kop] { return BouwVrijReceptRapport(w, kop); }, QStringLiteral("Vrij recept"));
}
