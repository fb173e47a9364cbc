#pragma once
// Export of a report to a file for the viewer or the mail program: one folder of this user's own,
// emptied of the program's earlier exports, a dated file name, then the PDF (or, with the marker
// file PRINTRTF.$$$ in the program folder, the RTF) written whole or not at all.
#include <QDateTime>
#include <QString>
#include <functional>

#include "Rapport.h"

// The export folder of this user: "$XDG_RUNTIME_DIR/RuziravovidEdedovudu/" when the session gives
// this user a runtime folder of its own, else QDir::tempPath() + "/RuziravovidEdedovudu-<uid>/".
QString ExportMap();

// Makes the folder (parents included, the folder itself with mode 0700) and checks that it is a
// real folder, not a link, owned by this user and closed to others. Anyone can make that name in
// the shared temp folder first, so an export never goes into a folder someone else can read or
// fill. False with a Dutch message in `fout` otherwise.
bool MaakExportMap(const QString& map, QString* fout = nullptr);

// Deletes the plain files of earlier exports ("yyyy-MM-dd - *.pdf", "yyyy-MM-dd hhmmss.rtf");
// folders, links and other files stay. Files that cannot be deleted are left.
void LeegExportMap(const QString& map);

// The crop name as it goes into a file name: every character other than 0-9, A-Z, a-z, space, "-"
// and "_" becomes "_", so the name passes unchanged through file systems and mail programs.
QString ExportGewasNaam(const QString& sGewas);

// "yyyy-MM-dd - GEWAS.pdf", or "yyyy-MM-dd hhmmss.rtf" for RTF (file name only).
QString ExportBestandsNaam(const QDateTime& nu, const QString& sGewas, bool lRtf);

// Whether the marker file PRINTRTF.$$$ asks for RTF.
bool ExportAlsRtf(const QString& sProgrammaMap);

struct ExportUitkomst {
    bool ok = false;
    QString bestand; // full path of the written file when ok
    QString fout;    // Dutch message when not ok
};

// The whole export: folder, clean-up, name, file. `map` defaults to ExportMap(); `klok` to the
// current time (an RTF name is rebuilt, a few times with a short pause, while a file of that name
// is still there). Nothing is written when any step fails.
ExportUitkomst ExporteerRapport(const RapportDocument& doc, const QString& sGewas,
                                const QString& sProgrammaMap, const QString& map = {},
                                const std::function<QDateTime()>& klok = {});
