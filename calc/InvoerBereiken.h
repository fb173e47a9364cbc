#pragma once
// The ranges a value of screens F1 to F4 can have in a greenhouse nutrient solution or a water
// analysis, with the source of each. A value outside its range is almost certainly a typing error
// (a value in mg/l, a misplaced comma); it gets a warning, never a refusal.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TfBereken;

struct InvoerBereik {
    const char* veld;    // control name (record field of the same name), e.g. "NO3_S1"
    const char* label;   // as the screen shows it, e.g. "NO3-"
    const char* scherm;  // "standaardoplossing", "teeltaanpassing", ...
    double min = 0, max = 0;
    const char* eenheid; // "mmol/l", "µmol/l", "mS/cm" or "" (pH)
    const char* bron;    // where the range comes from
};

// Every range, in screen order (F1, F2, F3 source water, F3 surface water, F4).
const std::vector<InvoerBereik>& InvoerBereiken();
// The range of one control; nullptr when it has none.
const InvoerBereik* ZoekInvoerBereik(std::string_view veld);

// The warning for a value outside its field's range, in Dutch, with the plausible range; nothing
// when the value is plausible or the field has no range.
std::optional<std::string> OnwaarschijnlijkeWaarde(std::string_view veld, double waarde);

// The same warning for a column of the drain register (NO3_ANL ... GEMETEN_EC, the reference
// columns): the analysis columns have the ranges of F4, the reference columns those of the
// standard solution; nothing for a column without a range.
std::optional<std::string> OnwaarschijnlijkeRegisterWaarde(std::string_view kolom, double waarde);

// The warnings for every implausible input of a calculation record, in screen order.
std::vector<std::string> OnwaarschijnlijkeInvoer(const TfBereken& rec);
