#pragma once
// What a calculation run writes onto the overview screen F6, as plain data the screen renders.
// A property left empty (nullopt) is one the run does not touch: the widget keeps what it had.
#include <array>
#include <optional>
#include <string>
#include <vector>

enum class F6Kleur { Zwart, Blauw, Rood, Geel, Wit, Paginakleur };

struct F6Label {
    std::optional<std::string> tekst;
    std::optional<bool> zichtbaar;
    std::optional<F6Kleur> tekstkleur;
    std::optional<F6Kleur> achtergrond;
    std::optional<int> links; // horizontal position

    // Takes every property that `later` sets.
    void neemOver(const F6Label& later);
};

// One row of the balance grid: its label and its cell texts, left to right.
struct F6BalansRij {
    std::string label;
    std::vector<std::string> cellen;
};

struct F6Weergave {
    // Pages: the injection-unit page is shown only with liquid products; the tank page (and its
    // title band) carries this title.
    bool tbshtScherm62Zichtbaar = true;
    std::string tbshtScherm63VastTitel;

    F6Label lblSchema;      // page 2: "Schema kan niet omdat NO3 te laag is"
    F6Label lblSalpWarning; // page 2: "De Salpeterzuurgift is negatief; los dit op! "
    F6Label lblSchema631vast;
    F6Label lblSchema632vast;
    F6Label drainCel; // the drain-percentage cell of the balance grid
    F6Label lblDrainProcMelding;

    // The main elements that source and surface water already bring beyond what is wanted, so that
    // no drain water can be used (one sentence each; empty when there is room).
    std::vector<std::string> waterOvermaat;

    std::string Bakgrootte;             // text after "Bakgrootte:"
    std::string ConcentratieBakvulling; // text after "Concentratie bakvulling:" (before "%")

    bool knipperTimerAan = false; // the 500 ms blink timer runs

    // Merges a later run (the repeated run of a big-bag fit) over this one.
    void neemOver(const F6Weergave& later);
};

// The balance grid of the overview's first page, as cell texts. Built on request after a run
// (the screens that only need the run's figures do not pay for the formatting).
struct F6Balans {
    // Balance grid. Macro part: columns H3O+, NO3-, H2PO4-, SO4- -, NH4+, K+, Ca++, Mg++, EC:
    // rows "Stand. voedingsopl:", "Teelt aanpassing:", "Bij EC gewenst:", "EC ingesteld:",
    // "Drainwater:", "Oppervlakte water:", "Leiding/Bronwater:", "Regenwater:", "Uit meststoffen:".
    std::vector<F6BalansRij> hoofdelementen;
    // Colour of each cell of the macro "Uit meststoffen:" row (blue >= 0, red when negative) and
    // whether it blinks (value below -0.1).
    std::array<F6Kleur, 8> uitMeststoffenKleur{};
    std::array<bool, 8> uitMeststoffenKnippert{};
    // Trace part: columns Fe, Mn, Zn, B, Cu, Mo, Na+, Cl-, Si; rows "Stand. voedingsopl:",
    // "Teelt aanpassing:", "Bij EC gewenst:", "Drainwater:", "Oppervlakte water:",
    // "Leiding/Bronwater:", "Uit meststoffen:".
    std::vector<F6BalansRij> spoorelementen;
};
