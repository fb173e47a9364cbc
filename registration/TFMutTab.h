#pragma once
// "Muteer tabel.": the ranges and adjustments of the control table per element. Max and Aanpassing
// are edited; every store keeps the next range adjoining (MIN = MAX + 0,01). Ranges that do not fit
// are named in red under the grid, never refused.
#include <QAbstractTableModel>
#include <QDialog>
#include <QTableView>
#include <vector>

#include "Aanpassingen.h"
#include "RegistratieVensters.h"

class Database;
class Meldingen;
class QComboBox;
class QLabel;
class QPushButton;

// The rows of Ctrltab in display order; Max and Aanpassing are stored on every accepted edit.
class CtrltabModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CtrltabModel(Database& db, Meldingen& meldingen, QObject* parent = nullptr);
    bool laad(); // false after a message
    const std::vector<CtrlRegel>& regels() const { return rijen; }

    int rowCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : static_cast<int>(rijen.size());
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex& i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int role) override;
    // Enter was pressed in the editor of cell i: the commit that follows stores a Max even
    // unchanged when the next range's MIN does not follow from it, so the adjoining rule runs.
    void EnterIn(const QModelIndex& i) { FEnter = i; }
    // The next range of row iRij has a MIN other than this MAX + 0,01 (false when there is none).
    bool VolgendeMinWijkt(int iRij) const;

signals:
    void opgeslagen();

private:
    Database& db;
    Meldingen& meldingen;
    std::vector<CtrlRegel> rijen;
    QPersistentModelIndex FEnter;
};

// Tab moves through the editable cells only, on to the next shown row after the last one.
class CtrltabGrid : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction a, Qt::KeyboardModifiers m) override;
    void focusInEvent(QFocusEvent* e) override;
};

class TFMutTab : public QDialog {
    Q_OBJECT
public:
    explicit TFMutTab(const RegistratieContext& ctx, QWidget* parent = nullptr);

    QLabel* lblTitel = nullptr;
    CtrltabGrid* grid = nullptr;
    CtrltabModel* model = nullptr;
    QLabel* lblControle = nullptr; // red line naming ranges that do not fit
    QComboBox* cmbGewas = nullptr; // the product list
    QPushButton* btnPrinten = nullptr;
    QPushButton* btnSluiten = nullptr;
    QStringList aProdukten;

    // Prints the ranges 1 to 7 of the 14 elements; afterwards every product is shown again.
    void PrintenClick();

protected:
    void done(int r) override;

private:
    void Filter(const QString& tekst);
    void Controleer();
    RegistratieContext ctx;
};
