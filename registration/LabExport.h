#pragma once
// Open export of analyses and recipes: tables to CSV (semicolons, decimal comma, UTF-8 with mark,
// so a Dutch spreadsheet opens it as it is) and to .xlsx (one sheet per table, numbers as numbers),
// each file written whole or not at all. The register's export reads back with the proposed
// column map (units in the heads), row for row.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "RegisterAnalyses.h"

class Database;

struct ExportTabel {
    QString sNaam; // sheet name (at most 31 characters in xlsx)
    QStringList koppen;
    std::vector<QVariantList> rijen; // double, QDate, QString or null (an empty cell)
};

QByteArray ExportCsv(const std::vector<ExportTabel>& tabellen);
// Writes the tables to sPad, CSV or (lXlsx) xlsx, through a temporary file renamed into place.
// False with a Dutch message in fout; an existing file is then unchanged.
bool SchrijfExport(const QString& sPad, bool lXlsx, const std::vector<ExportTabel>& tabellen, QString& fout);

// The register's rows passing the filter, by date, with units in the heads ("NO3 (mmol/l)"); an
// empty cell where nothing is stored. nullopt with fout when the read fails.
std::optional<ExportTabel> RegisterExportTabel(Database& db, const RegisterFilter& f, QString& fout);
