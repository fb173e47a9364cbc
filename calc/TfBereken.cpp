#include "TfBereken.h"

#include <cctype>

#include "GetalMasker.h"
#include "Instellingen.h"
#include "Meldingen.h"
#include "Rekenhulp.h"
#include "Tabellen.h"
#include "TfBerekenVelden.h"

namespace {

// The 17 elements in record order: HCO3 NO3 H2PO4 SO4 NH4 K CA MG Cl Si Fe Mn Zn B Cu Mo Na.
constexpr int AantalElementen = 17;
using Groep = double TfBereken::*[AantalElementen];

constexpr Groep EcGroep = {&TfBereken::EC_HCO3, &TfBereken::EC_NO3, &TfBereken::EC_H2PO4, &TfBereken::EC_SO4,
                           &TfBereken::EC_NH4,  &TfBereken::EC_K,   &TfBereken::EC_CA,    &TfBereken::EC_MG,
                           &TfBereken::EC_Cl,   &TfBereken::EC_Si,  &TfBereken::EC_Fe,    &TfBereken::EC_Mn,
                           &TfBereken::EC_Zn,   &TfBereken::EC_B,   &TfBereken::EC_Cu,    &TfBereken::EC_Mo,
                           &TfBereken::EC_Na};
constexpr Groep BronGroep = {&TfBereken::Bron_HCO3, &TfBereken::Bron_NO3, &TfBereken::Bron_H2PO4,
                             &TfBereken::Bron_SO4,  &TfBereken::Bron_NH4, &TfBereken::Bron_K,
                             &TfBereken::Bron_CA,   &TfBereken::Bron_MG,  &TfBereken::Bron_Cl,
                             &TfBereken::Bron_Si,   &TfBereken::Bron_Fe,  &TfBereken::Bron_Mn,
                             &TfBereken::Bron_Zn,   &TfBereken::Bron_B,   &TfBereken::Bron_Cu,
                             &TfBereken::Bron_Mo,   &TfBereken::Bron_Na};
constexpr Groep OpCorGroep = {&TfBereken::OpCor_HCO3, &TfBereken::OpCor_NO3, &TfBereken::OpCor_H2PO4,
                              &TfBereken::OpCor_SO4,  &TfBereken::OpCor_NH4, &TfBereken::OpCor_K,
                              &TfBereken::OpCor_CA,   &TfBereken::OpCor_MG,  &TfBereken::OpCor_Cl,
                              &TfBereken::OpCor_Si,   &TfBereken::OpCor_Fe,  &TfBereken::OpCor_Mn,
                              &TfBereken::OpCor_Zn,   &TfBereken::OpCor_B,   &TfBereken::OpCor_Cu,
                              &TfBereken::OpCor_Mo,   &TfBereken::OpCor_Na};
constexpr Groep OppvlGroep = {&TfBereken::Oppvl_HCO3, &TfBereken::Oppvl_NO3, &TfBereken::Oppvl_H2PO4,
                              &TfBereken::Oppvl_SO4,  &TfBereken::Oppvl_NH4, &TfBereken::Oppvl_K,
                              &TfBereken::Oppvl_CA,   &TfBereken::Oppvl_MG,  &TfBereken::Oppvl_Cl,
                              &TfBereken::Oppvl_Si,   &TfBereken::Oppvl_Fe,  &TfBereken::Oppvl_Mn,
                              &TfBereken::Oppvl_Zn,   &TfBereken::Oppvl_B,   &TfBereken::Oppvl_Cu,
                              &TfBereken::Oppvl_Mo,   &TfBereken::Oppvl_Na};
constexpr Groep DrCorGroep = {&TfBereken::DrCor_HCO3, &TfBereken::DrCor_NO3, &TfBereken::DrCor_H2PO4,
                              &TfBereken::DrCor_SO4,  &TfBereken::DrCor_NH4, &TfBereken::DrCor_K,
                              &TfBereken::DrCor_CA,   &TfBereken::DrCor_MG,  &TfBereken::DrCor_Cl,
                              &TfBereken::DrCor_Si,   &TfBereken::DrCor_Fe,  &TfBereken::DrCor_Mn,
                              &TfBereken::DrCor_Zn,   &TfBereken::DrCor_B,   &TfBereken::DrCor_Cu,
                              &TfBereken::DrCor_Mo,   &TfBereken::DrCor_Na};
constexpr Groep DrGftGroep = {&TfBereken::DrGft_HCO3, &TfBereken::DrGft_NO3, &TfBereken::DrGft_H2PO4,
                              &TfBereken::DrGft_SO4,  &TfBereken::DrGft_NH4, &TfBereken::DrGft_K,
                              &TfBereken::DrGft_CA,   &TfBereken::DrGft_MG,  &TfBereken::DrGft_Cl,
                              &TfBereken::DrGft_Si,   &TfBereken::DrGft_Fe,  &TfBereken::DrGft_Mn,
                              &TfBereken::DrGft_Zn,   &TfBereken::DrGft_B,   &TfBereken::DrGft_Cu,
                              &TfBereken::DrGft_Mo,   &TfBereken::DrGft_Na};
constexpr Groep VGftGroep = {&TfBereken::VGft_HCO3, &TfBereken::VGft_NO3, &TfBereken::VGft_H2PO4,
                             &TfBereken::VGft_SO4,  &TfBereken::VGft_NH4, &TfBereken::VGft_K,
                             &TfBereken::VGft_CA,   &TfBereken::VGft_MG,  &TfBereken::VGft_Cl,
                             &TfBereken::VGft_Si,   &TfBereken::VGft_Fe,  &TfBereken::VGft_Mn,
                             &TfBereken::VGft_Zn,   &TfBereken::VGft_B,   &TfBereken::VGft_Cu,
                             &TfBereken::VGft_Mo,   &TfBereken::VGft_Na};
constexpr Groep VDrnGroep = {&TfBereken::VDrn_HCO3, &TfBereken::VDrn_NO3, &TfBereken::VDrn_H2PO4,
                             &TfBereken::VDrn_SO4,  &TfBereken::VDrn_NH4, &TfBereken::VDrn_K,
                             &TfBereken::VDrn_CA,   &TfBereken::VDrn_MG,  &TfBereken::VDrn_Cl,
                             &TfBereken::VDrn_Si,   &TfBereken::VDrn_Fe,  &TfBereken::VDrn_Mn,
                             &TfBereken::VDrn_Zn,   &TfBereken::VDrn_B,   &TfBereken::VDrn_Cu,
                             &TfBereken::VDrn_Mo,   &TfBereken::VDrn_Na};
constexpr Groep MestGroep = {&TfBereken::vMest_HCO3, &TfBereken::vMest_NO3, &TfBereken::vMest_H2PO4,
                             &TfBereken::vMest_SO4,  &TfBereken::vMest_NH4, &TfBereken::vMest_K,
                             &TfBereken::vMest_CA,   &TfBereken::vMest_MG,  &TfBereken::vMest_Cl,
                             &TfBereken::vMest_Si,   &TfBereken::vMest_Fe,  &TfBereken::vMest_Mn,
                             &TfBereken::vMest_Zn,   &TfBereken::vMest_B,   &TfBereken::vMest_Cu,
                             &TfBereken::vMest_Mo,   &TfBereken::vMest_Na};
constexpr Groep S3AGroep = {&TfBereken::HCO3_S3A, &TfBereken::NO3_S3A, &TfBereken::H2PO4_S3A,
                            &TfBereken::SO4_S3A,  &TfBereken::NH4_S3A, &TfBereken::K_S3A,
                            &TfBereken::CA_S3A,   &TfBereken::MG_S3A,  &TfBereken::CL_S3A,
                            &TfBereken::SI_S3A,   &TfBereken::FE_S3A,  &TfBereken::MN_S3A,
                            &TfBereken::ZN_S3A,   &TfBereken::B_S3A,   &TfBereken::CU_S3A,
                            &TfBereken::MO_S3A,   &TfBereken::NA_S3A};
constexpr Groep S3OGroep = {&TfBereken::HCO3_S3O, &TfBereken::NO3_S3O, &TfBereken::H2PO4_S3O,
                            &TfBereken::SO4_S3O,  &TfBereken::NH4_S3O, &TfBereken::K_S3O,
                            &TfBereken::CA_S3O,   &TfBereken::MG_S3O,  &TfBereken::CL_S3O,
                            &TfBereken::SI_S3O,   &TfBereken::FE_S3O,  &TfBereken::MN_S3O,
                            &TfBereken::ZN_S3O,   &TfBereken::B_S3O,   &TfBereken::CU_S3O,
                            &TfBereken::MO_S3O,   &TfBereken::NA_S3O};
constexpr Groep S4Groep = {&TfBereken::HCO3_S4, &TfBereken::NO3_S4, &TfBereken::H2PO4_S4, &TfBereken::SO4_S4,
                           &TfBereken::NH4_S4,  &TfBereken::K_S4,   &TfBereken::CA_S4,    &TfBereken::MG_S4,
                           &TfBereken::CL_S4,   &TfBereken::SI_S4,  &TfBereken::FE_S4,    &TfBereken::MN_S4,
                           &TfBereken::ZN_S4,   &TfBereken::B_S4,   &TfBereken::CU_S4,    &TfBereken::MO_S4,
                           &TfBereken::NA_S4};

// Element positions in the groups above.
enum Element { HCO3, NO3, H2PO4, SO4, NH4, K, CA, MG, Cl, Si, Fe, Mn, Zn, B, Cu, Mo, Na };

// Fixed Sg record numbers.
enum SgRecord : int {
    RijZwavelzuur = 3,
    RijMagnesiumnitraatVlb = 5,
    RijAmmoniumnitraatVlb = 6,
    RijKalksalpeterVlb = 7,
    RijCalciumchlorideVlb = 8,
    RijKaliumchlorideVlb = 9,
    RijKaliloog = 12,
    RijMapVlb = 13,
    RijKalisalpeterVast = 14,
    RijMonokalifosfaatVast = 15,
    RijKaliumsulfaatVast = 16,
    RijBitterzoutVast = 17,
    RijKalksalpeterVast = 18,
    RijCalciumchlorideVast = 19,
    RijKaliumchlorideVast = 20,
    RijMapVast = 21,
    RijMangaansulfaat = 22,
    RijBorax = 24,
    RijKopersulfaat = 25,
    RijNatriummolybdaat = 26,
    RijVandrel = 31,
    RijZinkVlb = 43,
    RijMangaanEdta = 45,
    RijZinkEdta = 46,
};

// Element numbers of table Sporen.
enum SporenNummer : int {
    SpoorBorium = 1,
    SpoorMangaan = 2,
    SpoorZink = 3,
    SpoorKoper = 4,
    SpoorMolybdeen = 5
};

const char* const MeldingSgNietOpen = "Kan de soortelijke gewicht-database niet openen!";
const char* const MeldingSporenNietOpen = "Kan de sporen-tabel niet openen!";

// The product conversions on one Sg row. A missing table or row converts to 0.
class SgOmrekening {
public:
    explicit SgOmrekening(const SgRij* rij) : r(rij) {}
    double kg() const { return r ? r->KG : 0; }
    // Form L: kg x a / sg.
    double L(double a) const { return r ? Deel(r->KG * a, r->SG) : 0; }
    // Form L0: as L, without the specific gravity when it is 0.
    double L0(double a) const { return r ? (r->SG != 0 ? Deel(r->KG * a, r->SG) : Eindig(r->KG * a)) : 0; }
    // Form M: kg x a.
    double M(double a) const { return r ? Eindig(r->KG * a) : 0; }
    // Form K: the kilograms of a solid product; 0 for a liquid one.
    double K(double a) const { return r ? Eindig(TfBereken::IsVAST(*r, a) * r->KG) : 0; }

private:
    const SgRij* r;
};

// The tables of one run; each unreadable table is reported once per run.
class Tabeltoegang {
public:
    Tabeltoegang(const SgTabel* sg, const SporenTabel* sporen, Meldingen& m)
        : sgTabel(sg), sporenTabel(sporen), meldingen(m) {}

