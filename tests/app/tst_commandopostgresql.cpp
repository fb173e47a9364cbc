// The commands on a shared PostgreSQL database: `database maken` and `database kopieer` set it up,
// after which `recept` and `invoer` print exactly what they print on the SQLite file; bad input is
// refused with a Dutch message, exit 2 and nothing changed. Needs the server that scripts/test
// starts (MESTSTOF_PG_HOST); without it every test fails.
#include <QSqlQuery>
#include <QtTest>

#include "Database.h"
#include "DatabaseKeuze.h"
#include "helper_commando.h"
#include "helper_map.h"

namespace {

QString Aanduiding(const QString& naam) {
    return QStringLiteral("host=%1 dbname=%2 user=%3")
        .arg(qEnvironmentVariable("MESTSTOF_PG_HOST"), naam,
             qEnvironmentVariable("MESTSTOF_PG_USER", QStringLiteral("meststof")));
}

QString LegeDatabase() {
    static int teller = 0;
    const QString naam = QStringLiteral("cmd_%1_%2").arg(QCoreApplication::applicationPid()).arg(++teller);
    QString fout;
    Database beheer(QStringLiteral("beheer"));
    const auto k = LeesPostgresUrl(Aanduiding(QStringLiteral("postgres")), fout);
    if (!k || !beheer.openPostgres(*k))
        qFatal("%s", qPrintable(beheer.foutmelding()));
    QSqlQuery q = beheer.createQuery();
    if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(naam)) ||
        !q.exec(QStringLiteral("CREATE DATABASE %1").arg(naam)))
        qFatal("kan geen database maken");
    return naam;
}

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
        QVERIFY2(maken.uit.startsWith(QStringLiteral("Tabel\tRijen\tControlegetal\nAdres\t1\t")), qPrintable(maken.uit));
        QVERIFY(maken.uit.contains(QStringLiteral("is aangemaakt: 16 tabellen")));
        for (const QStringList& opdracht : {QStringList{QStringLiteral("recept"), QStringLiteral("--gewas"), QStringLiteral("tomaat")},
                                            QStringList{QStringLiteral("invoer"), QStringLiteral("--gewas"), QStringLiteral("TOMAAT")}}) {
            const Uitvoer lite = DraaiProgramma(QStringList{QStringLiteral("--map"), map} + opdracht);
            const Uitvoer pg = DraaiProgramma(QStringList{QStringLiteral("--map"), map, QStringLiteral("--database"),
                                                          Aanduiding(naam)} + opdracht);
            QCOMPARE(lite.status, 0);
            QCOMPARE(pg.status, 0);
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
        QVERIFY(VoerUitOp(map, QStringLiteral("UPDATE History SET NO3 = 14.25 WHERE Gewas = 'TOMAAT' AND SchermNummer = 0")));
        const QString naam = LegeDatabase();
        const Uitvoer kopie =
            DraaiProgramma({QStringLiteral("database"), QStringLiteral("kopieer"), QStringLiteral("--van"),
                            DatabaseBestand(map), QStringLiteral("--naar"), Aanduiding(naam)});
        QCOMPARE(kopie.status, 0);
        QVERIFY2(kopie.uit.contains(QStringLiteral("aantallen en controlegetallen kloppen")), qPrintable(kopie.uit));
        const QStringList recept{QStringLiteral("--map"), map, QStringLiteral("recept"), QStringLiteral("--gewas"),
                                 QStringLiteral("TOMAAT")};
        const Uitvoer lite = DraaiProgramma(recept);
        qputenv("MESTSTOF_DATABASE", Aanduiding(naam).toUtf8());
        const Uitvoer pg = DraaiProgramma(recept);
        qunsetenv("MESTSTOF_DATABASE");
        QCOMPARE(pg.status, 0);
        QCOMPARE(pg.uit, lite.uit);
    }

    void fouteInvoer_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("melding");
        QTest::newRow("wrong password, no server")
            << QStringList{QStringLiteral("--database"), QStringLiteral("postgresql://kweker:Geheim123@/db?host=/nergens"),
                           QStringLiteral("recept"), QStringLiteral("--gewas"), QStringLiteral("TOMAAT")}
            << QStringLiteral("Kan geen verbinding maken met de database kweker@/nergens/db.");
        QTest::newRow("not a URI") << QStringList{QStringLiteral("--database"), QStringLiteral("mysql://x/y"),
                                                  QStringLiteral("invoer"), QStringLiteral("--gewas"), QStringLiteral("TOMAAT")}
                                   << QStringLiteral("De database-aanduiding is geen geldige PostgreSQL-URI");
        QTest::newRow("other program's database")
            << QStringList{QStringLiteral("--database"), QStringLiteral("%1"), QStringLiteral("recept"),
                           QStringLiteral("--gewas"), QStringLiteral("TOMAAT")}
            << QStringLiteral("is geen database van dit programma");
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
            Database db(QStringLiteral("ander"));
            QVERIFY(db.openPostgres(*LeesPostgresUrl(Aanduiding(naam), fout)));
            QVERIFY(db.voerUit(QStringLiteral("CREATE TABLE klanten (naam text)")));
        }
        for (QString& a : args)
            a = a.contains(QLatin1String("%1")) ? a.arg(Aanduiding(naam)) : a;
        const Uitvoer u = DraaiProgramma(QStringList{QStringLiteral("--map"), map} + args);
        QCOMPARE(u.status, 2);
        QVERIFY2(u.fout.contains(melding), qPrintable(u.fout));
        QVERIFY(!u.fout.contains(QStringLiteral("Geheim123")));
        QVERIFY(u.uit.isEmpty());
        QCOMPARE(AantalTabellen(naam), 1);
    }
};

QTEST_GUILESS_MAIN(TstCommandoPostgresql)
#include "tst_commandopostgresql.moc"
