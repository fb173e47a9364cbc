/*
 * Takes a path from the hook or the save dialog and completes it from the selected filter.
 */
#include "ExportKeuze.h"

#include <QFileDialog>
#include <QFileInfo>

QString VraagExportBestand(QWidget* ouder, const QString& sTitel, const QString& sNaam,
                           const std::function<QString()>& kies) {
    // Stays CSV when kies answers, so its bare "lijst" becomes "lijst.csv".
    QString filter = QStringLiteral("CSV (*.csv)");
    const QString pad =
        kies ? kies()
             : QFileDialog::getSaveFileName(ouder, sTitel, sNaam,
                                            QStringLiteral("CSV (*.csv);;Excel (*.xlsx)"), &filter);
    // Any suffix counts: "lijst.txt" is returned unchanged.
    if (pad.isEmpty() || !QFileInfo(pad).suffix().isEmpty())
        return pad;
    return pad + (filter.contains(QLatin1String("xlsx")) ? QStringLiteral(".xlsx") : QStringLiteral(".csv"));
}
