#pragma once
// The product catalogue (table Producten): every product the calculation can use, each with its
// label, density and price, in versions that take effect from a date. The calculation reads the
// catalogue as it stood on a set's date, so changing a grade never changes an older scheme.
//
// Table Producten is this program's own schema step 2 (user_version 2 / ms_gebruikersversie 2),
// made at start-up when missing and filled with the installation's label of every Sg record
// whose compound the program knows. It runs among the program's own steps (data/EigenStappen).
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "Etiket.h"

class Database;
class SgTabel;

// The date the installation's versions take effect from: before any scheme.
inline const QDate kInstallatieDatum{2000, 1, 1};

struct CatalogusVersie {
    CatalogusProduct product;
    QDate vanaf;
    bool operator==(const CatalogusVersie&) const = default;
};

// The program's own schema step that makes the catalogue.
inline constexpr int iCatalogusStap = 2;

// True while schema step 2 is due: step 1 done and the counter below 2, or table Producten missing
// (a database whose counter a later step already raised).
bool CatalogusNodig(Database& db);
// Makes table Producten when missing and adds the installation version of every known Sg record
// that has none; marks step 2 done. One transaction; false with a Dutch message in *pFout.
bool MaakCatalogus(Database& db, QString* pFout = nullptr);

// The table's CREATE statement in the engine's dialect (the same columns as install/schema.sql).
QStringList CatalogusSchema(Database& db);

// Every version valid on datum (the newest per product that is not later), in product order; an
// empty list when the table does not exist (an older database). nullopt: the read failed (the
// message is in db.foutmelding()).
std::optional<std::vector<CatalogusVersie>> LeesCatalogus(Database& db, const QDate& datum);
// Every version of one product (or of all products with nummer 0), oldest first.
std::optional<std::vector<CatalogusVersie>> LeesVersies(Database& db, int nummer = 0);

// Lays the catalogue as of datum over the snapshot of Sg read from the table: name, price and the
// record's compound; KG and SG from the label where the version's grade or density differs from the
// installation's. False with a message in db.foutmelding() when the catalogue cannot be read or a
// stored version cannot be used.
bool LegCatalogusOver(Database& db, SgTabel& tabel, const QDate& datum);

// Stores a version of an existing product from vanaf on (replacing the product's version of that
// very date). zoalsGelezen: the version of that date as the caller read it (nullopt: there was
// none); when the stored one differs, another workstation changed it and nothing is written.
// Checks first (LeidAf): on an error nothing is stored and fout names the field and its range.
// waarschuwingen gets what does not fit the compound.
bool BewaarVersie(Database& db, const CatalogusProduct& p, const QDate& vanaf,
                  const std::optional<CatalogusProduct>& zoalsGelezen, QString& fout,
                  std::vector<std::string>* waarschuwingen = nullptr);

// The Sg records a grower may add a product of the same compound for (the settings' choices).
bool KeuzeRij(int recNo);
// The settings column whose choice offers products of compound recNo; empty for other records.
QString KeuzeKolom(int recNo);

// Adds a product with the compound of record p.verbinding (a choice row) as the next Sg record,
// with its first version from vanaf; one transaction. Returns its record number.
std::optional<int> VoegProductToe(Database& db, CatalogusProduct p, const QDate& vanaf, QString& fout,
                                  std::vector<std::string>* waarschuwingen = nullptr);

// Every product of the catalogue valid on datum as plain data (composition per kg, density,
// price per kg), for a calculation over any products; nullopt when the read failed.
std::optional<std::vector<ProductGegevens>> LeesProductGegevens(Database& db, const QDate& datum);

// The products added for a choice column (number, name), as of today, for the selection.
std::vector<std::pair<int, QString>> ToegevoegdeKeuzes(Database& db, const QString& kolom);

// The price unit as the catalogue and its CSV write it ("kg", "l", "verpakking"; empty: none).
QString PrijsEenheidTekst(PrijsEenheid e);
