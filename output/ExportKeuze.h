#pragma once
// The file a table export goes to, asked the same way in every window.
#include <QString>
#include <functional>

class QWidget;

// A save dialog offering CSV and xlsx (kies, when given, answers instead: the tests' hook); a name
// typed without its extension gets that of the chosen file type. Empty when the user cancels.
QString VraagExportBestand(QWidget* ouder, const QString& sTitel, const QString& sNaam,
                           const std::function<QString()>& kies);
