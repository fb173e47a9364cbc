#include "TfKiesGewas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "Database.h"
#include "Gewasbeheer.h"
#include "Hoofdletters.h"
#include "Meldingen.h"
#include "ZoekVeld.h"

namespace {
constexpr int iRijenBoven = 12; // rows shown above the active crop when the list opens
}

TfKiesGewas::TfKiesGewas(Database& db_, Meldingen& meldingen_, QWidget* parent)
    : QDialog(parent), db(db_), meldingen(meldingen_) {
    setObjectName(QStringLiteral("fKiesGewas"));
    setWindowTitle(QStringLiteral("Gewas"));
    setModal(true);
    resize(420, 520);

    auto* hoofd = new QVBoxLayout(this);
    pcPaginas = new QStackedWidget(this); // pages without tabs
    pcPaginas->setObjectName(QStringLiteral("pcPaginas"));
    hoofd->addWidget(pcPaginas);

    // Page "Kies gewas".
    tsKiesGewas = new QWidget(pcPaginas);
    tsKiesGewas->setObjectName(QStringLiteral("tsKiesGewas"));
    auto* kies = new QVBoxLayout(tsKiesGewas);
    dtZoekArtikel = new ZoekVeld(tsKiesGewas);
    kies->addWidget(dtZoekArtikel);
    qrygewassen = new QSqlQueryModel(this);
    qrygewassen->setObjectName(QStringLiteral("qrygewassen"));
    grdGewassen = new QTableView(tsKiesGewas);
    grdGewassen->setObjectName(QStringLiteral("grdGewassen"));
    grdGewassen->setModel(qrygewassen);
    grdGewassen->horizontalHeader()->hide();
    grdGewassen->verticalHeader()->hide();
    grdGewassen->horizontalHeader()->setStretchLastSection(true);
    grdGewassen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGewassen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGewassen->setSelectionMode(QAbstractItemView::SingleSelection);
    grdGewassen->setShowGrid(false);
    // Row height follows the font: text 16 pixels high gives rows of 22.
    grdGewassen->verticalHeader()->setDefaultSectionSize(grdGewassen->fontMetrics().height() + 6);
    kies->addWidget(grdGewassen, 1);
    auto* knoppen = new QHBoxLayout;
    btnKiesGewas = new QPushButton(QStringLiteral("&Kies gewas"), tsKiesGewas);
    btnKiesGewas->setObjectName(QStringLiteral("btnKiesGewas"));
    btnVerwijderGewas = new QPushButton(QStringLiteral("&Verwijder gewas"), tsKiesGewas);
    btnVerwijderGewas->setObjectName(QStringLiteral("btnVerwijderGewas"));
    btnNieuwGewas = new QPushButton(QStringLiteral("&Nieuw gewas"), tsKiesGewas);
    btnNieuwGewas->setObjectName(QStringLiteral("btnNieuwGewas"));
    btnAnnuleren = new QPushButton(QStringLiteral("&Annuleren"), tsKiesGewas);
    btnAnnuleren->setObjectName(QStringLiteral("btnAnnuleren"));
    btnToonHistorie = new QPushButton(QStringLiteral("&Toon gewas historie »"), tsKiesGewas);
    btnToonHistorie->setObjectName(QStringLiteral("btnToonHistorie"));
    knoppen->addWidget(btnKiesGewas);
    knoppen->addWidget(btnVerwijderGewas);
    knoppen->addWidget(btnNieuwGewas);
    knoppen->addStretch(1);
    knoppen->addWidget(btnAnnuleren);
    kies->addLayout(knoppen);
    kies->addWidget(btnToonHistorie, 0, Qt::AlignRight);
    pcPaginas->addWidget(tsKiesGewas);

    // Page "Historie".
    tsHistorie = new QWidget(pcPaginas);
    tsHistorie->setObjectName(QStringLiteral("tsHistorie"));
    auto* hist = new QVBoxLayout(tsHistorie);
    lblHistorie = new QLabel(tsHistorie);
    lblHistorie->setObjectName(QStringLiteral("lblHistorie"));
    QFont vet = lblHistorie->font();
    vet.setBold(true);
    lblHistorie->setFont(vet);
    hist->addWidget(lblHistorie);
    dbGewasHistorie = new QListWidget(tsHistorie);
    dbGewasHistorie->setObjectName(QStringLiteral("dbGewasHistorie"));
    hist->addWidget(dbGewasHistorie, 1);
    auto* hknoppen = new QHBoxLayout;
    btnTerug = new QPushButton(QStringLiteral("« Terug naar gewassen"), tsHistorie);
    btnTerug->setObjectName(QStringLiteral("btnTerug"));
    btnGebruikHistorie = new QPushButton(QStringLiteral("Gebruik &historie gegevens"), tsHistorie);
    btnGebruikHistorie->setObjectName(QStringLiteral("btnGebruikHistorie"));
    btnAnnuleren2 = new QPushButton(QStringLiteral("&Annuleren"), tsHistorie);
    btnAnnuleren2->setObjectName(QStringLiteral("btnAnnuleren2"));
    hknoppen->addWidget(btnTerug);
    hknoppen->addStretch(1);
    hknoppen->addWidget(btnGebruikHistorie);
    hknoppen->addWidget(btnAnnuleren2);
    hist->addLayout(hknoppen);
    pcPaginas->addWidget(tsHistorie);

    connect(dtZoekArtikel, &ZoekVeld::zoekGewijzigd, this, [this] { VernieuwLijst(); });
    connect(btnKiesGewas, &QPushButton::clicked, this, &TfKiesGewas::btnKiesGewasClick);
    connect(btnVerwijderGewas, &QPushButton::clicked, this, &TfKiesGewas::btnVerwijderGewasClick);
    connect(btnToonHistorie, &QPushButton::clicked, this, &TfKiesGewas::btnToonHistorieClick);
    // A double-click opens the crop's dates; it does not choose the crop.
    connect(grdGewassen, &QTableView::doubleClicked, this, &TfKiesGewas::btnToonHistorieClick);
    connect(btnNieuwGewas, &QPushButton::clicked, this, &TfKiesGewas::btnNieuwGewasClick);
    connect(btnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnGebruikHistorie, &QPushButton::clicked, this, &TfKiesGewas::btnGebruikHistorieClick);
    connect(dbGewasHistorie, &QListWidget::itemDoubleClicked, this, &TfKiesGewas::btnGebruikHistorieClick);
    connect(btnTerug, &QPushButton::clicked, this, &TfKiesGewas::btnTerugClick);
    connect(btnAnnuleren2, &QPushButton::clicked, this, &QDialog::reject);
    // Has to come after both pages are built, because ToonPagina touches buttons on each of them.
    ToonPagina(0);
}

