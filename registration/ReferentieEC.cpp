/*
 * Determines the EC to convert to and translates between numbers and decimal-comma text.
 * StartReferentieEC takes the stored setting first and queries the target figures only when there
 * is none, optionally saving the result for later starts.
 */
#include "ReferentieEC.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "Database.h"
#include "IniBestand.h"

double ReferentieEC(double dCa, double dK, double dMg) {
    return (2 * dCa + dK + 2 * dMg) / 10;
}

std::optional<double> LeesGetal(const QString& sTekst) {
    QString s = sTekst.trimmed();
    // "3,70" reads as 3.7, but "1.234,5" turns into "1.234.5" and is refused.
    s.replace(u',', u'.');
    if (s.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

QString ECTekst(double dEC) {
    QString s = QString::number(dEC, 'f', 2);
    if (s == QLatin1String("-0.00"))
        s = QStringLiteral("0.00");
    return s.replace(u'.', u',');
}

std::optional<double> OpgeslagenReferentieEC(const QString& sProgrammaMap) {
    const auto d = LeesGetal(LeesIniWaarde(sProgrammaMap, QStringLiteral("ECWaarde"), QStringLiteral("0")));
    if (!d || *d == 0)
        return std::nullopt;
    return d;
}

double BerekendeReferentieEC(Database& db) {
    QSqlQuery q = db.createQuery();
    q.prepare(QStringLiteral("SELECT CA, K, MG FROM Streef ORDER BY rowid LIMIT 1"));
    if (!q.exec() || !q.next())
        return 0;
    return ReferentieEC(q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble());
}

bool BewaarReferentieEC(const QString& sProgrammaMap, double dEC) {
    return SchrijfIniWaarde(sProgrammaMap, QStringLiteral("ECWaarde"), ECTekst(dEC));
}

double StartReferentieEC(Database& db, const QString& sProgrammaMap, bool lOpslaan) {
    if (const auto d = OpgeslagenReferentieEC(sProgrammaMap))
        return *d;
    const double dBerekend = BerekendeReferentieEC(db);
    // A computed 0 is stored as "0,00", which OpgeslagenReferentieEC treats as nothing stored, so
    // the next start computes again.
    if (lOpslaan)
        BewaarReferentieEC(sProgrammaMap, dBerekend);
    return dBerekend;
}
