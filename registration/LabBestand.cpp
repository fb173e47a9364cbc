/*
 * Reads a table of analyses from a file or the clipboard into a LabTabel: header, optional units
 * row and data rows. LeesLabBestand fetches the bytes and LeesLabInhoud tells an xlsx from text by
 * how they begin. LeesXlsx and LeesTekstTabel then each build a list of rows with a parallel list
 * of row numbers in the source, and both end in Verdeel, which finds the header and drops blank
 * rows. A failure returns false with a Dutch message in fout, and bounds on size, rows, columns
 * and cell length are kept while reading.
 */
#include "LabBestand.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <zip.h>

#include <cerrno>
#include <memory>

#include "LabEenheden.h"
#include "VeiligBestand.h"

namespace {

// Windows-1252 in 0x80-0x9F, where it differs from Latin-1 (undefined bytes keep their Latin-1 code).
constexpr char16_t kCp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only the 32 codes from 0x80 to 0x9F go through the table; the others equal their Unicode code
// point. Byte 0x80 takes entry 0, the euro sign.
QString Windows1252(const QByteArray& b) {
    QString s;
    s.reserve(b.size());
    for (const char c : b) {
        // Where char is signed, a byte from 0x80 up would be negative and miss the range test,
        // hence the cast.
        const auto u = static_cast<unsigned char>(c);
        s += (u >= 0x80 && u < 0xA0) ? QChar(kCp1252[u - 0x80]) : QChar(u);
    }
    return s;
}

// True when the callback answers false. It gets the progress in thousandths: 512 of 2048 gives
// 250. An empty callback never stops the reading, and a total of 0 is kept out of the division.
bool Stop(const LabVoortgang& v, qint64 gedaan, qint64 totaal) {
    return v && totaal > 0 && !v(static_cast<int>(gedaan * 1000 / totaal));
}

QString Gestopt() {
    return QStringLiteral("Het inlezen is afgebroken; er is niets opgeslagen.");
}

// The first row (of the first 30) of which at least two cells name something the program knows.
int KopRij(const std::vector<QStringList>& cellen) {
    const int n = std::min<int>(30, static_cast<int>(cellen.size()));
    for (int i = 0; i < n; ++i) {
        int herkend = 0;
        for (const QString& c : cellen[size_t(i)])
            if (!DuidKolomKop(c.trimmed().toStdString()).doel.empty())
                ++herkend;
        // Two known names are asked for, so a title line with a single one is passed over.
        if (herkend >= 2)
            return i;
    }
    return -1;
}

// Blank cells are skipped and "-" passes as a unit, but one other unknown text rejects the row. A
// row of blanks alone is no units row either.
bool IsEenheidRij(const QStringList& rij) {
    int n = 0;
    for (const QString& c : rij) {
        if (c.trimmed().isEmpty())
            continue;
        if (CanoniekeEenheid(c.trimmed().toStdString()).empty() && c.trimmed() != QLatin1String("-"))
            return false;
        ++n;
    }
    return n > 0;
}

// Splits the rows read into header, units and data; false when no header row is found.
bool Verdeel(std::vector<QStringList>&& cellen, std::vector<int>&& regels, LabTabel& uit, QString& fout,
             const QString& sWaar) {
    const int k = KopRij(cellen);
    if (k < 0) {
        fout = QStringLiteral(
                   "%1 heeft geen kopregel: in de eerste 30 regels staat geen regel met kolomnamen die het "
                   "programma kent (zoals NO3, K, Ca, EC of pH).")
                   .arg(sWaar);
        return false;
    }
    // Line breaks and runs of blanks inside a header cell become one space.
    uit.koppen = cellen[size_t(k)];
    for (QString& c : uit.koppen)
        c = c.simplified();
    size_t begin = size_t(k) + 1;
    // The header may be the last row, so the bound is tested first.
    if (begin < cellen.size() && IsEenheidRij(cellen[begin])) {
        uit.eenheden = cellen[begin];
        for (QString& c : uit.eenheden)
            c = c.trimmed();
        // The units are padded so that each header index is valid in eenheden too.
        while (uit.eenheden.size() < uit.koppen.size())
            uit.eenheden << QString();
        ++begin;
    }
    uit.rijen.clear();
    uit.regelNummers.clear();
    for (size_t i = begin; i < cellen.size(); ++i) {
        QStringList& r = cellen[i];
        bool leeg = true;
        for (const QString& c : r)
            if (!c.trimmed().isEmpty())
                leeg = false;
        if (leeg)
            continue;
        // Short rows are filled up to the width of the header; longer rows keep their extra cells.
        // Code that walks the headers can therefore index a row without a check.
        while (r.size() < uit.koppen.size())
            r << QString();
        uit.rijen.push_back(std::move(r));
        // Stored in step with rijen. It keeps the number from the source, so skipped blank rows do
        // not shift the numbers of later ones.
        uit.regelNummers.push_back(regels[i]);
    }
    // A header without data rows below it still succeeds, with rijen empty.
    return true;
}

// The decimal sign of the number cells: the one that most cells with one sign use.
QChar Decimaalteken(const std::vector<QStringList>& cellen, QChar cScheiding) {
    // When commas separate the cells, the point is taken without counting.
    if (cScheiding == u',')
        return u'.';
    // The whole cell must be one number with one sign: "<0,05" and ",5" count for the comma, while
    // "1.234,5" fits neither pattern and is not counted.
    static const QRegularExpression komma(QStringLiteral("^\\s*[-+<]?\\s*\\d*,\\d+\\s*$"));
    static const QRegularExpression punt(QStringLiteral("^\\s*[-+<]?\\s*\\d*\\.\\d+\\s*$"));
    int nKomma = 0, nPunt = 0;
    const size_t n = std::min<size_t>(cellen.size(), 2000);
    for (size_t i = 0; i < n; ++i)
        for (const QString& c : cellen[i]) {
            if (komma.match(c).hasMatch())
                ++nKomma;
            else if (punt.match(c).hasMatch())
                ++nPunt;
        }
    // A tie gives the comma, also when no cell has decimals at all.
    return nPunt > nKomma ? u'.' : u',';
}

// The separator of a text table: the one of ; tab , | that splits the first lines most evenly.
QChar Scheidingsteken(const QString& tekst) {
    const QStringList regels = tekst.left(20000).split(u'\n');
    QChar beste = u';';
    int besteScore = 0;
    for (const QChar c : {QChar(u'\t'), QChar(u';'), QChar(u','), QChar(u'|')}) {
        int score = 0;
        for (int i = 0; i < std::min<int>(40, regels.size()); ++i) {
            bool inAanhaling = false;
            int n = 0;
            for (const QChar x : regels[i]) {
                // Separators between quotes belong to the text of a cell and are not counted.
                if (x == u'"')
                    inAanhaling = !inAanhaling;
                else if (x == c && !inAanhaling)
                    ++n;
            }
            score = std::max(score, n);
        }
        // Only a higher score replaces the choice, so on a tie the sign earlier in the list wins.
        // If none of them occurs, the semicolon stays.
        if (score > besteScore) {
            besteScore = score;
            beste = c;
        }
    }
    return beste;
}

// Walks the text once, character by character: cel grows into rij, and rij into cellen. The
// variable regel follows the line in the text, and rijBegin holds the line on which the current
// row started, which differs when a quoted cell spans lines.
bool LeesTekstTabel(const QString& tekst, QChar cScheiding, LabTabel& uit, QString& fout,
                    const QString& sWaar, const LabVoortgang& voortgang) {
    std::vector<QStringList> cellen;
    std::vector<int> regels;
    QStringList rij;
    QString cel;
    bool inAanhaling = false;
    int regel = 1, rijBegin = 1;
    const qsizetype n = tekst.size();
    // Closes the current cell. The bounds on length and columns are tested here, so every cell
    // passes them, including the last one of a row.
    const auto eindCel = [&]() -> bool {
        if (cel.size() > cLabMaxCel) {
            fout = QStringLiteral(
                       "%1, regel %2: een cel is langer dan %3 tekens; dit is geen tabel met analyses.")
                       .arg(sWaar)
                       .arg(regel)
                       .arg(cLabMaxCel);
            return false;
        }
        rij << cel;
        cel.clear();
        if (rij.size() > cLabMaxKolommen) {
            fout = QStringLiteral("%1, regel %2: meer dan %3 kolommen.")
                       .arg(sWaar)
                       .arg(regel)
                       .arg(cLabMaxKolommen);
            return false;
        }
        return true;
    };
    // Closes the last cell before storing the row, as no separator follows it. The clear() after
    // the move puts rij back in a known empty state.
    const auto eindRij = [&]() -> bool {
        if (!eindCel())
            return false;
        cellen.push_back(std::move(rij));
        regels.push_back(rijBegin);
        rij.clear();
        // The 40 rows on top of the maximum leave room for titles, header and units.
        if (static_cast<int>(cellen.size()) > cLabMaxRijen + 40) {
            fout = QStringLiteral("%1 heeft meer dan %2 regels; splits het bestand.")
                       .arg(sWaar)
                       .arg(cLabMaxRijen);
            return false;
        }
        return true;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = tekst[i];
        if (inAanhaling) {
            if (c == u'"') {
                // A doubled quote inside a quoted cell stands for one quote: "a""b" is read as
                // a"b. The second one is skipped, or it would end the quoted part.
                if (i + 1 < n && tekst[i + 1] == u'"') {
                    cel += u'"';
                    ++i;
                } else {
                    inAanhaling = false;
                }
            } else {
                // A line break between quotes stays in the cell but still counts as a line, so the
                // row numbers after it keep matching the file.
                if (c == u'\n')
                    ++regel;
                cel += c;
            }
            continue;
        }
        // A quote opens a quoted part only at the start of a cell, blanks aside; those blanks are
        // dropped. Further on, as in 5", it is an ordinary character.
        if (c == u'"' && cel.trimmed().isEmpty()) {
            cel.clear();
            inAanhaling = true;
        } else if (c == cScheiding) {
            if (!eindCel())
                return false;
        } else if (c == u'\n' || c == u'\r') {
            // CR LF is one line end; taken as two it would add an empty row and put the line count
            // off. A CR alone also ends a row.
            if (c == u'\r' && i + 1 < n && tekst[i + 1] == u'\n')
                ++i;
            if (!eindRij())
                return false;
            ++regel;
            rijBegin = regel;
            // Progress is reported about once per 1024 lines, to keep the callback cheap.
            if ((regel & 1023) == 0 && Stop(voortgang, i, n)) {
                fout = Gestopt();
                return false;
            }
        } else {
            cel += c;
        }
    }
    // A last line without a line end is still a row; a text that ends in one gets no extra empty
    // row.
    if (!cel.isEmpty() || !rij.isEmpty())
        if (!eindRij())
            return false;
    // This has to come before Verdeel, which takes the rows over.
    uit.cDecimaal = Decimaalteken(cellen, cScheiding);
    uit.lSpreadsheet = false;
    return Verdeel(std::move(cellen), std::move(regels), uit, fout, sWaar);
}

// ---- xlsx ----

struct ZipSluiter {
    // The archive is only read, so it is discarded rather than closed: nothing is written back.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ZipSluiter>;

// One entry of the archive, at most iMax bytes uncompressed (the size in the header is not trusted:
// reading stops one byte past the bound). Empty optional when missing; fout set when too big or damaged.
std::optional<QByteArray> LeesEntry(zip_t* z, const char* naam, qint64 iMax, QString& fout,
                                    const QString& sWaar) {
    // A missing entry leaves fout as it was, which is how the callers tell it from a damaged or
    // oversized one.
    zip_file_t* f = zip_fopen(z, naam, 0);
    if (!f)
        return std::nullopt;
    QByteArray b;
    char buf[65536];
    while (true) {
        const zip_int64_t n = zip_fread(f, buf, sizeof buf);
        if (n < 0) {
            zip_fclose(f);
            fout = QStringLiteral("%1 is beschadigd (%2 is niet te lezen).").arg(sWaar, QLatin1String(naam));
            return std::nullopt;
        }
        if (n == 0)
            break;
        b.append(buf, static_cast<qsizetype>(n));
        // Tested after each block, so b exceeds the bound by at most one block of 65536 bytes.
        if (b.size() > iMax) {
            zip_fclose(f);
            fout = QStringLiteral("%1 is te groot om in te lezen (%2 is groter dan %3 MB).")
                       .arg(sWaar, QLatin1String(naam))
                       .arg(iMax / (1024 * 1024));
            return std::nullopt;
        }
    }
    zip_fclose(f);
    return b;
}

// "BC12" -> 54 (0-based column); -1 when no column letters.
int KolomVanCel(QStringView ref) {
    // The letters are digits from 1 to 26: B is 2 and C is 3, so BC is 2 x 26 + 3 = 55, less 1 for
    // counting from 0. The first other character ends the column part.
    int k = 0, n = 0;
    for (const QChar c : ref) {
        if (c < u'A' || c > u'Z')
            break;
        k = k * 26 + (c.unicode() - u'A' + 1);
        // More than three letters is refused, which also keeps k far from overflow.
        if (++n > 3)
            return -1;
    }
    return n == 0 ? -1 : k - 1;
}

QString XmlFout(const QXmlStreamReader& x, const QString& sWaar, const char* deel) {
    return QStringLiteral("%1 is beschadigd: %2 is geen geldige XML (%3).")
        .arg(sWaar, QLatin1String(deel), x.errorString());
}

// Follows the chain inside the archive: the workbook names the sheets with a relation id, the
// relations turn that id into a path, and the path leads to the cells. The shared texts are read
// before the sheet, because its cells refer to them by number. An empty sBlad takes the first
// sheet with a known target.
bool LeesXlsx(const QByteArray& inhoud, const QString& sWaar, const QString& sBlad, LabTabel& uit,
              QString& fout, const LabVoortgang& voortgang) {
    zip_error_t fz;
    zip_error_init(&fz);
    // The 0 tells libzip that it does not own the buffer, so inhoud must outlive the archive.
    zip_source_t* bron =
        zip_source_buffer_create(inhoud.constData(), static_cast<zip_uint64_t>(inhoud.size()), 0, &fz);
    if (!bron) {
        zip_error_fini(&fz);
        fout = QStringLiteral("%1 is niet te openen.").arg(sWaar);
        return false;
    }
    Zip z(zip_open_from_source(bron, ZIP_RDONLY, &fz));
    if (!z) {
        // After a failed open the source is still ours to free; after a successful one it belongs
        // to the archive and goes with it.
        zip_source_free(bron);
        zip_error_fini(&fz);
        fout = QStringLiteral("%1 is geen geldig xlsx-bestand (het archief is beschadigd).").arg(sWaar);
        return false;
    }
    zip_error_fini(&fz);

    // The sheets by name and relation id, and where each relation points.
    const auto werkboek = LeesEntry(z.get(), "xl/workbook.xml", 8 << 20, fout, sWaar);
    const auto relaties = LeesEntry(z.get(), "xl/_rels/workbook.xml.rels", 8 << 20, fout, sWaar);
    if (!werkboek || !relaties) {
        // A message from LeesEntry about damage or size says more and is kept.
        if (fout.isEmpty())
            fout = QStringLiteral("%1 is geen xlsx-werkmap (xl/workbook.xml ontbreekt).").arg(sWaar);
        return false;
    }
    QHash<QString, QString> doelVan;
    {
        QXmlStreamReader x(*relaties);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship"))
                doelVan.insert(x.attributes().value(QLatin1String("Id")).toString(),
                               x.attributes().value(QLatin1String("Target")).toString());
        }
        if (x.hasError()) {
            fout = XmlFout(x, sWaar, "xl/_rels/workbook.xml.rels");
            return false;
        }
    }
    QString sDoel;
    {
        QXmlStreamReader x(*werkboek);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("sheet")) {
                const QString naam = x.attributes().value(QLatin1String("name")).toString();
                QString id;
                // Compared by local name, so the attribute is found whatever namespace prefix the
                // file uses, and sheetId is not mistaken for it.
                for (const QXmlStreamAttribute& a : x.attributes())
                    if (a.name() == QLatin1String("id"))
                        id = a.value().toString();
                // Every name is collected, also after the match; the message for an unknown sheet
                // lists them.
                uit.bladen << naam;
                if (sDoel.isEmpty() && (sBlad.isEmpty() || naam.compare(sBlad, Qt::CaseInsensitive) == 0)) {
                    sDoel = doelVan.value(id);
                    uit.sBlad = naam;
                }
            }
        }
        if (x.hasError()) {
            fout = XmlFout(x, sWaar, "xl/workbook.xml");
            return false;
        }
    }
    if (sDoel.isEmpty()) {
        fout = sBlad.isEmpty()
                   ? QStringLiteral("%1 heeft geen werkblad.").arg(sWaar)
                   : QStringLiteral("%1 heeft geen werkblad \"%2\" (wel: %3).")
                         .arg(sWaar, sBlad.left(60), uit.bladen.join(QStringLiteral(", ")).left(300));
        return false;
    }
    // Targets are relative to xl/ (or absolute from the root); nothing may leave the archive's root.
    QString pad = sDoel.startsWith(u'/') ? sDoel.mid(1) : QStringLiteral("xl/") + sDoel;
    if (pad.contains(QLatin1String(".."))) {
        fout = QStringLiteral("%1 is geen geldig xlsx-bestand.").arg(sWaar);
        return false;
    }

    // This part is optional: a workbook without shared texts lacks it and teksten stays empty.
    // Only a filled fout makes it a failure.
    QStringList teksten;
    if (const auto gedeeld = LeesEntry(z.get(), "xl/sharedStrings.xml", cLabMaxBestand, fout, sWaar)) {
        QXmlStreamReader x(*gedeeld);
        QString huidig;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == QLatin1String("si")) {
                    inSi = true;
                    huidig.clear();
                } else if (inSi && x.name() == QLatin1String("t")) {
                    // A text with mixed formatting is split over several t elements, which are
                    // joined here.
                    huidig += x.readElementText(QXmlStreamReader::IncludeChildElements);
                    // An overlong text is cut off here, whereas LeesTekstTabel refuses the file.
                    if (huidig.size() > cLabMaxCel)
                        huidig.truncate(cLabMaxCel);
                } else if (x.name() == QLatin1String("rPh")) {
                    x.skipCurrentElement(); // phonetic hints are no part of the text
                }
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                inSi = false;
                // Empty texts are added too: cells refer to a text by its position, so leaving one
                // out would shift all later ones.
                teksten << huidig;
                if (teksten.size() > cLabMaxTeksten) {
                    fout = QStringLiteral("%1 heeft te veel teksten om in te lezen.").arg(sWaar);
                    return false;
                }
            }
        }
        if (x.hasError()) {
            fout = XmlFout(x, sWaar, "xl/sharedStrings.xml");
            return false;
        }
    } else if (!fout.isEmpty()) {
        return false;
    }

    const QByteArray padBytes = pad.toUtf8();
    const auto blad = LeesEntry(z.get(), padBytes.constData(), cLabMaxBestand, fout, sWaar);
    if (!blad) {
        if (fout.isEmpty())
            fout = QStringLiteral("%1: het werkblad \"%2\" ontbreekt in het archief.").arg(sWaar, uit.sBlad);
        return false;
    }
    std::vector<QStringList> cellen;
    std::vector<int> regels;
    QXmlStreamReader x(*blad);
    QStringList rij;
    int iRij = 0, iVolgendeKolom = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("row")) {
            bool ok = false;
            // A row without a number follows the previous one. The number is kept only for
            // regelNummers; it does not place the row in cellen.
            const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
            iRij = ok ? r : iRij + 1;
            rij.clear();
            iVolgendeKolom = 0;
        } else if (x.isStartElement() && x.name() == QLatin1String("c")) {
            const QString ref = x.attributes().value(QLatin1String("r")).toString();
            const QString type = x.attributes().value(QLatin1String("t")).toString();
            // A cell without a reference comes directly after the previous cell.
            int k = ref.isEmpty() ? iVolgendeKolom : KolomVanCel(ref);
            if (k < 0 || k >= cLabMaxKolommen) {
                x.skipCurrentElement();
                continue; // a column beyond the bound holds no analysis of ours
            }
            iVolgendeKolom = k + 1;
            QString waarde;
            // Reads up to the end of the cell and takes only v (a stored value) and t (a text held
            // in the cell). The text of a formula is skipped, so its stored result is what counts.
            while (!(x.isEndElement() && x.name() == QLatin1String("c")) && !x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t")))
                    waarde += x.readElementText(QXmlStreamReader::IncludeChildElements);
                if (waarde.size() > cLabMaxCel)
                    waarde.truncate(cLabMaxCel);
            }
            // For type "s" the value is an index into teksten. If it is no number or out of range,
            // the cell becomes empty.
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int i = waarde.trimmed().toInt(&ok);
                waarde = ok && i >= 0 && i < teksten.size() ? teksten[i] : QString();
            } else if (type == QLatin1String("e")) {
                // Every error value becomes the same mark, whatever the sheet stored for it.
                waarde = QStringLiteral("#FOUT");
            }
            // A sheet leaves out empty cells. With only A and D present, D has k = 3 while rij
            // holds one cell, so two empty ones are added first. A column that was already filled
            // is overwritten.
            while (rij.size() < k)
                rij << QString();
            if (rij.size() == k)
                rij << waarde;
            else
                rij[k] = waarde;
        } else if (x.isEndElement() && x.name() == QLatin1String("row")) {
            // Rows without cells between are empty rows of the sheet: skipped later.
            cellen.push_back(rij);
            regels.push_back(iRij);
            if (static_cast<int>(cellen.size()) > cLabMaxRijen + 40) {
                fout = QStringLiteral("%1 heeft meer dan %2 regels; splits het bestand.")
                           .arg(sWaar)
                           .arg(cLabMaxRijen);
                return false;
            }
            // Tested once per 1024 stored rows, as the text reader does per line.
            if ((cellen.size() & 1023) == 0 && Stop(voortgang, x.characterOffset(), blad->size())) {
                fout = Gestopt();
                return false;
            }
        }
    }
    if (x.hasError()) {
        fout = XmlFout(x, sWaar, "het werkblad");
        return false;
    }
    // An xlsx stores its numbers with a point whatever the language of the user, so nothing has to
    // be counted here.
    uit.cDecimaal = u'.';
    uit.lSpreadsheet = true;
    return Verdeel(std::move(cellen), std::move(regels), uit, fout,
                   QStringLiteral("%1 (werkblad \"%2\")").arg(sWaar, uit.sBlad));
}

