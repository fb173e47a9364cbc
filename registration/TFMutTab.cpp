/*
 * Lets the user edit two columns of Ctrltab in a grid and stores an accepted edit at once. A
 * commit runs from the cell editor to setData, which writes through a Tabel coupled to the
 * adjoining rule, reads the rows again with laad and then emits opgeslagen; the dialog answers by
 * filtering and checking anew. Grid, filter, check and print share the rows kept in the model. An
 * Enter must be marked in FEnter before its commit arrives, and rows are hidden by row number, so
 * a model reset must be followed by a new Filter.
 */
#include "TFMutTab.h"

#include "RijSchrijven.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "Controletabel.h"
#include "Database.h"
#include "GetalMasker.h"
#include "Meldingen.h"
#include "Rekenhulp.h"
#include "TabelRegels.h"
#include "TcxControls.h"

namespace {

const QColor kDonkergroen(0, 100, 0);
const QColor kGroen(204, 236, 204);
// Column numbers of the two editable columns. Colouring tests k >= kMax and moveCursor steps
// between the two, so they must stay side by side and last.
constexpr int kMax = 4;
constexpr int kAanpassing = 5;

// A full stop typed in a cell becomes a comma at once.
class KommaDelegate : public QStyledItemDelegate {
public:
    KommaDelegate(CtrltabModel* m, QAbstractItemView* view)
        : QStyledItemDelegate(view), model(m), grid(view) {}
    // The mark is set before the base class handles the key: Tab commits inside that call, and a
    // mark left from an earlier Enter would then count for it. A key other than Enter hands over
    // an invalid index, which clears the mark.
    bool eventFilter(QObject* o, QEvent* ev) override {
        if (ev->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(ev)->key();
            // The commit of an Enter comes queued; the model knows it by the cell.
            model->EnterIn(k == Qt::Key_Return || k == Qt::Key_Enter ? grid->currentIndex() : QModelIndex());
        }
        return QStyledItemDelegate::eventFilter(o, ev);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* e = new QLineEdit(parent);
        e->setAlignment(Qt::AlignRight);
        // textEdited fires for typing only, not for setText, so the replacement does not call
        // itself.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t.contains(u'.')) {
                // setText puts the cursor at the end. One character replaces one, so the old
                // position still fits: after typing "2." the cursor goes back to position 2.
                const int pos = e->cursorPosition();
                e->setText(QString(t).replace(u'.', u','));
                e->setCursorPosition(pos);
            }
        });
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        static_cast<QLineEdit*>(editor)->setText(i.data(Qt::EditRole).toString());
    }

private:
    CtrltabModel* model;
    QAbstractItemView* grid;
};

QString Getal(double d) {
    return QString::fromStdString(FormatMasker(d, "0.00"));
}

} // namespace

CtrltabModel::CtrltabModel(Database& db_, Meldingen& meldingen_, QObject* parent)
    : QAbstractTableModel(parent), db(db_), meldingen(meldingen_) {}

bool CtrltabModel::laad() {
    std::vector<CtrlRegel> nieuw;
    QString fout;
    const bool ok = LeesCtrltab(db, nieuw, fout);
    if (!ok)
        meldingen.fout(fout.toStdString());
    // Same rowids in the same order means that row numbers still point at the same records, so
    // hidden rows and the current cell stay right. The size test comes first because std::equal
    // reads as many elements from rijen as nieuw has.
    const bool zelfdeRijen =
        nieuw.size() == rijen.size() &&
        std::equal(nieuw.begin(), nieuw.end(), rijen.begin(),
                   [](const CtrlRegel& a, const CtrlRegel& b) { return a.rowid == b.rowid; });
    // An empty table takes the reset path, as rowCount() - 1 would give row -1 here.
    if (zelfdeRijen && !rijen.empty()) {
        // Only values changed: no reset, so an editor being closed is not pulled away.
        rijen = std::move(nieuw);
        emit dataChanged(index(0, 0), index(rowCount() - 1, 5));
        return ok;
    }
    beginResetModel();
    rijen = std::move(nieuw);
    endResetModel();
    return ok;
}

