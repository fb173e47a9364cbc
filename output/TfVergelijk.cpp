/*
 * Compares two stored schemes and lets a row on one tab light up the related rows on others. A
 * choice in the combo boxes ends in vergelijk(), which keeps the raw result in FVergelijking and
 * its display texts in FWeergave, after which toon() refills the tabs from FWeergave. Marking
 * needs both: grid rows are matched through keys that toon() stores in the cells, and the link
 * between input groups and products comes from FVergelijking. FStil is raised while code fills the
 * choosers, so that a series of changes leads to one comparison.
 */
#include "TfVergelijk.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

#include "Database.h"
#include "Gewasbeheer.h"
#include "Hoofdletters.h"
#include "VergelijkVelden.h"
#include "VergelijkingRapport.h"

namespace {

// kMarkering is laid over kGewijzigd when a row is marked; wisMarkering puts the tint for changed
// recipe rows back.
const QColor kMarkering(255, 236, 150);
const QColor kGewijzigd(226, 239, 255);

QTableWidget* MaakGrid(const QStringList& koppen, const char* naam, QWidget* ouder) {
    auto* g = new QTableWidget(0, koppen.size(), ouder);
    g->setObjectName(QLatin1String(naam));
    g->setHorizontalHeaderLabels(koppen);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    // The row height follows the font: a font height of 16 gives rows of 22 pixels.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setHighlightSections(false);
    g->setWordWrap(false);
    return g;
}

QTableWidgetItem* Cel(const QString& tekst, bool rechts = false) {
    auto* c = new QTableWidgetItem(tekst);
    if (rechts)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// Writes one row from column 0 on; rechts holds the column numbers to align right. The grid takes
// ownership of the items, and the row must exist already, so callers set the row count first.
void ZetRij(QTableWidget* g, int rij, const QStringList& cellen, const QList<int>& rechts) {
    for (int k = 0; k < cellen.size(); ++k)
        g->setItem(rij, k, Cel(cellen[k], rechts.contains(k)));
}

} // namespace

TfVergelijk::TfVergelijk(Database& database, QString programmaMap, const QString& actiefGewas,
                         QString cVersieString, QWidget* parent)
    : QDialog(parent), db(database), FProgrammaMap(std::move(programmaMap)), FVersie(std::move(cVersieString)) {
    setObjectName(QStringLiteral("fVergelijk"));
    setWindowTitle(QStringLiteral("Schema's vergelijken"));
    auto* hoofd = new QVBoxLayout(this);

    // The two choosers.
    auto* keuze = new QGridLayout;
    // The combo boxes come in as references to the member pointers, so each call fills in two
    // members. Both calls use the same five grid columns, 0 to 4, which keeps A and B aligned.
    const auto kiezer = [&](int rij, const QString& titel, QComboBox*& gewas, QComboBox*& datum, const char* g,
                            const char* d) {
        auto* l = new QLabel(titel, this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        keuze->addWidget(l, rij, 0);
        keuze->addWidget(new QLabel(QStringLiteral("Gewas:"), this), rij, 1);
        gewas = new QComboBox(this);
        gewas->setObjectName(QLatin1String(g));
        gewas->setMinimumWidth(220);
        keuze->addWidget(gewas, rij, 2);
        keuze->addWidget(new QLabel(QStringLiteral("Datum:"), this), rij, 3);
        datum = new QComboBox(this);
        datum->setObjectName(QLatin1String(d));
        datum->setMinimumWidth(130);
        keuze->addWidget(datum, rij, 4);
    };
    kiezer(0, QStringLiteral("Schema A (oud)"), cmbGewasA, cmbDatumA, "cmbGewasA", "cmbDatumA");
    kiezer(1, QStringLiteral("Schema B (nieuw)"), cmbGewasB, cmbDatumB, "cmbGewasB", "cmbDatumB");
    // Column 5 holds nothing and takes the spare width, so the choosers stay together on the left.
    keuze->setColumnStretch(5, 1);
    hoofd->addLayout(keuze);

    lblMelding = new QLabel(this);
    lblMelding->setObjectName(QStringLiteral("lblMelding"));
    lblMelding->setWordWrap(true);
    hoofd->addWidget(lblMelding);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    grdInvoer = MaakGrid({QStringLiteral("Scherm"), QStringLiteral("Veld"), QStringLiteral("Schema A"),
                          QStringLiteral("Schema B"), QStringLiteral("Eenheid")},
                         "grdInvoer", tabs);
    grdRecept = MaakGrid({QStringLiteral("Bak"), QStringLiteral("Product"), QStringLiteral("Schema A"),
                          QStringLiteral("Schema B"), QStringLiteral("Verschil"), QStringLiteral("Verschil %"),
                          QStringLiteral("Eenheid"), QString()},
                         "grdRecept", tabs);
    // Starts without columns: they depend on which groups changed, so toon() sets the count and
    // headers for each comparison.
    grdOorzaken = MaakGrid({}, "grdOorzaken", tabs);
    grdDruppelwater = MaakGrid({QStringLiteral("Druppelwater"), QStringLiteral("Schema A"),
                                QStringLiteral("Schema B"), QStringLiteral("Eenheid")},
                               "grdDruppelwater", tabs);
    tabs->addTab(grdInvoer, QStringLiteral("Invoer"));
    tabs->addTab(grdRecept, QStringLiteral("Recept"));
    tabs->addTab(grdOorzaken, QStringLiteral("Oorzaken"));
    tabs->addTab(grdDruppelwater, QStringLiteral("Druppelwater"));
    // The cost of both schemes per product and in total (empty while no price is known).
    lblKosten = new QLabel(tabs);
    lblKosten->setObjectName(QStringLiteral("lblKosten"));
    lblKosten->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lblKosten->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblKosten->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The cost text has one line per entry and can outgrow the tab, hence the scroll area around
    // the label.
    auto* kostenRol = new QScrollArea(tabs);
    kostenRol->setWidget(lblKosten);
    kostenRol->setWidgetResizable(true);
    tabs->addTab(kostenRol, QStringLiteral("Kosten"));
    hoofd->addWidget(tabs, 1);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    btnPrinten = new QPushButton(QStringLiteral("Printen en mail"), this);
    btnPrinten->setObjectName(QStringLiteral("btnPrinten"));
    btnPrinten->setAutoDefault(false);
    // Stays off until there is both a valid comparison and a receiver; setPrintAanvraag and
    // vergelijk each test the two together, so they may come in either order.
    btnPrinten->setEnabled(false);
    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));
    knoppen->addWidget(btnPrinten);
    knoppen->addWidget(btnSluiten);
    hoofd->addLayout(knoppen);
    resize(1120, 660);

    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPrinten, &QPushButton::clicked, this, &TfVergelijk::btnPrintenClick);
    // Another crop: its dates.
    const auto gewasGekozen = [this](QComboBox* gewas, QComboBox* datum, QComboBox* anderGewas,
                                     QComboBox* anderDatum) {
        if (FStil)
            return; // chosen by the program, which fills the dates itself
        // Refilling the dates and setting both indexes would each trigger keuzeGewijzigd. With
        // FStil up they pass silently, and the call at the end compares once; FStil must be down
        // again before that call, or it does nothing.
        FStil = true;
        vulDatums(gewas, datum);
        if (gewas->currentText() == anderGewas->currentText() && datum->count() > 1) {
            // One crop on both sides: its two newest schemes, the older as A.
            vulDatums(anderGewas, anderDatum);
            // Index 0 is taken as the newest date and index 1 as the one before it. The count
            // check above guarantees that index 1 exists; a crop with a single date leaves the
            // other side as it was.
            cmbDatumA->setCurrentIndex(1);
            cmbDatumB->setCurrentIndex(0);
        }
        FStil = false;
        keuzeGewijzigd();
    };
    connect(cmbGewasA, &QComboBox::currentIndexChanged, this,
            [=, this] { gewasGekozen(cmbGewasA, cmbDatumA, cmbGewasB, cmbDatumB); });
    connect(cmbGewasB, &QComboBox::currentIndexChanged, this,
            [=, this] { gewasGekozen(cmbGewasB, cmbDatumB, cmbGewasA, cmbDatumA); });
    for (QComboBox* c : {cmbDatumA, cmbDatumB})
        connect(c, &QComboBox::currentIndexChanged, this, &TfVergelijk::keuzeGewijzigd);
    // A row chosen with the mouse, or moved to with the keys; a grid that only takes the focus
    // (its first row becomes current) keeps the marks as they are.
    const auto gekozen = [this](QTableWidget* g, const std::function<void(int)>& markeer) {
        // Covers a click on the row that is already current, for which currentCellChanged does not
        // fire. A click on another row can fire both signals, which does no harm because marking
        // first clears the old marks.
        connect(g, &QTableWidget::cellPressed, this, [markeer](int rij) { markeer(rij); });
        // vorige is -1 when no cell was current before, which is the focus case. Going from row 2
        // to row 3 marks row 3; moving sideways within row 2 changes nothing.
        connect(g, &QTableWidget::currentCellChanged, this, [markeer](int rij, int, int vorige) {
            if (vorige >= 0 && rij != vorige)
                markeer(rij);
        });
    };
    gekozen(grdInvoer, [this](int rij) { MarkeerInvoer(rij); });
    // The two grids have the product and bak columns in opposite places, so the caller passes the
    // column numbers. The bak is read from the stored key, not from the title shown in the cell.
    const auto productVan = [this](QTableWidget* g, int rij, int kProduct, int kBak) {
        if (rij < 0 || !g->item(rij, kProduct))
            return;
        MarkeerProduct(g->item(rij, kProduct)->text(), g->item(rij, kBak)->data(Qt::UserRole).toString());
    };
    gekozen(grdRecept, [productVan, this](int rij) { productVan(grdRecept, rij, 1, 0); });
    gekozen(grdOorzaken, [productVan, this](int rij) { productVan(grdOorzaken, rij, 0, 1); });

    // Defaults: the active crop's two newest schemes.
    vulGewassen();
    // The signals are connected by now, but vulGewassen and Kies work with FStil up, so opening
    // the window runs one comparison, the one at the end of Kies.
    SchemaKeuze a, b;
    QString fout;
    if (StandaardSchemas(db, actiefGewas, a, b, fout)) {
        Kies(a, b);
    } else {
        const QString g = Hoofdletters(actiefGewas.trimmed());
        // Without two default schemes both sides get the same crop with an empty date, which Kies
        // turns into the first date in the list. The message is set after Kies because vergelijk()
        // writes its own text to lblMelding.
        Kies({g, {}}, {g, {}});
        lblMelding->setText(fout);
        lblMelding->setStyleSheet(QStringLiteral("color:#a00000;"));
    }
}

