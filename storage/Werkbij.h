#pragma once
// The upgrade steps that bring an installation database of an older release up to schema 4.20:
// wider crop-name columns (4.10), the History columns of newer screens, corrected and added Sg
// rows, and the liquid trace groups 5 and 6 in Sporen.
//
// Every step can run again on an upgraded database without harm: an added column already there
// stops its group before its values are set, and rows are only added when missing. The whole run
// is one transaction: when it must stop, nothing of it is kept, so the next start tries again.
#include <QString>
#include <functional>

class Database;

struct WerkbijVoortgang {
    // Called before every statement with the statement (or a short description of a row edit);
    // the progress window repaints its label and handles pending events here.
    std::function<void(const QString& sStap)> stap;
    // Waits the given milliseconds; the progress window keeps handling events meanwhile.
    // Empty: the thread simply sleeps.
    std::function<void(int iMs)> wacht;
    // Reads an open Sporen table (and what was taken from it) again, so that it shows the new
    // factors. Empty: nothing is open.
    std::function<void()> herlaadSporen;
};

// The progress window is shown when the version found is below 420 and Adres holds a row.
bool WerkbijToontVoortgang(Database& db, int iCheckVersie);

// Runs the steps for iCheckVersie, the version found in Adres (0 when forced by the marker
// "WERKBIJ.$$$": every step runs). Below 410 both lists run, below 420 the second list.
// A failing statement ends its group and a failing guarded step is skipped, silently; only when
// the EDTA products cannot be looked up or appended to Sg (or the run cannot be committed) does it
// return false, with a Dutch message for the user in *pFout (and in db.foutmelding()); the
// database is then left as it was. Adres is never touched here.
bool Werkbij(Database& db, int iCheckVersie, const WerkbijVoortgang& voortgang = {},
             QString* pFout = nullptr);

// The highest of the program's own one-time steps (gebruikersversie): a database beyond it is newer
// than this program, one below it needs an upgrade. Raised with every new step.
constexpr int iGebruikersversieProgramma = 4;

// A one-time step of this program's own, marked done in the database (SQLite's user_version 1):
// a set whose trace group is 0 took its group from the workstation's MEST.INI at every read, so
// its recipe followed any later change of that default. The step stores the group the default
// names now in every such set; an installation database has it marked done already.
bool SporengroepVastNodig(Database& db);
// The sets (rows "S1") the step would pin.
int AantalZonderSporengroep(Database& db);
// Runs the step with iGroep in one transaction; false (nothing changed, the next start tries
// again) with a Dutch message in *pFout.
bool LegSporengroepVast(Database& db, int iGroep, QString* pFout = nullptr);

// The program's own step 4: table VrijRecept (the free recipe's choice per crop and set). Needed
// while the database's own step counter is below 4; the step is idempotent and, with the counter,
// one transaction. A failure is told and tried again at the next start.
// The counter once table VrijRecept exists.
inline constexpr int iVrijReceptTabel = 4;
bool VrijReceptTabelNodig(Database& db);
bool LegVrijReceptTabelAan(Database& db, QString* pFout = nullptr);

// The whole upgrade without a window: the steps for iCheckVersie, then the one-time steps that are
// due (the trace groups pinned to iSporengroep, table VrijRecept). False with a Dutch message in *pFout; the
// caller's transaction (ControleerVersie) keeps nothing of it then.
bool WerkAllesBij(Database& db, int iCheckVersie, int iSporengroep, QString* pFout = nullptr);

// The index that serves every look-up of History by Upper(Gewas) and Datum; created when missing.
// False when it is missing and cannot be made (a read-only database): look-ups then still work.
bool ZorgVoorGewasIndex(Database& db);