QVariant CtrltabModel::data(const QModelIndex& i, int role) const {
    if (!i.isValid())
        return {};
    const CtrlRegel& r = rijen[static_cast<size_t>(i.row())];
    const int k = i.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (k) {
        case 0:
            return r.produkt;
        case 1:
            return r.produktnaam;
        case 2:
            return r.tabel;
        case 3:
            return Getal(r.min);
        case kMax:
            return role == Qt::EditRole ? TcxCurrencyEdit::getalTekst(r.max) : Getal(r.max);
        case kAanpassing:
            return role == Qt::EditRole ? TcxCurrencyEdit::getalTekst(r.aanpassing) : Getal(r.aanpassing);
        }
    }
    if (role == Qt::TextAlignmentRole && k >= 2)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole)
        return k >= kMax ? kGroen : kDonkergroen;
    if (role == Qt::ForegroundRole)
        return k >= kMax ? QColor(Qt::black) : QColor(Qt::white);
    return {};
}

QVariant CtrltabModel::headerData(int s, Qt::Orientation o, int role) const {
    static const char* const koppen[6] = {"Element", "Elementnaam", "Tabel", "Min", "Max", "Aanpassing"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 6)
        return QString::fromLatin1(koppen[s]);
    return QAbstractTableModel::headerData(s, o, role);
}

// setData asks these flags too, so this is the one place that decides which columns can be
// changed.
Qt::ItemFlags CtrltabModel::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (i.column() == kMax || i.column() == kAanpassing)
        f |= Qt::ItemIsEditable;
    return f;
}

bool CtrltabModel::setData(const QModelIndex& i, const QVariant& v, int role) {
    if (!i.isValid() || role != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable))
        return false;
    // r refers into rijen, which laad() replaces, so it may not be used after either laad() call
    // below.
    CtrlRegel& r = rijen[static_cast<size_t>(i.row())];
    const QString kolom = i.column() == kMax ? QStringLiteral("MAX") : QStringLiteral("AANPASSING");
    const QString tekst = v.toString().trimmed();
    double d = 0;
    if (!TcxCurrencyEdit::leesGetal(tekst, false, &d)) {
        meldingen.fout(
            QStringLiteral("\"%1\" is geen geldig getal voor %2.")
                .arg(tekst, i.column() == kMax ? QStringLiteral("Max") : QStringLiteral("Aanpassing"))
                .toStdString());
        return false; // the last good value stays
    }
    const double oud = i.column() == kMax ? r.max : r.aanpassing;
    // The mark is taken and then cleared, so one Enter counts for one commit. An invalid FEnter
    // never equals i, which is valid at this point.
    const bool lEnter = FEnter == i;
    FEnter = QModelIndex();
    // Nothing edited: nothing stored; only Enter on a Max that the next range does not follow
    // stores it again, so the adjoining rule closes the gap.
    if (d == oud && !(lEnter && i.column() == kMax && VolgendeMinWijkt(i.row())))
        return true;

    // Stored through the table so the adjoining rule runs in the same transaction.
    Tabel t(db, QStringLiteral("Ctrltab"));
    KoppelCtrltabRegel(t);
    bool gevonden = false;
    if (t.open())
        for (bool verder = t.first(); verder && !t.eof(); verder = t.next())
            if (t.rowid() == r.rowid) {
                gevonden = true;
                break;
            }
    // Another workstation may have changed this range since the grid read it: its value is not
    // overwritten unseen; the grid shows what is stored now.
    if (gevonden && !ZelfdeCel(t.value(kolom), oud)) {
        meldingen.fout(QStringLiteral("Deze regel van de controletabel is intussen op een andere werkplek gewijzigd; "
                                      "uw wijziging is niet opgeslagen:\n%1\nDe tabel is opnieuw gelezen.")
                           .arg(ConflictRegels({{kolom, oud, t.value(kolom), d}}))
                           .toStdString());
        laad();
        return false;
    }
    // The chain stops at the first step that fails, so post() runs only on the row found by rowid
    // and with the new value set.
    if (!gevonden || !t.edit() || !t.setValue(kolom, d) || !t.post()) {
        QString reden = t.foutmelding();
        if (!gevonden)
            reden = QStringLiteral("de regel bestaat niet meer.");
        meldingen.fout(
            QStringLiteral("De wijziging kan niet opgeslagen worden: %1").arg(reden).toStdString());
        t.cancel();
        return false;
    }
    // The next range's MIN has changed as well: read the table again.
    laad();
    // Sent after laad(), because the receivers read regels() and must see the new MIN.
    emit opgeslagen();
    return true;
}

