// The commands on a shared PostgreSQL database: `database maken` and `database kopieer` set it up,
// after which `recept` and `invoer` print exactly what they print on the SQLite file; bad input is
// refused with a Dutch message, exit 2 and nothing changed. Needs the server that scripts/test
// starts (MESTSTOF_PG_HOST); without it every test fails.
#include <QSqlQuery>
#include <QtTest>

#include "Database.h"
#include "DatabaseKeuze.h"
#include "GewasLock.h"
#include "Meldingen.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include "helper_commando.h"
#include "helper_map.h"

namespace {

// Checks the program against a real PostgreSQL server, with the SQLite file in a new program
// folder as the reference. Each test after initTestCase asks LegeDatabase for an empty database of
// its own and passes the text that Aanduiding builds to the program, or to a Database object when
// the test itself needs a session. Set-up and copying are judged by comparing the printed output
// of both engines; refusals by status, message and the number of tables left behind. Host and user
// come from the environment, which the whole process shares, so a test that changes a variable or
// the database option must put it back.
QString Aanduiding(const QString& naam) {
    return QStringLiteral("host=%1 dbname=%2 user=%3")
        .arg(qEnvironmentVariable("MESTSTOF_PG_HOST"), naam,
             qEnvironmentVariable("MESTSTOF_PG_USER", QStringLiteral("meststof")));
}

// Returns the name of a newly created, empty database. Process id and counter keep runs and tests
// apart: process 4321 gets cmd_4321_1, then cmd_4321_2. A leftover with the same name, possible
// when a process id comes round again, is dropped first. Failure ends the whole test program with
// qFatal, because QVERIFY returns without a value and cannot be used in a function that returns
// one.
QString LegeDatabase() {
    static int teller = 0;
    const QString naam = QStringLiteral("cmd_%1_%2").arg(QCoreApplication::applicationPid()).arg(++teller);
    QString fout;
    Database beheer(QStringLiteral("beheer"));
    // The session is on the database `postgres`, since PostgreSQL cannot drop or create the
    // database that a session is connected to.
    const auto k = LeesPostgresUrl(Aanduiding(QStringLiteral("postgres")), fout);
    if (!k || !beheer.openPostgres(*k))
        qFatal("%s", qPrintable(beheer.foutmelding()));
    QSqlQuery q = beheer.createQuery();
    // The name goes into the statement itself because these statements take no bound parameters;
    // it holds nothing but letters, digits and underscores, so it needs no quotes.
    if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(naam)) ||
        !q.exec(QStringLiteral("CREATE DATABASE %1").arg(naam)))
        qFatal("kan geen database maken");
    return naam;
}

// Counts the rows of the dialect's table query over a connection of its own. A failed connection
// or query gives -1, so it cannot be mistaken for an empty database, which gives 0.
int AantalTabellen(const QString& naam) {
    QString fout;
    Database db(QStringLiteral("tel"));
    const auto k = LeesPostgresUrl(Aanduiding(naam), fout);
    if (!k || !db.openPostgres(*k))
        return -1;
    QSqlQuery q = db.createQuery();
    if (!q.exec(db.dialect().alleTabellenQuery()))
        return -1;
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

} // namespace