    // At the start of each block that converts amounts.
    void openSg() {
        if (!sgTabel && !sgGemeld) {
            meldingen.fout(MeldingSgNietOpen);
            sgGemeld = true;
        }
    }
    // A run looks products up a hundred times: inlined, each look-up is a few instructions.
    [[gnu::always_inline]] SgOmrekening rij(int recNo) {
        openSg();
        return SgOmrekening(sgTabel ? sgTabel->rij(recNo) : nullptr);
    }
    bool sgLeesbaar() const { return sgTabel != nullptr; }

    void openSporen() {
        if (!sporenTabel && !sporenGemeld) {
            meldingen.fout(MeldingSporenNietOpen);
            sporenGemeld = true;
        }
    }
    const SporenTabel* sporen() const { return sporenTabel; }

private:
    const SgTabel* sgTabel;
    const SporenTabel* sporenTabel;
    Meldingen& meldingen;
    bool sgGemeld = false, sporenGemeld = false;
};

double Positief(double x) {
    return x > 0 ? x : 0;
}

// The kilograms or litres of the chosen chloride product for amount a: liquid products in
// litres, solid ones in kilograms.
double ChlorideHoeveelheid(Tabeltoegang& tabel, int clsoort, double a) {
    switch (clsoort) {
    case 0:
        return tabel.rij(RijCalciumchlorideVlb).L(a);
    case 1:
        return tabel.rij(RijKaliumchlorideVlb).L(a);
    case 2:
        return tabel.rij(RijCalciumchlorideVast).M(a);
    case 3:
        return tabel.rij(RijKaliumchlorideVast).M(a);
    default:
        return 0; // no such chloride product
    }
}

// The potassium product of the injection set: the chosen one for liquid products, potash lye
// for solid ones.
int KaliRij(const Instellingen& inst) {
    return inst.iSoortProgramma == 1 ? inst.iGetKaliMeststoffen_Keuze : int(RijKaliloog);
}

// The share of the acid that phosphoric acid takes, when it is chosen for that.
double FosforzuurDeel(const TfBereken& r, const Instellingen& inst) {
    return inst.iGetFosforzuur == 1 ? (r.IrFosfor > r.AB_Zuur ? r.AB_Zuur : r.IrFosfor) : 0.0;
}

} // namespace

