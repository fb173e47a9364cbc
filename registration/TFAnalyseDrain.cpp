/*
 * Lets the user view, edit, add, delete, export, chart and print the drain-water analyses of a
 * date range and crop. The date fields and the crop box feed ZetFilter, which passes the selection
 * to RegisterModel; the model reads the rows and holds the one pending edit. Changing the filter,
 * exporting, computing, charting, printing and closing first post that edit and stop when this
 * fails. lDategewijzigen keeps the fields from filtering while FormActivate fills them. Export,
 * chart and print read the database again with the model's filter instead of using the rows loaded
 * in the grid.
 */
#include "TFAnalyseDrain.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "LabExport.h"
#include "Meldingen.h"
#include "ReferentieEC.h"
#include "RegisterAnalyses.h"
#include "RegisterModel.h"
#include "TFSelElement.h"
#include "TfBerekenEC.h"
#include "Voortgang.h"

namespace {
// Number cells are edited right-aligned; a typed full stop becomes a comma.
class KommaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o,
                          const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        // Only number cells: a date is typed with dots as well (01.12.2026). The view filters
        // every editor through this delegate, so the editor says what it edits.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && i.column() > 1) {
            e->setAlignment(Qt::AlignRight);
            e->setProperty("getal", true);
        }
        return w;
    }
    // insert() puts the comma at the cursor or over the selected text, and returning true keeps
    // the full stop itself from reaching the field: typing 1.5 gives 1,5. Editors without the
    // property getal get their keys unchanged.
    bool eventFilter(QObject* o, QEvent* ev) override {
        if (ev->type() == QEvent::KeyPress && o->property("getal").toBool() &&
            static_cast<QKeyEvent*>(ev)->text() == QLatin1String(".")) {
            if (auto* e = qobject_cast<QLineEdit*>(o)) {
                e->insert(QStringLiteral(","));
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, ev);
    }
};

QDateEdit* DatumVeld(QWidget* parent, const char* naam) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(naam));
    d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    d->setCalendarPopup(true);
    // Week numbers and Dutch day names in the calendar, whatever the language of the system.
    d->calendarWidget()->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    d->calendarWidget()->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    return d;
}
} // namespace

