#pragma once
// The fields the comparison of two schemes names: per input screen the stored controls as the
// screen shows them (from the shared table of the screens' controls), and the fertiliser settings
// of row "S1". What a field holds is read from the working set's screen values (controls) or from
// the row (settings).
#include <QString>
#include <vector>

// Screen number of the fertiliser settings (F1 to F5 are 1 to 5).
inline constexpr int kSchermInstellingen = 0;
// The cause "meststof": the catalogue (grades, densities, prices) of scheme B's date instead of A's.
inline constexpr int kGroepMeststof = 6;

struct VergelijkVeld {
    enum class Soort {
        Getal,  // number control
        Tekst,  // text control (the tank size holds a whole number as text)
        Vinkje, // a check box of a screen (an integer field 0/1), or a settings column 0/1
        Keuze,  // a settings column with captioned choices (SelectieGroepen)
    };
    int scherm = 1;    // 1 .. 5, kSchermInstellingen for the settings
    QString naam;      // control name (screens) or column (settings)
    QString veld;      // the caption as the screen shows it, without a closing colon
    QString deel;      // the part of the screen when a caption occurs twice on it (F3), else empty
    QString eenheid;   // empty when the caption or the kind says it
    Soort soort = Soort::Getal;
    int decimalen = 2; // as the screen shows the number
    // A settings column whose stored 0 is read as another value (0 when none).
    int nulIs = 0;

    // Caption with its part: "HCO3- (oppervlaktewater)".
    QString VolledigeNaam() const;
};

// Every field in screen order: F1 to F5, then the settings.
const std::vector<VergelijkVeld>& VergelijkVelden();

// "F1 Standaard voedingsoplossing" ... "Meststofinstellingen".
QString VergelijkSchermTitel(int scherm);
// The short name of an input group in an explanation: "F4 drainwater", "meststofinstellingen".
QString VergelijkGroepNaam(int scherm);
