#include "Database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include "Backup.h"
#include "Hoofdletters.h"

namespace {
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

QString Database::MetTechniek(const QString& sZin, const QString& sTechnisch) {
    const QString t = sTechnisch.trimmed();
    return t.isEmpty() ? sZin : sZin + u'\n' + t;
}

QString Database::Beschrijving(const QSqlError& fout, const QString& sBestand) {
    const QString pad = QDir::toNativeSeparators(sBestand);
    QString zin;
    switch (Soort(fout)) {
    case FoutSoort::Bezet:
        zin = QStringLiteral("De database %1 is in gebruik door een ander programma. Er is niets gewijzigd; "
                             "probeer het opnieuw als dat programma klaar is.")
                  .arg(pad);
        break;
    case FoutSoort::Beschadigd:
        zin = QStringLiteral("De database %1 is beschadigd en wordt niet gebruikt.%2")
                  .arg(pad, BackupZin(sBestand));
        break;
    case FoutSoort::SchijfVol:
        zin = QStringLiteral("De schijf is vol; de wijziging is niet opgeslagen. Maak ruimte vrij en probeer "
                             "het opnieuw.");
        break;
    case FoutSoort::Verbroken:
        zin = QStringLiteral("De verbinding met de database %1 is verbroken; de wijziging is niet opgeslagen. "
                             "Controleer het netwerk en de databaseserver en probeer het opnieuw.")
                  .arg(pad);
        break;
    case FoutSoort::Dubbel:
        zin = QStringLiteral("Een andere werkplek heeft dezelfde gegevens net eerder opgeslagen; er is niets "
                             "gewijzigd. Laad de gegevens opnieuw en probeer het nog eens.");
        break;
    default:
        zin = QStringLiteral("De database %1 gaf een fout.").arg(pad);
        break;
    }
    return MetTechniek(zin, fout.text());
}

namespace {
QString BeschadigdMelding(const QString& sPad, const QString& sTechnisch) {
    return Database::MetTechniek(QStringLiteral("De database %1 is beschadigd en wordt niet gebruikt.%2")
                                     .arg(QDir::toNativeSeparators(sPad), BackupZin(sPad)),
                                 sTechnisch);
}
} // namespace

void Database::markeerBeschadigd() {
    if (lBeschadigd)
        return;
    lBeschadigd = true;
    // The engine refuses every write on this connection from now on, whichever path tries one.
    QSqlQuery q(verbinding());
    q.exec(isPostgres() ? QStringLiteral("SET default_transaction_read_only = on")
                        : QStringLiteral("PRAGMA query_only = 1"));
}

void Database::zetFout(const QSqlError& fout) {
    eFoutSoort = Soort(fout);
    if (eFoutSoort == FoutSoort::Beschadigd)
        markeerBeschadigd();
    if (lBeschadigd) {
        eFoutSoort = FoutSoort::Beschadigd;
        sFout = BeschadigdMelding(sBestand, fout.text());
        return;
    }
    sFout = Beschrijving(fout, sBestand);
}

QString Database::Melding(const QString& sZin, const QSqlError& fout, const QString& sBestand) {
    const FoutSoort soort = Soort(fout);
    if (soort == FoutSoort::Anders || soort == FoutSoort::Geen)
        return MetTechniek(sZin, fout.text());
    return sZin + u'\n' + Beschrijving(fout, sBestand);
}

void Database::zetFout(const QString& sZin, const QSqlError& fout) {
    eFoutSoort = Soort(fout);
    if (eFoutSoort == FoutSoort::Beschadigd)
        markeerBeschadigd();
    if (lBeschadigd) {
        eFoutSoort = FoutSoort::Beschadigd;
        sFout = sZin + u'\n' + BeschadigdMelding(sBestand, fout.text());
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
            sFout = BeschadigdMelding(sPad, e.text());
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
    "connect_timeout=10;keepalives=1;keepalives_idle=20;keepalives_interval=10;keepalives_count=3;"
    "application_name=meststof";
} // namespace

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
        QSqlDatabase verb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), sVerbinding);
        lEigenaar = true;
        verb.setHostName(k.sHost);
        verb.setDatabaseName(k.sDatabase);
        verb.setUserName(k.sGebruiker);
        verb.setPassword(k.sWachtwoord);
        if (k.iPoort > 0)
            verb.setPort(k.iPoort);
        QStringList opties = QString::fromLatin1(kPostgresOpties).split(u';');
        opties << k.opties;
        verb.setConnectOptions(opties.join(u';'));
        if (!verb.open()) {
            eFoutSoort = FoutSoort::Verbroken;
            // The server's own words, without the connection string (which may hold a password).
            QString technisch = verb.lastError().databaseText().trimmed();
            if (!k.sWachtwoord.isEmpty())
                technisch.replace(k.sWachtwoord, QStringLiteral("***"));
            sFout = MetTechniek(QStringLiteral("Kan geen verbinding maken met de database %1.").arg(k.sOmschrijving),
                                technisch);
        } else {
            QSqlQuery q(verb);
            // The server's side of the same keepalive: it is the server that must notice a
            // workstation that vanished, to end its session and free its crops.
            const bool ok = q.exec(QStringLiteral("SET lock_timeout = %1").arg(iWachttijdMs)) &&
                            q.exec(QStringLiteral("SET statement_timeout = %1").arg(iStatementWachttijdMs)) &&
                            q.exec(QStringLiteral("SET idle_in_transaction_session_timeout = 0")) &&
                            q.exec(QStringLiteral("SET DateStyle = ISO")) &&
                            q.exec(QStringLiteral("SET tcp_keepalives_idle = 20")) &&
                            q.exec(QStringLiteral("SET tcp_keepalives_interval = 10")) &&
                            q.exec(QStringLiteral("SET tcp_keepalives_count = 3"));
            if (!ok) {
                eFoutSoort = Soort(q.lastError());
                sFout = MetTechniek(QStringLiteral("De database %1 gaf een fout.").arg(k.sOmschrijving),
                                    q.lastError().text());
            }
        }
    }
    if (!sFout.isEmpty()) {
        sluit();
        return false;
    }
    eMotor = DatabaseMotor::PostgreSQL;
    oDialect = Dialect(eMotor);
    keuze = k;
    sBestand = k.sOmschrijving;
    return true;
}

