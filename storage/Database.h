#pragma once
// The one database connection of the program (dbOsdana) on <programfolder>/ADSData/Meststoffen.sqlite.
// Every value from outside reaches SQL as a bound parameter; table and column names are checked
// against the schema before they are used (see Tabel).
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "DatabaseKeuze.h"
#include "Dialect.h"
#include "TProgrammaMap.h"
#include "Tabel.h"

class Database {
public:
    // Name of the connection, after the component that held it.
    static constexpr const char* cVerbindingsNaam = "dbOsdana";

    // A second Database in the same process (tests, tools) needs its own connection name.
    explicit Database(const QString& sVerbindingsNaam = QString::fromLatin1(cVerbindingsNaam));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Path of the database below the program folder.
    static QString DatabasePad(const TProgrammaMap& map);

    // How long a statement waits for another program's lock before it gives up: short, so a
    // colleague's running copy costs the user a moment, never a frozen window.
    static constexpr int iWachttijdMs = 2000;
    // PostgreSQL: the longest a statement may run before it is stopped (a hung server or network).
    static constexpr int iStatementWachttijdMs = 30000;

    // What kind of failure an SQLite error is: another program holds a lock, the file is damaged
    // or no database, the disk is full, or something else.
    // Verbroken: the connection to the database server is gone; Dubbel: a unique key refused a
    // row another workstation wrote first.
    enum class FoutSoort { Geen, Bezet, Beschadigd, SchijfVol, Verbroken, Dubbel, Anders };
    static FoutSoort Soort(const QSqlError& fout);
    // A Dutch sentence saying what happened to sBestand and what to do, the technical text after it
    // on its own line.
    static QString Beschrijving(const QSqlError& fout, const QString& sBestand);
    // sZin, then the common English engine texts said in Dutch, and what remains after
    // "Technische melding:" on its own line (when there is any).
    static QString MetTechniek(const QString& sZin, const QString& sTechnisch);
    // True when the failure means the file itself is damaged (or no database at all).
    static bool IsBeschadigd(const QSqlError& fout) { return Soort(fout) == FoutSoort::Beschadigd; }
    // sZin about a failed step, then what the failure means (busy, damaged, disk full) and the
    // technical text, each on its own line.
    static QString Melding(const QString& sZin, const QSqlError& fout, const QString& sBestand);

    // Connects as the choice of the program folder says (DatabaseKeuze.h): by default to
    // <sProgrammaMap>/ADSData/Meststoffen.sqlite, else to the PostgreSQL database. False (with foutmelding()) when the
    // file is missing, cannot be opened, is not an SQLite database (the message names the newest
    // backup) or is held by another program beyond the short wait; a missing file is never created.
    // The whole file is not read here (see controleerIntegriteit); a page found damaged later
    // marks the connection damaged (see beschadigd()).
    bool open(const TProgrammaMap& map);
    // The same for an explicit file.
    bool openBestand(const QString& sBestand);
    // Connects to a PostgreSQL database: TCP keepalive (a vanished workstation frees its crops
    // within a minute) and the lock and statement time-outs set. False with foutmelding() naming
    // the database (never its password) and the server's own error; FoutSoort::Verbroken when the
    // server cannot be reached. No table is read here.
    bool openPostgres(const DatabaseKeuze& keuze);
    // From now on every transaction of this connection is read-only (PostgreSQL), or the file is
    // opened read-only (SQLite). False with foutmelding() when that fails.
    bool alleenLezen();
    // Which engine the open connection uses, and the SQL fragments that differ per engine.
    DatabaseMotor motor() const { return eMotor; }
    bool isPostgres() const { return eMotor == DatabaseMotor::PostgreSQL; }
    const Dialect& dialect() const { return oDialect; }
    // What the status bar shows: the file, or the PostgreSQL database (never a password).
    QString omschrijving() const;
    // Reconnects a PostgreSQL connection that was lost (same settings); false with foutmelding().
    bool herverbind();
    // True when the server still answers on this connection (a lost one is then noticed).
    bool verbindingLeeft();

