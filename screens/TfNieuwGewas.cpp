/*
 * Asks for the name of a new crop, and optionally for an existing set to copy, and creates the
 * crop through MaakGewas. The dialog then offers it to FMaakActief and leaves the outcome in
 * lNieuwGewas and lKopieGewas, to be read before the next showing resets them. Input marks the
 * window as changed through lGewijzigd, and MagSluiten uses that to ask before closing. The
 * Sluiten button, Escape and the window's close button all end in reject(), so the question cannot
 * be passed by.
 */
#include "TfNieuwGewas.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "Database.h"
#include "Gewasbeheer.h"
#include "Meldingen.h"
#include "ZoekVeld.h"

namespace {

// The sets' list: crop and date (dd-mm-yyyy); the key column stays hidden.
class SetsModel : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    // Only the displayed text of column 1 is changed: 2024-03-05T00:00:00 is cut to its first 10
    // characters and shown as 05-03-2024. A value that is no ISO date is shown as it is.
    QVariant data(const QModelIndex& i, int rol) const override {
        const QVariant v = QSqlQueryModel::data(i, rol);
        if (rol == Qt::DisplayRole && i.column() == 1) {
            const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
            return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : v;
        }
        return v;
    }
    QVariant headerData(int sectie, Qt::Orientation o, int rol) const override {
        if (o == Qt::Horizontal && rol == Qt::DisplayRole)
            return sectie == 0 ? QStringLiteral("Gewas") : sectie == 1 ? QStringLiteral("Datum") : QVariant();
        return QSqlQueryModel::headerData(sectie, o, rol);
    }
};

} // namespace

TfNieuwGewas::TfNieuwGewas(Database& db_, Meldingen& meldingen_, QWidget* parent)
    : QDialog(parent), db(db_), meldingen(meldingen_) {
    setObjectName(QStringLiteral("fNieuwGewas"));
    setWindowTitle(QStringLiteral("Nieuw gewas"));
    setModal(true);
    resize(460, 540);

    auto* hoofd = new QVBoxLayout(this);
    auto* naam = new QGridLayout;
    auto* lblNaam = new QLabel(QStringLiteral("Naam van het nieuwe gewas:"), this);
    edtGewas = new QLineEdit(this);
    edtGewas->setObjectName(QStringLiteral("edtGewas"));
    auto* validator = new HoofdletterValidator(true, edtGewas);
    // A character that vanishes without a word looks like a broken keyboard: say once per showing
    // what a crop name may hold. Told after the edit, never from inside it.
    validator->FTekensWeggelaten = [this] {
        if (lTekensGemeld)
            return;
        // Set before the message is queued, so several dropped characters in one edit still give
        // one message.
        lTekensGemeld = true;
        QTimer::singleShot(0, this, [this] { meldingen.informatie(cGewasNaamTekens); });
    };
    edtGewas->setValidator(validator);
    lblNaam->setBuddy(edtGewas);
    naam->addWidget(lblNaam, 0, 0);
    naam->addWidget(edtGewas, 1, 0);
    hoofd->addLayout(naam);

    cbKopie = new QCheckBox(QStringLiteral("Waarden van ander gewas kopiëren"), this);
    cbKopie->setObjectName(QStringLiteral("cbKopie"));
    hoofd->addWidget(cbKopie);
    dtZoekArtikel = new ZoekVeld(this);
    hoofd->addWidget(dtZoekArtikel);
    qryGewasDatum = new SetsModel(this);
    qryGewasDatum->setObjectName(QStringLiteral("qryGewasDatum"));
    grdGewasDatum = new QTableView(this);
    grdGewasDatum->setObjectName(QStringLiteral("grdGewasDatum"));
    grdGewasDatum->setModel(qryGewasDatum);
    grdGewasDatum->verticalHeader()->hide();
    grdGewasDatum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGewasDatum->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGewasDatum->setSelectionMode(QAbstractItemView::SingleSelection);
    grdGewasDatum->verticalHeader()->setDefaultSectionSize(grdGewasDatum->fontMetrics().height() + 6);
    hoofd->addWidget(grdGewasDatum, 1);

    auto* knoppen = new QHBoxLayout;
    btnMaakGewas = new QPushButton(QStringLiteral("&Maak gewas"), this);
    btnMaakGewas->setObjectName(QStringLiteral("btnMaakGewas"));
    btnMaakGewas->setAutoDefault(false);
    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));
    // Enter goes to closing, with its question when there is input; making the crop takes a
    // deliberate press on the other button.
    btnSluiten->setDefault(true);
    knoppen->addStretch(1);
    knoppen->addWidget(btnMaakGewas);
    knoppen->addWidget(btnSluiten);
    hoofd->addLayout(knoppen);

    connect(edtGewas, &QLineEdit::textChanged, this, &TfNieuwGewas::edtGewasChange);
    // Copying switches the source list and its search field on or off together, and counts as
    // input for the closing question.
    connect(cbKopie, &QCheckBox::toggled, this, [this](bool aan) {
        grdGewasDatum->setEnabled(aan);
        dtZoekArtikel->setEnabled(aan);
        lGewijzigd = true;
    });
    connect(dtZoekArtikel, &ZoekVeld::zoekGewijzigd, this, [this] { VernieuwLijst(); });
    connect(btnMaakGewas, &QPushButton::clicked, this, &TfNieuwGewas::btnMaakGewasClick);
    connect(btnSluiten, &QPushButton::clicked, this, &TfNieuwGewas::reject);
}

