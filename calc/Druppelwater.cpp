#include "Druppelwater.h"

#include <algorithm>
#include <cmath>

#include "TfBereken.h"

namespace {

// The EC model of McCleskey, Nordstrom, Ryan and Ball, "A new method of calculating electrical
// conductivity with applications to natural waters", Geochimica et Cosmochimica Acta 77 (2012)
// 369-382. Each free ion i adds lambda_i x m_i, with the ionic molal conductivity
//     lambda_i = lambda0_i(T) - A_i(T) sqrt(I) / (1 + B_i sqrt(I)),
//     lambda0_i(T) = a2 T^2 + a1 T + a0,   A_i(T) = b2 T^2 + b1 T + b0   (T in °C),
// I the ionic strength of the free ions. The coefficients are those of the paper's table of
// ionic molal conductivities, as transcribed in two independent public implementations of the
// model (they agree on every ion used here; where they differed, for HCO3-, the transcription
// whose CO3-- term reproduces the handbook limiting conductivity was taken). Checked against the
// reference conductivities of KCl and NaCl solutions in the tests.
//
// H2PO4- is not in the paper's table: lambda0 = 36 S cm2/mol at 25 °C (CRC Handbook, Vanýsek,
// limiting ionic conductivities), A from the Debye-Hückel-Onsager limiting slope of one ion in
// water at 25 °C (30.1 + 0.229 lambda0), B = 0.1 as for the other oxo-anions NO3- and HCO3-.
// Silicic acid and boric acid are uncharged at drip-water pH and the trace elements are present
// at µmol/l (mostly as chelates): they are left out.
//
// The paper takes the free ions from a speciation model. Here the two ion pairs that matter in a
// nutrient solution are formed: CaSO4° and MgSO4° (uncharged, so they carry no current), with the
// association constants of the PHREEQC database phreeqc.dat at 25 °C (log K 2.25 and 2.37) and
// Davies activity coefficients. Without them a standard nutrient solution comes out some 8 %
// too high. The weaker pairs (KSO4-, NaSO4-, NH4SO4-, CaH2PO4+, CaHCO3+) change the EC by less than
// 1 % and are not formed.
struct IonCoef {
    double a2, a1, a0, b2, b1, b0, B;
};

constexpr double kT = 25.0;

constexpr double Lambda0(const IonCoef& c) {
    return c.a2 * kT * kT + c.a1 * kT + c.a0;
}
constexpr double A(const IonCoef& c) {
    return c.b2 * kT * kT + c.b1 * kT + c.b0;
}

struct Ion25 {
    double lambda0, A, B;
};
constexpr Ion25 Bij25(const IonCoef& c) {
    return {Lambda0(c), A(c), c.B};
}

constexpr Ion25 kK = Bij25({0.003046, 1.261, 40.70, 0.00535, 0.9316, 22.59, 1.5});
constexpr Ion25 kNa = Bij25({0.003763, 0.8770, 26.23, 0.00027, 1.141, 32.07, 1.7});
constexpr Ion25 kNH4 = Bij25({0.003341, 1.285, 39.04, 0.00132, 0.6070, 11.19, 0.3});
constexpr Ion25 kCa = Bij25({0.009645, 1.984, 62.28, 0.03174, 2.334, 132.3, 2.8});
constexpr Ion25 kMg = Bij25({0.01068, 1.695, 57.16, 0.02453, 1.915, 80.50, 2.1});
constexpr Ion25 kH = Bij25({0.01414, 5.355, 224.2, 0.00918, 1.842, 39.23, 0.3});
constexpr Ion25 kCl = Bij25({0.003817, 1.337, 40.99, 0.00613, 0.9469, 22.01, 1.5});
constexpr Ion25 kSO4 = Bij25({0.01037, 2.838, 82.37, 0.03324, 5.889, 193.5, 2.6});
constexpr Ion25 kNO3 = Bij25({0.001925, 1.214, 39.90, 0.00118, 0.5045, 23.31, 0.1});
constexpr Ion25 kHCO3 = Bij25({0.000614, 0.9048, 21.14, -0.00503, 0.8957, 10.97, 0.1});
constexpr Ion25 kH2PO4 = {36.0, 30.1 + 0.229 * 36.0, 0.1};

// Association constants (phreeqc.dat, 25 °C) and the Davies constant of water at 25 °C.
const double kKCaSO4 = std::pow(10.0, 2.25);
const double kKMgSO4 = std::pow(10.0, 2.37);
constexpr double kDavies = 0.5091;
constexpr double kLn10 = 2.302585092994046;

double Lambda(const Ion25& ion, double wortelI) {
    return ion.lambda0 - ion.A * wortelI / (1 + ion.B * wortelI);
}

double Positief(double x) {
    return std::isfinite(x) && x > 0 ? x : 0;
}

} // namespace

