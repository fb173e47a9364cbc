#pragma once
// The fertiliser settings of the main window that the calculation and the result lines read.
// Filled from the settings columns of the crop's row "S1". A default-constructed struct holds what
// a row with all settings stored as 0 loads as (every stored-0 substitute applied).

struct Instellingen {
    int iGetVandrel = 0;                 // Vandrel_gebruik
    int iGetSporen_VLB_groep = 1;        // Sporengroep (stored 0: MEST.INI "Sporengroep", default 1)
    int iGetMangaan_EDTA_Keuze = 0;      // Mangaan_EDTA_Keuze
    int iGetZink_EDTA_Keuze = 0;         // Zink_EDTA_Keuze
    double dSalpeterFactor = 0;          // SalpeterFactor
    int iSalpeterMultiplier = 75;        // SalpeterMultiplier (stored 0: 75)
    int iKaliVerdeling = 0;              // KaliVerdeling
    int iGetFosforzuur = 0;              // Fosforzuur_gebruik
    int iGetKalksalpeter = 0;            // Kalksalpeter_gebruik
    int iGetKaliumsulfaat = 0;           // Kalisulfaat_gebruik
    int iGetKalisalpeter = 0;            // Kalisalpeter_gebruik
    int iGetMonokalifosfaat = 0;         // Monokalifosfaat_gebruik
    int iGetBitterzout = 0;              // Bitterzout_gebruik
    int iGetMAP = 0;                     // MAP_gebruik
    int iGetBitterzout_Keuze_VLB = 27;   // Bitterzout_Keuze_VLB (stored 0: 27)
    int iGetKalimetasilicaat_Keuze = 10; // KalimetaSilicaat_Keuze (stored 0: 10)
    int iGetKaliMeststoffen_Keuze = 12;  // Kalimeststoffen_Keuze (stored 0: 12)
    int iGetSalpeter_Keuze = 1;          // Salpeter_Keuze (stored 0: 1)
    int iGetFosforzuur_Keuze = 2;        // Fosforzuur_Keuze (stored 0: 2)
    int iGetIJzerchelaat_Keuze_VLB = 11; // IJzermeststof_Keuze_VLB (stored 0: 11)
    int iGetIJzerchelaat_Keuze_VAST = 0; // IJzermeststof_Keuze_VAST (0 none, 1 to 4)
    int iGetUreum_Keuze = 0;             // Ureum_Keuze (0 none, 1 solid, 2 liquid)
    int iGetMultiSpor_Keuze = 0;         // Multispoor_Keuze
    int iGetZinkSporen_Keuze = 23;       // ZinkSporen_Keuze (stored 0: 23)
    int iGetMagnesiumNitraat_AB = 0;     // MangnesiumNitr_AB_Keuze
    int iGetMangaan_AB = 0;              // Mangaan_AB_Keuze (0 tank A, 1 tank B)
    int iGetZink_AB = 0;                 // Zink_AB_Keuze
    int iGetBorax_AB = 0;                // Borax_AB_Keuze
    int iGetKoper_AB = 0;                // Koper_AB_Keuze
    int iGetNatrium_AB = 0;              // Natrium_AB_Keuze
    int iGetMangaan_VLB = 0;             // Mangaan_VLB
    int iGetZink_VLB = 0;                // Zink_VLB
    int iGetBorax_VLB = 0;               // Borax_VLB
    int iGetKoper_VLB = 0;               // Koper_VLB
    int iGetNatrium_VLB = 0;             // Natrium_VLB
    int iSoortProgramma = 1;             // 1 liquid products, 2 solid products (derived)

    // Replaces the stored zeros that stand for another value (the table above), with the given
    // MEST.INI trace group for Sporengroep, and derives iSoortProgramma from the *_gebruik
    // settings. For the loader and the command-line mode, which read raw column values.
    void VervangOpgeslagenNullen(int sporengroepUitIni = 1);
    void BepaalSoortProgramma();
};
