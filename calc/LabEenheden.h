#pragma once
// Laboratory analyses in their own units, brought to the program's units: main ions in mmol/l,
// trace elements in µmol/l, EC in mS/cm, pH as it is. Every conversion the program knows stands in
// one table (LabOmrekeningen) with its factor and source; a unit that is not in it is not
// converted, so a value in an unknown unit never reaches a recipe.
//
// Also: reading a laboratory's column head ("N-NO3 mg/l", "Nitraat (mmol/l)", "EC µS/cm",
// "alkaliteit als CaCO3") into element, form and unit, and the ion balance of a sample.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An element as the program keeps it, by its key ("NO3", "CA", "FE", "PH", "EC").
struct LabElement {
    const char* sleutel; // program's key, also the stem of the register column (NO3 -> NO3_ANL)
    const char* naam;    // as the screens write it: "NO3", "Ca", "pH"
    const char* eenheid; // program unit: "mmol/l", "µmol/l", "mS/cm", "" (pH)
    double dMolmassa;    // g/mol of the species stored (NO3-, H2PO4-, Ca2+ ...); 0 for pH and EC
    int iLading;         // charge of the ion: + cation, - anion, 0 not in the balance
};
// Every element, in the register's order (NO3 .. SI, then FE .. MO, PH, EC).
const std::vector<LabElement>& LabElementen();
const LabElement* ZoekLabElement(std::string_view sleutel);

// One conversion: a value of element `element`, reported as `vorm` in `eenheid`, times dFactor is
// the value in the program unit.
struct LabOmrekening {
    const char* element; // LabElement::sleutel
    const char* vorm;    // "" the ion itself; "N", "P", "S", "PO4", "CaCO3", "SiO2": what the lab reports
    const char* eenheid; // canonical unit: "mmol/l", "µmol/l", "mg/l", "µg/l", "meq/l", "mS/cm", "µS/cm",
                         // "dS/m", "mS/m", "" (pH)
    double dFactor;
    const char* bron;
};
const std::vector<LabOmrekening>& LabOmrekeningen();
// The conversion for element, form and unit; nullptr when the program does not know it.
const LabOmrekening* ZoekLabOmrekening(std::string_view element, std::string_view vorm,
                                       std::string_view eenheid);

// A unit as a laboratory writes it ("ppm", "umol/l", "mmol/L", "uS/cm", "mg/kg"?) in canonical form;
// empty when it is no unit the program knows.
std::string CanoniekeEenheid(std::string_view tekst);
// The forms an element can be reported in ("" first).
std::vector<std::string> LabVormen(std::string_view element);
// The units an element can be converted from, for a form.
std::vector<std::string> LabEenheden(std::string_view element, std::string_view vorm);

// What a column head says. doel: an element key, or one of the fields below, or empty (nothing
// recognised). vorm and eenheid as in LabOmrekening; eenheid empty when the head names none.
inline constexpr const char* cLabMonster = "MONSTER";  // sample number
inline constexpr const char* cLabDatum = "DATUM";      // sampling date
inline constexpr const char* cLabSoort = "SOORT";      // what was sampled (drain, source, surface water)
inline constexpr const char* cLabLaboratorium = "LAB"; // laboratory
struct LabKopDuiding {
    std::string doel;
    std::string vorm;
    std::string eenheid;
};
LabKopDuiding DuidKolomKop(std::string_view kop);

// Ion balance in meq/l: cations NH4, K, Na, 2 Ca, 2 Mg; anions NO3, H2PO4, 2 SO4, Cl, HCO3 (values
// in mmol/l by element key). The difference is |cations - anions| over their mean, in percent; a
// laboratory reports within a few percent, so above 10 % a value or a column is wrong or missing.
struct LabIonenBalans {
    double dKationen = 0; // meq/l
    double dAnionen = 0;  // meq/l
    double dVerschilProcent = 0;
    bool lWaarschuwing = false;
};
inline constexpr double cBalansGrensProcent = 10.0;
LabIonenBalans BerekenIonenBalans(const std::map<std::string, double>& mmol);