// ---------------------------------------------------------------------------------------------

// What the stages of one run share besides the record: the settings and the tables.
struct TfBereken::BerekenRun {
    const Instellingen& inst;
    Tabeltoegang tabel;
};

// One run: the stages in the order the calculation needs them, then the overview's figures, and
// a second run when a big bag fixes the tank size.
F6Weergave TfBereken::Bereken(const Instellingen& inst, const SgTabel* sg, const SporenTabel* sporen,
                              const HerleesWatermenging& herlees, Meldingen& meldingen) {
    BerekenRun run{inst, Tabeltoegang(sg, sporen, meldingen)};
    TfBereken& r = *this;
    BerekenWaterEnDrain(herlees);
    BerekenMeststofbehoefte();
    BerekenBalans(run);
    BerekenBakrecept(run);
    BerekenBakvulling(run);
    BerekenBigBags(run);
    const bool bigBagPasbaar = run.tabel.sgLeesbaar();


    // Nothing infinite or NaN stays in the record: an arithmetic failure counts as 0.
    ZetNietEindigOpNul(r);

    // ===== The figures and warnings of the overview =====
    F6Weergave weergave = OverzichtVanRun(inst);

    // ===== Step 6: the tank size, and one more run for a big-bag fit =====
    BAKGRT_S1 = BigBagBakGrt;
    if (inst.iSoortProgramma == 2 && lBereken && (lBigBagK || lBigBagB) && bigBagPasbaar) {
        lBereken = false;
        weergave.neemOver(Bereken(inst, sg, sporen, herlees, meldingen));
    }
    return weergave;
}

