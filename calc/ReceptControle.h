#pragma once
// The recipe self-check: the recipe as printed, dissolved back into one litre of drip water,
// against what the fertilisers must bring (the vMest_ amounts of the run), element by element.
// Only the lines the recipe shows count, each with the quantity as printed (after the recipe's
// rounding): that is what the grower mixes. A line the recipe hides while its calculated amount is
// not 0, and every negative amount, is a finding that names the product. Known, intended
// differences are allowances, each named; what remains beyond the tolerance gets one warning per
// element. The drip water that results, with the EC a meter reads, is predicted beside the crop's
// target, and every element that misses its target is a finding with its cause.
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

// An element of the drip water that misses the crop's target beyond its tolerance, with its
// causes in plain words.
struct DoelBevinding {
    std::size_t element = 0;
    double doel = 0;
    double voorspeld = 0;
    std::vector<std::string> oorzaken;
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
    ElementVector tolerantieDoel{};    // the part of it that the targets give (2 % or 5 %)
    ElementVector afronding{};         // what the printed rounding of the lines can move
    std::array<bool, kAantalControleElementen> afwijkend{}; // beyond allowances and tolerance
    std::vector<ControleToeslag> toeslagen;
    std::vector<std::string> nietGecontroleerd; // products outside the targets
    std::vector<std::string> onbekend;          // products without a known composition
    std::vector<std::string> nietEindig;        // products whose amount is not a finite number
    std::vector<ControleBevinding> bevindingen;
    std::vector<DoelBevinding> doelBevindingen; // drip-water elements that miss their target
    std::vector<std::string> waterOvermaat;     // main elements the waters bring beyond the target
    bool heeftDoel = false;                     // some element of the drip water has a target
    DruppelwaterVoorspelling druppelwater;

    // False when the check could not include every product, there is no tank, or the scheme has
    // no target at all.
    bool HeeftOordeel() const { return !geenTank && heeftDoel && onbekend.empty() && nietEindig.empty(); }
    // The printed recipe delivers what the calculation asks of the fertilisers (no findings;
    // within the allowances and the tolerance).
    bool ReceptKlopt() const;
    // The drip water (waters and printed recipe) reaches the crop's target for every element that
    // has one.
    bool DruppelwaterKlopt() const { return doelBevindingen.empty(); }
    // Both hold: the recipe delivers the wanted solution.
    bool Klopt() const { return ReceptKlopt() && DruppelwaterKlopt(); }
};

// The accepted difference of one element that the targets give: 2 % (main elements and the acid)
// or 5 % (trace elements) of the larger of what the fertilisers must bring and the drip-water
// target. The acid's target is the bicarbonate the water brings (doelDruppelwater: the part to
// neutralise plus the 0.5 mmol/l that stays). 0 for an element without target.
double Tolerantie(std::size_t element, double gewenst, double doelDruppelwater);

// The quantity of a line as the recipe prints it (DrukHoeveelheid).
double GedrukteHoeveelheid(const TMestStofRegel& regel);

// Decides which lines are printed with one more decimal (ExtraDecimaal): those whose print step
// alone can move an element of the drip water beyond Tolerantie. Any set of recipe lines of the
// run (Tag 1 the injection unit, else the tank); the check then counts their printed quantities.
void KiesDrukDecimalen(std::vector<TMestStofRegel>& regels, const TfBereken& rec, const Instellingen& inst);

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
// The two statements of the verdict, each true on its own: whether the printed recipe delivers
// what the calculation asks of the fertilisers, and whether the drip water reaches the target.
// Empty without a verdict.
std::string ReceptOordeel(const ControleUitkomst& u);
std::string DruppelwaterOordeel(const ControleUitkomst& u);
// The drip-water findings as sentences: "NO3: 15,05 in plaats van 10,49 mmol/l; <causes>."
std::vector<std::string> DoelBevindingTeksten(const ControleUitkomst& u);
// What the waters bring of the elements without a target ("Na 1,47 mmol/l, ..."); empty when none.
std::string ZonderDoelTekst(const ControleUitkomst& u);
// The findings as sentences: "<product>: berekend <amount> <unit>; <reason>."
std::vector<std::string> BevindingTeksten(const ControleUitkomst& u);
// The warnings: one per element that does not close, what could not be checked, no tank.
std::vector<std::string> ControleMeldingen(const ControleUitkomst& u);
// The drip water's EC as the grower's meter will read it (the value to set on the dosing
// computer), the information line on the wanted EC's convention, and the ion balance; the EC
// warning when the meter reading differs more than 5 % from that of the target composition (with
// its causes and their shares).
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
    // The two statements (empty without a verdict): the recipe against the calculation, the drip
    // water against the target.
    std::vector<ControleWeergaveRegel> uitspraken;
    double ECMeter = 0; // what the grower's meter will read (mS/cm); 0 without a tank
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
