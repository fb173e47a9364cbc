/*
 * Manages one named Qt connection to an SQLite file and offers statements, schema lookups, records
 * of Sg and nested transactions on it. The connection is fetched from Qt by name at each use, and
 * lEigenaar records whether this object registered that name and so may remove it. openBestand
 * must succeed before the rest is of use. Transactie wraps a savepoint in an object: unless commit
 * succeeds, its changes are undone at the latest when it goes out of scope.
 */
#include "Database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

Database::Database(const QString& sVerbindingsNaam) : sVerbinding(sVerbindingsNaam) {}

Database::~Database() { sluit(); }

QString Database::DatabasePad(const QString& sProgrammaMap) {
    return QDir(sProgrammaMap).filePath(QStringLiteral("ADSData/Meststoffen.sqlite"));
}

bool Database::open(const QString& sProgrammaMap) { return openBestand(DatabasePad(sProgrammaMap)); }

// Closes the current file first, so a failed call leaves no database open. The steps report
// through sFout, and an empty sFout at the end means success.
bool Database::openBestand(const QString& sPad) {
    sluit();
    sFout.clear();
    // Another Database of this process may own a connection of that name; never take it over.
    if (QSqlDatabase::contains(sVerbinding)) {
        sFout = QStringLiteral("De databaseverbinding %1 is al in gebruik.").arg(sVerbinding);
        return false;
    }
    const QFileInfo info(sPad);
    // QSQLITE would silently create an empty database for a missing file.
    if (!info.exists() || !info.isFile()) {
        sFout = QStringLiteral("De database %1 bestaat niet.").arg(QDir::toNativeSeparators(sPad));
        return false;
    }
    {
        // The handle and its queries live in this inner block so that they are gone before sluit
        // removes the connection; Qt warns when a connection is removed while still in use.
        QSqlDatabase verb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), sVerbinding);
        // Set before opening, so that sluit also removes the registration when one of the next
        // steps fails.
        lEigenaar = true;
        verb.setDatabaseName(info.absoluteFilePath());
        verb.setUserName(QStringLiteral("ADSSYS"));
        if (!verb.open()) {
            sFout = QStringLiteral("Kan de database %1 niet openen: %2")
                        .arg(QDir::toNativeSeparators(sPad), verb.lastError().text());
        } else {
            // Opening succeeds for any file; the first real read tells whether it is SQLite.
            QSqlQuery q(verb);
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
                sFout = QStringLiteral("Het bestand %1 is geen geldige database.")
                            .arg(QDir::toNativeSeparators(sPad));
            } else {
                q.finish();
                QSqlQuery fk(verb);
                // Lets a statement wait up to 5000 ms for a lock held by another connection
                // instead of failing at once.
                fk.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
            }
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
    // Leaves a connection of the same name alone when another object registered it. A second call
    // finds nothing to do.
    if (lEigenaar && QSqlDatabase::contains(sVerbinding)) {
        {
            // The false keeps Qt from opening the connection just to close it. The block ends the
            // handle before removeDatabase.
            QSqlDatabase verb = QSqlDatabase::database(sVerbinding, false);
            if (verb.isOpen())
                verb.close();
        }
        QSqlDatabase::removeDatabase(sVerbinding);
    }
    lEigenaar = false;
    sBestand.clear();
}

bool Database::isOpen() const {
    return lEigenaar && QSqlDatabase::contains(sVerbinding) && QSqlDatabase::database(sVerbinding, false).isOpen();
}

QSqlDatabase Database::verbinding() const { return QSqlDatabase::database(sVerbinding, false); }

QSqlQuery Database::createQuery() const { return QSqlQuery(verbinding()); }