void TfVergelijk::setPrintAanvraag(PrintAanvraag aanvraag) {
    FPrintAanvraag = std::move(aanvraag);
    btnPrinten->setEnabled(lGeldig && bool(FPrintAanvraag));
}

// Fills both crop choosers with the same list. If the query fails the lists are simply empty.
void TfVergelijk::vulGewassen() {
    QString sql;
    QVariantList waarden;
    GewassenQuery(QString(), sql, waarden);
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& w : waarden)
        q.addBindValue(w);
    QStringList namen;
    if (q.exec())
        while (q.next())
            namen << Hoofdletters(q.value(0).toString().trimmed());
    // Names that differ in the database can become equal after trimming, such as "Roos" and "Roos
    // " with a trailing space; each should appear once.
    namen.removeDuplicates();
    const bool oud = FStil;
    FStil = true;
    for (QComboBox* c : {cmbGewasA, cmbGewasB}) {
        c->clear();
        c->addItems(namen);
    }
    FStil = oud;
}

void TfVergelijk::vulDatums(QComboBox* gewas, QComboBox* datum) {
    // The old value is saved and restored rather than set to false, because callers such as Kies
    // already have FStil up and still need it after this returns.
    const bool oud = FStil;
    FStil = true;
    // Read before clear(), which drops it. If the new crop also has a scheme on this date the
    // choice is kept, otherwise the first date is taken.
    const QDate was = datum->currentData().toDate();
    datum->clear();
    for (const QDate& d : GewasDatums(db, gewas->currentText()))
        datum->addItem(d.toString(QStringLiteral("dd-MM-yyyy")), d);
    const int i = datum->findData(was);
    datum->setCurrentIndex(i >= 0 ? i : 0);
    FStil = oud;
}