// Water and drain. Takes the standard solution, the crop adjustment and the wanted drip EC (F1,
// F2), the water analyses (F3, F4) and the water shares (F5, re-read through herlees). Leaves the
// wanted solution at the drip EC (EC_*), what source, surface water and drain bring (Bron_*,
// Oppvl_*, DrCor_*, VDrn_*), what drain and fertilisers must bring together (DrGft_*, VGft_*),
// the drain cap (MaxDrPerc, MAXDRAIN, DrRek, lMelding) and the rain-water share.
void TfBereken::BerekenWaterEnDrain(const HerleesWatermenging& herlees) {
    TfBereken& r = *this;
    // 1. Guards against empty values.
    if (NH4_S1 == 0)
        NH4_S1 = 0.001;
    if (H2PO4_S4 == 0)
        H2PO4_S4 = 0.00001;
    if (NH4_S4 == 0)
        NH4_S4 = 0.00001;
    // 2.-5. Standard EC and the correction factors.
    EC_S1 = Eindig((NH4_S1 + K_S1 + 2 * CA_S1 + 2 * MG_S1) / 10);
    Factor_Ec = Deel(EC_S2, EC_S1);
    CorrFactNo = Deel(10 * EC_S1 - (H2PO4_S1 + H2PO4_S2) - CL_S1, NO3_S1 + NO3_S2 + 2 * SO4_S1 + 2 * SO4_S2);
    CorrFactK = Deel(10 * EC_S1 - (NH4_S1 + NH4_S2), K_S1 + K_S2 + 2 * (CA_S1 + CA_S2) + 2 * (MG_S1 + MG_S2));
    // 6. The wanted solution at the drip EC.
    EC_HCO3 = 0;
    EC_Na = 0;
    EC_NO3 = (NO3_S1 + NO3_S2 - CL_S2) * CorrFactNo * Factor_Ec;
    EC_SO4 = (SO4_S1 + SO4_S2) * CorrFactNo * Factor_Ec;
    EC_K = (K_S1 + K_S2) * CorrFactK * Factor_Ec;
    EC_CA = (CA_S1 + CA_S2) * CorrFactK * Factor_Ec;
    EC_MG = (MG_S1 + MG_S2) * CorrFactK * Factor_Ec;
    EC_H2PO4 = (H2PO4_S1 + H2PO4_S2) * Factor_Ec;
    EC_NH4 = (NH4_S1 + NH4_S2) * Factor_Ec;
    EC_Cl = (CL_S1 + CL_S2) * Factor_Ec;
    EC_Si = (SI_S1 + SI_S2) * Factor_Ec;
    // Trace elements, chelates and Vandrel are not scaled with the EC.
    EC_Fe = FE_S1 + FE_S2;
    EC_Mn = MN_S1 + MN_S2;
    EC_Mn_EDTA = MN_EDTA_S1 + MN_EDTA_S2;
    EC_Zn = ZN_S1 + ZN_S2;
    EC_Zn_EDTA = ZN_EDTA_S1 + ZN_EDTA_S2;
    EC_B = B_S1 + B_S2;
    EC_Cu = CU_S1 + CU_S2;
    EC_Mo = MO_S1 + MO_S2;
    EC_Op = OP_S1 + OP_S2;
    // 7. Source or tap water.
    for (int e = 0; e < AantalElementen; ++e)
        r.*BronGroep[e] = 0.01 * BRONWATER * r.*S3AGroep[e];
    // 8. Surface water, corrected to the EC it has now.
    Oppvl_EC = (ECWATER != 0 || EC_S3O != 0) ? Deel(ECWATER, EC_S3O) : 0;
    for (int e = 0; e < AantalElementen; ++e) {
        r.*OpCorGroep[e] = r.*S3OGroep[e] * Oppvl_EC;
        r.*OppvlGroep[e] = 0.01 * OPPVLWATER * r.*OpCorGroep[e];
    }
    // 9. Drain analysis, corrected to the drain EC now.
    EC_Drain = (DRAIN_S4 != 0 || EC_S4 != 0) ? Deel(DRAIN_S4, EC_S4) : 0;
    for (int e = 0; e < AantalElementen; ++e)
        r.*DrCorGroep[e] = r.*S4Groep[e] * EC_Drain;
    // 10. What drain and fertilisers together must bring.
    for (int e = 0; e < AantalElementen; ++e)
        r.*DrGftGroep[e] = r.*EcGroep[e] - r.*BronGroep[e] - r.*OppvlGroep[e];
    // 11. Drain fraction at which the drain alone brings that.
    DrMax_HCO3 = Deel(DrGft_HCO3, DrCor_HCO3);
    DrMax_NO3 = Deel(DrGft_NO3, DrCor_NO3);
    DrMax_H2PO4 = Deel(DrGft_H2PO4, DrCor_H2PO4);
    DrMax_SO4 = Deel(DrGft_SO4, DrCor_SO4);
    DrMax_NH4 = Deel(DrGft_NH4, DrCor_NH4);
    DrMax_K = Deel(DrGft_K, DrCor_K);
    DrMax_CA = Deel(DrGft_CA, DrCor_CA);
    DrMax_MG = Deel(DrGft_MG, DrCor_MG);
    // 12. The highest usable drain percentage (bicarbonate takes no part).
    MaxDrPerc = DrMax_NO3;
    for (double d : {DrMax_H2PO4, DrMax_SO4, DrMax_NH4, DrMax_K, DrMax_CA, DrMax_MG})
        if (d < MaxDrPerc)
            MaxDrPerc = d;
    MaxDrPerc = MaxDrPerc * 100;
    // 13. Re-read the water mix of screen F5 (steps 7 and 8 keep the shares they used).
    DrRek = false;
    if (herlees)
        herlees(*this);
    // 14. Drain limit. A negative usable share means the other waters already bring more of an
    // element than wanted: no drain water can be used, but a share below 0 does not exist (it would
    // push the rain share above what the grower's shares leave and make the fertilisers stand in for
    // drain water that is not there).
    const double bruikbaar = MaxDrPerc > 0 ? MaxDrPerc : 0;
    if (MAXDRAIN - bruikbaar > 0) {
        DrRek = true;
        MAXDRAIN = bruikbaar;
    }
    lMelding = DrRek && MAXDRAIN != 0;
    // 15. Gift before drain, and what the drain brings at the share used.
    VGft_HCO3 = Bron_HCO3 + Oppvl_HCO3;
    for (int e = 1; e < AantalElementen; ++e)
        r.*VGftGroep[e] = r.*DrGftGroep[e];
    for (int e = 0; e < AantalElementen; ++e)
        r.*VDrnGroep[e] = MAXDRAIN * r.*DrCorGroep[e] * 0.01;

    // 17. Rain water takes the rest, with the lowered drain share.
    REGENWATER = 100 - BRONWATER - OPPVLWATER - MAXDRAIN;
}

// The wanted fertiliser amounts per litre of drip water (vMest_*), from what drain and
// fertilisers must bring minus what the drain brings; nitrate closes the charge balance.
void TfBereken::BerekenMeststofbehoefte() {
    TfBereken& r = *this;
    // 16. From fertilisers.
    vMest_HCO3 = Positief(VGft_HCO3 + VDrn_HCO3 - 0.5);
    for (Element e : {H2PO4, SO4, NH4, K, CA, MG, Cl})
        r.*MestGroep[e] = r.*VGftGroep[e] - r.*VDrnGroep[e];
    // Charge balance, with the chloride before it is limited.
    vMest_NO3 = vMest_NH4 + vMest_K + 2 * vMest_CA + 2 * vMest_MG + vMest_HCO3 - vMest_H2PO4 - 2 * vMest_SO4 -
                vMest_Cl;
    for (Element e : {Cl, Si, Fe, Mn, Zn, B, Cu, Mo, Na})
        r.*MestGroep[e] = Positief(r.*VGftGroep[e] - r.*VDrnGroep[e]);
}

