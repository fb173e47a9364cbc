#pragma once
// Number masks in the style the screens and reports use: "0.00", "###0.0", "#,##0.00", "0.###",
// "###". Output follows Dutch number settings: decimal comma, full stop between thousands.
//   0  a digit that is always written     #  a digit written only when significant
//   .  the decimal separator (first one)  ,  anywhere before the decimal point: group thousands
//   ;  separates the sections positive;negative;zero   '...' "..." literal text
// Other characters are copied as they stand. Rounding to the mask's decimals sends exact halves
// to the even neighbour. A value that rounds to zero is written without a minus sign.
#include <string>
#include <string_view>

// The value in the mask's form; empty for a value that is not finite.
std::string FormatMasker(double waarde, std::string_view masker);