// An unknown crop falls back to the first in the list, and a date the crop does not have to its
// first date, so the schemes compared can differ from those asked for. The comparison runs even
// when the choice is unchanged.
void TfVergelijk::Kies(const SchemaKeuze& a, const SchemaKeuze& b) {
    FStil = true;
    const auto zet = [this](QComboBox* gewas, QComboBox* datum, const SchemaKeuze& k) {
        gewas->setCurrentIndex(std::max(0, gewas->findText(Hoofdletters(k.gewas.trimmed()))));
        vulDatums(gewas, datum);
        // vulDatums may have kept the date that was chosen earlier, so the wanted date is set
        // explicitly afterwards.
        const int i = datum->findData(k.datum);
        datum->setCurrentIndex(i >= 0 ? i : 0);
    };
    zet(cmbGewasA, cmbDatumA, a);
    zet(cmbGewasB, cmbDatumB, b);
    FStil = false;
    vergelijk();
}

SchemaKeuze TfVergelijk::keuze(QComboBox* gewas, QComboBox* datum) const {
    // The date comes from the item's data, not from its dd-MM-yyyy text. An empty date list gives
    // a null QDate, which goes to the comparison as it is.
    return {gewas->currentText(), datum->currentData().toDate()};
}

void TfVergelijk::keuzeGewijzigd() {
    if (!FStil)
        vergelijk();
}

