// Database: what kind of failure an error is and the Dutch messages for it, the damage check and
// the busy check.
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

namespace databaseintern {
// Where the user finds the copy to put back.
QString BackupZin(const QString& sPad) {
    const QString backup = NieuwsteBackup(sPad);
    if (backup.isEmpty())
        return QStringLiteral("\nEr is geen reservekopie; neem contact op met uw meststofspecialist.");
    return QStringLiteral("\nDe nieuwste reservekopie is %1; sluit het programma en zet die kopie terug "
                          "als Meststoffen.sqlite, of neem contact op met uw meststofspecialist.")
        .arg(QDir::toNativeSeparators(backup));
}
} // namespace

namespace {
// PostgreSQL reports a five-character SQLSTATE; SQLite a number below 10000 (its extended codes).
bool IsSqlState(const QString& code) { return code.size() == 5; }

Database::FoutSoort SoortPostgres(const QSqlError& fout) {
    const QString code = fout.nativeErrorCode();
    if (code.isEmpty())
        return fout.type() == QSqlError::ConnectionError ? Database::FoutSoort::Verbroken
                                                          : Database::FoutSoort::Anders;
    if (code == QLatin1String("55P03") || code == QLatin1String("40001") || code == QLatin1String("40P01") ||
        code == QLatin1String("57014"))
        return Database::FoutSoort::Bezet; // lock or statement time-out, a conflict with another write
    if (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") ||
        code == QLatin1String("57P02") || code == QLatin1String("57P03"))
        return Database::FoutSoort::Verbroken;
    if (code.startsWith(QLatin1String("53")))
        return Database::FoutSoort::SchijfVol;
    if (code == QLatin1String("XX001") || code == QLatin1String("XX002"))
        return Database::FoutSoort::Beschadigd;
    if (code == QLatin1String("23505"))
        return Database::FoutSoort::Dubbel;
    return Database::FoutSoort::Anders;
}
} // namespace

namespace databaseintern {
// The engine's own words (never translated), else the driver's.
QString Techniek(const QSqlError& fout) {
    const QString t = fout.databaseText().trimmed();
    return t.isEmpty() ? fout.driverText() : t;
}
} // namespace

Database::FoutSoort Database::Soort(const QSqlError& fout) {
    if (fout.type() == QSqlError::NoError)
        return FoutSoort::Geen;
    if (IsSqlState(fout.nativeErrorCode()) ||
        (fout.nativeErrorCode().isEmpty() && fout.type() == QSqlError::ConnectionError &&
         fout.driverText().contains(QLatin1String("PSQL"))))
        return SoortPostgres(fout);
    bool ok = false;
    const int code = fout.nativeErrorCode().toInt(&ok) & 0xff; // the primary SQLite result code
    if (!ok)
        return FoutSoort::Anders;
    switch (code) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return FoutSoort::Bezet;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return FoutSoort::Beschadigd;
    case 13: // SQLITE_FULL
        return FoutSoort::SchijfVol;
    default:
        return FoutSoort::Anders;
    }
}

namespace {
// The engine's common English texts, in Dutch; marker: words of the sentence that already says it.
struct Vertaling {
    const char* engels;
    const char* nederlands;
    const char* kenmerk;
};
constexpr Vertaling kVertalingen[] = {
    {"database disk image is malformed", "Het databasebestand is beschadigd.", "beschadigd"},
    {"file is not a database", "Het bestand is geen database.", "geen geldige database"},
    {"database or disk is full", "De schijf is vol.", "schijf is vol"},
    {"database is locked", "De database is bezet door een ander programma.", "in gebruik door een ander"},
    {"unable to open database file", "Het databasebestand kan niet worden geopend.",
     "kan niet worden geopend"},
    {"attempt to write a readonly database", "De database mag niet worden beschreven (alleen-lezen).",
     "alleen-lezen"},
    {"disk I/O error", "De schijf gaf een lees- of schrijffout.", "leesfout"},
};
} // namespace

