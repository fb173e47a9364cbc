#pragma once
// The two printed recipe overviews of the overview F6: the injection unit (TfPrintOverzichtI) and
// the tanks (TfPrintOverzichtAlgemeen). What they print is gathered once by the print steps of
// F6's "Printen en mail" from the result F6 itself shows; the builders only lay it out, so the
// screen, the printed page and the command line cannot disagree.
#include <QDate>
#include <QString>
#include <vector>

#include "Overzicht.h"
#include "OverzichtPrintGegevens.h"
#include "Rapport.h"
#include "RapportKop.h"

class Werkset;

// The names of the two documents (print job, PDF title, viewer caption); both print the title
// "Overzicht bemesting".
inline const QString cDocumentInjectieUnit = QStringLiteral("Overzicht injectieunit");
inline const QString cDocumentMeststoffen = QStringLiteral("Overzicht meststoffen");
inline const QString cTitelOverzicht = QStringLiteral("Overzicht bemesting");

struct OverzichtPrint : OverzichtPrintGegevens {
    RapportKop kop; // user data, contact line, version, print date
};

// The print steps after the calculation: the header data, then VerzamelOverzichtGegevens.
OverzichtPrint VerzamelOverzichtPrint(Werkset& ws, const OverzichtGegevens& o, const QString& cVersieString);

// "Printen en mail": one calculation run on the working set as it stands, then
// VerzamelOverzichtPrint. The overview screen and the command line both print through this.
OverzichtPrint OverzichtVoorPrint(Werkset& ws, const QString& cVersieString);

// The reports, A4 portrait; one page unless a long recipe or remark pushes the rest onto a second.
RapportDocument TfPrintOverzichtI(const OverzichtPrint& p);
RapportDocument TfPrintOverzichtAlgemeen(const OverzichtPrint& p);
