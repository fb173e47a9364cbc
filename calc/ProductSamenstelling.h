#pragma once
// What one dosed unit of each fertiliser product brings to the drip water, element by element.
// The dosed unit is the amount whose factor KG of table Sg converts (mmol, or µmol for the trace
// products); the element amounts are in the element's own unit: mmol/l for the main ions, µmol/l
// for the trace elements. "H" is the acid that neutralises bicarbonate: +1 for each H+ a product
// gives off, -1 for each one it takes up (a base).
#include <array>
#include <cstddef>

enum class ControleElement {
    NO3,
    H2PO4,
    SO4,
    NH4,
    K,
    Ca,
    Mg,
    Cl,
    Si,
    Na,
    Fe,
    Mn,
    Zn,
    B,
    Cu,
    Mo,
    H,
};
inline constexpr std::size_t kAantalControleElementen = 17;

using ElementVector = std::array<double, kAantalControleElementen>;

inline constexpr std::size_t Index(ControleElement e) {
    return static_cast<std::size_t>(e);
}

// The element's name as shown ("NO3", ..., "Mo", "H+").
const char* ElementNaam(std::size_t element);
// True for Fe, Mn, Zn, B, Cu and Mo, which are counted in µmol/l.
bool IsSpoorElement(std::size_t element);
// "mmol/l" or "µmol/l".
const char* ElementEenheid(std::size_t element);

struct ProductSamenstelling {
    ElementVector per{}; // per dosed unit
    // Where KG comes from: KG = M / (10 x w) x kgSchaal. M the grams of compound per mol of the
    // dosed unit, w its mass fraction in the product; kgSchaal 0.001 where the installation keeps
    // the factor in kilograms instead of grams (the liquid iron chelates).
    double M = 0;
    double w = 0;
    double kgSchaal = 1;
};

// The composition of Sg record recNo (the installation's rows 1 to 46); nullptr for a record
// without a known composition (a row the user added).
const ProductSamenstelling* SgSamenstelling(int recNo);

// The liquid trace product of a Sporen group for element number nummer (1 boron, 2 manganese,
// 3 zinc, 4 copper, 5 molybdenum), per µmol of the element; nullptr for another number.
const ProductSamenstelling* SporenSamenstelling(int nummer);
