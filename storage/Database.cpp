/*
 * Opens a SQLite file or a PostgreSQL database under one named Qt connection, and runs statements,
 * reads and nested transactions on it. Failures are sorted into kinds; a lost server connection
 * sets lVerbroken, after which createQuery, leesQuery or the start of a transaction may try to
 * connect again. iDiepte, the number of open PostgreSQL transaction levels, blocks that while it
 * is above 0, because the work of an open transaction vanished with its session. Prepared queries
 * kept in mBewaard belong to one session and are dropped when it is closed or renewed. Transactie
 * wraps the savepoint methods and undoes what was not committed.
 */
#include "Database.h"
#include "DatabaseIntern.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>

#include "Backup.h"
#include "GewasLock.h"
#include "Hoofdletters.h"


using namespace databaseintern;

// An earlier connection of this object is closed on each path, also when the choice of database
// can't be read.
bool Database::open(const TProgrammaMap& map) {
    QString fout;
    const auto k = map.databaseKeuze(fout);
    if (!k) {
        sluit();
        eFoutSoort = FoutSoort::Anders;
        sFout = fout;
        return false;
    }
    if (k->motor == DatabaseMotor::PostgreSQL)
        return openPostgres(*k);
    return openBestand(map.databaseBestand());
}

namespace {
// Lock and statement time-outs: a colleague's write costs a moment, never a frozen window; TCP
// keepalive makes the server end the session of a vanished workstation (and free its crops)
// within a minute.
constexpr const char* kPostgresOpties =
    "connect_timeout=10;keepalives=1;keepalives_idle=20;keepalives_interval=10;keepalives_count=3";
} // namespace

// sluit removes only a connection this object owns, so a name that still exists afterwards belongs
// to someone else.
bool Database::vrijVoorOpenen() {
    sluit();
    sFout.clear();
    eFoutSoort = FoutSoort::Geen;
    // Another Database of this process may own a connection of that name; never take it over.
    if (QSqlDatabase::contains(sVerbinding)) {
        sFout = QStringLiteral("De databaseverbinding %1 is al in gebruik.").arg(sVerbinding);
        return false;
    }
    return true;
}

bool Database::openPostgres(const DatabaseKeuze& k) {
    if (!vrijVoorOpenen())
        return false;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        eFoutSoort = FoutSoort::Anders;
        sFout = QStringLiteral("Het stuurprogramma voor PostgreSQL (QPSQL) is niet geïnstalleerd; de database %1 "
                               "kan niet worden geopend.")
                    .arg(k.sOmschrijving);
        return false;
    }
    {
        // The block makes this handle disappear before sluit runs below: Qt wants no handle in use
        // when removeDatabase is called.
        QSqlDatabase verb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), sVerbinding);
        // Set before opening, so that sluit also removes the connection when opening fails.
        lEigenaar = true;
        verb.setHostName(k.sHost);
        verb.setDatabaseName(k.sDatabase);
        verb.setUserName(k.sGebruiker);
        verb.setPassword(k.sWachtwoord);
        if (k.iPoort > 0)
            verb.setPort(k.iPoort);
        QStringList opties = QString::fromLatin1(kPostgresOpties).split(u';');
        // Program, workstation and user, so IT sees who holds what (GewasLock.h).
        opties << QStringLiteral("application_name='%1'").arg(SessieNaam(false));
        opties << k.opties;
        verb.setConnectOptions(opties.join(u';'));
        if (!verb.open()) {
            eFoutSoort = FoutSoort::Verbroken;
            // The server's own words, without the connection string (which may hold a password).
            QString technisch = verb.lastError().databaseText().trimmed();
            // The test matters: replacing an empty text would match between all characters and
            // fill the message with asterisks.
            if (!k.sWachtwoord.isEmpty())
                technisch.replace(k.sWachtwoord, QStringLiteral("***"));
            sFout = MetTechniek(QStringLiteral("Kan geen verbinding maken met de database %1.").arg(k.sOmschrijving),
                                technisch);
        } else {
            // Set this early because the error text of zetSessie names the database.
            sBestand = k.sOmschrijving;
            zetSessie(sFout);
        }
    }
    // sFout decides whether opening succeeded. sluit leaves sFout and eFoutSoort alone, so the
    // caller can still read the reason.
    if (!sFout.isEmpty()) {
        sluit();
        return false;
    }
    // The engine and the saved choice are set only once the session is ready, since sluit puts
    // them back to SQLite and none. herstel and createQuery take a filled keuze as the sign of a
    // server connection.
    eMotor = DatabaseMotor::PostgreSQL;
    oDialect = Dialect(eMotor);
    keuze = k;
    sBestand = k.sOmschrijving;
    return true;
}

