#include "ProductSamenstelling.h"

namespace {

using enum ControleElement;

struct Deel {
    ControleElement element;
    double hoeveel;
};

ProductSamenstelling Maak(double M, double w, std::initializer_list<Deel> delen, double kgSchaal = 1) {
    ProductSamenstelling s;
    s.M = M;
    s.w = w;
    s.kgSchaal = kgSchaal;
    for (const Deel& d : delen)
        s.per[Index(d.element)] += d.hoeveel;
    return s;
}

// Trace salts bring their sulphate or sodium as well: µmol of the salt, mmol of the counter-ion.
constexpr double kMmolPerUmol = 0.001;

const std::array<ProductSamenstelling, 47>& SgRijen() {
    static const std::array<ProductSamenstelling, 47> rijen = [] {
        std::array<ProductSamenstelling, 47> r{};
        const auto salpeterzuur = [](double w) { return Maak(63.013, w, {{NO3, 1}, {H, 1}}); };
        const auto fosforzuur = [](double w) { return Maak(97.995, w, {{H2PO4, 1}, {H, 1}}); };
        const auto bitterzout = [](double M, double w) { return Maak(M, w, {{Mg, 1}, {SO4, 1}}); };
        const auto kalimeta = [](double w) { return Maak(154.28, w, {{Si, 1}, {K, 2}, {H, -2}}); };
        r[1] = salpeterzuur(0.38);
        r[2] = fosforzuur(0.59);
        r[3] = Maak(98.079, 0.38, {{SO4, 1}, {H, 2}});                // H2SO4, per SO4
        r[4] = Maak(100.115, 1.0, {{K, 1}, {H, -1}});                 // KHCO3: the HCO3 takes one H+
        r[5] = Maak(148.31, 0.35, {{Mg, 1}, {NO3, 2}});               // Mg(NO3)2 35 %
        r[6] = Maak(80.043, 0.514, {{NH4, 1}, {NO3, 1}});             // NH4NO3 51.4 %
        r[7] = Maak(164.09, 0.50, {{Ca, 1}, {NO3, 2}});               // Ca(NO3)2 50 %
        r[8] = Maak(110.98, 0.35, {{Ca, 1}, {Cl, 2}});                // CaCl2 35 %, per CaCl2
        r[9] = Maak(74.551, 0.20, {{K, 1}, {Cl, 1}});                 // KCl 20 %
        r[10] = kalimeta(0.50);                                       // K2SiO3: SiO3 takes two H+
        r[11] = Maak(55.845, 0.030, {{Fe, 1}}, 0.001);                // Fe-DTPA 3 %, KG in kg
        r[12] = Maak(56.106, 0.50, {{K, 1}, {H, -1}});                // KOH 50 %
        r[13] = Maak(115.03, 0.20, {{NH4, 1}, {H2PO4, 1}});           // NH4H2PO4 20 %
        r[14] = Maak(101.10, 1.0, {{K, 1}, {NO3, 1}});                // KNO3
        r[15] = Maak(136.09, 1.0, {{H2PO4, 1}, {K, 1}});              // KH2PO4
        r[16] = Maak(174.26, 1.0, {{SO4, 1}, {K, 2}});                // K2SO4, per SO4
        r[17] = bitterzout(246.47, 1.0);                              // MgSO4.7H2O
        r[18] = Maak(216.12, 1.0, {{Ca, 1}, {NO3, 2.2}, {NH4, 0.2}}); // 5Ca(NO3)2.NH4NO3.10H2O per Ca
        r[19] = Maak(147.01, 1.0, {{Ca, 1}, {Cl, 2}});                // CaCl2.2H2O
        r[20] = Maak(74.551, 1.0, {{K, 1}, {Cl, 1}});                 // KCl
        r[21] = Maak(115.03, 1.0, {{NH4, 1}, {H2PO4, 1}});            // NH4H2PO4
        r[22] = Maak(169.01, 1.0, {{Mn, 1}, {SO4, kMmolPerUmol}});    // MnSO4.H2O
        r[23] = Maak(65.38, 0.24, {{Zn, 1}, {SO4, kMmolPerUmol}});    // zinc sulphate 24 % Zn
        r[24] = Maak(95.34, 1.0, {{B, 1}, {Na, 0.5 * kMmolPerUmol}}); // Na2B4O7.10H2O per B
        r[25] = Maak(249.69, 1.0, {{Cu, 1}, {SO4, kMmolPerUmol}});    // CuSO4.5H2O
        r[26] = Maak(241.95, 1.0, {{Mo, 1}, {Na, 2 * kMmolPerUmol}}); // Na2MoO4.2H2O
        r[27] = bitterzout(120.37, 0.21);                             // MgSO4 21 %
        r[28] = kalimeta(0.35);
        r[29] = Maak(55.845, 0.06, {{Fe, 1}}); // Fe-EDDHA 6 %
        r[30] = Maak(55.845, 0.13, {{Fe, 1}}); // Fe-EDTA 13 %
        // 70 mol% K2HPO4 + 30 mol% K3PO4: 2.3 K per P; to H2PO4 it takes 0.7 x 1 + 0.3 x 2 H+.
        r[31] = Maak(1000 / 2.1135, 1.0, {{H2PO4, 1}, {K, 2.3}, {H, -1.3}});
        r[32] = Maak(256.41, 1.0, {{Mg, 1}, {NO3, 2}});                  // Mg(NO3)2.6H2O
        r[33] = Maak(132.14, 1.0, {{SO4, 1}, {NH4, 2}});                 // (NH4)2SO4, per SO4
        r[34] = Maak(10.81, 0.205, {{B, 1}, {Na, 0.25 * kMmolPerUmol}}); // Na2B8O13.4H2O per B
        r[35] = Maak(63.546, 0.14, {{Cu, 1}});                           // Cu-EDTA 14 %
        r[36] = fosforzuur(0.85);
        r[37] = salpeterzuur(0.53);
        r[38] = salpeterzuur(0.60);
        r[39] = salpeterzuur(0.69);
        r[40] = fosforzuur(0.75);
        r[41] = Maak(138.21 / 2, 0.504, {{K, 1}, {H, -1}});        // K2CO3 50.4 %, per K
        r[42] = Maak(55.845, 0.06, {{Fe, 1}}, 0.001);              // Fe-DTPA 6 %, KG in kg
        r[43] = Maak(65.38, 0.35, {{Zn, 1}, {SO4, kMmolPerUmol}}); // ZnSO4.H2O 35 % Zn
        r[44] = bitterzout(120.37, 0.181);                         // MgSO4 18.1 %
        r[45] = Maak(54.938, 0.13, {{Mn, 1}});                     // Mn-EDTA 13 %
        r[46] = Maak(65.38, 0.09, {{Zn, 1}});                      // Zn-EDTA 9 %
        return r;
    }();
    return rijen;
}

} // namespace

