#pragma once
// The PostgreSQL runs of the data, registration and command tests (ctest label postgresql): with
// MESTSTOF_TEST_MOTOR=postgresql a test's fresh program folder gets a fresh database on the test
// server (MESTSTOF_PG_HOST, started by scripts/test), filled from its SQLite copy, and
// MESTSTOF_DATABASE names it, so every connection of the test and every command it starts uses
// that database. Without the variable nothing changes.
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

#include "Database.h"
#include "DatabaseKeuze.h"
#include "PostgresOvername.h"

namespace PostgresLauf {

inline bool Actief() { return qEnvironmentVariable("MESTSTOF_TEST_MOTOR") == QLatin1String("postgresql"); }

inline QString Aanduiding(const QString& naam) {
    return QStringLiteral("host=%1 dbname=%2 user=%3")
        .arg(qEnvironmentVariable("MESTSTOF_PG_HOST"), naam,
             qEnvironmentVariable("MESTSTOF_PG_USER", QStringLiteral("meststof")));
}

// Copies the SQLite file sBestand into a new database on the test server and makes it the
// database of every later connection. True (and nothing done) when this is no PostgreSQL run.
inline bool Overzetten(const QString& sBestand) {
    if (!Actief())
        return true;
    static int teller = 0;
    static QStringList eerdere;
    const QString naam = QStringLiteral("lauf_%1_%2").arg(QCoreApplication::applicationPid()).arg(++teller);
    QString fout;
    const auto beheerKeuze = LeesPostgresUrl(Aanduiding(QStringLiteral("postgres")), fout);
    Database beheer(QStringLiteral("ms_lauf_beheer"));
    if (!beheerKeuze || !beheer.openPostgres(*beheerKeuze)) {
        std::fprintf(stderr, "PostgreSQL-testserver niet bereikbaar: %s\n", qPrintable(beheer.foutmelding() + fout));
        return false;
    }
    QSqlQuery q = beheer.createQuery();
    // Only the newest few stay: a test makes many folders, each database costs megabytes.
    while (eerdere.size() > 3)
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(eerdere.takeFirst()));
    if (!q.exec(QStringLiteral("CREATE DATABASE %1").arg(naam))) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return false;
    }
    eerdere << naam;
    const auto keuze = LeesPostgresUrl(Aanduiding(naam), fout);
    Database doel(QStringLiteral("ms_lauf_doel"));
    if (!keuze || !doel.openPostgres(*keuze))
        return false;
    const Overname o = KopieerNaarPostgres(sBestand, doel, QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite"));
    if (!o.lGelukt) {
        std::fprintf(stderr, "%s\n", qPrintable(o.sFout));
        return false;
    }
    qputenv("MESTSTOF_DATABASE", Aanduiding(naam).toUtf8());
    return true;
}

} // namespace PostgresLauf
