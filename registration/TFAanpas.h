#pragma once
// "Aanpassingen uitrekenen.": the registered analyses scaled to the target EC, by crop; delete the
// analyses of one crop and date; open the computation. The scaled copy of the crop shown is read
// on every opening and every crop change (through the index: only that crop), and lives in this
// window only.
#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <vector>

#include "Aanpassingen.h"
#include "RegistratieVensters.h"

class Database;
class Meldingen;
class QComboBox;
class QPushButton;
class QTableView;
class TFBerekenAanpas;

// The grid's rows: the scaled analyses, each cell formatted when it is drawn.
class AanpasModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Grid columns after "Datum" and "Gewas".
    static const QStringList& GridKolommen();
    void zet(const std::vector<Aanpasregel>* rijen);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    const std::vector<Aanpasregel>* FRijen = nullptr;
};

class TFAanpas : public QDialog {
    Q_OBJECT
public:
    // sECAnalyse: the setting "ECAnalyse" of MEST.INI.
    TFAanpas(const RegistratieContext& ctx, const QString& sECAnalyse, QWidget* parent = nullptr);

    QTableView* grid = nullptr;
    AanpasModel* model = nullptr;
    QComboBox* cmbGewas = nullptr;
    QPushButton* btnVerwijderen = nullptr;
    QPushButton* btnBereken = nullptr;
    QPushButton* btnSluiten = nullptr;

    // The analyses shown, in grid order.
    std::vector<Aanpasregel> getoond() const;

    void VerwijderenClick();
    void BerekenClick();
    // How the computation window is run (modal by default); replaceable so tests can look at it.
    std::function<void(TFBerekenAanpas&)> FToonBereken;

private:
    // Reads the analyses of the crop named (all for "Alle gewassen"; none for text that names no
    // crop) and shows them.
    void Filter(const QString& tekst);

    RegistratieContext ctx;
    QString sECAnalyse;
    QStringList gewassen; // the crop list, "Alle gewassen" first
    Database& db;
    Meldingen& meldingen;
    std::vector<Aanpasregel> rijen;
    std::vector<int> selectie; // indexes into rijen, in grid order (all of them)
    std::vector<CtrlRegel> tabel;
    Streefcijfers streef;
};