ECVoorspelling VoorspelEC(const IonenSamenstelling& in) {
    // mol/l, taken as mol/kg (dilute).
    const double NO3 = Positief(in.NO3) / 1000, H2PO4 = Positief(in.H2PO4) / 1000, SO4T = Positief(in.SO4) / 1000,
                 Cl = Positief(in.Cl) / 1000, HCO3 = Positief(in.HCO3) / 1000, NH4 = Positief(in.NH4) / 1000,
                 K = Positief(in.K) / 1000, CaT = Positief(in.Ca) / 1000, MgT = Positief(in.Mg) / 1000,
                 Na = Positief(in.Na) / 1000, H = Positief(in.H) / 1000;
    const double enkel = NO3 + H2PO4 + Cl + HCO3 + NH4 + K + Na + H;

    ECVoorspelling v;
    v.kationen = 1000 * (NH4 + K + 2 * CaT + 2 * MgT + Na + H);
    v.anionen = 1000 * (NO3 + H2PO4 + 2 * SO4T + Cl + HCO3);

    // Free Ca, Mg and SO4: the ionic strength and the pairs settle together.
    double Ca = CaT, Mg = MgT, SO4 = SO4T;
    double I = 0.5 * (enkel + 4 * (SO4 + Ca + Mg));
    if (SO4T > 0 && (CaT > 0 || MgT > 0)) {
        double S = 0;
        for (int ronde = 0; ronde < 20; ++ronde) {
            const double w = std::sqrt(I);
            const double g2 = std::exp(kLn10 * -kDavies * 4 * (w / (1 + w) - 0.3 * I));
            const double k1 = kKCaSO4 * g2 * g2, k2 = kKMgSO4 * g2 * g2;
            // SO4T = S (1 + k1 CaT / (1 + k1 S) + k2 MgT / (1 + k2 S)): increasing and concave in
            // S, so Newton converges from either side (from above it steps once below the root,
            // then climbs). The root of the round before is the start.
            const auto f = [&](double x) {
                return x + k1 * CaT * x / (1 + k1 * x) + k2 * MgT * x / (1 + k2 * x) - SO4T;
            };
            for (int n = 0; n < 40; ++n) {
                const double d1 = 1 + k1 * S, d2 = 1 + k2 * S;
                const double df = 1 + k1 * CaT / (d1 * d1) + k2 * MgT / (d2 * d2);
                const double stap = f(S) / df;
                S = std::clamp(S - stap, 0.0, SO4T);
                if (std::fabs(stap) <= 1e-10 * SO4T)
                    break;
            }
            SO4 = S;
            Ca = CaT / (1 + k1 * S);
            Mg = MgT / (1 + k2 * S);
            const double nieuw = 0.5 * (enkel + 4 * (SO4 + Ca + Mg));
            const bool klaar = std::fabs(nieuw - I) <= 1e-7 * nieuw; // EC to 1e-7
            I = nieuw;
            if (klaar)
                break;
        }
    }

    const double w = std::sqrt(I);
    // lambda in S cm2/mol times mol/l (= mol per 1000 cm3) gives mS/cm.
    const double mS =
        Lambda(kNO3, w) * NO3 + Lambda(kH2PO4, w) * H2PO4 + Lambda(kSO4, w) * SO4 + Lambda(kCl, w) * Cl +
        Lambda(kHCO3, w) * HCO3 + Lambda(kNH4, w) * NH4 + Lambda(kK, w) * K + Lambda(kCa, w) * Ca +
        Lambda(kMg, w) * Mg + Lambda(kNa, w) * Na + Lambda(kH, w) * H;
    v.EC = std::isfinite(mS) ? mS : 0;
    return v;
}

std::array<double, kAantalDruppelElementen> DruppelwaterDoel(const TfBereken& r) {
    std::array<double, kAantalDruppelElementen> d = {r.EC_NO3, r.EC_H2PO4, r.EC_SO4, r.EC_NH4, r.EC_K, r.EC_CA,
                                                     r.EC_MG,  r.EC_Cl,    r.EC_Si,  r.EC_Na,  r.EC_Fe, r.EC_Mn,
                                                     r.EC_Zn,  r.EC_B,     r.EC_Cu,  r.EC_Mo};
    for (double& x : d)
        x = std::isfinite(x) ? x : 0;
    return d;
}

