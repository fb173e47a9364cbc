#pragma once
// What the printed recipe overviews show besides the layout and the header: the overview run, the
// warnings under the recipes, the drain analysis. QtCore only: the command line's text recipe is
// taken from the same gathering as the printed page.
#include <QDate>
#include <QString>
#include <vector>

#include "Overzicht.h"

class Werkset;

// One element of the drain analysis as printed: caption, the analysis value ("%15.2f", trimmed,
// decimal comma) and the drain screen's indicator text (the value at the current drain EC).
struct DrainAnalyseRegel {
    QString naam;
    QString waarde;
    QString indicator;
};

// The two warning lines under a recipe; x1 is the column of the first line.
struct PrintWaarschuwingen {
    QString regel1, regel2;
    double x1 = 0;
};

struct OverzichtPrintGegevens {
    OverzichtGegevens overzicht; // the overview run the print took
    QDate mutatieDatum;          // the active set's date
    QString gewas;
    QString opmerking; // the tank page's remark
    bool lMelding = false;
    PrintWaarschuwingen injectieUnit, bak;
    std::vector<DrainAnalyseRegel> drainHoofd; // NO3- .. Si (mmol)
    std::vector<DrainAnalyseRegel> drainSpoor; // Fe .. Mo (umol)
    QString pH, ecAnalyse, ecDrainNu, ecVoorregeling;
};

// The print steps after the calculation: the drain row transferred into the record (never
// stored: printing changes nothing), the drain check, the warnings of the run.
OverzichtPrintGegevens VerzamelOverzichtGegevens(Werkset& ws, const OverzichtGegevens& o);

// One calculation run on the working set as it stands, then VerzamelOverzichtGegevens: what
// "Printen en mail" prints, without the header.
OverzichtPrintGegevens OverzichtGegevensVoorPrint(Werkset& ws);

// "%15.2f" trimmed, with a decimal comma.
QString PrintGetal2(double waarde);
