#pragma once
// The free recipe: the A/B tanks from any products the grower has. For what the fertilisers must
// bring (the run's "from fertilisers" amounts, the acid for the bicarbonate included) it finds
// amounts >= 0 per product and tank that come as close as the priorities ask (first every "moet"
// element within its tolerance, then "zou", then "mag"), and among those the cheapest when every
// product has a price. Tank rules: calcium never with sulphate or phosphate in one concentrate,
// chelates in tank A, a product whose label forbids the chelates in tank B, a product that may not
// go into a concentrate dosed apart; in each tank every solid within what dissolves at 10 °C at
// the tank's concentration, and the liquids within the tank's volume. An element that stays
// outside its tolerance is named with the reason.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MestStofRegel.h"
#include "ProductSamenstelling.h"
#include "ReceptControle.h"
#include "VrijProduct.h"

class TfBereken;
struct Instellingen;

enum class Prioriteit { Moet = 0, Zou = 1, Mag = 2 };
// "moet", "zou", "mag": the words the command line, the JSON and the storage use.
const char* PrioriteitCode(Prioriteit p);
std::optional<Prioriteit> LeesPrioriteit(std::string_view code);

enum class VrijeBak { A = 0, B = 1, Apart = 2 };
// "A", "B", "injectieunit".
const char* VrijeBakCode(VrijeBak b);

using ElementPrioriteiten = std::array<Prioriteit, kAantalControleElementen>;
using ElementToleranties = std::array<double, kAantalControleElementen>; // percent of the wanted

ElementPrioriteiten StandaardPrioriteiten();
ElementToleranties StandaardToleranties();
// The smallest tolerance whatever the percentage: 0.01 mmol/l, 0.02 µmol/l.
double MinimaleTolerantie(std::size_t element);

// Per product: a fixed amount, a maximum, a price in place of the product's own. Amounts in kg
// (solids) or litres (liquids) per 100 m3 of drip water, the unit of a 1000-litre tank at 100 %.
struct VrijeGrens {
    int nummer = 0;
    std::optional<double> vast;
    std::optional<double> maximum;
    std::optional<double> prijs;
};

// What the grower chooses; kept with the crop's set.
struct VrijeKeuze {
    std::vector<int> producten;
    ElementPrioriteiten prioriteit = StandaardPrioriteiten();
    ElementToleranties tolerantie = StandaardToleranties();
    std::vector<VrijeGrens> grenzen;
};

struct VrijeVraag {
    ElementVector gewenst{}; // per litre of drip water; H the acid
    std::vector<VrijProduct> beschikbaar;
    VrijeKeuze keuze;
    double bakLiter = 0;     // each tank's volume
    double concentratie = 0; // percent of the 100-fold concentrate
};

// What the fertilisers must bring in the run, as the recipe check counts it: the vMest_ amounts,
// the acid for the bicarbonate (leaving 0.5 mmol/l), and the nitrate less the chloride that water
// and drain bring beyond the wanted amount (the balance takes it off the nitrate).
ElementVector VrijReceptGewenst(const TfBereken& rec);

// The question of the run: its wanted amounts, tank size and concentration.
VrijeVraag MaakVrijeVraag(const TfBereken& rec, std::vector<VrijProduct> beschikbaar, VrijeKeuze keuze);

struct VrijeRegel {
    int nummer = 0;
    std::string naam;
    VrijeBak bak = VrijeBak::A;
    bool vloeibaar = false;
    double per100m3 = 0; // kg or litres per 100 m3 of drip water
    double inBak = 0;    // kg or litres in the tank (per 100 m3 for a product dosed apart)
    bool opOplosgrens = false;
};

struct VrijeAfwijking {
    std::size_t element = 0;
    Prioriteit prioriteit = Prioriteit::Moet;
    double gewenst = 0;
    double geleverd = 0;
    double tolerantie = 0;
    std::string reden;
};

struct VrijAntwoord {
    std::string fout; // bad input: no recipe
    std::vector<VrijeRegel> regels;
    ElementVector gewenst{};
    ElementVector geleverd{};
    ElementVector tolerantie{};           // absolute, in the element's unit
    std::vector<VrijeAfwijking> buiten;   // beyond the tolerance, with the reason
    bool moetGehaald = false;             // every "moet" element within its tolerance
    std::optional<double> kostenPer100m3; // only when every chosen product has a price
    std::optional<double> kostenPerBakvulling;
    std::vector<std::string> opmerkingen; // limits that bind, products no tank takes, no prices

    bool Geldig() const { return fout.empty(); }
};

VrijAntwoord LosVrijReceptOp(const VrijeVraag& vraag);

// The answer as recipe lines of the tank recipe (Tag 0), in the units and steps of the standard
// recipe, each carrying its composition for the recipe check.
std::vector<TMestStofRegel> VrijeReceptRegels(const VrijAntwoord& antwoord, const VrijeVraag& vraag);

// "NO3 is 'moet' maar ..." lines for a text or a report: the verdict first.
std::string VrijOordeel(const VrijAntwoord& a);

// The products of a standard recipe: every Sg product of the tank lines it shows, in order.
std::vector<int> StandaardReceptProducten(const std::vector<TMestStofRegel>& regels);

// The whole answer of one run: the question made from the record, solved, its lines checked by
// the recipe check of the standard recipe. Without chosen products: those of the standard recipe.
struct VrijeUitkomst {
    VrijeVraag vraag;
    VrijAntwoord antwoord;
    std::vector<TMestStofRegel> regels;
    std::vector<ControleUitkomst> controle; // the tank check, empty without a valid answer
};
VrijeUitkomst BerekenVrijRecept(const TfBereken& rec, const Instellingen& inst,
                                std::vector<VrijProduct> beschikbaar, VrijeKeuze keuze,
                                const std::vector<TMestStofRegel>& standaardRegels);
