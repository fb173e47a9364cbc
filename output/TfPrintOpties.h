#pragma once
// "Print opties": the one dialog every printed document goes through. The caller sets FReport and
// FReportPDFCaption and shows it modally; each button builds the report afresh, closes the dialog
// and then previews, prints, exports and shows, or exports and mails it.
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <functional>

#include "Mail.h"
#include "PrintAanvraag.h"

class Meldingen;
class QPrintDialog;
class QPrintPreviewDialog;
class QPushButton;

class TfPrintOpties : public QDialog {
    Q_OBJECT
public:
    // `actiefGewas` gives the active crop for the export file name.
    TfPrintOpties(Meldingen& meldingen, const QString& sProgrammaMap, std::function<QString()> actiefGewas,
                  QWidget* parent = nullptr);

    RapportBouwer FReport;
    QString FReportPDFCaption;

    // Shows an exported file in the program's document viewer (file, caption).
    std::function<void(const QString& bestand, const QString& caption)> ShowBladen;
    // Opens an exported RTF file with the desktop's program for it (default: QDesktopServices,
    // which starts xdg-open without a shell); false when none could be started.
    std::function<bool(const QString& bestand)> FOpenMetBureaublad;

    // The modal runs, replaceable so tests never block: the preview (default exec()) and the
    // printer dialog (default: exec() accepted).
    std::function<void(QPrintPreviewDialog&)> FToonVoorbeeld;
    std::function<bool(QPrintDialog&)> FToonPrintDialoog;
    // Where and when exports go (defaults: ExportMap() and the current time), and how the mail
    // program is started (default: StartMailProgramma).
    QString FExportMap;
    std::function<QDateTime()> FKlok;
    MailStarter FMailStarter;

    QPushButton* btnScherm = nullptr;   // "Toon op scherm"
    QPushButton* btnPrint = nullptr;    // "Print direct"
    QPushButton* btnAcrobat = nullptr;  // "Print Acrobat R"
    QPushButton* btnEmail = nullptr;    // "Email overzicht"
    QPushButton* btnAnnuleer = nullptr; // "Annuleer"

    void btnSchermClick();
    void btnPrintClick();
    void btnAcrobatClick();
    void btnEmailClick();

private:
    // Builds the report and closes the dialog; false (dialog closed too) when there is no report.
    bool Voorbereiden(RapportDocument& doc);
    // Exports the report; the file name, or empty after the failure has been shown.
    QString Exporteer(const RapportDocument& doc);

    Meldingen& FMeldingen;
    QString FProgrammaMap;
    std::function<QString()> FActiefGewas;
};
