/*
 * Turns a report into an RTF document that imitates the fixed page layout with ordinary
 * paragraphs. Each page becomes a spacer paragraph that anchors the lines, boxes and pictures,
 * followed by one paragraph per text line, with tab stops for the horizontal positions and exact
 * spacing for the vertical ones. While the pages are written, a shared Tabellen hands out font and
 * colour numbers. The body is therefore built first and the header with the finished tables is put
 * in front of it. SchrijfRapportRtf passes the resulting bytes to the safe file writer.
 */
#include "RapportRtf.h"

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QtMath>
#include <algorithm>

#include "VeiligBestand.h"

namespace {

constexpr int cTwipsPerPx = 15;    // 1440 twips per inch, 96 report pixels per inch
constexpr int cEmuPerPx = 9525;    // 914400 EMU per inch
constexpr int cOndermarge = 400;   // a little less at the bottom, so a full page never spills over
constexpr double cZelfdeRegel = 3; // report pixels between tops that still count as one line

int Twips(double px) {
    return qRound(px * cTwipsPerPx);
}

// RTF text: backslash and braces escaped, control characters as spaces, everything past 7-bit
// ASCII as \uN? (signed 16-bit, surrogate pairs for characters beyond the basic plane).
void Tekst(QByteArray& uit, const QString& s) {
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            uit += '\\';
            uit += char(u);
        } else if (u < 0x20 || u == 0x7f) {
            uit += ' ';
        } else if (u < 0x80) {
            uit += char(u);
        } else {
            uit += "\\u" + QByteArray::number(int(int16_t(u))) + '?';
        }
    }
}

// Fonts and colours in order of first use. The numbers handed out are written into the body at
// once, so entries may be appended but not reordered or removed.
struct Tabellen {
    QStringList fonts;
    QList<QColor> kleuren; // index 1 onwards in the colour table (0 is "auto")

    int font(const QString& naam) {
        const int i = int(fonts.indexOf(naam));
        if (i >= 0)
            return i;
        fonts << naam;
        return int(fonts.size()) - 1;
    }
    // Colours are compared as opaque RGB, so two that differ only in alpha share an entry.
    int kleur(const QColor& k) {
        const QColor rgb = k.toRgb();
        for (int i = 0; i < kleuren.size(); ++i)
            if (kleuren[i].rgb() == rgb.rgb())
                return i + 1;
        kleuren << rgb;
        return int(kleuren.size());
    }
};

struct Tab {
    enum Soort { Links, Midden, Rechts } soort = Links;
    int positie = 0; // twips from the left margin
    const RapportItem* item = nullptr;
};

// Picks the point of the box that the tab stop must hold: its centre, right edge or left edge. A
// centred box from 0 to 726 gives 363 pixels, or 5445 twips. A box of width 0 has no centre or
// right edge to align to and counts as left-aligned. The clamp keeps the stop within the text
// width.
Tab TabVoor(const RapportItem& item, int breedte) {
    Tab t;
    t.item = &item;
    const QRectF& v = item.vak;
    const Qt::Alignment h = item.uitlijning & Qt::AlignHorizontal_Mask;
    if (v.width() > 0 && (h & Qt::AlignHCenter)) {
        t.soort = Tab::Midden;
        t.positie = Twips(v.center().x());
    } else if (v.width() > 0 && (h & Qt::AlignRight)) {
        t.soort = Tab::Rechts;
        t.positie = Twips(v.right());
    } else {
        t.positie = Twips(v.left());
    }
    t.positie = std::clamp(t.positie, 0, breedte);
    return t;
}

// The value goes in unescaped, because for a picture it is itself an RTF group; plain text would
// have to go through Tekst first.
QByteArray Eigenschap(const char* naam, const QByteArray& waarde) {
    return QByteArray("{\\sp{\\sn ") + naam + "}{\\sv " + waarde + "}}";
}

// Shape colours have red in the lowest byte: pure red is 255, pure blue 16711680.
int Bgr(const QColor& k) {
    const QColor c = k.toRgb();
    return c.red() + c.green() * 256 + c.blue() * 65536;
}

