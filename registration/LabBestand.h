#pragma once
// Reading a laboratory's table: a CSV file (any separator, decimal comma or point, UTF-8, UTF-16
// or Windows-1252), the first or a chosen sheet of an .xlsx file, or a table copied to the
// clipboard from a spreadsheet, a PDF or a web page. Only the cells are read here, as text; what
// the columns mean is the profile's business (LabProfiel.h).
//
// Files from outside are read with bounds: the file, every zip entry, the shared strings, the
// rows and the columns; a file beyond them is refused with a message, never read in part.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct LabTabel {
    QStringList koppen;             // the header row's cells
    QStringList eenheden;           // a row of units under the header, when the file has one; else empty
    std::vector<QStringList> rijen; // the data rows, each as long as koppen (missing cells empty)
    std::vector<int> regelNummers;  // line (CSV) or row (xlsx) of each data row in the file, 1-based
    QChar cDecimaal = u',';         // the decimal sign of the number cells
    bool lSpreadsheet = false;      // cells from an xlsx sheet: a number in a date column is a date serial
    QStringList bladen;             // xlsx: the names of the sheets
    QString sBlad;                  // xlsx: the sheet read
};

// Bounds of what is read.
inline constexpr qint64 cLabMaxBestand = 64 * 1024 * 1024; // bytes of a file or of one zip entry
inline constexpr int cLabMaxRijen = 200000;
inline constexpr int cLabMaxKolommen = 256;
inline constexpr int cLabMaxCel = 4096;        // characters of one cell
inline constexpr int cLabMaxTeksten = 2000000; // shared strings of a sheet

// Called now and then with the part done (0-1000); false stops the reading (nothing is kept).
using LabVoortgang = std::function<bool(int iPromille)>;

// Reads a file by its content: xlsx (a zip archive) or text. False with a Dutch message in fout:
// an empty file, a file that is no CSV or xlsx, a sheet without a header row, a file beyond the
// bounds, a stop by the caller. sBlad: the sheet of an xlsx file by name (empty: the first).
bool LeesLabBestand(const QString& sPad, const QString& sBlad, LabTabel& uit, QString& fout,
                    const LabVoortgang& voortgang = {});
// The same on bytes already read (sNaam names them in messages).
bool LeesLabInhoud(const QByteArray& inhoud, const QString& sNaam, const QString& sBlad, LabTabel& uit,
                   QString& fout, const LabVoortgang& voortgang = {});
// A table copied to the clipboard: tab-separated (a spreadsheet, most web pages), or columns
// separated by two or more spaces (a PDF).
bool LeesLabKlembord(const QString& tekst, LabTabel& uit, QString& fout);

// Text as a laboratory's file holds it: UTF-8 (with or without mark), UTF-16 with mark, otherwise
// Windows-1252.
QString LabTekst(const QByteArray& inhoud);
