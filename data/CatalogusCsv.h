#pragma once
// The catalogue as a CSV file, to move it between workstations: separator ";", decimal comma,
// Dutch column heads (nummer, verbinding, naam, leverancier, vorm, dichtheid, etiket, gehalte, one
// column per label element as labels write it, chelaat, prijs, prijseenheid, verpakking, geldig
// vanaf). A file may hold only some columns (a price list: nummer, prijs, prijseenheid): what it
// leaves out stays as it is. An import is checked whole before anything is written, and written in
// one transaction.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "Catalogus.h"

class Database;

// The column heads, in the order an export writes them.
const QStringList& CatalogusCsvKoppen();

QByteArray CatalogusNaarCsv(const std::vector<CatalogusVersie>& versies);

struct CsvWijziging {
    int regel = 0;
    CatalogusProduct nieuw;
    QDate vanaf;
    bool toevoegen = false;                       // a new product for a choice row
    std::optional<CatalogusProduct> zoalsGelezen; // the version of that date as read (none: none)
    QStringList verschillen;                      // "prijs: onbekend -> 0,45 per l", ...
    std::vector<std::string> waarschuwingen;
};

struct CsvInlees {
    bool lGelukt = false;
    QString fout; // Dutch, naming the line and column; nothing is imported then
    std::vector<CsvWijziging> wijzigingen;
};

// Reads and checks a file against the catalogue as it stands; a change without a date takes
// effect on vandaag.
CsvInlees LeesCatalogusCsv(Database& db, const QByteArray& inhoud, const QDate& vandaag);

// Writes every change of a checked file in one transaction; false (nothing written) with fout.
bool SchrijfCatalogusCsv(Database& db, const CsvInlees& inlees, QString& fout);

// A number as the catalogue shows it: decimal comma, at most 4 decimals, no trailing zeros.
QString CatalogusGetal(double x);
