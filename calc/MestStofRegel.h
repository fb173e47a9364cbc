#pragma once
// One recipe line: a fertiliser product with its destination, tank, form, class and acid/base
// character, its amount and the quantity to dose. The ordinals of the enumerations are stored in
// the recipe tables and drive their sort order, so they must not change.
#include <optional>
#include <string>

#include "ProductSamenstelling.h"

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

    // For the recipe check only; never shown and not copied into the recipe tables.
    // What the line doses: the Sg record of the product, or the element number of a liquid trace
    // product of Sporen (1 boron ... 5 molybdenum). Products outside the targets (urea, the iron
    // chelate items, Multispor) are marked BuitenDoel; a text-only line carries none of the three.
    int SgRecNo = 0;
    int SgVerbinding = 0; // the record whose compound a grower's own product has (0: SgRecNo's)
    int SporenNummer = 0;
    bool BuitenDoel = false;
    // The amount as calculated, before a line rule replaced a negative or small one by 0.
    double MolBerekend = 0;
    // The quantity before the recipe's rounding (and before an infeasible injection recipe set
    // it to 0): Mol / WaardeBerekend is what one unit of the printed quantity delivers.
    double WaardeBerekend = 0;
    // A product outside table Sg (the free recipe's): what one unit of Mol brings, in place of
    // the composition SgRecNo would name.
    std::optional<ProductSamenstelling> Samenstelling;
    // Printed with one decimal more than usual (from its unrounded quantity): the usual step alone
    // would move an element of the drip water beyond its tolerance. Set by KiesDrukDecimalen.
    bool ExtraDecimaal = false;
};

// The decimals of the step a line's quantity is printed in: one (whole grams or millilitres for
// trace products, whole numbers from 100 on, which the recipe's rounding makes), one more with
// extra.
int DrukStapDecimalen(TElementType type, double waarde, bool extra);
// The decimals shown: the step's, but at least one for the macro products ("150,0").
int DrukToonDecimalen(TElementType type, double waarde, bool extra);
// The quantity as printed: waarde (after the recipe's rounding) at its step, or with extra the
// unrounded quantity at the finer step; 0 when nothing is printed (waarde not above 0).
double DrukHoeveelheid(TElementType type, double waarde, double waardeBerekend, bool extra);
