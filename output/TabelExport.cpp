/*
 * Writes tables as CSV or xlsx. Both formats end up as one block of bytes in memory, and that
 * block goes to the target in a single step, so a failure while building it leaves the target
 * untouched. CSV is put together as text; xlsx is first written to a temporary file by
 * libxlsxwriter and read back. A cell's format follows from the type held in its QVariant, in both
 * formats.
 */
#include "TabelExport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryFile>
#include <xlsxwriter.h>

#include "VeiligBestand.h"

namespace {

// QString::number writes a point and no thousands separators whatever the system locale, so
// replacing the point is enough: 1234.5 becomes 1234,5.
QString Getal(double x) {
    // The shortest text that reads back as the same number.
    return QString::number(x, 'g', QLocale::FloatingPointShortest).replace(u'.', u',');
}

// Null gives an empty cell, numbers and dates get a fixed Dutch form, and other types their own
// text. A decimal comma needs no quotes, since the separator is a semicolon.
QString CsvCel(const QVariant& v) {
    if (v.isNull())
        return {};
    QString s;
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        s = Getal(v.toDouble());
        break;
    case QMetaType::QDate:
        s = v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
        break;
    default:
        s = v.toString();
    }
    // Inner quotes are doubled before the outer ones are added; the other way round the outer ones
    // would be doubled as well. The text a;"b" becomes "a;""b""".
    if (s.contains(u';') || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r')) {
        s.replace(u'"', QStringLiteral("\"\""));
        s = u'"' + s + u'"';
    }
    return s;
}

} // namespace

// With several tables each one gets its name on a line above its headings and a blank line before
// the next. A single table starts at its headings, so it can be read as a plain list.
QByteArray ExportCsv(const std::vector<ExportTabel>& tabellen) {
    QString s;
    for (size_t t = 0; t < tabellen.size(); ++t) {
        const ExportTabel& tab = tabellen[t];
        if (t > 0)
            s += QStringLiteral("\r\n");
        if (tabellen.size() > 1)
            s += CsvCel(tab.sNaam) + QStringLiteral("\r\n");
        QStringList kop;
        for (const QString& k : tab.koppen)
            kop << CsvCel(k);
        s += kop.join(u';') + QStringLiteral("\r\n");
        for (const QVariantList& r : tab.rijen) {
            QStringList cellen;
            for (const QVariant& v : r)
                cellen << CsvCel(v);
            s += cellen.join(u';') + QStringLiteral("\r\n");
        }
    }
    // The three bytes are the UTF-8 mark; without it a spreadsheet may read the file in the local
    // code page and garble accents.
    return QByteArray("\xEF\xBB\xBF") + s.toUtf8();
}

bool SchrijfExport(const QString& sPad, bool lXlsx, const std::vector<ExportTabel>& tabellen, QString& fout) {
    // Asked before anything is built, so an unusable target costs no work and no temporary file.
    const QString bezwaar = DoelBezwaar(sPad, false);
    if (!bezwaar.isEmpty()) {
        fout = QStringLiteral("Het bestand %1 kan niet worden geschreven: %2").arg(sPad, bezwaar);
        return false;
    }
    QByteArray inhoud;
    if (!lXlsx) {
        inhoud = ExportCsv(tabellen);
    } else {
        // The library writes a file; it is read back and put in place like every other file.
        QTemporaryFile tijdelijk(QDir::temp().filePath(QStringLiteral("meststof-export-XXXXXX.xlsx")));
        if (!tijdelijk.open()) {
            fout = QStringLiteral("Er kan geen tijdelijk bestand worden gemaakt: %1")
                       .arg(tijdelijk.errorString());
            return false;
        }
        // open() has created the file and fixed its unique name; it is closed so that the library
        // can write under that name. The file is removed when tijdelijk goes out of scope, on the
        // error returns too, so it must be read back inside this block.
        tijdelijk.close();
        const QByteArray pad = QFile::encodeName(tijdelijk.fileName());
        lxw_workbook* wb = workbook_new(pad.constData());
        if (!wb) {
            fout = QStringLiteral("Het xlsx-bestand kan niet worden gemaakt.");
            return false;
        }
        // Formats and sheets belong to the workbook and go with it in workbook_close. There is no
        // return between workbook_new and that call; one added here would leak the workbook.
        lxw_format* vet = workbook_add_format(wb);
        format_set_bold(vet);
        lxw_format* datum = workbook_add_format(wb);
        format_set_num_format(datum, "dd-mm-yyyy");
        for (const ExportTabel& t : tabellen) {
            // Excel allows 31 characters for a sheet name. With a null name the library numbers
            // the sheet itself.
            const QByteArray naam = t.sNaam.left(31).toUtf8();
            lxw_worksheet* ws = workbook_add_worksheet(wb, naam.isEmpty() ? nullptr : naam.constData());
            if (!ws)
                continue;
            for (int k = 0; k < t.koppen.size(); ++k)
                worksheet_write_string(ws, 0, lxw_col_t(k), t.koppen[k].toUtf8().constData(), vet);
            for (size_t r = 0; r < t.rijen.size(); ++r) {
                const QVariantList& rij = t.rijen[r];
                for (int k = 0; k < rij.size(); ++k) {
                    const QVariant& v = rij[k];
                    // Row 0 holds the headings, so data row r goes to sheet row r + 1.
                    const auto rr = lxw_row_t(r + 1);
                    const auto kk = lxw_col_t(k);
                    if (v.isNull())
                        continue;
                    switch (v.metaType().id()) {
                    case QMetaType::Double:
                    case QMetaType::Float:
                    case QMetaType::Int:
                    case QMetaType::LongLong:
                        worksheet_write_number(ws, rr, kk, v.toDouble(), nullptr);
                        break;
                    case QMetaType::QDate: {
                        const QDate d = v.toDate();
                        lxw_datetime dt = {d.year(), d.month(), d.day(), 0, 0, 0};
                        // A date is stored as a number; without the date format the cell would
                        // show that number.
                        worksheet_write_datetime(ws, rr, kk, &dt, datum);
                        break;
                    }
                    default:
                        worksheet_write_string(ws, rr, kk, v.toString().toUtf8().constData(), nullptr);
                    }
                }
            }
        }
        // This writes the file and frees the workbook, also when it fails: wb, the sheets and the
        // formats must not be used after it.
        const lxw_error e = workbook_close(wb);
        if (e != LXW_NO_ERROR) {
            fout = QStringLiteral("Het xlsx-bestand kan niet worden geschreven (%1).")
                       .arg(QString::fromUtf8(lxw_strerror(e)));
            return false;
        }
        QFile f(tijdelijk.fileName());
        if (!f.open(QIODevice::ReadOnly)) {
            fout = QStringLiteral("Het xlsx-bestand kan niet worden gelezen: %1").arg(f.errorString());
            return false;
        }
        inhoud = f.readAll();
    }
    QString waarom;
    // CSV and xlsx come together here with their complete contents.
    if (!SchrijfBestandVeilig(sPad, inhoud, &waarom,
                              SchrijfOpties{.lKoppelingVolgen = false, .lAlleenLezenVervangen = false})) {
        fout = QStringLiteral("Het bestand %1 kon niet worden geschreven: %2").arg(sPad, waarom);
        return false;
    }
    return true;
}

// The ending decides, without regard to case: "schema.XLSX" becomes xlsx, and a name with another
// ending or none becomes CSV.
bool SchrijfExport(const QString& sPad, const std::vector<ExportTabel>& tabellen, QString& fout) {
    return SchrijfExport(sPad, sPad.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive), tabellen, fout);
}
