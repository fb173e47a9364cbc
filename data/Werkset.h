#pragma once
// The working set: the active crop and the date of its set, the six History rows of that set, the
// values on the input screens, the calculation record and the fertiliser settings of the main
// window. Moves values between these places and protects older sets by writing changes into a
// copy dated today. Screens are reached only through SchermWaarden, messages through Meldingen.
#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "F6Weergave.h"
#include "Instellingen.h"
#include "SchermWaarden.h"
#include "Tabellen.h"

class Database;
class Meldingen;
class TfBereken;

// Outcome of a screen's save.
enum class Bewaard {
    Ja,       // stored (or nothing to store: the screen was not changed)
    Ongedaan, // the user chose not to overwrite today's set: the screen's changes are undone
    Mislukt,  // the write failed (reported); nothing was changed
};

// The screens the working set fills and reads, one SchermWaarden each.
struct WerksetSchermen {
    SchermWaarden& F1; // standard nutrient solution, tank size (row "S1")
    SchermWaarden& F2; // crop adjustment, drip EC, remarks (row "S2"), read-only copy of S1 (_S12)
    SchermWaarden& F3; // source/tap and surface water (rows "S3")
    SchermWaarden& F4; // drain water (row "S4")
    SchermWaarden& F5; // water mix and pre-adjustment (row "S5")
    SchermWaarden& F6; // overview: only its text field cdtOpmerking
};

class Werkset {
public:
    Werkset(Database& db, TfBereken& rec, Meldingen& meldingen, const WerksetSchermen& schermen,
            QString programmaMap);

    // --- State of the main window ---
    QString sActiefGewas;       // upper case
    QDate dActiveHistoryDate;   // null stands for "0": the newest date of the crop is looked up
    bool lConfigLoaded = false; // the first full load has been done
    bool lGewijzigd = false;    // the drain-analysis inputs changed since the last full load
    bool lBereken = false;      // the next overview run fits the tank size to the big bags
    bool lRegControle = true;   // posting a Reg row asks for confirmation
    Instellingen inst;          // the settings fields, filled from row "S1"

    // Command-line mode: nothing is written to the database (no posts, no crop date, no copy).
    bool lAlleenLezen = false;
    // The last load or calculation stopped because a read met a damaged page (the damaged-database
    // message was given once); what it would have shown is not there.
    bool lBeschadigdeLeesfout = false;

    // The moment "now"; tests set a fixed clock.
    std::function<QDateTime()> klok = [] { return QDateTime::currentDateTime(); };

    // Status bar panels 3 and 4, as last set; the callback (when set) hears every change.
    QString cStatusPaneel3, cStatusPaneel4;
    std::function<void(int paneel, const QString& tekst)> statusGewijzigd;
    // Asked before every write of a changed screen: false when this workstation may not write now
    // (a shared database whose connection was lost and whose crop lock could not be taken again;
    // the user has been told). Not set: always allowed.
    std::function<bool()> magSchrijven;
    // The check marks of the menu items "JA" (true) and "NEE" (false) of the potassium split.
    std::function<void(bool lJa)> kaliVerdelingGewijzigd;

    // --- Operations ---

    // Settles the active crop and date; with loadGewas and lConfigLoaded it also runs LaadGewas(1).
    void loadHistory(bool loadGewas);
    // Loads the active set into the screens and transfers it (1 full load, 2 refresh).
    void LaadGewas(int iType);
    // Transfers one row's screen values ("S1" .. "S5") into the record and, with DoPost, into the
    // row. False when the transfer was refused (unknown row name, a tank size that is no whole
    // number) or a row could not be found or written.
    bool RegelVar(const QString& Regel, bool DoPost);
    // Makes sure a screen's changes go into today's set; false: the user chose to undo them, or the
    // copy to today failed (then nothing was changed). Rows of a set not dated today are never
    // written in place: this copy is the only way a change of an older set is kept.
    bool checkHistoryRecords();
    // The notice shown while a set not dated today is active; empty otherwise.
    QString ToonHistoryMelding() const;
    void ZetGewijzigd() { lGewijzigd = true; }
    // Offers to append the drain analysis of F4 to the register when it changed: only when F4's
    // analysis differs from the one of the last full load and from every analysis the register
    // holds for this crop today, and never an analysis without a value.
    void RegistreerDrainanalyse();

    // The save protocol of a closing screen. Unchanged: the values are transferred to the record
    // and nothing is stored. Changed: the copy to today when an older set is active (false: the
    // user chose to undo, the screen puts its opening values back), then the screen's rows; the
    // copy and every row of the screen are one transaction, so a failure or a crash leaves the
    // sets as they were.
    Bewaard BewaarScherm(const QString& Regel, bool lSchermGewijzigd);