// These settings live in the server session and are gone with it, so herstel calls this again
// after each reconnect. Read-only mode is renewed too, through lAlleenLezen. The chain stops at
// the first failure, so q.lastError() belongs to the statement that failed. An idle time-out of 0
// means that the server does not end a transaction for standing idle.
bool Database::zetSessie(QString& sFoutUit) {
    QSqlQuery q(verbinding());
    // The server's side of the same keepalive: it is the server that must notice a workstation
    // that vanished, to end its session and free its crops.
    const bool ok = q.exec(QStringLiteral("SET lock_timeout = %1").arg(iWachttijdMs)) &&
                    q.exec(QStringLiteral("SET statement_timeout = %1").arg(iStatementWachttijdMs)) &&
                    q.exec(QStringLiteral("SET idle_in_transaction_session_timeout = 0")) &&
                    q.exec(QStringLiteral("SET DateStyle = ISO")) &&
                    q.exec(QStringLiteral("SET tcp_keepalives_idle = 20")) &&
                    q.exec(QStringLiteral("SET tcp_keepalives_interval = 10")) &&
                    q.exec(QStringLiteral("SET tcp_keepalives_count = 3")) &&
                    (!lAlleenLezen || q.exec(QStringLiteral("SET default_transaction_read_only = on")));
    if (!ok) {
        eFoutSoort = Soort(q.lastError());
        sFoutUit = MetTechniek(QStringLiteral("De database %1 gaf een fout bij het verbinden.").arg(sBestand),
                               q.lastError().databaseText());
    }
    return ok;
}

QString Database::omschrijving() const {
    if (isPostgres())
        return QStringLiteral("PostgreSQL: %1").arg(sBestand);
    return QStringLiteral("SQLite: %1").arg(QDir::toNativeSeparators(sBestand));
}

// SQLite takes its read-only flag only at opening, so the connection is closed and opened again on
// the same file; if that fails it stays closed. PostgreSQL switches the running session, and
// zetSessie repeats the setting after a reconnect.
bool Database::alleenLezen() {
    if (!isPostgres()) {
        QSqlDatabase verb = verbinding();
        verb.close();
        verb.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(iWachttijdMs));
        if (!verb.open()) {
            sFout = MetTechniek(QStringLiteral("Kan de database %1 niet alleen-lezen openen.")
                                    .arg(QDir::toNativeSeparators(sBestand)),
                                verb.lastError().text());
            return false;
        }
        lAlleenLezen = true;
        return true;
    }
    QSqlQuery q = createQuery();
    if (!q.exec(QStringLiteral("SET default_transaction_read_only = on"))) {
        zetFout(q.lastError());
        return false;
    }
    lAlleenLezen = true;
    return true;
}

// Asks the server with a real round trip, since isOpen can't tell that the other side is gone. It
// uses verbinding() and not createQuery, so the test itself does not start a reconnect. For SQLite
// an open connection is enough.
bool Database::verbindingLeeft() {
    if (!isPostgres())
        return isOpen();
    if (lVerbroken)
        return false;
    QSqlQuery q(verbinding());
    if (q.exec(QStringLiteral("SELECT 1")) && q.next())
        return true;
    noteerStoring(FoutSoort::Verbroken);
    return false;
}