void TfVergelijk::vergelijk() {
    QString fout;
    lGeldig = VergelijkSchemas(db, FProgrammaMap, keuze(cmbGewasA, cmbDatumA), keuze(cmbGewasB, cmbDatumB),
                               FVergelijking, fout);
    // After a refusal the display is emptied, so toon() clears the grids and no rows of the
    // previous comparison stay beside the error text.
    FWeergave = lGeldig ? MaakVergelijkingWeergave(FVergelijking) : VergelijkingWeergave{};
    if (lGeldig) {
        lblMelding->setStyleSheet(QString());
        lblMelding->setText(FWeergave.groepen.isEmpty()
                                ? QStringLiteral("Geen invoer gewijzigd.")
                                : QStringLiteral("Gewijzigd: %1. Kies een regel om te zien wat erbij hoort.")
                                      .arg(FWeergave.groepen.join(QStringLiteral(", "))));
    } else {
        lblMelding->setStyleSheet(QStringLiteral("color:#a00000;"));
        lblMelding->setText(fout);
    }
    // Repeats the test of setPrintAanvraag, since every comparison can change lGeldig.
    btnPrinten->setEnabled(lGeldig && bool(FPrintAanvraag));
    toon();
}

void TfVergelijk::toon() {
    for (QTableWidget* g : {grdInvoer, grdRecept, grdOorzaken, grdDruppelwater}) {
        // Removing rows can move the current cell, and currentCellChanged would then start marking
        // while grid and FWeergave do not match. Only the grid's own signals are held back; its
        // model still updates the view.
        QSignalBlocker stil(g);
        g->clearContents();
        g->setRowCount(0);
    }
    const VergelijkingWeergave& w = FWeergave;

    grdInvoer->setRowCount(int(w.invoer.size()));
    for (int i = 0; i < int(w.invoer.size()); ++i) {
        const InvoerWeergaveRij& r = w.invoer[i];
        // replace() changes a string in place, so it works on copies: the grid shows one line per
        // row, while FWeergave keeps the line breaks for the report.
        QString van = r.van, naar = r.naar;
        ZetRij(grdInvoer, i, {r.schermTitel, r.veld, van.replace(u'\n', u' '), naar.replace(u'\n', u' '), r.eenheid},
               {2, 3});
        // Qt::UserRole holds the input screen's number, which MarkeerProduct compares with the
        // changed groups. Row i must stay entry i of w.invoer, because MarkeerInvoer uses the row
        // number as an index; sorting the grid would break that.
        grdInvoer->item(i, 0)->setData(Qt::UserRole, r.scherm);
    }

    grdRecept->setRowCount(int(w.recept.size()));
    for (int i = 0; i < int(w.recept.size()); ++i) {
        const ReceptWeergaveRij& r = w.recept[i];
        ZetRij(grdRecept, i, {r.bakTitel, r.product, r.van, r.naar, r.verschil, r.procent, r.eenheid, r.status},
               {2, 3, 4, 5});
        // The cell shows bakTitel, but matching between the tabs goes by this key, which must
        // equal what BakNaam gives for the same bak.
        grdRecept->item(i, 0)->setData(Qt::UserRole, r.bak);
        if (r.gewijzigd)
            for (int k = 0; k < grdRecept->columnCount(); ++k)
                grdRecept->item(i, k)->setBackground(kGewijzigd);
    }

    // Causes: one column per changed group, then the interaction; the columns add up to the change.
    QStringList koppen{QStringLiteral("Product"), QStringLiteral("Bak"), QStringLiteral("Verschil")};
    koppen << w.groepen << QStringLiteral("samenspel") << QStringLiteral("Eenheid");
    // With two changed groups there are 7 columns: product, bak, total, two groups, samenspel and
    // unit. The header order must stay the same as the order in which cellen is filled below.
    grdOorzaken->setColumnCount(koppen.size());
    grdOorzaken->setHorizontalHeaderLabels(koppen);
    grdOorzaken->setRowCount(int(w.oorzaken.size()));
    for (int i = 0; i < int(w.oorzaken.size()); ++i) {
        const OorzaakWeergaveRij& o = w.oorzaken[i];
        QStringList cellen{o.product, o.bak == QLatin1String("injectieunit") ? QStringLiteral("Injectie unit")
                                                                             : QStringLiteral("Bak ") + o.bak,
                           o.totaal};
        // Walks the headers rather than o.delen, so a group without a part for this product still
        // adds an empty cell and the later values stay under their own header.
        for (const QString& g : w.groepen + QStringList{QStringLiteral("samenspel")}) {
            QString waarde;
            for (const OorzaakDeel& d : o.delen)
                if (d.groep == g)
                    waarde = d.verschil;
            cellen << waarde;
        }
        cellen << o.eenheid;
        QList<int> rechts;
        // Aligns the numbers right, from the total up to the column before the unit: with 7 cells
        // these are columns 2 to 5.
        for (int k = 2; k < cellen.size() - 1; ++k)
            rechts << k;
        ZetRij(grdOorzaken, i, cellen, rechts);
        grdOorzaken->item(i, 1)->setData(Qt::UserRole, o.bak);
    }

    grdDruppelwater->setRowCount(int(w.druppelwater.size()));
    for (int i = 0; i < int(w.druppelwater.size()); ++i) {
        const DruppelwaterWeergaveRij& r = w.druppelwater[i];
        ZetRij(grdDruppelwater, i, {r.naam, r.a, r.b, r.eenheid}, {1, 2});
        if (r.gewijzigd)
            for (int k = 0; k < 4; ++k)
                grdDruppelwater->item(i, k)->setBackground(kGewijzigd);
    }
    lblKosten->setText(w.kosten.isEmpty() ? QStringLiteral("Geen prijzen bekend in de catalogus (menu Meststoffen, "
                                                           "\"Meststoffen en prijzen\").")
                                          : QStringLiteral("Kosten in EUR (A -> B, verschil)\n") + w.kosten.join(u'\n'));
    // Widths are measured from the contents, so this comes after all rows are filled.
    for (QTableWidget* g : {grdInvoer, grdRecept, grdOorzaken, grdDruppelwater}) {
        g->resizeColumnsToContents();
        g->horizontalHeader()->setStretchLastSection(true);
    }
}