void CtrltabGrid::focusInEvent(QFocusEvent* e) {
    // Getting the focus picks a current cell; no editor opens for it until the user acts.
    const EditTriggers oud = editTriggers();
    // AllEditTriggers contains CurrentChanged, so it is taken out for the base call alone. Without
    // the restore below, moving to a cell would no longer open its editor.
    setEditTriggers(oud & ~CurrentChanged);
    QTableView::focusInEvent(e);
    setEditTriggers(oud);
}

bool CtrltabModel::VolgendeMinWijkt(int iRij) const {
    const CtrlRegel& r = rijen[static_cast<size_t>(iRij)];
    // The row the rule sets: the first of the next range by code (case ignored), then rowid.
    const CtrlRegel* volgende = nullptr;
    // For a row with tabel 2 this looks for tabel 3. Where codes differ only in case, the pair
    // compares them with case counting, so CA goes before ca whatever the rowids.
    for (const CtrlRegel& v : rijen)
        if (v.tabel == r.tabel + 1 && v.produkt.compare(r.produkt, Qt::CaseInsensitive) == 0 &&
            (!volgende || std::pair(v.produkt, v.rowid) < std::pair(volgende->produkt, volgende->rowid)))
            volgende = &v;
    // Rounding to whole hundredths removes the binary remainder of the sum: a max of 2.5 gives 251
    // / 100 = 2.51, which compares equal to a stored 2.51.
    return volgende && volgende->min != RondHalfEven((r.max + 0.01) * 100) / 100;
}

// Steps between the editable cells in reading order: Tab from Aanpassing in row 3 makes column 6,
// which becomes Max in row 4; going back from Max makes column 3, which becomes Aanpassing one row
// up. Past the first or last row the current cell is kept.
QModelIndex CtrltabGrid::moveCursor(CursorAction a, Qt::KeyboardModifiers m) {
    if (a != MoveNext && a != MovePrevious)
        return QTableView::moveCursor(a, m);
    const QModelIndex huidig = currentIndex();
    const int n = model()->rowCount();
    int rij = huidig.isValid() ? huidig.row() : 0;
    // Without a current cell the walk starts just left of Max in row 0, so the first Tab lands on
    // that Max.
    int kolom = huidig.isValid() ? huidig.column() : kMax - 1;
    const int stap = a == MoveNext ? 1 : -1;
    for (int poging = 0; poging < 2 * n + 2; ++poging) {
        kolom += stap;
        if (kolom > kAanpassing) {
            kolom = kMax;
            rij += 1;
        } else if (kolom < kMax) {
            kolom = kAanpassing;
            rij -= 1;
        }
        if (rij < 0 || rij >= n)
            return huidig;
        if (!isRowHidden(rij))
            return model()->index(rij, kolom);
    }
    return huidig;
}

