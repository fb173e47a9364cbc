#pragma once
// The warnings given when the grower leaves the first page of the overview: schemes that cannot
// be made up. One list for the overview screen and the command-line recipe.
#include <string>
#include <vector>

class TfBereken;

// The message lines in their order (a message of several lines gives several entries); empty when
// nothing is wrong. The injection-unit checks count only with liquid products (iSoortProgramma 1).
std::vector<std::string> OverzichtWaarschuwingen(const TfBereken& rec, int iSoortProgramma);

// The text of the warning dialog: every line preceded by a line break.
std::string OverzichtWaarschuwingTekst(const std::vector<std::string>& regels);

// Where the source and surface water already bring more of a main element than wanted: per element
// what they bring and what is wanted, and that no drain water can be used for it. Empty when the
// waters leave room for every element.
std::vector<std::string> WaterOvermaatMeldingen(const TfBereken& rec);
