/*
 * Shows the analyses of one crop, or of all crops, converted to the target EC, and leads on to
 * deleting them or to the computation. The constructor reads the target figures, tabel and the
 * crop list and then calls Filter; each later change of the crop text calls it again. Filter
 * rebuilds rijen, sorts it and lends it to the grid model, which holds just a pointer. Deleting
 * changes the database and then filters anew, while the computation window is given a copy of the
 * rows shown.
 */
#include "TFAanpas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "Database.h"
#include "GetalMasker.h"
#include "Hoofdletters.h"
#include "RegisterAnalyses.h"
#include "Meldingen.h"
#include "TFBerekenAanpas.h"
#include "Voortgang.h"

// Grid column c shows entry c - 2: column 2 is NO3_ANL, column 19 is GEMETEN_EC. data and
// headerData both count on this offset and on the order here.
const QStringList& AanpasModel::GridKolommen() {
    static const QStringList k{"NO3_ANL", "H2PO4_ANL", "SO4_ANL",  "NH4_ANL", "K_ANL",  "CA_ANL",
                               "MG_ANL",  "CL_ANL",    "HCO3_ANL", "NA_ANL",  "FE_ANL", "MN_ANL",
                               "ZN_ANL",  "B_ANL",     "MO_ANL",   "SI_ANL",  "PH",     "GEMETEN_EC"};
    return k;
}

// The model borrows the vector. Its owner must pass null before changing the vector and the
// address again afterwards; the reset makes the view forget its old rows.
void AanpasModel::zet(const std::vector<Aanpasregel>* rijen) {
    beginResetModel();
    FRijen = rijen;
    endResetModel();
}

// A valid parent is a cell, and cells of a table have no children.
int AanpasModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !FRijen ? 0 : static_cast<int>(FRijen->size());
}

int AanpasModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2 + static_cast<int>(GridKolommen().size());
}

QVariant AanpasModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !FRijen || index.row() >= rowCount())
        return {};
    const Aanpasregel& r = (*FRijen)[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        if (index.column() == 0)
            return r.datum.toString(QStringLiteral("dd-MM-yyyy"));
        if (index.column() == 1)
            return r.gewas;
        return QString::fromStdString(FormatMasker(r.waarde(GridKolommen()[index.column() - 2]), "0.00"));
    }
    if (role == Qt::TextAlignmentRole && index.column() > 1)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant AanpasModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    if (section == 0)
        return QStringLiteral("Datum");
    if (section == 1)
        return QStringLiteral("Gewas");
    // The element as the element boxes name it, with its unit below ("NO3" / "mmol/l").
    const QString k = GridKolommen().value(section - 2);
    return k == QLatin1String("GEMETEN_EC") ? QStringLiteral("Gemeten EC\nmS/cm") : RegisterKolomTitel(k);
}

namespace {

const std::string kGeenSelectie = "Er zijn geen analyses in deze selectie.";

} // namespace

// Builds the window, reads the fixed data and shows the active crop. Filter comes last because it
// needs streef for the target EC and gewassen to recognise the crop.
TFAanpas::TFAanpas(const RegistratieContext& c, const QString& sEC, QWidget* parent)
    : QDialog(parent), ctx(c), sECAnalyse(sEC), db(ctx.db), meldingen(ctx.meldingen) {
    const QString& sActiefGewas = ctx.sActiefGewas;
    setObjectName(QStringLiteral("TFAanpas"));
    setWindowTitle(QStringLiteral("Aanpassingen uitrekenen."));

    model = new AanpasModel(this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(model);
    // A scratch copy: nothing typed here could reach the register, so nothing is editable.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    // Fixed widths: measuring the contents would format thousands of cells for all crops.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setDefaultSectionSize(72);
    grid->setColumnWidth(0, 90);
    grid->setColumnWidth(1, 120);
    // Every heading whole ("Gemeten EC" over "mS/cm"); the headings are measured, not the cells.
    for (int k = 2; k < model->columnCount(); ++k)
        grid->setColumnWidth(k, std::max(72, grid->horizontalHeader()->sectionSizeHint(k)));

    cmbGewas = new QComboBox(this);
    cmbGewas->setObjectName(QStringLiteral("cmbGewas"));
    cmbGewas->setEditable(true);
    // Typed text is never added to the list, so the entries of the box keep the same indexes as
    // gewassen.
    cmbGewas->setInsertPolicy(QComboBox::NoInsert);
    cmbGewas->setMinimumWidth(180);
    btnVerwijderen = new QPushButton(QStringLiteral("&Verwijderen"), this);
    btnVerwijderen->setObjectName(QStringLiteral("btnVerwijderen"));
    btnBereken = new QPushButton(QStringLiteral("&Bereken"), this);
    btnBereken->setObjectName(QStringLiteral("btnBereken"));
    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));
    // Push buttons in a dialog are auto-default unless told otherwise; Enter in the crop box could
    // then press one of these.
    for (QPushButton* b : {btnVerwijderen, btnBereken, btnSluiten})
        b->setAutoDefault(false);
    connect(btnVerwijderen, &QPushButton::clicked, this, &TFAanpas::VerwijderenClick);
    connect(btnBereken, &QPushButton::clicked, this, &TFAanpas::BerekenClick);
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);

    auto* onder = new QHBoxLayout;
    onder->addWidget(new QLabel(QStringLiteral("Gewas:"), this));
    onder->addWidget(cmbGewas);
    onder->addStretch();
    onder->addWidget(btnVerwijderen);
    onder->addWidget(btnBereken);
    onder->addWidget(btnSluiten);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(grid);
    hoofd->addLayout(onder);
    resize(1000, 500);

    QString fout;
    // Reading stops at the first failure, which is the one reported. If the crop list was not
    // read, Filter recognises no crop and the grid stays empty.
    if (!LeesStreef(db, streef, fout) || !LeesCtrltab(db, tabel, fout) || !LeesGewasLijst(db, gewassen, fout))
        meldingen.fout(fout.toStdString());

    cmbGewas->addItems(gewassen);
    // Entry 0 is "Alle gewassen". It is also the choice when the active crop is not in the list
    // and indexOf gives -1.
    const qsizetype actief = gewassen.indexOf(Hoofdletters(sActiefGewas));
    cmbGewas->setCurrentIndex(actief > 0 ? static_cast<int>(actief) : 0);
    // Connected only now: filling the box changes its text, which would read all crops before the
    // active one is chosen.
    connect(cmbGewas, &QComboBox::currentTextChanged, this, &TFAanpas::Filter);
    Filter(cmbGewas->currentText());
}

