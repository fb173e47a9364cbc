#pragma once
// Display masks of the number fields, in the mask language the screens are specified in:
// sections split by ';' (positive;negative), '0' a digit that is always shown, '#' one shown only
// when needed, '.' the decimal point, ',' anywhere before it asks for thousands grouping. Output
// uses a decimal comma and a full stop for grouping. Rounding sends exact halves to the even
// neighbour.
#include <string>

namespace Weergavemasker {

std::string Formatteer(double waarde, const std::string& masker);

// x rounded to n decimals, exact halves to the even neighbour (1.125 -> 1.12, 1.375 -> 1.38).
double RondAf(double x, int decimalen);

} // namespace Weergavemasker