// A spontaneous show event comes from the window system, for instance when a minimised window is
// restored. Skipping it keeps the search text, page and selection the user had.
void TfKiesGewas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

// Page 0 is the list and page 1 the history, in the order the constructor added them. The default
// button moves along, so Enter chooses on the page that is visible. The other buttons lose
// autoDefault, which a push button in a dialog has by itself and which would let a focused one
// take over Enter.
void TfKiesGewas::ToonPagina(int pagina) {
    pcPaginas->setCurrentIndex(pagina);
    btnKiesGewas->setDefault(pagina == 0);
    btnKiesGewas->setAutoDefault(pagina == 0);
    btnGebruikHistorie->setDefault(pagina == 1);
    btnGebruikHistorie->setAutoDefault(pagina == 1);
    for (QPushButton* b :
         {btnVerwijderGewas, btnToonHistorie, btnNieuwGewas, btnAnnuleren, btnTerug, btnAnnuleren2})
        b->setAutoDefault(false);
}

void TfKiesGewas::FormShow() {
    ToonPagina(0);
    // Decided at each opening and not in the constructor, because the main window can only set
    // these functions once the object exists.
    btnNieuwGewas->setVisible(bool(FNieuwGewas));
    btnVerwijderGewas->setVisible(bool(FVerwijderGewas));
    {
        // Without the blocker a change signal from the search field would run the query here as
        // well as in VernieuwLijst below.
        const QSignalBlocker stil(dtZoekArtikel);
        dtZoekArtikel->herstel();
    }
    VernieuwLijst();
    // After VernieuwLijst, which puts the selection on row 0; this moves it to the active crop
    // when that is in the list.
    SelecteerGewas(FActiefGewas ? FActiefGewas() : QString());
    grdGewassen->setFocus();
}

void TfKiesGewas::VernieuwLijst() {
    QString sql;
    QVariantList waarden;
    GewassenQuery(dtZoekArtikel->zoekTekst(), sql, waarden);
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(false);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < waarden.size(); ++i)
        q.bindValue(i, waarden[i]);
    // A list that cannot be read is said, never shown as a list without crops; the last one stays.
    if (!ok || !q.exec()) {
        db.zetFout(QStringLiteral("De lijst van gewassen kan niet worden gelezen."), q.lastError());
        meldingen.fout(db.foutmelding().toStdString());
        return;
    }
    qrygewassen->setQuery(std::move(q));
    if (qrygewassen->rowCount() > 0)
        grdGewassen->selectRow(0);
}

