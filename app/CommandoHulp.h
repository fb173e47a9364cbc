#pragma once
// What the command-line commands share: the exit status of a refusal, errors on standard error,
// and a message service that keeps what a run would have shown, to print with the result.
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdio>

#include <memory>

#include "Database.h"
#include "Meldingen.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "Werkset.h"

inline constexpr int kFoutStatus = 2;
// Exit status when the result could not be written (a full disk, a closed pipe).
inline constexpr int kUitvoerFoutStatus = 1;
// Exit status when a read met a damaged page of the database: a failure of the system, not of the
// command line.
inline constexpr int kBeschadigdStatus = 1;

inline void SchrijfFout(const QString& tekst) {
    std::fputs(tekst.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

// No user can answer here: every message takes its default button and is kept.
class VerzameldeMeldingen : public Meldingen {
public:
    MeldAntwoord toon(const Melding& m) override {
        teksten << QString::fromStdString(m.tekst);
        return m.standaard;
    }
    QStringList teksten;
};

// Writes the result to standard output and checks it reached it (flush included). False after a
// Dutch message on standard error; the caller then exits with kUitvoerFoutStatus.
bool SchrijfUitvoer(const QByteArray& tekst);

// A name from the input as it may be shown in a message: at most 60 characters, quotes,
// backslashes and control characters (NUL included) written as escapes.
QString ToonSleutel(const QString& sleutel);

// The options of a command as name -> value, from "--naam waarde" or "--naam=waarde" (a repeated
// option: the last counts). False with fout set for an option not in toegestaan or one without a
// value.
bool LeesOptieWaarden(const QStringList& args, const QStringList& toegestaan, QMap<QString, QString>& waarden,
                      QString& fout);

// The program folder's database; before the first start that is the installed copy, read where
// it stands rather than moved into place.
QString DatabaseBestand(const TProgrammaMap& programmaMap);

// Opens bestand on db and reopens the connection read-only, so a write by mistake fails instead
// of changing a grower's data. False with fout set when either step fails, when the file is
// damaged or held by another program (the checks of Database::openBestand), or when it is no
// database of this program (no table Adres).
bool OpenAlleenLezen(Database& db, const QString& bestand, QString& fout);

// The database of the program folder, read-only: the SQLite file (OpenAlleenLezen) or the
// PostgreSQL database its choice names (DatabaseKeuze.h), every transaction read-only. False with
// fout: the server cannot be reached (naming the database and the server's own error), the
// database is no database of this program, or its schema is older than this program's.
bool OpenProgrammaDatabase(Database& db, const TProgrammaMap& programmaMap, QString& fout);

// A crop's stored set as a command reads it: the database opened read-only, the crop checked, the
// set of the date asked (the newest when none), on a working set that never writes.
struct OpgeslagenSet {
    explicit OpgeslagenSet(const QString& verbinding) : db(verbinding) {}
    Database db;
    TfBereken rec;
    VerzameldeMeldingen meldingen;
    SchermWaardenMap f1, f2, f3, f4, f5, f6;
    std::unique_ptr<Werkset> ws;
    QDate datum;
};

// The exit status after a refusal on db: kBeschadigdStatus when a read met a damaged page (the
// message said so), else kFoutStatus.
inline int StatusNaFout(const Database& db) {
    return db.beschadigd() ? kBeschadigdStatus : kFoutStatus;
}
// When a read on db met a damaged page: the damaged-database message (naming the newest backup) on
// standard error, and true.
bool MeldBeschadigd(const Database& db);

// Opens the program folder's database read-only on s.db (OpenAlleenLezen).
bool OpenDatabase(OpgeslagenSet& s, const QString& programmaMap);
// The same, for a command that computes recipes: also refuses a database that was never upgraded
// by the program and product tables with impossible rows (the figures would be wrong). False after
// a Dutch message on standard error.
bool OpenVoorRecepten(OpgeslagenSet& s, const QString& programmaMap);
// Finds the crop (any case, trimmed) and its set on the open database and sets up s.ws on it,
// without loading. False after a Dutch message on standard error: an unknown crop, no set on the
// date asked, no stored set at all.
bool ZoekOpgeslagenSet(OpgeslagenSet& s, const QString& gewasOptie, const QDate& datumOptie,
                       const QString& programmaMap);