// Judges the first 64 KB: one zero byte rules text out, and at most 1 in 100 may be another odd
// control character. In 200 bytes 2 are accepted and 3 are not.
bool LijktTekst(const QByteArray& b) {
    const qsizetype n = std::min<qsizetype>(b.size(), 65536);
    int vreemd = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(b[i]);
        if (c == 0)
            return false;
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f')
            ++vreemd;
    }
    return vreemd * 100 <= n;
}

} // namespace

// The order matters: a byte order mark decides at once, then UTF-8 is tried, and only bytes that
// are not valid UTF-8 are read as Windows-1252. That last step accepts any byte, so it could not
// come earlier.
QString LabTekst(const QByteArray& inhoud) {
    if (inhoud.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(inhoud.mid(3));
    if (inhoud.startsWith("\xFF\xFE") || inhoud.startsWith("\xFE\xFF")) {
        auto d = QStringDecoder(inhoud.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                              : QStringConverter::Utf16BE);
        return d.decode(inhoud.mid(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString s = utf8.decode(inhoud);
    // Accented letters from Windows-1252 rarely form valid UTF-8: 0xE9 followed by a plain letter
    // is an error and leads to the fallback.
    if (!utf8.hasError())
        return s;
    return Windows1252(inhoud);
}

// Pass fout empty: LeesXlsx reads a filled fout as a failed entry, so text left from an earlier
// call would turn a missing optional part into an error.
bool LeesLabInhoud(const QByteArray& inhoud, const QString& sNaam, const QString& sBlad, LabTabel& uit,
                   QString& fout, const LabVoortgang& voortgang) {
    // Cleared first, so no sheet names or rows of an earlier reading remain.
    uit = LabTabel{};
    if (inhoud.trimmed().isEmpty()) {
        fout = QStringLiteral("Het bestand %1 is leeg.").arg(sNaam);
        return false;
    }
    if (inhoud.size() > cLabMaxBestand) {
        fout = QStringLiteral("Het bestand %1 is groter dan %2 MB; splits het bestand.")
                   .arg(sNaam)
                   .arg(cLabMaxBestand / (1024 * 1024));
        return false;
    }
    const QString sWaar = QStringLiteral("Het bestand %1").arg(sNaam);
    // These four bytes begin a zip archive, which is what an xlsx is; the file name plays no part
    // in the choice.
    if (inhoud.startsWith("PK\x03\x04"))
        return LeesXlsx(inhoud, sWaar, sBlad, uit, fout, voortgang);
    // In UTF-16 plain letters carry a zero byte, which LijktTekst would reject, so its byte order
    // mark is looked at first.
    const bool lUtf16 = inhoud.startsWith("\xFF\xFE") || inhoud.startsWith("\xFE\xFF");
    if (!lUtf16 && !LijktTekst(inhoud)) {
        fout = QStringLiteral("Het bestand %1 is geen CSV- of xlsx-bestand.").arg(sNaam);
        return false;
    }
    const QString tekst = LabTekst(inhoud);
    return LeesTekstTabel(tekst, Scheidingsteken(tekst), uit, fout, sWaar, voortgang);
}

bool LeesLabBestand(const QString& sPad, const QString& sBlad, LabTabel& uit, QString& fout,
                    const LabVoortgang& voortgang) {
    const QString sNaam = QFileInfo(sPad).fileName();
    QFile f(sPad);
    if (!f.open(QIODevice::ReadOnly)) {
        // Why, in Dutch: the system's English would reach the user otherwise.
        const int iFout = errno;
        const QString waarom = QFileInfo(sPad).isDir()              ? QStringLiteral("het is een map.")
                               : iFout == ENOENT                    ? QStringLiteral("het bestaat niet.")
                               : iFout == EACCES || iFout == EPERM ? QStringLiteral("u mag het niet lezen.")
                                                                    : SysteemFoutTekst(iFout);
        fout = QStringLiteral("Het bestand %1 kan niet worden geopend: %2").arg(sPad, waarom);
        return false;
    }
    if (f.size() > cLabMaxBestand) {
        fout = QStringLiteral("Het bestand %1 is groter dan %2 MB; splits het bestand.")
                   .arg(sNaam)
                   .arg(cLabMaxBestand / (1024 * 1024));
        return false;
    }
    // One byte more than allowed is asked for, so a file that has grown since the size test is
    // refused by LeesLabInhoud instead of being cut off unnoticed.
    const QByteArray inhoud = f.read(cLabMaxBestand + 1);
    if (f.error() != QFileDevice::NoError) {
        fout = QStringLiteral("Het bestand %1 kan niet worden gelezen: %2").arg(sPad, f.errorString());
        return false;
    }
    return LeesLabInhoud(inhoud, sNaam, sBlad, uit, fout, voortgang);
}

// Tries three layouts in turn: tabs as a spreadsheet copies them, columns set apart by spaces, and
// otherwise a separator guessed from the text. There is no progress callback, so this reading
// cannot be stopped halfway.
bool LeesLabKlembord(const QString& tekst, LabTabel& uit, QString& fout) {
    uit = LabTabel{};
    if (tekst.trimmed().isEmpty()) {
        fout = QStringLiteral("Het klembord bevat geen tabel.");
        return false;
    }
    // A QString takes two bytes per character, so half the file bound in characters is the same
    // amount of memory.
    if (tekst.size() > cLabMaxBestand / 2) {
        fout = QStringLiteral("Het klembord bevat te veel tekst om in te lezen.");
        return false;
    }
    const QString sWaar = QStringLiteral("De tabel op het klembord");
    if (tekst.contains(u'\t'))
        return LeesTekstTabel(tekst, u'\t', uit, fout, sWaar, {});
    // A PDF gives its columns as runs of spaces: two or more make a column break.
    static const QRegularExpression kolomgrens(QStringLiteral(" {2,}"));
    // Works on a copy, so that the last attempt still sees the text as it was.
    QString t = tekst;
    // Single spaces stay in the cell: "Ca ++", two spaces and "4,2" give the cells "Ca ++" and
    // "4,2".
    t.replace(kolomgrens, QStringLiteral("\t"));
    if (t.contains(u'\t'))
        return LeesTekstTabel(t, u'\t', uit, fout, sWaar, {});
    return LeesTekstTabel(tekst, Scheidingsteken(tekst), uit, fout, sWaar, {});
}
