#pragma once
// The products a free recipe chooses from, as plain data: whatever a catalogue or the installation
// knows of a product. Today filled from table Sg (through the compositions of
// ProductSamenstelling) and a few compounds that no fixed role of the standard calculation uses.
#include <optional>
#include <string>
#include <vector>

#include "ProductSamenstelling.h"

class SgTabel;

struct VrijProduct {
    int nummer = 0; // the Sg record number, or kEersteVrijProduct and up for the compounds below
    std::string naam;
    bool vloeibaar = false;
    double dichtheid = 1; // kg per litre
    // What one unit (a kg of a solid, a litre of a liquid) brings: mmol per unit of the main
    // elements, µmol per unit of the trace elements; H the acid it gives (negative: a base).
    ElementVector perEenheid{};
    bool heeftSamenstelling = false;
    std::optional<double> prijs; // euro per unit
    bool chelaat = false;        // a chelate: goes with the iron in tank A
    bool nietBijChelaat = false; // the label forbids it in the tank with the chelates
    bool apartDoseren = false;   // never in a concentrate (it gels or precipitates): dosed apart
    // The most of the product that dissolves in one litre of tank water at 10 °C (kg); 0 when no
    // limit is known or needed (liquids mix).
    double oplosbaarheid = 0;
    // The element of the dosed unit where the product has one (the Sg rows); else derived.
    std::optional<std::size_t> doseer;
};

inline constexpr int kEersteVrijProduct = 1001;

// Every product of table Sg (a row without a known composition is listed with
// heeftSamenstelling false), then the free-recipe compounds. Names and factors come from the
// table the user has, so a changed KG or SG changes the composition per unit as it changes the
// standard recipe.
std::vector<VrijProduct> BeschikbareProducten(const SgTabel& sg);

// The product of that number in the list, or nullptr.
const VrijProduct* ZoekProduct(const std::vector<VrijProduct>& producten, int nummer);

// The element by which the product's amount is counted in a recipe line (the element of its
// dosed unit): for an Sg row the element with one per dosed unit; otherwise the main element it
// brings most of, else its trace element, else the acid.
std::size_t DoseerElement(const VrijProduct& p);
