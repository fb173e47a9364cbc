#pragma once
// How much of a salt dissolves in water at 10 °C, the temperature of a cold tank room: the limit
// of one product in a concentrate tank.
//
// Source: CRC Handbook of Chemistry and Physics, table "Aqueous Solubility of Inorganic
// Compounds at Various Temperatures" (mass percent of the anhydrous salt in the saturated
// solution), turned into grams of anhydrous salt per 100 g of water, at 10 °C or, where the table
// has no 10 °C column, interpolated between 0 and 20 °C. Figures marked "schatting" are
// estimates for products the table does not hold (chelates, a borate), taken low on purpose.

// The anhydrous salt per 100 g of water at 10 °C, and its molar mass; 0 when the compound is not
// in the table.
struct Oplosbaarheid {
    const char* stof = "";
    double gramPer100gWater = 0;
    double molmassaWatervrij = 0;
    bool schatting = false;
};

// The salt of Sg record recNo (solid products only; liquids are solutions already).
const Oplosbaarheid* OplosbaarheidVanSg(int recNo);
// The salt of a free-recipe compound (numbers from 1001).
const Oplosbaarheid* OplosbaarheidVanVrijProduct(int nummer);

// The limit of a product in kg of product per litre of tank water: the anhydrous limit turned
// into the product as sold (hydrate and grade: molmassaProduct grams of product carry one mol of
// the salt). The water of crystallisation that the product brings is not counted as solvent and
// a litre of tank is taken as a litre of water, which keeps the limit on the safe side for the
// first and slightly optimistic for the second; the tank itself dissolves several products at
// once, so a limit close to full deserves a margin.
double KgPerLiterWater(const Oplosbaarheid& o, double molmassaProduct);
