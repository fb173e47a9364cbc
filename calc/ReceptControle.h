#pragma once
// The recipe self-check: the recipe as printed, dissolved back into one litre of drip water,
// against what the fertilisers must bring (the vMest_ amounts of the run), element by element.
// Only the lines the recipe shows count, each with the quantity as printed (after the recipe's
// rounding): that is what the grower mixes. A line the recipe hides while its calculated amount is
// not 0, and every negative amount, is a finding that names the product. Known, intended
// differences are allowances, each named; what remains beyond the tolerance gets one warning per
// element. The drip water that results, with its EC, is predicted beside the crop's target.
#include <array>
#include <string>
#include <vector>

#include "Druppelwater.h"
#include "MestStofRegel.h"
#include "ProductSamenstelling.h"

class TfBereken;
struct Instellingen;

enum class ControleRecept { InjectieUnit, Bak };

// A known, intended difference of one element: what the recipe delivers more (or, negative, less)
// than wanted for a reason the calculation accepts.
struct ControleToeslag {
    const char* naam = ""; // one of the check's own fixed names
    std::size_t element = 0;
    double bedrag = 0;
};

// A line the recipe cannot deliver as calculated: hidden with an amount, or negative.
struct ControleBevinding {
    std::string product;
    double berekend = 0; // the amount as calculated (the recipe's amount column: mmol or µmol)
    std::string reden;   // why, and what the recipe then delivers instead (drip water)
    // For the check itself: per litre of drip water, and the product's composition.
    double perLiter = 0;
    ElementVector per{};
    bool negatief = false;
    bool verborgen = false;
};

struct ControleUitkomst {
    ControleRecept recept = ControleRecept::Bak;
    bool vast = false;     // the tank filling of solid products
    bool geenTank = false; // no tank (tank size or concentration 0): nothing to check
    ElementVector gewenst{};
    ElementVector geleverd{};          // the printed lines with their printed quantities
    ElementVector geleverdBerekend{};  // the same lines with their calculated amounts
    ElementVector verschil{};          // geleverd - gewenst
    ElementVector toegestaan{};        // sum of the allowances
    ElementVector tolerantie{};        // accepted difference beyond the allowances
    std::array<bool, kAantalControleElementen> afwijkend{}; // beyond allowances and tolerance
    std::vector<ControleToeslag> toeslagen;
    std::vector<std::string> nietGecontroleerd; // products outside the targets
    std::vector<std::string> onbekend;          // products without a known composition
    std::vector<std::string> nietEindig;        // products whose amount is not a finite number
    std::vector<ControleBevinding> bevindingen;
    DruppelwaterVoorspelling druppelwater;

    // False when the check could not include every product, or there is no tank.
    bool HeeftOordeel() const { return !geenTank && onbekend.empty() && nietEindig.empty(); }
    // The recipe delivers the wanted solution (no findings; within the allowances and the
    // tolerance).
    bool Klopt() const;
};

// The accepted difference of one element: 2 % (main elements and the acid) or 5 % (trace
// elements, printed in whole grams or millilitres) of the larger of what the fertilisers must
// bring and the drip-water target, and at least 0.05 mmol/l (µmol/l): the smallest amount a
// recipe line shows.
double Tolerantie(std::size_t element, double gewenst, double doelDruppelwater);

// The quantity of a line as the recipe prints it: one decimal, whole numbers for trace products,
// nothing when it is not above 0.
double GedrukteHoeveelheid(const TMestStofRegel& regel);

// The check of one recipe: the injection unit (lines with Tag 1, per litre as they are) or the
// tank (Tag 0, divided by t = CorrBakgrt x Conc_Fact / 100; the separately dosed metasilicate is
// per litre already).
ControleUitkomst ControleerRecept(const std::vector<TMestStofRegel>& regels, const TfBereken& rec,
                                  const Instellingen& inst, ControleRecept recept);

// Every recipe of the run: the injection unit then the tank for liquid products, the tank alone
// for solid products.
std::vector<ControleUitkomst> ControleerRecepten(const std::vector<TMestStofRegel>& regels,
                                                 const TfBereken& rec, const Instellingen& inst);

// "Recept gecontroleerd: levert de gewenste oplossing" when it closes; when not, "Recept
// gecontroleerd: levert niet de gewenste oplossing (...)" with the first reason; empty without a
// verdict.
std::string ControleOordeel(const ControleUitkomst& u);
// The verdict, or without one the sentence that says why there is none.
std::string ControleKopregel(const ControleUitkomst& u);
// The findings as sentences: "<product>: berekend <amount> <unit>; <reason>."
std::vector<std::string> BevindingTeksten(const ControleUitkomst& u);
// The warnings: one per element that does not close, what could not be checked, no tank.
std::vector<std::string> ControleMeldingen(const ControleUitkomst& u);
// The drip water's EC and ion balance as lines, and the EC warning when the predicted EC differs
// more than 10 % from the wanted one (with the likely cause).
std::vector<std::string> DruppelwaterRegels(const ControleUitkomst& u);
std::vector<std::string> DruppelwaterMeldingen(const ControleUitkomst& u);
// The recipe's caption: "Recept injectie unit", "Recept A/B bak" or "Bakvulling vaste meststoffen".
std::string ControleTitel(const ControleUitkomst& u);

// The block "Controle recept" as the overview shows it: per recipe a title, the verdict first, the
// findings, a grid of the elements that play a part (from the fertilisers: wanted, delivered,
// difference; in the drip water: target, predicted) and the lines below it.
struct ControleWeergaveRij {
    std::string element;
    std::string eenheid;
    std::string gewenst;
    std::string geleverd;
    std::string verschil;
    std::string doelDruppel;      // empty for H+
    std::string voorspeldDruppel; // empty for H+
    bool afwijkend = false;
};
struct ControleWeergaveRegel {
    std::string tekst;
    bool waarschuwing = false;
};
struct ControleWeergave {
    std::string titel;
    ControleWeergaveRegel oordeel; // waarschuwing: it fails or has no verdict
    bool klopt = false;
    std::vector<ControleWeergaveRegel> bevindingen;
    std::vector<ControleWeergaveRij> rijen;
    std::vector<ControleWeergaveRegel> regels;
};
inline constexpr const char* kControleKop = "Controle recept";

std::vector<ControleWeergave> ControleVoorOverzicht(const std::vector<ControleUitkomst>& uitkomsten);

// The same block as plain text lines (the command line).
std::vector<std::string> ControleTekstRegels(const std::vector<ControleUitkomst>& uitkomsten);
// What a printed overview carries: per recipe its verdict and, when it fails, the findings (or,
// without findings, the element warnings).
std::vector<ControleWeergaveRegel> ControlePrintRegels(const ControleUitkomst& u);

// From the result lines of a run straight to what the overview shows or the text lines.
std::vector<ControleWeergave> ReceptControleWeergave(const std::vector<TMestStofRegel>& regels,
                                                     const TfBereken& rec, const Instellingen& inst);
std::vector<std::string> ReceptControleTekst(const std::vector<TMestStofRegel>& regels, const TfBereken& rec,
                                             const Instellingen& inst);