QString Database::MetTechniek(const QString& sZin, const QString& sTechnisch) {
    QString t = sTechnisch.trimmed();
    QString uit = sZin;
    for (const Vertaling& v : kVertalingen) {
        const QString engels = QLatin1String(v.engels);
        if (!t.contains(engels, Qt::CaseInsensitive))
            continue;
        const QString nl = QString::fromUtf8(v.nederlands);
        if (!uit.contains(QString::fromUtf8(v.kenmerk)) && !uit.contains(nl))
            uit += u'\n' + nl;
        // What is said in Dutch now is not repeated in English; the rest stays for the specialist.
        t.remove(engels, Qt::CaseInsensitive);
    }
    // The PostgreSQL client's words for a service name it does not know.
    static const QRegularExpression dienst(QStringLiteral("definition of service \"([^\"]*)\" not found"));
    if (const auto m = dienst.match(t); m.hasMatch()) {
        uit += QStringLiteral(
                   "\nDe dienst \"%1\" staat niet in het dienstenbestand van PostgreSQL (pg_service.conf).")
                   .arg(m.captured(1).left(60));
        t.remove(m.capturedStart(), m.capturedLength());
    }
    // The driver's own English words add nothing to the sentence above.
    for (const char* qt :
         {"Unable to fetch row", "Unable to execute statement", "Error opening database",
          "Unable to begin transaction", "Unable to commit transaction", "Unable to rollback transaction"})
        t.remove(QLatin1String(qt), Qt::CaseInsensitive);
    t = t.simplified();
    static const QRegularExpression alleenCode(QStringLiteral("^[\\s(),.:;0-9-]*$"));
    if (t.isEmpty() || alleenCode.match(t).hasMatch())
        return uit;
    return uit + QStringLiteral("\nTechnische melding: ") + t;
}

QString Database::Beschrijving(const QSqlError& fout, const QString& sBestand) {
    const QString pad = QDir::toNativeSeparators(sBestand);
    QString zin;
    switch (Soort(fout)) {
    case FoutSoort::Bezet:
        // The engine's own words (a lock time-out, the statement) tell the user nothing more.
        return QStringLiteral("De database %1 is in gebruik door een ander programma. Er is niets gewijzigd; "
                              "probeer het opnieuw als dat programma klaar is.")
            .arg(pad);
    case FoutSoort::Beschadigd:
        zin = QStringLiteral("De database %1 is beschadigd en wordt niet gebruikt.%2")
                  .arg(pad, BackupZin(sBestand));
        break;
    case FoutSoort::SchijfVol:
        zin = QStringLiteral("De schijf is vol; de wijziging is niet opgeslagen. Maak ruimte vrij en probeer "
                             "het opnieuw.");
        break;
    case FoutSoort::Verbroken:
        // The driver's own text (English, about sockets) helps no one here.
        return QStringLiteral("De verbinding met de database %1 is verbroken; er is niets gewijzigd. Het "
                              "programma verbindt opnieuw; controleer anders het netwerk en de databaseserver.")
            .arg(pad);
    case FoutSoort::Dubbel:
        zin = QStringLiteral("Een andere werkplek heeft dezelfde gegevens net eerder opgeslagen; er is niets "
                             "gewijzigd. Laad de gegevens opnieuw en probeer het nog eens.");
        break;
    default:
        zin = QStringLiteral("De database %1 gaf een fout.").arg(pad);
        break;
    }
    return MetTechniek(zin, Techniek(fout));
}

namespace databaseintern {
QString BeschadigdMelding(const QString& sPad, const QString& sTechnisch) {
    return Database::MetTechniek(QStringLiteral("De database %1 is beschadigd en wordt niet gebruikt.%2")
                                     .arg(QDir::toNativeSeparators(sPad), BackupZin(sPad)),
                                 sTechnisch);
}
} // namespace

Database::FoutSoort Database::SoortMetProef(const QSqlError& fout) {
    const FoutSoort soort = Soort(fout);
    // The driver reports some failures of a session that ended without the server's code (a
    // prepare on a closed socket); one plain question tells whether the session is still there.
    // (A statement on a connection the driver closed fails without any error at all.)
    if ((soort != FoutSoort::Anders && soort != FoutSoort::Geen) || !isPostgres() ||
        !fout.nativeErrorCode().isEmpty() || lVerbroken)
        return soort;
    // The driver closes its side after a failure of the socket.
    if (!verbinding().isOpen())
        return FoutSoort::Verbroken;
    QSqlQuery proef(verbinding());
    if (proef.exec(QStringLiteral("SELECT 1")))
        return soort;
    const FoutSoort proefSoort = Soort(proef.lastError());
    return proefSoort == FoutSoort::Anders && proef.lastError().nativeErrorCode().isEmpty() ? FoutSoort::Verbroken
                                                                                           : proefSoort == FoutSoort::Verbroken ? FoutSoort::Verbroken : soort;
}

