#pragma once
// The two printed recipe overviews of the overview F6: the injection unit (TfPrintOverzichtI) and
// the tanks (TfPrintOverzichtAlgemeen). What they print is gathered once by the print steps of
// F6's "Printen en mail" from the result F6 itself shows; the builders only lay it out, so the
// screen, the printed page and the command line cannot disagree.
#include <QDate>
#include <QString>
#include <vector>

#include "Overzicht.h"
#include "Rapport.h"
#include "RapportKop.h"

class Werkset;

// The names of the two documents (print job, PDF title, viewer caption); both print the title
// "Overzicht bemesting".
inline const QString cDocumentInjectieUnit = QStringLiteral("Overzicht injectieunit");
inline const QString cDocumentMeststoffen = QStringLiteral("Overzicht meststoffen");
inline const QString cTitelOverzicht = QStringLiteral("Overzicht bemesting");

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

struct OverzichtPrint {
    OverzichtGegevens overzicht; // the overview run the print took
    RapportKop kop;              // user data, contact line, version, print date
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
// stored: printing changes nothing), the drain check, the warnings of the run, the header data.
OverzichtPrint VerzamelOverzichtPrint(Werkset& ws, const OverzichtGegevens& o, const QString& cVersieString);

// "Printen en mail": one calculation run on the working set as it stands, then
// VerzamelOverzichtPrint. The overview screen and the command line both print through this.
OverzichtPrint OverzichtVoorPrint(Werkset& ws, const QString& cVersieString);

// The reports, A4 portrait; one page unless a long recipe or remark pushes the rest onto a second.
RapportDocument TfPrintOverzichtI(const OverzichtPrint& p);
RapportDocument TfPrintOverzichtAlgemeen(const OverzichtPrint& p);

// "%15.2f" trimmed, with a decimal comma.
QString PrintGetal2(double waarde);
