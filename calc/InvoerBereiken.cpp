#include "InvoerBereiken.h"

#include <cctype>
#include <cmath>
#include <variant>

#include "GetalMasker.h"
#include "RecordVelden.h"
#include "TfBereken.h"

namespace {

// Sources of the ranges.
// Main elements: standard nutrient solutions and drain-water analyses of soilless greenhouse crops
// stay below about 25 mmol/l per main element (Sonneveld & Voogt, Plant Nutrition of Greenhouse
// Crops, Springer 2009, ch. 13); 40 leaves room for concentrated drain and brackish water. A value
// above it is a typing error (mg/l typed as mmol/l: 62 mg/l NO3 is 1 mmol/l).
constexpr const char* kBronHoofd =
    "Sonneveld & Voogt 2009 (Plant Nutrition of Greenhouse Crops), nutrient solutions and drain water: "
    "main elements below about 25 mmol/l";
// Trace elements: recommended levels are 0.5-50 µmol/l (Fe, B highest); drain water seldom exceeds
// 100 µmol/l (same source).
constexpr const char* kBronSpoor =
    "Sonneveld & Voogt 2009, nutrient solutions and drain water: trace elements 0.5-100 µmol/l";
// EC: nutrient solutions are given at 1-6 mS/cm and drain water of substrate crops rarely exceeds
// 10 mS/cm; 15 mS/cm is a quarter of sea water (Sonneveld & Voogt 2009; sea water about 53 mS/cm).
constexpr const char* kBronEC = "Sonneveld & Voogt 2009: drip and drain water EC up to about 10 mS/cm";
// pH: natural waters and recirculated drain water lie between about 4 and 9 (Stumm & Morgan,
// Aquatic Chemistry, 3rd ed. 1996); a measured pH outside 3-10 is a typing error.
constexpr const char* kBronPH = "Stumm & Morgan 1996 (Aquatic Chemistry): natural waters pH 4-9";
// Adjustments of the crop may be negative; the same sizes apply to their absolute value.
constexpr const char* kBronAanpassing =
    "Sonneveld & Voogt 2009: crop adjustments are a fraction of the standard solution";

constexpr double kHoofdMax = 40;  // mmol/l
constexpr double kSpoorMax = 500; // µmol/l
constexpr double kECMax = 15;     // mS/cm

std::vector<InvoerBereik> Maak() {
    std::vector<InvoerBereik> t;
    const char* hoofd[][2] = {{"H2PO4", "H2PO4-"}, {"SO4", "SO4--"}, {"NH4", "NH4+"}, {"K", "K+"},
                              {"CA", "Ca++"},      {"MG", "Mg++"},   {"CL", "Cl-"},   {"SI", "Si"}};
    const char* spoor[][2] = {{"FE", "Fe"}, {"MN", "Mn"}, {"ZN", "Zn"}, {"B", "B"}, {"CU", "Cu"}, {"MO", "Mo"}};
    static std::vector<std::string> namen; // the built names live as long as the table
    namen.reserve(200);
    const auto naam = [](const std::string& s) {
        namen.push_back(s);
        return namen.back().c_str();
    };
    const auto voeg = [&](const std::string& veld, const char* label, const char* scherm, double min, double max,
                          const char* eenheid, const char* bron) {
        t.push_back({naam(veld), label, scherm, min, max, eenheid, bron});
    };
    // F1: the standard solution (NO3 is derived from the others).
    for (const auto& e : hoofd)
        voeg(std::string(e[0]) + "_S1", e[1], "standaardoplossing", 0, kHoofdMax, "mmol/l", kBronHoofd);
    voeg("OP_S1", "Vandrel", "standaardoplossing", 0, kHoofdMax, "mmol/l", kBronHoofd);
    for (const auto& e : spoor)
        voeg(std::string(e[0]) + "_S1", e[1], "standaardoplossing", 0, kSpoorMax, "µmol/l", kBronSpoor);
    voeg("MN_EDTA_S1", "Mn EDTA", "standaardoplossing", 0, kSpoorMax, "µmol/l", kBronSpoor);
    voeg("ZN_EDTA_S1", "Zn EDTA", "standaardoplossing", 0, kSpoorMax, "µmol/l", kBronSpoor);
    // F2: adjustments, negative allowed; the wanted drip EC.
    voeg("NO3_S2", "NO3-", "teeltaanpassing", -kHoofdMax, kHoofdMax, "mmol/l", kBronAanpassing);
    for (const auto& e : hoofd)
        voeg(std::string(e[0]) + "_S2", e[1], "teeltaanpassing", -kHoofdMax, kHoofdMax, "mmol/l", kBronAanpassing);
    voeg("OP_S2", "Vandrel", "teeltaanpassing", -kHoofdMax, kHoofdMax, "mmol/l", kBronAanpassing);
    for (const auto& e : spoor)
        voeg(std::string(e[0]) + "_S2", e[1], "teeltaanpassing", -kSpoorMax, kSpoorMax, "µmol/l", kBronAanpassing);
    voeg("MN_EDTA_S2", "Mn EDTA", "teeltaanpassing", -kSpoorMax, kSpoorMax, "µmol/l", kBronAanpassing);
    voeg("ZN_EDTA_S2", "Zn EDTA", "teeltaanpassing", -kSpoorMax, kSpoorMax, "µmol/l", kBronAanpassing);
    voeg("EC_S2", "Gewenste EC", "teeltaanpassing", 0, kECMax, "mS/cm", kBronEC);
    // F3 and F4: the analyses of the waters.
    for (const auto& [achter, scherm] : {std::pair{"_S3A", "bron-/leidingwater"}, {"_S3O", "oppervlaktewater"},
                                         {"_S4", "drainwater"}}) {
        const std::string a = achter;
        voeg("HCO3" + a, "HCO3-", scherm, 0, kHoofdMax, "mmol/l", kBronHoofd);
        voeg("NO3" + a, "NO3-", scherm, 0, kHoofdMax, "mmol/l", kBronHoofd);
        for (const auto& e : hoofd)
            voeg(e[0] + a, e[1], scherm, 0, kHoofdMax, "mmol/l", kBronHoofd);
        voeg("NA" + a, "Na+", scherm, 0, kHoofdMax, "mmol/l", kBronHoofd);
        for (const auto& e : spoor)
            voeg(e[0] + a, e[1], scherm, 0, kSpoorMax, "µmol/l", kBronSpoor);
        voeg("EC" + a, a == "_S4" ? "Gemeten EC" : "EC", scherm, 0, kECMax, "mS/cm", kBronEC);
        if (a != "_S3O")
            voeg("PH" + a, a == "_S4" ? "Gemeten pH" : "pH", scherm, 3, 10, "", kBronPH);
    }
    voeg("DRAIN_S4", "EC drain nu", "drainwater", 0, kECMax, "mS/cm", kBronEC);
    return t;
}

bool GelijkZonderHoofdletters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Control names that differ from the record field beyond case.
std::string_view RecordNaam(std::string_view control) {
    if (control == "cdtVandrel_S1")
        return "OP_S1";
    if (control == "cdtVandrel_S2")
        return "OP_S2";
    if (control == "GewensteEC")
        return "EC_S2";
    return control;
}

std::string Getal(double x, const char* masker) {
    return FormatMasker(x, masker);
}

} // namespace