QString Database::omschrijving() const {
    if (isPostgres())
        return QStringLiteral("PostgreSQL: %1").arg(sBestand);
    return QStringLiteral("SQLite: %1").arg(QDir::toNativeSeparators(sBestand));
}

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

bool Database::verbindingLeeft() {
    if (!isOpen())
        return false;
    if (!isPostgres())
        return true;
    QSqlQuery q = createQuery();
    return q.exec(QStringLiteral("SELECT 1")) && q.next();
}

bool Database::herverbind() {
    if (!isPostgres() || !keuze) {
        sFout = QStringLiteral("Er is geen databaseverbinding om te herstellen.");
        return false;
    }
    const DatabaseKeuze k = *keuze;
    const bool lLezen = lAlleenLezen;
    if (!openPostgres(k))
        return false;
    return !lLezen || alleenLezen();
}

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

void Database::sluit() {
    mBewaard.clear(); // its queries belong to the connection that goes
    if (lEigenaar && QSqlDatabase::contains(sVerbinding)) {
        {
            QSqlDatabase verb = QSqlDatabase::database(sVerbinding, false);
            if (verb.isOpen())
                verb.close();
        }
        QSqlDatabase::removeDatabase(sVerbinding);
    }
    lEigenaar = false;
    lBeschadigd = false;
    lAlleenLezen = false;
    iDiepte = 0;
    eMotor = DatabaseMotor::SQLite;
    oDialect = Dialect(eMotor);
    keuze.reset();
    sBestand.clear();
}

bool Database::isOpen() const {
    return lEigenaar && QSqlDatabase::contains(sVerbinding) && QSqlDatabase::database(sVerbinding, false).isOpen();
}

QSqlDatabase Database::verbinding() const { return QSqlDatabase::database(sVerbinding, false); }

QSqlQuery Database::createQuery() const { return QSqlQuery(verbinding()); }

