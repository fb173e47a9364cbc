// The plausibility checks of the calculation object, called by the input screens and the result
// lines.
#include <cmath>

#include "GetalMasker.h"
#include "Meldingen.h"
#include "TfBereken.h"

// Scales the analysed drain figures to the entered drain EC: each field in the table is multiplied
// by DRAIN_S4 / EC_S4 and returned as a label name with its text. With DRAIN_S4 = 3 and EC_S4 = 2
// the factor is 1.5, so an NO3_S4 of 10 is shown as 15. EC_Drain is the only field changed, and an
// early return leaves it at its old value and the list empty.
std::vector<LabelTekst> TfBereken::CtrlS4() {
    std::vector<LabelTekst> labels;
    // A drain EC with a zero analysed EC cannot be corrected: nothing is written.
    double ecDrain = 0;
    // When both fields are 0 the factor stays 0 and the check goes on, so EC_Drain becomes 0 and
    // the labels are filled.
    if (DRAIN_S4 != 0 || EC_S4 != 0) {
        if (EC_S4 == 0)
            return labels;
        ecDrain = DRAIN_S4 / EC_S4;
        if (!std::isfinite(ecDrain))
            return labels;
    }
    EC_Drain = ecDrain;
    const struct {
        double TfBereken::*veld;
        const char* label;
    } velden[] = {
        {&TfBereken::NO3_S4, "NO3_ERR"},   {&TfBereken::H2PO4_S4, "H2PO4_ERR"},
        {&TfBereken::SO4_S4, "SO4_ERR"},   {&TfBereken::NH4_S4, "NH4_ERR"},
        {&TfBereken::K_S4, "K_ERR"},       {&TfBereken::CA_S4, "CA_ERR"},
        {&TfBereken::MG_S4, "MG_ERR"},     {&TfBereken::CL_S4, "CL_ERR"},
        {&TfBereken::HCO3_S4, "HCO3_ERR"}, {&TfBereken::NA_S4, "NA_ERR"},
        {&TfBereken::FE_S4, "FE_ERR"},     {&TfBereken::MN_S4, "MN_ERR"},
        {&TfBereken::ZN_S4, "ZN_ERR"},     {&TfBereken::B_S4, "B_ERR"},
        {&TfBereken::CU_S4, "CU_ERR"},     {&TfBereken::MO_S4, "MO_ERR"},
        {&TfBereken::SI_S4, "SI_ERR"},
    };
    for (const auto& v : velden) {
        const double waarde = this->*v.veld;
        if (waarde == 0) {
            labels.push_back({v.label, "0,00"});
            continue;
        }
        const double gecorrigeerd = waarde * EC_Drain;
        if (!std::isfinite(gecorrigeerd))
            break; // overflow ends the check; the labels after it stay as they were
        labels.push_back({v.label, FormatMasker(gecorrigeerd, "#,##0.00")});
    }
    return labels;
}

// Rainwater is not part of this sum. Shares of 60, 30 and 20 leave -10 and are refused; the margin
// of 0.000001 lets a sum pass that lies above 100 by floating-point rounding alone.
bool TfBereken::CtrlWater(Meldingen& meldingen) const {
    if (100 - BRONWATER - OPPVLWATER - MAXDRAIN < -0.000001) {
        meldingen.waarschuwing("Fout, watersoorten samen nooit boven de 100 %");
        return false;
    }
    return true;
}

// Tests whether CGetal is too large a part of a reference value. CReg picks the reference and Wat
// picks the label, independently of each other, so the caller must pass a matching pair. With CKol
// = 1, CReg = 10, NO3_S1 = 12 and CGetal = 4, the ratio is 0.33, above 0.3, and the text is ">
// 30%".
CtrlpCUitkomst TfBereken::CtrlpC(const std::string& Wat, double CGetal, double CReg, int CKol,
                                 double CVar) const {
    const double drempel = CKol == 1 ? 0.3 : 0.5;
    double referentie = CVar;
    const struct {
        double code;
        double TfBereken::*hoofd; // CKol = 1
        double TfBereken::*spoor; // otherwise
    } rijen[] = {
        {10, &TfBereken::NO3_S1, &TfBereken::FE_S1},
        {11, &TfBereken::H2PO4_S1, &TfBereken::MN_S1},
        {12, &TfBereken::SO4_S1, &TfBereken::ZN_S1},
        {13, &TfBereken::NH4_S1, &TfBereken::B_S1},
        {14, &TfBereken::K_S1, &TfBereken::CU_S1},
        {15, &TfBereken::CA_S1, &TfBereken::MO_S1},
        {16, &TfBereken::MG_S1, nullptr},
        {17, &TfBereken::OP_S1, nullptr},
        {19, nullptr, &TfBereken::CL_S1},
        {20, nullptr, &TfBereken::SI_S1},
        {21, nullptr, &TfBereken::MN_EDTA_S1},
        {22, nullptr, &TfBereken::ZN_EDTA_S1},
    };
    // A code without a row, or with nullptr in the chosen column (16 when CKol is not 1), keeps
    // CVar as the reference.
    for (const auto& r : rijen) {
        if (r.code != CReg)
            continue;
        const auto veld = CKol == 1 ? r.hoofd : r.spoor;
        if (veld)
            referentie = this->*veld;
    }
    // Prevents a division by zero. With CKol = 1 a CGetal of 0.001 then gives a ratio of 10 and is
    // reported.
    if (referentie == 0)
        referentie = 0.0001;
    const double q = CGetal / referentie;
    const bool teGroot = (CGetal >= 0 && q > drempel) || (CGetal < 0 && q < -drempel);

    static const struct {
        const char* code;
        const char* label;
    } labels[] = {
        {"NO3", "NO3_ERR"}, {"H2PO4", "H2PO4_ERR"},
        {"SO4", "SO4_ERR"}, {"NH4", "NH4_ERR"},
        {"K", "K_ERR"},     {"CA", "CA_ERR"},
        {"MG", "MG_ERR"},   {"FE", "FE_ERR"},
        {"MN", "MN_ERR"},   {"MN_EDTA", "MN_EDTA_ERR"},
        {"ZN", "ZN_ERR"},   {"ZN_EDTA", "ZN_EDTA_ERR"},
        {"B", "B_ERR"},     {"CU", "CU_ERR"},
        {"MO", "MO_ERR"},   {"CL", "CL_ERR"},
        {"SI", "SI_ERR"},   {"OP", "lblVandrelWarning"},
    };
    CtrlpCUitkomst uit;
    for (const auto& l : labels)
        if (Wat == l.code)
            uit.label = l.label;
    // An unknown Wat returns here with the default result, whatever the ratio was.
    if (uit.label.empty())
        return uit;
    uit.zichtbaar = teGroot;
    if (teGroot)
        uit.tekst = CKol == 1 ? "> 30%" : "> 50%";
    return uit;
}

bool TfBereken::Neg_inj() const {
    for (double v : {IrKalksalp, IrAmmon, IrKali, IrFosfor, IrBitter, IrZwav, IrMagn, IrSalpeter, IrCloride,
                     IrMonoAmm, IrVandrel, IrMn_EDTA, IrZn_EDTA})
        if (v <= -0.1)
            return true;
    return false;
}