// Tries at once, without the waiting time that herstelNaWacht observes.
bool Database::herverbind() { return herstel(); }

bool Database::herstel() {
    if (!isPostgres() || !keuze) {
        sFout = QStringLiteral("Er is geen databaseverbinding om te herstellen.");
        return false;
    }
    // A session that still answers is kept. If it doesn't, verbindingLeeft has set lVerbroken and
    // the reconnect below goes on.
    if (!lVerbroken && verbindingLeeft())
        return true;
    if (iDiepte > 0 || lInHerstel)
        return false; // the transaction is lost with the session: its owner rolls back first
    lInHerstel = true;
    // The wait doubles per failed try and is capped: 250, 500, 1000, 2000 and then 4000 ms. It is
    // fixed before the attempt, so it counts from the start of that attempt.
    iVolgendePogingMs =
        QDateTime::currentMSecsSinceEpoch() + std::min(250 << std::min(iHerstelPogingen, 4), 4000);
    ++iHerstelPogingen;
    mBewaard.clear(); // prepared on the session that is gone
    bool ok = false;
    {
        // The same connection object opened again: queries other code holds stay valid objects.
        QSqlDatabase verb = verbinding();
        // Closing first is needed even after a loss, because the object may still count as open.
        verb.close();
        if (verb.open()) {
            QString fout;
            ok = zetSessie(fout);
            if (!ok)
                sFout = fout;
        } else {
            sFout = MetTechniek(QStringLiteral("Kan geen verbinding maken met de database %1.").arg(sBestand),
                                verb.lastError().databaseText().trimmed());
        }
    }
    lInHerstel = false;
    if (!ok) {
        eFoutSoort = FoutSoort::Verbroken;
        return false;
    }
    // The flags are cleared before the callbacks run, so bijStoring and naHerstel find a
    // connection that counts as working and may be used.
    lVerbroken = false;
    iHerstelPogingen = 0;
    eFoutSoort = FoutSoort::Geen;
    sFout.clear();
    zetStoring(FoutSoort::Geen);
    if (naHerstel)
        naHerstel();
    return true;
}

// The automatic route, used when a query or transaction needs the connection: it does nothing
// while self-repair is off or the waiting time still runs, so a dead server does not delay each
// statement by a connection attempt.
bool Database::herstelNaWacht() {
    if (!lZelfHerstellen || QDateTime::currentMSecsSinceEpoch() < iVolgendePogingMs)
        return false;
    return herstel();
}

// Acts on a change only, so a fault that repeats itself calls bijStoring once. A new kind of fault
// clears lStoringGemeld, so it counts as not yet reported.
void Database::zetStoring(FoutSoort soort) {
    if (soort == eStoring)
        return;
    eStoring = soort;
    if (soort != FoutSoort::Geen)
        lStoringGemeld = false;
    if (bijStoring)
        bijStoring(soort);
}

void Database::noteerStoring(FoutSoort soort) {
    if (soort == FoutSoort::Verbroken && isPostgres()) {
        // Only the first sign of the loss resets the tries; later failures on the same dead
        // connection would otherwise keep putting the waiting time back to zero.
        if (!lVerbroken) {
            lVerbroken = true;
            iHerstelPogingen = 0;
            iVolgendePogingMs = 0; // the first try at the next use, at once
        }
        zetStoring(FoutSoort::Verbroken);
    } else if ((soort == FoutSoort::Bezet || soort == FoutSoort::Beschadigd) && !lVerbroken) {
        zetStoring(soort);
    }
}

void Database::zetStoringGemeld() {
    lStoringGemeld = true;
    iStoringGemeldMs = QDateTime::currentMSecsSinceEpoch();
}

// Has meaning only after zetStoringGemeld has set the starting time.
qint64 Database::storingGemeldSindsMs() const { return QDateTime::currentMSecsSinceEpoch() - iStoringGemeldMs; }