namespace {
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

bool Database::voerUit(const QString& sSql, const QVariantMap& waarden) {
    if (isPostgres() && waarden.isEmpty())
        mBewaard.clear(); // a schema statement may make a kept query stale
    QSqlError fout;
    if (VoerUitMet(createQuery(), sSql, waarden, fout, isPostgres()))
        return true;
    zetFout(fout);
    return false;
}

bool Database::voerUit(const QString& sSql, const QVariantList& waarden) {
    if (isPostgres() && waarden.isEmpty())
        mBewaard.clear(); // a schema statement may make a kept query stale
    QSqlError fout;
    if (VoerUitMet(createQuery(), sSql, waarden, fout, isPostgres()))
        return true;
    zetFout(fout);
    return false;
}

bool Database::leesQuery(const QString& sSql, const QVariantList& waarden,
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
            q.finish();
            return ok;
        }
        const QSqlError fout = q.lastError();
        mBewaard.erase(it);
        if (lNieuw) {
            zetFout(fout);
            return false;
        }
    }
}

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

QString Database::tabelNaam(const QString& sTabel) const {
    QSqlQuery q = createQuery();
    q.prepare(oDialect.tabelNaamQuery());
    q.addBindValue(sTabel);
    if (q.exec() && q.next())
        return q.value(0).toString();
    return {};
}

bool Database::heeftTabel(const QString& sTabel) const { return !tabelNaam(sTabel).isEmpty(); }

std::vector<Database::Kolom> Database::kolommen(const QString& sTabel) const {
    std::vector<Kolom> res;
    const QString naam = tabelNaam(sTabel);
    if (naam.isEmpty())
        return res;
    QSqlQuery q = createQuery();
    q.prepare(oDialect.kolommenQuery());
    q.addBindValue(naam);
    if (q.exec())
        while (q.next())
            res.push_back({q.value(0).toString(), q.value(1).toString().toUpper()});
    if (q.lastError().type() != QSqlError::NoError)
        res.clear(); // a read cut short must not pass for a shorter table
    return res;
}

QStringList Database::indexKolommen(const QString& sIndex) const {
    QStringList res;
    QSqlQuery q = createQuery();
    q.prepare(oDialect.indexNaamQuery());
    q.addBindValue(sIndex);
    if (!q.exec() || !q.next())
        return res;
    const QString naam = q.value(0).toString();
    q.finish();
    QSqlQuery k = createQuery();
    k.prepare(oDialect.indexKolommenQuery());
    k.addBindValue(naam);
    if (k.exec())
        while (k.next())
            res << k.value(0).toString();
    if (k.lastError().type() != QSqlError::NoError)
        res.clear();
    return res;
}

std::vector<int> Database::SgRecordNummers() const {
    std::vector<int> res;
    QSqlQuery q = createQuery();
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT RECNO FROM Sg ORDER BY RECNO")))
        while (q.next())
            res.push_back(q.value(0).toInt());
    if (q.lastError().type() != QSqlError::NoError)
        res.clear();
    return res;
}

std::optional<int> Database::SgRecNoVanNaam(const QString& sNaam) const {
    QSqlQuery q = createQuery();
    q.prepare(QStringLiteral("SELECT RECNO FROM Sg WHERE upper(trim(NAAM)) = ? ORDER BY RECNO LIMIT 1"));
    q.addBindValue(Hoofdletters(sNaam.trimmed()));
    if (q.exec() && q.next())
        return q.value(0).toInt();
    return std::nullopt;
}

std::optional<int> Database::VoegSgToe(const QString& sNaam, double dKG, double dSG, double dIKG, int iVAST) {
    Transactie t(*this);
    if (!t.actief())
        return std::nullopt;
    const auto hoogste = eersteWaarde(QStringLiteral("SELECT coalesce(max(RECNO), 0) FROM Sg"));
    if (!hoogste)
        return std::nullopt;
    const int iNieuw = hoogste->toInt() + 1;
    if (!voerUit(QStringLiteral("INSERT INTO Sg (RECNO, NAAM, KG, SG, IKG, VAST) VALUES (?, ?, ?, ?, ?, ?)"),
                 QVariantList{iNieuw, sNaam, dKG, dSG, dIKG, iVAST}))
        return std::nullopt;
    if (!t.commit())
        return std::nullopt;
    return iNieuw;
}

