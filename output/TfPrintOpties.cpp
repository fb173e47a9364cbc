/*
 * Offers one report as a preview, a print, a file to open or a mail attachment. The four output
 * handlers start with Voorbereiden, which builds the report through FReport and accepts the
 * dialog, so all that follows runs after this dialog has closed. The open and mail routes then
 * share Exporteer, where an empty name means the error has already been shown. FToonVoorbeeld,
 * FToonPrintDialoog and FOpenMetBureaublad replace the real step only when set.
 */
#include "TfPrintOpties.h"

#include "Mail.h"
#include <QDir>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include "Meldingen.h"
#include "RapportExport.h"

TfPrintOpties::TfPrintOpties(Meldingen& meldingen, const QString& sProgrammaMap,
                             std::function<QString()> actiefGewas, QWidget* parent)
    : QDialog(parent), FMeldingen(meldingen), FProgrammaMap(sProgrammaMap),
      FActiefGewas(std::move(actiefGewas)) {
    setObjectName(QStringLiteral("fPrintOpties"));
    setWindowTitle(QStringLiteral("Print opties"));
    auto* rij = new QHBoxLayout(this);
    auto knop = [&](const QString& tekst, const char* naam) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QLatin1String(naam));
        // QPushButtons in a QDialog are auto-default, so the focused one would take Enter; with
        // that off, Enter goes to btnScherm, the default set below.
        b->setAutoDefault(false);
        b->setMinimumHeight(40);
        rij->addWidget(b);
        return b;
    };
    btnScherm = knop(QStringLiteral("Toon op scherm"), "btnScherm");
    btnPrint = knop(QStringLiteral("Print direct"), "btnPrint");
    btnAcrobat = knop(QStringLiteral("Print Acrobat R"), "btnAcrobat");
    btnEmail = knop(QStringLiteral("Email overzicht"), "btnEmail");
    btnAnnuleer = knop(QStringLiteral("Annuleer"), "btnAnnuleer");
    btnScherm->setDefault(true);
    connect(btnScherm, &QPushButton::clicked, this, &TfPrintOpties::btnSchermClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfPrintOpties::btnPrintClick);
    connect(btnAcrobat, &QPushButton::clicked, this, &TfPrintOpties::btnAcrobatClick);
    connect(btnEmail, &QPushButton::clicked, this, &TfPrintOpties::btnEmailClick);
    connect(btnAnnuleer, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfPrintOpties::Voorbereiden(RapportDocument& doc) {
    // FReport runs before accept(), while the dialog is still open. Without FReport, doc keeps its
    // old value and the caller stops on false.
    if (FReport)
        doc = FReport();
    accept();
    return bool(FReport);
}

void TfPrintOpties::btnSchermClick() {
    RapportDocument doc;
    if (!Voorbereiden(doc))
        return;
    // This dialog is already accepted here, so the preview hangs under the parent window instead.
    QPrintPreviewDialog voorbeeld(parentWidget());
    voorbeeld.setWindowTitle(doc.documentNaam);
    voorbeeld.printer()->setPageLayout(RapportPaginaOpmaak(doc));
    voorbeeld.printer()->setDocName(doc.documentNaam);
    // paintRequested can come more than once, for instance after a page setting changes, and draws
    // the same doc again. doc is captured by reference, so the preview must be finished before
    // this method returns.
    connect(&voorbeeld, &QPrintPreviewDialog::paintRequested, &voorbeeld,
            [&doc](QPrinter* printer) { DrukRapportAf(doc, *printer); });
    if (FToonVoorbeeld)
        FToonVoorbeeld(voorbeeld);
    else
        voorbeeld.exec();
}

void TfPrintOpties::btnPrintClick() {
    RapportDocument doc;
    if (!Voorbereiden(doc))
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(RapportPaginaOpmaak(doc));
    printer.setDocName(doc.documentNaam);
    // The dialog edits printer itself, so the choices made in it are what DrukRapportAf prints
    // with. Cancelling is not a failure and shows no message.
    QPrintDialog dlg(&printer, parentWidget());
    const bool ok = FToonPrintDialoog ? FToonPrintDialoog(dlg) : dlg.exec() == QDialog::Accepted;
    if (!ok)
        return;
    if (!DrukRapportAf(doc, printer))
        FMeldingen.fout(QStringLiteral("Het rapport \"%1\" kon niet worden afgedrukt.\n"
                                       "Controleer de printer en probeer het opnieuw.")
                            .arg(doc.documentNaam)
                            .toStdString());
}

QString TfPrintOpties::Exporteer(const RapportDocument& doc) {
    // The crop is asked for at export time, not when the dialog is made; without FActiefGewas it
    // is passed as an empty string.
    const ExportUitkomst u =
        ExporteerRapport(doc, FActiefGewas ? FActiefGewas() : QString(), FProgrammaMap, FExportMap, FKlok);
    if (!u.ok) {
        FMeldingen.fout(u.fout.toStdString());
        return {};
    }
    return u.bestand;
}

void TfPrintOpties::btnAcrobatClick() {
    RapportDocument doc;
    if (!Voorbereiden(doc))
        return;
    const QString bestand = Exporteer(doc);
    if (bestand.isEmpty())
        return;
    // The PDF viewer cannot show an RTF file: the desktop's word processor opens it, and where
    // there is none the grower learns where the file is.
    if (bestand.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive)) {
        // The opener's own result counts (as for mail): it may start and still fail.
        const bool geopend = FOpenMetBureaublad ? FOpenMetBureaublad(bestand) : OpenMetBureaublad(bestand);
        // The file is already saved at this point, so a failed opening is shown as information
        // with the path, not as an error.
        if (!geopend)
            FMeldingen.informatie(
                QStringLiteral("Het overzicht kon niet worden geopend: er is geen programma "
                               "dat RTF-bestanden opent, of het gaf een fout.\n\n"
                               "Het overzicht is opgeslagen als:\n%1\n"
                               "Open het met een tekstverwerker.")
                    .arg(QDir::toNativeSeparators(bestand))
                    .toStdString());
        // RTF files stop here whether or not they opened, so ShowBladen gets only the other
        // exports.
        return;
    }
    if (ShowBladen)
        ShowBladen(bestand, FReportPDFCaption);
}

void TfPrintOpties::btnEmailClick() {
    RapportDocument doc;
    if (!Voorbereiden(doc))
        return;
    const QString bestand = Exporteer(doc);
    if (!bestand.isEmpty())
        MailOverzicht(bestand, FProgrammaMap, FMeldingen, FMailStarter);
}
