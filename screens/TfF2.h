#pragma once
// Screen F2: the crop adjustment against the standard solution of F1, the desired drip EC, urea,
// a solid iron chelate, Multispor and the two remarks. Flags adjustments that are large against
// the standard and can show the drain analysis of F4 beside them.
#include <utility>

#include "TfInvoerScherm.h"

class QGridLayout;
class QTextEdit;

class TfF2 : public TfInvoerScherm {
    Q_OBJECT
public:
    explicit TfF2(SchermContext& context, QWidget* parent = nullptr);

    void setF1(SchermWaarden* f1) { FF1 = f1; }
    void setF4(SchermWaarden* f4) { FF4 = f4; }

    // The remarks are compared and restored along with the watched controls, so a remark changed
    // on an earlier set is kept out of that set like every other change.
    void neemSnapshot() override;
    bool verschilt() override;
    void herstelSnapshot() override;

    void ToonVandrelAandeel();
    void ToonUreum();
    void ToonIJzerchelaat();
    void ToonMultiSpor();
    void ToonDrainwater();
    void ZetZichtbaarheid();
    void ZetBlokken();
    // Transfer, calculation and adjustment check for the field left.
    void AanpassingVerlaten(const QString& naam);

    QTextEdit* dtOpmerking = nullptr;
    QTextEdit* dtOpmerkingVrij = nullptr;

    static constexpr const char* kTweeRegels =
        "Er worden nu meer dan twee regels aangemaakt. Dit kan niet. I.v.m. de print-out kunnen er "
        "maar max. 2 regels aangemaakt worden!";

protected:
    bool FormCloseQuery() override;
    void FormShow() override;
    void FormActivate() override;

private:
    std::pair<int, int> bouwElementen(QGridLayout* g);
    int bouwExtra(QGridLayout* g, int rRechts);
    int bouwVandrelEnEC(QGridLayout* g, int rLinks);
    void bouwOpmerkingen(QGridLayout* g, int rOpm);
    void zetVolgorde();
    void verbindSignalen();
    void OpmerkingGewijzigd();

    SchermWaarden* FF1 = nullptr;
    SchermWaarden* FF4 = nullptr;
    QString FOpmerkingSnap, FOpmerkingVrijSnap;
    bool FOpmerkingBezig = false;
};
