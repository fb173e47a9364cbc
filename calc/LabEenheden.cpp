/*
 * Turns laboratory figures and column heads into the program's elements, forms and units. Maak
 * combines kElementen and kVormen into one table of factors, built on the first call of
 * LabOmrekeningen, and the lookups and lists read that table. A column head is lowered by Klein,
 * loses its unit, is split into words and matched against kAliassen; the element, form and unit
 * that result are the key by which ZoekLabOmrekening finds the factor. The ion balance stands
 * apart and needs only the charges in kElementen and values already in mmol/l.
 */
#include "LabEenheden.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Molar masses from the IUPAC standard atomic weights (abridged values, 2021): H 1,008; C 12,011;
// N 14,007; O 15,999; P 30,974; S 32,06; Si 28,085; the metals as below.
constexpr double H = 1.008, C = 12.011, N = 14.007, O = 15.999, P = 30.974, S = 32.06, Si = 28.085;
constexpr double mNO3 = N + 3 * O;            // 62,004
constexpr double mNH4 = N + 4 * H;            // 18,039
constexpr double mH2PO4 = 2 * H + P + 4 * O;  // 96,986
constexpr double mPO4 = P + 4 * O;            // 94,970
constexpr double mSO4 = S + 4 * O;            // 96,056
constexpr double mHCO3 = H + C + 3 * O;       // 61,016
constexpr double mCaCO3 = 40.078 + C + 3 * O; // 100,086
constexpr double mSiO2 = Si + 2 * O;          // 60,083

constexpr const char* kBronMol = "IUPAC standard atomic weights 2021: mmol/l = mg/l / molar mass (g/mol)";
constexpr const char* kBronVorm =
    "IUPAC 2021: a value reported as the element (N, P, S) or as another species (PO4, SiO2) is divided by "
    "that species' molar mass; one mole of it stands for one mole of the ion";
constexpr const char* kBronCaCO3 =
    "Alkalinity as CaCO3 (APHA Standard Methods 2320 B): 1 meq/l = 50,04 mg/l CaCO3; below pH 8,3 alkalinity "
    "is bicarbonate, 1 meq/l = 1 mmol/l HCO3";
constexpr const char* kBronEq = "meq/l = mmol/l x charge of the ion (IUPAC)";
constexpr const char* kBronSchaal =
    "SI prefixes: 1 mmol = 1000 µmol, 1 mg = 1000 µg; ppm = mg/l, ppb = µg/l in water";
constexpr const char* kBronEC = "SI: 1 mS/cm = 1 dS/m = 1000 µS/cm = 100 mS/m";

// A charge of 0 keeps an element out of the ion balance and gives it no meq/l row, which is why
// silicon and the trace elements have 0 here. The unit decides the scale in Maak: "µmol/l" marks a
// trace element.
const std::vector<LabElement> kElementen = {
    {"NO3", "NO3", "mmol/l", mNO3, -1},    {"H2PO4", "H2PO4", "mmol/l", mH2PO4, -1},
    {"SO4", "SO4", "mmol/l", mSO4, -2},    {"NH4", "NH4", "mmol/l", mNH4, +1},
    {"K", "K", "mmol/l", 39.098, +1},      {"CA", "Ca", "mmol/l", 40.078, +2},
    {"MG", "Mg", "mmol/l", 24.305, +2},    {"CL", "Cl", "mmol/l", 35.45, -1},
    {"HCO3", "HCO3", "mmol/l", mHCO3, -1}, {"NA", "Na", "mmol/l", 22.990, +1},
    {"SI", "Si", "mmol/l", Si, 0},         {"FE", "Fe", "µmol/l", 55.845, 0},
    {"MN", "Mn", "µmol/l", 54.938, 0},     {"ZN", "Zn", "µmol/l", 65.38, 0},
    {"B", "B", "µmol/l", 10.81, 0},        {"CU", "Cu", "µmol/l", 63.546, 0},
    {"MO", "Mo", "µmol/l", 95.95, 0},      {"PH", "pH", "", 0, 0},
    {"EC", "EC", "mS/cm", 0, 0},
};

