#pragma once
// The result lines of one calculation run and the recipe tables filled from them. Runs right after
// Bereken; reads the calculation record, the fertiliser settings and the tables Sg and Sporen, all
// handed in, and changes none of them.
#include <string>
#include <vector>

#include "MestStofRegel.h"
#include "ReceptTabel.h"

class TfBereken;
struct Instellingen;
class SgTabel;
class SporenTabel;

// Captions of the solid iron chelate choice (items 1 to 4) and of the Multispor label on the
// fertiliser selection form; the recipe lines carry them as product names.
inline constexpr const char* kChelaatItems[] = {"Geen", "Pelvaro 7.5%", "Quintral", "EDDHA 6%",
                                                "EDDHSA 3% (VLB)"};
// Amount factor of the solid iron chelates (choices 1 to 3); 0 for the others.
inline constexpr double ChelaatFactor(int keuze) {
    switch (keuze) {
    case 1:
        return 13;
    case 2:
        return 15.6;
    case 3:
        return 10.4;
    default:
        return 0;
    }
}
inline constexpr const char* kLblMultiSpor = "Multispor";

// Every line of the run, in build order: the liquid program (iSoortProgramma 1) builds the
// injection-unit lines and then the tank lines, the solid program only tank lines. Invisible lines
// are included; Zichtbaar says which ones the tables take, ExtraDecimaal which ones print finer.
std::vector<TMestStofRegel> BouwMestStofRegels(const TfBereken& rec, const Instellingen& inst,
                                               const SgTabel& sg, const SporenTabel& sporen);

// Builds the lines and rewrites the recipe tables for Form (see VulReceptTabellen). Returns the
// lines so that callers without tables (the command-line mode) can show them.
std::vector<TMestStofRegel> VulMemoryTableWaardenVoorOverzicht(const TfBereken& rec, const Instellingen& inst,
                                                               const SgTabel& sg, const SporenTabel& sporen,
                                                               TReceptFormulier Form,
                                                               TReceptTabellen& tabellen);
