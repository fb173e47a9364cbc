#pragma once
// Start-up steps that need no window: the data folder, the schema version, the active crop and
// the snapshots of Sg and Sporen for the calculation.
#include "TProgrammaMap.h"
#include <QDateTime>
#include <QString>
#include <functional>

class Database;
class SgTabel;
class SporenTabel;

constexpr int iVersieInteger = 420;
inline const char* const cVersieString = "4.20";
inline const char* const cVersieStringPanel = "VERSIE";

// Shown (caption "Informatie") when the data folder can be neither found nor made.
inline const char* const cDatamapFout =
    "Het programma kan de datamap niet initialiseren.\n\rNeem contact op met uw meststofspecialist "
    "van Van Osdana B.V.\n\rHet meststoffenprogramma wordt afgesloten.";

// Makes sure the data folder ADSData exists: when it does not, ADSDataInstall is moved to that
// name. False when neither exists or the move fails.
bool InitialiseerDatamap(const TProgrammaMap& map);

// The upgrade steps, written elsewhere; iCheckVersie is the version found (0: run every step).
// Returns false when a step failed that must stop the start-up.
using WerkbijFunctie = std::function<bool(int iCheckVersie)>;

struct VersieControle {
    bool lGelukt = false;       // false: Adres could not be read or written, or the upgrade failed
    int iGevondenVersie = 0;    // VersieInteger of the first Adres row (0 when there is none)
    int iCheckVersie = 0;       // the version handed to the upgrade (0 when not older)
    bool lWerkbijGedraaid = false;
    bool lAdresBijgewerkt = false; // 420 and "4.20" stored
    QString sFout;              // Dutch message when lGelukt is false
    QString sWaarschuwing;      // the backup before the upgrade failed (the upgrade still ran)
};

// The database against this program, before anything else is read from it: on PostgreSQL the
// role's rights on every table, then the schema version (Adres) and the program's own step
// counter (Database::gebruikersversie) against the program's.
struct SchemaOordeel {
    enum class Soort { InOrde, Bijwerken, Nieuwer, GeenRechten, Onleesbaar } soort = Soort::Onleesbaar;
    int iVersie = 0; // VersieInteger of the first Adres row (0 when there is none)
    int iStap = 0;   // the step counter
    QString sFout;   // Dutch, for every kind but InOrde and Bijwerken
};
SchemaOordeel BeoordeelSchema(Database& db);
// The refusal of a shared database that must first be upgraded by its owner, naming the command.
QString EigenaarMoetBijwerken(Database& db, const SchemaOordeel& o);

// The schema version check of the start-up:
//  V == 420: with the marker "WERKBIJ.$$$" the upgrade runs with 0, else with 420 (only the one-time
//            steps) while one is due (SporengroepVastNodig, EigenStapNodig); Adres stays as it is;
//  V <  420: the upgrade runs with V, then Adres gets 420 and "4.20" (not when the upgrade failed,
//            so that it runs again at the next start);
//  V >  420: nothing.
// Before the upgrade runs, a backup of the database is made (a failure is only a warning); after it,
// the whole file is checked. The upgrade and the new version in Adres are one transaction.
// A shared PostgreSQL database is refused (nothing opened, nothing changed) when the role lacks
// rights on a table, when it is newer than the program (version or step counter), and when it
// needs an upgrade that this role may not make (only the owner changes the schema).
VersieControle ControleerVersie(Database& db, const QString& sProgrammaMap, const WerkbijFunctie& werkbij,
                                const QDateTime& nu = QDateTime::currentDateTime());

// Runs a long piece of work, e.g. on another thread with a progress window; the default runs it
// here and now. The work touches no connection of the caller.
using LangWerk = std::function<void(const QString& sTekst, const std::function<void()>& werk)>;

// The check of the day: whether today's backup is still to be made (the whole file is then checked
// first, so a backup is made only of a sound file).
bool DagelijkseControleNodig(const QString& sDatabaseBestand, const QDate& vandaag);

struct DagelijkseControle {
    bool lGelukt = false;        // false: the file is damaged or busy (sFout says so)
    bool lGecontroleerd = false; // the whole file was read
    bool lBeschadigd = false;    // the file is damaged (sFout is the damaged-database message)
    QString sFout;
    QString sWaarschuwing; // the backup could not be made (the start goes on)
};
// The whole file read (PRAGMA quick_check) on a connection of its own, so it may run on another
// thread while the caller's connection stays open: lGelukt when sound; lGecontroleerd false when
// the file could not be read through (busy, cannot be opened), which is no verdict of damage.
DagelijkseControle ControleerBestandVolledig(const QString& sDatabaseBestand);
// Whether a failed ControleerBestandVolledig found the file damaged (rather than busy).
bool IsBeschadigdUitkomst(const DagelijkseControle& c);

// The whole file read (PRAGMA quick_check) and, when sound, the backup of the day; on a connection
// of its own, so it may run on another thread while the caller's connection stays open.
DagelijkseControle VoerDagelijkseControleUit(const QString& sDatabaseBestand, const QDateTime& nu);

// The checks of the open database at start-up: false (with fout) when another program holds it for
// writing, so the start stops at once with one message instead of waiting at every write. Once a
// day (the first start without today's backup) the whole file is checked through uitvoeren and
// the backup of the day made; a damaged file stops the start with the damaged-database message,
// a failed backup only sets waarschuwing. Every other start reads only what it uses.
// lVolledigGelezen (when given) tells whether the whole file was read here, lBeschadigd whether
// it was found damaged (fout is then the damaged-database message).
bool ControleerDatabaseBijStart(Database& db, const QDateTime& nu, QString& fout, QString& waarschuwing,
                                const LangWerk& uitvoeren = {}, bool* lVolledigGelezen = nullptr,
                                bool* lBeschadigd = nullptr);

// Longest crop name the Gewas table holds.
constexpr int iMaxGewasNaam = 70;

// The active crop: key "AktiefGewas" of MEST.INI, trimmed and in upper case, when that crop exists
// and the name is no longer than iMaxGewasNaam; otherwise the trimmed, upper-cased Gewasnaam of the
// first Gewas row in stored order; empty when none.
QString BepaalActiefGewas(Database& db, const QString& sProgrammaMap);

// Highest record number an Sg row may have; the product list holds a few dozen rows.
constexpr int iHoogsteSgRecNo = 1000000;

// Snapshots of Sg (by record number) and Sporen (in stored order) for the calculation.
// False (with db.foutmelding()) when the table cannot be read or holds an impossible row (a record
// number that is no whole number from 1 to iHoogsteSgRecNo or appears twice, a factor that is not
// a finite number); the snapshot is then empty.
bool LaadSgTabel(Database& db, SgTabel& tabel, const QDate& datum = QDate());
bool LaadSporenTabel(Database& db, SporenTabel& tabel);
