#pragma once
// Reading the drain-analysis register (table Reg) by crop and date. Crop names compare without
// regard to case (they are stored in upper case); every value is a bound parameter.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

#include "ECOmrekening.h"

class Database;

// Name of the index that serves the filter on crop and date together, and the crop lists.
inline constexpr const char* cRegGewasDatumIndex = "OpGewasDatumReg";
// Name of the index on the crop alone (entries in register order per crop): the adjustment
// window's crop list and one crop's analyses.
inline constexpr const char* cRegGewasIndex = "OpGewasReg";
// Creates both indexes when they are missing; false on failure.
bool ZorgVoorRegisterIndex(Database& db);

// The grid's columns, left to right.
const QStringList& RegisterKolommen();
// Display label of a column: "Datum", "Gewas", or the element as the element boxes name it with
// its unit on a second line ("NO3\nmmol/l", "EC\nmS/cm"); the reference columns start "Ref.".
QString RegisterKolomTitel(const QString& sKolom);
// The element name alone ("NO3", "EC", "pH"), for the graph's legend; the column name when unknown.
QString RegisterElementNaam(const QString& sKolom);
// Its unit ("mmol/l", "µmol/l", "mS/cm"; empty for pH and other columns).
QString RegisterEenheid(const QString& sKolom);

// The crop-list entry of the rows stored without a crop, so they can be found and repaired.
inline constexpr const char* cZonderGewas = "(zonder gewas)";

// The filter of the register: a crop (empty: every crop) and a date range, both ends inclusive;
// lZonderGewas: only the rows without a crop.
struct RegisterFilter {
    QString sGewas;
    QDate van;
    QDate tot;
    bool lZonderGewas = false;
};
// WHERE-clause (without "WHERE") and its bound values; column values never enter the text.
QString RegisterFilterSql(const RegisterFilter& f, QVariantList& waarden);

// "Alle gewassen" followed by every crop of the table, distinct ignoring case, spelled as first met
// in date order, and cZonderGewas last when rows without a crop exist; empty for an empty table.
// Read from the index, one look-up per crop. A read that fails gives an empty list and, with
// fout, the message (a damaged file names the newest backup).
QStringList VulGewasLijst(Database& db, QString* fout = nullptr);
// The distinct crops of the register in upper case, as the common table g(k), found by skipping
// through the crop index from one crop to the next instead of reading every analysis.
QString GewassenViaIndexSql();

// Every row passing the filter, by date (then entry order), as column -> value (NULL is 0;
// DATUM as its Julian day number); with gewassen, the crop of each row as stored. kolommen: only
// these columns (DATUM always); empty: every column. A read that fails part-way gives no rows
// and, with fout, the message; never a shortened list.
std::vector<AnalyseRij> LeesAnalyses(Database& db, const RegisterFilter& f, QStringList* gewassen = nullptr,
                                     const QStringList& kolommen = {}, QString* fout = nullptr);
// The same rows as one table (the graph's years of analyses): the asked columns that the register
// holds, DATUM first; empty kolommen: every column but SOORTGEWAS.
AnalyseTabel LeesAnalyseTabel(Database& db, const RegisterFilter& f, const QStringList& kolommen = {},
                              QString* fout = nullptr, QStringList* gewassen = nullptr);
// Whether any row passes the filter (one index look-up); nullopt with fout when the read fails.
std::optional<bool> HeeftAnalyses(Database& db, const RegisterFilter& f, QString* fout = nullptr);
// The date of the newest row passing the filter (null: none); nullopt with fout when the read fails.
std::optional<QDate> NieuwsteDatum(Database& db, const RegisterFilter& f, QString* fout = nullptr);
// The rows of one crop on one date.
std::vector<AnalyseRij> LeesAnalysesOpDatum(Database& db, const QString& sGewas, const QDate& datum);