// A line, box or picture, placed relative to the page margins in front of the text.
QByteArray Vorm(const RapportItem& item, int volgnummer) {
    QRectF v = item.vak;
    bool flipH = false, flipV = false;
    // A line from (100, 50) to (20, 80) has width -80: it becomes the box (20, 50)-(100, 80) with
    // flipH set. Without the flip it would run along the other diagonal.
    if (item.soort == RapportItem::Soort::Lijn) {
        // A line runs from topLeft to bottomRight; a shape is a normalised box plus flips.
        flipH = v.width() < 0;
        flipV = v.height() < 0;
        v = v.normalized();
    }
    QByteArray s = "{\\shp{\\*\\shpinst";
    s += "\\shpleft" + QByteArray::number(Twips(v.left())) + "\\shptop" + QByteArray::number(Twips(v.top())) +
         "\\shpright" + QByteArray::number(Twips(v.right())) + "\\shpbottom" +
         QByteArray::number(Twips(v.bottom()));
    // The position is relative to the margins in two notations: the \shpbx and \shpby words for
    // older readers, and posrelh and posrelv, which the ignore words tell newer readers to use
    // instead. The z-order follows the sequence number, so later items lie on top.
    s +=
        "\\shpfhdr0\\shpbxmargin\\shpbxignore\\shpbymargin\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz" +
        QByteArray::number(volgnummer) + "\\shplid" + QByteArray::number(1025 + volgnummer);
    s += Eigenschap("posrelh", "0") + Eigenschap("posrelv", "0");
    switch (item.soort) {
    case RapportItem::Soort::Lijn:
        s += Eigenschap("shapeType", "20") + Eigenschap("fFlipH", flipH ? "1" : "0") +
             Eigenschap("fFlipV", flipV ? "1" : "0");
        break;
    case RapportItem::Soort::Kader:
        s += Eigenschap("shapeType", "1") + Eigenschap("fFilled", "0");
        break;
    // Afbeelding: \picw and \pich give the size of the image itself, \picwgoal and \pichgoal the
    // box it is stretched over.
    default: {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        item.afbeelding.save(&buf, "PNG");
        QByteArray pict = "{\\pict\\pngblip\\picw" + QByteArray::number(item.afbeelding.width()) + "\\pich" +
                          QByteArray::number(item.afbeelding.height()) + "\\picwgoal" +
                          QByteArray::number(Twips(v.width())) + "\\pichgoal" +
                          QByteArray::number(Twips(v.height())) + "\n";
        const QByteArray hex = png.toHex();
        // Breaks the hex into rows of 128 digits, 64 bytes each; readers skip the line breaks.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            pict += hex.mid(i, 128) + '\n';
        pict += '}';
        s += Eigenschap("shapeType", "75") + Eigenschap("fLine", "0") + Eigenschap("pib", pict);
        break;
    }
    }
    if (item.soort != RapportItem::Soort::Afbeelding)
        s += Eigenschap("lineColor", QByteArray::number(Bgr(item.kleur))) +
             Eigenschap("lineWidth", QByteArray::number(qRound(item.lijndikte * cEmuPerPx)));
    s += "}}";
    return s;
}

