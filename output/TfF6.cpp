/*
 * Shows the result of a calculation in a modal dialog of three pages: the balance, the
 * injection-unit recipe and the tank recipe, with check and cost below the recipes. The
 * constructor builds the widgets once; toon() then fills them from an OverzichtGegevens, on
 * opening and again after a debug button. It keeps a copy in FGegevens, which the blink timer and
 * the page-change warning read later. Printing and exporting do not use that copy but run the
 * calculation again on the Werkset. Much is found by position, such as tab numbers, balance rows
 * and check panels, so the order of building matters.
 */
#include "TfF6.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "Meldingen.h"
#include "MestStofRegel.h"
#include "Opstarten.h"
#include "OverzichtRapport.h"
#include "OverzichtWaarschuwingen.h"
#include "ReceptKosten.h"
#include "ReceptOpmaak.h"
#include "SchemaExport.h"
#include "TProgrammaMap.h"
#include "Werkset.h"
#include "ExportKeuze.h"

namespace {

// vulPaneel deletes the labels that carry this mark before it refills a panel. Labels without it,
// such as "Bak A" and "Bak B", stay.
const char* kTag = "tag"; // run-time labels of the recipe panels carry tag 1

// The page colour becomes "transparent", so what lies behind the label shows through. The switch
// has no default, which lets a compiler point out a colour added to F6Kleur and forgotten here.
QString Kleur(F6Kleur k) {
    switch (k) {
    case F6Kleur::Zwart:
        return QStringLiteral("black");
    case F6Kleur::Blauw:
        return QStringLiteral("blue");
    case F6Kleur::Rood:
        return QStringLiteral("red");
    case F6Kleur::Geel:
        return QStringLiteral("yellow");
    case F6Kleur::Wit:
        return QStringLiteral("white");
    case F6Kleur::Paginakleur:
        break;
    }
    return QStringLiteral("transparent");
}

// The colours of a widget (its children follow), through its palette: a style sheet per label
// made the overview slow to open. Only what is given is set; the rest comes from the parent, and a
// widget without a background colour paints none.
void ZetKleuren(QWidget* w, const std::optional<QColor>& tekst,
                const std::optional<QColor>& achtergrond = {}) {
    // Starts from an empty palette, not the widget's own, so a call replaces what an earlier call
    // set. Giving a text colour alone takes an earlier background away, and giving neither puts
    // the widget back to its parent's colours.
    QPalette p;
    if (tekst)
        p.setColor(QPalette::WindowText, *tekst);
    if (achtergrond)
        p.setColor(QPalette::Window, *achtergrond);
    w->setPalette(p);
    w->setAutoFillBackground(achtergrond.has_value());
}

// Sets the text colour and, through ZetKleuren, removes a background the widget may have had.
void ZetKleur(QWidget* w, const char* kleur) {
    ZetKleuren(w, QColor(QLatin1String(kleur)));
}

// Applies what the run set on a label; properties it left alone stay, the colours as one set.
void Pas(QLabel* l, const F6Label& w) {
    // An empty optional leaves the label as it was, also as a previous run left it. toon()
    // therefore resets labels before it calls this.
    if (w.tekst)
        l->setText(QString::fromStdString(*w.tekst));
    if (w.zichtbaar)
        l->setVisible(*w.zichtbaar);
    // If the run gives one of the two colours, the other falls back to the parent's.
    if (w.tekstkleur || w.achtergrond)
        ZetKleuren(l, w.tekstkleur ? std::optional<QColor>(QColor(Kleur(*w.tekstkleur))) : std::nullopt,
                   w.achtergrond ? std::optional<QColor>(QColor(Kleur(*w.achtergrond))) : std::nullopt);
}

QLabel* Label(const QString& tekst, QWidget* ouder, bool vet = false) {
    auto* l = new QLabel(tekst, ouder);
    if (vet) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A cell that keeps its place when it blinks out.
QLabel* Cel(QWidget* ouder) {
    auto* l = new QLabel(ouder);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(56);
    ZetKleur(l, "blue");
    QSizePolicy p = l->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    l->setSizePolicy(p);
    return l;
}

// Lets a widget keep its room in the layout while hidden, so that blinking does not make the lines
// below it jump.
void Behoud(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

} // namespace

// Builds the pages in tab order, because toon() addresses them by number: 0 balance, 1 injection
// unit, 2 tank. The check and cost blocks come last, as they are put into pages that must exist by
// then.
TfF6::TfF6(Werkset& werkset, Meldingen& meldingen, QString programmaMap, QWidget* parent)
    : QDialog(parent), ws(werkset), FMeldingen(meldingen), FProgrammaMap(std::move(programmaMap)) {
    setObjectName(QStringLiteral("fF6"));
    setWindowTitle(QStringLiteral("Overzicht berekening"));
    setModal(true);
    QFont f(QStringLiteral("Tahoma"), 10);
    setFont(f);

    pgOverzicht = new QTabWidget(this);
    pgOverzicht->setObjectName(QStringLiteral("pgOverzicht"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(pgOverzicht);

    tmrKnipper = new QTimer(this);
    tmrKnipper->setObjectName(QStringLiteral("tmrKnipper"));
    tmrKnipper->setInterval(500);
    connect(tmrKnipper, &QTimer::timeout, this, &TfF6::Knipper);

    bouwBalansPagina();
    bouwInjectiePagina();
    bouwBakPagina();
    bouwControleEnKosten();

    // The buttons follow the visibility rules; they can be pressed once there is somewhere to
    // hand the report to.
    connect(btnPrint62Inj, &QPushButton::clicked, this, &TfF6::btnPrint62InjClick);
    connect(btnPrinten, &QPushButton::clicked, this, &TfF6::btnPrintenClick);
    // Starts without a print handler, which disables both print buttons and gives them a tooltip
    // that says why.
    setPrintAanvraag({});

    // Connected after the pages are built: adding the first tab already emits currentChanged, and
    // PaginaGewijzigd uses panels and buttons of the later pages.
    connect(pgOverzicht, &QTabWidget::currentChanged, this, &TfF6::PaginaGewijzigd);
    // The pages have added their debug buttons to debugKnoppen by now; this hides them until
    // setDebug(true).
    setDebug(false);
    resize(960, 700);
}

// Page 1: the balance, the date and the remark.
void TfF6::bouwBalansPagina() {
    QLabel* titel = nullptr;
    tbshtScherm61 = maakPagina(QStringLiteral("Overzicht berekening"), &titel, nullptr);
    tbshtScherm61->setObjectName(QStringLiteral("tbshtScherm61"));
    {
        auto* v = static_cast<QVBoxLayout*>(tbshtScherm61->layout());
        // maakPagina leaves the title band at index 0 and the button row last. Inserting from 1
        // upwards puts the content between them, in the order written here.
        int i = 1;
        v->insertWidget(i++, maakBalans());
        auto* datum = new QHBoxLayout;
        datum->addWidget(Label(QStringLiteral("Datum:"), tbshtScherm61));
        // The pages each add their own date label to this list, and toon() gives them the same
        // moment in one loop.
        lblDatum << Label(QString(), tbshtScherm61);
        datum->addWidget(lblDatum.last());
        datum->addStretch(1);
        v->insertLayout(i++, datum);
        dtOpmerkingOver = new QPlainTextEdit(tbshtScherm61);
        dtOpmerkingOver->setObjectName(QStringLiteral("dtOpmerkingOver"));
        dtOpmerkingOver->setReadOnly(true);
        dtOpmerkingOver->setMaximumHeight(60);
        v->insertWidget(i++, dtOpmerkingOver);
        // Takes up the spare height, so the content stays at the top and the button row at the
        // bottom.
        v->insertStretch(i++, 1);
    }
    pgOverzicht->addTab(tbshtScherm61, QStringLiteral("Overzicht berekening"));
}

// Page 2: the injection-unit recipe with its warnings, the date and the remark.
void TfF6::bouwInjectiePagina() {
    QLabel* titel = nullptr;
    tbshtScherm62 = maakPagina(QStringLiteral("Recept injectie unit"), &titel, &btnPrint62Inj);
    tbshtScherm62->setObjectName(QStringLiteral("tbshtScherm62"));
    btnPrint62Inj->setObjectName(QStringLiteral("btnPrint62Inj"));
    {
        auto* v = static_cast<QVBoxLayout*>(tbshtScherm62->layout());
        int i = 1;
        v->insertWidget(i++, Label(QStringLiteral("Recept injectie unit voor 100 kubieke meter gietwater"),
                                   tbshtScherm62, true));
        // Made without a parent, as the scroll area takes ownership in setWidget.
        pnlInjectieUnit = new QWidget;
        pnlInjectieUnit->setObjectName(QStringLiteral("pnlInjectieUnit"));
        auto* scroll = new QScrollArea(tbshtScherm62);
        scroll->setWidget(pnlInjectieUnit);
        // Not resizable: vulPaneel places labels at fixed positions and sets the panel's size
        // itself. The scroll area would otherwise override that size.
        scroll->setWidgetResizable(false);
        scroll->setMinimumHeight(120); // the recipe comes first; the check below scrolls on its own
        v->insertWidget(i++, scroll, 3);
        lblExtraDecimaalInj = Label(QString::fromUtf8(kExtraDecimaalNoot), tbshtScherm62);
        lblExtraDecimaalInj->setObjectName(QStringLiteral("lblExtraDecimaalInj"));
        lblExtraDecimaalInj->setWordWrap(true);
        lblExtraDecimaalInj->hide();
        v->insertWidget(i++, lblExtraDecimaalInj);
        lblSchema = Label(QStringLiteral("Schema kan niet omdat NO3 te laag is"), tbshtScherm62, true);
        lblSchema->setObjectName(QStringLiteral("lblSchema"));
        ZetKleur(lblSchema, "red");
        lblSalpWarning =
            Label(QStringLiteral("De Salpeterzuurgift is negatief; los dit op! "), tbshtScherm62, true);
        lblSalpWarning->setObjectName(QStringLiteral("lblSalpWarning"));
        ZetKleur(lblSalpWarning, "red");
        // This warning blinks on the timer, so it keeps its room; lblSchema does not blink and
        // gives its room up when hidden.
        Behoud(lblSalpWarning);
        v->insertWidget(i++, lblSchema);
        v->insertWidget(i++, lblSalpWarning);
        v->insertWidget(
            i++, Label(QStringLiteral("Berekend volgens intern verslag nr. 13 Proefstation Naaldwijk! "),
                       tbshtScherm62));
        auto* datum = new QHBoxLayout;
        datum->addWidget(Label(QStringLiteral("Datum:"), tbshtScherm62));
        lblDatum << Label(QString(), tbshtScherm62);
        datum->addWidget(lblDatum.last());
        datum->addStretch(1);
        v->insertLayout(i++, datum);
        dtOpmerkingInj = new QPlainTextEdit(tbshtScherm62);
        dtOpmerkingInj->setObjectName(QStringLiteral("dtOpmerkingInj"));
        dtOpmerkingInj->setReadOnly(true);
        dtOpmerkingInj->setMaximumHeight(60);
        v->insertWidget(i++, dtOpmerkingInj);
    }
    pgOverzicht->addTab(tbshtScherm62, QStringLiteral("Recept injectie unit"));
}

// Page 3: the tank recipe with its heading, the export button and the two tank columns.
void TfF6::bouwBakPagina() {
    tbshtScherm63Vast = maakPagina(QStringLiteral("Recept A/B bak"), &lblTitel63, &btnPrinten);
    tbshtScherm63Vast->setObjectName(QStringLiteral("tbshtScherm63Vast"));
    lblTitel63->setObjectName(QStringLiteral("lblTitel63"));
    btnPrinten->setObjectName(QStringLiteral("btnPrinten"));
    // The scheme's inputs, recipe and check as CSV or xlsx, beside the print button.
    btnExporteren = new QPushButton(QStringLiteral("E&xporteren"), btnPrinten->parentWidget());
    btnExporteren->setObjectName(QStringLiteral("btnExporteren"));
    btnExporteren->setAutoDefault(false);
    // Searches the page's layouts for the one that holds the print button, since maakPagina does
    // not hand that layout out. indexOf gives -1 for the others. Inserting at the button's own
    // index puts the export button to its left.
    for (QHBoxLayout* onder : tbshtScherm63Vast->findChildren<QHBoxLayout*>())
        if (const int i = onder->indexOf(btnPrinten); i >= 0)
            onder->insertWidget(i, btnExporteren);
    // An empty path means there is no file to write to, and then nothing is exported.
    connect(btnExporteren, &QPushButton::clicked, this, [this] {
        const QString pad = VraagExportBestand(this, QStringLiteral("Schema exporteren"), QStringLiteral("schema.csv"),
                                               kiesExportBestand);
        if (!pad.isEmpty())
            ExporteerNaar(pad);
    });
    {
        auto* v = static_cast<QVBoxLayout*>(tbshtScherm63Vast->layout());
        int i = 1;
        v->insertWidget(i++, Label(QStringLiteral("Recept A/B Bak"), tbshtScherm63Vast, true));
        auto* kop = new QGridLayout;
        kop->addWidget(Label(QStringLiteral("Bakgrootte:"), tbshtScherm63Vast), 0, 0);
        lblBakgrootte = Label(QString(), tbshtScherm63Vast);
        lblBakgrootte->setObjectName(QStringLiteral("lblBakgrootte"));
        auto* grootte = new QHBoxLayout;
        grootte->addWidget(lblBakgrootte);
        grootte->addWidget(Label(QStringLiteral("liter"), tbshtScherm63Vast));
        grootte->addStretch(1);
        kop->addLayout(grootte, 0, 1);
        kop->addWidget(Label(QStringLiteral("Datum:"), tbshtScherm63Vast), 0, 2);
        lblDatum << Label(QString(), tbshtScherm63Vast);
        kop->addWidget(lblDatum.last(), 0, 3);
        kop->addWidget(Label(QStringLiteral("Concentratie bakvulling:"), tbshtScherm63Vast), 1, 0);
        lblConcentratie = Label(QString(), tbshtScherm63Vast);
        lblConcentratie->setObjectName(QStringLiteral("lblConcentratie"));
        auto* conc = new QHBoxLayout;
        conc->addWidget(lblConcentratie);
        conc->addWidget(Label(QStringLiteral("%"), tbshtScherm63Vast));
        conc->addStretch(1);
        kop->addLayout(conc, 1, 1);
        kop->setColumnStretch(4, 1);
        // The remark beside the tank size, so the recipe below keeps the height it needs.
        dtOpmerkingVast = new QPlainTextEdit(tbshtScherm63Vast);
        dtOpmerkingVast->setObjectName(QStringLiteral("dtOpmerkingVast"));
        dtOpmerkingVast->setReadOnly(true);
        dtOpmerkingVast->setMaximumHeight(48);
        auto* kopRij = new QHBoxLayout;
        kopRij->addLayout(kop, 0);
        kopRij->addWidget(dtOpmerkingVast, 1);
        v->insertLayout(i++, kopRij);
        lblSchema631vast = Label(QString(), tbshtScherm63Vast, true);
        lblSchema631vast->setObjectName(QStringLiteral("lblSchema631vast"));
        lblSchema632vast = Label(QString(), tbshtScherm63Vast, true);
        lblSchema632vast->setObjectName(QStringLiteral("lblSchema632vast"));
        v->insertWidget(i++, lblSchema631vast);
        v->insertWidget(i++, lblSchema632vast);
        pnlCalculation = new QWidget;
        pnlCalculation->setObjectName(QStringLiteral("pnlCalculation"));
        // The tank headings are part of the panel, above the two columns.
        auto* bakA = Label(QStringLiteral("Bak A"), pnlCalculation, true);
        bakA->move(10, 0);
        auto* bakB = Label(QStringLiteral("Bak B"), pnlCalculation, true);
        bakB->move(kSchermKolomB, 0);
        auto* scroll = new QScrollArea(tbshtScherm63Vast);
        scroll->setWidget(pnlCalculation);
        scroll->setWidgetResizable(false);
        scroll->setMinimumHeight(120); // the recipe comes first; the check below scrolls on its own
        v->insertWidget(i++, scroll, 3);
        lblExtraDecimaalBak = Label(QString::fromUtf8(kExtraDecimaalNoot), tbshtScherm63Vast);
        lblExtraDecimaalBak->setObjectName(QStringLiteral("lblExtraDecimaalBak"));
        lblExtraDecimaalBak->setWordWrap(true);
        lblExtraDecimaalBak->hide();
        v->insertWidget(i++, lblExtraDecimaalBak);
    }
    pgOverzicht->addTab(tbshtScherm63Vast, QStringLiteral("Recept A/B bak"));
}

// The recipe check and the cost below the recipes of pages 2 and 3.
void TfF6::bouwControleEnKosten() {
    // The recipe check below the recipes: the injection unit's on page 2, the tank's on page 3.
    for (QWidget* p : {tbshtScherm62, tbshtScherm63Vast}) {
        auto* controle = new QWidget(p);
        controle->setObjectName(QStringLiteral("pnlControleRecept"));
        auto* raster = new QGridLayout(controle);
        raster->setContentsMargins(0, 4, 0, 0);
        raster->setHorizontalSpacing(16);
        raster->setVerticalSpacing(1);
        auto* rol = new QScrollArea(p);
        rol->setWidget(controle);
        rol->setWidgetResizable(true);
        rol->setFrameShape(QFrame::NoFrame);
        rol->setMinimumHeight(110); // title, verdict and the first finding stay in view
        rol->hide();
        auto* v = static_cast<QVBoxLayout*>(p->layout());
        // Inserted just before the last item, which is the button row. The cost loop below does
        // the same later and so ends up between the check and the buttons. With stretch 3 for the
        // recipe, 1 for the check and 0 for the cost, spare height goes mostly to the recipe.
        v->insertWidget(v->count() - 1, rol, 1);
        pnlControle << controle;
    }
    // The cost, beside the recipe check: one block of aligned text per page.
    for (QWidget* p : {tbshtScherm62, tbshtScherm63Vast}) {
        auto* kosten = new QLabel(p);
        kosten->setObjectName(p == tbshtScherm62 ? QStringLiteral("lblKosten62")
                                                 : QStringLiteral("lblKosten63"));
        // A fixed-width font, because the cost lines are aligned as text.
        kosten->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        kosten->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* rol = new QScrollArea(p);
        rol->setWidget(kosten);
        rol->setWidgetResizable(true);
        rol->setFrameShape(QFrame::NoFrame);
        rol->setMaximumHeight(130);
        rol->hide();
        auto* v = static_cast<QVBoxLayout*>(p->layout());
        v->insertWidget(v->count() - 1, rol, 0);
        (p == tbshtScherm62 ? lblKosten62 : lblKosten63) = kosten;
    }
}

// Makes the frame the three pages share: a title band on top and a button row at the bottom,
// nothing between. Callers rely on those two being the first and last item of a QVBoxLayout.
// titelLabel and print are optional outputs; with a null print the page gets no print button, as
// on the balance page.
QWidget* TfF6::maakPagina(const QString& titel, QLabel** titelLabel, QPushButton** print) {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    // Title band.
    auto* band = new QWidget(p);
    band->setAutoFillBackground(true);
    band->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ZetKleuren(band, QColor(Qt::white), QColor(0x2f, 0x5f, 0x8f));
    auto* b = new QHBoxLayout(band);
    QLabel* t = Label(titel, band, true);
    QFont f = t->font();
    f.setPointSize(14);
    t->setFont(f);
    b->addWidget(t);
    b->addStretch(1);
    // soort is passed to debugModus and from there into iSoortProgramma: 1 for liquid, 2 for
    // solid. The buttons come on the title band of all three pages and are shown or hidden
    // together.
    for (const auto& [tekst, soort] :
         {std::pair{QStringLiteral("Vloeibaar T"), 1}, {QStringLiteral("Vast F"), 2}}) {
        auto* k = new QPushButton(tekst, band);
        k->setObjectName(soort == 1 ? QStringLiteral("btnDebugVloeibaar") : QStringLiteral("btnDebugVast"));
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, [this, s = soort] { debugModus(s); });
        debugKnoppen << k;
        b->addWidget(k);
    }
    if (titelLabel)
        *titelLabel = t;
    v->addWidget(band);

    // Bottom band.
    auto* onder = new QHBoxLayout;
    onder->addWidget(Label(QStringLiteral("Actief gewas:"), p));
    lblGewas << Label(QString(), p, true);
    lblGewas.last()->setObjectName(QStringLiteral("BestandGewas"));
    onder->addWidget(lblGewas.last());
    lblHistorie << Label(QString(), p);
    ZetKleur(lblHistorie.last(), "red");
    onder->addWidget(lblHistorie.last());
    onder->addStretch(1);
    if (print) {
        *print = new QPushButton(QStringLiteral("Printen en mail"), p);
        (*print)->setAutoDefault(false);
        onder->addWidget(*print);
    }
    auto* sluiten = new QPushButton(QStringLiteral("Sluiten"), p);
    sluiten->setObjectName(QStringLiteral("btnSluiten"));
    // Buttons in a dialog are auto-default unless told otherwise; Enter could then press one that
    // happens to have the focus.
    sluiten->setAutoDefault(false);
    connect(sluiten, &QPushButton::clicked, this, &QDialog::reject);
    onder->addWidget(sluiten);
    v->addLayout(onder);
    return p;
}

// Builds the balance grid and records its cells in celHoofd and celSpoor, a vector per row. toon()
// fills them by index, so the rij calls must follow the row order of the calculated balance.
// Column 0 holds the row label, 1 to 9 the figures, 10 the percent signs.
QWidget* TfF6::maakBalans() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("grdBalans"));
    auto* g = new QGridLayout(w);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(1);
    int r = 0;
    // Writes a heading row: the group in column 0 and the names from column 1, right-aligned like
    // the figures below them.
    const auto koppen = [&](const QStringList& namen, const QString& groep) {
        g->addWidget(Label(groep, w, true), r, 0);
        for (int k = 0; k < namen.size(); ++k) {
            QLabel* l = Label(namen[k], w, true);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->addWidget(l, r, k + 1);
        }
        ++r;
    };
    // Adds one row of cells and moves r on, so code after it reaches the same row as r - 1. A row
    // with a single cell starts at column 9, under "EC:".
    const auto rij = [&](const QString& label, int cellen, int eersteKolom,
                         std::vector<std::vector<QLabel*>>& doel) {
        g->addWidget(Label(label, w), r, 0);
        std::vector<QLabel*> rijCellen;
        for (int k = 0; k < cellen; ++k) {
            QLabel* c = Cel(w);
            // r counts on through both halves of the grid, so these names stay unique: the first
            // cell is cel_1_0, below the headings in row 0.
            c->setObjectName(QStringLiteral("cel_%1_%2").arg(r).arg(k));
            g->addWidget(c, r, eersteKolom + k);
            rijCellen.push_back(c);
        }
        doel.push_back(rijCellen);
        ++r;
    };
    koppen({"H3O+", "NO3-", "H2PO4-", "SO4- -", "NH4+", "K+", "Ca++", "Mg++", "EC:"},
           QStringLiteral("Geg. hoofdelementen:"));
    rij(QStringLiteral("Stand. voedingsopl:"), 9, 1, celHoofd);
    rij(QStringLiteral("Teelt aanpassing:"), 9, 1, celHoofd);
    rij(QStringLiteral("Bij EC gewenst:"), 9, 1, celHoofd);
    rij(QStringLiteral("EC ingesteld:"), 1, 9, celHoofd);
    g->addWidget(Label(QStringLiteral("Inbreng watersoort:"), w, true), r++, 0);
    rij(QStringLiteral("Drainwater:"), 9, 1, celHoofd);
    // Must come straight after the drain row: the last cell of the last row is then the drain
    // share in column 9. After the next rij call the same expression would give another cell.
    lblDrainCel = celHoofd.back().back();
    lblDrainCel->setObjectName(QStringLiteral("lblDrainCel"));
    g->addWidget(Label(QStringLiteral("%"), w), r - 1, 10);
    rij(QStringLiteral("Oppervlakte water:"), 9, 1, celHoofd);
    g->addWidget(Label(QStringLiteral("%"), w), r - 1, 10);
    rij(QStringLiteral("Leiding/Bronwater:"), 9, 1, celHoofd);
    g->addWidget(Label(QStringLiteral("%"), w), r - 1, 10);
    rij(QStringLiteral("Regenwater:"), 1, 9, celHoofd);
    g->addWidget(Label(QStringLiteral("%"), w), r - 1, 10);
    // Eight cells, without one for the EC. This has to remain the last row put into celHoofd,
    // because toon() and Knipper() reach it with back().
    rij(QStringLiteral("Uit meststoffen:"), 8, 1, celHoofd);
    lblDrainProcMelding = Label(QString(), w, true);
    lblDrainProcMelding->setObjectName(QStringLiteral("lblDrainProcMelding"));
    // Its yellow comes with its message (a run that lowers the share to 0 gives none).
    ZetKleuren(lblDrainProcMelding, QColor(Qt::red));
    lblDrainProcMelding->hide();
    // Blinks, so its room is kept while hidden. lblWaterOvermaat below does not blink and takes
    // room only when there is a message.
    Behoud(lblDrainProcMelding);
    g->addWidget(lblDrainProcMelding, r++, 0, 1, 11);
    lblWaterOvermaat = Label(QString(), w, true);
    lblWaterOvermaat->setObjectName(QStringLiteral("lblWaterOvermaat"));
    ZetKleuren(lblWaterOvermaat, QColor(Qt::red), QColor(Qt::yellow));
    lblWaterOvermaat->setWordWrap(true);
    lblWaterOvermaat->hide();
    g->addWidget(lblWaterOvermaat, r++, 0, 1, 11);
    g->setRowMinimumHeight(r++, 12);
    koppen({"Fe", "Mn", "Zn", "B", "Cu", "Mo", "Na+", "Cl-", "Si"}, QStringLiteral("Geg. spoorelementen:"));
    for (const char* label : {"Stand. voedingsopl:", "Teelt aanpassing:", "Bij EC gewenst:", "Drainwater:",
                              "Oppervlakte water:", "Leiding/Bronwater:", "Uit meststoffen:"})
        rij(QString::fromUtf8(label), 9, 1, celSpoor);
    // The empty column 11 takes the spare width, so the figures stay close together when the
    // window is widened.
    g->setColumnStretch(11, 1);
    return w;
}

void TfF6::setDebug(bool lDebug) {
    for (QPushButton* k : debugKnoppen)
        k->setVisible(lDebug);
}

// Takes over the function that receives a report to print. An empty one is allowed: it disables
// both buttons and explains that in their tooltip.
void TfF6::setPrintAanvraag(PrintAanvraag aanvraag) {
    FPrintAanvraag = std::move(aanvraag);
    for (QPushButton* b : {btnPrint62Inj, btnPrinten}) {
        b->setEnabled(bool(FPrintAanvraag));
        b->setToolTip(FPrintAanvraag
                          ? QString()
                          : QStringLiteral("Printen en mailen van het recept is niet beschikbaar."));
    }
}

void TfF6::btnPrint62InjClick() {
    Printen(true);
}

void TfF6::btnPrintenClick() {
    Printen(false);
}

// Gathers the data for one of the two reports and hands a builder to the print handler, which can
// call it as often as it needs. Nothing is printed here.
void TfF6::Printen(bool lInjectieUnit) {
    if (!FPrintAanvraag)
        return;
    // A fresh run on the set as it stands, the drain analysis made current (never stored), the
    // header, grid, warnings, recipe, drain block and the tank page's remark: all gathered here
    // once; the print options rebuild the pages from it each time they output them.
    OverzichtPrint p = OverzichtVoorPrint(ws, QString::fromLatin1(cVersieString));
    // The run met a damaged page while reading, so its figures must not go into a report.
    if (ws.lBeschadigdeLeesfout)
        return;
    // Taken from the tank page for both reports, also when the injection unit is printed.
    p.opmerking = dtOpmerkingVast->toPlainText();
    const QString naam = lInjectieUnit ? cDocumentInjectieUnit : cDocumentMeststoffen;
    // The builder holds its own copy of the data and refers to neither the dialog nor ws, so later
    // changes there do not reach the report. It is mutable because each call puts the current time
    // in the header: a report built again later carries the later time.
    const RapportBouwer bouwer = [p, lInjectieUnit]() mutable {
        p.kop.printDatum = QDateTime::currentDateTime();
        return lInjectieUnit ? TfPrintOverzichtI(p) : TfPrintOverzichtAlgemeen(p);
    };
    FPrintAanvraag(bouwer, naam);
}

// SchemaExportTabellen runs the calculation again on ws, so the file follows the set as it stands
// and not the figures kept in FGegevens. A failure is reported to the user here; the result tells
// the caller the same.
bool TfF6::ExporteerNaar(const QString& sPad) {
    QString fout;
    if (!SchrijfExport(sPad, SchemaExportTabellen(ws), fout)) {
        FMeldingen.fout(fout.toStdString());
        return false;
    }
    return true;
}

// Calculates and fills the window without showing it; Open() adds the modal loop.
void TfF6::Voorbereiden() {
    toon(BerekenOverzicht(ws));
}

int TfF6::Open() {
    Voorbereiden();
    // A read that met a damaged page has been told; an overview of nothing is not shown.
    if (ws.lBeschadigdeLeesfout)
        return QDialog::Rejected;
    return exec();
}

void TfF6::debugModus(int iSoortProgramma) {
    // Set before the run, which gets its settings through ws; the pages are then filled again with
    // the outcome.
    ws.inst.iSoortProgramma = iSoortProgramma;
    toon(BerekenOverzicht(ws, false));
}

// Shows one run in full. Since the same window can be filled several times, things are first put
// back to a neutral state and then changed by what the run decided. The blink timer is stopped
// first and started last, so that Knipper() does not work on a half-filled window.
void TfF6::toon(const OverzichtGegevens& g) {
    FGegevens = g;
    tmrKnipper->stop();
    {
        // Goes back to the balance without PaginaGewijzigd running. With page 0 current, hiding
        // tab 1 further down cannot force a change of page either.
        const QSignalBlocker blok(pgOverzicht);
        pgOverzicht->setCurrentIndex(0);
    }

    // Balance grid.
    const auto vul = [](std::vector<std::vector<QLabel*>>& cellen, const std::vector<F6BalansRij>& rijen) {
        // Bounded by the grid and by the data, so a difference in size does no harm; a cell
        // without a figure is emptied. Colour and visibility are reset too, as the last run may
        // have coloured the cell or stopped halfway a blink.
        for (std::size_t r = 0; r < cellen.size() && r < rijen.size(); ++r)
            for (std::size_t k = 0; k < cellen[r].size(); ++k) {
                QLabel* c = cellen[r][k];
                c->setText(k < rijen[r].cellen.size() ? QString::fromStdString(rijen[r].cellen[k])
                                                      : QString());
                ZetKleur(c, "blue");
                c->setVisible(true);
            }
    };
    vul(celHoofd, g.balans.hoofdelementen);
    vul(celSpoor, g.balans.spoorelementen);
    // The colours of the fertiliser row come after vul, which has just turned the whole grid blue.
    std::vector<QLabel*>& mest = celHoofd.back();
    for (std::size_t k = 0; k < mest.size() && k < g.balans.uitMeststoffenKleur.size(); ++k)
        ZetKleuren(mest[k], QColor(Kleur(g.balans.uitMeststoffenKleur[k])));

    // What the run decided: pages, titles, warning labels, drain cell.
    const F6Weergave& w = g.weergave;
    pgOverzicht->setTabVisible(1, w.tbshtScherm62Zichtbaar);
    const QString titel63 = QString::fromStdString(w.tbshtScherm63VastTitel);
    pgOverzicht->setTabText(2, titel63);
    lblTitel63->setText(titel63);
    // Pas changes only what the run has set. Without this reset a warning from the previous run
    // would stay on screen when the new run says nothing about it.
    lblSchema->setVisible(false);
    lblSalpWarning->setVisible(false);
    lblSchema631vast->clear();
    lblSchema632vast->clear();
    ZetKleuren(lblSchema631vast, std::nullopt);
    ZetKleuren(lblSchema632vast, std::nullopt);
    Pas(lblSchema, w.lblSchema);
    Pas(lblSalpWarning, w.lblSalpWarning);
    Pas(lblSchema631vast, w.lblSchema631vast);
    Pas(lblSchema632vast, w.lblSchema632vast);
    // A warning that blinks keeps its place; without one the lines take no room above the recipe.
    for (QLabel* l : {lblSchema631vast, lblSchema632vast}) {
        QSizePolicy p = l->sizePolicy();
        p.setRetainSizeWhenHidden(!l->text().isEmpty());
        l->setSizePolicy(p);
        if (l->text().isEmpty())
            l->hide();
    }
    // After vul, since this is also a cell of the grid: the run may replace its text or colour.
    Pas(lblDrainCel, w.drainCel);
    // The message first, then its colour: no yellow bar without a text, nor a text of a run before.
    lblDrainProcMelding->clear();
    ZetKleuren(lblDrainProcMelding, QColor(Qt::red));
    Pas(lblDrainProcMelding, w.lblDrainProcMelding);
    // Several messages become one text, one to a line. Without messages the text is empty and the
    // label is hidden.
    std::string overmaat;
    for (const std::string& m : w.waterOvermaat)
        overmaat += (overmaat.empty() ? "" : "\n") + m;
    lblWaterOvermaat->setText(QString::fromStdString(overmaat));
    lblWaterOvermaat->setVisible(!overmaat.empty());
    lblBakgrootte->setText(QString::fromStdString(w.Bakgrootte));
    lblConcentratie->setText(QString::fromStdString(w.ConcentratieBakvulling));

    const QString moment = QLocale().toString(g.moment, QLocale::ShortFormat);
    for (QLabel* l : lblDatum)
        l->setText(moment);
    for (QLabel* l : lblGewas)
        l->setText(g.gewas);
    for (QLabel* l : lblHistorie)
        l->setText(g.historieMelding);
    for (QPlainTextEdit* m : {dtOpmerkingOver, dtOpmerkingInj, dtOpmerkingVast})
        m->setPlainText(g.opmerking);

    // Recipe panels, built afresh.
    vulPaneel(pnlCalculation, g.tabellen.tBakvulling, 13);
    vulPaneel(pnlInjectieUnit, g.tabellen.tInjectieUnit, 3);
    lblExtraDecimaalBak->setVisible(HeeftExtraDecimaal(g.tabellen.tBakvulling));
    lblExtraDecimaalInj->setVisible(HeeftExtraDecimaal(g.tabellen.tInjectieUnit));
    for (QWidget* p : {pnlCalculation, pnlInjectieUnit}) {
        p->setVisible(true);
        // The recipe takes the height it needs, up to what the window has: no blank space beside a
        // recipe that scrolls. The check below keeps room for its verdict.
        if (auto* rol = qobject_cast<QScrollArea*>(p->parentWidget() ? p->parentWidget()->parentWidget()
                                                                     : nullptr))
            rol->setMaximumHeight(p->height() + 2 * rol->frameWidth() +
                                  rol->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    }
    for (QPushButton* b : {btnPrint62Inj, btnPrinten})
        b->setVisible(true);

    // Both blocks are emptied first, because the run need not contain a check for each recipe; an
    // old verdict would otherwise stay.
    toonControle(pnlControle[0], nullptr);
    toonControle(pnlControle[1], nullptr);
    for (const ControleUitkomst& u : g.controle) {
        // Passed on one at a time, so it stays known which recipe a block belongs to and hence
        // which page it goes to. The pointer into blok is needed only during the call, as
        // toonControle copies the texts into labels.
        const std::vector<ControleWeergave> blok = ControleVoorOverzicht({u});
        if (!blok.empty())
            toonControle(u.recept == ControleRecept::InjectieUnit ? pnlControle[0] : pnlControle[1],
                         &blok.front());
    }

    // Without cost lines there is no heading either, and the scroll area around the label is
    // hidden so that it takes no room.
    const auto toonKosten = [](QLabel* l, const std::vector<std::string>& regels) {
        QStringList t;
        for (const std::string& r : regels)
            t << QString::fromStdString(r);
        if (!t.isEmpty())
            t.prepend(QStringLiteral("Kosten (EUR, prijzen van de catalogus op de datum van de set)"));
        l->setText(t.join(u'\n'));
        if (QWidget* rol = l->parentWidget() ? l->parentWidget()->parentWidget() : nullptr)
            rol->setVisible(!t.isEmpty());
    };
    // For a recipe that is not liquid an empty list is passed, which hides the cost block of page
    // 2.
    toonKosten(lblKosten62, g.vloeibaar() ? KostenInjectieRegels(g.kosten) : std::vector<std::string>{});
    toonKosten(lblKosten63, KostenBakRegels(g.kosten));

    if (w.knipperTimerAan)
        tmrKnipper->start();
}

// Rebuilds a check block from nothing; a null blok empties and hides it. r is the next free grid
// row, and the helper regel moves it on while cel leaves that to the caller.
void TfF6::toonControle(QWidget* paneel, const ControleWeergave* blok) {
    auto* raster = static_cast<QGridLayout*>(paneel->layout());
    // takeAt hands over the layout item but does not delete its widget, so both are deleted here;
    // otherwise the old labels would stay visible in the panel.
    while (QLayoutItem* item = raster->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The block stands in its own scroll area (viewport, then the area itself).
    paneel->setVisible(blok != nullptr);
    if (QWidget* rol = paneel->parentWidget() ? paneel->parentWidget()->parentWidget() : nullptr)
        rol->setVisible(blok != nullptr);
    if (!blok)
        return;
    QFont gewoon(QStringLiteral("Tahoma"), 10);
    QFont vet = gewoon;
    vet.setBold(true);
    const auto cel = [&](const QString& tekst, int r, int k, bool lVet, Qt::Alignment a, const char* kleur) {
        auto* l = new QLabel(tekst, paneel);
        l->setFont(lVet ? vet : gewoon);
        l->setAlignment(a | Qt::AlignVCenter);
        ZetKleur(l, kleur);
        raster->addWidget(l, r, k);
        return l;
    };
    int r = 0;
    // Seven columns of figures and an empty eighth that takes the spare width. Full-width texts
    // span all eight, so a long sentence does not widen a single column.
    const int breed = 8;
    auto* kop =
        new QLabel(QStringLiteral("%1: %2").arg(QLatin1String(kControleKop), QString::fromStdString(blok->titel)),
                   paneel);
    kop->setFont(vet);
    ZetKleur(kop, "black");
    kop->setProperty("kop", true);
    raster->addWidget(kop, r++, 0, 1, breed); // across the columns, which stay as wide as their figures
    // Adds a text across the full width, bold for a warning, and returns the label so that the
    // caller can name it.
    const auto regel = [&](const ControleWeergaveRegel& rg, bool lVet, const char* kleur) {
        auto* l = new QLabel(QString::fromStdString(rg.tekst), paneel);
        l->setFont(lVet || rg.waarschuwing ? vet : gewoon);
        ZetKleur(l, kleur);
        l->setWordWrap(true);
        raster->addWidget(l, r++, 0, 1, breed);
        return l;
    };
    // The verdict first, in the colour of its meaning; then what makes it fail.
    regel(blok->oordeel, true, blok->klopt ? "darkgreen" : "red")->setObjectName(QStringLiteral("lblOordeel"));
    // Its two statements, each in the colour of its own truth.
    for (const ControleWeergaveRegel& u : blok->uitspraken)
        regel(u, false, u.waarschuwing ? "red" : "darkgreen")->setObjectName(QStringLiteral("lblUitspraak"));
    for (const ControleWeergaveRegel& b : blok->bevindingen)
        regel(b, false, "red");
    if (!blok->rijen.empty()) {
        // Group headings: the first stands above the columns wanted, supplied and difference (2 to
        // 4), the second above target and predicted (5 and 6).
        cel(QStringLiteral("Uit meststoffen"), r, 2, true, Qt::AlignLeft, "black");
        cel(QStringLiteral("Druppelwater"), r, 5, true, Qt::AlignLeft, "black");
        ++r;
        const char* koppen[] = {"Element", "Eenheid", "Gewenst", "Geleverd", "Verschil", "Doel", "Voorspeld"};
        for (int k = 0; k < 7; ++k)
            cel(QLatin1String(koppen[k]), r, k, true, k < 2 ? Qt::AlignLeft : Qt::AlignRight, "black");
        ++r;
        for (const ControleWeergaveRij& rij : blok->rijen) {
            // A deviating row turns red in the three fertiliser columns only; the two drip water
            // columns stay blue.
            const char* kleur = rij.afwijkend ? "red" : "blue";
            cel(QString::fromStdString(rij.element), r, 0, false, Qt::AlignLeft, "black");
            cel(QString::fromStdString(rij.eenheid), r, 1, false, Qt::AlignLeft, "black");
            cel(QString::fromStdString(rij.gewenst), r, 2, false, Qt::AlignRight, kleur);
            cel(QString::fromStdString(rij.geleverd), r, 3, false, Qt::AlignRight, kleur);
            cel(QString::fromStdString(rij.verschil), r, 4, false, Qt::AlignRight, kleur);
            cel(QString::fromStdString(rij.doelDruppel), r, 5, false, Qt::AlignRight, "blue");
            cel(QString::fromStdString(rij.voorspeldDruppel), r, 6, false, Qt::AlignRight, "blue");
            ++r;
        }
    }
    for (const ControleWeergaveRegel& rg : blok->regels)
        regel(rg, false, rg.waarschuwing ? "red" : "black");
    raster->setColumnStretch(7, 1);
}

// Replaces the recipe lines of a panel. The positions for both tanks are worked out first, then a
// label is made per item, and finally the panel gets the size that its scroll area goes by. y0 is
// the height at which both columns start.
void TfF6::vulPaneel(QWidget* paneel, const TReceptTabel& tabel, int y0) {
    // findChildren returns a list of its own, so labels can be deleted while going through it. A
    // label without the property reads as 0 and is kept.
    for (QLabel* l : paneel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->property(kTag).toInt() == 1)
            delete l;
    int hoogte = y0;
    int breedte = 0;
    std::vector<ReceptItem> items;
    // Both columns start at y0, and y comes back as the end of the column just laid out. The
    // taller of the two sets the height: ends at 200 and 260 give 260.
    for (const auto& [bak, x] : {std::pair{int(TMengBak::BakA), 10}, {int(TMengBak::BakB), kSchermKolomB}}) {
        int y = y0;
        std::vector<ReceptItem> kolom = LegReceptKolomUit(tabel, bak, ReceptDoel::Scherm, x, y);
        items.insert(items.end(), kolom.begin(), kolom.end());
        hoogte = std::max(hoogte, y);
    }
    QFont gewoon(QStringLiteral("Tahoma"), 10);
    QFont vet = gewoon;
    vet.setBold(true);
    for (const ReceptItem& it : items) {
        auto* l = new QLabel(it.tekst, paneel);
        l->setProperty(kTag, 1);
        l->setFont(it.vet ? vet : gewoon);
        // An item without a width of its own gets what its text needs, with a minimum of 60.
        const int b = it.breedte > 0 ? it.breedte : std::max(l->sizeHint().width(), 60);
        l->setGeometry(it.x, it.y, b, it.hoogte);
        // A product name longer than its column is elided with "…", never cut off; the whole
        // name is in the tooltip.
        if (it.soort == ReceptItem::Soort::Product) {
            const QFontMetrics fm(l->font());
            // The room inside the label, less 2 to spare: a width of 150 without margin leaves 148
            // for the text.
            const int ruimte = b - 2 * l->margin() - 2;
            if (fm.horizontalAdvance(it.tekst) > ruimte) {
                l->setText(fm.elidedText(it.tekst, Qt::ElideRight, ruimte));
                l->setToolTip(it.tekst);
            }
        }
        l->setAlignment((it.rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (it.isGetal())
            ZetKleur(l, it.rood ? "red" : "blue");
        else
            ZetKleur(l, "black");
        // Labels can overlap where a text is wider than its column; titles and units are put on
        // top so that they stay readable.
        if (it.soort == ReceptItem::Soort::Titel || it.soort == ReceptItem::Soort::Eenheid)
            l->raise();
        else
            l->lower();
        // A child added to a window that is already on screen stays hidden until it is shown
        // explicitly, which matters when the panel is refilled.
        l->show();
        breedte = std::max(breedte, it.x + b);
    }
    // At least wide enough for column B with 340 beside it, even if that column is short or empty.
    paneel->resize(std::max(breedte + 10, kSchermKolomB + 340), hoogte + 10);
}

// Leaving the balance for a recipe page gives the warnings of the run and then takes both print
// buttons away. They are first made visible again on each change, so the outcome depends on this
// change alone.
void TfF6::PaginaGewijzigd(int pagina) {
    for (QWidget* p : {pnlCalculation, pnlInjectieUnit})
        p->setVisible(true);
    for (QPushButton* b : {btnPrint62Inj, btnPrinten})
        b->setVisible(true);
    // FStil, the balance page or the marker in the program folder skips the warnings, and the
    // print buttons then stay. The marker is looked up at each change of page, so placing or
    // removing it works without reopening the window.
    if (FStil || pagina == 0 || TProgrammaMap(FProgrammaMap).heeftMarkering(TProgrammaMap::Markering::GeenWaarschuwing))
        return;
    if (FGegevens.waarschuwingen.empty())
        return;
    // Given at each change to a recipe page, not once per run.
    FMeldingen.waarschuwing(OverzichtWaarschuwingTekst(FGegevens.waarschuwingen));
    for (QPushButton* b : {btnPrint62Inj, btnPrinten})
        b->setVisible(false);
}

// Runs every 500 ms while the timer is on and flips what the last run marked as blinking, so a
// full blink takes a second. isHidden() is used because it gives the widget's own state;
// isVisible() is also false for a widget on a page that is not in front, and would not alternate
// there.
void TfF6::Knipper() {
    std::vector<QLabel*>& mest = celHoofd.back();
    // A cell that does not blink is set visible on each tick, so it cannot be left hidden.
    for (std::size_t k = 0; k < mest.size() && k < FGegevens.balans.uitMeststoffenKnippert.size(); ++k)
        mest[k]->setVisible(FGegevens.balans.uitMeststoffenKnippert[k] ? mest[k]->isHidden() : true);
    if (FGegevens.knipperSalpeter)
        lblSalpWarning->setVisible(lblSalpWarning->isHidden());
    if (FGegevens.knipperNitraat) {
        lblSchema631vast->setVisible(lblSchema631vast->isHidden());
        lblSchema632vast->setVisible(lblSchema632vast->isHidden());
    }
    if (FGegevens.knipperDrain) {
        lblDrainCel->setVisible(lblDrainCel->isHidden());
        // Without a text the message stays as it is; showing it would put an empty label in the
        // grid.
        if (!lblDrainProcMelding->text().isEmpty())
            lblDrainProcMelding->setVisible(lblDrainProcMelding->isHidden());
    }
}

// Accepting, rejecting and closing the window all end here in QDialog, so this one place stops the
// blinking however the dialog is left.
void TfF6::done(int r) {
    tmrKnipper->stop();
    QDialog::done(r);
}