const std::vector<InvoerBereik>& InvoerBereiken() {
    static const std::vector<InvoerBereik> t = Maak();
    return t;
}

const InvoerBereik* ZoekInvoerBereik(std::string_view veld) {
    const std::string_view naam = RecordNaam(veld);
    for (const InvoerBereik& b : InvoerBereiken())
        if (GelijkZonderHoofdletters(b.veld, naam))
            return &b;
    return nullptr;
}

namespace {

std::optional<std::string> Melding(const InvoerBereik& b, double waarde, const std::string& label,
                                   const std::string& scherm) {
    if (std::isfinite(waarde) && waarde >= b.min && waarde <= b.max)
        return std::nullopt;
    // A pH of 0 is one that was not measured.
    if (b.min > 0 && waarde == 0)
        return std::nullopt;
    const std::string eenheid = *b.eenheid ? std::string(" ") + b.eenheid : std::string();
    const bool negatief = waarde < 0 && b.min >= 0;
    const std::string soort = negatief ? "Een negatieve concentratie bestaat niet" : "Dit is vrijwel zeker een typefout";
    // The mix-up of units only explains a value that is too high for a concentration.
    std::string voorbeeld;
    if (!negatief && std::isfinite(waarde) && waarde > b.max) {
        if (std::string_view(b.eenheid) == "mmol/l")
            voorbeeld = " (bijvoorbeeld mg/l in plaats van mmol/l)";
        else if (std::string_view(b.eenheid) == "µmol/l")
            voorbeeld = " (bijvoorbeeld µg/l in plaats van µmol/l)";
    }
    return "De waarde " + Getal(waarde, "0.00") + eenheid + " bij " + label + " (" + scherm +
           ") ligt buiten wat een voedingsoplossing of wateranalyse kan bevatten: " + Getal(b.min, "0.##") +
           " tot " + Getal(b.max, "0.##") + eenheid + ". " + soort + "; controleer de invoer" + voorbeeld +
           ". De waarde blijft staan.";
}

} // namespace

std::optional<std::string> OnwaarschijnlijkeWaarde(std::string_view veld, double waarde) {
    const InvoerBereik* b = ZoekInvoerBereik(veld);
    if (!b)
        return std::nullopt;
    return Melding(*b, waarde, b->label, b->scherm);
}

std::optional<std::string> OnwaarschijnlijkeRegisterWaarde(std::string_view kolom, double waarde) {
    std::string k(kolom);
    for (char& c : k)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // An analysis column is the drain water as F4 has it; a reference column (the solution at the
    // wanted EC) has the ranges of the standard solution, the wanted EC that of F2.
    const InvoerBereik* b = nullptr;
    std::string label;
    if (k.size() > 4 && k.compare(k.size() - 4, 4, "_ANL") == 0) {
        b = ZoekInvoerBereik(k.substr(0, k.size() - 4) + "_S4");
    } else if (k == "PH" || k == "GEMETEN_EC") {
        b = ZoekInvoerBereik(k == "PH" ? "PH_S4" : "EC_S4");
    } else if (k == "EC") {
        b = ZoekInvoerBereik("EC_S2");
        if (b)
            label = std::string("Ref. ") + b->label;
    } else if (k != "H30" && k != "NO3" && k != "BLANKO") {
        b = ZoekInvoerBereik(k + "_S1");
        if (!b && k == "NA")
            b = ZoekInvoerBereik("NA_S4");
        if (b)
            label = std::string("Ref. ") + b->label;
    }
    if (!b)
        return std::nullopt;
    return Melding(*b, waarde, label.empty() ? b->label : label, "drainregister");
}

std::vector<std::string> OnwaarschijnlijkeInvoer(const TfBereken& rec) {
    std::vector<std::string> uit;
    for (const InvoerBereik& b : InvoerBereiken()) {
        const TRecordVeld* v = ZoekRecordVeld(b.veld);
        if (!v)
            continue; // no record field (the pH of the source water)
        const auto* lid = std::get_if<double TfBereken::*>(&v->lid);
        if (!lid)
            continue;
        if (auto m = OnwaarschijnlijkeWaarde(b.veld, rec.*(*lid)))
            uit.push_back(std::move(*m));
    }
    return uit;
}