std::optional<int> Database::gebruikersversie() {
    if (!isPostgres()) {
        const auto v = eersteWaarde(QStringLiteral("PRAGMA user_version"));
        return v ? std::optional<int>(v->toInt()) : std::nullopt;
    }
    if (!heeftTabel(QLatin1String(cVersieTabel)))
        return 0;
    const auto v = eersteWaarde(QStringLiteral("SELECT coalesce(max(versie), 0) FROM ") + QLatin1String(cVersieTabel));
    return v ? std::optional<int>(v->toInt()) : std::nullopt;
}

bool Database::zetGebruikersversie(int iVersie) {
    if (!isPostgres())
        return voerUit(QStringLiteral("PRAGMA user_version = %1").arg(iVersie));
    return voerUit(QStringLiteral("UPDATE ") + QLatin1String(cVersieTabel) + QStringLiteral(" SET versie = ?"),
                   QVariantList{iVersie});
}

std::optional<bool> Database::heeftKolom(const QString& sTabel, const QString& sKolom) const {
    const QString naam = tabelNaam(sTabel);
    if (naam.isEmpty())
        return false;
    QSqlQuery q = createQuery();
    q.setForwardOnly(true);
    if (!q.prepare(oDialect.kolommenQuery()))
        return std::nullopt;
    q.addBindValue(naam);
    if (!q.exec())
        return std::nullopt;
    while (q.next())
        if (q.value(0).toString().compare(sKolom, Qt::CaseInsensitive) == 0)
            return true;
    if (q.lastError().type() != QSqlError::NoError)
        return std::nullopt;
    return false;
}

QVariant Database::nieuweSleutel(QSqlQuery& q, DatabaseMotor motor) {
    if (motor == DatabaseMotor::PostgreSQL)
        return q.next() ? q.value(0) : QVariant();
    return q.lastInsertId();
}

bool Database::beginSavepoint(QString& sNaam) {
    if (lBeschadigd) {
        eFoutSoort = FoutSoort::Beschadigd;
        sFout = BeschadigdMelding(sBestand, {});
        return false;
    }
    sNaam = QStringLiteral("ms_sp%1").arg(++iSavepointTeller);
    QSqlQuery q = createQuery();
    // PostgreSQL knows savepoints only inside a transaction: the outermost level is BEGIN.
    const bool lBegin = isPostgres() && iDiepte == 0;
    if (!q.exec(lBegin ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT ") + sNaam)) {
        zetFout(QStringLiteral("Kan geen transactie starten."), q.lastError());
        return false;
    }
    if (isPostgres())
        ++iDiepte;
    return true;
}

bool Database::bevestigSavepoint(const QString& sNaam) {
    QSqlQuery q = createQuery();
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
        if (iDiepte <= 0)
            return; // a failed COMMIT already ended the transaction
        const bool lGeheel = iDiepte == 1;
        --iDiepte;
        if (lGeheel || !q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sNaam)) {
            q.exec(QStringLiteral("ROLLBACK"));
            iDiepte = 0;
            return;
        }
        q.exec(QStringLiteral("RELEASE SAVEPOINT ") + sNaam);
        return;
    }
    if (q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sNaam)) {
        q.exec(QStringLiteral("RELEASE SAVEPOINT ") + sNaam);
        return;
    }
    // The RELEASE would now commit the partial work; undo the whole transaction instead.
    QSqlQuery r = createQuery();
    r.exec(QStringLiteral("ROLLBACK"));
}

void Database::meldVerbroken() {
    eFoutSoort = FoutSoort::Verbroken;
    sFout = QStringLiteral("De verbinding met de database %1 is verbroken; de wijziging is niet opgeslagen. "
                           "Controleer het netwerk en de databaseserver en probeer het opnieuw.")
                .arg(sBestand);
}

Transactie::Transactie(Database& d) : db(d) {
    lActief = db.isOpen() && db.beginSavepoint(sNaam);
    if (!db.isOpen() && db.isPostgres())
        db.meldVerbroken();
}

Transactie::~Transactie() {
    if (lActief)
        db.terugdraaienSavepoint(sNaam);
}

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
