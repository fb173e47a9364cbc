#pragma once
// What the files of the working set share: the History row of a set as read, and the small
// conversions its loading, transfers and saving all use.
#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <cmath>
#include <optional>

#include "Database.h"
#include "Hoofdletters.h"
#include "OpgeslagenWaarde.h"

namespace werksetintern {


// Rounding to n decimals with exact halves to the even neighbour (the default rounding mode).
inline double RondAf(double x, int decimalen) {
    const double f = std::pow(10.0, decimalen);
    return std::nearbyint(x * f) / f;
}

inline QString DatumTekst(const QDate& d) {
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}


// One History row of the active set, read by (crop, date, SchermNummer); the first in Db_id order
// when the set holds the same row twice.
struct HistoryRij {
    qint64 id = 0;
    QSqlRecord r;
    double d(const char* kolom) const { return r.value(QLatin1String(kolom)).toDouble(); }
    int i(const char* kolom) const {
        // An INTEGER column written by other tools may hold a fraction; read it the way it is stored.
        return static_cast<int>(std::nearbyint(r.value(QLatin1String(kolom)).toDouble()));
    }
    QString s(const char* kolom) const { return r.value(QLatin1String(kolom)).toString(); }
};

inline std::optional<HistoryRij> ZoekRij(const Database& db, const QString& gewas, const QDate& datum, int nr) {
    if (!datum.isValid())
        return std::nullopt;
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM History WHERE Upper(Gewas) = ? AND Datum = ? "
                             "AND SchermNummer = ? ORDER BY Db_id LIMIT 1"));
    q.addBindValue(Hoofdletters(gewas.trimmed()));
    q.addBindValue(datum);
    q.addBindValue(nr);
    if (!q.exec() || !q.next())
        return std::nullopt;
    HistoryRij rij;
    rij.r = q.record();
    rij.id = rij.r.value(QStringLiteral("Db_id")).toLongLong();
    return rij;
}

inline std::optional<HistoryRij> AlsRij(std::optional<QSqlRecord> r) {
    if (!r)
        return std::nullopt;
    HistoryRij rij;
    rij.r = std::move(*r);
    rij.id = rij.r.value(QStringLiteral("Db_id")).toLongLong();
    return rij;
}

} // namespace werksetintern
