#pragma once
// Many analyses as one block of numbers: one column per Reg column, one row per analysis. The graph
// works on years of analyses; a hash per row (AnalyseRij) costs more there than reading the file.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// One analysis: Reg column name (upper case) -> value; a missing column counts as 0.
using AnalyseRij = QHash<QString, double>;

struct AnalyseTabel {
    QStringList kolommen;        // Reg column names, upper case; DATUM as its Julian day number
    std::vector<double> waarden; // row after row, kolommen.size() values each

    size_t rijen() const { return kolommen.isEmpty() ? 0 : waarden.size() / size_t(kolommen.size()); }
    // The position of a column; -1 when the table does not hold it.
    int kolom(const QString& sKolom) const { return int(kolommen.indexOf(sKolom)); }
    // A column the table does not hold counts as 0, as in AnalyseRij.
    double waarde(size_t iRij, int iKolom) const {
        return iKolom < 0 ? 0.0 : waarden[iRij * size_t(kolommen.size()) + size_t(iKolom)];
    }
    double waarde(size_t iRij, const QString& sKolom) const { return waarde(iRij, kolom(sKolom)); }
    AnalyseRij rij(size_t iRij) const;

    // Every column any of the rows holds; a column a row lacks is 0 there.
    static AnalyseTabel VanRijen(const std::vector<AnalyseRij>& rijen);
};
