/*
 * Ties each input control of the screens to its database column, its member in the TfBereken
 * record, its caption and its unit, in one constant table per screen or water source. The
 * accessors give out views of these tables, and the Zoek functions find an entry by control name;
 * Bijschrift and Eenheid are built on that search. Nothing is copied or changed at run time, so
 * pointers and spans obtained here stay valid as long as the program runs. The copy of the screen
 * 2 controls has a table of its own that the general search leaves out.
 */
#include "SchermVelden.h"

#include <cstring>
#include <iterator>

#include "TfBereken.h"

using namespace veldnaam;

namespace {

// Shared by all tables, so a unit is spelled the same everywhere. The µ takes more than one byte
// in UTF-8, which is why the texts have to be converted with fromUtf8 and not as Latin-1.
constexpr const char* kMmol = "mmol/l";
constexpr const char* kUmol = "µmol/l";
constexpr const char* kMS = "mS/cm";
constexpr const char* kProcent = "%";

// Each entry gives control, column, record member, caption and unit, in that order. A null member
// means the value cannot be moved to the record through the table: code that walks it must test
// for null before using the pointer, and such a field needs handling of its own.
const SchermVeld kF1[] = {
    {NO3_S1, "NO3", &TfBereken::NO3_S1, "NO3-", kMmol},
    {H2PO4_S1, "H2PO4", &TfBereken::H2PO4_S1, "H2PO4-", kMmol},
    {SO4_S1, "SO4", &TfBereken::SO4_S1, "SO4--", kMmol},
    {NH4_S1, "NH4", &TfBereken::NH4_S1, "NH4+", kMmol},
    {K_S1, "K", &TfBereken::K_S1, "K+", kMmol},
    {CA_S1, "CA", &TfBereken::CA_S1, "Ca++", kMmol},
    {MG_S1, "MG", &TfBereken::MG_S1, "Mg++", kMmol},
    {FE_S1, "FE", &TfBereken::FE_S1, "Fe", kUmol},
    {MN_S1, "MN", &TfBereken::MN_S1, "Mn", kUmol},
    // The chelate parts count only when the settings say so.
    {MN_EDTA_S1, "Mn_EDTA", nullptr, "Mn EDTA", kUmol},
    {ZN_S1, "ZN", &TfBereken::ZN_S1, "Zn", kUmol},
    {ZN_EDTA_S1, "Zn_EDTA", nullptr, "Zn EDTA", kUmol},
    {B_S1, "B", &TfBereken::B_S1, "B", kUmol},
    {CU_S1, "CU", &TfBereken::CU_S1, "Cu", kUmol},
    {MO_S1, "MO", &TfBereken::MO_S1, "Mo", kUmol},
    {CL_S1, "CL", &TfBereken::CL_S1, "Cl-", kMmol},
    {Si_S1, "SI", &TfBereken::SI_S1, "Si", kMmol},
    {cdtVandrel_S1, "OP", nullptr, "Vandrel", "mmol/l fosfaat"},
    // Derived on the screen: stored, never loaded.
    {EC_S1, "EC", nullptr, "EC van deze oplossing:", kMS},
    // A whole number held as text.
    {Bakgrt_S1, "BAKGROOTTE", nullptr, "Bakgrootte:", "liter"},
};

// Uses the column names of the main tables under different controls, and has no record member in
// any entry, so nothing can reach the calculation through it. EC and BAKGROOTTE have no
// counterpart here. A nutrient added to kF1 does not appear here by itself.
const SchermVeld kF1KopieF2[] = {
    {NO3_S12, "NO3", nullptr, "NO3-", kMmol},  {H2PO4_S12, "H2PO4", nullptr, "H2PO4-", kMmol},
    {SO4_S12, "SO4", nullptr, "SO4--", kMmol}, {NH4_S12, "NH4", nullptr, "NH4+", kMmol},
    {K_S12, "K", nullptr, "K+", kMmol},        {CA_S12, "CA", nullptr, "Ca++", kMmol},
    {MG_S12, "MG", nullptr, "Mg++", kMmol},    {FE_S12, "FE", nullptr, "Fe", kUmol},
    {MN_S12, "MN", nullptr, "Mn", kUmol},      {MN_EDTA_S12, "Mn_EDTA", nullptr, "Mn EDTA", kUmol},
    {ZN_S12, "ZN", nullptr, "Zn", kUmol},      {ZN_EDTA_S12, "Zn_EDTA", nullptr, "Zn EDTA", kUmol},
    {B_S12, "B", nullptr, "B", kUmol},         {CU_S12, "CU", nullptr, "Cu", kUmol},
    {MO_S12, "MO", nullptr, "Mo", kUmol},      {CL_S12, "CL", nullptr, "Cl-", kMmol},
    {Si_S12, "SI", nullptr, "Si", kMmol},      {cdtVandrel_S12, "OP", nullptr, "Vandrel", kMmol},
};

// Unlike in kF1, the EDTA parts do have a record member here. The units per 1000 liter begin with
// a space while the others do not, so code that puts a unit behind a number has to allow for both.
// One caption contains a line break.
const SchermVeld kF2[] = {
    {NO3_S2, "NO3", &TfBereken::NO3_S2, "NO3-", kMmol},
    {H2PO4_S2, "H2PO4", &TfBereken::H2PO4_S2, "H2PO4-", kMmol},
    {SO4_S2, "SO4", &TfBereken::SO4_S2, "SO4--", kMmol},
    {Cl_S2, "CL", &TfBereken::CL_S2, "Cl-", kMmol},
    {NH4_S2, "NH4", &TfBereken::NH4_S2, "NH4+", kMmol},
    {K_S2, "K", &TfBereken::K_S2, "K+", kMmol},
    {CA_S2, "CA", &TfBereken::CA_S2, "Ca++", kMmol},
    {MG_S2, "MG", &TfBereken::MG_S2, "Mg++", kMmol},
    {Si_S2, "SI", &TfBereken::SI_S2, "Si", kMmol},
    // Counts only when the settings use Vandrel.
    {cdtVandrel_S2, "OP", nullptr, "Vandrel", kMmol},
    {Fe_S2, "FE", &TfBereken::FE_S2, "Fe", kUmol},
    {Mn_S2, "MN", &TfBereken::MN_S2, "Mn", kUmol},
    {Zn_S2, "ZN", &TfBereken::ZN_S2, "Zn", kUmol},
    {B_S2, "B", &TfBereken::B_S2, "B", kUmol},
    {Cu_S2, "CU", &TfBereken::CU_S2, "Cu", kUmol},
    {Mo_S2, "MO", &TfBereken::MO_S2, "Mo", kUmol},
    {Mn_EDTA_S2, "Mn_EDTA", &TfBereken::MN_EDTA_S2, "Mn EDTA", kUmol},
    {Zn_EDTA_S2, "Zn_EDTA", &TfBereken::ZN_EDTA_S2, "Zn EDTA", kUmol},
    {Ureum_S2, "Ureum", &TfBereken::Ureum_S2, "Ureum vast", " kg/1000 liter bakvulling"},
    {IJzerchelEDDHMA_S2, "FeEDDHMA", &TfBereken::IJzerchelEDDHMA_S2,
     "IJzerchelaat Fe EDDH(M)A:", " kg/1000 liter bakvulling"},
    // A whole number in the column.
    {MultiSpor_S2, "Multispoor", nullptr, "Multispor:", " ml/1000 liter bakvulling"},
    {GewensteEC, "EC", &TfBereken::EC_S2, "Gewenste EC:", kMS},
    // Texts.
    {dtOpmerking, "Opmerking", nullptr, "Opmerking voor\nop de print", ""},
    {dtOpmerkingVrij, "OpmerkingVrij", nullptr, "Vrije opmerking", ""},
};

// The column names are largely those of kF3Opp, so a column name alone does not tell which water
// is meant; the control name or the choice of table does.
const SchermVeld kF3Bron[] = {
    {HCO3_S3A, "HCO3", &TfBereken::HCO3_S3A, "HCO3-", kMmol},
    {NO3_S3A, "NO3", &TfBereken::NO3_S3A, "NO3-", kMmol},
    {H2PO4_S3A, "H2PO4", &TfBereken::H2PO4_S3A, "H2PO4-", kMmol},
    {SO4_S3A, "SO4", &TfBereken::SO4_S3A, "SO4--", kMmol},
    {NH4_S3A, "NH4", &TfBereken::NH4_S3A, "NH4+", kMmol},
    {K_S3A, "K", &TfBereken::K_S3A, "K+", kMmol},
    {Ca_S3A, "CA", &TfBereken::CA_S3A, "Ca++", kMmol},
    {Mg_S3A, "MG", &TfBereken::MG_S3A, "Mg++", kMmol},
    {Na_S3A, "NA", &TfBereken::NA_S3A, "Na+", kMmol},
    {Cl_S3A, "CL", &TfBereken::CL_S3A, "Cl-", kMmol},
    {Si_S3A, "SI", &TfBereken::SI_S3A, "Si", kMmol},
    {Fe_S3A, "FE", &TfBereken::FE_S3A, "Fe", kUmol},
    {Mn_S3A, "MN", &TfBereken::MN_S3A, "Mn", kUmol},
    {Zn_S3A, "ZN", &TfBereken::ZN_S3A, "Zn", kUmol},
    {B_S3A, "B", &TfBereken::B_S3A, "B", kUmol},
    {Cu_S3A, "CU", &TfBereken::CU_S3A, "Cu", kUmol},
    {Mo_S3A, "MO", &TfBereken::MO_S3A, "Mo", kUmol},
    // Stored only; the calculation takes no pH of the source water.
    {pH_S3A, "PH", nullptr, "pH", ""},
    {EC_S3A, "EC", &TfBereken::EC_S3A, "EC:", kMS},
};

// Has no pH entry, unlike the source water table, and EC stands between Mg and Na. The tables
// therefore do not match by position: entry 8, counted from 0, is Na in kF3Bron and EC here. Pair
// them by column name, never by index.
const SchermVeld kF3Opp[] = {
    {HCO3_S3O, "HCO3", &TfBereken::HCO3_S3O, "HCO3-", kMmol},
    {NO3_S3O, "NO3", &TfBereken::NO3_S3O, "NO3-", kMmol},
    {H2PO4_S3O, "H2PO4", &TfBereken::H2PO4_S3O, "H2PO4-", kMmol},
    {SO4_S3O, "SO4", &TfBereken::SO4_S3O, "SO4--", kMmol},
    {NH4_S3O, "NH4", &TfBereken::NH4_S3O, "NH4+", kMmol},
    {K_S3O, "K", &TfBereken::K_S3O, "K+", kMmol},
    {Ca_S3O, "CA", &TfBereken::CA_S3O, "Ca++", kMmol},
    {Mg_S3O, "MG", &TfBereken::MG_S3O, "Mg++", kMmol},
    {Ec_S3O, "EC", &TfBereken::EC_S3O, "EC:", kMS},
    {Na_S3O, "NA", &TfBereken::NA_S3O, "Na+", kMmol},
    {Cl_S3O, "CL", &TfBereken::CL_S3O, "Cl-", kMmol},
    {Si_S3O, "SI", &TfBereken::SI_S3O, "Si", kMmol},
    {Fe_S3O, "FE", &TfBereken::FE_S3O, "Fe", kUmol},
    {Mn_S3O, "MN", &TfBereken::MN_S3O, "Mn", kUmol},
    {Zn_S3O, "ZN", &TfBereken::ZN_S3O, "Zn", kUmol},
    {B_S3O, "B", &TfBereken::B_S3O, "B", kUmol},
    {Cu_S3O, "CU", &TfBereken::CU_S3O, "Cu", kUmol},
    {Mo_S3O, "MO", &TfBereken::MO_S3O, "Mo", kUmol},
};

// The captions of the trace elements and Si already contain their unit, which the unit field gives
// again; showing caption and unit together would print it twice. The pH has an empty unit.
const SchermVeld kF4[] = {
    {NO3_S4, "NO3", &TfBereken::NO3_S4, "NO3-", kMmol},
    {H2PO4_S4, "H2PO4", &TfBereken::H2PO4_S4, "H2PO4-", kMmol},
    {SO4_S4, "SO4", &TfBereken::SO4_S4, "SO4--", kMmol},
    {NH4_S4, "NH4", &TfBereken::NH4_S4, "NH4+", kMmol},
    {K_S4, "K", &TfBereken::K_S4, "K+", kMmol},
    {CA_S4, "CA", &TfBereken::CA_S4, "Ca++", kMmol},
    {MG_S4, "MG", &TfBereken::MG_S4, "Mg++", kMmol},
    {CL_S4, "CL", &TfBereken::CL_S4, "Cl-", kMmol},
    {HCO3_S4, "HCO3", &TfBereken::HCO3_S4, "HCO3-", kMmol},
    {NA_S4, "NA", &TfBereken::NA_S4, "Na+", kMmol},
    {Fe_S4, "FE", &TfBereken::FE_S4, "Fe (µmol/l)", kUmol},
    {Mn_S4, "MN", &TfBereken::MN_S4, "Mn (µmol/l)", kUmol},
    {Zn_S4, "ZN", &TfBereken::ZN_S4, "Zn (µmol/l)", kUmol},
    {B_S4, "B", &TfBereken::B_S4, "B (µmol/l)", kUmol},
    {Cu_S4, "CU", &TfBereken::CU_S4, "Cu (µmol/l)", kUmol},
    {Mo_S4, "MO", &TfBereken::MO_S4, "Mo (µmol/l)", kUmol},
    {Si_S4, "SI", &TfBereken::SI_S4, "Si (mmol/l)", kMmol},
    {PH_S4, "PH", &TfBereken::PH_S4, "Gemeten pH", ""},
    {EC_S4, "EC", &TfBereken::EC_S4, "Gemeten EC", kMS},
    {DRAIN_S4, "DRAIN", &TfBereken::DRAIN_S4, "EC drain nu", kMS},
};

// Percentages and EC values stand side by side here, so the unit has to be read per entry and
// cannot be assumed for the whole screen. The two pre-adjustment fields have no record member.
const SchermVeld kF5[] = {
    {BRONWATER, "BRONWATER", &TfBereken::BRONWATER, "Bron - Leidingwater %", kProcent},
    {OPPVLWATER, "OPPVLWATER", &TfBereken::OPPVLWATER, "Oppervlakte water %", kProcent},
    // Stored in row 4 too, with the drain analysis.
    {MAXDRAIN, "MAXDRAIN", &TfBereken::MAXDRAIN, "Maximaal % Drain?", kProcent},
    {ECWATER, "ECWATER", &TfBereken::ECWATER, "EC: oppervlaktewater", kMS},
    {REGENWATER, "REGENWATER", &TfBereken::REGENWATER, "Regenwater %", kProcent},
    // Stored rounded, and loaded only in pre-adjustment mode.
    {VOORREGELING, "VOORREGELING", nullptr, "De EC voorregeling is", kMS},
    // An integer the screen keeps: the check box below the fields.
    {VOORREGELING_KEUZE, "VOORREGELING_KEUZE", nullptr,
     " rekenen met EC voorregeling in plaats van percentage drain", ""},
};

} // namespace

