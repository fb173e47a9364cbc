#pragma once
// The calculation object: the calculation record (inputs, intermediates, results) and its
// operations. Field names are the record's own; every field starts at zero, false or empty and
// keeps its value between runs. Plain C++, no Qt: what a run needs from outside is handed in.
#include <functional>
#include <string>
#include <vector>

#include "F6Weergave.h"

struct Instellingen;
class SgTabel;
struct SgRij;
class SporenTabel;
class Meldingen;
class TfBereken;

// The mid-run re-read of the water mix: RegelVar("S5", true) of the main window. It writes the
// current values of screen F5 into BRONWATER, OPPVLWATER, MAXDRAIN, ECWATER and REGENWATER of the
// record (and stores them). An empty function re-reads nothing.
using HerleesWatermenging = std::function<void(TfBereken&)>;

// One label text written by CtrlS4 (label name on screen F4, text).
struct LabelTekst {
    std::string label;
    std::string tekst;
};

// What CtrlpC does to screen F2: which label, shown or hidden, and its text when shown.
// label is empty when the element code names no label (nothing is touched).
struct CtrlpCUitkomst {
    std::string label;
    bool zichtbaar = false;
    std::string tekst;
};

class TfBereken {
public:
    // --- Water and drain stage ---
    double Factor_Ec = 0, CorrFactNo = 0, CorrFactK = 0;

    double EC_HCO3 = 0, EC_NO3 = 0, EC_H2PO4 = 0, EC_SO4 = 0, EC_NH4 = 0, EC_K = 0, EC_CA = 0, EC_Op = 0,
           EC_MG = 0, EC_Cl = 0, EC_Si = 0, EC_Fe = 0, EC_Mn = 0, EC_Zn = 0, EC_B = 0, EC_Cu = 0, EC_Mo = 0,
           EC_Na = 0, EC_Mn_EDTA = 0, EC_Zn_EDTA = 0;

    double Bron_HCO3 = 0, Bron_NO3 = 0, Bron_H2PO4 = 0, Bron_SO4 = 0, Bron_NH4 = 0, Bron_K = 0, Bron_CA = 0,
           Bron_MG = 0, Bron_Cl = 0, Bron_Si = 0, Bron_Fe = 0, Bron_Mn = 0, Bron_Zn = 0, Bron_B = 0,
           Bron_Cu = 0, Bron_Mo = 0, Bron_Na = 0;

    double Oppvl_EC = 0, ECWATER = 0;

    double OpCor_HCO3 = 0, OpCor_NO3 = 0, OpCor_H2PO4 = 0, OpCor_SO4 = 0, OpCor_NH4 = 0, OpCor_K = 0,
           OpCor_CA = 0, OpCor_MG = 0, OpCor_Cl = 0, OpCor_Si = 0, OpCor_Fe = 0, OpCor_Mn = 0, OpCor_Zn = 0,
           OpCor_B = 0, OpCor_Cu = 0, OpCor_Mo = 0, OpCor_Na = 0;

    double Oppvl_HCO3 = 0, Oppvl_NO3 = 0, Oppvl_H2PO4 = 0, Oppvl_SO4 = 0, Oppvl_NH4 = 0, Oppvl_K = 0,
           Oppvl_CA = 0, Oppvl_MG = 0, Oppvl_Cl = 0, Oppvl_Si = 0, Oppvl_Fe = 0, Oppvl_Mn = 0, Oppvl_Zn = 0,
           Oppvl_B = 0, Oppvl_Cu = 0, Oppvl_Mo = 0, Oppvl_Na = 0;

    double EC_Drain = 0;

    double DrCor_HCO3 = 0, DrCor_NO3 = 0, DrCor_H2PO4 = 0, DrCor_SO4 = 0, DrCor_NH4 = 0, DrCor_K = 0,
           DrCor_CA = 0, DrCor_MG = 0, DrCor_Cl = 0, DrCor_Si = 0, DrCor_Fe = 0, DrCor_Mn = 0, DrCor_Zn = 0,
           DrCor_B = 0, DrCor_Cu = 0, DrCor_Mo = 0, DrCor_Na = 0;

    double DrGft_HCO3 = 0, DrGft_NO3 = 0, DrGft_H2PO4 = 0, DrGft_SO4 = 0, DrGft_NH4 = 0, DrGft_K = 0,
           DrGft_CA = 0, DrGft_MG = 0, DrGft_Cl = 0, DrGft_Si = 0, DrGft_Fe = 0, DrGft_Mn = 0, DrGft_Zn = 0,
           DrGft_B = 0, DrGft_Cu = 0, DrGft_Mo = 0, DrGft_Na = 0;

    double DrMax_HCO3 = 0, DrMax_NO3 = 0, DrMax_H2PO4 = 0, DrMax_SO4 = 0, DrMax_NH4 = 0, DrMax_K = 0,
           DrMax_CA = 0, DrMax_MG = 0;