    // A change of the active set behind the history rule: on a set not dated today the question
    // and the copy to today come first, and the copy and schrijf are one transaction. schrijf
    // writes into the active set (today's copy by then) and reports its own failure; when anything
    // fails, every set and the active date stay as they were and the settings are read again.
    Bewaard SchrijfInActieveSet(const std::function<bool()>& schrijf);

    // One calculation run on the record with fresh snapshots of Sg and Sporen; the mid-run re-read
    // of the water mix is a transfer only (a run never writes). Its messages go to m when given.
    F6Weergave Bereken(Meldingen* m = nullptr);
    // The snapshots of the last Bereken.
    const SgTabel& sg() const { return sgTabel; }
    const SporenTabel& sporen() const { return sporenTabel; }
    // The date whose catalogue the runs use; unset: the active set's date (the comparison runs a
    // scheme with another scheme's catalogue).
    std::optional<QDate> catalogusDatum;
    // The catalogue changed: the next run reads Sg again.
    void VergeetProducten() { lSgGelezen = false; }

    // Newest date of a crop's sets (null when it has none); nullopt (db.foutmelding()) when the
    // read fails, which is never taken for "no sets".
    std::optional<QDate> NieuwsteDatum(const QString& gewas) const;
    // Number of History rows of a crop at a date; nullopt when the read fails.
    std::optional<int> AantalRijen(const QString& gewas, const QDate& datum) const;
    // The rows of a stored set (SchermNummer -> row, the first in Db_id order), read in one query;
    // nullopt when the read fails.
    std::optional<std::map<int, QSqlRecord>> LeesSetRijen(const QString& gewas, const QDate& datum) const;
    // Rows in memory that stand for the active set (nullopt: the stored rows again): loads and
    // transfers read these instead of the database. Used to run a composed set through the
    // overview path; the working set is read-only from then on (lAlleenLezen).
    void ZetRijenInGeheugen(std::optional<std::map<int, QSqlRecord>> rijen);
    // Db_id of a row (SchermNummer 0 to 5) of the active set, 0 when it is missing: the settings
    // screens edit row 0 by it.
    qint64 ActieveRijId(int schermNummer) const;
    // The screens this working set fills and reads (the overview path recomputes F5's mix on them).
    const WerksetSchermen& Schermen() const { return schermen; }
    Database& database() const { return db; }
    TfBereken& record() const { return rec; }
    Meldingen& meldingenVan() const { return meldingen; }
    const QString& ProgrammaMap() const { return sProgrammaMap; }

private:
    QDate vandaag() const { return klok().date(); }
    void zetStatus(int paneel, const QString& tekst);
    void zetPaneel3();
    int iniSporengroep() const;
    void leesInstellingen(const QSqlRecord& rij0);
    // The one place a History row is written: only the columns that differ from the stored row,
    // nothing at all when none does, and never into a set not dated today.
    bool schrijfRij(const QSqlRecord& opgeslagen, const QStringList& kolommen, const QVariantList& waarden,
                    const char* transferMelding);
    // The question of the copy to today. Sets kopieer/vervang; false: the user chose to undo, or
    // (lLeesfout, reported) whether today's set exists could not be read.
    bool vraagKopie(bool& kopieer, bool& vervang, bool& lLeesfout);
    // Copies the active set to today (replacing today's set with vervang) inside the caller's
    // transaction; false with the database's text in fout.
    bool kopieerNaarVandaag(bool vervang, QString& fout);

    // A row of the active set: from the rows read once for a running load, else from the database.
    std::optional<QSqlRecord> actieveRij(int schermNummer) const;

    bool regelS1(bool DoPost);
    bool regelS2(bool DoPost);
    bool regelS3(bool DoPost);
    bool regelS4(bool DoPost);
    bool regelS5(bool DoPost);

    Database& db;
    TfBereken& rec;
    Meldingen& meldingen;
    WerksetSchermen schermen;
    QString sProgrammaMap;
    SgTabel sgTabel;
    SporenTabel sporenTabel;
    bool lSgGelezen = false, lSporenGelezen = false;
    QDate dSgDatum; // the date whose catalogue sgTabel holds
    // F4's drain analysis as the last full load left it (the register columns' order).
    std::vector<double> FDrainBijLaden;
    std::vector<double> drainVanF4() const;
    // While LaadGewas runs: the six rows of the set, read in one query (loading writes nothing, and
    // every write clears this), so each transfer does not read its row again.
    std::optional<std::map<int, QSqlRecord>> laadRijen;
    // Rows set by ZetRijenInGeheugen.
    std::optional<std::map<int, QSqlRecord>> geheugenRijen;
};
