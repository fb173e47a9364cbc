#pragma once
// "Aanpassingen uitrekenen.": the registered analyses scaled to the target EC, by crop; delete the
// analyses of one crop and date; open the computation. The scaled copy is rebuilt on every opening
// and lives in this window only.
#include <QDialog>
#include <functional>
#include <vector>

#include "Aanpassingen.h"
#include "RegistratieVensters.h"

class Database;
class Meldingen;
class QComboBox;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TFBerekenAanpas;

class TFAanpas : public QDialog {
    Q_OBJECT
public:
    // sECAnalyse: the setting "ECAnalyse" of MEST.INI.
    TFAanpas(const RegistratieContext& ctx, const QString& sECAnalyse, QWidget* parent = nullptr);

    QTableView* grid = nullptr;
    QStandardItemModel* model = nullptr;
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
    void Filter(const QString& tekst);

    RegistratieContext ctx;
    Database& db;
    Meldingen& meldingen;
    std::vector<Aanpasregel> rijen;
    std::vector<int> selectie; // indexes into rijen, in grid order
    std::vector<CtrlRegel> tabel;
    Streefcijfers streef;
};