namespace {
void bindAlles(QSqlQuery& q, const QVariantMap& waarden) {
    // Keys may come with or without the colon: naam and :naam both bind to :naam.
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
bool VoerUitMet(QSqlQuery q, const QString& sSql, const Waarden& waarden, QString& fout) {
    // fout is written only on failure and not cleared on success, so callers must go by the return
    // value and not by an old text.
    if (!q.prepare(sSql)) {
        fout = q.lastError().text();
        return false;
    }
    bindAlles(q, waarden);
    if (!q.exec()) {
        fout = q.lastError().text();
        return false;
    }
    return true;
}
} // namespace

bool Database::voerUit(const QString& sSql, const QVariantMap& waarden) {
    return VoerUitMet(createQuery(), sSql, waarden, sFout);
}

bool Database::voerUit(const QString& sSql, const QVariantList& waarden) {
    return VoerUitMet(createQuery(), sSql, waarden, sFout);
}

// No value means either an error or no row; only an error sets sFout. A row with NULL in the first
// column does give a value, a null QVariant.
std::optional<QVariant> Database::eersteWaarde(const QString& sSql, const QVariantList& waarden) {
    QSqlQuery q = createQuery();
    q.setForwardOnly(true);
    if (!q.prepare(sSql)) {
        sFout = q.lastError().text();
        return std::nullopt;
    }
    bindAlles(q, waarden);
    if (!q.exec()) {
        sFout = q.lastError().text();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return q.value(0);
}

// Returns the name as the database spells it, so callers may pass it in another case. Empty when
// there is no such table.
QString Database::tabelNaam(const QString& sTabel) const {
    QSqlQuery q = createQuery();
    q.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND upper(name) = upper(?)"));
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
    q.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
    q.addBindValue(naam);
    if (q.exec())
        while (q.next())
            res.push_back({q.value(0).toString(), q.value(1).toString().toUpper()});
    return res;
}

// Looks up the stored name first and then lists the columns in their order within the index, which
// seqno gives. An unknown index gives an empty list.
QStringList Database::indexKolommen(const QString& sIndex) const {
    QStringList res;
    QSqlQuery q = createQuery();
    q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND upper(name) = upper(?)"));
    q.addBindValue(sIndex);
    if (!q.exec() || !q.next())
        return res;
    const QString naam = q.value(0).toString();
    q.finish();
    QSqlQuery k = createQuery();
    k.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
    k.addBindValue(naam);
    if (k.exec())
        while (k.next())
            res << k.value(0).toString();
    return res;
}

// A failed query also gives an empty list, just like an empty table.
std::vector<int> Database::SgRecordNummers() const {
    std::vector<int> res;
    QSqlQuery q = createQuery();
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT RECNO FROM Sg ORDER BY RECNO")))
        while (q.next())
            res.push_back(q.value(0).toInt());
    return res;
}

// Both sides are trimmed and put in upper case. Of several records with the same name the lowest
// RECNO is returned.
std::optional<int> Database::SgRecNoVanNaam(const QString& sNaam) const {
    QSqlQuery q = createQuery();
    q.prepare(QStringLiteral("SELECT RECNO FROM Sg WHERE upper(trim(NAAM)) = ? ORDER BY RECNO LIMIT 1"));
    q.addBindValue(sNaam.trimmed().toUpper());
    if (q.exec() && q.next())
        return q.value(0).toInt();
    return std::nullopt;
}

std::optional<int> Database::VoegSgToe(const QString& sNaam, double dKG, double dSG, double dIKG, int iVAST) {
    // Keeps reading the highest number and inserting in one transaction; the early returns below
    // roll it back.
    Transactie t(*this);
    if (!t.actief())
        return std::nullopt;
    const auto hoogste = eersteWaarde(QStringLiteral("SELECT coalesce(max(RECNO), 0) FROM Sg"));
    if (!hoogste)
        return std::nullopt;
    // Numbers on from the highest, so gaps are not filled: 1, 2 and 5 give 6. coalesce makes the
    // first record of an empty table 1.
    const int iNieuw = hoogste->toInt() + 1;
    if (!voerUit(QStringLiteral("INSERT INTO Sg (RECNO, NAAM, KG, SG, IKG, VAST) VALUES (?, ?, ?, ?, ?, ?)"),
                 QVariantList{iNieuw, sNaam, dKG, dSG, dIKG, iVAST}))
        return std::nullopt;
    if (!t.commit())
        return std::nullopt;
    return iNieuw;
}

// Savepoints can nest where BEGIN cannot, so a method with its own Transactie, such as VoegSgToe,
// also works inside a caller's. The counter gives each level its own name.
bool Database::beginSavepoint(QString& sNaam) {
    sNaam = QStringLiteral("ms_sp%1").arg(++iSavepointTeller);
    QSqlQuery q = createQuery();
    if (!q.exec(QStringLiteral("SAVEPOINT ") + sNaam)) {
        sFout = QStringLiteral("Kan geen transactie starten: %1").arg(q.lastError().text());
        return false;
    }
    return true;
}

// Releasing the outermost savepoint commits to the file. Releasing an inner one only merges it
// into the outer, which can still undo it.
bool Database::bevestigSavepoint(const QString& sNaam) {
    QSqlQuery q = createQuery();
    if (!q.exec(QStringLiteral("RELEASE SAVEPOINT ") + sNaam)) {
        sFout = QStringLiteral("Kan de wijzigingen niet vastleggen: %1").arg(q.lastError().text());
        return false;
    }
    return true;
}

void Database::terugdraaienSavepoint(const QString& sNaam) {
    QSqlQuery q = createQuery();
    // ROLLBACK TO undoes the changes but leaves the savepoint in place; without the RELEASE the
    // transaction would stay open.
    q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sNaam);
    q.exec(QStringLiteral("RELEASE SAVEPOINT ") + sNaam);
}

// Stays inactive when the database is closed or the savepoint fails. Callers must test actief()
// before writing, or their statements would run outside this transaction.
Transactie::Transactie(Database& d) : db(d) { lActief = db.isOpen() && db.beginSavepoint(sNaam); }

Transactie::~Transactie() {
    if (lActief)
        db.terugdraaienSavepoint(sNaam);
}

bool Transactie::commit() {
    if (!lActief)
        return false;
    if (!db.bevestigSavepoint(sNaam)) {
        // A failed release leaves the savepoint open, so it is rolled back here; clearing lActief
        // keeps the destructor from doing so again.
        db.terugdraaienSavepoint(sNaam);
        lActief = false;
        return false;
    }
    lActief = false;
    return true;
}

void Transactie::rollback() {
    // Does nothing after a commit or an earlier rollback.
    if (lActief)
        db.terugdraaienSavepoint(sNaam);
    lActief = false;
}