// A successful statement ends a busy state. It does not end a lost connection, which herstel
// clears, nor damage, for which lBeschadigd stays set until sluit.
void Database::noteerGelukt() {
    if (!lVerbroken && !lBeschadigd && eStoring != FoutSoort::Geen)
        zetStoring(FoutSoort::Geen);
}

QString Database::storingTekst() const {
    switch (eStoring) {
    case FoutSoort::Verbroken:
        return QStringLiteral("De verbinding met de database %1 is verbroken. Er is niets opgeslagen of gewijzigd; "
                              "wat u ziet is niet opnieuw gelezen. Het programma verbindt opnieuw zodra de "
                              "databaseserver weer bereikbaar is (zie de statusbalk); controleer anders het "
                              "netwerk en de server.")
            .arg(sBestand);
    default:
        return sFout;
    }
}


// Fails without creating anything when the path is missing or is not a file. On failure the
// half-opened connection is removed again and the message stays in sFout.
bool Database::openBestand(const QString& sPad) {
    if (!vrijVoorOpenen())
        return false;
    const QFileInfo info(sPad);
    // QSQLITE would silently create an empty database for a missing file.
    if (!info.exists() || !info.isFile()) {
        sFout = QStringLiteral("De database %1 bestaat niet.").arg(QDir::toNativeSeparators(sPad));
        return false;
    }
    {
        QSqlDatabase verb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), sVerbinding);
        lEigenaar = true;
        verb.setDatabaseName(info.absoluteFilePath());
        verb.setUserName(QStringLiteral("ADSSYS"));
        verb.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(iWachttijdMs));
        if (!verb.open()) {
            eFoutSoort = Soort(verb.lastError());
            sFout = MetTechniek(
                QStringLiteral("Kan de database %1 niet openen.").arg(QDir::toNativeSeparators(sPad)),
                verb.lastError().text());
        } else {
            // Opening succeeds for any file; the first real read tells whether it is SQLite.
            QSqlQuery q(verb);
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
                eFoutSoort = Soort(q.lastError());
                // A locked file may be perfectly good, so it must not be reported as damaged with
                // advice about a backup.
                if (eFoutSoort == FoutSoort::Bezet) {
                    sFout = Beschrijving(q.lastError(), sPad);
                } else {
                    eFoutSoort = FoutSoort::Beschadigd;
                    sFout = MetTechniek(QStringLiteral("Het bestand %1 is geen geldige database.%2")
                                            .arg(QDir::toNativeSeparators(sPad), BackupZin(sPad)),
                                        q.lastError().text());
                }
            }
            // The rest of the file is read as it is used; SQLite reports a damaged page then.
        }
    }
    if (!sFout.isEmpty()) {
        sluit();
        return false;
    }
    sBestand = info.absoluteFilePath();
    return true;
}

// Can be called at any time, also twice or before anything was opened. It puts the state back to
// that of an unopened SQLite object but keeps the last error, which the open methods rely on.
void Database::sluit() {
    mBewaard.clear(); // its queries belong to the connection that goes
    if (lEigenaar && QSqlDatabase::contains(sVerbinding)) {
        {
            // The handle lives in its own block so that it is gone when removeDatabase runs.
            QSqlDatabase verb = QSqlDatabase::database(sVerbinding, false);
            if (verb.isOpen())
                verb.close();
        }
        QSqlDatabase::removeDatabase(sVerbinding);
    }
    lEigenaar = false;
    lBeschadigd = false;
    lAlleenLezen = false;
    lVerbroken = false;
    eStoring = FoutSoort::Geen;
    lStoringGemeld = false;
    iHerstelPogingen = 0;
    iVolgendePogingMs = 0;
    iDiepte = 0;
    eMotor = DatabaseMotor::SQLite;
    oDialect = Dialect(eMotor);
    keuze.reset();
    sBestand.clear();
}

bool Database::isOpen() const {
    return lEigenaar && QSqlDatabase::contains(sVerbinding) && QSqlDatabase::database(sVerbinding, false).isOpen();
}

