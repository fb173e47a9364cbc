#pragma once
// How a window hands a report to the print options: FReport builds the report afresh each time it
// is output (so data and print date are current), FReportPDFCaption names the exported document in
// the viewer. The main window owns the one print options dialog and passes this on to its windows.
#include <QString>
#include <functional>

#include "Rapport.h"

using RapportBouwer = std::function<RapportDocument()>;
using PrintAanvraag = std::function<void(const RapportBouwer& FReport, const QString& FReportPDFCaption)>;
