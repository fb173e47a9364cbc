/*
 * Writes changed cells of one row without overwriting what another workstation did in the
 * meantime. SchrijfGewijzigdeCellen compares the values read with the new ones, locks and rereads
 * the row, and updates it only if the cells concerned are unchanged. Vorm is the basis of that
 * comparison, so its rules decide what counts as a change or a conflict. Toon serves only the text
 * that ConflictRegels makes for the user.
 */
#include "RijSchrijven.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlRecord>

#include "Database.h"

namespace {
// One form per value, the same whichever engine or driver gave it.
QString Vorm(const QVariant& v) {
    // Null and an empty text stay different: an empty text passes the tests below and returns as
    // itself.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("\\N");
    const int t = v.metaType().id();
    if (t == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (t == QMetaType::QDateTime)
        return v.toDateTime().date().toString(Qt::ISODate);
    bool ok = false;
    // Text that reads as a number is compared as one, so the text 1.50 and the double 1.5 both
    // give 1.5.
    const double d = v.toDouble(&ok);
    if (ok)
        return QString::number(d, 'g', 17);
    const QString s = v.toString();
    // A date text loses its time, so 2024-03-01T00:00:00 equals the date 2024-03-01.
    static const QRegularExpression datum(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T].*)?$"));
    if (datum.match(s).hasMatch())
        return s.left(10);
    return s;
}

QString Toon(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return QStringLiteral("(leeg)");
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    bool ok = false;
    // Twelve digits hide rounding noise: 0.1 + 0.2 shows as 0,3. Text is shown as typed, even when
    // it looks like a number.
    const double d = v.toDouble(&ok);
    if (ok && v.metaType().id() != QMetaType::QString)
        return QString::number(d, 'g', 12).replace(u'.', u',');
    return v.toString();
}
} // namespace

bool ZelfdeCel(const QVariant& a, const QVariant& b) { return Vorm(a) == Vorm(b); }

QString ConflictRegels(const std::vector<CelConflict>& conflicten, const std::function<QString(const QString&)>& titel) {
    QStringList regels;
    for (const CelConflict& c : conflicten)
        regels << QStringLiteral("  %1: op de andere werkplek %2, hier %3")
                      .arg(titel ? titel(c.sKolom) : c.sKolom, Toon(c.opgeslagen), Toon(c.nieuw));
    return regels.join(u'\n');
}

RijSchrijven SchrijfGewijzigdeCellen(Database& db, const QString& sTabel, const QString& sSleutel,
                                     const QVariant& sleutel, const QStringList& kolommen,
                                     const QVariantList& gelezen, const QVariantList& nieuw) {
    RijSchrijven res;
    const Dialect& d = db.dialect();
    QStringList gewijzigd;
    QVariantList waarden;
    std::vector<int> plaatsen;
    // value(i) gives an invalid QVariant past the end of a list, which compares as null.
    for (int i = 0; i < kolommen.size(); ++i)
        if (!ZelfdeCel(gelezen.value(i), nieuw.value(i))) {
            gewijzigd << d.naam(kolommen[i]) + QStringLiteral(" = ?");
            waarden << nieuw.value(i);
            plaatsen.push_back(i);
        }
    if (gewijzigd.isEmpty()) {
        res.uitkomst = RijSchrijven::Uitkomst::Ongewijzigd;
        return res;
    }
    QStringList alle;
    for (const QString& k : kolommen)
        alle << d.naam(k);
    // sTabel goes into the SQL as it stands, unlike the column names, which pass through d.naam.
    // Since every column is selected in order, an index in plaatsen also fits the result row.
    const QString lees = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(alle.join(u','), sTabel, d.naam(sSleutel));
    const auto fout = [&] {
        res.uitkomst = RijSchrijven::Uitkomst::Fout;
        res.sFout = db.foutmelding();
        return res;
    };
    Transactie t(db);
    if (!t.actief())
        return fout();
    // The row is held from this read to the commit, so no other write comes between.
    const auto voor = db.leesRijen(lees + (db.isPostgres() ? QStringLiteral(" FOR UPDATE") : QString()), {sleutel});
    if (!voor)
        return fout();
    if (voor->empty()) {
        res.uitkomst = RijSchrijven::Uitkomst::Weg;
        return res;
    }
    const QSqlRecord& nu = voor->front();
    // The stored value is held against the one read, not the new one: read 5, stored 6 and new 6
    // is still a conflict.
    for (const int i : plaatsen)
        if (!ZelfdeCel(nu.value(i), gelezen.value(i)))
            res.conflicten.push_back({kolommen[i], gelezen.value(i), nu.value(i), nieuw.value(i)});
    if (!res.conflicten.empty()) {
        for (int i = 0; i < nu.count(); ++i)
            res.opgeslagen << nu.value(i);
        res.uitkomst = RijSchrijven::Uitkomst::Conflict;
        return res;
    }
    // The key comes last because its placeholder follows those of the SET list.
    waarden << sleutel;
    if (!db.voerUit(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(sTabel, gewijzigd.join(QStringLiteral(", ")), d.naam(sSleutel)),
                    waarden))
        return fout();
    // Reread inside the transaction, so the caller gets the values as the database stored them;
    // commit follows only if that read succeeds.
    const auto na = db.leesRijen(lees, {sleutel});
    if (!na || na->empty() || !t.commit())
        return fout();
    for (int i = 0; i < na->front().count(); ++i)
        res.opgeslagen << na->front().value(i);
    res.uitkomst = RijSchrijven::Uitkomst::Opgeslagen;
    return res;
}