// The false stops Qt from opening a closed connection by itself. Such a session would lack the
// settings of zetSessie, and the loss would go unnoticed.
QSqlDatabase Database::verbinding() const { return QSqlDatabase::database(sVerbinding, false); }

QSqlQuery Database::createQuery() const {
    // Every use of the connection passes here: a lost one is made again first, when it may be.
    // The driver closes its side after a failed socket, whether or not the failure was reported.
    if (!lVerbroken && keuze && lEigenaar && !lInHerstel && !verbinding().isOpen())
        const_cast<Database*>(this)->noteerStoring(FoutSoort::Verbroken);
    // Inside a transaction no reconnect is tried: the query is made on the dead connection and
    // fails, so that the owner of the transaction rolls back. lInHerstel keeps a reconnect from
    // starting another one.
    if (lVerbroken && iDiepte == 0 && !lInHerstel)
        const_cast<Database*>(this)->herstelNaWacht();
    return QSqlQuery(verbinding());
}

namespace {
// Names may be given with or without the colon: "id" and ":id" both bind to :id.
void bindAlles(QSqlQuery& q, const QVariantMap& waarden) {
    for (auto it = waarden.cbegin(); it != waarden.cend(); ++it)
        q.bindValue(it.key().startsWith(u':') ? it.key() : u':' + it.key(), it.value());
}
void bindAlles(QSqlQuery& q, const QVariantList& waarden) {
    for (int i = 0; i < waarden.size(); ++i)
        q.bindValue(i, waarden[i]);
}
} // namespace

namespace {
// Prepares, binds and runs one statement; the error text goes to fout.
template <typename Waarden>
bool VoerUitMet(QSqlQuery q, const QString& sSql, const Waarden& waarden, QSqlError& fout, bool lDirect) {
    // PostgreSQL prepares no schema statements (CREATE, ALTER): without values they run as they are.
    if (lDirect && waarden.isEmpty()) {
        if (!q.exec(sSql)) {
            fout = q.lastError();
            return false;
        }
        return true;
    }
    if (!q.prepare(sSql)) {
        fout = q.lastError();
        return false;
    }
    bindAlles(q, waarden);
    if (!q.exec()) {
        fout = q.lastError();
        return false;
    }
    return true;
}
} // namespace

// A failed write is not repeated, unlike a read in leesQuery: when the connection breaks, it is
// unknown whether the server had already carried it out.
bool Database::voerUit(const QString& sSql, const QVariantMap& waarden) {
    if (isPostgres() && waarden.isEmpty())
        mBewaard.clear(); // a schema statement may make a kept query stale
    QSqlError fout;
    if (VoerUitMet(createQuery(), sSql, waarden, fout, isPostgres())) {
        noteerGelukt();
        return true;
    }
    zetFout(fout);
    return false;
}

bool Database::voerUit(const QString& sSql, const QVariantList& waarden) {
    if (isPostgres() && waarden.isEmpty())
        mBewaard.clear(); // a schema statement may make a kept query stale
    QSqlError fout;
    if (VoerUitMet(createQuery(), sSql, waarden, fout, isPostgres())) {
        noteerGelukt();
        return true;
    }
    zetFout(fout);
    return false;
}

// The repeat happens only outside a transaction, as earlier work in one would be missing on the
// new session. A false from lees counts as a failure, but leads to a repeat only when the
// connection is lost.
bool Database::leesQuery(const QString& sSql, const QVariantList& waarden,
                         const std::function<bool(QSqlQuery&)>& lees) {
    const bool ok = leesQueryEenmaal(sSql, waarden, lees);
    if (ok) {
        noteerGelukt();
        return true;
    }
    // A read is harmless to repeat: once on the new connection when the old one was lost just now.
    if (lVerbroken && iDiepte == 0 && herstelNaWacht())
        return leesQueryEenmaal(sSql, waarden, lees);
    return false;
}