// The balance with its product choices: the chloride, MAP, Vandrel and chelate shares of the
// wanted amounts (Ir*, iCaCl, gCaCl, MapGift, ...) and the quantities of the injection unit (Lt*).
void TfBereken::BerekenBalans(BerekenRun& run) {
    const Instellingen& inst = run.inst;
    Tabeltoegang& tabel = run.tabel;
    const bool vloeibaar = inst.iSoortProgramma == 1;

    // ===== Stage A: balance and injection set =====
    const bool calciumchloride = CLSOORT == 0 || CLSOORT == 2;
    const bool kaliumchloride = CLSOORT == 1 || CLSOORT == 3;
    iCaCl = calciumchloride ? vMest_Cl : 0;
    gCaCl = vMest_CA - 0.5 * iCaCl;
    iKaCl = kaliumchloride ? vMest_Cl : 0;
    gKaCl = vMest_K - iKaCl;
    // MAP when calcium nitrate and ammonium nitrate would bring more nitrate than wanted.
    Map = 2 * gCaCl + vMest_NH4 > vMest_NO3;
    MapGift = Map ? 2 * gCaCl + vMest_NH4 - vMest_NO3 : 0;
    RestFosfor = vMest_H2PO4 - MapGift;
    RestKali = gKaCl - 2 * vMest_Si;
    IrKalksalp = gCaCl;
    IrAmmon = vMest_NH4 - MapGift;
    IrFosfor = RestFosfor;
    IrVandrel = EC_Op > RestFosfor ? RestFosfor : EC_Op;
    IrKali = RestKali;
    IrBitter = vMest_MG > vMest_SO4 ? vMest_SO4 : vMest_MG;
    IrMagn = Positief(vMest_MG - vMest_SO4);
    IrZwav = Positief(vMest_SO4 - vMest_MG);
    IrSalpeter = IrKali - IrFosfor - 2 * IrZwav + 2 * vMest_Si + vMest_HCO3;
    IrCloride = calciumchloride ? iCaCl / 2 : iKaCl;
    IrKaMeta = vMest_Si;
    IrMonoAmm = MapGift >= 0.05 ? MapGift : 0.001;
    IrFe = vMest_Fe;
    IrMn = vMest_Mn;
    IrZn = vMest_Zn;
    IrB = vMest_B;
    IrCu = vMest_Cu;
    IrMo = vMest_Mo;
    IrNa = vMest_Na;
    // Part of manganese and zinc as EDTA chelate, never more than the element itself.
    auto chelaat = [](double& sulfaat, double& edta, int keuze) {
        if (keuze != 1)
            return;
        if (sulfaat > 0) {
            if (sulfaat > edta) {
                sulfaat -= edta;
            } else {
                edta = sulfaat;
                sulfaat = 0;
            }
        } else {
            sulfaat = 0;
            edta = 0;
        }
    };
    IrMn_EDTA = EC_Mn_EDTA;
    chelaat(IrMn, IrMn_EDTA, inst.iGetMangaan_EDTA_Keuze);
    IrZn_EDTA = EC_Zn_EDTA;
    chelaat(IrZn, IrZn_EDTA, inst.iGetZink_EDTA_Keuze);

    // ===== Block 1: injection quantities =====
    tabel.openSg();
    tabel.openSporen();
    const int rijKali = KaliRij(inst);
    LtKalksalp = tabel.rij(RijKalksalpeterVlb).L(IrKalksalp);
    LtAmmon = tabel.rij(RijAmmoniumnitraatVlb).L(IrAmmon);
    LtFosfor = tabel.rij(inst.iGetFosforzuur_Keuze).L(IrFosfor);
    LtKali = tabel.rij(rijKali).L(IrKali);
    if (vloeibaar)
        LtBitter = tabel.rij(inst.iGetBitterzout_Keuze_VLB).L(IrBitter);
    LtVandrel = tabel.rij(RijVandrel).L(IrVandrel);
    LtMagn = tabel.rij(RijMagnesiumnitraatVlb).L(IrMagn);
    LtZwav = tabel.rij(RijZwavelzuur).L(IrZwav);
    LtSalpeter = tabel.rij(inst.iGetSalpeter_Keuze).L(IrSalpeter);
    LtCloride = ChlorideHoeveelheid(tabel, CLSOORT, IrCloride);
    LtKaMeta = tabel.rij(inst.iGetKalimetasilicaat_Keuze).L(IrKaMeta);
    LtMonoAmm = tabel.rij(RijMapVlb).L(IrMonoAmm);
    LtFe = tabel.rij(inst.iGetIJzerchelaat_Keuze_VLB).L(IrFe);
    LtMn = tabel.rij(RijMangaansulfaat).M(IrMn);
    LtZn = tabel.rij(inst.iGetZinkSporen_Keuze).M(IrZn);
    LtB = tabel.rij(RijBorax).M(IrB);
    LtCu = tabel.rij(RijKopersulfaat).M(IrCu);
    LtMo = tabel.rij(RijNatriummolybdaat).M(IrMo);
    LtMn_EDTA = tabel.rij(RijMangaanEdta).M(IrMn_EDTA);
    LtZn_EDTA = tabel.rij(RijZinkEdta).M(IrZn_EDTA);
}