void TFAanpas::Filter(const QString& tekst) {
    // The model lets go of rijen before it is emptied; otherwise the grid could ask for rows that
    // are gone while the progress is shown.
    model->zet(nullptr);
    rijen.clear();
    selectie.clear();
    // Typed text that names no crop shows no rows.
    const qsizetype i = gewassen.indexOf(Hoofdletters(tekst));
    const bool alle = tekst == QLatin1String("Alle gewassen");
    // "Alle gewassen" is known by its exact text, a crop by its place in the list. The test i > 0
    // leaves out entry 0 and the -1 of an unknown name.
    if (alle || i > 0) {
        // The first call comes from the constructor, when this window is not visible yet; the
        // progress then belongs to the parent.
        QWidget* ouder = isVisible() ? this : parentWidget();
        Voortgang voortgang(ouder, QStringLiteral("De analyses worden gelezen en omgerekend."));
        QString fout;
        if (!BouwWerkkopie(db, StreefEC(streef), sECAnalyse, rijen, fout,
                           alle ? std::nullopt : std::optional<QString>(tekst),
                           [&voortgang](int) { voortgang.stap(); }))
            meldingen.fout(fout.toStdString());
        // The newest analysis first (by date, then by entry).
        std::stable_sort(rijen.begin(), rijen.end(), [](const Aanpasregel& a, const Aanpasregel& b) {
            // Numbers 12 and 9 of 3 May come in the order 12, 9, and both come before number 40 of
            // 2 May.
            return a.datum != b.datum ? a.datum > b.datum : a.nummer > b.nummer;
        });
        for (int r = 0; r < static_cast<int>(rijen.size()); ++r)
            selectie.push_back(r);
    }
    model->zet(&rijen);
    if (!selectie.empty())
        grid->selectRow(0);
}

std::vector<Aanpasregel> TFAanpas::getoond() const {
    std::vector<Aanpasregel> uit;
    for (const int i : selectie)
        uit.push_back(rijen[static_cast<size_t>(i)]);
    return uit;
}

// Deletes every analysis with the crop and date of the chosen row, not that row alone, so the
// question first names the number counted in the database.
void TFAanpas::VerwijderenClick() {
    // Without a current cell the first row counts as the chosen one.
    const int rij = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    if (selectie.empty() || rij >= static_cast<int>(selectie.size())) {
        meldingen.informatie(kGeenSelectie);
        return;
    }
    const Aanpasregel huidig = rijen[static_cast<size_t>(selectie[static_cast<size_t>(rij)])];
    QString fout;
    const auto n = TelAnalyses(db, huidig.gewas, huidig.datum, fout);
    if (!n) {
        meldingen.fout(fout.toStdString());
        return;
    }
    // The number goes in first, then crop and date together in one call, so a "%3" inside a crop
    // name is not taken for a place to fill.
    const QString vraag =
        QStringLiteral("Alle %1 analyses van %2 op %3 uit het register verwijderen?")
            .arg(*n)
            .arg(Hoofdletters(huidig.gewas), huidig.datum.toString(QStringLiteral("dd-MM-yyyy")));
    if (meldingen.vraag(vraag.toStdString(), "Vraag", MeldKnoppen::YesNo, MeldAntwoord::No) !=
        MeldAntwoord::Yes)
        return;
    if (!VerwijderAnalyses(db, huidig.gewas, huidig.datum, fout)) {
        meldingen.fout(fout.toStdString());
        return;
    }
    Filter(cmbGewas->currentText());
    // Filter has put the cursor on the first row; it returns to its old place or to the last row
    // left. From row 7 of eight rows with three deleted: min(7, 4) = 4.
    if (!selectie.empty())
        grid->selectRow(std::min(rij, static_cast<int>(selectie.size()) - 1));
}

void TFAanpas::BerekenClick() {
    if (selectie.empty()) {
        meldingen.informatie(kGeenSelectie);
        return;
    }
    const int rij = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    // rij is valid as an index into the list handed over, because getoond keeps the order of the
    // grid.
    TFBerekenAanpas dlg(ctx, getoond(), rij, tabel, streef, this);
    if (FToonBereken)
        FToonBereken(dlg);
    else
        dlg.exec();
}
