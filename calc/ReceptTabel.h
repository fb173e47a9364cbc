#pragma once
// The in-memory recipe tables that the overview screen and the two printed recipes lay out.
// Rows are kept sorted on ElementType, Fase, PHtype; rows with equal keys keep the order in which
// they were appended.
#include <string>
#include <vector>

#include "MestStofRegel.h"

struct TReceptRij;
using TReceptTabel = std::vector<TReceptRij>;

struct TReceptRij {
    std::string Product;    // the line's name, at most 60 characters
    bool Zichtbaar = false; // never filled: only visible lines are copied
    double Mol = 0;
    double Waarde = 0;
    int Bak = 0;
    int Fase = 0;
    int ElementType = 0;
    int PHtype = 0;
    // One decimal more than usual, from the unrounded quantity (see TMestStofRegel).
    bool ExtraDecimaal = false;
    double WaardeBerekend = 0;

    // The quantity as printed and its decimals.
    double GedrukteWaarde() const;
    int Decimalen() const;
};

// The note printed once under a recipe that has a line with an extra decimal.
inline constexpr const char* kExtraDecimaalNoot =
    "* Een of meer hoeveelheden staan met een extra decimaal: met de gewone afronding zou het "
    "druppelwater te ver van het doel komen.";
// True when a row of the table is printed with an extra decimal.
bool HeeftExtraDecimaal(const TReceptTabel& tabel);

using TReceptTabel = std::vector<TReceptRij>;

// Width of the Product column, in characters.
inline constexpr std::size_t kProductBreedte = 60;

// The row a line becomes in a recipe table.
TReceptRij MaakReceptRij(const TMestStofRegel& regel);

// Stable sort on ElementType, Fase, PHtype (ascending).
void SorteerReceptTabel(TReceptTabel& tabel);

// The form a fill is done for; it decides whether the injection-unit print table is rewritten.
enum class TReceptFormulier { Overzicht, PrintInjectieUnit, PrintBakvulling };

// The four instances of the recipe table.
struct TReceptTabellen {
    TReceptTabel tBakvulling;        // overview screen, tank lines
    TReceptTabel tInjectieUnit;      // overview screen, injection-unit lines
    TReceptTabel tBakvullingPrint;   // tank-recipe print form
    TReceptTabel tInjectieUnitPrint; // injection-unit print form
};

// Empties and refills the tables from the lines in build order: the injection-unit print table
// only for that print form, the other three always. Only visible lines are copied; Tag 1 goes to
// the injection-unit tables, every other Tag to the tank tables.
void VulReceptTabellen(const std::vector<TMestStofRegel>& regels, TReceptFormulier Form,
                       TReceptTabellen& tabellen);