// The tank recipe of liquid products: the concentration factor (Conc_Fact, CorrBakgrt), the
// amounts per tank (aBak_*, bBak_*, cIr*), the Vandrel correction of the injection set, and the
// litres per tank (LaBak_*, LbBak_*, LMapGift).
void TfBereken::BerekenBakrecept(BerekenRun& run) {
    const Instellingen& inst = run.inst;
    Tabeltoegang& tabel = run.tabel;
    const int rijKali = KaliRij(inst);

    // ===== Stage B: tank concentration =====
    EC_Voeding = (vMest_NH4 + vMest_K + 2 * vMest_CA + 2 * vMest_MG + vMest_HCO3) / 10;
    Conc_Fact = EC_Voeding > EC_S1 ? Deel(EC_S1, EC_Voeding) * 100 : 100;
    const double c = Conc_Fact / 100;
    cIrKalks = c * IrKalksalp;
    cIrAmmon = c * IrAmmon;
    cIrFosfor = c * IrFosfor;
    cIrKali = c * IrKali;
    cIrBitter = c * IrBitter;
    cIrMagn = c * IrMagn;
    cIrZwav = c * IrZwav;
    cIrSalp = c * IrSalpeter;
    cIrCloride = c * IrCloride;
    cIrKaMeta = c * IrKaMeta;
    cIrMonoAmm = c * IrMonoAmm;
    cIrFe = c * IrFe;
    cIrMn = c * IrMn;
    cIrZn = c * IrZn;
    cIrB = c * IrB;
    cIrCu = c * IrCu;
    cIrMo = c * IrMo;
    cIrNa = c * IrNa;
    cIrVandrel = c * IrVandrel;
    cIrMn_EDTA = c * IrMn_EDTA;
    cIrZn_EDTA = c * IrZn_EDTA;
    CorrBakgrt = BAKGRT_S1 / 1000;

    // ===== Stage C: liquid-product tank recipe =====
    aBak_Ca = cIrKalks + cIrCloride;
    KaliGift = cIrKali;
    RestCaKa = KaliGift - aBak_Ca >= 0 ? KaliGift - aBak_Ca : 0;
    Kali_Abak = Positief(0.5 * RestCaKa - 1);
    bBak_Vandrel = cIrVandrel;
    bBak_Fosf = cIrFosfor;
    bBak_Zwav = cIrZwav;
    bBak_Bitt = cIrBitter;
    bBak_Magn = cIrMagn;
    bBak_Mono = cIrMonoAmm;
    bBak_Mn = cIrMn;
    bBak_Zn = cIrZn;
    bBak_B = cIrB;
    bBak_Cu = cIrCu;
    bBak_Mo = cIrMo;
    bBak_Na = cIrNa;
    aBak_Mn_EDTA = cIrMn_EDTA;
    aBak_Zn_EDTA = cIrZn_EDTA;
    aBak_Kalk = cIrKalks;
    aBak_Ammo = cIrAmmon;
    aBak_Ferv = cIrFe;
    aBak_Chlo = cIrCloride;
    aBak_K = cIrKaMeta;
    // The least potassium fertiliser in tank B.
    MinKali = 2 * bBak_Zwav + bBak_Fosf - c * vMest_HCO3 - 2 * vMest_Si;
    bBak_Kali = KaliGift - Kali_Abak >= MinKali ? KaliGift - Kali_Abak : MinKali;
    if (inst.iKaliVerdeling == 0) {
        aBak_Kali = 0;
        bBak_Kali = KaliGift;
    } else {
        aBak_Kali = KaliGift - bBak_Kali;
    }
    // Acid for bicarbonate and silicate; phosphoric acid takes its share first when chosen.
    AB_Zuur = 1.3 * IrVandrel + vMest_HCO3 + 2 * vMest_Si;
    vB_Fosf = FosforzuurDeel(*this, inst);
    Fosf_zuur = AB_Zuur - vB_Fosf;
    bBak_Salp_dummy = 1.3 * IrVandrel + 0.00001 + inst.dSalpeterFactor > Fosf_zuur
                          ? Fosf_zuur
                          : inst.iSalpeterMultiplier * Fosf_zuur / 100;
    if (inst.iKaliVerdeling == 0) {
        aBak_Salp = 0;
        bBak_Salp = cIrSalp;
    } else {
        aBak_Salp = Fosf_zuur - bBak_Salp_dummy + aBak_Kali;
        bBak_Salp = cIrSalp - aBak_Salp;
    }

    // ===== Stage D: Vandrel correction and tank scaling =====
    // Each mmol of Vandrel phosphate brings 2.3 mmol of potassium.
    IrKali = IrKali - 2.3 * IrVandrel;
    IrFosfor = IrFosfor - IrVandrel;
    // Block 2: the two injection quantities again, from the corrected amounts.
    LtKali = tabel.rij(rijKali).L(IrKali);
    LtFosfor = tabel.rij(inst.iGetFosforzuur_Keuze).L(IrFosfor);
    bBak_Kali = bBak_Kali - 2.3 * bBak_Vandrel;
    bBak_Fosf = bBak_Fosf - bBak_Vandrel;
    vB_BittBB = bBak_Bitt;
    for (double* v : {&aBak_Salp, &bBak_Salp, &aBak_Kali, &bBak_Kali, &aBak_Kalk, &aBak_Ammo, &bBak_Bitt,
                      &bBak_Magn, &bBak_Mono, &aBak_K, &aBak_Ferv, &bBak_Fosf, &bBak_Zwav, &aBak_Chlo})
        *v = *v * CorrBakgrt;
    // MapGift is still the per-litre amount; like every other tank amount it takes the
    // concentration as well as the volume, or the liquid tank gets M.A.P. off by 1/c.
    MapGift = MapGift * CorrBakgrt * c;
    bBakV_Vandrel = IrVandrel;
    bBak_Vandrel = CorrBakgrt * bBak_Vandrel;

    // ===== Block 3: litres of the liquid-product tank recipe =====
    {
        const SgOmrekening salpeter = tabel.rij(inst.iGetSalpeter_Keuze);
        LaBak_Salp = salpeter.L(aBak_Salp);
        LbBak_Salp = salpeter.L(bBak_Salp);
        const SgOmrekening kali = tabel.rij(rijKali);
        LaBak_Kali = kali.L(aBak_Kali);
        LbBak_Kali = kali.L(bBak_Kali);
    }
    LaBak_Kalk = tabel.rij(RijKalksalpeterVlb).L(aBak_Kalk);
    LbBak_Vandrel = tabel.rij(RijVandrel).L(bBak_Vandrel);
    LbBak_Magn = tabel.rij(RijMagnesiumnitraatVlb).L(bBak_Magn);
    LMapGift = tabel.rij(RijMapVlb).L(MapGift);
    LaBak_Ferv = tabel.rij(inst.iGetIJzerchelaat_Keuze_VLB).L(aBak_Ferv);
    LbBak_Fosf = tabel.rij(inst.iGetFosforzuur_Keuze).L(bBak_Fosf);
    LbBak_Zwav = tabel.rij(RijZwavelzuur).L(bBak_Zwav);
    LaBak_Chlo = ChlorideHoeveelheid(tabel, CLSOORT, aBak_Chlo);
}

// The tank filling: amounts per tank for the chosen products (vA_*, vB_*) and their kilograms
// and litres (Kg_*, Lt_*), with the trace products in millilitres of the chosen liquid product.
void TfBereken::BerekenBakvulling(BerekenRun& run) {
    VerdeelOverBakken(run);
    KiesBakProducten(run);
    BerekenOverigeHoeveelheden(run);
    BerekenSporenHoeveelheden(run);
}

