#pragma once
// A fertiliser product as the grower reads it from the label, and what the calculation takes from
// it: the mass factor KG and the specific gravity SG of the Sg record the product stands for, and
// its composition per kg or litre. No Qt.
//
// KG = M / (10 x w) (see ProductSamenstelling.h): M the grams of compound per mol of the dosed unit,
// w the mass fraction of that compound in the product. The label gives w through the element the
// compound is dosed by (Ca for calcium nitrate, N for nitric acid, ...), or directly as the
// compound's own content ("gehalte", the 60 % of a 60 % nitric acid).
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ProductSamenstelling.h"

// The fields of a label: element forms and the oxide forms growers find on labels.
enum class EtiketVeld {
    N_NO3,
    N_NH4,
    N_UREUM,
    P,
    P2O5,
    K,
    K2O,
    Ca,
    CaO,
    Mg,
    MgO,
    S,
    SO3,
    Si,
    SiO2,
    Cl,
    Na,
    Fe,
    Mn,
    Zn,
    B,
    Cu,
    Mo,
};
inline constexpr std::size_t kAantalEtiketVelden = 23;

// Standard atomic weights (IUPAC, conventional values of 2021) and the oxide forms made from them.
struct EtiketVeldInfo {
    const char* naam;     // as printed on labels and used as CSV column head ("N-NO3", "P2O5", ...)
    const char* kolom;    // database column
    int element;          // ControleElement it brings, or -1 (urea-N is outside the targets)
    double elementFactor; // mass of the element per mass of this form (1 for an element form)
    bool oxide;
};
const EtiketVeldInfo& EtiketInfo(std::size_t veld);
// Grams per mol of the labelled element of a ControleElement (N for NO3 and NH4, P for H2PO4, S for
// SO4, the element itself otherwise); 0 for H.
double ElementMolmassa(std::size_t element);

struct Etiket {
    std::array<double, kAantalEtiketVelden> pct{}; // percentage per field; 0: not on the label
    bool perVolume = false;                        // percentages w/v (grams per 100 ml) instead of w/w
    double gehalte = 0;  // % of the compound itself (w/w, or w/v with perVolume); 0: not given
    std::string chelaat; // chelate kind of the metal (EDTA, DTPA, EDDHA, ...); empty: none

    bool operator==(const Etiket&) const = default;
};

enum class PrijsEenheid { Geen, PerKg, PerLiter, PerVerpakking };

struct Prijs {
    PrijsEenheid eenheid = PrijsEenheid::Geen;
    double bedrag = 0;     // euros
    double verpakking = 0; // pack size in kg (solids) or litres (liquids), per pack only

    bool bekend() const { return eenheid != PrijsEenheid::Geen; }
    bool operator==(const Prijs&) const = default;
};

// One product of the catalogue, in one version (valid from a date the data layer keeps).
struct CatalogusProduct {
    int nummer = 0;     // the Sg record it is (1, 2, 3 ...)
    int verbinding = 0; // the record whose compound it has (= nummer for the installation's rows)
    std::string naam;
    std::string leverancier;
    bool vloeibaar = false;
    double dichtheid = 1; // kg/l; solids 1
    Etiket etiket;
    Prijs prijs;
    bool installatie = false; // the installation's own version

    bool operator==(const CatalogusProduct&) const = default;
};

// What a label gives the calculation.
struct Afleiding {
    bool lGelukt = false;
    std::vector<std::string> fouten;         // Dutch, each naming the field and the range
    std::vector<std::string> waarschuwingen; // Dutch: the label does not fit the compound
    double w = 0;                            // mass fraction of the compound (w/w)
    double KG = 0;
    double SG = 0;
    std::optional<double> prijsPerKg;
};

// The Dutch name of the compound of Sg record recNo ("calciumnitraat"); empty when unknown.
const char* VerbindingNaam(int recNo);
// True when the record's compound is a solid product in the installation (VAST 1).
bool VerbindingVast(int recNo);

// Checks a product and derives KG, SG and the price per kg. A product whose compound is unknown
// gets the checks of the label, density and price, and no KG.
Afleiding LeidAf(const CatalogusProduct& p);

// Only the checks of the label, density and price (what every product must meet).
std::vector<std::string> ControleerProduct(const CatalogusProduct& p);

// The label an installation row carries: the compound's elements at mass fraction w (from the
// installation's KG), oxide forms for P, K, Ca, Mg, S and Si, rounded to 3 decimals.
Etiket InstallatieEtiket(int recNo, double KG);

// The plain composition of a product, for any use outside the fixed records (a free recipe):
// the elements its label brings per kg of product (mmol, µmol for the trace elements; NO3 from
// nitrate-N, NH4 from ammonium-N, H2PO4 from P, SO4 from S), its density and price.
struct ProductGegevens {
    int nummer = 0;
    std::string naam;
    bool vloeibaar = false;
    double dichtheid = 1;             // kg/l
    ElementVector perKg{};            // mmol or µmol per kg; per litre: x dichtheid
    double ureumNPerKg = 0;           // mmol of urea-N per kg (outside the elements above)
    std::optional<double> prijsPerKg; // euros
    ElementVector perLiter() const;
};
ProductGegevens Gegevens(const CatalogusProduct& p);

// A number with a decimal comma and n decimals.
std::string KommaGetal(double x, int decimalen);
