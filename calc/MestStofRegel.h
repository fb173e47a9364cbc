#pragma once
// One recipe line: a fertiliser product with its destination, tank, form, class and acid/base
// character, its amount and the quantity to dose. The ordinals of the enumerations are stored in
// the recipe tables and drive their sort order, so they must not change.
#include <string>

enum class TMengBak { BakA = 0, BakB = 1 };
enum class TElementType { HoofdElement = 0, AnderElement = 1, SpoorElement = 2, ApartDoseren = 3 };
enum class TFase { Vloeibaar = 0, Vast = 1 };
enum class TPH { Zuur = 0, Base = 1, Neutraal = 2 };

class TMestStofRegel {
public:
    std::string Naam;  // product name as shown and printed
    double Mol = 0;    // mmol (macro products) or µmol (trace products)
    double Waarde = 0; // litres, kilograms, millilitres or grams to dose
    bool Zichtbaar = false;
    int Tag = 0; // 1 injection unit, 0 tank
    TMengBak Bak = TMengBak::BakA;
    TElementType ElementType = TElementType::HoofdElement;
    TFase Fase = TFase::Vloeibaar;
    TPH PHtype = TPH::Zuur;
};