// The species a form stands for, with its molar mass.
struct Vorm {
    const char* element;
    const char* vorm;
    double dMolmassa;
    double dPerIon; // moles of the ion per mole of the form
    const char* bron;
};
// Each form here gets its own mass and molar rows in Maak. CaCO3 counts 2 because one mole of it
// matches two moles of HCO3: 100,086 mg/l CaCO3 is 1 mmol/l CaCO3, so 2 mmol/l HCO3.
const std::vector<Vorm> kVormen = {
    {"NO3", "N", N, 1, kBronVorm},
    {"NH4", "N", N, 1, kBronVorm},
    {"H2PO4", "P", P, 1, kBronVorm},
    {"H2PO4", "PO4", mPO4, 1, kBronVorm},
    {"SO4", "S", S, 1, kBronVorm},
    {"SI", "SiO2", mSiO2, 1, kBronVorm},
    {"HCO3", "CaCO3", mCaCO3, 2, kBronCaCO3},
};

// For each element the rows of the ion itself (form "") come before those of other forms;
// LabVormen relies on this order to return "" first.
std::vector<LabOmrekening> Maak() {
    std::vector<LabOmrekening> t;
    for (const LabElement& e : kElementen) {
        const std::string k = e.sleutel;
        // pH still gets a row, with an empty unit and factor 1, so that a lookup with unit ""
        // succeeds instead of returning nullptr.
        if (k == "PH") {
            t.push_back({e.sleutel, "", "", 1, "pH has no unit"});
            continue;
        }
        // EC has no molar mass to divide by, so its factors are written out: 2500 µS/cm x 0,001
        // and 250 mS/m x 0,01 are both 2,5 mS/cm.
        if (k == "EC") {
            t.push_back({e.sleutel, "", "mS/cm", 1, kBronEC});
            t.push_back({e.sleutel, "", "dS/m", 1, kBronEC});
            t.push_back({e.sleutel, "", "µS/cm", 0.001, kBronEC});
            t.push_back({e.sleutel, "", "mS/m", 0.01, kBronEC});
            continue;
        }
        const bool lSpoor = std::string(e.eenheid) == "µmol/l";
        // From mmol/l of the species to the program unit.
        const double dSchaal = lSpoor ? 1000 : 1;
        // Adds the four molar and mass rows of one form. For nitrate, mg/l gets 1 / 62,004, so
        // 62,004 mg/l becomes 1 mmol/l. For iron dSchaal is 1000, so mg/l gets 1000 / 55,845 =
        // about 17,91 µmol/l, and the µmol/l row comes out at 1.
        const auto voeg = [&](const char* vorm, double dMolmassa, double dPerIon, const char* bron) {
            t.push_back({e.sleutel, vorm, "mmol/l", dSchaal * dPerIon, kBronSchaal});
            t.push_back({e.sleutel, vorm, "µmol/l", dSchaal * dPerIon / 1000, kBronSchaal});
            t.push_back({e.sleutel, vorm, "mg/l", dSchaal * dPerIon / dMolmassa, bron});
            t.push_back({e.sleutel, vorm, "µg/l", dSchaal * dPerIon / dMolmassa / 1000, bron});
        };
        voeg("", e.dMolmassa, 1, kBronMol);
        // The test also prevents a division by zero. Calcium gets factor 1 / 2, so 4 meq/l becomes
        // 2 mmol/l.
        if (e.iLading != 0)
            t.push_back({e.sleutel, "", "meq/l", dSchaal / std::abs(e.iLading), kBronEq});
        for (const Vorm& v : kVormen)
            if (k == v.element) {
                voeg(v.vorm, v.dMolmassa, v.dPerIon, v.bron);
                // The factor is 1 and not dPerIon's 2, because meq/l already counts charge and
                // HCO3 carries one. The row is needed under this form too, since a lookup matches
                // the form exactly.
                if (std::string(v.vorm) == "CaCO3") // alkalinity in meq/l is bicarbonate in mmol/l
                    t.push_back({e.sleutel, v.vorm, "meq/l", 1, kBronCaCO3});
            }
    }
    return t;
}

// Lower-cases byte by byte and folds the two-byte UTF-8 signs the program meets in units, so that
// "µS/cm" and "uS/cm" compare equal. A lead byte at the very end of the text has no second byte to
// test and is copied as it stands.
std::string Klein(std::string_view s) {
    std::string uit;
    uit.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The cast matters: std::tolower is undefined for a negative char, which UTF-8 bytes are
        // where char is signed.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // µ (U+00B5) and Greek mu (U+03BC) become u, as labs without the sign write it.
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xB5) {
            uit += 'u';
            ++i;
        } else if (c == 0xCE && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBC) {
            uit += 'u';
            ++i;
        } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xB0) {
            uit += ' '; // the degree sign of "EC 25 °C"
            ++i;
        } else {
            uit += static_cast<char>(std::tolower(c));
        }
    }
    return uit;
}

