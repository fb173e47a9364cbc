#pragma once
// A large database made from the install database, in seconds: N crops with M dated sets each
// (six History rows per set, copied from the standard crop NIEUW) and K drain analyses spread over
// the crops and over the years. The benchmarks of large databases and some tests use it; the
// program `maak_grote_database` writes one to a program folder. Crops are named "GEWAS 0000" …;
// crop 750 has analyses like every other one.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include "Database.h"
#include "RegisterAnalyses.h"

struct GroteDatabaseOpzet {
    int iGewassen = 1002;
    int iDatums = 50;       // dated sets per crop, one week apart
    int iAnalyses = 100002; // drain analyses, over iJaren years
    int iJaren = 10;
    QDate begin{2017, 1, 2};
};

inline QString GroteGewasNaam(int i) {
    return QStringLiteral("GEWAS %1").arg(i, 4, 10, QLatin1Char('0'));
}

// Fills an open copy of the install database. False with fout when a statement fails.
inline bool VulGroteDatabase(Database& db, const GroteDatabaseOpzet& o, QString& fout) {
    const auto mislukt = [&](const QSqlQuery& q, const char* stap) {
        fout = QStringLiteral("%1: %2").arg(QLatin1String(stap), q.lastError().text());
        return false;
    };
    Transactie t(db);
    if (!t.actief()) {
        fout = db.foutmelding();
        return false;
    }
    QSqlQuery q = db.createQuery();
    // Accepted conditions, so a started program waits for nobody.
    if (!q.exec(QStringLiteral("UPDATE Adres SET IsAccoord = 1, RegistratieDatum = '2026-01-01'")))
        return mislukt(q, "Adres");
    q.prepare(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
                             "INSERT INTO Gewas (Gewasnaam, Datum) SELECT printf('GEWAS %04d', i), ? FROM n"));
    q.addBindValue(o.iGewassen);
    q.addBindValue(o.begin.toString(Qt::ISODate));
    if (o.iGewassen > 0 && !q.exec())
        return mislukt(q, "Gewas");
    // Every History column but the key, the crop and the date is copied from NIEUW's six rows.
    QStringList kolommen;
    for (const Database::Kolom& k : db.kolommen(QStringLiteral("History")))
        if (k.naam.compare(QLatin1String("Db_id"), Qt::CaseInsensitive) != 0 &&
            k.naam.compare(QLatin1String("Gewas"), Qt::CaseInsensitive) != 0 &&
            k.naam.compare(QLatin1String("Datum"), Qt::CaseInsensitive) != 0)
            kolommen << k.naam;
    const QString lijst = kolommen.join(QStringLiteral(", "));
    q.prepare(QStringLiteral("WITH RECURSIVE g(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM g WHERE i + 1 < ?), "
                             "d(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM d WHERE j + 1 < ?) "
                             "INSERT INTO History (Gewas, Datum, %1) "
                             "SELECT printf('GEWAS %04d', g.i), date(?, '+' || (7 * d.j) || ' days'), %2 "
                             "FROM g, d, (SELECT * FROM History WHERE Gewas = 'NIEUW' "
                             "            AND Datum = (SELECT max(Datum) FROM History WHERE Gewas = 'NIEUW')) h "
                             "ORDER BY g.i, d.j, h.SchermNummer")
                  .arg(lijst, QStringLiteral("h.") + kolommen.join(QStringLiteral(", h."))));
    q.addBindValue(o.iGewassen);
    q.addBindValue(o.iDatums);
    q.addBindValue(o.begin.toString(Qt::ISODate));
    if (o.iGewassen > 0 && o.iDatums > 0 && !q.exec())
        return mislukt(q, "History");
    // Analyses: crop i mod N, dates spread over the years (a step prime to the number of days),
    // realistic figures that vary from one analysis to the next.
    q.prepare(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
        "INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL, H2PO4_ANL, SO4_ANL, NH4_ANL, K_ANL, CA_ANL, MG_ANL, "
        "CL_ANL, HCO3_ANL, NA_ANL, FE_ANL, MN_ANL, ZN_ANL, B_ANL, CU_ANL, MO_ANL, SI_ANL, PH, GEMETEN_EC) "
        "SELECT date(?, '+' || ((i * 7919) % ?) || ' days'), printf('GEWAS %04d', i % ?), "
        "18 + (i * 37 % 100) / 10.0, 0.6 + (i * 13 % 10) / 10.0, 4 + (i * 7 % 40) / 10.0, "
        "(i * 3 % 5) / 10.0, 6 + (i * 11 % 40) / 10.0, 8 + (i * 17 % 40) / 10.0, 3 + (i * 19 % 30) / 10.0, "
        "0.5 + (i * 23 % 20) / 10.0, 0.3 + (i * 29 % 10) / 10.0, 1 + (i * 31 % 30) / 10.0, "
        "15 + (i * 41 % 150) / 10.0, 3 + (i * 43 % 60) / 10.0, 4 + (i * 47 % 60) / 10.0, "
        "30 + (i * 53 % 300) / 10.0, 0.5 + (i * 59 % 10) / 10.0, 0.3 + (i * 61 % 6) / 10.0, "
        "0.2 + (i * 67 % 5) / 10.0, 5.2 + (i * 71 % 15) / 10.0, 2.5 + (i * 73 % 20) / 10.0 FROM n"));
    const int iDagen = int(o.begin.daysTo(o.begin.addYears(o.iJaren)));
    q.addBindValue(o.iAnalyses);
    q.addBindValue(o.begin.toString(Qt::ISODate));
    q.addBindValue(iDagen);
    q.addBindValue(std::max(o.iGewassen, 1));
    if (o.iAnalyses > 0 && !q.exec())
        return mislukt(q, "Reg");
    q.finish();
    if (!t.commit()) {
        fout = db.foutmelding();
        return false;
    }
    if (!ZorgVoorRegisterIndex(db) || !db.voerUit(QStringLiteral("ANALYZE"))) {
        fout = db.foutmelding();
        return false;
    }
    return true;
}

// <sProgrammaMap>/ADSData/Meststoffen.sqlite made from <sInstallMap>/Meststoffen.sqlite and filled.
// An existing database there is replaced only when the new one is complete.
inline bool MaakGroteDatabase(const QString& sInstallMap, const QString& sProgrammaMap,
                              const GroteDatabaseOpzet& o, QString& fout) {
    const QDir map(sProgrammaMap);
    if (!map.mkpath(QStringLiteral("ADSData"))) {
        fout = QStringLiteral("kan %1 niet maken").arg(map.filePath(QStringLiteral("ADSData")));
        return false;
    }
    const QString doel = map.filePath(QStringLiteral("ADSData/Meststoffen.sqlite"));
    const QString nieuw = doel + QStringLiteral(".nieuw");
    QFile::remove(nieuw);
    if (!QFile::copy(QDir(sInstallMap).filePath(QStringLiteral("Meststoffen.sqlite")), nieuw)) {
        fout = QStringLiteral("kan de installatiedatabase niet kopiëren");
        return false;
    }
    QFile::setPermissions(nieuw, QFile::ReadOwner | QFile::WriteOwner);
    {
        Database db(QStringLiteral("maak_grote_database"));
        if (!db.openBestand(nieuw)) {
            fout = db.foutmelding();
            return false;
        }
        if (!VulGroteDatabase(db, o, fout))
            return false;
    }
    QFile::remove(doel);
    if (!QFile::rename(nieuw, doel)) {
        fout = QStringLiteral("kan %1 niet op zijn plaats zetten").arg(doel);
        return false;
    }
    return true;
}
