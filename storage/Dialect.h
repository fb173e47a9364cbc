#pragma once
// The SQL that differs between the two engines: SQLite (the embedded file) and PostgreSQL (a
// shared server). Every query of the program that is not plain standard SQL takes its text from
// here. Nothing here is built from user text: the arguments are column expressions and names from
// the program itself.
//
// PostgreSQL tables carry a hidden key column named rowid (an identity column, or the table's own
// integer key), so "rowid" means the same in both engines; the catalog questions leave it out.
// Text columns there compare and upper-case bytewise (collation "C"), as SQLite does.
#include <QString>

#include "DatabaseKeuze.h"

class Dialect {
public:
    explicit Dialect(DatabaseMotor m) : eMotor(m) {}
    bool isPostgres() const { return eMotor == DatabaseMotor::PostgreSQL; }

    // A date column as yyyymmdd text.
    QString datumJJJJMMDD(const QString& sKolom) const;
    // A whole number as text of iBreedte digits with leading zeros.
    QString nulGevuld(const QString& sKolom, int iBreedte) const;
    // Appended to an INSERT so Database::nieuweSleutel can read the new key back.
    QString teruggeven(const QString& sKolom) const;

    // Catalog queries, each with one bound value.
    QString tabelNaamQuery() const;   // ? = table name, any case -> stored name
    QString kolommenQuery() const;    // ? = stored table name -> (name, declared type) in order
    QString indexNaamQuery() const;   // ? = index name, any case -> stored name
    QString indexKolommenQuery() const; // ? = stored index name -> column names in key order
    QString alleTabellenQuery() const;  // no value -> every table of the program, by name

    // A column name of the program as a quoted identifier: PostgreSQL folds the unquoted names of
    // the schema to lower case, so a quoted name must be written that way there.
    QString naam(const QString& sNaam) const;

    // The column type of an upgrade step ("double", "integer", "text") in this engine.
    QString kolomType(const QString& sType) const;

private:
    DatabaseMotor eMotor;
};

// Name of the PostgreSQL table holding what SQLite keeps in PRAGMA user_version.
inline constexpr const char* cVersieTabel = "ms_gebruikersversie";
