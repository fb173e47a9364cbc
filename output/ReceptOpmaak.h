#pragma once
// The column layout of a recipe: one tank of one recipe table as positioned texts, for the
// overview's panels and for both printed recipes. Each target draws the items as it likes (labels
// on a panel, text on a page); positions, widths, alignment and colours come from here only.
#include <QString>
#include <vector>

#include "ReceptTabel.h"

enum class ReceptDoel { Scherm, PrintInjectieUnit, PrintBakvulling };

// On the overview: the product-name box, and where the second tank's column starts.
inline constexpr int kSchermNaamBreedte = 230;
inline constexpr int kSchermKolomB = 420;

struct ReceptItem {
    enum class Soort { Titel, Eenheid, Product, Hoeveelheid, Dosering };
    Soort soort = Soort::Product;
    QString tekst;
    int x = 0, y = 0;
    int breedte = 0; // 0: as wide as the text
    int hoogte = 0;
    bool vet = false;
    bool rechts = false; // right-aligned in its box
    bool rood = false;   // a number that reads as negative (numbers are blue otherwise)
    bool isGetal() const { return soort == Soort::Hoeveelheid || soort == Soort::Dosering; }
};

// Lays out the rows of tank `bak` (TMengBak) of a sorted recipe table from column x, starting at
// y; a group header before the first row and at every change of (Fase, ElementType). y is left
// below the last row. A tank without rows gives no items at all.
std::vector<ReceptItem> LegReceptKolomUit(const TReceptTabel& tabel, int bak, ReceptDoel doel, int x, int& y);

// The header of a group: title and the two unit captions.
QString GroepTitel(int elementType, int fase);
QString EenheidMol(int elementType, int fase);
QString EenheidHoeveelheid(int elementType, int fase);

// "%15.1f" (or "%15.0f", or more decimals for a line printed finer) trimmed, with a decimal comma.
QString ReceptGetal(double waarde, int decimalen);