TFMutTab::TFMutTab(const RegistratieContext& c, QWidget* parent) : QDialog(parent), ctx(c) {
    setObjectName(QStringLiteral("TFMutTab"));
    setWindowTitle(QStringLiteral("Muteer tabel."));
    setMinimumSize(515, 495);

    lblTitel = new QLabel(QStringLiteral("Invullen data voor berekening."), this);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    lblTitel->setAlignment(Qt::AlignCenter);
    lblTitel->setAutoFillBackground(true);
    lblTitel->setStyleSheet(
        QStringLiteral("background-color: rgb(0, 100, 0); color: white; font-weight: bold; "
                       "padding: 6px;"));

    model = new CtrltabModel(ctx.db, ctx.meldingen, this);
    grid = new CtrltabGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(model);
    auto* delegate = new KommaDelegate(model, grid);
    grid->setItemDelegate(delegate);
    // Escape closes the window at once, also from a cell editor (whose edit it drops): one press.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // The base delegate gives this hint on Escape. The zero timer lets the view finish
                // closing the editor before the dialog goes.
                if (hint == QAbstractItemDelegate::RevertModelCache)
                    QTimer::singleShot(0, this, &QDialog::reject);
            });
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(true);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The selection only shows while the grid has the focus.
    grid->setStyleSheet(QStringLiteral("QTableView:!focus { selection-background-color: transparent; "
                                       "selection-color: palette(text); }"));

    lblControle = new QLabel(this);
    lblControle->setObjectName(QStringLiteral("lblControle"));
    lblControle->setStyleSheet(QStringLiteral("color: red;"));
    lblControle->setWordWrap(true);

    cmbGewas = new QComboBox(this);
    cmbGewas->setObjectName(QStringLiteral("cmbGewas"));
    cmbGewas->setEditable(true);
    cmbGewas->setInsertPolicy(QComboBox::NoInsert);
    cmbGewas->setMinimumWidth(150);
    btnPrinten = new QPushButton(QStringLiteral("&Printen"), this);
    btnPrinten->setObjectName(QStringLiteral("btnPrinten"));
    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));
    // Push buttons in a dialog are auto-default unless told otherwise; an Enter meant for a cell
    // or the product list could then click one.
    for (QPushButton* b : {btnPrinten, btnSluiten})
        b->setAutoDefault(false);
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPrinten, &QPushButton::clicked, this, &TFMutTab::PrintenClick);

    auto* onder = new QHBoxLayout;
    onder->addWidget(cmbGewas);
    onder->addStretch();
    onder->addWidget(btnPrinten);
    onder->addWidget(btnSluiten);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(lblTitel);
    hoofd->addWidget(grid, 1);
    hoofd->addWidget(lblControle);
    hoofd->addLayout(onder);
    setTabOrder(grid, cmbGewas);
    setTabOrder(cmbGewas, btnPrinten);
    setTabOrder(btnPrinten, btnSluiten);
    resize(600, 560);

    model->laad();
    // The product list: codes in order of their first row in the table, case counting.
    std::vector<CtrlRegel> opSlag = model->regels();
    std::stable_sort(opSlag.begin(), opSlag.end(),
                     [](const CtrlRegel& a, const CtrlRegel& b) { return a.rowid < b.rowid; });
    for (const CtrlRegel& r : opSlag)
        if (!aProdukten.contains(r.produkt))
            aProdukten << r.produkt;
    if (!aProdukten.isEmpty())
        cmbGewas->addItems(QStringList{QStringLiteral("Alle produkten")} + aProdukten);
    // Connected after the list is filled, so addItems does not run Filter; the two calls at the
    // end set the first state.
    connect(cmbGewas, &QComboBox::currentTextChanged, this, &TFMutTab::Filter);
    connect(model, &CtrltabModel::opgeslagen, this, [this] {
        Filter(cmbGewas->currentText());
        Controleer();
    });
    // The grid was connected to the model earlier, in setModel, so it handles the reset first and
    // the rows are hidden after that.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { Filter(cmbGewas->currentText()); });
    Filter(cmbGewas->currentText());
    Controleer();
}

// Hides rows in the grid only; the model keeps them for the check and the print. The field is
// editable, so this runs while typing: with a row CA, "c" hides it and "ca" shows it again. An
// empty list counts as no filter.
void TFMutTab::Filter(const QString& tekst) {
    const bool alle = cmbGewas->count() == 0 || tekst == QLatin1String("Alle produkten");
    for (int i = 0; i < model->rowCount(); ++i)
        grid->setRowHidden(i, !alle && model->regels()[static_cast<size_t>(i)].produkt.compare(
                                           tekst, Qt::CaseInsensitive) != 0);
}

// Hidden rows are checked too. With no remarks the joined text is empty and the label clears.
void TFMutTab::Controleer() {
    lblControle->setText(ControleerBereiken(model->regels()).join(u'\n'));
    if (layout())
        layout()->activate(); // room for every line at once
}

void TFMutTab::PrintenClick() {
    TFPrintMuttab r;
    r.kop = ctx.Kop(QStringLiteral("Overzicht data voor berekening\n") + ctx.SoortRegel());
    // Per product of the list, its rows in the grid's order fill the cells of that code.
    for (const QString& code : std::as_const(aProdukten))
        for (const CtrlRegel& rg : model->regels())
            if (rg.produkt == code)
                r.zetBereik(rg.produkt, rg.tabel, rg.min, rg.max, rg.aanpassing);
    // setCurrentIndex(0) changes nothing when index 0 is already current under a typed text, so
    // the edit text is set as well.
    if (cmbGewas->count() > 0) {
        cmbGewas->setCurrentIndex(0);
        cmbGewas->setEditText(cmbGewas->itemText(0));
    }
    Filter(cmbGewas->currentText());
    ctx.PrintRapport(r, cRegistratiePdfTitel);
}

// Accept, reject and the close button of the window end here. Losing the current cell makes the
// view commit its editor, which has to happen before QDialog::done hides the window. A refused
// value is reported and the window still closes; after Escape the editor is gone already and
// nothing is committed.
void TFMutTab::done(int r) {
    // An edit still open is stored as a row change would.
    grid->setCurrentIndex(QModelIndex());
    QDialog::done(r);
}