void Pagina(QByteArray& uit, const RapportPagina& pagina, bool eerste, int breedte, Tabellen& tab) {
    // Texts by line, in reading order: texts whose tops lie within a few pixels share a line.
    std::vector<const RapportItem*> teksten;
    QByteArray vormen;
    int volgnummer = 0;
    for (const RapportItem& item : pagina.items) {
        // Empty texts and null pictures are left out, so they create no paragraph, tab stop or
        // empty shape.
        if (item.soort == RapportItem::Soort::Tekst) {
            if (!item.tekst.isEmpty())
                teksten.push_back(&item);
        } else if (item.soort != RapportItem::Soort::Afbeelding || !item.afbeelding.isNull()) {
            vormen += Vorm(item, ++volgnummer) + '\n';
        }
    }
    // The sort is stable, so texts with equal tops keep the order in which they were added.
    std::stable_sort(teksten.begin(), teksten.end(),
                     [](const RapportItem* a, const RapportItem* b) { return a->vak.top() < b->vak.top(); });
    std::vector<std::pair<double, std::vector<const RapportItem*>>> regels;
    for (const RapportItem* item : teksten) {
        // The distance is measured from the first top of the line, not from the previous text, so
        // a line cannot creep downwards: of the tops 10, 12 and 14 the last starts a new line.
        if (regels.empty() || item->vak.top() > regels.back().first + cZelfdeRegel)
            regels.push_back({item->vak.top(), {}});
        regels.back().second.push_back(item);
    }

    // The page opens with a spacer of exact height down to the first line; it also anchors the
    // page's shapes, so they land on this page.
    const int eersteTop = regels.empty() ? 0 : Twips(regels.front().first);
    // A negative \sl means an exact height, whereas 0 would mean automatic spacing; hence the
    // minimum of 20 twips, also for a page without texts.
    const int spacer = std::max(20, eersteTop);
    uit += "\\pard\\plain";
    if (!eerste)
        uit += "\\pagebb";
    uit += "\\sb0\\sa0\\sl-" + QByteArray::number(spacer) + "\\slmult0\\fs2 " + vormen + "\\par\n";
    // Twips below the top margin that the paragraphs written so far take up.
    int cursor = spacer;

    for (const auto& [y, items] : regels) {
        std::vector<Tab> tabs;
        double hoogte = 0;
        for (const RapportItem* item : items) {
            tabs.push_back(TabVoor(*item, breedte));
            hoogte = std::max(hoogte, item->vak.height() > 0
                                          ? item->vak.height()
                                          : RapportRegelHoogte(item->lettertype, item->punten, item->vet));
        }
        std::stable_sort(tabs.begin(), tabs.end(),
                         [](const Tab& a, const Tab& b) { return a.positie < b.positie; });
        const int top = Twips(y);
        const int h = std::max(Twips(hoogte), 20);
        // The space before is the gap between the cursor and the wanted top. With the cursor at
        // 324, a top of 330 gives \sb6. A top of 300 gives \sb0: paragraphs cannot overlap, so
        // that line moves down and the cursor continues from 324.
        uit += "\\pard\\plain\\sb" + QByteArray::number(std::max(0, top - cursor)) + "\\sa0\\sl-" +
               QByteArray::number(h) + "\\slmult0";
        cursor = std::max(cursor, top) + h;
        // A text at the margin needs no stop; every other text gets its own (one per position).
        std::vector<bool> metTab(tabs.size(), false);
        // Lies below every clamped position, so a first stop at 0 is not taken for a repeat.
        int vorige = -1;
        for (size_t i = 0; i < tabs.size(); ++i) {
            if (i == 0 && tabs[i].soort == Tab::Links && tabs[i].positie == 0)
                continue;
            if (tabs[i].positie == vorige)
                continue; // same position: follows the previous text after a space
            metTab[i] = true;
            vorige = tabs[i].positie;
            if (tabs[i].soort == Tab::Midden)
                uit += "\\tqc";
            else if (tabs[i].soort == Tab::Rechts)
                uit += "\\tqr";
            uit += "\\tx" + QByteArray::number(tabs[i].positie);
        }
        uit += ' ';
        // Each \tab moves to the next stop, so this loop must follow the same sorted order and the
        // same metTab choices as the one that declared the stops.
        for (size_t i = 0; i < tabs.size(); ++i) {
            const RapportItem& item = *tabs[i].item;
            if (metTab[i])
                uit += "\\tab";
            else if (i > 0)
                uit += ' ';
            // \fs counts half points, so 10 pt is written as \fs20. The braces confine font, bold
            // and colour to this text.
            uit += "{\\f" + QByteArray::number(tab.font(item.lettertype)) + "\\fs" +
                   QByteArray::number(qRound(item.punten * 2)) + (item.vet ? "\\b" : "") + "\\cf" +
                   QByteArray::number(tab.kleur(item.kleur)) + ' ';
            Tekst(uit, item.tekst);
            uit += '}';
        }
        uit += "\\par\n";
    }
}

} // namespace