    double VGft_HCO3 = 0, VGft_NO3 = 0, VGft_H2PO4 = 0, VGft_SO4 = 0, VGft_NH4 = 0, VGft_K = 0, VGft_CA = 0,
           VGft_MG = 0, VGft_Cl = 0, VGft_Si = 0, VGft_Fe = 0, VGft_Mn = 0, VGft_Zn = 0, VGft_B = 0,
           VGft_Cu = 0, VGft_Mo = 0, VGft_Na = 0;

    double VDrn_HCO3 = 0, VDrn_NO3 = 0, VDrn_H2PO4 = 0, VDrn_SO4 = 0, VDrn_NH4 = 0, VDrn_K = 0, VDrn_CA = 0,
           VDrn_MG = 0, VDrn_Cl = 0, VDrn_Si = 0, VDrn_Fe = 0, VDrn_Mn = 0, VDrn_Zn = 0, VDrn_B = 0,
           VDrn_Cu = 0, VDrn_Mo = 0, VDrn_Na = 0;

    double vMest_HCO3 = 0, vMest_H2PO4 = 0, vMest_SO4 = 0, vMest_NH4 = 0, vMest_K = 0, vMest_CA = 0,
           vMest_MG = 0, vMest_Cl = 0, vMest_NO3 = 0, vMest_Si = 0, vMest_Fe = 0, vMest_Mn = 0, vMest_Zn = 0,
           vMest_B = 0, vMest_Cu = 0, vMest_Mo = 0, vMest_Na = 0;

    double REGENWATER = 0;

    // --- Balance and injection set ---
    double iCaCl = 0, iKaCl = 0, gCaCl = 0, gKaCl = 0, MapGift = 0, RestFosfor = 0, RestKali = 0;

    double IrKalksalp = 0, IrAmmon = 0, IrFosfor = 0, IrVandrel = 0, IrKali = 0, IrSalpeter = 0,
           IrCloride = 0, IrKaMeta = 0, IrMonoAmm = 0, IrFe = 0, IrMn = 0, IrZn = 0, IrB = 0, IrCu = 0,
           IrMo = 0, IrNa = 0;

    // Injection quantities per 100 m3 of irrigation water (litres; kilograms or grams for form M).
    double LtKalksalp = 0, LtAmmon = 0, LtFosfor = 0, LtKali = 0, LtBitter = 0, LtVandrel = 0, LtMagn = 0,
           LtZwav = 0, LtSalpeter = 0, LtCloride = 0, LtKaMeta = 0, LtMonoAmm = 0, LtFe = 0, LtMn = 0,
           LtZn = 0, LtB = 0, LtCu = 0, LtMo = 0, LtMn_EDTA = 0, LtZn_EDTA = 0;

    double EC_Voeding = 0, Conc_Fact = 0;

    double cIrKalks = 0, cIrAmmon = 0, cIrFosfor = 0, cIrKali = 0, cIrBitter = 0, cIrMagn = 0, cIrZwav = 0,
           cIrSalp = 0, cIrCloride = 0, cIrKaMeta = 0, cIrMonoAmm = 0, cIrFe = 0, cIrMn = 0, cIrZn = 0,
           cIrB = 0, cIrMn_EDTA = 0, cIrZn_EDTA = 0, cIrCu = 0, cIrMo = 0, cIrNa = 0, cIrVandrel = 0;

    double CorrBakgrt = 0;

    // --- Liquid-product tank recipe ---
    double aBak_Ca = 0, KaliGift = 0, RestCaKa = 0, Kali_Abak = 0, MinKali = 0, AB_Zuur = 0, Fosf_zuur = 0,
           bBak_Salp_dummy = 0;
    double aBak_Kalk = 0, aBak_Ammo = 0, aBak_Ferv = 0, aBak_Chlo = 0, aBak_K = 0, aBak_Kali = 0,
           aBak_Salp = 0, aBak_Mn_EDTA = 0, aBak_Zn_EDTA = 0;
    double bBak_Fosf = 0, bBak_Zwav = 0, bBak_Bitt = 0, bBak_Magn = 0, bBak_Mono = 0, bBak_Vandrel = 0,
           bBak_Kali = 0, bBak_Salp = 0, bBak_Mn = 0, bBak_Zn = 0, bBak_B = 0, bBak_Cu = 0, bBak_Mo = 0,
           bBak_Na = 0;
    double LaBak_Salp = 0, LbBak_Salp = 0, LaBak_Kali = 0, LbBak_Kali = 0, LaBak_Kalk = 0, LbBak_Magn = 0,
           LMapGift = 0, LaBak_Ferv = 0, LbBak_Fosf = 0, LbBak_Vandrel = 0, LbBak_Zwav = 0;