bool TfVergelijk::IsGemarkeerd(const QTableWidget* grid, int rij) const {
    // Looking at column 0 is enough, because markeer sets the flag on each filled cell of a row. A
    // row outside the grid has no item and counts as not marked.
    const QTableWidgetItem* c = grid->item(rij, 0);
    return c && c->data(Qt::UserRole + 1).toBool();
}

void TfVergelijk::markeer(QTableWidget* grid, int rij) {
    for (int k = 0; k < grid->columnCount(); ++k)
        if (QTableWidgetItem* c = grid->item(rij, k)) {
            // The flag sits at UserRole + 1, next to the key at UserRole, which must survive
            // marking. wisMarkering finds the marked cells by this flag, not by their colour.
            c->setData(Qt::UserRole + 1, true);
            c->setBackground(kMarkering);
        }
}

void TfVergelijk::wisMarkering() {
    // grdDruppelwater is left out because no row of it is ever marked.
    for (QTableWidget* g : {grdInvoer, grdRecept, grdOorzaken})
        for (int r = 0; r < g->rowCount(); ++r)
            for (int k = 0; k < g->columnCount(); ++k)
                if (QTableWidgetItem* c = g->item(r, k); c && c->data(Qt::UserRole + 1).toBool()) {
                    c->setData(Qt::UserRole + 1, false);
                    // Marking replaced the background, so it is worked out again: recipe rows with
                    // a change get their tint back, other cells the default. Grid row r is read as
                    // entry r of FWeergave.recept.
                    const bool gewijzigd = g == grdRecept && r < int(FWeergave.recept.size()) &&
                                           FWeergave.recept[r].gewijzigd;
                    c->setBackground(gewijzigd ? QBrush(kGewijzigd) : QBrush());
                }
}