// Builds the window, connects the signals and ends with FormActivate, which chooses the first
// selection and reads it. The model comes before the grid's widths, as these are measured from its
// headings.
TFAnalyseDrain::TFAnalyseDrain(RegistratieContext c, QWidget* parent) : QDialog(parent), ctx(std::move(c)) {
    setObjectName(QStringLiteral("FAnalyseDrain"));
    setWindowTitle(QStringLiteral("Analyses drainwater overzicht/wijzigen."));
    model = new RegisterModel(ctx.db, ctx.meldingen, ctx.lRegControle, this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(model);
    // A view does not own its delegate; with grid as parent it is deleted together with the grid.
    grid->setItemDelegate(new KommaDelegate(grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // Every head whole ("H2PO4" over "mmol/l"), numbers at least as wide as "1234,56".
    const int getal = grid->fontMetrics().horizontalAdvance(QStringLiteral("1234,567")) + 12;
    for (int k = 0; k < model->columnCount(); ++k)
        grid->setColumnWidth(k, std::max(getal, grid->horizontalHeader()->sectionSizeHint(k)));
    // The sample is one digit longer than a date, which leaves some room in the column.
    grid->setColumnWidth(0, std::max(grid->columnWidth(0),
                                     grid->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 12));
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);

    lblHint = new QLabel(this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setVisible(false);

    btnLaatsteJaar = new QPushButton(QStringLiteral("Laatste twaalf maanden tonen"), this);
    btnLaatsteJaar->setObjectName(QStringLiteral("btnLaatsteJaar"));
    btnLaatsteJaar->setAutoDefault(false);
    btnLaatsteJaar->setVisible(false);
    connect(btnLaatsteJaar, &QPushButton::clicked, this, [this] {
        // "Tot en met" 15-03-2026 gives "Van" 16-03-2025: one year, both end days included.
        DateVanDatum->setDate(DateTotEnMet->date().addYears(-1).addDays(1)); // filters again
    });

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grid, 1);
    auto* hint = new QHBoxLayout;
    hint->addWidget(lblHint);
    hint->addWidget(btnLaatsteJaar);
    hint->addStretch();
    lay->addLayout(hint);
    auto* band = new QHBoxLayout;
    band->addWidget(new QLabel(QStringLiteral("Van datum:"), this));
    DateVanDatum = DatumVeld(this, "DateVanDatum");
    band->addWidget(DateVanDatum);
    band->addWidget(new QLabel(QStringLiteral("Tot en met datum:"), this));
    DateTotEnMet = DatumVeld(this, "DateTotEnMet");
    band->addWidget(DateTotEnMet);
    band->addWidget(new QLabel(QStringLiteral("Gewas:"), this));
    cmbGewas = new QComboBox(this);
    cmbGewas->setObjectName(QStringLiteral("cmbGewas"));
    cmbGewas->setMinimumContentsLength(16);
    band->addWidget(cmbGewas);
    band->addStretch();
    btnNieuweRegel = new QPushButton(QStringLiteral("Nieuwe regel"), this);
    btnPrinten = new QPushButton(QStringLiteral("&Printen"), this);
    btnBereken = new QPushButton(QStringLiteral("&Bereken"), this);
    btnGrafiek = new QPushButton(QStringLiteral("&Grafiek"), this);
    btnSluiten = new QPushButton(QStringLiteral("Opslaan en Sluiten"), this);
    // Without this, Enter in a date field could press one of these buttons.
    for (QPushButton* b : {btnNieuweRegel, btnPrinten, btnBereken, btnGrafiek, btnSluiten}) {
        b->setAutoDefault(false);
        band->addWidget(b);
    }
    lay->addLayout(band);
    resize(1100, 560);

    connect(btnNieuweRegel, &QPushButton::clicked, this, &TFAnalyseDrain::NieuweRegelClick);
    connect(btnBereken, &QPushButton::clicked, this, &TFAnalyseDrain::BerekenClick);
    connect(btnGrafiek, &QPushButton::clicked, this, &TFAnalyseDrain::GrafiekClick);
    connect(btnPrinten, &QPushButton::clicked, this, &TFAnalyseDrain::PrintenClick);
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);
    // The rows of the selection as CSV or xlsx, for a spreadsheet or another program.
    btnExporteren = new QPushButton(QStringLiteral("E&xporteren"), this);
    btnExporteren->setAutoDefault(false);
    band->insertWidget(band->indexOf(btnSluiten), btnExporteren);
    connect(btnExporteren, &QPushButton::clicked, this, [this] {
        // The file dialog changes filter to the type the user picks. A path from kiesExportBestand
        // leaves it at CSV.
        QString filter = QStringLiteral("CSV (*.csv)");
        const QString pad =
            kiesExportBestand
                ? kiesExportBestand()
                : QFileDialog::getSaveFileName(this, QStringLiteral("Register exporteren"),
                                               QStringLiteral("drainanalyses.csv"),
                                               QStringLiteral("CSV (*.csv);;Excel (*.xlsx)"), &filter);
        if (pad.isEmpty())
            return;
        // A name typed without its extension gets the one of the chosen file type.
        const bool lXlsx = filter.contains(QLatin1String("xlsx"));
        // "maart" with the Excel type becomes maart.xlsx. ExporteerNaar chooses the format by the
        // extension alone, so it has to be there.
        ExporteerNaar(QFileInfo(pad).suffix().isEmpty()
                          ? pad + (lXlsx ? QStringLiteral(".xlsx") : QStringLiteral(".csv"))
                          : pad);
    });
    // While FormActivate sets the dates the flag is down and nothing is read.
    auto datumGewijzigd = [this] {
        if (lDategewijzigen)
            ZetFilter();
    };
    connect(DateVanDatum, &QDateEdit::dateChanged, this, datumGewijzigd);
    connect(DateTotEnMet, &QDateEdit::dateChanged, this, datumGewijzigd);
    connect(cmbGewas, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Entry 0 gives an empty crop name with lZonderGewas false; the entry marked in
        // FormActivate gives an empty name with lZonderGewas true; another entry gives its own
        // text. These are set even while the flag is down, because FormActivate chooses the active
        // crop that way.
        lZonderGewas = i > 0 && cmbGewas->itemData(i).toBool();
        sFilterSoort = i <= 0 || lZonderGewas ? QString() : cmbGewas->itemText(i);
        if (lDategewijzigen)
            ZetFilter();
    });
    // Leaving an edited row posts it, as a grid over a table does.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& nu, const QModelIndex&) {
                // The row test lets the cursor arrive on the edited or new row without posting it.
                // A refused post leaves the edit in the model, so the next change of row tries
                // again.
                if (model->HeeftWijziging() && nu.row() != model->bewerkRij())
                    model->Post();
            });
    auto* wis = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), grid);
    // The three shortcuts work while the focus is in the grid or inside it, as in an open cell
    // editor. In the date fields these keys keep their own meaning.
    wis->setContext(Qt::WidgetWithChildrenShortcut);
    connect(wis, &QShortcut::activated, this, &TFAnalyseDrain::VerwijderClick);
    auto* laatste = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_End), grid);
    laatste->setContext(Qt::WidgetWithChildrenShortcut);
    connect(laatste, &QShortcut::activated, this, &TFAnalyseDrain::NaarLaatste);
    auto* eerste = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), grid);
    eerste->setContext(Qt::WidgetWithChildrenShortcut);
    connect(eerste, &QShortcut::activated, this, &TFAnalyseDrain::NaarEerste);

    FormActivate();
}