    // --- Tank filling with its kilograms and litres ---
    double vA_Salp = 0, vB_Salp = 0, Lt_vA_Salp = 0, Lt_vB_Salp = 0;
    double Kg_vA_Kali = 0, Lt_vA_Kali = 0, Kg_vB_KSal = 0;
    double Lt_vA_Kaliloog = 0, Kg_vB_Kaliloog = 0, Lt_vB_Kaliloog = 0;
    double vA_Kalk = 0, Kg_vA_Kalk = 0, Lt_vA_Kalk = 0;
    double vA_Ammo = 0, Lt_vA_ammo = 0;
    double vA_Fe = 0, Lt_vA_Fe = 0;
    double vA_Cl = 0, Kg_vA_Cl = 0;
    double vA_Meta = 0, Lt_vA_Meta = 0;
    double vB_Fosf = 0, Kg_vB_Fosf = 0, Lt_vB_Fosf = 0;
    double vB_Mono = 0, Kg_vB_Mono = 0;
    double vB_Kali = 0, vB_Zwav = 0, Lt_vB_Kali = 0;
    double vB_Bitt = 0, Kg_vB_Bitt = 0, Lt_vB_Bitt = 0;
    double vB_Magn = 0, Lt_vB_Magn = 0;
    double vB_MAP = 0, Kg_vB_Map = 0, Lt_vB_Map = 0;
    double vB_Mn = 0, vB_Zn = 0, vB_B = 0, vB_Cu = 0, vB_Mo = 0;
    double Kg_vB_Mn = 0, Kg_vB_Zn = 0, Kg_vB_B = 0, Kg_vB_Cu = 0, Kg_vB_Mo = 0;
    double Lt_vB_Mn = 0, Lt_vB_Zn = 0, Lt_vB_B = 0, Lt_vB_Cu = 0, Lt_vB_Mo = 0;
    double vA_Mn_EDTA = 0, vA_Zn_EDTA = 0, Kg_vA_Mn_EDTA = 0, Kg_vA_Zn_EDTA = 0;
    double CheckAmmo = 0, Delta_KaliGift = 0, Delta_KaliSalpeter = 0;

    // --- Big bag ---
    double BigBag_Kali = 0, BigBag_Bitter = 0, BigBagBakGrt = 0;
    double FAmmoniumgiftuitKalkSalpeter = 0;

    // --- Inputs: screen F1 ("S1") ---
    double NO3_S1 = 0, H2PO4_S1 = 0, SO4_S1 = 0, NH4_S1 = 0, K_S1 = 0, CA_S1 = 0, MG_S1 = 0, FE_S1 = 0,
           MN_S1 = 0, ZN_S1 = 0, B_S1 = 0, CU_S1 = 0, MO_S1 = 0, MN_EDTA_S1 = 0, ZN_EDTA_S1 = 0, CL_S1 = 0,
           SI_S1 = 0, OP_S1 = 0, BAKGRT_S1 = 0;

    // --- Inputs: screen F2 ("S2") ---
    double NO3_S2 = 0, H2PO4_S2 = 0, SO4_S2 = 0, NH4_S2 = 0, K_S2 = 0, CU_S2 = 0, CA_S2 = 0, MG_S2 = 0,
           FE_S2 = 0, MN_S2 = 0, ZN_S2 = 0, B_S2 = 0, MN_EDTA_S2 = 0, ZN_EDTA_S2 = 0, MO_S2 = 0, CL_S2 = 0,
           SI_S2 = 0, OP_S2 = 0, EC_S2 = 0;
    double IJzerchelEDDHMA_S2 = 0, Ureum_S2 = 0, MultiSpor_S2 = 0;

    // --- Inputs: screen F3 ("S3"), source/tap water ---
    double HCO3_S3A = 0, NO3_S3A = 0, H2PO4_S3A = 0, SO4_S3A = 0, NH4_S3A = 0, K_S3A = 0, CA_S3A = 0,
           MG_S3A = 0, NA_S3A = 0, CL_S3A = 0, FE_S3A = 0, MN_S3A = 0, ZN_S3A = 0, B_S3A = 0, CU_S3A = 0,
           SI_S3A = 0, MO_S3A = 0, EC_S3A = 0;

    // --- Inputs: screen F3 ("S3"), surface water ---
    double HCO3_S3O = 0, EC_S3O = 0, NO3_S3O = 0, H2PO4_S3O = 0, SO4_S3O = 0, NH4_S3O = 0, K_S3O = 0,
           CA_S3O = 0, MG_S3O = 0, NA_S3O = 0, CL_S3O = 0, FE_S3O = 0, MN_S3O = 0, ZN_S3O = 0, B_S3O = 0,
           CU_S3O = 0, SI_S3O = 0, MO_S3O = 0;