// Stage E: the amounts per tank, before the product choices.
void TfBereken::VerdeelOverBakken(BerekenRun& run) {
    const Instellingen& inst = run.inst;
    const double c = Conc_Fact / 100;
    const double t = CorrBakgrt * c;
    vKalkSalp = inst.iGetKalksalpeter == 0 ? 1.0 : 0.0;
    AB_Zuur = 1.3 * bBakV_Vandrel + vMest_HCO3 + 2 * vMest_Si;
    vB_Fosf = FosforzuurDeel(*this, inst);
    vB_Mono = Positief(IrFosfor - IrMonoAmm - vB_Fosf);
    Fosf_zuur = AB_Zuur - vB_Fosf;
    // Solid calcium nitrate brings one fifth of its amount as ammonium.
    CheckAmmo = vKalkSalp != 1.0 ? aBak_Ammo - 0.2 * aBak_Kalk : aBak_Ammo;
    vA_Ammo = CheckAmmo;
    lSalpeterverdelen = 1.3 * bBakV_Vandrel + 0.00001 + inst.dSalpeterFactor > Fosf_zuur;
    vB_Salp = lSalpeterverdelen ? Fosf_zuur : inst.iSalpeterMultiplier * Fosf_zuur / 100;
    const bool allesInB = inst.iKaliVerdeling == 0 || lSalpeterverdelen;
    if (allesInB) {
        vA_Salp = 0;
        vB_Salp = t * Fosf_zuur;
    } else {
        vA_Salp = t * (Fosf_zuur - vB_Salp);
        vB_Salp = t * vB_Salp;
    }
    vA_Kalk = t * gCaCl;
    vA_Fe = aBak_Ferv;
    vA_Cl = aBak_Chlo;
    vA_Meta = vMest_Si; // per litre: dosed separately, not with the tank
    vA_Mn_EDTA = CorrBakgrt * aBak_Mn_EDTA;
    vA_Zn_EDTA = CorrBakgrt * aBak_Zn_EDTA;
    vB_Zwav = IrZwav;
    vB_Kali = bBak_Zwav;
    vB_Bitt = bBak_Bitt;
    vB_Magn = bBak_Magn;
    vB_MAP = bBak_Mono;
    vB_Mn = CorrBakgrt * bBak_Mn;
    vB_Zn = CorrBakgrt * bBak_Zn;
    vB_B = CorrBakgrt * bBak_B;
    vB_Cu = CorrBakgrt * bBak_Cu;
    vB_Mo = CorrBakgrt * bBak_Mo;
    // Potassium nitrate, with a share in tank A only when it is worth it.
    Delta_KaliGift = IrKali - 2 * IrZwav - vB_Mono;
    Delta_KaliSalpeter = Delta_KaliGift - (gCaCl + IrCloride) * c;
    vA_Kali = Positief(0.5 * Delta_KaliSalpeter - 1);
    if (vA_Kali < 0.75)
        vA_Kali = 0;
    if (allesInB)
        vA_Kali = 0;
    vB_KSal = Delta_KaliGift - vA_Kali;
    vA_KaliBB = vA_Kali;
    vB_KSalBB = vB_KSal;
    vA_Kali = t * vA_Kali;
    vB_KSal = t * vB_KSal;
    Kg_vB_Fosf = 0;
    Lt_vB_Fosf = 0;
    vB_Kaliloog = 0;
    Kg_vB_Kaliloog = 0;
    Lt_vB_Kaliloog = 0;
}

// Stage F with block 4: the product choices of the tank filling and their quantities.
void TfBereken::KiesBakProducten(BerekenRun& run) {
    const Instellingen& inst = run.inst;
    Tabeltoegang& tabel = run.tabel;
    const bool vloeibaar = inst.iSoortProgramma == 1;
    const double t = CorrBakgrt * (Conc_Fact / 100);
    const bool allesInB = inst.iKaliVerdeling == 0 || lSalpeterverdelen;

    iRecNoSalpeter = inst.iGetSalpeter_Keuze;
    iRecNoFosfor = inst.iGetFosforzuur_Keuze;
    iRecNoKalimeta = inst.iGetKalimetasilicaat_Keuze;
    iRecNoIJerchelaat = inst.iGetIJzerchelaat_Keuze_VLB;
    iRecNoKaliloog = inst.iGetKaliMeststoffen_Keuze;
    if (vloeibaar) {
        iRecNoBitter = inst.iGetBitterzout_Keuze_VLB;
    } else if (inst.iGetBitterzout == 1) {
        iRecNoBitter = RijBitterzoutVast;
    } else {
        iRecNoBitter = inst.iGetBitterzout_Keuze_VLB;
        lBigBagB = false;
    }
    const SgOmrekening kaliloog = tabel.rij(iRecNoKaliloog);
    // F1. Potassium nitrate, or nitric acid and potash lye in its place.
    if (inst.iGetKalisalpeter == 1) {
        const SgOmrekening kalisalpeter = tabel.rij(RijKalisalpeterVast);
        Kg_vA_Kali = kalisalpeter.K(vA_Kali);
        Lt_vA_Kali = kalisalpeter.L0(vA_Kali);
        Kg_vB_KSal = kalisalpeter.K(vB_KSal);
    } else {
        vA_Salp = t * Fosf_zuur - vB_Salp + vA_Kali;
        vA_Kaliloog = allesInB ? 0 : vA_Kali;
        vB_Salp = vB_Salp + vB_KSal;
        vB_Kaliloog = allesInB ? vA_Kali + vB_KSal : vB_KSal;
        vA_Kali = 0;
        vB_KSal = 0;
        lBigBagK = false;
        Lt_vA_Kaliloog = kaliloog.L0(vA_Kaliloog);
        Lt_vB_Kaliloog = kaliloog.L0(vB_Kaliloog);
    }
    {
        const SgOmrekening salpeter = tabel.rij(iRecNoSalpeter);
        Lt_vA_Salp = salpeter.L0(vA_Salp);
        Lt_vB_Salp = salpeter.L0(vB_Salp);
    }
    // F2. Potassium sulphate, or sulphuric acid and potash lye in its place.
    if (inst.iGetKaliumsulfaat == 1) {
        Lt_vB_Kali = tabel.rij(RijKaliumsulfaatVast).L0(vB_Kali);
    } else {
        vB_Zwav = t * vB_Zwav;
        vB_Kali = vB_Zwav;
        vB_Kaliloog = 2 * vB_Kali + vB_Kaliloog;
        Lt_vB_Kali = tabel.rij(RijZwavelzuur).L0(vB_Kali);
        Lt_vB_Kaliloog = kaliloog.L0(vB_Kaliloog);
    }
    // F3. Phosphoric acid.
    const SgOmrekening fosforzuur = tabel.rij(iRecNoFosfor);
    vB_Fosf = t * vB_Fosf;
    Lt_vB_Fosf = fosforzuur.L0(vB_Fosf);
    // F4. Monopotassium phosphate, or phosphoric acid and potash lye in its place.
    if (inst.iGetMonokalifosfaat == 1) {
        vB_Mono = t * vB_Mono;
        Kg_vB_Mono = tabel.rij(RijMonokalifosfaatVast).K(vB_Mono);
    } else {
        vB_Fosf = t * vB_Mono + vB_Fosf;
        vB_Kaliloog = t * vB_Mono + vB_Kaliloog;
        Lt_vB_Fosf = fosforzuur.L0(vB_Fosf);
        Lt_vB_Kaliloog = kaliloog.L0(vB_Kaliloog);
    }
    // F5. Ammonium from solid calcium nitrate.
    FAmmoniumgiftuitKalkSalpeter = 0;
    if (inst.iSoortProgramma == 2 && inst.iGetKalksalpeter == 1)
        FAmmoniumgiftuitKalkSalpeter = vA_Kalk / 5;
}