DruppelwaterVoorspelling VoorspelDruppelwater(const TfBereken& r, const ElementVector& uitRecept) {
    using enum ControleElement;
    DruppelwaterVoorspelling d;
    const auto eindig = [](double x) { return std::isfinite(x) ? x : 0.0; };
    const double bron = eindig(r.BRONWATER) / 100, opp = eindig(r.OPPVLWATER) / 100;
    // Element order of ControleElement: water from the source (its analysis), the surface water
    // (corrected to its EC now) and the drain (corrected, at the capped share).
    const double water[kAantalDruppelElementen][3] = {
        {r.NO3_S3A, r.OpCor_NO3, r.VDrn_NO3}, {r.H2PO4_S3A, r.OpCor_H2PO4, r.VDrn_H2PO4},
        {r.SO4_S3A, r.OpCor_SO4, r.VDrn_SO4}, {r.NH4_S3A, r.OpCor_NH4, r.VDrn_NH4},
        {r.K_S3A, r.OpCor_K, r.VDrn_K},       {r.CA_S3A, r.OpCor_CA, r.VDrn_CA},
        {r.MG_S3A, r.OpCor_MG, r.VDrn_MG},    {r.CL_S3A, r.OpCor_Cl, r.VDrn_Cl},
        {r.SI_S3A, r.OpCor_Si, r.VDrn_Si},    {r.NA_S3A, r.OpCor_Na, r.VDrn_Na},
        {r.FE_S3A, r.OpCor_Fe, r.VDrn_Fe},    {r.MN_S3A, r.OpCor_Mn, r.VDrn_Mn},
        {r.ZN_S3A, r.OpCor_Zn, r.VDrn_Zn},    {r.B_S3A, r.OpCor_B, r.VDrn_B},
        {r.CU_S3A, r.OpCor_Cu, r.VDrn_Cu},    {r.MO_S3A, r.OpCor_Mo, r.VDrn_Mo}};
    d.doel = DruppelwaterDoel(r);
    for (std::size_t e = 0; e < kAantalDruppelElementen; ++e) {
        d.water[e] = eindig(bron * water[e][0] + opp * water[e][1] + water[e][2]);
        d.voorspeld[e] = eindig(d.water[e] + uitRecept[e]);
    }
    // The acid neutralises bicarbonate; what it brings beyond that stays as free acid.
    const double hco3 = eindig(bron * r.HCO3_S3A + opp * r.OpCor_HCO3 + r.VDrn_HCO3) - eindig(uitRecept[Index(H)]);
    d.HCO3 = std::max(0.0, hco3);
    {
        const auto& w = d.water;
        d.waterLading = w[Index(NH4)] + w[Index(K)] + 2 * w[Index(Ca)] + 2 * w[Index(Mg)] + w[Index(Na)] -
                        w[Index(NO3)] - w[Index(H2PO4)] - 2 * w[Index(SO4)] - w[Index(Cl)] -
                        eindig(bron * r.HCO3_S3A + opp * r.OpCor_HCO3 + r.VDrn_HCO3);
    }
    d.vrijZuur = std::max(0.0, -hco3);
    d.ECDoel = eindig(r.EC_S2);

    const auto& v = d.voorspeld;
    IonenSamenstelling ionen;
    ionen.NO3 = v[Index(NO3)];
    ionen.H2PO4 = v[Index(H2PO4)];
    ionen.SO4 = v[Index(SO4)];
    ionen.Cl = v[Index(Cl)];
    ionen.HCO3 = d.HCO3;
    ionen.NH4 = v[Index(NH4)];
    ionen.K = v[Index(K)];
    ionen.Ca = v[Index(Ca)];
    ionen.Mg = v[Index(Mg)];
    ionen.Na = v[Index(Na)];
    ionen.H = d.vrijZuur;
    d.ec = VoorspelEC(ionen);
    IonenSamenstelling doelIonen;
    doelIonen.NO3 = d.doel[Index(NO3)];
    doelIonen.H2PO4 = d.doel[Index(H2PO4)];
    doelIonen.SO4 = d.doel[Index(SO4)];
    doelIonen.Cl = d.doel[Index(Cl)];
    doelIonen.NH4 = d.doel[Index(NH4)];
    doelIonen.K = d.doel[Index(K)];
    doelIonen.Ca = d.doel[Index(Ca)];
    doelIonen.Mg = d.doel[Index(Mg)];
    doelIonen.Na = d.doel[Index(Na)];
    d.ECDoelModel = VoorspelEC(doelIonen).EC;
    // The difference in parts, one group of ions brought to the target at a time.
    IonenSamenstelling zonderZout = ionen;
    zonderZout.Na = std::min(ionen.Na, std::max(0.0, d.doel[Index(Na)]));
    zonderZout.Cl = std::min(ionen.Cl, std::max(0.0, d.doel[Index(Cl)]));
    const double ecZonderZout = VoorspelEC(zonderZout).EC;
    IonenSamenstelling zonderBicarbonaat = zonderZout;
    zonderBicarbonaat.HCO3 = 0;
    zonderBicarbonaat.H = 0;
    const double ecZonderBicarbonaat = VoorspelEC(zonderBicarbonaat).EC;
    d.ECZout = d.ec.EC - ecZonderZout;
    d.ECBicarbonaat = ecZonderZout - ecZonderBicarbonaat;
    d.ECOverig = ecZonderBicarbonaat - d.ECDoelModel;
    return d;
}