const char* ElementNaam(std::size_t element) {
    static const char* const namen[kAantalControleElementen] = {"NO3", "H2PO4", "SO4", "NH4", "K",  "Ca",
                                                                "Mg",  "Cl",    "Si",  "Na",  "Fe", "Mn",
                                                                "Zn",  "B",     "Cu",  "Mo",  "H+"};
    return element < kAantalControleElementen ? namen[element] : "";
}

bool IsSpoorElement(std::size_t element) {
    return element >= Index(Fe) && element <= Index(Mo);
}

const char* ElementEenheid(std::size_t element) {
    return IsSpoorElement(element) ? "µmol/l" : "mmol/l";
}

const ProductSamenstelling* SgSamenstelling(int recNo) {
    if (recNo < 1 || recNo > 46)
        return nullptr;
    return &SgRijen()[static_cast<std::size_t>(recNo)];
}

const ProductSamenstelling* SporenSamenstelling(int nummer) {
    // The liquid products state only their element; whatever carries it is not in the targets.
    static const std::array<ProductSamenstelling, 6> sporen = [] {
        std::array<ProductSamenstelling, 6> s{};
        s[1].per[Index(B)] = 1;
        s[2].per[Index(Mn)] = 1;
        s[3].per[Index(Zn)] = 1;
        s[4].per[Index(Cu)] = 1;
        s[5].per[Index(Mo)] = 1;
        return s;
    }();
    if (nummer < 1 || nummer > 5)
        return nullptr;
    return &sporen[static_cast<std::size_t>(nummer)];
}