// Runs the reset only for the program's own show, so restoring a minimised window keeps what was
// typed.
void TfNieuwGewas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TfNieuwGewas::FormShow() {
    lTekensGemeld = false;
    lNieuwGewas = false;
    lKopieGewas = false;
    lGemaakt = false;
    {
        // Blocking cbKopie also silences its toggled handler, so the list and the search field are
        // disabled by hand below.
        const QSignalBlocker a(dtZoekArtikel), b(cbKopie);
        dtZoekArtikel->herstel();
        cbKopie->setChecked(false);
    }
    grdGewasDatum->setEnabled(false);
    dtZoekArtikel->setEnabled(false);
    VernieuwLijst();
    {
        // The starting text is shown as it stands; what the user types goes through the validator.
        const QValidator* v = edtGewas->validator();
        // The validator is a child of edtGewas and is not deleted by taking it off, so the same
        // one can go back.
        edtGewas->setValidator(nullptr);
        edtGewas->setText(QStringLiteral("Gewas"));
        edtGewas->setValidator(v);
    }
    edtGewas->selectAll();
    edtGewas->setFocus();
    // Has to be last: setting the starting text runs edtGewasChange, which marks the window as
    // changed.
    lGewijzigd = false;
}

void TfNieuwGewas::VernieuwLijst() {
    QString sql;
    QVariantList waarden;
    GewasSetsQuery(dtZoekArtikel->zoekTekst(), sql, waarden, db.dialect());
    QSqlQuery q = db.createQuery();
    if (q.prepare(sql)) {
        for (int i = 0; i < waarden.size(); ++i)
            q.bindValue(i, waarden[i]);
        q.exec();
    }
    qryGewasDatum->setQuery(std::move(q));
    // Set after the query, because the columns come from its result.
    grdGewasDatum->setColumnHidden(2, true);
    grdGewasDatum->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    if (qryGewasDatum->rowCount() > 0)
        grdGewasDatum->selectRow(0);
}

// Text over the limit is cut to the first iMaxGewasNaamLengte characters and then trimmed, so it
// can end up shorter still. All of it is selected, ready to be typed over.
void TfNieuwGewas::edtGewasChange(const QString& tekst) {
    lGewijzigd = true;
    if (tekst.size() <= iMaxGewasNaamLengte)
        return;
    meldingen.informatie("De lengte van de naam mag niet meer dan 64 karakters bevatten.");
    // Keeps the shortened text from calling this method again.
    const QSignalBlocker stil(edtGewas);
    edtGewas->setText(tekst.left(iMaxGewasNaamLengte).trimmed());
    edtGewas->selectAll();
}

// Creates the crop and closes the window; when MaakGewas returns an empty name, the window stays
// open with its input. With the box ticked but no row selected, bron stays empty while lKopie is
// still passed as true.
void TfNieuwGewas::btnMaakGewasClick() {
    GewasBron bron;
    const bool lKopie = cbKopie->isChecked();
    const QModelIndex i = grdGewasDatum->currentIndex();
    if (lKopie && i.isValid()) {
        // The qualified call goes past SetsModel::data to the stored value. The display form
        // 05-03-2024 would not parse as an ISO date and would leave bron.datum invalid.
        bron.gewas = qryGewasDatum->QSqlQueryModel::data(qryGewasDatum->index(i.row(), 0)).toString();
        bron.datum = QDate::fromString(
            qryGewasDatum->QSqlQueryModel::data(qryGewasDatum->index(i.row(), 1)).toString().left(10),
            Qt::ISODate);
    }
    const QString gewas =
        MaakGewas(db, meldingen, edtGewas->text(), lKopie, bron, FVandaag(), FSporengroep());
    if (gewas.isEmpty())
        return; // told why; the input stays
    lGemaakt = true;
    // The crop exists now; it only counts as made for the caller when this copy could take it.
    lNieuwGewas = FMaakActief ? FMaakActief(gewas) : true;
    // A copy counts only when the crop was also taken. If FMaakActief returns false, both results
    // are false and the window still closes, since the crop has been created.
    lKopieGewas = lNieuwGewas && lKopie;
    lGewijzigd = false;
    accept();
}

bool TfNieuwGewas::MagSluiten() {
    if (!lGewijzigd)
        return true;
    // Any answer other than Yes keeps the window open.
    return meldingen.toon({"Weet u zeker dat u wilt afsluiten? Niet opgeslagen gegevens gaan verloren?",
                           "Opmerking", MeldIcoon::Waarschuwing, MeldKnoppen::YesNo, MeldAntwoord::No}) ==
           MeldAntwoord::Yes;
}

void TfNieuwGewas::reject() {
    if (!MagSluiten())
        return;
    // The user agreed to lose the input, so a following close does not ask again.
    lGewijzigd = false;
    if (!lGemaakt)
        lNieuwGewas = lKopieGewas = false;
    QDialog::reject();
}

void TfNieuwGewas::closeEvent(QCloseEvent* e) {
    // The close button goes through reject() and its question.
    e->ignore();
    reject();
}
