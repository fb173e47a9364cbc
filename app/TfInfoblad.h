#pragma once
// The document viewer: one PDF (a safety data sheet, a manual or an exported report) in a window
// of its own, captioned with the document's caption.
#include <QDialog>
#include <QString>

class Meldingen;
class QPdfDocument;
class QPdfView;
class QPushButton;

class TfInfoblad : public QDialog {
    Q_OBJECT
public:
    TfInfoblad(Meldingen& meldingen, QWidget* parent = nullptr);

    QPdfView* pdfBladen = nullptr;
    QPushButton* btnSluiten = nullptr;
    QString cPDFFilename; // the file to show; loaded when the window is shown

    QPdfDocument* document() const { return FDocument; }
    // Whether the last showing loaded the file.
    bool Geladen() const { return FGeladen; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void LaadBestand();

    Meldingen& FMeldingen;
    QPdfDocument* FDocument = nullptr;
    bool FGeladen = false;
};