// Compares trimmed, upper-case names, so spaces around a name and its case make no difference.
// With an empty name or no match the selection stays where it was.
void TfKiesGewas::SelecteerGewas(const QString& gewas) {
    const QString sleutel = Hoofdletters(gewas.trimmed());
    if (sleutel.isEmpty())
        return;
    // The list is sorted by name: the first row starting with the name is the one.
    for (int rij = 0;; ++rij) {
        // The model may load a long result in portions, and rowCount counts only what is loaded.
        // Fetching on demand also finds a crop beyond the first portion.
        while (rij >= qrygewassen->rowCount() && qrygewassen->canFetchMore())
            qrygewassen->fetchMore();
        if (rij >= qrygewassen->rowCount())
            return;
        if (Hoofdletters(qrygewassen->index(rij, 0).data().toString().trimmed()).startsWith(sleutel)) {
            grdGewassen->selectRow(rij);
            // Keeps rows in view above the crop: for row 20, row 8 goes to the top. Up to row 12
            // there are no more than 12 rows above it, so no scrolling is asked for.
            if (rij > iRijenBoven)
                grdGewassen->scrollTo(qrygewassen->index(rij - iRijenBoven, 0),
                                      QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

QString TfKiesGewas::GeselecteerdGewas() const {
    const QModelIndex i = grdGewassen->currentIndex();
    return i.isValid() ? qrygewassen->index(i.row(), 0).data().toString().trimmed() : QString();
}

void TfKiesGewas::btnKiesGewasClick() {
    const QString gewas = GeselecteerdGewas();
    if (gewas.isEmpty()) {
        meldingen.informatie("Klik een gewas aan.");
        return;
    }
    const QString naam = Hoofdletters(gewas);
    // The crop that is already active needs neither a new lock nor a reload, so the window just
    // closes.
    if (FActiefGewas && naam == Hoofdletters(FActiefGewas().trimmed())) {
        accept();
        return;
    }
    // When this returns false the lock has been taken, so making the crop active follows directly.
    // On true the window stays open for another choice.
    if (FIsGewasInGebruik && FIsGewasInGebruik(naam))
        return;
    if (FMaakActief)
        FMaakActief(naam, QDate());
    accept();
}

void TfKiesGewas::btnVerwijderGewasClick() {
    const QString gewas = GeselecteerdGewas();
    if (gewas.isEmpty()) {
        meldingen.informatie("Klik een gewas aan.");
        return;
    }
    // Remembered before the refresh, which selects row 0.
    const int rij = grdGewassen->currentIndex().row();
    if (FVerwijderGewas)
        FVerwijderGewas(gewas);
    VernieuwLijst();
    while (rij >= qrygewassen->rowCount() && qrygewassen->canFetchMore())
        qrygewassen->fetchMore();
    // The selection stays at the same position, now the next crop. After deleting the last of 10
    // rows, row 9 becomes min(9, 8) = 8. When the user declined the deletion, the same row is
    // selected again.
    if (qrygewassen->rowCount() > 0)
        grdGewassen->selectRow(std::min(rij, qrygewassen->rowCount() - 1));
}

void TfKiesGewas::btnToonHistorieClick() {
    const QString gewas = GeselecteerdGewas();
    if (gewas.isEmpty())
        return;
    // The history page works with this name from here on and no longer looks at the list's
    // selection.
    FHistorieGewas = gewas;
    lblHistorie->setText(QStringLiteral("Historie van: ") + gewas);
    dbGewasHistorie->clear();
    for (const QDate& d : GewasDatums(db, gewas)) {
        auto* item = new QListWidgetItem(d.toString(QStringLiteral("dd-MM-yyyy")), dbGewasHistorie);
        // The date itself travels with the item, so the display text never has to be parsed back.
        item->setData(Qt::UserRole, d);
    }
    if (dbGewasHistorie->count() > 0)
        dbGewasHistorie->setCurrentRow(0);
    ToonPagina(1);
    dbGewasHistorie->setFocus();
}

// Unlike btnKiesGewasClick this has no shortcut for the active crop: another date of that same
// crop must still be loaded.
void TfKiesGewas::btnGebruikHistorieClick() {
    const QListWidgetItem* item = dbGewasHistorie->currentItem();
    if (!item || FHistorieGewas.isEmpty())
        return;
    const QString naam = Hoofdletters(FHistorieGewas.trimmed());
    if (FIsGewasInGebruik && FIsGewasInGebruik(naam))
        return;
    if (FMaakActief)
        FMaakActief(naam, item->data(Qt::UserRole).toDate());
    accept();
}

void TfKiesGewas::btnTerugClick() {
    ToonPagina(0);
    grdGewassen->setFocus();
}

// When no crop was made, or the function is not set, the list stays open.
void TfKiesGewas::btnNieuwGewasClick() {
    if (FNieuwGewas && FNieuwGewas())
        accept(); // the new crop is the active one now
}
