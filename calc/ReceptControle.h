#pragma once
// The recipe self-check: the products of a recipe, dissolved back into one litre of drip water,
// against what the fertilisers must bring (the vMest_ amounts of the run), element by element.
// Known, intended differences are allowances, each named; what remains beyond the tolerance gets
// one warning per element. Runs on the result lines of a run, so an amount a line rule set to 0
// counts as 0, as the grower doses it.
#include <array>
#include <string>
#include <vector>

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

// A line whose calculated amount a line rule replaced by 0.
struct ControleOpNul {
    std::string product;
    double berekend = 0; // the amount as calculated, per litre of drip water
    ElementVector per{}; // the product's composition
};

struct ControleUitkomst {
    ControleRecept recept = ControleRecept::Bak;
    bool vast = false;     // the tank filling of solid products
    bool geenTank = false; // no tank (tank size or concentration 0): nothing to check
    ElementVector gewenst{};
    ElementVector geleverd{};
    ElementVector verschil{};                               // geleverd - gewenst
    ElementVector toegestaan{};                             // sum of the allowances
    std::array<bool, kAantalControleElementen> afwijkend{}; // beyond allowances and tolerance
    std::vector<ControleToeslag> toeslagen;
    std::vector<std::string> nietGecontroleerd; // products outside the targets
    std::vector<std::string> onbekend;          // products without a known composition
    std::vector<ControleOpNul> opNul;

    // False when the check could not include every product, or there is no tank.
    bool HeeftOordeel() const { return !geenTank && onbekend.empty(); }
    // The recipe delivers the wanted solution (within the allowances and the tolerance).
    bool Klopt() const;
};

// A difference is accepted when it is below 0.1 % of the wanted amount or below 0.001 (mmol/l, or
// µmol/l for the trace elements).
bool BinnenTolerantie(double rest, double gewenst);

// The check of one recipe: the injection unit (lines with Tag 1, per litre as they are) or the
// tank (Tag 0, divided by t = CorrBakgrt x Conc_Fact / 100; the separately dosed metasilicate is
// per litre already).
ControleUitkomst ControleerRecept(const std::vector<TMestStofRegel>& regels, const TfBereken& rec,
                                  const Instellingen& inst, ControleRecept recept);

// Every recipe of the run: the injection unit then the tank for liquid products, the tank alone
// for solid products.
std::vector<ControleUitkomst> ControleerRecepten(const std::vector<TMestStofRegel>& regels,
                                                 const TfBereken& rec, const Instellingen& inst);

// "Recept gecontroleerd: levert de gewenste oplossing" when it closes; empty without a verdict.
std::string ControleOordeel(const ControleUitkomst& u);
// The warnings: one per element that does not close, what could not be checked, no tank.
std::vector<std::string> ControleMeldingen(const ControleUitkomst& u);
// The recipe's caption: "Recept injectie unit", "Recept A/B bak" or "Bakvulling vaste meststoffen".
std::string ControleTitel(const ControleUitkomst& u);

// The block "Controle recept" as the overview shows it: per recipe a title, a grid of the
// elements that play a part (wanted, delivered, difference) and the lines below it.
struct ControleWeergaveRij {
    std::string element;
    std::string eenheid;
    std::string gewenst;
    std::string geleverd;
    std::string verschil;
    bool afwijkend = false;
};
struct ControleWeergaveRegel {
    std::string tekst;
    bool waarschuwing = false;
};
struct ControleWeergave {
    std::string titel;
    std::vector<ControleWeergaveRij> rijen;
    std::vector<ControleWeergaveRegel> regels;
};
inline constexpr const char* kControleKop = "Controle recept";

std::vector<ControleWeergave> ControleVoorOverzicht(const std::vector<ControleUitkomst>& uitkomsten);

// The same block as plain text lines (the command line and a printed report).
std::vector<std::string> ControleTekstRegels(const std::vector<ControleUitkomst>& uitkomsten);

// From the result lines of a run straight to what the overview shows or the text lines.
std::vector<ControleWeergave> ReceptControleWeergave(const std::vector<TMestStofRegel>& regels,
                                                     const TfBereken& rec, const Instellingen& inst);
std::vector<std::string> ReceptControleTekst(const std::vector<TMestStofRegel>& regels, const TfBereken& rec,
                                             const Instellingen& inst);
