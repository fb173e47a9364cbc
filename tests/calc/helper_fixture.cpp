#include "helper_fixture.h"

// KG = M / (10 x w): kilograms of product per 100 m3 of irrigation water for 1 mmol/l (grams for
// 1 umol/l of a trace element), M the grams per mol of the dosed unit and w the mass fraction of
// that compound in the product. SG at 20 degrees C; solids carry 1.0. IKG is not used by the
// calculation and is set to KG.

SgTabel MaakSgFixture() {
    struct R {
        int nr;
        const char* naam;
        double kg, sg;
        int vast;
    };
    static const R rijen[] = {
        {1, "Salpeterzuur 38%", 16.582, 1.233, 0}, // HNO3 38% w/w (8.4% N); per mmol NO3 (=H)
        {2, "Fosforzuur 59%", 16.609, 1.416, 0},   // H3PO4 59% w/w (42.7% P2O5); per mmol H2PO4 (1st H only)
        {3, "Zwavelzuur 38%", 25.808, 1.286,
         0}, // H2SO4 38% w/w; per mmol SO4 (=2 mmol H; per-H basis would be KG/2 = 12.90)
        {4, "Kaliumbicarbonaat vast", 10.011, 1.0, 1}, // KHCO3 >=99% (39% K, 47% K2O); per mmol K (=HCO3)
        {5, "Magnesiumnitraat vlb", 42.375, 1.311,
         0}, // Mg(NO3)2 35% w/w = 6.6% N, 5.7% Mg (9.5% MgO); per mmol Mg
        {6, "Ammoniumnitraat vlb", 15.563, 1.233,
         0}, // NH4NO3 51.4% w/w = 18% N (9% NH4-N + 9% NO3-N); per mmol NH4 (=NO3)
        {7, "Kalksalpeter vlb", 32.817, 1.484,
         0}, // Ca(NO3)2 50% w/w = 12.2% Ca (17.1% CaO), 8.5% N; per mmol Ca
        {8, "Calciumchloride vlb", 31.708, 1.337, 0}, // CaCl2 35% w/w = 12.6% Ca; per mmol Ca (=CaCl2)
        {9, "Kaliumchloride vlb", 37.274, 1.133, 0},  // KCl 20% w/w = 10.5% K; per mmol KCl
        {10, "Kalimetasilicaat 50%", 30.856, 1.58,
         0}, // K2SiO3 50% w/w (SiO2:K2O molar 1:1) = 9.1% Si, 25.3% K; per mmol Si
        {11, "IJzerchelaat DTPA 3%", 0.18615, 1.2, 0}, // Fe-DTPA liquid, 3.0% Fe w/w (~36 g Fe/l); kg per µmol Fe
        {12, "Kaliloog vlb", 11.221, 1.512, 0},       // KOH 50% w/w = 34.8% K; per mmol K
        {13, "M.A.P. vlb", 57.513, 1.11, 0}, // NH4H2PO4 20% w/w = 2.4% N, 12.3% P2O5; per mmol NH4 (=H2PO4)
        {14, "Kalisalpeter vast", 10.11, 1.0, 1},     // KNO3 (13.7-0-46.5); per mmol K (=NO3)
        {15, "Monokalifosfaat vast", 13.608, 1.0, 1}, // KH2PO4 (0-52-34); per mmol H2PO4 (=K)
        {16, "Kaliumsulfaat vast", 17.425, 1.0,
         1}, // K2SO4 (50% K2O, 18% S); per mmol SO4 (=K2SO4); per-K basis would be 8.71
        {17, "Bitterzout vast", 24.6, 1.0, 1},        // MgSO4.7H2O (9.9% Mg, 16% MgO); per mmol Mg
        {18, "Kalksalpeter vast", 21.612, 1.0, 1},    // 5Ca(NO3)2.NH4NO3.10H2O (15.5% N, 19% Ca); per mmol Ca
        {19, "Calciumchloride vast", 14.701, 1.0, 1}, // CaCl2.2H2O (27.3% Ca); per mmol Ca (=CaCl2)
        {20, "Kaliumchloride vast", 7.455, 1.0, 1},   // KCl (60-62% K2O); per mmol KCl
        {21, "M.A.P. vast", 11.503, 1.0, 1},          // NH4H2PO4 (12-61-0); per mmol NH4 (=H2PO4)
        {22, "Mangaansulfaat", 16.901, 1.0, 1},       // MnSO4.H2O (32.5% Mn); per µmol Mn
        {23, "Zinksulfaat 24%", 27.242, 1.0, 1},      // zinc sulphate, 24% Zn label (nearest hydrate
                                                      // ZnSO4.6H2O 24.3%; heptahydrate 22.7%); per µmol Zn
        {24, "Borax", 9.534, 1.0, 1},                 // Na2B4O7.10H2O (11.3% B); per µmol B
        {25, "Kopersulfaat", 24.968, 1.0, 1},         // CuSO4.5H2O (25.5% Cu); per µmol Cu
        {26, "Natriummolybdaat", 24.196, 1.0, 1},     // Na2MoO4.2H2O (39.7% Mo); per µmol Mo
        {27, "Bitterzout 43%", 57.318, 1.231,
         0}, // 43% MgSO4.7H2O equiv. = 21.0% MgSO4, 4.24% Mg; per mmol Mg
        {28, "Kalimetasilicaat 35%", 44.079, 1.38, 0}, // K2SiO3 35% w/w = 6.4% Si, 17.7% K; per mmol Si
        {29, "IJzerchelaat EDDHA 6%", 93.075, 1.0, 1}, // Fe-EDDHA 6% Fe, solid; per µmol Fe
        {30, "IJzerchelaat EDTA 13%", 42.958, 1.0, 1}, // Fe-EDTA 13% Fe, solid; per µmol Fe
        {31, "Vandrel vlb", 47.314, 1.42,
         0}, // K-phosphate solution 0-15-23: 15.0% P2O5, 22.9% K2O; 70 mol% K2HPO4 + 30 mol% K3PO4 (K:P
             // = 2.3); 2.1135 mol P/kg; salts 39.2%; per mmol H2PO4 (P)
        {32, "Magnesiumnitraat vast", 25.64, 1.0, 1}, // Mg(NO3)2.6H2O (10.9% N, 9.5% Mg); per mmol Mg
        {33, "Ammoniumsulfaat vast", 13.213, 1.0,
         1}, // (NH4)2SO4 (21% N, 24% S); per mmol SO4 (per NH4: 6.61)
        {34, "Natriumoctaboraat 20,5% B", 5.273, 1.0, 1}, // Na2B8O13.4H2O, 20.5% B label; per µmol B
        {35, "Koper EDTA 14%", 45.39, 1.0, 1},            // Cu-EDTA 14% Cu, solid; per µmol Cu
        {36, "Fosforzuur 85%", 11.529, 1.689, 0},         // H3PO4 85% w/w; per mmol H2PO4
        {37, "Salpeterzuur 53%", 11.889, 1.328, 0},       // HNO3 53% w/w; per mmol NO3 (=H)
        {38, "Salpeterzuur 60%", 10.502, 1.367, 0},       // HNO3 60% w/w; per mmol NO3 (=H)
        {39, "Salpeterzuur 69%", 9.132, 1.406, 0},        // HNO3 69% w/w; per mmol NO3 (=H)
        {40, "Fosforzuur 75%", 13.066, 1.576, 0},         // H3PO4 75% w/w; per mmol H2PO4
        {41, "Kalicarbonaat vlb", 13.706, 1.54,
         0}, // K2CO3 ~50.4% w/w implied by anchor (28.5% K, 34.4% K2O); per mmol K
        {42, "IJzerchelaat DTPA 6%", 0.093075, 1.28, 0}, // Fe-DTPA liquid 6.0% Fe w/w; kg per µmol Fe
        {43, "Zinksulfaat 35%", 18.68, 1.0, 1},        // ZnSO4.H2O, 35% Zn label (theor. 36.4%); per µmol Zn
        {44, "Bitterzout 37%", 66.3, 1.19, 0},   // 37% MgSO4.7H2O equiv. = 18.1% MgSO4, 3.65% Mg; per mmol Mg
        {45, "Mangaan EDTA 13%", 42.37, 1.0, 1}, // Mn-EDTA 13% Mn, solid; per µmol Mn
        {46, "Zink EDTA 9%", 72.46, 1.0, 1},     // Zn-EDTA 9% Zn, solid; per µmol Zn
    };
    SgTabel t;
    for (const R& r : rijen)
        t.zet({r.nr, r.naam, r.kg, r.sg, r.kg, r.vast});
    return t;
}