namespace schermvelden {
// The span takes its length from the array, so an entry added to a table is seen by every loop
// over it without a count to update.
std::span<const SchermVeld> F1() {
    return kF1;
}
// Has to be asked for by name, since the search over all screens does not include it.
std::span<const SchermVeld> F1KopieF2() {
    return kF1KopieF2;
}
std::span<const SchermVeld> F2() {
    return kF2;
}
std::span<const SchermVeld> F3Bron() {
    return kF3Bron;
}
std::span<const SchermVeld> F3Opp() {
    return kF3Opp;
}
std::span<const SchermVeld> F4() {
    return kF4;
}
std::span<const SchermVeld> F5() {
    return kF5;
}

// Compares the characters and not the pointers, so a name built at run time is found too. The
// whole name must match, case included: "Fe" does not find "FE". control must not be null. When a
// name occurs twice, the first entry wins.
const SchermVeld* Zoek(std::span<const SchermVeld> tabel, const char* control) {
    for (const SchermVeld& v : tabel)
        if (std::strcmp(v.control, control) == 0)
            return &v;
    return nullptr;
}

// Goes through the tables in screen order and stops at the first hit, so a control name has to be
// unique over these six tables. A control of F1KopieF2 gives nullptr here; find it with the
// two-argument form. The loop copies only spans, so the pointer returned still points into the
// constant table.
const SchermVeld* Zoek(const char* control) {
    for (const auto tabel : {F1(), F2(), F3Bron(), F3Opp(), F4(), F5()})
        if (const SchermVeld* v = Zoek(tabel, control))
            return v;
    return nullptr;
}

// An unknown control is a programming error: it stops a debug build at the assertion, while a
// build without assertions goes on with an empty text. A caption may hold a line break, as the one
// of dtOpmerking does.
QString Bijschrift(const char* control) {
    const SchermVeld* v = Zoek(control);
    Q_ASSERT(v);
    return v ? QString::fromUtf8(v->bijschrift) : QString();
}

// An empty result is also a normal answer, for instance for pH, so it cannot be used to test
// whether a control exists; Zoek can.
QString Eenheid(const char* control) {
    const SchermVeld* v = Zoek(control);
    Q_ASSERT(v);
    return v ? QString::fromUtf8(v->eenheid) : QString();
}
} // namespace schermvelden
