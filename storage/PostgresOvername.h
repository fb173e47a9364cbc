#pragma once
// Setting up a shared PostgreSQL database: the schema and every row of an SQLite database (the
// installed one for a new database, or a grower's own), copied into an empty PostgreSQL database in
// one transaction, checked per table by row count and checksum. Nothing is half-copied: a failure
// anywhere leaves the PostgreSQL database as empty as it was.
#include <QString>
#include <functional>
#include <vector>

class Database;

struct TabelControle {
    QString sTabel;
    qint64 iRijen = 0;
    QString sControlegetal; // SHA-256 over every row in key order, first 16 hex digits
};

struct Overname {
    bool lGelukt = false;
    QString sFout; // Dutch, when lGelukt is false
    int iVersie = 0; // VersieInteger of the copied Adres row
    std::vector<TabelControle> tabellen;
};

// Copies the SQLite file sBron (opened read-only) into the open PostgreSQL database doel, which
// must hold no tables. The row ids and keys are kept; the program's own version (user_version) too.
// The tables, columns, types, checks and indexes made are those of the program's own schema, read
// from its installation database sModel: a file with a table or column the program does not know
// is refused, and no name from the file reaches the SQL unchecked (every identifier is quoted,
// every statement runs alone). voortgang, when set, hears per table how many rows are copied
// (every few thousand, and once at the end with -(count + 1)).
Overname KopieerNaarPostgres(const QString& sBron, Database& doel, const QString& sModel,
                             const std::function<void(const QString& sTabel, qint64 iRijen)>& voortgang = {});

// Row count and checksum of a table, computed the same way on either engine (keys in order,
// dates as yyyy-mm-dd, numbers in their shortest exact form). False when it cannot be read.
bool TelTabel(Database& db, const QString& sTabel, TabelControle& uit);
