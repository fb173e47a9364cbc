/*
 * Draws report pages from recorded items, so that printer, PDF and screen image share one layout.
 * The methods of RapportPagina append texts, lines, frames and images in report pixels of 1/96
 * inch, measured from the corner inside the margins. TekenRapportPagina later replays them in the
 * order they were added, a later item lying over an earlier one. Each output supplies a painter
 * and a scale from report pixels to its own device units. That scale holds because the page size
 * and the page layout are built from the same margin constants.
 */
#include "Rapport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QtMath>

#include "VeiligBestand.h"

namespace {

constexpr double cRapportDpi = 96;
// Left and right 9 mm: the tank recipe's second column ends at 720 report pixels, which must fit
// a portrait page (192 mm = 725 px); top and bottom 10 mm.
constexpr double cMargeMm = 10;
constexpr double cZijMargeMm = 9;

QSizeF PaginaMaat(QPageLayout::Orientation o) {
    // A4 in millimetres minus both margins, in report pixels.
    QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // Turned before the margins come off: 9 mm stays left and right, so landscape leaves 279 x 190
    // mm, about 1054 x 718 report pixels.
    if (o == QPageLayout::Landscape)
        mm.transpose();
    return {(mm.width() - 2 * cZijMargeMm) / 25.4 * cRapportDpi,
            (mm.height() - 2 * cMargeMm) / 25.4 * cRapportDpi};
}

} // namespace

RapportItem& RapportPagina::tekst(double x, double y, const QString& t, double punten, bool vet,
                                  double breedte, Qt::Alignment uitlijning, const QColor& kleur) {
    RapportItem& i = items.emplace_back();
    i.soort = RapportItem::Soort::Tekst;
    // The height is measured with the item's initial typeface. A caller that changes lettertype
    // through the returned reference keeps this height.
    i.vak = QRectF(x, y, breedte, RapportRegelHoogte(i.lettertype, punten, vet));
    i.tekst = t;
    i.punten = punten;
    i.vet = vet;
    i.uitlijning = uitlijning;
    i.kleur = kleur;
    return i;
}

RapportItem& RapportPagina::lijn(double x1, double y1, double x2, double y2, double dikte) {
    RapportItem& i = items.emplace_back();
    i.soort = RapportItem::Soort::Lijn;
    // The corners are the end points, so width or height may be negative for a line running left
    // or up. Normalizing this rectangle would turn some slanted lines the other way.
    i.vak = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    i.lijndikte = dikte;
    return i;
}

RapportItem& RapportPagina::kader(const QRectF& vak, double dikte) {
    RapportItem& i = items.emplace_back();
    i.soort = RapportItem::Soort::Kader;
    i.vak = vak;
    i.lijndikte = dikte;
    return i;
}

RapportItem& RapportPagina::afbeelding(const QRectF& vak, const QImage& beeld) {
    RapportItem& i = items.emplace_back();
    i.soort = RapportItem::Soort::Afbeelding;
    i.vak = vak;
    i.afbeelding = beeld;
    return i;
}

double RapportDocument::breedte() const {
    return PaginaMaat(orientatie).width();
}
double RapportDocument::hoogte() const {
    return PaginaMaat(orientatie).height();
}

QPageLayout RapportPaginaOpmaak(const RapportDocument& doc) {
    return QPageLayout(QPageSize(QPageSize::A4), doc.orientatie,
                       QMarginsF(cZijMargeMm, cMargeMm, cZijMargeMm, cMargeMm), QPageLayout::Millimeter);
}

double RapportRegelHoogte(const QString& lettertype, double punten, bool vet) {
    QFont f(lettertype);
    f.setPointSizeF(punten);
    f.setBold(vet);
    // Measured at 72 dpi-independent terms: the line spacing of a font in points, in report pixels.
    QFontMetricsF fm(f);
    // Dividing by the font dpi removes the screen from the result: a height of 20 at 120 dpi is 12
    // points, which gives 16 report pixels.
    const double ptHoogte = fm.height() * 72.0 / fm.fontDpi();
    return ptHoogte * cRapportDpi / 72.0;
}

