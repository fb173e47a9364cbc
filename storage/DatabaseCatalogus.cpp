// Database: questions about the schema (tables, columns, indexes, rights), the program's own step
// counter and the record numbers of Sg.
#include "Database.h"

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


// On PostgreSQL one query gives the whole answer: bool_and is true only when the current user
// holds the owner role of every ordinary or partitioned table in the schema. A schema without
// tables makes bool_and null, and coalesce then falls back on the right to create there. SQLite
// has no roles, so the answer is yes at once. An empty optional means the question itself failed,
// which callers must not read as "no".
std::optional<bool> Database::magSchemaWijzigen() {
    if (!isPostgres())
        return true;
    // Owner (or member of the owner role) of every table of the program's schema, or superuser.
    const auto v = eersteWaarde(QStringLiteral(
        "SELECT coalesce(bool_and(pg_has_role(current_user, c.relowner, 'USAGE')), "
        "has_schema_privilege(current_schema(), 'CREATE')) FROM pg_class c "
        "WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind IN ('r', 'p')"));
    if (!v)
        return std::nullopt;
    return v->toBool();
}

// A table is listed as soon as one of the four rights is missing, so a table that may be read but
// not deleted from appears too. An empty list means nothing is missing; a failed read gives an
// empty optional instead.
std::optional<QStringList> Database::tabellenZonderRechten() {
    if (!isPostgres())
        return QStringList();
    const auto rijen = leesRijen(QStringLiteral(
        "SELECT c.relname FROM pg_class c WHERE c.relnamespace = current_schema()::regnamespace "
        "AND c.relkind IN ('r', 'p') AND NOT (has_table_privilege(c.oid, 'SELECT') AND "
        "has_table_privilege(c.oid, 'INSERT') AND has_table_privilege(c.oid, 'UPDATE') AND "
        "has_table_privilege(c.oid, 'DELETE')) ORDER BY c.relname"));
    if (!rijen)
        return std::nullopt;
    QStringList namen;
    for (const QSqlRecord& r : *rijen)
        namen << r.value(0).toString();
    return namen;
}


// The lookup goes through the dialect's query and returns the name as the database gives it, which
// kolommen and heeftKolom then use in place of the caller's spelling. An empty string stands for
// an unknown table as well as for a failed query.
QString Database::tabelNaam(const QString& sTabel) const {
    QSqlQuery q = createQuery();
    // A failed prepare is never followed by an execute (the server would log a nameless one).
    if (!q.prepare(oDialect.tabelNaamQuery()))
        return {};
    q.addBindValue(sTabel);
    if (q.exec() && q.next())
        return q.value(0).toString();
    return {};
}

bool Database::heeftTabel(const QString& sTabel) const { return !tabelNaam(sTabel).isEmpty(); }

// Each entry pairs a column name with its type in capitals, so types can be compared without
// regard to case. An empty result can mean no such table or a failed read; heeftKolom keeps a
// failed column read apart.
std::vector<Database::Kolom> Database::kolommen(const QString& sTabel) const {
    std::vector<Kolom> res;
    const QString naam = tabelNaam(sTabel);
    if (naam.isEmpty())
        return res;
    QSqlQuery q = createQuery();
    if (!q.prepare(oDialect.kolommenQuery()))
        return res;
    q.addBindValue(naam);
    if (q.exec())
        while (q.next())
            res.push_back({q.value(0).toString(), q.value(1).toString().toUpper()});
    if (q.lastError().type() != QSqlError::NoError)
        res.clear(); // a read cut short must not pass for a shorter table
    return res;
}