    // A lost PostgreSQL connection, noticed once (the first statement that fails so). From then on
    // every use of the connection first tries to make it again, at most once per wait (0,25 s,
    // doubling to 4 s), never inside a transaction (the server undid its work; the caller rolls
    // back first). A read that meets the loss outside a transaction is read again once on the new
    // connection. bijStoring hears each change of storing(); naHerstel runs after a reconnect,
    // before the connection is used again (the window takes its crop's lock again there).
    bool verbroken() const { return lVerbroken; }
    // One try now, whatever the wait; true when the connection is (back) in order.
    bool herstel();
    // What keeps the database from being used now: Verbroken until the connection is back, Bezet
    // or Beschadigd from a failure until the next statement that succeeds; Geen otherwise.
    // Shown to the user once per spell (see StoringMeldingen).
    FoutSoort storing() const { return eStoring; }
    // Whether the message of the current spell was shown; cleared when a new spell starts.
    bool storingGemeld() const { return lStoringGemeld; }
    void zetStoringGemeld();
    // Milliseconds since the message of the current spell was shown.
    qint64 storingGemeldSindsMs() const;
    // The one Dutch message of a lost connection; otherwise the last failure's.
    QString storingTekst() const;
    // Off for a connection whose session itself matters (a crop's lock lives in it): it is never
    // made again behind its owner's back, who must notice the loss and take the lock again.
    void zetZelfHerstellen(bool l) { lZelfHerstellen = l; }
    std::function<void(FoutSoort)> bijStoring;
    std::function<void()> naHerstel;
    // Whether this role may change the schema (it owns the program's tables or is a superuser);
    // SQLite: always. nullopt when the catalog cannot be read.
    std::optional<bool> magSchemaWijzigen();
    // The tables of the program this role may not read and write (PostgreSQL); empty on SQLite.
    // nullopt when the catalog cannot be read.
    std::optional<QStringList> tabellenZonderRechten();
    void sluit();
    bool isOpen() const;
    // Kind of the failure behind the last false of open() or a statement.
    FoutSoort foutSoort() const { return eFoutSoort; }
    // True when another program holds the database for writing (it cannot be written now); sets
    // foutmelding(). Writes nothing.
    bool bezetVoorSchrijven();
    // Reads the whole file (PRAGMA quick_check). False with the damaged-database message (naming the
    // newest backup) when it is damaged, or the busy message; the connection is then marked
    // damaged as well.
    bool controleerIntegriteit();
    // True once SQLite reported a damaged page on this connection: from then on the connection
    // refuses every write (PRAGMA query_only) and every failure reads as the damaged-database
    // message, so a damaged file is never written over.
    bool beschadigd() const { return lBeschadigd; }
    // Damage found elsewhere (the check of the whole file on another connection): the connection is
    // marked damaged as when a damaged page is met, with sMelding as foutmelding().
    void meldBeschadigd(const QString& sMelding);
    // Heard once, on the thread of this connection, when the connection is first marked damaged.
    std::function<void()> bijBeschadiging;
    // The SQLite file; for PostgreSQL the description of the database (for messages).
    QString bestand() const { return sBestand; }
    // Dutch description of the last failure of open(), a transaction or a table operation.
    QString foutmelding() const { return sFout; }

    QSqlDatabase verbinding() const;

    // A new query on the shared connection; the caller sets its SQL and bound values and runs it.
    QSqlQuery createQuery() const;

    // Runs one statement with bound values (named ":x" keys or positional "?" in order).
    // Returns false and sets foutmelding() on failure.
    bool voerUit(const QString& sSql, const QVariantMap& waarden = {});
    bool voerUit(const QString& sSql, const QVariantList& waarden);
    // First column of the first row of a query; nullopt when no row or on failure.
    std::optional<QVariant> eersteWaarde(const QString& sSql, const QVariantList& waarden = {});
    // Every row of a query; nullopt (with foutmelding()) on failure.
    std::optional<std::vector<QSqlRecord>> leesRijen(const QString& sSql, const QVariantList& waarden = {});

    // Schema questions; names compared without regard to case.
    bool heeftTabel(const QString& sTabel) const;
    // Stored spelling of a table name; empty when there is no such table.
    QString tabelNaam(const QString& sTabel) const;
    // Columns of a table in stored order with their declared types (upper case).
    struct Kolom {
        QString naam;
        QString type;
    };
    std::vector<Kolom> kolommen(const QString& sTabel) const;
    // Columns of a named index, in key order; empty when the index does not exist.
    QStringList indexKolommen(const QString& sIndex) const;
    // Whether a named index exists; nullopt when the catalog cannot be read.
    std::optional<bool> heeftIndex(const QString& sIndex);