// Puts the window in its starting state: 1 January of this year up to today, with the active crop
// if the list has it, else all crops.
void TFAnalyseDrain::FormActivate() {
    // The setters below fire the change signals. With the flag down these do not filter, and the
    // single ZetFilter at the end reads the register once.
    lDategewijzigen = false;
    const QDate vandaag = ctx.vandaag();
    DateVanDatum->setDate(QDate(vandaag.year(), 1, 1));
    DateTotEnMet->setDate(vandaag);
    cmbGewas->clear();
    QString fout;
    const QStringList gewassen = VulGewasLijst(ctx.db, &fout);
    if (!fout.isEmpty())
        ctx.meldingen.fout(fout.toStdString());
    cmbGewas->addItems(gewassen);
    // The entry of the rows without a crop is always the last one.
    if (gewassen.size() > 1 && gewassen.last() == QLatin1String(cZonderGewas))
        cmbGewas->setItemData(int(gewassen.size()) - 1, true);
    sFilterSoort.clear();
    lZonderGewas = false;
    // The crop column as wide as the longest crop name, within reason; longer ones have a tooltip.
    int iGewas = grid->horizontalHeader()->sectionSizeHint(1);
    // Entry 0 is not a crop and is left out of the measuring.
    for (const QString& g : gewassen.mid(1))
        iGewas = std::max(iGewas, grid->fontMetrics().horizontalAdvance(g) + 16);
    grid->setColumnWidth(1, std::min(iGewas, 260));
    for (int i = 1; i < cmbGewas->count(); ++i) {
        if (cmbGewas->itemText(i).compare(ctx.sActiefGewas, Qt::CaseInsensitive) == 0) {
            // Runs the handler of the crop box, which sets sFilterSoort; the comparison ignores
            // case, so the name is taken as the list spells it.
            cmbGewas->setCurrentIndex(i);
            break;
        }
    }
    if (cmbGewas->currentIndex() <= 0)
        sFilterSoort.clear();
    lDategewijzigen = true;
    ZetFilter();
}

// Posts the pending row first, because the export reads the database, where an unposted edit is
// missing. False when the post is refused or when reading or writing fails; the last two are
// reported here.
bool TFAnalyseDrain::ExporteerNaar(const QString& sPad) {
    if (model->HeeftWijziging() && !model->Post())
        return false;
    QString fout;
    const auto t = RegisterExportTabel(ctx.db, model->filter(), fout);
    // If the reading fails, the right-hand side is not run and no file is written. Both steps put
    // their error in fout.
    if (!t || !SchrijfExport(sPad, sPad.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive), {*t}, fout)) {
        ctx.meldingen.fout(fout.toStdString());
        return false;
    }
    return true;
}

// Hands the fields to the model and explains an empty grid. The pending row is posted before that,
// since the model drops the rows it has read; if the post is refused, the model keeps its old
// selection and the edit.
void TFAnalyseDrain::ZetFilter() {
    if (model->HeeftWijziging() && !model->Post())
        return;
    model->ZetFilter({sFilterSoort, DateVanDatum->date(), DateTotEnMet->date(), lZonderGewas});
    // Tested before the row count: a reversed range has no rows either and would get the other
    // text.
    if (DateVanDatum->date() > DateTotEnMet->date()) {
        lblHint->setText(
            QStringLiteral("\"Van datum\" ligt na \"Tot en met datum\": er zijn geen analyses te tonen."));
        lblHint->setVisible(true);
    } else if (model->rowCount() == 0) {
        // Early in a year the range from 1 January is empty: say when the last analysis was.
        QString tekst = QStringLiteral("Er zijn geen analyses in deze selectie.");
        const QDate van = DateVanDatum->date();
        // Searches the same crop from the year 1 up to the day before van. No value, or an invalid
        // date, leaves the short text without a date.
        const std::optional<QDate> eerder =
            NieuwsteDatum(ctx.db, {sFilterSoort, QDate(1, 1, 1), van.addDays(-1), lZonderGewas});
        const bool lEerder = eerder && eerder->isValid();
        if (lEerder)
            tekst += QStringLiteral(" De laatste analyse daarvoor is van %1.")
                         .arg(eerder->toString(QStringLiteral("dd-MM-yyyy")));
        lblHint->setText(tekst);
        lblHint->setVisible(true);
        // Offered while it shows more than the range does now.
        btnLaatsteJaar->setVisible(lEerder && DateTotEnMet->date().addYears(-1).addDays(1) < van);
        return;
    } else {
        lblHint->setVisible(false);
    }
    btnLaatsteJaar->setVisible(false);
}