void TekenRapportPagina(QPainter& p, const RapportPagina& pagina, double schaal) {
    // One painter draws all pages of a document; without the save and restore the scale would
    // multiply from page to page.
    p.save();
    p.scale(schaal, schaal);
    // For example, 10 points at 600 dpi is set as 1.6 points, or 13.3 units; a scale of about 6.25
    // brings that to 83.3 dots, again 10/72 inch.
    const double deviceDpi = p.device() ? p.device()->logicalDpiY() : cRapportDpi;
    for (const RapportItem& item : pagina.items) {
        switch (item.soort) {
        case RapportItem::Soort::Tekst: {
            QFont f(item.lettertype);
            f.setStyleHint(item.lettertype.contains(QLatin1String("Courier"), Qt::CaseInsensitive)
                               ? QFont::TypeWriter
                               : QFont::SansSerif);
            // A point size is taken at the device's dpi; scaled this way the glyphs measure
            // punten/72 inch in report pixels, so they grow and shrink with the page like the rest.
            f.setPointSizeF(item.punten * cRapportDpi / deviceDpi);
            f.setBold(item.vet);
            p.setFont(f);
            p.setPen(item.kleur);
            QRectF vak = item.vak;
            Qt::Alignment a = item.uitlijning;
            // Width 0 means text running freely from x. The box is made very wide, so right or
            // centred alignment would throw the text off the page; only the vertical alignment is
            // kept.
            if (vak.width() <= 0) {
                vak.setWidth(1e5);
                a = (a & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
            }
            // Text wider than its box runs on past it and is neither wrapped nor cut, so callers
            // must shorten or break it beforehand.
            p.drawText(vak, int(a) | Qt::TextDontClip | Qt::TextSingleLine, item.tekst);
            break;
        }
        case RapportItem::Soort::Lijn:
            p.setPen(QPen(item.kleur, item.lijndikte));
            p.drawLine(item.vak.topLeft(), item.vak.bottomRight());
            break;
        case RapportItem::Soort::Kader:
            p.setPen(QPen(item.kleur, item.lijndikte));
            p.setBrush(Qt::NoBrush);
            p.drawRect(item.vak);
            break;
        case RapportItem::Soort::Afbeelding:
            // The image is stretched to fill its box; proportions are kept only if the caller's
            // box has them.
            if (!item.afbeelding.isNull())
                p.drawImage(item.vak, item.afbeelding);
            break;
        }
    }
    p.restore();
}

bool DrukRapportAf(const RapportDocument& doc, QPrinter& printer) {
    printer.setPageLayout(RapportPaginaOpmaak(doc));
    if (!doc.documentNaam.isEmpty()) {
        printer.setDocName(doc.documentNaam);
    }
    QPainter p;
    if (!p.begin(&printer))
        return false;
    // Only the width is needed: the painter's origin already lies inside the margins. At 600 dpi,
    // 192 mm is about 4535 dots, divided by 725.7 a scale of about 6.25.
    const QRectF doel = printer.pageLayout().paintRectPixels(printer.resolution());
    const double schaal = doel.width() / doc.breedte();
    for (size_t i = 0; i < doc.paginas.size(); ++i) {
        // Starting the painter opens the first page, so a new one is requested only from the
        // second page on.
        if (i > 0 && !printer.newPage()) {
            p.end();
            return false;
        }
        TekenRapportPagina(p, doc.paginas[i], schaal);
    }
    return p.end();
}

QImage RapportPaginaAlsAfbeelding(const RapportDocument& doc, int pagina, double dpi) {
    const double schaal = dpi / cRapportDpi;
    QImage beeld(QSize(qCeil(doc.breedte() * schaal), qCeil(doc.hoogte() * schaal)), QImage::Format_RGB32);
    const int dpm = qRound(dpi / 0.0254);
    // The resolution must be set before drawing, because TekenRapportPagina derives the font size
    // from the device's dpi; otherwise text would not match the scaled boxes.
    beeld.setDotsPerMeterX(dpm);
    beeld.setDotsPerMeterY(dpm);
    beeld.fill(Qt::white);
    // A page number out of range gives a blank white sheet of the normal size, not a null image.
    if (pagina < 0 || pagina >= int(doc.paginas.size()))
        return beeld;
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    TekenRapportPagina(p, doc.paginas[size_t(pagina)], schaal);
    return beeld;
}

// Returns false in every case, so a caller can report and fail in one return statement; fout may
// be null.
bool RapportNietGeschreven(const QString& soort, const QString& bestand, const QString& waarom,
                           QString* fout) {
    if (fout)
        *fout = QStringLiteral("Het %1-bestand \"%2\" kon niet worden geschreven.\n%3")
                    .arg(soort, QDir::toNativeSeparators(bestand), waarom);
    return false;
}

bool RapportAlsPdf(const RapportDocument& doc, QByteArray& pdfInhoud, QString* fout) {
    pdfInhoud.clear();
    // Every failure leaves pdfInhoud empty, so a partial PDF is not mistaken for a result.
    auto mislukt = [&](const QString& waarom) {
        pdfInhoud.clear();
        if (fout)
            *fout = waarom;
        return false;
    };
    if (doc.paginas.empty())
        return mislukt(QStringLiteral("Het rapport heeft geen pagina's."));
    // Made in memory first: the file is written in one checked step (VeiligBestand.h).
    QBuffer buffer(&pdfInhoud);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(600);
    pdf.setTitle(doc.documentNaam);
    pdf.setCreator(QStringLiteral("meststof"));
    pdf.setPageLayout(RapportPaginaOpmaak(doc));
    // Declared after the writer and buffer, so it is destroyed before them on an early return.
    QPainter p;
    if (!p.begin(&pdf))
        return mislukt(QStringLiteral("De PDF-schrijver kon niet starten."));
    const QRectF doel = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const double schaal = doel.width() / doc.breedte();
    for (size_t i = 0; i < doc.paginas.size(); ++i) {
        if (i > 0 && !pdf.newPage()) {
            p.end();
            return mislukt(QStringLiteral("Een nieuwe pagina kon niet worden begonnen."));
        }
        TekenRapportPagina(p, doc.paginas[i], schaal);
    }
    // Ending the painter writes the closing part of the PDF; until then the bytes in pdfInhoud are
    // incomplete.
    if (!p.end())
        return mislukt(QStringLiteral("Het schrijven van de PDF is mislukt."));
    return true;
}

bool SchrijfRapportPdf(const RapportDocument& doc, const QString& bestand, QString* fout) {
    QByteArray inhoud;
    QString waarom;
    // The file step is skipped when the PDF could not be made, and waarom holds the reason from
    // whichever step failed.
    if (!RapportAlsPdf(doc, inhoud, &waarom) || !SchrijfBestandVeilig(bestand, inhoud, &waarom))
        return RapportNietGeschreven(QStringLiteral("PDF"), bestand, waarom, fout);
    return true;
}