void Database::markeerBeschadigd() {
    if (lBeschadigd)
        return;
    lBeschadigd = true;
    // The engine refuses every write on this connection from now on, whichever path tries one.
    {
        QSqlQuery q(verbinding());
        q.exec(isPostgres() ? QStringLiteral("SET default_transaction_read_only = on")
                            : QStringLiteral("PRAGMA query_only = 1"));
    }
    if (bijBeschadiging)
        bijBeschadiging();
}

void Database::meldBeschadigd(const QString& sMelding) {
    eFoutSoort = FoutSoort::Beschadigd;
    sFout = sMelding;
    markeerBeschadigd();
}

void Database::zetFout(const QSqlError& fout) {
    eFoutSoort = SoortMetProef(fout);
    noteerStoring(eFoutSoort);
    if (lVerbroken) {
        meldVerbroken(); // a statement on the closed connection says little of its own
        return;
    }
    if (eFoutSoort == FoutSoort::Beschadigd)
        markeerBeschadigd();
    if (lBeschadigd) {
        // A write refused because the file is known damaged adds nothing to the damage itself.
        const bool lZelf = eFoutSoort == FoutSoort::Beschadigd;
        eFoutSoort = FoutSoort::Beschadigd;
        sFout = BeschadigdMelding(sBestand, lZelf ? Techniek(fout) : QString());
        return;
    }
    sFout = Beschrijving(fout, sBestand);
}

QString Database::Melding(const QString& sZin, const QSqlError& fout, const QString& sBestand) {
    const FoutSoort soort = Soort(fout);
    if (soort == FoutSoort::Anders || soort == FoutSoort::Geen)
        return MetTechniek(sZin, Techniek(fout));
    return sZin + u'\n' + Beschrijving(fout, sBestand);
}

void Database::zetFout(const QString& sZin, const QSqlError& fout) {
    eFoutSoort = SoortMetProef(fout);
    noteerStoring(eFoutSoort);
    if (lVerbroken) {
        meldVerbroken();
        sFout = sZin + u'\n' + sFout;
        return;
    }
    if (eFoutSoort == FoutSoort::Beschadigd)
        markeerBeschadigd();
    if (lBeschadigd) {
        const bool lZelf = eFoutSoort == FoutSoort::Beschadigd;
        eFoutSoort = FoutSoort::Beschadigd;
        sFout = sZin + u'\n' + BeschadigdMelding(sBestand, lZelf ? Techniek(fout) : QString());
        return;
    }
    sFout = Melding(sZin, fout, sBestand);
}

bool Database::controleerIntegriteit() {
    if (isPostgres())
        return true; // the server keeps its own guarantees; there is no file to read through
    const QString sPad = sBestand;
    QSqlQuery q(verbinding());
    q.setForwardOnly(true);
    const auto leesfout = [&](const QSqlError& e) {
        if (Soort(e) == FoutSoort::Bezet) {
            eFoutSoort = FoutSoort::Bezet;
            sFout = Beschrijving(e, sPad);
        } else {
            eFoutSoort = FoutSoort::Beschadigd;
            sFout = BeschadigdMelding(sPad, Techniek(e));
            markeerBeschadigd();
        }
        return false;
    };
    if (!q.exec(QStringLiteral("PRAGMA quick_check")))
        return leesfout(q.lastError());
    QStringList gevonden;
    while (q.next() && gevonden.size() < 5)
        gevonden << q.value(0).toString();
    if (q.lastError().type() != QSqlError::NoError)
        return leesfout(q.lastError());
    if (gevonden == QStringList{QStringLiteral("ok")})
        return true;
    eFoutSoort = FoutSoort::Beschadigd;
    sFout = BeschadigdMelding(sPad, gevonden.join(u'\n'));
    markeerBeschadigd();
    return false;
}

bool Database::bezetVoorSchrijven() {
    if (isPostgres())
        return false; // rows are locked one by one; a write that waits too long says "bezet"
    QSqlQuery q = createQuery();
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        if (Soort(q.lastError()) != FoutSoort::Bezet)
            return false; // not a lock; the write itself will say what is wrong
        zetFout(q.lastError());
        return true;
    }
    q.exec(QStringLiteral("ROLLBACK"));
    return false;
}

Database::Database(const QString& sVerbindingsNaam) : sVerbinding(sVerbindingsNaam) {}

Database::~Database() { sluit(); }

QString Database::DatabasePad(const TProgrammaMap& map) { return map.databaseBestand(); }