// The remaining quantities of the tank filling, the chloride product among them.
void TfBereken::BerekenOverigeHoeveelheden(BerekenRun& run) {
    const Instellingen& inst = run.inst;
    Tabeltoegang& tabel = run.tabel;
    const bool vloeibaar = inst.iSoortProgramma == 1;
    if (!vloeibaar) {
        const SgOmrekening kalksalpeter =
            tabel.rij(vKalkSalp != 0 ? RijKalksalpeterVlb : RijKalksalpeterVast);
        Kg_vA_Kalk = kalksalpeter.K(vA_Kalk);
        Lt_vA_Kalk = kalksalpeter.L0(vA_Kalk);
    }
    Lt_vA_ammo = tabel.rij(RijAmmoniumnitraatVlb).L0(vA_Ammo);
    {
        const SgOmrekening bitter = tabel.rij(iRecNoBitter);
        Kg_vB_Bitt = bitter.K(vB_Bitt);
        Lt_vB_Bitt = bitter.L0(vB_Bitt);
    }
    Lt_vB_Magn = tabel.rij(RijMagnesiumnitraatVlb).L0(vB_Magn);
    if (vloeibaar) {
        const SgOmrekening map = tabel.rij(RijMapVast);
        Kg_vB_Map = map.K(vB_MAP);
        Lt_vB_Map = map.L0(vB_MAP);
    } else if (inst.iGetMAP == 1) {
        Kg_vB_Map = tabel.rij(RijMapVast).K(vB_MAP);
    } else {
        const SgOmrekening map = tabel.rij(RijMapVlb);
        Kg_vB_Map = map.K(vB_MAP);
        Lt_vB_Map = map.L(vB_MAP);
    }
    Lt_vA_Fe = tabel.rij(inst.iGetIJzerchelaat_Keuze_VLB).L0(vA_Fe);
    Lt_vA_Meta = tabel.rij(iRecNoKalimeta).L0(vA_Meta);
    switch (CLSOORT) {
    case 0:
        Kg_vA_Cl = tabel.rij(RijCalciumchlorideVlb).L(vA_Cl);
        break;
    case 1:
        Kg_vA_Cl = tabel.rij(RijKaliumchlorideVlb).L(vA_Cl);
        break;
    case 2:
        Kg_vA_Cl = tabel.rij(RijCalciumchlorideVast).K(vA_Cl);
        break;
    case 3:
        Kg_vA_Cl = tabel.rij(RijKaliumchlorideVast).K(vA_Cl);
        break;
    default:
        Kg_vA_Cl = 0;
        break;
    }
}

// Trace products: kilograms of the salt, then millilitres of the chosen liquid product.
void TfBereken::BerekenSporenHoeveelheden(BerekenRun& run) {
    const Instellingen& inst = run.inst;
    Tabeltoegang& tabel = run.tabel;
    const SporenTabel* sp = tabel.sporen();
    const bool sporenLeesbaar = sp != nullptr;
    auto spoorLiters = [&](double kg, int vlb, int nummer) {
        if (!sporenLeesbaar && vlb == 1)
            return 0.0; // the product's strength is unknown
        return GetSporenVLB(sp, kg, vlb, inst.iGetSporen_VLB_groep, nummer);
    };
    Kg_vB_Mn = tabel.rij(RijMangaansulfaat).K(vB_Mn);
    Lt_vB_Mn = spoorLiters(Kg_vB_Mn, inst.iGetMangaan_VLB, SpoorMangaan);
    Kg_vA_Mn_EDTA = tabel.rij(RijMangaanEdta).K(vA_Mn_EDTA);
    Kg_vB_Zn = tabel.rij(inst.iGetZink_VLB != 0 ? int(RijZinkVlb) : inst.iGetZinkSporen_Keuze).K(vB_Zn);
    Lt_vB_Zn = spoorLiters(Kg_vB_Zn, inst.iGetZink_VLB, SpoorZink);
    Kg_vA_Zn_EDTA = tabel.rij(RijZinkEdta).K(vA_Zn_EDTA);
    Kg_vB_B = tabel.rij(RijBorax).K(vB_B);
    Lt_vB_B = spoorLiters(Kg_vB_B, inst.iGetBorax_VLB, SpoorBorium);
    Kg_vB_Cu = tabel.rij(RijKopersulfaat).K(vB_Cu);
    Lt_vB_Cu = spoorLiters(Kg_vB_Cu, inst.iGetKoper_VLB, SpoorKoper);
    Kg_vB_Mo = tabel.rij(RijNatriummolybdaat).K(vB_Mo);
    Lt_vB_Mo = spoorLiters(Kg_vB_Mo, inst.iGetNatrium_VLB, SpoorMolybdeen);
}

// Big bags: the tank size (BigBagBakGrt) at which a whole bag of potassium nitrate or Epsom
// salt fills the tank; without a readable Sg the tank keeps its size.
void TfBereken::BerekenBigBags(BerekenRun& run) {
    Tabeltoegang& tabel = run.tabel;
    const bool bigBagPasbaar = tabel.sgLeesbaar();

    // ===== Block 5: tank size from a big bag =====
    // Without a readable Sg no size can be fitted, so the tank keeps its size.
    BigBagBakGrt = BAKGRT_S1;
    if (lBereken && lBigBagK && bigBagPasbaar) {
        const double kg = tabel.rij(RijKalisalpeterVast).kg();
        // The potassium nitrate of a tank of V litres is kg x (vA_KaliBB + vB_KSalBB) x Conc_Fact /
        // 100 x V / 1000 (form K of both lines): one bag is one filling at this V, as with Epsom salt.
        BigBagBakGrt = Eindig(Deel(BigBag_Kali, kg * (vA_KaliBB + vB_KSalBB) * Conc_Fact * 0.01) * 1000);
    }
    if (lBereken && lBigBagB && bigBagPasbaar) {
        const double kg = tabel.rij(RijBitterzoutVast).kg();
        BigBagBakGrt = Eindig(Deel(BigBag_Bitter, kg * vB_BittBB) * 1000);
    }
}
