#pragma once
// Open export of tables: to CSV (semicolons, decimal comma, UTF-8 with mark, so a Dutch spreadsheet
// opens it as it is) and to .xlsx (one sheet per table, numbers as numbers, written with
// libxlsxwriter), each file written whole or not at all.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct ExportTabel {
    QString sNaam; // sheet name (at most 31 characters in xlsx)
    QStringList koppen;
    std::vector<QVariantList> rijen; // double, QDate, QString or null (an empty cell)
};

QByteArray ExportCsv(const std::vector<ExportTabel>& tabellen);
// Writes the tables to sPad, CSV or (lXlsx) xlsx, through a temporary file renamed into place.
// False with a Dutch message in fout; an existing file is then unchanged.
bool SchrijfExport(const QString& sPad, bool lXlsx, const std::vector<ExportTabel>& tabellen, QString& fout);
// The same, CSV or xlsx by the file's name.
bool SchrijfExport(const QString& sPad, const std::vector<ExportTabel>& tabellen, QString& fout);