QByteArray RapportAlsRtf(const RapportDocument& doc) {
    Tabellen tab;
    // Fixed first entries: Courier New is font 0, Arial font 1 and black colour 1, whatever the
    // pages use. The default font gets a new entry only when it is neither of these.
    tab.font(QStringLiteral("Courier New"));
    tab.font(QStringLiteral("Arial"));
    tab.font(doc.standaardLettertype);
    tab.kleur(Qt::black);

    const bool liggend = doc.orientatie == QPageLayout::Landscape;
    // Millimetres to twips: 210 x 297 becomes 11906 x 16838 after rounding.
    QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter) / 25.4 * 1440;
    if (liggend)
        a4.transpose();
    const int paperw = qRound(a4.width()), paperh = qRound(a4.height());
    // The printed report's own margins, so positions relative to them mean the same here.
    const QMarginsF marge = RapportPaginaOpmaak(doc).margins(QPageLayout::Millimeter) / 25.4 * 1440;
    const int zijMarge = qRound(marge.left()), bovenMarge = qRound(marge.top());
    // The left margin is used on both sides, here and in \margr, so this relies on the page layout
    // having equal side margins. With 9 mm that is 510 twips each, leaving 10886.
    const int breedte = paperw - 2 * zijMarge;

    QByteArray body;
    for (size_t i = 0; i < doc.paginas.size(); ++i)
        Pagina(body, doc.paginas[i], i == 0, breedte, tab);

    QByteArray uit = "{\\rtf1\\ansi\\ansicpg1252\\deff" +
                     QByteArray::number(tab.font(doc.standaardLettertype)) + "\\uc1\n{\\fonttbl";
    for (int i = 0; i < tab.fonts.size(); ++i) {
        // The font family is judged by name alone: anything without "Courier" in it is declared as
        // proportional sans serif.
        const bool mono = tab.fonts[i].contains(QLatin1String("Courier"), Qt::CaseInsensitive);
        uit +=
            "{\\f" + QByteArray::number(i) + (mono ? "\\fmodern\\fprq1" : "\\fswiss\\fprq2") + "\\fcharset0 ";
        Tekst(uit, tab.fonts[i]);
        uit += ";}";
    }
    // The lone semicolon is the empty entry 0, which makes the first stored colour number 1, as
    // Tabellen::kleur counts.
    uit += "}\n{\\colortbl;";
    for (const QColor& k : tab.kleuren)
        uit += "\\red" + QByteArray::number(k.red()) + "\\green" + QByteArray::number(k.green()) + "\\blue" +
               QByteArray::number(k.blue()) + ';';
    uit += "}\n{\\info{\\title ";
    Tekst(uit, doc.documentNaam);
    uit += "}}\n";
    const QByteArray w = QByteArray::number(paperw), h = QByteArray::number(paperh),
                     m = QByteArray::number(zijMarge), mt = QByteArray::number(bovenMarge),
                     mb = QByteArray::number(cOndermarge);
    // Paper size and margins are written for the document and again for its section, with the same
    // values. Width and height are already swapped for landscape; the landscape words come on top
    // of that.
    uit += "\\paperw" + w + "\\paperh" + h + "\\margl" + m + "\\margr" + m + "\\margt" + mt + "\\margb" + mb +
           (liggend ? "\\landscape" : "") + "\\deftab720\\viewkind1\n";
    uit += "\\sectd" + QByteArray(liggend ? "\\lndscpsxn" : "") + "\\pgwsxn" + w + "\\pghsxn" + h +
           "\\marglsxn" + m + "\\margrsxn" + m + "\\margtsxn" + mt + "\\margbsxn" + mb + "\n";
    uit += body;
    uit += "}\n";
    return uit;
}

bool SchrijfRapportRtf(const RapportDocument& doc, const QString& bestand, QString* fout) {
    auto mislukt = [&](const QString& waarom) {
        return RapportNietGeschreven(QStringLiteral("RTF"), bestand, waarom, fout);
    };
    // Refused before anything is written, as the result would be a document with only a header.
    if (doc.paginas.empty())
        return mislukt(QStringLiteral("Het rapport heeft geen pagina's."));
    QString waarom;
    if (!SchrijfBestandVeilig(bestand, RapportAlsRtf(doc), &waarom))
        return mislukt(waarom);
    return true;
}