class TstCommandoPostgresql : public QObject {
    Q_OBJECT
private slots:
    // When initTestCase fails, Qt Test skips the test functions, so a missing server gives this
    // one message instead of a connection error per test.
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariable("MESTSTOF_PG_HOST").isEmpty(),
                 "MESTSTOF_PG_HOST is niet gezet: start de tests met scripts/test");
    }

    // After `database maken` the installed crop prints the same recipe and input on both engines.
    void makenGeeftZelfdeRecept() {
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        const QString naam = LegeDatabase();
        const Uitvoer maken = DraaiProgramma({QStringLiteral("database"), QStringLiteral("maken"),
                                              QStringLiteral("--database"), Aanduiding(naam)});
        QCOMPARE(maken.status, 0);
        // Pins the tab-separated heading and the first row, Adres with one row, but leaves the
        // checksum itself open.
        QVERIFY2(maken.uit.startsWith(QStringLiteral("Tabel\tRijen\tControlegetal\nAdres\t1\t")), qPrintable(maken.uit));
        QVERIFY(maken.uit.contains(QStringLiteral("is aangemaakt: 16 tabellen")));
        // The crop is spelled in lower case for one command and in capitals for the other, so both
        // spellings must be found on both engines.
        for (const QStringList& opdracht : {QStringList{QStringLiteral("recept"), QStringLiteral("--gewas"), QStringLiteral("tomaat")},
                                            QStringList{QStringLiteral("invoer"), QStringLiteral("--gewas"), QStringLiteral("TOMAAT")}}) {
            const Uitvoer lite = DraaiProgramma(QStringList{QStringLiteral("--map"), map} + opdracht);
            // The same folder and command as the SQLite run; --database is the one difference.
            const Uitvoer pg = DraaiProgramma(QStringList{QStringLiteral("--map"), map, QStringLiteral("--database"),
                                                          Aanduiding(naam)} + opdracht);
            QCOMPARE(lite.status, 0);
            QCOMPARE(pg.status, 0);
            // Two empty outputs would also be equal, so the reference must hold something first.
            QVERIFY(!lite.uit.isEmpty());
            QCOMPARE(pg.uit, lite.uit);
        }
        // A second time: refused, nothing changed.
        const Uitvoer nogmaals = DraaiProgramma({QStringLiteral("database"), QStringLiteral("maken"),
                                                 QStringLiteral("--database"), Aanduiding(naam)});
        QCOMPARE(nogmaals.status, 2);
        QVERIFY2(nogmaals.fout.contains(QStringLiteral("bevat al tabellen")), qPrintable(nogmaals.fout));
        QCOMPARE(AantalTabellen(naam), 17); // the tables of the installation and the step counter
    }

    // A used SQLite database (a crop and a changed value of its own) copied whole: the same recipe,
    // chosen this time through MESTSTOF_DATABASE.
    void kopieerGeeftZelfdeRecept() {
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        // Changed before the copy, so that a target filled with the installation data instead of
        // this file's rows would print another recipe.
        QVERIFY(VoerUitOp(map, QStringLiteral("UPDATE History SET NO3 = 14.25 WHERE Gewas = 'TOMAAT' AND SchermNummer = 0")));
        const QString naam = LegeDatabase();
        const Uitvoer kopie =
            DraaiProgramma({QStringLiteral("database"), QStringLiteral("kopieer"), QStringLiteral("--van"),
                            DatabaseBestand(map), QStringLiteral("--naar"), Aanduiding(naam)});
        QCOMPARE(kopie.status, 0);
        QVERIFY2(kopie.uit.contains(QStringLiteral("aantallen en controlegetallen kloppen")), qPrintable(kopie.uit));
        // Holds no --database, so the same arguments serve both runs and the environment variable
        // decides which engine answers.
        const QStringList recept{QStringLiteral("--map"), map, QStringLiteral("recept"), QStringLiteral("--gewas"),
                                 QStringLiteral("TOMAAT")};
        // The reference run comes before the variable is set; afterwards it would read PostgreSQL
        // as well, and the comparison would prove nothing.
        const Uitvoer lite = DraaiProgramma(recept);
        qputenv("MESTSTOF_DATABASE", Aanduiding(naam).toUtf8());
        const Uitvoer pg = DraaiProgramma(recept);
        // Cleared before the checks: a failing QCOMPARE returns at once and would leave the
        // variable set for the tests that follow.
        qunsetenv("MESTSTOF_DATABASE");
        QCOMPARE(pg.status, 0);
        QCOMPARE(pg.uit, lite.uit);
    }

    // %1 stands for the connection text of the test's own database. Its name does not exist yet
    // when the rows are made, so fouteInvoer fills it in.
    void fouteInvoer_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("melding");
        QTest::newRow("password on the command line")
            << QStringList{QStringLiteral("--database"), QStringLiteral("postgresql://kweker:Geheim123@/db?host=/nergens"),
                           QStringLiteral("recept"), QStringLiteral("--gewas"), QStringLiteral("TOMAAT")}
            << QStringLiteral("Een wachtwoord hoort niet in de database-aanduiding");
        QTest::newRow("password as a key") << QStringList{QStringLiteral("--database"), QStringLiteral("%1 password=Geheim123"),
                                                          QStringLiteral("invoer"), QStringLiteral("--gewas"), QStringLiteral("TOMAAT")}
                                           << QStringLiteral("~/.pgpass");
        // The message names the target as user@host/database, here put together from user kweker,
        // host /nergens and database db.
        QTest::newRow("no server")
            << QStringList{QStringLiteral("--database"), QStringLiteral("postgresql://kweker@/db?host=/nergens"),
                           QStringLiteral("recept"), QStringLiteral("--gewas"), QStringLiteral("TOMAAT")}
            << QStringLiteral("Kan geen verbinding maken met de database kweker@/nergens/db.");
        QTest::newRow("not a URI") << QStringList{QStringLiteral("--database"), QStringLiteral("mysql://x/y"),
                                                  QStringLiteral("invoer"), QStringLiteral("--gewas"), QStringLiteral("TOMAAT")}
                                   << QStringLiteral("De database-aanduiding is geen geldige PostgreSQL-URI");
        // The server and database are in order here; the refusal comes from the contents, a single
        // table klanten.
        QTest::newRow("other program's database")
            << QStringList{QStringLiteral("--database"), QStringLiteral("%1"), QStringLiteral("recept"),
                           QStringLiteral("--gewas"), QStringLiteral("TOMAAT")}
            << QStringLiteral("is geen database van dit programma");
        // The target is a reachable database, so it is the missing source file that must stop the
        // copy before a table is made.
        QTest::newRow("copy of no database") << QStringList{QStringLiteral("database"), QStringLiteral("kopieer"),
                                                            QStringLiteral("--van"), QStringLiteral("/nergens/x.sqlite"),
                                                            QStringLiteral("--naar"), QStringLiteral("%1")}
                                             << QStringLiteral("bestaat niet");
    }
    // Exit 2, a Dutch message, the password never echoed, nothing created.
    void fouteInvoer() {
        QFETCH(QStringList, args);
        QFETCH(QString, melding);
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        const QString naam = LegeDatabase();
        {
            // A table of someone else.
            QString fout;
            // The inner block ends this Database object before the program starts.
            Database db(QStringLiteral("ander"));
            QVERIFY(db.openPostgres(*LeesPostgresUrl(Aanduiding(naam), fout)));
            QVERIFY(db.voerUit(QStringLiteral("CREATE TABLE klanten (naam text)")));
        }
        // QFETCH gives a local copy, so the row itself keeps its %1. Texts without the marker are
        // passed over because arg() logs a warning for them.
        for (QString& a : args)
            a = a.contains(QLatin1String("%1")) ? a.arg(Aanduiding(naam)) : a;
        const Uitvoer u = DraaiProgramma(QStringList{QStringLiteral("--map"), map} + args);
        QCOMPARE(u.status, 2);
        QVERIFY2(u.fout.contains(melding), qPrintable(u.fout));
        QVERIFY(!u.fout.contains(QStringLiteral("Geheim123")));
        QVERIFY(u.uit.isEmpty());
        // Just klanten remains: a created table would give 2, a dropped one 0 and a failed count
        // -1.
        QCOMPARE(AantalTabellen(naam), 1);
    }

    // A table held by another session (LOCK TABLE from psql): `recept` says the database is busy,
    // once; never that the crop has no stored sets.
    void receptBijVergrendeldeTabel() {
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        const QString naam = LegeDatabase();
        QCOMPARE(DraaiProgramma({QStringLiteral("database"), QStringLiteral("maken"), QStringLiteral("--database"),
                                 Aanduiding(naam)})
                     .status,
                 0);
        QString fout;
        Database psql(QStringLiteral("psql"));
        QVERIFY(psql.openPostgres(*LeesPostgresUrl(Aanduiding(naam), fout)));
        // PostgreSQL accepts LOCK TABLE only inside a transaction and holds the lock until that
        // ends. Nothing commits here, so the lock outlasts the program's run, and the program has
        // to give up waiting by itself.
        QVERIFY(psql.voerUit(QStringLiteral("BEGIN")));
        // This mode conflicts with every other one, so even a plain SELECT on the table has to
        // wait.
        QVERIFY(psql.voerUit(QStringLiteral("LOCK TABLE history IN ACCESS EXCLUSIVE MODE")));
        const Uitvoer u = DraaiProgramma({QStringLiteral("--map"), map, QStringLiteral("--database"), Aanduiding(naam),
                                          QStringLiteral("recept"), QStringLiteral("--gewas"), QStringLiteral("NIEUW")});
        QCOMPARE(u.status, 2);
        // Allowing at most two newlines keeps the message from being repeated for each read that
        // fails.
        QVERIFY2(u.fout.contains(QStringLiteral("is in gebruik door een ander programma")) &&
                     !u.fout.contains(QStringLiteral("geen opgeslagen gegevens")) && u.fout.count(u'\n') <= 2,
                 qPrintable(u.fout));
        QVERIFY(u.uit.isEmpty());
    }

    // The health check sees who holds a crop; the owner frees it only after confirming, and is
    // told which session ended; a workstation role may not.
    void controleerEnVrijgeven() {
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        const QString naam = LegeDatabase();
        const QStringList db{QStringLiteral("--map"), map, QStringLiteral("--database"), Aanduiding(naam)};
        QCOMPARE(DraaiProgramma({QStringLiteral("database"), QStringLiteral("maken"), QStringLiteral("--database"),
                                 Aanduiding(naam)})
                     .status,
                 0);
        // GewasLock works inside the test process, not in a started program, so the database is
        // chosen through this process-wide option. It is set before the lock is made and cleared
        // once the crop is held.
        ZetDatabaseOptie(Aanduiding(naam));
        GescripteMeldingen m;
        GewasLock lock(map);
        // False means that the crop was free and that `lock` now holds it; the checks below depend
        // on that session staying open.
        QVERIFY(!lock.IsGewasInGebruik(QStringLiteral("TOMAAT"), m));
        ZetDatabaseOptie(QString());

        const Uitvoer json = DraaiProgramma(db + QStringList{QStringLiteral("controleer"), QStringLiteral("--json")});
        QCOMPARE(json.status, 0);
        const QJsonObject o = QJsonDocument::fromJson(json.uit.toUtf8()).object();
        QCOMPARE(o.value(QStringLiteral("inOrde")).toBool(), true);
        // The current schema version; the last part of this test lowers it to 410 to get an
        // outdated database.
        QCOMPARE(o.value(QStringLiteral("schema")).toObject().value(QStringLiteral("versie")).toInt(), 420);
        QCOMPARE(o.value(QStringLiteral("rechten")).toArray().size(), AantalTabellen(naam)); // one per table
        const QJsonArray inGebruik = o.value(QStringLiteral("inGebruik")).toArray();
        QCOMPARE(inGebruik.size(), 1);
        QCOMPARE(inGebruik[0].toObject().value(QStringLiteral("gewas")).toString(), QStringLiteral("TOMAAT"));
        // The workstation name is kept to 20 characters: of a host name of 25, the first 20 are
        // compared.
        QCOMPARE(inGebruik[0].toObject().value(QStringLiteral("werkplek")).toString(),
                 QSysInfo::machineHostName().left(20));

        const QStringList vrijgeven = db + QStringList{QStringLiteral("database"), QStringLiteral("vrijgeven"),
                                                       QStringLiteral("--gewas"), QStringLiteral("tomaat")};
        const Uitvoer zonder = DraaiProgramma(vrijgeven); // no terminal to confirm on
        QCOMPARE(zonder.status, 2);
        QVERIFY2(zonder.fout.contains(QStringLiteral("--ja")), qPrintable(zonder.fout));
        // The refused command must leave the session alone; without this check, a release before
        // the confirmation would go unnoticed.
        QVERIFY(lock.nogGeldig(m));
        const Uitvoer met = DraaiProgramma(vrijgeven + QStringList{QStringLiteral("--ja")});
        QCOMPARE(met.status, 0);
        QVERIFY2(met.uit.startsWith(QStringLiteral("Gewas TOMAAT is vrijgegeven: de sessie van werkplek")), qPrintable(met.uit));
        // `lock` is still in scope, so an empty list comes from the release and not from the test
        // letting go of the crop.
        const Uitvoer na = DraaiProgramma(db + QStringList{QStringLiteral("controleer"), QStringLiteral("--json")});
        QCOMPARE(QJsonDocument::fromJson(na.uit.toUtf8()).object().value(QStringLiteral("inGebruik")).toArray().size(), 0);

        // A database that needs an upgrade is a problem the check reports, with a non-zero exit.
        {
            QString fout;
            Database eigen(QStringLiteral("verlaag"));
            QVERIFY(eigen.openPostgres(*LeesPostgresUrl(Aanduiding(naam), fout)));
            // 410 is below the 420 checked above, so the tables are all present but the schema
            // counts as outdated.
            QVERIFY(eigen.voerUit(QStringLiteral("UPDATE Adres SET VersieInteger = 410")));
        }
        const Uitvoer oud = DraaiProgramma(db + QStringList{QStringLiteral("controleer")});
        QCOMPARE(oud.status, 2);
        // The finding is part of the report and so is on standard output, although the status is 2
        // as for refused input.
        QVERIFY2(oud.uit.contains(QStringLiteral("moet worden bijgewerkt door de eigenaar")), qPrintable(oud.uit));
    }
};

QTEST_GUILESS_MAIN(TstCommandoPostgresql)
#include "tst_commandopostgresql.moc"
