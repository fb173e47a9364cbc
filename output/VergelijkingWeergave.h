#pragma once
// The comparison of two schemes as the window, the printed report and the command line show it:
// rows of texts (decimal comma, units as the recipes print them), made once from one comparison,
// so the three cannot disagree.
#include <QString>
#include <QStringList>
#include <vector>

#include "SchemaVergelijking.h"

struct InvoerWeergaveRij {
    int scherm = 1;
    QString schermTitel;
    QString naam; // control or column: what the window highlights by
    QString veld, van, naar, eenheid;
};

struct ReceptWeergaveRij {
    QString product;
    QString bak;      // "A", "B" or "injectieunit"
    QString bakTitel; // "Bak A", "Bak B", "Injectie unit"
    QString eenheid;  // "Kg", "Ltr", "Gr", "Ml"
    QString van, naar, verschil, procent; // empty where the line is not in that recipe / A is 0
    QString status;                       // "nieuw", "vervalt" or empty
    bool gewijzigd = false;
};

struct OorzaakDeel {
    QString groep; // group name, or "samenspel"
    QString verschil;
};
struct OorzaakWeergaveRij {
    QString product, bak, eenheid;
    QString totaal;
    std::vector<OorzaakDeel> delen; // the groups with an effect, then samenspel when not 0
    QString zin;                    // "Kalksalpeter vlb (bak A) +12,0 Ltr: F4 drainwater +10,1 Ltr, ..."
};

struct DruppelwaterWeergaveRij {
    QString naam, eenheid, a, b;
    bool gewijzigd = false;
    double waardeA = 0, waardeB = 0; // the figures as a and b show them (rounded alike)
};

struct VergelijkingWeergave {
    QString titel;            // "Schema's vergelijken"
    QString schemaA, schemaB; // "TOMAAT, 17-11-2026"
    std::vector<InvoerWeergaveRij> invoer;
    std::vector<ReceptWeergaveRij> recept;
    std::vector<OorzaakWeergaveRij> oorzaken;
    QStringList groepen;                         // the input groups that differ, in order
    std::vector<DruppelwaterWeergaveRij> druppelwater; // empty without a recipe check
    // The cost per product and in total, A -> B with the change ("onbekend" where a price is
    // missing); empty when neither scheme has a known price.
    QStringList kosten;
};

VergelijkingWeergave MaakVergelijkingWeergave(const SchemaVergelijking& v);

// The whole comparison as text (the command line; the window shows the same rows).
QString VergelijkingAlsTekst(const VergelijkingWeergave& w);

// A print-step count as a signed number: "+12,0", "-0,4", "0,0".
QString VerschilTekst(const ReceptVerschil& r, long long stappen);
// The bak of a recipe line as the JSON and the texts name it: "A", "B", "injectieunit".
QString BakNaam(VergelijkBak bak);
