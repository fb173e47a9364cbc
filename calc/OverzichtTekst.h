#pragma once
// Character-wise text helpers for the product names of the recipe lines. Names are UTF-8; lengths
// and positions count characters, not bytes, so a name with "µ" or "é" is cut where a grower
// would count.
#include <cstddef>
#include <string>

namespace OverzichtTekst {

// Without leading and trailing blanks and control characters.
std::string Trim(const std::string& s);

// Number of characters.
std::size_t Lengte(const std::string& s);

// At most n characters starting at character position pos (0-based).
std::string Deel(const std::string& s, std::size_t pos, std::size_t n);

// Character position of the first occurrence of wat, or npos.
std::size_t Positie(const std::string& s, const std::string& wat);

} // namespace OverzichtTekst