// A field: its own row, and every product its group moved (recipe and causes).
void TfVergelijk::MarkeerInvoer(int rij) {
    // Clearing comes before the range check, so an invalid row still removes the old marks.
    wisMarkering();
    if (rij < 0 || rij >= int(FWeergave.invoer.size()))
        return;
    const int scherm = FWeergave.invoer[rij].scherm;
    // g becomes the position of this screen in groepen, and perGroep uses the same positions: with
    // groepen 3, 5 and screen 5, g is 1 and perGroep[1] is read. If the screen is not found, g
    // ends at groepen.size().
    std::size_t g = 0;
    while (g < FVergelijking.groepen.size() && FVergelijking.groepen[g] != scherm)
        ++g;
    for (int r = 0; r < grdInvoer->rowCount(); ++r)
        if (r == rij)
            markeer(grdInvoer, r);
    for (const ReceptVerschil& v : FVergelijking.recept) {
        // A difference without an entry for this group, or with exactly 0 there, was not moved by
        // it and stays unmarked.
        if (g >= v.perGroep.size() || v.perGroep[g] == 0)
            continue;
        const QString product = QString::fromStdString(v.product), bak = BakNaam(v.bak);
        for (QTableWidget* grid : {grdRecept, grdOorzaken}) {
            // Product and bak are compared together, so the same product in another bak is not
            // marked along with it.
            const int kProduct = grid == grdRecept ? 1 : 0, kBak = grid == grdRecept ? 0 : 1;
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, kProduct)->text() == product &&
                    grid->item(r, kBak)->data(Qt::UserRole).toString() == bak)
                    markeer(grid, r);
        }
    }
}

// A product: its rows on the recipe and the causes, and the fields of every group that moved it.
void TfVergelijk::MarkeerProduct(const QString& product, const QString& bak) {
    wisMarkering();
    for (QTableWidget* grid : {grdRecept, grdOorzaken}) {
        const int kProduct = grid == grdRecept ? 1 : 0, kBak = grid == grdRecept ? 0 : 1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, kProduct)->text() == product && grid->item(r, kBak)->data(Qt::UserRole).toString() == bak)
                markeer(grid, r);
    }
    // The reverse of MarkeerInvoer: from the product back to the groups with a share in its
    // change. A product without a difference in FVergelijking has only its own rows marked.
    for (const ReceptVerschil& v : FVergelijking.recept) {
        if (QString::fromStdString(v.product) != product || BakNaam(v.bak) != bak)
            continue;
        for (std::size_t g = 0; g < v.perGroep.size() && g < FVergelijking.groepen.size(); ++g) {
            if (v.perGroep[g] == 0)
                continue;
            // All input rows of the screen are marked, since the effect is known per group and not
            // per field. If a group changed three fields, all three light up.
            for (int r = 0; r < grdInvoer->rowCount(); ++r)
                if (grdInvoer->item(r, 0)->data(Qt::UserRole).toInt() == FVergelijking.groepen[g])
                    markeer(grdInvoer, r);
        }
    }
}

RapportDocument TfVergelijk::Rapport() const {
    // Uses the comparison now on display; while lGeldig is false FWeergave is empty, so callers
    // should check geldig() first.
    return BouwVergelijkingRapport(FWeergave, StandaardRapportKop(db, FProgrammaMap, FVersie));
}

void TfVergelijk::btnPrintenClick() {
    if (!lGeldig || !FPrintAanvraag)
        return;
    // The report is built from what the window shows when the print options ask for it.
    const VergelijkingWeergave w = FWeergave;
    // The lambda holds copies of the display data and texts plus a pointer to the database, and
    // not this, so a later choice in the window does not alter the report. The Database must still
    // exist when the lambda is called, because StandaardRapportKop runs only then.
    Database* d = &db;
    const QString map = FProgrammaMap, versie = FVersie;
    FPrintAanvraag([w, d, map, versie] { return BouwVergelijkingRapport(w, StandaardRapportKop(*d, map, versie)); },
                   QStringLiteral("Schema's vergelijken"));
}
