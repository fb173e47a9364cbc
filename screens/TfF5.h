#pragma once
// Screen F5: how the irrigation water is composed. In percentage mode the user gives the shares of
// source, surface and drain water; rain and the pre-adjustment EC follow. In pre-adjustment mode
// the user gives the pre-adjustment EC and ticks two waters, whose shares follow.
#include "TfInvoerScherm.h"
#include "WaterMenging.h"

class TcxCheckBox;

class TfF5 : public TfInvoerScherm {
    Q_OBJECT
public:
    explicit TfF5(SchermContext& context, QWidget* parent = nullptr);

    int VOORREGELING_KEUZE = 0;     // the current choice (1 pre-adjustment mode)
    int VOORREGELING_KEUZE_ORG = 0; // the choice when the screen was shown
    int iSelected = 0;              // ticked water boxes

    TcxCheckBox* cxchkbxVoorregeling = nullptr;
    TcxCheckBox* cxchkbxBron = nullptr;
    TcxCheckBox* cxchkbxOpp = nullptr;
    TcxCheckBox* cxchkbxDrain = nullptr;
    TcxCheckBox* cxchkbxRegenwater = nullptr;

    void BerekenEC();
    bool TweeWaterRegel();
    void ZetWaterKeuze();

    // The boxes follow the loaded values before the snapshot, so a fresh load never counts as a
    // change; a restore puts all values back before the water rules run once on them.
    void neemSnapshot() override;
    void herstelSnapshot() override;
    void OpslaanEnSluitenClick() override;

    static constexpr const char* kTweeWater =
        "Het is alleen mogelijk om te rekenen vanuit de EC voorregeling bij gebruik van 2 soorten "
        "water, kies 2 soorten water!";
    static constexpr const char* kBuitenGrenzen =
        "Waarden zijn negatief of groter dan 100. Dit kan niet. Los dit op!";

protected:
    bool FormCloseQuery() override;
    void FormShow() override;
    void NaOngedaan() override { BerekenEC(); }
    bool EnterZonderKeten(QWidget* w) override;
    bool leesKeuzeVeld(const QString& naam, int* waarde) const override;
    bool zetKeuzeVeld(const QString& naam, int waarde) override;

private:
    void VoorregelingGewijzigd(bool t);
    void ZetModus(bool t);
    void ZetVinkjesStil(bool bron, bool opp, bool drain, bool regen);
    // Water ECs and pre-adjustment EC whose refusal has been said since the last success.
    BlendGeheugen FBlend; // refusals already said, the last pre-adjustment EC the blend accepted
    bool FStil = false;   // restoring or syncing: the water rules wait
};