// Liquid trace products per group. Factor: millilitres of product per 100 g of the trace salt the
// calculation doses (ml = g x Factor / 100). A product with 150 g B per litre replaces borax
// (11.3 % B): 100 g borax = 11.3 g B = 75 ml, so Factor 75 would be that strength; the weaker
// products of the groups below need more. Group 4 has no molybdenum product.
SporenTabel MaakSporenFixture() {
    struct R {
        int groep;
        const char* omschrijving;
        int nummer;
        int factor;
        const char* naam;
    };
    static const R rijen[] = {
        {1, "Standaard", 1, 226, "Borium vlb 5%"},
        {1, "Standaard", 2, 542, "Mangaan vlb 6%"},
        {1, "Standaard", 3, 405, "Zink vlb 6%"},
        {1, "Standaard", 4, 1275, "Koper vlb 2%"},
        {1, "Standaard", 5, 3970, "Molybdeen vlb 1%"},
        {2, "Geconcentreerd", 1, 170, "Borium vlb 6,5%"},
        {2, "Geconcentreerd", 2, 300, "Mangaan vlb 10%"},
        {2, "Geconcentreerd", 3, 270, "Zink vlb 9%"},
        {2, "Geconcentreerd", 4, 850, "Koper vlb 3%"},
        {2, "Geconcentreerd", 5, 2650, "Molybdeen vlb 1,5%"},
        {3, "Chelaten", 1, 226, "Borium vlb 5%"},
        {3, "Chelaten", 2, 650, "Mangaan DTPA 5%"},
        {3, "Chelaten", 3, 810, "Zink DTPA 3%"},
        {3, "Chelaten", 4, 1910, "Koper DTPA 1,3%"},
        {3, "Chelaten", 5, 3970, "Molybdeen vlb 1%"},
        {4, "Zonder molybdeen", 1, 282, "Borium vlb 4%"},
        {4, "Zonder molybdeen", 2, 900, "Mangaan vlb 3,6%"},
        {4, "Zonder molybdeen", 3, 610, "Zink vlb 4%"},
        {4, "Zonder molybdeen", 4, 2550, "Koper vlb 1%"},
        {5, "Brisell", 1, 205, "Brisell Borium"},
        {5, "Brisell", 2, 488, "Brisell Mangaan"},
        {5, "Brisell", 3, 350, "Brisell Zink"},
        {5, "Brisell", 4, 1150, "Brisell Koper"},
        {5, "Brisell", 5, 3600, "Brisell Molybdeen"},
        {6, "Tarvo", 1, 240, "Tarvo B"},
        {6, "Tarvo", 2, 580, "Tarvo Mn"},
        {6, "Tarvo", 3, 430, "Tarvo Zn"},
        {6, "Tarvo", 4, 1360, "Tarvo Cu"},
        {6, "Tarvo", 5, 4200, "Tarvo Mo"},
    };
    SporenTabel t;
    for (const R& r : rijen)
        t.voegToe({r.groep, r.omschrijving, r.nummer, r.factor, r.naam});
    return t;
}