// Works in two steps: the index name is looked up first, then the columns of the name found.
// Unknown index and failed read both give an empty list.
QStringList Database::indexKolommen(const QString& sIndex) const {
    QStringList res;
    QSqlQuery q = createQuery();
    if (!q.prepare(oDialect.indexNaamQuery()))
        return res;
    q.addBindValue(sIndex);
    if (!q.exec() || !q.next())
        return res;
    const QString naam = q.value(0).toString();
    // The name has been copied out, so the first result can be released before the second query
    // starts.
    q.finish();
    QSqlQuery k = createQuery();
    if (!k.prepare(oDialect.indexKolommenQuery()))
        return res;
    k.addBindValue(naam);
    if (k.exec())
        while (k.next())
            res << k.value(0).toString();
    if (k.lastError().type() != QSqlError::NoError)
        res.clear();
    return res;
}

// Tells a missing index (false) from a failed read (empty optional), which the empty list of
// indexKolommen cannot.
std::optional<bool> Database::heeftIndex(const QString& sIndex) {
    const auto rijen = leesRijen(oDialect.indexNaamQuery(), {sIndex});
    if (!rijen)
        return std::nullopt;
    return !rijen->empty();
}

std::vector<int> Database::SgRecordNummers() const {
    std::vector<int> res;
    QSqlQuery q = createQuery();
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT RECNO FROM Sg ORDER BY RECNO")))
        while (q.next())
            res.push_back(q.value(0).toInt());
    // The loop also ends when a read fails halfway; a partial list would make existing records
    // look absent.
    if (q.lastError().type() != QSqlError::NoError)
        res.clear();
    return res;
}

// Compares without regard to case or outer blanks: the column is converted in SQL, the argument by
// Hoofdletters. With duplicate names the lowest RECNO wins. No match and a failed query both give
// an empty optional.
std::optional<int> Database::SgRecNoVanNaam(const QString& sNaam) const {
    QSqlQuery q = createQuery();
    if (!q.prepare(QStringLiteral("SELECT RECNO FROM Sg WHERE upper(trim(NAAM)) = ? ORDER BY RECNO LIMIT 1")))
        return std::nullopt;
    q.addBindValue(Hoofdletters(sNaam.trimmed()));
    if (q.exec() && q.next())
        return q.value(0).toInt();
    return std::nullopt;
}

std::optional<int> Database::VoegSgToe(const QString& sNaam, double dKG, double dSG, double dIKG, int iVAST) {
    Transactie t(*this);
    if (!t.actief())
        return std::nullopt;
    // Reading the highest number and inserting the next belong to one transaction. With 7 as the
    // highest the new record gets 8; an empty table yields 0 and so starts at 1.
    const auto hoogste = eersteWaarde(QStringLiteral("SELECT coalesce(max(RECNO), 0) FROM Sg"));
    if (!hoogste)
        return std::nullopt;
    const int iNieuw = hoogste->toInt() + 1;
    if (!voerUit(QStringLiteral("INSERT INTO Sg (RECNO, NAAM, KG, SG, IKG, VAST) VALUES (?, ?, ?, ?, ?, ?)"),
                 QVariantList{iNieuw, sNaam, dKG, dSG, dIKG, iVAST}))
        return std::nullopt;
    // The number is handed out only after the commit succeeded, so a caller never holds the key of
    // a record that was not stored.
    if (!t.commit())
        return std::nullopt;
    return iNieuw;
}

// SQLite keeps the counter in the file header, PostgreSQL in a table of the program. There, a
// table without rows counts as version 0.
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
    // An UPDATE changes existing rows only, so the version table must already hold its row.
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
    // "No such column" may be said only after a complete read; a row lost to an error might have
    // been the one sought.
    if (q.lastError().type() != QSqlError::NoError)
        return std::nullopt;
    return false;
}

// Call this after the insert has run on q. For PostgreSQL the statement must return the key itself
// (a RETURNING clause), as it is taken from the first result row; without a row the QVariant is
// invalid. SQLite reports the key through the driver.
QVariant Database::nieuweSleutel(QSqlQuery& q, DatabaseMotor motor) {
    if (motor == DatabaseMotor::PostgreSQL)
        return q.next() ? q.value(0) : QVariant();
    return q.lastInsertId();
}