// Unit spellings, longest first so "mmol/l" is not read as "mol/l"; the canonical unit after each.
const std::vector<std::pair<std::string, std::string>>& Eenheden() {
    // The left-hand spellings are compared with output of Klein, so they must be in lower case
    // with "u" for µ. A bare "mmol", "umol" or "meq" is taken as per litre; the full spelling
    // stands before it so that DuidKolomKop takes out the "/l" as well.
    static const std::vector<std::pair<std::string, std::string>> e = {
        {"mmol/l", "mmol/l"}, {"umol/l", "µmol/l"}, {"mval/l", "meq/l"}, {"meq/l", "meq/l"}, {"mg/l", "mg/l"},
        {"ug/l", "µg/l"},     {"ms/cm", "mS/cm"},   {"us/cm", "µS/cm"},  {"ds/m", "dS/m"},   {"ms/m", "mS/m"},
        {"ppm", "mg/l"},      {"ppb", "µg/l"},      {"mmol", "mmol/l"},  {"umol", "µmol/l"}, {"meq", "meq/l"},
    };
    return e;
}

// Everything that is not a letter or digit separates words: "n-no3" gives "n" and "no3", while
// "h2po4" stays whole.
std::vector<std::string> Woorden(const std::string& s) {
    std::vector<std::string> w;
    std::string huidig;
    for (char c : s) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            huidig += c;
        } else if (!huidig.empty()) {
            w.push_back(huidig);
            huidig.clear();
        }
    }
    // The last word usually has no separator after it, so it is still waiting here.
    if (!huidig.empty())
        w.push_back(huidig);
    return w;
}

// Compares whole words, so "id" is not found in "chloride".
bool Bevat(const std::vector<std::string>& w, std::initializer_list<const char*> namen) {
    for (const std::string& x : w)
        for (const char* n : namen)
            if (x == n)
                return true;
    return false;
}

// A word must be in lower case to match. A form other than "" must also stand in kVormen for the
// same element, or no conversion will be found for it; "" leaves the form found so far unchanged.
struct Alias {
    const char* woord;
    const char* element;
    const char* vorm;
};
// Element names in Dutch and English, symbols and species as laboratories head their columns.
const std::vector<Alias> kAliassen = {
    {"no3", "NO3", ""},
    {"nitraat", "NO3", ""},
    {"nitrate", "NO3", ""},
    {"nh4", "NH4", ""},
    {"ammonium", "NH4", ""},
    {"h2po4", "H2PO4", ""},
    {"po4", "H2PO4", "PO4"},
    {"fosfaat", "H2PO4", "PO4"},
    {"phosphate", "H2PO4", "PO4"},
    {"orthofosfaat", "H2PO4", "PO4"},
    {"p", "H2PO4", "P"},
    {"fosfor", "H2PO4", "P"},
    {"phosphorus", "H2PO4", "P"},
    {"so4", "SO4", ""},
    {"sulfaat", "SO4", ""},
    {"sulphate", "SO4", ""},
    {"sulfate", "SO4", ""},
    {"s", "SO4", "S"},
    {"zwavel", "SO4", "S"},
    {"sulphur", "SO4", "S"},
    {"sulfur", "SO4", "S"},
    {"k", "K", ""},
    {"kalium", "K", ""},
    {"potassium", "K", ""},
    {"ca", "CA", ""},
    {"calcium", "CA", ""},
    {"mg", "MG", ""},
    {"magnesium", "MG", ""},
    {"cl", "CL", ""},
    {"chloride", "CL", ""},
    {"chloor", "CL", ""},
    {"na", "NA", ""},
    {"natrium", "NA", ""},
    {"sodium", "NA", ""},
    {"hco3", "HCO3", ""},
    {"bicarbonaat", "HCO3", ""},
    {"bicarbonate", "HCO3", ""},
    {"waterstofcarbonaat", "HCO3", ""},
    {"alkaliteit", "HCO3", ""},
    {"alkalinity", "HCO3", ""},
    {"caco3", "HCO3", "CaCO3"},
    {"si", "SI", ""},
    {"silicium", "SI", ""},
    {"silicon", "SI", ""},
    {"sio2", "SI", "SiO2"},
    {"silica", "SI", "SiO2"},
    {"kiezelzuur", "SI", "SiO2"},
    {"fe", "FE", ""},
    {"ijzer", "FE", ""},
    {"iron", "FE", ""},
    {"mn", "MN", ""},
    {"mangaan", "MN", ""},
    {"manganese", "MN", ""},
    {"zn", "ZN", ""},
    {"zink", "ZN", ""},
    {"zinc", "ZN", ""},
    {"b", "B", ""},
    {"borium", "B", ""},
    {"boor", "B", ""},
    {"boron", "B", ""},
    {"cu", "CU", ""},
    {"koper", "CU", ""},
    {"copper", "CU", ""},
    {"mo", "MO", ""},
    {"molybdeen", "MO", ""},
    {"molybdenum", "MO", ""},
    {"ph", "PH", ""},
    {"ec", "EC", ""},
    {"geleidbaarheid", "EC", ""},
    {"geleidendheid", "EC", ""},
    {"geleidingsvermogen", "EC", ""},
    {"conductivity", "EC", ""},
};

} // namespace

