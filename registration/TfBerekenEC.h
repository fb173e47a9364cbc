#pragma once
// "Omrekenen naar nieuwe EC-Waarde.": one register row as analysed and converted to the reference
// EC in the spin field. The value of the spin field is stored in "ECWaarde" on every close.
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <vector>

#include "ECOmrekening.h"

class QDoubleSpinBox;
class QPushButton;
struct RegistratieContext;

class TfBerekenEC : public QDialog {
    Q_OBJECT
public:
    TfBerekenEC(const RegistratieContext& ctx, AnalyseRij rij, QWidget* parent = nullptr);

    double fECWaarde = 0;
    double BerekendeECWaarde = 0;
    // The reference EC the window opened with, as the spin box holds it.
    double FGeopendEC = 0;
    QLabel* lblTitel = nullptr;
    QDoubleSpinBox* spinECWaarde = nullptr;
    QPushButton* btnReferentie = nullptr;
    QPushButton* btnPrinten = nullptr;
    std::vector<QLabel*> lblGeanalyseerd, lblOmgerekend;
    // The row's date and crop, for the printed overview.
    QDate FDatum;
    QString FGewas;

    // Stores the reference EC and prints both columns as shown.
    void PrintenClick();

    void done(int r) override;

private:
    void RekenOm();
    const RegistratieContext& ctx;
    AnalyseRij FRij;
};