    // --- Inputs: screen F4 ("S4"), drain water ---
    double NO3_S4 = 0, H2PO4_S4 = 0, SO4_S4 = 0, NH4_S4 = 0, K_S4 = 0, CA_S4 = 0, MG_S4 = 0, CL_S4 = 0,
           HCO3_S4 = 0, NA_S4 = 0, FE_S4 = 0, MN_S4 = 0, ZN_S4 = 0, B_S4 = 0, CU_S4 = 0, MO_S4 = 0, SI_S4 = 0,
           EC_S4 = 0, DRAIN_S4 = 0, PH_S4 = 0;

    // --- Inputs: water shares (screen F5, "S5") ---
    double BRONWATER = 0, OPPVLWATER = 0;

    double EC_S1 = 0;

    double IrBitter = 0, IrMagn = 0, IrZwav = 0, LaBak_Chlo = 0, vKalkSalp = 0, IrMn_EDTA = 0, IrZn_EDTA = 0;

    // Potassium-nitrate, potash-lye and big-bag amounts of the tank filling.
    double vA_Kali = 0, vB_KSal = 0, vA_Kaliloog = 0, vB_Kaliloog = 0, vA_KaliBB = 0, vB_KSalBB = 0,
           vB_BittBB = 0, bBakV_Vandrel = 0;

    double MAXDRAIN = 0, MaxDrPerc = 0;

    bool DrRek = false, lMelding = false, Map = false, lSalpeterverdelen = false, lBigBagK = false,
         lBigBagB = false, lBereken = false;

    int iRecNoKaliloog = 0, iRecNoSalpeter = 0, iRecNoFosfor = 0, iRecNoBitter = 0, iRecNoKalimeta = 0,
        iRecNoIJerchelaat = 0;
    int CLSOORT =
        0; // 0 Calciumchloride vlb, 1 Kaliumchloride vlb, 2 Calciumchloride vast, 3 Kaliumchloride vast

    // --- Operations ---

    // One complete calculation run on this record. sg or sporen nullptr: that table could not be
    // read (the run reports it through meldingen). Returns what the run writes onto screen F6.
    F6Weergave Bereken(const Instellingen& inst, const SgTabel* sg, const SporenTabel* sporen,
                       const HerleesWatermenging& herlees, Meldingen& meldingen);

    // The balance grid of the overview for the record as the last run left it.
    F6Balans BalansVoorOverzicht(const Instellingen& inst) const;

    // The drain analysis at the current drain EC for the labels of screen F4, in label order.
    // Writes EC_Drain. Stops at an arithmetic failure: the labels not yet returned stay as they were.
    std::vector<LabelTekst> CtrlS4();
    // False (with a warning) when the water shares add up to more than 100 %.
    bool CtrlWater(Meldingen& meldingen) const;
    // The warning label of screen F2 for a crop adjustment that is large against the standard.
    CtrlpCUitkomst CtrlpC(const std::string& Wat, double CGetal, double CReg, int CKol, double CVar) const;
    // True when an amount of the injection set is -0.1 or less.
    bool Neg_inj() const;

    // The VAST column of the row times rWaarde (a liquid product gives 0).
    static double IsVAST(const SgRij& rij, double rWaarde);
    // Millilitres of the liquid trace product of the group, or the salt quantity when not chosen
    // or when the group has no row for the element (or the table is missing).
    static double GetSporenVLB(const SporenTabel* sporen, double fSpoorWaarde, int iIsVLBSpoor,
                               int iSpoorGroep, int iRecord);
    static std::string GetSporenVLBNaam(const SporenTabel* sporen, int iSpoorGroep, int iRecord);
    static std::string StripVlbVast(const std::string& cElementNaam);
    static double RondAfVanaf100(double x);

    // Cell formats of the overview (decimal comma).
    static std::string StripNul(double rWaarde);
    static std::string StripNul0(double rWaarde);
    static std::string StripNul1(double rWaarde);
    static std::string AlleenNul(double rWaarde);
    static std::string AlleenNul1(double rWaarde);
    static std::string StripDrain(double rWaarde);

private:
    // The stages of Bereken, in order (the .cpp says what each takes and leaves in the record).
    struct BerekenRun;
    void BerekenWaterEnDrain(const HerleesWatermenging& herlees);
    void BerekenMeststofbehoefte();
    void BerekenBalans(BerekenRun& run);
    void BerekenBakrecept(BerekenRun& run);
    void BerekenBakvulling(BerekenRun& run);
    void VerdeelOverBakken(BerekenRun& run);
    void KiesBakProducten(BerekenRun& run);
    void BerekenOverigeHoeveelheden(BerekenRun& run);
    void BerekenSporenHoeveelheden(BerekenRun& run);
    void BerekenBigBags(BerekenRun& run);

    F6Weergave OverzichtVanRun(const Instellingen& inst) const;
};
