#pragma once
// Which database the program uses: the SQLite file of the program folder (the default, needs no
// set-up), or a shared PostgreSQL database. In order: the option --database URL of this run, the
// environment variable MESTSTOF_DATABASE, section [DATABASE] of MEST.INI (Engine=postgresql and
// Service=NAME, a libpq service: host, port, database and user in the service file, the password in
// the user's .pgpass). A password is never stored by the program and never shown.
#include <QString>
#include <QStringList>
#include <optional>

class TProgrammaMap;

enum class DatabaseMotor { SQLite, PostgreSQL };

struct DatabaseKeuze {
    DatabaseMotor motor = DatabaseMotor::SQLite;
    // PostgreSQL: where to connect, as libpq key/value pairs (never shown: may hold a password).
    QString sHost, sDatabase, sGebruiker, sWachtwoord;
    int iPoort = -1;
    QStringList opties; // "key=value" pairs for libpq (service, sslmode, ...)
    // How the user named it, without any password: "dienst NAAM" or "user@host:port/database".
    QString sOmschrijving;
};

// The --database option of this run (empty: none); set once by main before any database opens.
void ZetDatabaseOptie(const QString& sUrl);
QString DatabaseOptie();

// The choice for a program folder. nullopt with fout (Dutch) when the choice given cannot be used
// (an engine that is not known, a malformed URI, a service that is empty).
// Read anew at every call: a run asks its TProgrammaMap (databaseKeuze), which reads it once.
std::optional<DatabaseKeuze> BepaalDatabaseKeuze(const TProgrammaMap& map, QString& fout);

// Reads a libpq URI (postgresql://user:password@host:port/database?key=value) or a key/value
// string (service=NAME, host=... dbname=...). nullopt with fout for anything else; fout never
// repeats the password.
std::optional<DatabaseKeuze> LeesPostgresUrl(const QString& sUrl, QString& fout);
// A service name alone, as MEST.INI gives it.
DatabaseKeuze PostgresDienst(const QString& sDienst);