void TFAnalyseDrain::NieuweRegelClick() {
    if (ctx.meldingen.vraag("Wilt u een nieuwe regel toevoegen?", "Waarschuwing", MeldKnoppen::OkCancel,
                            MeldAntwoord::Ok) != MeldAntwoord::Ok)
        return;
    // The new row is appended at the end, so the rest of the selection is read first; otherwise
    // later blocks would still have to come after it.
    if (model->canFetchMore({})) {
        Voortgang voortgang(this, QStringLiteral("De analyses worden gelezen."));
        model->LeesAlles([&voortgang] { voortgang.stap(); });
    }
    const int r = model->NieuweRegel(ctx.vandaag());
    // No row was added, so the hint and the cursor stay as they are.
    if (r < 0)
        return;
    lblHint->setVisible(false);
    btnLaatsteJaar->setVisible(false);
    // The click left the focus on the button; the grid needs it for typing in the new row.
    grid->setFocus();
    // Under "Alle gewassen" the new analysis starts with its crop, which it cannot do without.
    if (model->NieuweRegelZonderGewas()) {
        grid->setCurrentIndex(model->index(r, 1));
        grid->edit(model->index(r, 1));
    } else {
        // The crop is filled in already, so the cursor goes to the first number column.
        grid->setCurrentIndex(model->index(r, 2));
    }
}

// The model loads in blocks, so its last row is the end of the selection only after LeesAlles has
// read the rest.
void TFAnalyseDrain::NaarLaatste() {
    if (model->canFetchMore({})) {
        Voortgang voortgang(this, QStringLiteral("De analyses worden gelezen."));
        model->LeesAlles([&voortgang] { voortgang.stap(); });
    }
    if (model->rowCount() == 0)
        return;
    // Without a current cell column() is -1, which would give an invalid index; the first column
    // is used then. Otherwise the cursor stays in its column.
    const int kolom = std::max(grid->currentIndex().column(), 0);
    grid->setCurrentIndex(model->index(model->rowCount() - 1, kolom));
    grid->scrollTo(grid->currentIndex());
}

// Row 0 belongs to the first block, so nothing has to be read here.
void TFAnalyseDrain::NaarEerste() {
    if (model->rowCount() == 0)
        return;
    const int kolom = std::max(grid->currentIndex().column(), 0);
    grid->setCurrentIndex(model->index(0, kolom));
    grid->scrollTo(grid->currentIndex());
}

// Works on the row of the cursor, stored or not: the model drops an unposted new row and deletes a
// stored one by its number. Any answer but Ok leaves the row.
void TFAnalyseDrain::VerwijderClick() {
    const int r = grid->currentIndex().row();
    if (r < 0)
        return;
    if (ctx.meldingen.vraag("Wilt u deze regel verwijderen?", "Waarschuwing", MeldKnoppen::OkCancel,
                            MeldAntwoord::Cancel) != MeldAntwoord::Ok)
        return;
    model->VerwijderRij(r);
}

void TFAnalyseDrain::BerekenClick() {
    if (model->HeeftWijziging() && !model->Post())
        return;
    // Taken after the post, because a row just stored can move to its place in date order.
    int r = grid->currentIndex().row();
    if (model->rowCount() == 0) {
        ctx.meldingen.informatie("Er zijn geen analyses in deze selectie.");
        return;
    }
    // There is at least one row here, so without a current cell the first one is used.
    if (r < 0)
        r = 0;
    // Analyse holds numbers only, so the crop name is handed over separately below.
    TfBerekenEC bereken(ctx, model->Analyse(r), this);
    bereken.FDatum = model->Datum(r);
    bereken.FGewas = model->data(model->index(r, 1)).toString();
    bereken.lblTitel->setText(
        (ctx.lVloeibaar ? QStringLiteral("Overzicht bemesting met van Osdana vloeibare meststof op: ")
                        : QStringLiteral("Overzicht bemesting met van Osdana vaste meststof op: ")) +
        model->Datum(r).toString(QStringLiteral("dd-MM-yyyy")));
    ctx.Toon(bereken);
}

