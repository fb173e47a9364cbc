#pragma once
// Character-wise text helpers for the product names of the recipe lines. Names are UTF-8; lengths
// and positions count characters, not bytes, so a name with "µ" or "é" is cut where a grower
// would count.
#include <cstddef>
#include <string>
#include <string_view>

namespace OverzichtTekst {

// Without leading and trailing blanks and control characters.
std::string Trim(std::string_view s);
// The same, as a part of s (no copy).
std::string_view TrimView(std::string_view s);

// Number of characters.
std::size_t Lengte(std::string_view s);

// At most n characters starting at character position pos (0-based).
std::string Deel(std::string_view s, std::size_t pos, std::size_t n);
// The same, as a part of s (no copy).
std::string_view DeelView(std::string_view s, std::size_t pos, std::size_t n);

// Character position of the first occurrence of wat, or npos.
std::size_t Positie(std::string_view s, std::string_view wat);

} // namespace OverzichtTekst