// SQLite prepares each read anew. For PostgreSQL the prepared query is kept per SQL text, which
// saves a round trip the next time, so values belong in waarden and not in the text, or each value
// would add an entry.
bool Database::leesQueryEenmaal(const QString& sSql, const QVariantList& waarden,
                                const std::function<bool(QSqlQuery&)>& lees) {
    if (!isPostgres()) {
        QSqlQuery q = createQuery();
        q.setForwardOnly(true);
        if (!q.prepare(sSql)) {
            zetFout(q.lastError());
            return false;
        }
        bindAlles(q, waarden);
        if (!q.exec()) {
            zetFout(q.lastError());
            return false;
        }
        return lees(q);
    }
    // Goes round at most twice. A kept query that fails may be stale, so it is dropped and
    // prepared afresh; on the second pass lNieuw is true, and a failure then is a real error.
    for (;;) {
        auto it = mBewaard.find(sSql);
        const bool lNieuw = it == mBewaard.end();
        if (lNieuw) {
            auto q = std::make_unique<QSqlQuery>(verbinding());
            q->setForwardOnly(true);
            if (!q->prepare(sSql)) {
                zetFout(q->lastError());
                return false;
            }
            it = mBewaard.emplace(sSql, std::move(q)).first;
        }
        QSqlQuery& q = *it->second;
        bindAlles(q, waarden);
        if (q.exec()) {
            const bool ok = lees(q);
            // Releases the result but keeps the prepared statement for the next call.
            q.finish();
            return ok;
        }
        // Copied first: erase destroys the query that q refers to.
        const QSqlError fout = q.lastError();
        mBewaard.erase(it);
        if (lNieuw) {
            zetFout(fout);
            return false;
        }
    }
}

// nullopt means no row or a failed read, and an error is recorded only for the latter. A row
// holding NULL gives a filled optional with a null QVariant.
std::optional<QVariant> Database::eersteWaarde(const QString& sSql, const QVariantList& waarden) {
    std::optional<QVariant> uit;
    leesQuery(sSql, waarden, [&](QSqlQuery& q) {
        if (!q.next()) {
            if (q.lastError().type() != QSqlError::NoError)
                zetFout(q.lastError());
            return false;
        }
        uit = q.value(0);
        return true;
    });
    return uit;
}

// An empty list is a successful read without rows; nullopt means that reading failed, also when
// that happened partway through.
std::optional<std::vector<QSqlRecord>> Database::leesRijen(const QString& sSql, const QVariantList& waarden) {
    std::vector<QSqlRecord> rijen;
    const bool ok = leesQuery(sSql, waarden, [&](QSqlQuery& q) {
        while (q.next())
            rijen.push_back(q.record());
        if (q.lastError().isValid()) {
            zetFout(q.lastError());
            return false;
        }
        return true;
    });
    if (!ok)
        return std::nullopt;
    return rijen;
}