void TFAnalyseDrain::GrafiekClick() {
    if (model->HeeftWijziging() && !model->Post())
        return;
    // The graph table: the rows passing the filter, read anew, by date, once the elements are
    // chosen and only their columns.
    QString fout;
    // Three outcomes: no value is a failed read, false an empty selection, true means there is
    // something to draw. Testing now avoids letting the user choose elements for an empty graph.
    const auto heeft = HeeftAnalyses(ctx.db, model->filter(), &fout);
    if (!heeft) {
        ctx.meldingen.fout(fout.toStdString());
        return;
    }
    if (!*heeft) {
        ctx.meldingen.informatie("Er zijn geen analyses in deze selectie.");
        return;
    }
    const RegisterFilter filter = model->filter();
    // Starts without rows; FLezer supplies them once the columns are known.
    TFSelElement sel(ctx, std::vector<AnalyseRij>{}, this);
    // Runs later, while the window is open, so it holds its own copy of the filter. After a failed
    // read the message is shown here, and the missing value tells the window that there is no
    // table.
    sel.FLezer = [this, filter](const QStringList& kolommen) -> std::optional<AnalyseTabel> {
        QString leesfout;
        AnalyseTabel tabel = LeesAnalyseTabel(ctx.db, filter, kolommen, &leesfout);
        if (!leesfout.isEmpty()) {
            ctx.meldingen.fout(leesfout.toStdString());
            return std::nullopt;
        }
        return tabel;
    };
    const QString dd = QStringLiteral("dd-MM-yyyy");
    sel.sOmschrijving = QStringLiteral("Gewas: %1    Periode: %2 t/m %3")
                            .arg(cmbGewas->currentText(), DateVanDatum->date().toString(dd),
                                 DateTotEnMet->date().toString(dd));
    ctx.Toon(sel);
}

void TFAnalyseDrain::PrintenClick() {
    if (model->HeeftWijziging() && !model->Post())
        return;
    TfPrintAnalyses r;
    r.kop = ctx.Kop(QStringLiteral("Overzicht drainwateranalyses\n") + ctx.SoortRegel());
    r.van = DateVanDatum->date();
    r.tot = DateTotEnMet->date();
    // The rows of the grid's filter, read whole and in the grid's order.
    QStringList gewassen;
    QString fout;
    // A failed read shows in fout, not in the result, so fout is tested before the rows are used.
    const std::vector<AnalyseRij> rijen = LeesAnalyses(ctx.db, model->filter(), &gewassen, {}, &fout);
    if (!fout.isEmpty()) {
        ctx.meldingen.fout(fout.toStdString());
        return;
    }
    const QStringList& kolommen = TfPrintAnalyses::kolommen();
    for (size_t i = 0; i < rijen.size(); ++i) {
        TfPrintAnalyses::Regel rg;
        // DATUM is held as a Julian day number: 2451545 becomes 01-01-2000.
        rg.datum = QDate::fromJulianDay(qint64(rijen[i].value(QStringLiteral("DATUM"))));
        // Crop names are text and come in a separate list, where entry i belongs to row i.
        rg.gewas = gewassen.value(qsizetype(i));
        // waarden follows the order of the report's own column list, so the index k links the two.
        for (qsizetype k = 0; k < kolommen.size(); ++k)
            rg.waarden[size_t(k)] = rijen[i].value(kolommen[k]);
        r.regels.push_back(std::move(rg));
    }
    // The report takes its own copy of r; printing it again later uses these same rows with a new
    // print date.
    ctx.PrintRapport(r, cRegistratiePdfTitel);
}

// Accepting, rejecting and closing the dialog all come through here, so Escape stores a pending
// edit just as "Opslaan en Sluiten" does. Returning without calling QDialog::done keeps the window
// open.
void TFAnalyseDrain::done(int r) {
    // A new row without a crop is never stored; closing asks whether to leave it, so the window
    // never holds the user.
    if (model->NieuweRegelZonderGewas()) {
        if (ctx.meldingen.vraag("Bij de nieuwe regel is geen gewas ingevuld; zonder gewas wordt deze niet "
                                "opgeslagen.\nToch sluiten?",
                                "Vraag", MeldKnoppen::YesNo, MeldAntwoord::No) != MeldAntwoord::Yes) {
            grid->setFocus();
            // Back to the crop cell of the new row, the one that still has to be filled in.
            grid->setCurrentIndex(model->index(model->bewerkRij(), 1));
            return;
        }
        // Drops the new row, so the test below finds no pending edit and the window can close.
        model->VerwijderRij(model->bewerkRij());
    }
    // A row still being edited is posted; a failed write keeps the window open with the edit.
    if (model->HeeftWijziging() && !model->Post())
        return;
    QDialog::done(r);
}