void ZetGebalanceerd(TfBereken& b, double nh4, double k, double ca, double mg, double h2po4, double so4) {
    b.NH4_S1 = nh4;
    b.K_S1 = k;
    b.CA_S1 = ca;
    b.MG_S1 = mg;
    b.H2PO4_S1 = h2po4;
    b.SO4_S1 = so4;
    b.NO3_S1 = nh4 + k + 2 * ca + 2 * mg - h2po4 - 2 * so4;
    b.EC_S2 = (nh4 + k + 2 * ca + 2 * mg) / 10;
    b.BAKGRT_S1 = 1000;
}

void ZetTomaat(TfBereken& b) {
    // Standard solution (mmol/l, umol/l); cations 1.2 + 8 + 2x5 + 2x2.5 = 24.2 = anions 16 + 1.2 + 2x3.5.
    b.NO3_S1 = 16;
    b.H2PO4_S1 = 1.2;
    b.SO4_S1 = 3.5;
    b.NH4_S1 = 1.2;
    b.K_S1 = 8;
    b.CA_S1 = 5;
    b.MG_S1 = 2.5;
    b.FE_S1 = 25;
    b.MN_S1 = 10;
    b.ZN_S1 = 5;
    b.B_S1 = 30;
    b.CU_S1 = 0.75;
    b.MO_S1 = 0.5;
    b.BAKGRT_S1 = 1000;
    // Crop adjustment: more potassium, less calcium; drip EC 3.63.
    b.K_S2 = 1;
    b.CA_S2 = -0.5;
    b.EC_S2 = 3.63;
    // Tap water with bicarbonate.
    b.HCO3_S3A = 3.0;
    b.SO4_S3A = 0.5;
    b.CA_S3A = 1.2;
    b.MG_S3A = 0.3;
    b.NA_S3A = 1.0;
    b.CL_S3A = 1.0;
    b.B_S3A = 5;
    b.EC_S3A = 0.45;
    // Surface water, analysed at EC 0.30, now at 0.36.
    b.HCO3_S3O = 1.0;
    b.SO4_S3O = 0.3;
    b.CA_S3O = 0.8;
    b.MG_S3O = 0.2;
    b.NA_S3O = 0.6;
    b.CL_S3O = 0.6;
    b.EC_S3O = 0.30;
    // Drain analysed at EC 3.8, drain EC now 4.18.
    b.NO3_S4 = 25;
    b.H2PO4_S4 = 1.0;
    b.SO4_S4 = 6.0;
    b.NH4_S4 = 0.1;
    b.K_S4 = 7;
    b.CA_S4 = 8;
    b.MG_S4 = 4;
    b.CL_S4 = 1.5;
    b.HCO3_S4 = 0.5;
    b.NA_S4 = 2;
    b.FE_S4 = 20;
    b.MN_S4 = 5;
    b.ZN_S4 = 6;
    b.B_S4 = 40;
    b.CU_S4 = 1;
    b.MO_S4 = 0.5;
    b.EC_S4 = 3.8;
    b.DRAIN_S4 = 4.18;
    b.PH_S4 = 5.8;
    ZetTomaatWatermenging(b);
}

void ZetTomaatWatermenging(TfBereken& b) {
    b.BRONWATER = 40;
    b.OPPVLWATER = 30;
    b.MAXDRAIN = 20;
    b.ECWATER = 0.36;
    b.REGENWATER = 10;
}
