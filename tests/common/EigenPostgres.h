#pragma once
// A PostgreSQL server of a test's own (scripts/pg-cluster in a fresh folder), for the faults that
// would disturb the shared test server: a restart, a server that stays away until resumed.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>

class EigenPostgres {
public:
    EigenPostgres() {
        static int teller = 0;
        // Directly below the temporary folder: the server runs as another user when the tests run
        // as root, and must be able to reach it.
        sMap = QDir::temp().filePath(
            QStringLiteral("ms-pg-%1-%2").arg(QCoreApplication::applicationPid()).arg(++teller));
        QDir(sMap).removeRecursively();
        lGestart = Script(QStringLiteral("start"));
    }
    ~EigenPostgres() {
        Script(QStringLiteral("stop"));
        QDir(sMap).removeRecursively();
    }
    EigenPostgres(const EigenPostgres&) = delete;
    EigenPostgres& operator=(const EigenPostgres&) = delete;

    bool gestart() const { return lGestart; }
    QString host() const { return sMap; }
    QString aanduiding(const QString& db) const {
        return QStringLiteral("host=%1 dbname=%2 user=meststof").arg(sMap, db);
    }
    // pg_ctl restart -m fast, as an administrator does it.
    bool herstart() { return Script(QStringLiteral("restart")); }
    bool pauzeer() { return Script(QStringLiteral("pause")); }
    bool hervat() { return Script(QStringLiteral("resume")); }

private:
    bool Script(const QString& opdracht) {
        QProcess p;
        p.start(QStringLiteral("bash"), {QStringLiteral(MESTSTOF_PG_CLUSTER), opdracht, sMap});
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QString sMap;
    bool lGestart = false;
};