// Refuses on a damaged database. On a lost connection it tries to reconnect first, but only at the
// outermost level: a nested one can't go on when the transaction around it is gone.
bool Database::beginSavepoint(QString& sNaam) {
    if (lBeschadigd) {
        eFoutSoort = FoutSoort::Beschadigd;
        sFout = BeschadigdMelding(sBestand, {});
        return false;
    }
    if (lVerbroken && (iDiepte > 0 || !herstelNaWacht())) {
        meldVerbroken();
        return false;
    }
    // The counter gives each level its own name, such as ms_sp1 and ms_sp2, so nested savepoints
    // can't be confused.
    sNaam = QStringLiteral("ms_sp%1").arg(++iSavepointTeller);
    QSqlQuery q = createQuery();
    // PostgreSQL knows savepoints only inside a transaction: the outermost level is BEGIN.
    const bool lBegin = isPostgres() && iDiepte == 0;
    // The name is added to SAVEPOINT only, since + binds before the conditional. In SQLite an
    // outermost SAVEPOINT starts the transaction itself, so it needs no BEGIN.
    if (!q.exec(lBegin ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT ") + sNaam)) {
        zetFout(QStringLiteral("Kan geen transactie starten."), q.lastError());
        return false;
    }
    // Counts for PostgreSQL only and stays 0 for SQLite. An outer transaction gives 1, one nested
    // in it 2.
    if (isPostgres())
        ++iDiepte;
    return true;
}

bool Database::bevestigSavepoint(const QString& sNaam) {
    QSqlQuery q = createQuery();
    // Only level 1 really commits; at level 2 the savepoint is released and its work still depends
    // on the outer transaction. On failure iDiepte is left as it is, for terugdraaienSavepoint to
    // lower.
    const bool lCommit = isPostgres() && iDiepte == 1;
    if (!q.exec(lCommit ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT ") + sNaam)) {
        zetFout(QStringLiteral("Kan de wijzigingen niet vastleggen."), q.lastError());
        return false;
    }
    if (isPostgres())
        --iDiepte;
    return true;
}

void Database::terugdraaienSavepoint(const QString& sNaam) {
    QSqlQuery q = createQuery();
    if (isPostgres()) {
        if (lVerbroken)
            iDiepte = 0; // the server undid the transaction when the session ended
        if (iDiepte <= 0)
            return; // a failed COMMIT already ended the transaction
        const bool lGeheel = iDiepte == 1;
        --iDiepte;
        // At level 2 only the nested part is undone, and the outer transaction goes on at level 1.
        // At level 1, or when going back to the savepoint fails, everything is undone; the outer
        // levels then find iDiepte 0 and return at once.
        if (lGeheel || !q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sNaam)) {
            q.exec(QStringLiteral("ROLLBACK"));
            iDiepte = 0;
            return;
        }
        q.exec(QStringLiteral("RELEASE SAVEPOINT ") + sNaam);
        return;
    }
    if (q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sNaam)) {
        // ROLLBACK TO undoes the work but leaves the savepoint in place. The RELEASE removes it
        // and, at the outermost level in SQLite, also ends the transaction.
        q.exec(QStringLiteral("RELEASE SAVEPOINT ") + sNaam);
        return;
    }
    // The RELEASE would now commit the partial work; undo the whole transaction instead.
    QSqlQuery r = createQuery();
    r.exec(QStringLiteral("ROLLBACK"));
}

void Database::meldVerbroken() {
    eFoutSoort = FoutSoort::Verbroken;
    if (isPostgres() && !lVerbroken)
        noteerStoring(FoutSoort::Verbroken);
    sFout = QStringLiteral("De verbinding met de database %1 is verbroken; er is niets gewijzigd. Het programma "
                           "verbindt opnieuw; controleer anders het netwerk en de databaseserver.")
                .arg(sBestand);
}

// A lost connection is let through on purpose, because beginSavepoint may restore it. When this
// fails lActief stays false and commit returns false, so callers check actief() before they write.
Transactie::Transactie(Database& d) : db(d) {
    lActief = (db.isOpen() || db.verbroken()) && db.beginSavepoint(sNaam);
    if (!lActief && !db.isOpen() && db.isPostgres())
        db.meldVerbroken();
}

// Undoes whatever was neither committed nor rolled back, which is what lets callers simply return
// on an error.
Transactie::~Transactie() {
    if (lActief)
        db.terugdraaienSavepoint(sNaam);
}

// After a failure the level is rolled back here and the object becomes inactive, so the destructor
// does not undo a second level. Success of a nested commit is provisional: an outer rollback still
// removes its work.
bool Transactie::commit() {
    if (!lActief)
        return false;
    if (!db.bevestigSavepoint(sNaam)) {
        db.terugdraaienSavepoint(sNaam);
        lActief = false;
        return false;
    }
    lActief = false;
    return true;
}

void Transactie::rollback() {
    if (lActief)
        db.terugdraaienSavepoint(sNaam);
    lActief = false;
}