const std::vector<LabElement>& LabElementen() {
    return kElementen;
}

// The key must match exactly, capitals included: "CA" is found, "Ca" is not. The result points
// into kElementen, so the caller must not delete it.
const LabElement* ZoekLabElement(std::string_view sleutel) {
    for (const LabElement& e : kElementen)
        if (sleutel == e.sleutel)
            return &e;
    return nullptr;
}

const std::vector<LabOmrekening>& LabOmrekeningen() {
    // Building on first use, rather than as a global, keeps the table from being made before it is
    // asked for; C++ guarantees that this happens once, even with several threads.
    static const std::vector<LabOmrekening> t = Maak();
    return t;
}

// All three parts must match exactly, so the unit has to be in canonical form first. "SO4", "S",
// "mg/l" gives 1 / 32,06; "NO3", "N", "meq/l" gives nullptr, because that form has no such row.
const LabOmrekening* ZoekLabOmrekening(std::string_view element, std::string_view vorm,
                                       std::string_view eenheid) {
    for (const LabOmrekening& o : LabOmrekeningen())
        if (element == o.element && vorm == o.vorm && eenheid == o.eenheid)
            return &o;
    return nullptr;
}

std::string CanoniekeEenheid(std::string_view tekst) {
    std::string s = Klein(tekst);
    // Spaces go out everywhere, not just at the ends, so "mg / l" is recognised too.
    s.erase(std::remove_if(s.begin(), s.end(),
                           [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
            s.end());
    // The whole text must be the unit here, unlike in DuidKolomKop, which searches for it inside a
    // longer text.
    for (const auto& [spelling, canoniek] : Eenheden())
        if (s == spelling)
            return canoniek;
    // The canonical spellings themselves ("µmol/l" reads as "umol/l" above).
    for (const LabOmrekening& o : LabOmrekeningen())
        if (*o.eenheid && Klein(o.eenheid) == s)
            return o.eenheid;
    return {};
}

// Each form is listed once, in table order: "H2PO4" gives "", "P" and "PO4". An unknown element
// gives an empty list.
std::vector<std::string> LabVormen(std::string_view element) {
    std::vector<std::string> v;
    for (const LabOmrekening& o : LabOmrekeningen())
        if (element == o.element && std::find(v.begin(), v.end(), o.vorm) == v.end())
            v.push_back(o.vorm);
    return v;
}

// pH gives a list with one empty string, not an empty list; the latter means that the element or
// the form is unknown.
std::vector<std::string> LabEenheden(std::string_view element, std::string_view vorm) {
    std::vector<std::string> v;
    for (const LabOmrekening& o : LabOmrekeningen())
        if (element == o.element && vorm == o.vorm)
            v.push_back(o.eenheid);
    return v;
}

// The order of the steps decides the meaning: unit, reference columns, the sample's own fields,
// and only then elements. "N-NO3 mg/l" loses "mg/l", leaves the words "n" and "no3", and ends as
// NO3, form N, unit mg/l.
LabKopDuiding DuidKolomKop(std::string_view kop) {
    LabKopDuiding d;
    std::string s = Klein(kop);
    // The unit first, taken out so "mg/l" is not read as magnesium.
    for (const auto& [spelling, canoniek] : Eenheden()) {
        const std::size_t p = s.find(spelling);
        if (p == std::string::npos)
            continue;
        // "mmol" must not be found inside a word ("mmolair"), "ppm" likewise.
        const std::size_t e = p + spelling.size();
        if (e < s.size() && std::isalpha(static_cast<unsigned char>(s[e])))
            continue;
        d.eenheid = canoniek;
        // A space takes the unit's place so that the text on either side does not join into one
        // word.
        s.replace(p, spelling.size(), " ");
        break;
    }
    const std::vector<std::string> w = Woorden(s);
    // Nothing is left when the head is empty or holds only a unit; a unit alone names no column.
    if (w.empty())
        return {};
    // A reference or target column (the register's own export) is no analysis value.
    if (Bevat(w, {"ref", "referentie", "streef", "target"}))
        return {};
    if (Bevat(w, {"datum", "date", "monsterdatum", "bemonsteringsdatum", "analysedatum", "sampled"}))
        return {cLabDatum, "", ""};
    // Tested before the sample number, so "type monster" is read as the kind of sample.
    if (Bevat(w, {"soort", "monstersoort", "watersoort", "type", "herkomst", "matrix", "omschrijving",
                  "description", "monsterpunt"}))
        return {cLabSoort, "", ""};
    // Tested before the laboratory, so "lab nr" is a sample number.
    if (Bevat(w, {"monster", "monsternummer", "monsternr", "sample", "samplenr", "labnummer", "labnr", "nr",
                  "nummer", "id"}))
        return {cLabMonster, "", ""};
    if (Bevat(w, {"laboratorium", "laboratory", "lab"}))
        return {cLabLaboratorium, "", ""};

    std::string element, vorm;
    bool lStikstof = false;
    for (const std::string& x : w) {
        // "N" names no element by itself and can stand before or after the ion ("N-NO3", "NO3-N"),
        // so it is only remembered until all words have been read.
        if (x == "n") {
            lStikstof = true;
            continue;
        }
        for (const Alias& a : kAliassen) {
            if (x != a.woord)
                continue;
            // The same element named twice, as in "Nitraat (NO3)", is accepted.
            if (!element.empty() && element != a.element)
                return {}; // two elements in one head ("Ca+Mg"): not guessed
            element = a.element;
            // "PO4-P" and "SO4-S": the element form wins over the ion; "als CaCO3" over "alkaliteit".
            if (*a.vorm)
                vorm = a.vorm;
        }
    }
    if (element.empty())
        return {};
    if (lStikstof) {
        if (element != "NO3" && element != "NH4")
            return {}; // total nitrogen or N with something else: no ion to store
        // This changes the factor considerably: 14,007 mg/l as N is 1 mmol/l nitrate, where the
        // ion itself would need 62,004 mg/l.
        vorm = "N";
    }
    d.doel = element;
    d.vorm = vorm;
    // The table knows pH only without a unit, so a unit left here would make the lookup fail.
    if (element == "PH")
        d.eenheid.clear();
    return d;
}

// With Ca 2 and NO3 3 mmol/l the cations are 4 and the anions 3 meq/l; the difference of 1 over
// the mean of 3,5 is 28,6 %, which sets the warning.
LabIonenBalans BerekenIonenBalans(const std::map<std::string, double>& mmol) {
    LabIonenBalans b;
    for (const LabElement& e : kElementen) {
        if (e.iLading == 0)
            continue;
        // An ion that was not measured adds nothing to its side, so a missing column shows up as a
        // difference.
        const auto it = mmol.find(e.sleutel);
        if (it == mmol.end())
            continue;
        const double meq = it->second * std::abs(e.iLading);
        (e.iLading > 0 ? b.dKationen : b.dAnionen) += meq;
    }
    const double dGemiddeld = (b.dKationen + b.dAnionen) / 2;
    // Without any ions the mean is 0; the difference then stays 0 and no warning is given, instead
    // of dividing by zero. With ions on one side only the difference is 200 %.
    if (dGemiddeld > 0) {
        b.dVerschilProcent = std::abs(b.dKationen - b.dAnionen) / dGemiddeld * 100;
        b.lWaarschuwing = b.dVerschilProcent > cBalansGrensProcent;
    }
    return b;
}
