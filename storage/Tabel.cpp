/*
 * Loads the rows of one table into memory and lets a caller walk, search and change them through a
 * single current row. Rowids sit in ids and the values in rijen, two lists that run in step, with
 * iHuidig as the 0-based index into both. Index and filter are only remembered when set; open()
 * turns them into SQL, so loaded rows change at the next open() or refresh(). Edits collect in
 * buffer, with a flag per column in gewijzigd, until post() writes them in a transaction and reads
 * the row back. The state in toestand decides whether value() answers from the buffer or from the
 * stored row.
 */
#include "Tabel.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

#include "Database.h"
#include "Hoofdletters.h"
#include "OpgeslagenWaarde.h"

namespace {
// Names come from the schema itself, so quoting only guards against odd spellings.
QString citeer(const QString& sNaam) {
    // A quote inside the name is doubled, so a"b becomes "a""b" and stays one identifier.
    QString s = sNaam;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// Matches INTEGER, SMALLINT and BIGINT alike. The search is case-sensitive and relies on
// kolomTypes holding upper case.
bool isGeheelType(const QString& sType) { return sType.contains(QStringLiteral("INT")); }
} // namespace

// For a table the schema does not know, sTabel and the column lists stay empty; open() then
// returns false and the reason is in foutmelding().
Tabel::Tabel(Database& d, const QString& sNaam) : db(d) {
    sTabel = db.tabelNaam(sNaam);
    if (sTabel.isEmpty()) {
        sFout = QStringLiteral("De tabel %1 bestaat niet.").arg(sNaam);
        return;
    }
    for (const auto& k : db.kolommen(sTabel)) {
        kolommen << k.naam;
        kolomTypes << k.type;
    }
}

// The result also indexes kolomTypes, buffer, gewijzigd and the values of a row in rijen, which
// all follow the column order of the constructor. Callers must test for -1 before using it.
int Tabel::kolomIndex(const QString& sKolom) const {
    for (int i = 0; i < kolommen.size(); ++i)
        if (kolommen[i].compare(sKolom, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Tabel::heeftKolom(const QString& sKolom) const { return kolomIndex(sKolom) >= 0; }

QStringList Tabel::kolomNamen() const { return kolommen; }

bool Tabel::setIndex(const QString& sNieuw) {
    if (sNieuw.isEmpty()) {
        sIndex.clear();
        indexVolgorde.clear();
        return true;
    }
    const QStringList k = db.indexKolommen(sNieuw);
    // Built apart from indexVolgorde, so a refused index leaves the previous order in force.
    std::vector<QString> volgorde;
    for (const QString& kol : k) {
        const int i = kolomIndex(kol);
        // Stopping here leaves volgorde shorter than k, which the size test below detects: three
        // index columns with the second unknown give 1 against 3.
        if (i < 0)
            break;
        volgorde.push_back(kolommen[i]);
    }
    if (k.isEmpty() || volgorde.size() != static_cast<size_t>(k.size())) {
        sFout = QStringLiteral("De index %1 bestaat niet op tabel %2.").arg(sNieuw, sTabel);
        return false;
    }
    sIndex = sNieuw;
    indexVolgorde = std::move(volgorde);
    return true;
}

bool Tabel::setFilter(const std::vector<Voorwaarde>& voorwaarden) {
    // All conditions are checked before the filter is replaced, so one bad column leaves the old
    // filter whole. open() depends on this check, as it uses the column index without testing for
    // -1.
    for (const auto& v : voorwaarden)
        if (kolomIndex(v.kolom) < 0) {
            sFout = QStringLiteral("De kolom %1 bestaat niet in tabel %2.").arg(v.kolom, sTabel);
            return false;
        }
    filter = voorwaarden;
    return true;
}

bool Tabel::open() {
    if (sTabel.isEmpty())
        return false;
    // The pending edit belongs to the row set that is about to be replaced, so it is dropped, not
    // stored.
    if (toestand == Toestand::Wijzigen || toestand == Toestand::Invoegen)
        cancel();
    // rowid comes first in the result, which is why column i is read from position i + 1 below.
    QString sql = QStringLiteral("SELECT rowid");
    for (const QString& k : kolommen)
        sql += QStringLiteral(", ") + citeer(k);
    sql += QStringLiteral(" FROM ") + citeer(sTabel);
    QVariantList waarden;
    // Each condition adds one placeholder and one entry to waarden in the same order, because
    // binding goes by position. Two conditions on A and B give WHERE "A" >= ? AND "B" <= ?.
    for (size_t i = 0; i < filter.size(); ++i) {
        const auto& v = filter[i];
        const QString k = citeer(kolommen[kolomIndex(v.kolom)]);
        sql += i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        switch (v.vergelijking) {
        case Vergelijking::Gelijk:
            sql += k + QStringLiteral(" = ?");
            waarden << v.waarde;
            break;
        case Vergelijking::GelijkHoofdletter:
            sql += QStringLiteral("upper(") + k + QStringLiteral(") = ?");
            // Both sides are compared in upper case: the column through SQL upper(), the value
            // through Hoofdletters() before it is bound.
            waarden << QVariant(Hoofdletters(v.waarde.toString()));
            break;
        case Vergelijking::VanafGelijk:
            sql += k + QStringLiteral(" >= ?");
            waarden << v.waarde;
            break;
        case Vergelijking::TotEnMet:
            sql += k + QStringLiteral(" <= ?");
            waarden << v.waarde;
            break;
        }
    }
    sql += QStringLiteral(" ORDER BY ");
    for (const QString& k : indexVolgorde)
        sql += citeer(k) + QStringLiteral(", ");
    // As last sort key, rowid fixes the order of rows with equal index values; without an index it
    // is the only key.
    sql += QStringLiteral("rowid");

    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        sFout = Database::Melding(QStringLiteral("Kan de tabel %1 niet openen.").arg(sTabel), q.lastError(),
                                  db.bestand());
        return false;
    }
    for (int i = 0; i < waarden.size(); ++i)
        q.bindValue(i, waarden[i]);
    if (!q.exec()) {
        sFout = Database::Melding(QStringLiteral("Kan de tabel %1 niet openen.").arg(sTabel), q.lastError(),
                                  db.bestand());
        return false;
    }
    // The old rows are kept until the query has run, so a failed prepare or exec leaves the
    // previous set in place.
    ids.clear();
    rijen.clear();
    while (q.next()) {
        ids.push_back(q.value(0).toLongLong());
        std::vector<QVariant> rij(kolommen.size());
        for (int i = 0; i < kolommen.size(); ++i)
            rij[i] = q.value(i + 1);
        rijen.push_back(std::move(rij));
    }
    // A read cut short by a damaged page or a lock must not pass for a shorter table.
    if (q.lastError().type() != QSqlError::NoError) {
        sFout = Database::Melding(QStringLiteral("Kan de tabel %1 niet helemaal lezen.").arg(sTabel),
                                  q.lastError(), db.bestand());
        ids.clear();
        rijen.clear();
        return false;
    }
    toestand = Toestand::Bladeren;
    iHuidig = 0;
    // An empty result is at its end at once, so a loop that tests eof() first does not run.
    lEof = rijen.empty();
    return true;
}

void Tabel::sluit() {
    if (toestand == Toestand::Wijzigen || toestand == Toestand::Invoegen)
        cancel();
    toestand = Toestand::Dicht;
    ids.clear();
    rijen.clear();
    iHuidig = 0;
    lEof = true;
}

bool Tabel::refresh() {
    // Taken before open(), which puts iHuidig back to 0. During an append the id is 0 and the old
    // position serves as the fallback.
    const qint64 id = rowid();
    const int iOud = iHuidig;
    if (!open())
        return false;
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) {
            iHuidig = static_cast<int>(i);
            return true;
        }
    // When the row is gone the position is kept as far as possible: old index 5 with three rows
    // left becomes 2.
    iHuidig = rijen.empty() ? 0 : std::min(iOud, static_cast<int>(rijen.size()) - 1);
    return true;
}

qint64 Tabel::rowid() const {
    if (toestand == Toestand::Invoegen || rijen.empty())
        return 0;
    return ids[iHuidig];
}

// Leaving a row while it is being edited stores it first, as a dataset does.
bool Tabel::gaNaar(int iPositie) {
    // A failed post() blocks the move only if the edit is still pending, as after a failed write.
    // When a rule declined the edit, the state is back to Bladeren and the move goes on.
    if (toestand == Toestand::Wijzigen || toestand == Toestand::Invoegen)
        if (!post() && toestand != Toestand::Bladeren)
            return false;
    // Tested after the post, which may have added a row or read the set again.
    if (iPositie < 1 || iPositie > static_cast<int>(rijen.size()))
        return false;
    iHuidig = iPositie - 1;
    lEof = false;
    return true;
}

bool Tabel::first() {
    if (!rijen.empty())
        return gaNaar(1);
    lEof = true;
    return false;
}

bool Tabel::last() {
    if (!rijen.empty())
        return gaNaar(static_cast<int>(rijen.size()));
    lEof = true;
    return false;
}

bool Tabel::next() {
    // iHuidig counts from 0 and gaNaar() from 1, so adding 2 moves one row on: from index 0 to
    // position 2, which is index 1. On the last row only lEof changes; that row stays current and
    // a pending edit is not posted.
    if (iHuidig + 1 < static_cast<int>(rijen.size()))
        return gaNaar(iHuidig + 2);
    lEof = true;
    return false;
}

bool Tabel::prior() {
    // The 0-based index of this row equals the 1-based position of the row before it: index 3 goes
    // to position 3, which is index 2.
    if (iHuidig > 0)
        return gaNaar(iHuidig);
    return false;
}

bool Tabel::locate(const std::vector<Zoekwaarde>& waarden, bool lHoofdletterOngevoelig) {
    // Columns are resolved once, before the scan, and an unknown one ends the search with an
    // error. An empty list of values matches the first row, since nothing contradicts it.
    std::vector<int> idx;
    for (const auto& w : waarden) {
        const int i = kolomIndex(w.kolom);
        if (i < 0) {
            sFout = QStringLiteral("De kolom %1 bestaat niet in tabel %2.").arg(w.kolom, sTabel);
            return false;
        }
        idx.push_back(i);
    }
    for (size_t r = 0; r < rijen.size(); ++r) {
        bool lGelijk = true;
        for (size_t w = 0; w < waarden.size() && lGelijk; ++w) {
            lGelijk = ZelfdeOpgeslagenWaarde(rijen[r][idx[w]], waarden[w].waarde,
                                             lHoofdletterOngevoelig ? Qt::CaseInsensitive : Qt::CaseSensitive);
        }
        // The comparison looks at stored rows, not at the buffer; a pending edit is posted by
        // gaNaar() only once a match is found.
        if (lGelijk)
            return gaNaar(static_cast<int>(r) + 1);
    }
    return false;
}

// Gives an invalid QVariant for an unknown column or when there is no row. During an append,
// columns not yet set come back as null.
QVariant Tabel::value(const QString& sKolom) const {
    const int i = kolomIndex(sKolom);
    if (i < 0)
        return {};
    if (toestand == Toestand::Wijzigen || toestand == Toestand::Invoegen)
        return buffer[i];
    if (rijen.empty())
        return {};
    return rijen[iHuidig][i];
}

bool Tabel::setValue(const QString& sKolom, const QVariant& waarde) {
    const int i = kolomIndex(sKolom);
    if (i < 0) {
        sFout = QStringLiteral("De kolom %1 bestaat niet in tabel %2.").arg(sKolom, sTabel);
        return false;
    }
    if (toestand != Toestand::Wijzigen && toestand != Toestand::Invoegen) {
        sFout = QStringLiteral("De tabel %1 is niet in bewerking.").arg(sTabel);
        return false;
    }
    QVariant v = waarde;
    const QString& type = kolomTypes[i];
    // Null skips the conversions and is stored as null. Text for an integer column also passes
    // unchanged; only floating-point and boolean values are converted there.
    if (!v.isNull()) {
        if (type == QLatin1String("DATE")) {
            if (v.typeId() == QMetaType::QDateTime)
                v = v.toDateTime().date();
        } else if (isGeheelType(type)) {
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                // The default rounding mode sends exact halves to the even neighbour.
                const double d = std::nearbyint(v.toDouble());
                // 2.5 is stored as 2 and 3.5 as 4.
                v = QVariant(static_cast<qlonglong>(d));
            } else if (v.typeId() == QMetaType::Bool) {
                v = QVariant(v.toBool() ? 1 : 0);
            }
        } else if (type == QLatin1String("BOOLEAN") && v.typeId() == QMetaType::Bool) {
            v = QVariant(v.toBool() ? 1 : 0);
        }
    }
    buffer[i] = v;
    // Set even if the value equals the old one, so the column is written at post. In an insert
    // this separates an explicit null from a column left to its default.
    gewijzigd[i] = true;
    return true;
}

bool Tabel::edit() {
    if (toestand == Toestand::Wijzigen || toestand == Toestand::Invoegen)
        return true;
    if (toestand != Toestand::Bladeren || rijen.empty()) {
        sFout = QStringLiteral("Er is geen rij om te wijzigen in tabel %1.").arg(sTabel);
        return false;
    }
    // The edit works on a copy; the row in rijen stays as stored, so cancel() has only to drop the
    // buffer.
    buffer = rijen[iHuidig];
    gewijzigd.assign(kolommen.size(), false);
    toestand = Toestand::Wijzigen;
    return true;
}

bool Tabel::append() {
    if (toestand == Toestand::Dicht) {
        sFout = QStringLiteral("De tabel %1 is niet geopend.").arg(sTabel);
        return false;
    }
    if (toestand == Toestand::Wijzigen || toestand == Toestand::Invoegen)
        if (!post() && toestand != Toestand::Bladeren)
            return false;
    // Columns start as null but unflagged. post() leaves unflagged ones out of the INSERT, so the
    // defaults of the schema apply to them.
    buffer.assign(kolommen.size(), QVariant());
    gewijzigd.assign(kolommen.size(), false);
    iVoorEdit = iHuidig;
    toestand = Toestand::Invoegen;
    return true;
}

void Tabel::cancel() {
    if (toestand == Toestand::Invoegen)
        iHuidig = iVoorEdit;
    if (toestand == Toestand::Wijzigen || toestand == Toestand::Invoegen)
        toestand = Toestand::Bladeren;
    buffer.clear();
    gewijzigd.clear();
}

// Uses the column order of open() but not its filter, so a row just posted is found even if its
// new values fall outside the filter.
bool Tabel::leesRij(qint64 id, std::vector<QVariant>& rij) {
    QString sql = QStringLiteral("SELECT rowid");
    for (const QString& k : kolommen)
        sql += QStringLiteral(", ") + citeer(k);
    sql += QStringLiteral(" FROM ") + citeer(sTabel) + QStringLiteral(" WHERE rowid = ?");
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return false;
    rij.assign(kolommen.size(), QVariant());
    for (int i = 0; i < kolommen.size(); ++i)
        rij[i] = q.value(i + 1);
    return true;
}

bool Tabel::post() {
    if (toestand != Toestand::Wijzigen && toestand != Toestand::Invoegen) {
        sFout = QStringLiteral("De tabel %1 is niet in bewerking.").arg(sTabel);
        return false;
    }
    // Cleared first, because an empty message after a false result tells the caller that voorPost
    // declined. The rule runs while the edit is still pending, so it can adjust values through
    // setValue().
    sFout.clear();
    if (voorPost && !voorPost(*this)) {
        cancel();
        return false;
    }
    // The write, the read-back and naPost share this transaction; the commit comes last.
    Transactie t(db);
    if (!t.actief()) {
        sFout = db.foutmelding();
        return false;
    }
    QSqlQuery q = db.createQuery();
    QVariantList waarden;
    QString sql;
    const bool lNieuw = toestand == Toestand::Invoegen;
    if (lNieuw) {
        // With only A and C set this gives ("A","C") VALUES (?,?); with nothing set the row is
        // made from DEFAULT VALUES.
        QStringList namen, vraag;
        for (int i = 0; i < kolommen.size(); ++i)
            if (gewijzigd[i]) {
                namen << citeer(kolommen[i]);
                vraag << QStringLiteral("?");
                waarden << buffer[i];
            }
        sql = QStringLiteral("INSERT INTO ") + citeer(sTabel) +
              (namen.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                               : QStringLiteral(" (") + namen.join(u',') + QStringLiteral(") VALUES (") +
                                     vraag.join(u',') + u')') +
              db.dialect().teruggeven(QStringLiteral("rowid"));
    } else {
        QStringList delen;
        for (int i = 0; i < kolommen.size(); ++i)
            if (gewijzigd[i]) {
                delen << citeer(kolommen[i]) + QStringLiteral(" = ?");
                waarden << buffer[i];
            }
        // Without changed columns no UPDATE is run, but the row is still read back and naPost
        // still called. The rowid is bound last because its placeholder stands last.
        if (!delen.isEmpty()) {
            sql = QStringLiteral("UPDATE ") + citeer(sTabel) + QStringLiteral(" SET ") + delen.join(u',') +
                  QStringLiteral(" WHERE rowid = ?");
            waarden << ids[iHuidig];
        }
    }
    if (!sql.isEmpty()) {
        bool lOk = q.prepare(sql);
        for (int i = 0; lOk && i < waarden.size(); ++i)
            q.bindValue(i, waarden[i]);
        if (!lOk || !q.exec()) {
            sFout = Database::Melding(
                QStringLiteral("De wijziging in tabel %1 kan niet worden opgeslagen.").arg(sTabel),
                q.lastError(), db.bestand());
            return false;
        }
    }
    // The new key is taken from q before finish() releases its result.
    const qint64 id = lNieuw ? Database::nieuweSleutel(q, db.motor()).toLongLong() : ids[iHuidig];
    q.finish();
    std::vector<QVariant> rij;
    // Reading back brings in what the database itself filled in or converted, such as defaults.
    if (!leesRij(id, rij)) {
        sFout = QStringLiteral("De opgeslagen rij van tabel %1 is niet terug te lezen.").arg(sTabel);
        return false;
    }
    if (lNieuw) {
        // The new row goes to the end of the list whatever the index or filter says; the next
        // refresh() gives it its proper place.
        ids.push_back(id);
        rijen.push_back(std::move(rij));
        iHuidig = static_cast<int>(rijen.size()) - 1;
    } else {
        rijen[iHuidig] = std::move(rij);
    }
    // Done before naPost, so that the rule sees the posted row as the current one through value()
    // and rowid().
    toestand = Toestand::Bladeren;
    lEof = false;
    buffer.clear();
    gewijzigd.clear();
    if (naPost && !naPost(*this)) {
        // Kept now, because the rollback and refresh() may replace the message. After a
        // rolled-back insert, refresh() normally no longer finds the new id and settles on the
        // last row.
        const QString sReden = sFout.isEmpty() ? db.foutmelding() : sFout;
        // The transaction rolls the post back; show what the database now holds.
        t.rollback();
        refresh();
        sFout = QStringLiteral("De wijziging in tabel %1 is niet opgeslagen: %2").arg(sTabel, sReden);
        return false;
    }
    if (!t.commit()) {
        sFout = db.foutmelding();
        refresh();
        return false;
    }
    return true;
}

bool Tabel::verwijder() {
    // A row being appended is not in the database yet, so dropping the buffer is all the deletion
    // needed.
    if (toestand == Toestand::Invoegen) {
        cancel();
        return true;
    }
    if (toestand == Toestand::Wijzigen)
        cancel();
    if (toestand != Toestand::Bladeren || rijen.empty()) {
        sFout = QStringLiteral("Er is geen rij om te verwijderen in tabel %1.").arg(sTabel);
        return false;
    }
    QSqlQuery q = db.createQuery();
    q.prepare(QStringLiteral("DELETE FROM ") + citeer(sTabel) + QStringLiteral(" WHERE rowid = ?"));
    q.addBindValue(ids[iHuidig]);
    if (!q.exec()) {
        sFout =
            Database::Melding(QStringLiteral("De rij kan niet worden verwijderd uit tabel %1.").arg(sTabel),
                              q.lastError(), db.bestand());
        return false;
    }
    // Both lists lose the same index to stay in step, and the following row becomes current. After
    // deleting the last of five rows, index 4 is too high and becomes 3. Neither voorPost nor
    // naPost runs for a deletion.
    ids.erase(ids.begin() + iHuidig);
    rijen.erase(rijen.begin() + iHuidig);
    if (iHuidig >= static_cast<int>(rijen.size()))
        iHuidig = std::max(0, static_cast<int>(rijen.size()) - 1);
    lEof = rijen.empty();
    return true;
}