    // Record numbers of Sg in stored order (1, 2, 3 ...).
    std::vector<int> SgRecordNummers() const;
    // Record number of the Sg row whose trimmed name equals sNaam without regard to case.
    std::optional<int> SgRecNoVanNaam(const QString& sNaam) const;
    // Appends a product to Sg with the next record number; returns it, or nullopt on failure.
    std::optional<int> VoegSgToe(const QString& sNaam, double dKG, double dSG, double dIKG, int iVAST);

    // The program's own one-time steps done (SQLite's user_version; a small table on PostgreSQL).
    std::optional<int> gebruikersversie();
    bool zetGebruikersversie(int iVersie);
    // Whether the table has the column (names compared without regard to case); nullopt when the
    // catalog cannot be read.
    std::optional<bool> heeftKolom(const QString& sTabel, const QString& sKolom) const;
    // The key of the row an INSERT ending in dialect().teruggeven(kolom) just wrote.
    static QVariant nieuweSleutel(QSqlQuery& q, DatabaseMotor motor);

    // Savepoints nest, so a transaction may be opened inside another one (PostgreSQL: the
    // outermost is a real transaction, the inner ones savepoints).
    bool beginSavepoint(QString& sNaam);
    bool bevestigSavepoint(const QString& sNaam);
    void terugdraaienSavepoint(const QString& sNaam);

    void zetFout(const QString& s) { sFout = s; }
    // The connection to the server is gone (the driver closed it after a failed statement).
    void meldVerbroken();
    // Sets foutmelding() from a failed query: Dutch sentence, technical text on its own line.
    void zetFout(const QSqlError& fout);
    void zetFout(const QString& sZin, const QSqlError& fout);

private:
    void markeerBeschadigd();
    // Takes note of a failure's kind for storing(); a loss starts the reconnect.
    void noteerStoring(FoutSoort soort);
    void noteerGelukt();
    FoutSoort SoortMetProef(const QSqlError& fout);
    void zetStoring(FoutSoort soort);
    // The try of createQuery(): only when the wait since the last try has passed.
    bool herstelNaWacht();
    bool zetSessie(QString& sFout);
    // Closes what was open; false (with foutmelding()) when another Database of this process owns
    // a connection of this name.
    bool vrijVoorOpenen();
    // Runs a read query and hands it to lees, which reads its rows (false: failed, with the
    // error set). PostgreSQL: the query is prepared once on this connection and kept, as the driver
    // otherwise prepares, runs and deallocates it on every call (three round trips); a kept one
    // that fails is prepared afresh once (a schema change makes it stale). SQLite prepares within
    // the process: a fresh query each time, so no statement stays open on the file.
    bool leesQuery(const QString& sSql, const QVariantList& waarden,
                   const std::function<bool(QSqlQuery&)>& lees);
    bool leesQueryEenmaal(const QString& sSql, const QVariantList& waarden,
                          const std::function<bool(QSqlQuery&)>& lees);
    std::map<QString, std::unique_ptr<QSqlQuery>> mBewaard;
    bool lBeschadigd = false;
    FoutSoort eFoutSoort = FoutSoort::Geen;
    QString sVerbinding;
    QString sBestand;
    QString sFout;
    int iSavepointTeller = 0;
    int iDiepte = 0; // open transaction levels (PostgreSQL needs BEGIN before a savepoint)
    DatabaseMotor eMotor = DatabaseMotor::SQLite;
    Dialect oDialect{DatabaseMotor::SQLite};
    std::optional<DatabaseKeuze> keuze; // the PostgreSQL settings, for a reconnect
    bool lAlleenLezen = false;
    bool lEigenaar = false; // this object added the connection
    bool lVerbroken = false;
    FoutSoort eStoring = FoutSoort::Geen;
    bool lStoringGemeld = false;
    qint64 iStoringGemeldMs = 0;
    int iHerstelPogingen = 0;
    qint64 iVolgendePogingMs = 0; // QDeadlineTimer-free: milliseconds since the epoch
    bool lInHerstel = false;
    bool lZelfHerstellen = true;
};

// Writes that must stand or fall together. Nothing is kept unless commit() is called and
// succeeds; leaving the scope without it rolls every write inside back.
class Transactie {
public:
    explicit Transactie(Database& db);
    ~Transactie();
    Transactie(const Transactie&) = delete;
    Transactie& operator=(const Transactie&) = delete;

    // False when the transaction could not be started; writes then must not go on.
    bool actief() const { return lActief; }
    // Keeps the writes. False (and rolled back) when that fails.
    bool commit();
    // Undoes the writes now instead of at scope exit.
    void rollback();

private:
    Database& db;
    QString sNaam;
    bool lActief = false;
};
