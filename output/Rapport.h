#pragma once
// A printed report as positioned items on pages, in report pixels (96 per inch) measured from the
// top-left corner inside the page margins. One description serves the preview, paper, PDF and RTF,
// so what is shown, printed and exported cannot disagree.
#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <vector>

class QPaintDevice;
class QPainter;
class QPrinter;

struct RapportItem {
    enum class Soort { Tekst, Lijn, Kader, Afbeelding };
    Soort soort = Soort::Tekst;
    // Tekst: the text's box; a width of 0 makes the box as wide as the text (left-aligned) and
    // text never clips at its box. Lijn: from topLeft to bottomRight. Kader: a rectangle outline.
    // Afbeelding: the picture stretched over the box.
    QRectF vak;
    QString tekst;
    QString lettertype = QStringLiteral("Courier New");
    double punten = 10;
    bool vet = false;
    QColor kleur = Qt::black;
    Qt::Alignment uitlijning = Qt::AlignLeft | Qt::AlignTop;
    double lijndikte = 1; // report pixels, for Lijn and Kader
    QImage afbeelding;
};

struct RapportPagina {
    std::vector<RapportItem> items;

    // Texts; `breedte` 0 = as wide as the text. Returns the item so a caller may adjust it.
    RapportItem& tekst(double x, double y, const QString& tekst, double punten = 10, bool vet = false,
                       double breedte = 0, Qt::Alignment uitlijning = Qt::AlignLeft | Qt::AlignTop,
                       const QColor& kleur = Qt::black);
    RapportItem& lijn(double x1, double y1, double x2, double y2, double dikte = 1);
    RapportItem& kader(const QRectF& vak, double dikte = 1);
    RapportItem& afbeelding(const QRectF& vak, const QImage& beeld);
};

struct RapportDocument {
    QString documentNaam; // print job name, PDF title, viewer caption
    QPageLayout::Orientation orientatie = QPageLayout::Portrait;
    QString standaardLettertype = QStringLiteral("Courier New"); // for the RTF writer's font table
    std::vector<RapportPagina> paginas;

    RapportPagina& nieuwePagina() { return paginas.emplace_back(); }
    // Usable size of one page (A4 minus 9 mm margins left and right, 10 mm top and bottom) in report
    // pixels: 726 × 1047 portrait, 1054 × 718 landscape.
    double breedte() const;
    double hoogte() const;
};

// The page layout every report uses: A4, the margins above, the document's orientation.
QPageLayout RapportPaginaOpmaak(const RapportDocument& doc);

// The text height of one line in a font, in report pixels (for callers that stack lines).
double RapportRegelHoogte(const QString& lettertype, double punten, bool vet = false);

// Draws one page on a painter whose device is already set up; `schaal` maps report pixels to
// device pixels. Fonts keep their point size on any device.
void TekenRapportPagina(QPainter& p, const RapportPagina& pagina, double schaal);

// All pages on a printer (paper, PDF or the preview's printer); false when the painter cannot start.
bool DrukRapportAf(const RapportDocument& doc, QPrinter& printer);

// One page as an image at `dpi`, white background (tests, clipboard).
QImage RapportPaginaAlsAfbeelding(const RapportDocument& doc, int pagina, double dpi = 96);

// Sets fout to "Het <soort>-bestand "<bestand>" kon niet worden geschreven." and the cause on
// its own line; returns false. Shared by the PDF and RTF writers.
bool RapportNietGeschreven(const QString& soort, const QString& bestand, const QString& waarom,
                           QString* fout);

// The report as PDF in memory; false with a Dutch reason in `fout`.
bool RapportAlsPdf(const RapportDocument& doc, QByteArray& pdfInhoud, QString* fout = nullptr);

// Writes the report as PDF through the safe file writer (VeiligBestand.h): the old file stays whole
// on any failure and `fout` gets a Dutch message.
bool SchrijfRapportPdf(const RapportDocument& doc, const QString& bestand, QString* fout = nullptr);
