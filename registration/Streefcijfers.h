#pragma once
// The target figures of the drain water: the one Streef row, shared by every crop, and what is
// derived from it. Macro ions in mmol/l, trace elements in µmol/l.
#include <QString>
#include <QStringList>
#include <array>

class Database;

struct Streefcijfers {
    // Column names of Streef in the order of w.
    static const QStringList& kolommen();
    std::array<double, 15> w{};
    double waarde(const QString& sKolom) const;
    void zet(const QString& sKolom, double d);
};

// (2·CA + K + 2·MG) / 10; NH4 plays no part.
double StreefEC(const Streefcijfers& s);
// 2·CA + K + 2·MG − H2PO4 − 2·SO4 − CL; NH4 plays no part.
double StreefNO3(const Streefcijfers& s);

// Reads the Streef row; an empty table first gets its one row (all zero) when lAanmaken, else the
// figures are all zero. False with fout set when the database fails.
bool LeesStreef(Database& db, Streefcijfers& s, QString& fout, bool lAanmaken = true);
// Stores every figure, with NO3 replaced by the derived target NO3, in the one row (one statement).
bool BewaarStreef(Database& db, Streefcijfers& s, QString& fout);
// The same for a window that read the row before (gelezen): another workstation may have stored the
// row since, so only the figures changed here are written, and only while they still hold what was
// read. On refusal (false, *pConflict set) fout shows both values and nu holds the row as stored.
bool BewaarStreef(Database& db, Streefcijfers& s, const Streefcijfers& gelezen, QString& fout, bool* pConflict,
                  Streefcijfers* nu);
