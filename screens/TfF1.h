#pragma once
// Screen F1: the standard nutrient solution of the active crop, its tank size and the phosphate
// share given as Vandrel. Derives NO3 and the EC while the user types.
#include "TfInvoerScherm.h"

class TfF1 : public TfInvoerScherm {
    Q_OBJECT
public:
    explicit TfF1(SchermContext& context, QWidget* parent = nullptr);

    // Screen F2, whose NH4 adjustment takes part in the close checks.
    void setF2(SchermWaarden* f2) { FF2 = f2; }

    // The 18 entered controls, in screen order.
    static const QStringList& InvoerVelden();

    void LiveBalans();
    void ToonVandrelAandeel();
    void ToonChelaatAandeel();
    void ZetZichtbaarheid();

protected:
    bool FormCloseQuery() override;
    void FormShow() override;
    void FormActivate() override;

private:
    void ZetNO3Stijl();
    void VeldVerlaten();

    SchermWaarden* FF2 = nullptr;
};
