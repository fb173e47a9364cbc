#pragma once
// "Analyses drainwater overzicht/wijzigen.": the drain-analysis register of one crop (or all) over a
// date range; edit, add and delete rows, convert one to the reference EC, plot up to five elements.
#include <QDialog>
#include <functional>

#include "RegistratieVensters.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;
class RegisterModel;

class TFAnalyseDrain : public QDialog {
    Q_OBJECT
public:
    TFAnalyseDrain(RegistratieContext ctx, QWidget* parent = nullptr);

    QString sFilterSoort;
    bool lZonderGewas = false; // "(zonder gewas)" chosen: the rows stored without a crop
    bool lDategewijzigen = false;
    QTableView* grid = nullptr;
    RegisterModel* model = nullptr;
    QDateEdit* DateVanDatum = nullptr;
    QDateEdit* DateTotEnMet = nullptr;
    QComboBox* cmbGewas = nullptr;
    QLabel* lblHint = nullptr;
    // Shown with the hint when the range is empty but older analyses exist: the last twelve months.
    QPushButton* btnLaatsteJaar = nullptr;
    QPushButton *btnNieuweRegel = nullptr, *btnPrinten = nullptr, *btnBereken = nullptr,
                *btnGrafiek = nullptr, *btnSluiten = nullptr;

    void FormActivate();
    void ZetFilter();
    void NieuweRegelClick();
    void BerekenClick();
    void GrafiekClick();
    // Prints the rows passing the filter.
    void PrintenClick();
    // Ctrl+Del: deletes the current row after asking.
    void VerwijderClick();
    // Ctrl+End and Ctrl+Home: the last and the first analysis of the selection (the rest of the
    // selection read first).
    void NaarLaatste();
    void NaarEerste();
    void done(int r) override;
    // The rows of the selection to a CSV or (by its name) xlsx file; false after the message.
    bool ExporteerNaar(const QString& sPad);
    QPushButton* btnExporteren = nullptr;
    std::function<QString()> kiesExportBestand; // empty: a file dialog

    RegistratieContext ctx;
};
