// The data layer on a shared PostgreSQL database beside the same on SQLite: setting up and copying,
// a working set saved on one workstation and seen by the other, the crop lock between workstations
// and processes, the upgrade steps, and wrong connection settings. Needs the server that
// scripts/test starts (MESTSTOF_PG_HOST: its socket folder); without it every test fails.
#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

#include "Database.h"
#include "DatabaseKeuze.h"
#include "GewasLock.h"
#include "Meldingen.h"
#include "PostgresOvername.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "Werkbij.h"
#include "Werkset.h"
#include "helper_fixture.h"
#include "helper_oudedb.h"

namespace {

const QString kInstall = QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite");
const QDate kVandaag(2026, 12, 15);
const QDate kDemoDatum(2026, 11, 24);

QString Host() { return qEnvironmentVariable("MESTSTOF_PG_HOST"); }
QString Gebruiker() { return qEnvironmentVariable("MESTSTOF_PG_USER", QStringLiteral("meststof")); }

QString Aanduiding(const QString& naam) {
    return QStringLiteral("host=%1 dbname=%2 user=%3").arg(Host(), naam, Gebruiker());
}

DatabaseKeuze Keuze(const QString& naam) {
    QString fout;
    const auto k = LeesPostgresUrl(Aanduiding(naam), fout);
    if (!k)
        qFatal("%s", qPrintable(fout));
    return *k;
}

// A new, empty database on the test server (dropped first when a previous run left it).
QString LegeDatabase() {
    static int teller = 0;
    const QString naam = QStringLiteral("tst_%1_%2").arg(QCoreApplication::applicationPid()).arg(++teller);
    Database beheer(QStringLiteral("beheer"));
    if (!beheer.openPostgres(Keuze(QStringLiteral("postgres"))))
        qFatal("%s", qPrintable(beheer.foutmelding()));
    QSqlQuery q = beheer.createQuery();
    if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(naam)) ||
        !q.exec(QStringLiteral("CREATE DATABASE %1").arg(naam)))
        qFatal("%s", qPrintable(q.lastError().text()));
    return naam;
}

// A libpq service file naming one service per test database, as a company sets it up.
QString Dienst(const QString& naam) {
    static QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("pg_service.conf"));
    QFile f(pad);
    if (!f.open(QIODevice::Append))
        qFatal("kan het servicebestand niet schrijven");
    f.write(QStringLiteral("[%1]\nhost=%2\ndbname=%1\nuser=%3\n\n").arg(naam, Host(), Gebruiker()).toUtf8());
    qputenv("PGSERVICEFILE", QFile::encodeName(pad));
    return naam;
}

// A program folder on the shared database: MEST.INI names the service, as at a workstation.
bool KoppelMap(ProgrammaMap& map, const QString& dienst) {
    return map.dir.isValid() &&
           map.schrijfBestand(QStringLiteral("MEST.INI"),
                              QStringLiteral("[DATABASE]\nEngine=postgresql\nService=%1\n").arg(dienst).toUtf8());
}

// A workstation: its program folder, its connection, its working set.
struct Werkplek {
    ProgrammaMap map;
    std::unique_ptr<Database> db;
    TfBereken rec;
    GescripteMeldingen meldingen;
    SchermWaardenMap f1, f2, f3, f4, f5, f6;
    std::unique_ptr<Werkset> ws;

    // dienst empty: the SQLite file of the folder.
    explicit Werkplek(const QString& dienst) {
        static int teller = 0;
        if (dienst.isEmpty() ? !map.metDatabase() : !KoppelMap(map, dienst))
            qFatal("kan de programmamap niet maken");
        db = std::make_unique<Database>(QStringLiteral("werkplek_%1").arg(++teller));
        if (!db->open(map.pad()))
            qFatal("%s", qPrintable(db->foutmelding()));
        ws = std::make_unique<Werkset>(*db, rec, meldingen, WerksetSchermen{f1, f2, f3, f4, f5, f6}, map.pad());
        ws->klok = [] { return QDateTime(kVandaag, QTime(10, 30)); };
    }
    void laadDemo() {
        ws->lConfigLoaded = true;
        ws->sActiefGewas = QStringLiteral("TOMAAT");
        ws->dActiveHistoryDate = QDate();
        ws->loadHistory(true);
    }
    QVariant waarde(const QString& s, const QVariantList& w = {}) {
        const auto v = db->eersteWaarde(s, w);
        return v ? *v : QVariant();
    }
};

// A fresh shared database holding the installation data, under a service name.
QString GevuldeDienst() {
    const QString naam = LegeDatabase();
    Database doel(QStringLiteral("vullen"));
    if (!doel.openPostgres(Keuze(naam)))
        qFatal("%s", qPrintable(doel.foutmelding()));
    const Overname o = KopieerNaarPostgres(kInstall, doel);
    if (!o.lGelukt)
        qFatal("%s", qPrintable(o.sFout));
    return Dienst(naam);
}

// Ends every session on a database but the caller's, as a server restart or a cut network does.
void BeeindigSessies(const QString& naam) {
    Database beheer(QStringLiteral("afbreken"));
    if (!beheer.openPostgres(Keuze(QStringLiteral("postgres"))))
        qFatal("%s", qPrintable(beheer.foutmelding()));
    if (!beheer.voerUit(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ? "
                                       "AND pid <> pg_backend_pid()"),
                        QVariantList{naam}))
        qFatal("%s", qPrintable(beheer.foutmelding()));
}

} // namespace

class TstPostgresql : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void kopieerControleert();
    void kopieerHeelOfNiet();
    void opslaanEnZienOpAndereWerkplek_data();
    void opslaanEnZienOpAndereWerkplek();
    void dubbeleSetGeweigerd();
    void gewasLockTussenWerkplekken();
    void gewasLockTweeProcessen();
    void bijwerkenOpPostgres();
    void verbindingWegTijdensOpslaan();
    void lockNaVerlorenVerbinding();
    void werkplekRol();
    void bewaardeQueryNaSchemawijziging();
    void verkeerdeAanduiding_data();
    void verkeerdeAanduiding();
};

void TstPostgresql::initTestCase() {
    // Not skipped: a run that cannot reach the server must show as failed.
    QVERIFY2(!Host().isEmpty(), "MESTSTOF_PG_HOST is niet gezet: start de tests met scripts/test "
                                "(of scripts/pg-cluster start MAP)");
    Database proef(QStringLiteral("proef"));
    QVERIFY2(proef.openPostgres(Keuze(QStringLiteral("postgres"))), qPrintable(proef.foutmelding()));
}

// Every table, every row: counts and checksums equal to the source; a second copy is refused.
void TstPostgresql::kopieerControleert() {
    const QString naam = LegeDatabase();
    Database doel(QStringLiteral("doel"));
    QVERIFY2(doel.openPostgres(Keuze(naam)), qPrintable(doel.foutmelding()));
    const Overname o = KopieerNaarPostgres(kInstall, doel);
    QVERIFY2(o.lGelukt, qPrintable(o.sFout));
    QCOMPARE(o.iVersie, 420);
    Database bron(QStringLiteral("bron"));
    QVERIFY(bron.openBestand(kInstall));
    QCOMPARE(int(o.tabellen.size()), 16);
    for (const TabelControle& t : o.tabellen) {
        TabelControle b;
        QVERIFY(TelTabel(bron, t.sTabel, b));
        QCOMPARE(t.iRijen, b.iRijen);
        QCOMPARE(t.sControlegetal, b.sControlegetal);
    }
    QCOMPARE(doel.gebruikersversie().value_or(-1), bron.gebruikersversie().value_or(-2));

    const Overname tweede = KopieerNaarPostgres(kInstall, doel);
    QVERIFY(!tweede.lGelukt);
    QVERIFY2(tweede.sFout.contains(QStringLiteral("bevat al tabellen")), qPrintable(tweede.sFout));
    QCOMPARE(doel.eersteWaarde(QStringLiteral("SELECT count(*) FROM Sg"))->toInt(), 46);
}

// A row PostgreSQL refuses halfway through: nothing is left behind, the message names the row.
void TstPostgresql::kopieerHeelOfNiet() {
    ProgrammaMap map;
    QVERIFY(map.metDatabase());
    QVERIFY(OudeDb::voerUit(map.databasePad(),
                            {QStringLiteral("UPDATE History SET Datum = 'geen datum' WHERE Db_id = "
                                            "(SELECT max(Db_id) FROM History)")}));
    const QString naam = LegeDatabase();
    Database doel(QStringLiteral("doel"));
    QVERIFY(doel.openPostgres(Keuze(naam)));
    const Overname o = KopieerNaarPostgres(map.databasePad(), doel);
    QVERIFY(!o.lGelukt);
    QVERIFY2(o.sFout.contains(QStringLiteral("van tabel History kan niet worden overgenomen; er is niets gewijzigd")),
             qPrintable(o.sFout));
    QSqlQuery q = doel.createQuery();
    QVERIFY(q.exec(doel.dialect().alleTabellenQuery()));
    QVERIFY(!q.next()); // not one table
}

void TstPostgresql::opslaanEnZienOpAndereWerkplek_data() {
    QTest::addColumn<bool>("postgres");
    QTest::newRow("sqlite") << false;
    QTest::newRow("postgresql") << true;
}

// A changed set of an older date is copied to today, whole, by one workstation; the other reads
// it at its next load. The same on both engines.
void TstPostgresql::opslaanEnZienOpAndereWerkplek() {
    QFETCH(bool, postgres);
    const QString dienst = postgres ? GevuldeDienst() : QString();
    Werkplek a(dienst);
    QCOMPARE(a.db->isPostgres(), postgres);
    a.laadDemo();
    QCOMPARE(a.ws->dActiveHistoryDate, kDemoDatum);
    a.f1.zetGetal(QStringLiteral("NO3_S1"), 17.5);
    QCOMPARE(a.ws->BewaarScherm(QStringLiteral("S1"), true), Bewaard::Ja);
    QCOMPARE(a.waarde(QStringLiteral("SELECT count(*) FROM History WHERE Gewas = 'TOMAAT' AND Datum = ?"),
                      {kVandaag})
                 .toInt(),
             6);
    QCOMPARE(a.waarde(QStringLiteral("SELECT NO3 FROM History WHERE Gewas = 'TOMAAT' AND Datum = ? AND "
                                     "SchermNummer = 0"),
                      {kDemoDatum})
                 .toDouble(),
             16.0); // the older set stays as it was

    if (!postgres)
        return;
    Werkplek b(dienst);
    b.laadDemo();
    QCOMPARE(b.ws->dActiveHistoryDate, kVandaag);
    QCOMPARE(b.f1.getal(QStringLiteral("NO3_S1")), 17.5);
}

// Two workstations saving a changed older set of one crop: the second finds today's set of the
// first (the question whether to overwrite it), never a second set of today.
void TstPostgresql::dubbeleSetGeweigerd() {
    const QString dienst = GevuldeDienst();
    Werkplek a(dienst), b(dienst);
    a.laadDemo();
    b.laadDemo();
    a.f1.zetGetal(QStringLiteral("NO3_S1"), 17.0);
    b.f1.zetGetal(QStringLiteral("NO3_S1"), 18.0);
    QCOMPARE(a.ws->BewaarScherm(QStringLiteral("S1"), true), Bewaard::Ja);
    b.meldingen.gezien.clear();
    b.meldingen.antwoord(MeldAntwoord::Ok);
    QCOMPARE(b.ws->BewaarScherm(QStringLiteral("S1"), true), Bewaard::Ja);
    QCOMPARE(b.meldingen.gezien.size(), std::size_t(1));
    QCOMPARE(b.meldingen.gezien[0].titel, std::string("Vraag"));
    QCOMPARE(a.waarde(QStringLiteral("SELECT count(*) FROM History WHERE Gewas = 'TOMAAT' AND Datum = ?"),
                      {kVandaag})
                 .toInt(),
             6);
    QCOMPARE(a.waarde(QStringLiteral("SELECT NO3 FROM History WHERE Gewas = 'TOMAAT' AND Datum = ? AND "
                                     "SchermNummer = 0"),
                      {kVandaag})
                 .toDouble(),
             18.0);
    // Two copies at the same moment both find no set of today; the unique key refuses the second
    // row of one screen of a set as "dubbel", and the copy it belonged to is undone whole.
    QVERIFY(!a.db->voerUit(QStringLiteral("INSERT INTO History (Gewas, Datum, SchermNummer) VALUES ('TOMAAT', ?, 0)"),
                           QVariantList{kVandaag}));
    QCOMPARE(a.db->foutSoort(), Database::FoutSoort::Dubbel);
    QVERIFY2(a.db->foutmelding().startsWith(QStringLiteral("Een andere werkplek heeft dezelfde gegevens")),
             qPrintable(a.db->foutmelding()));
}

// Two program folders on one database refuse each other's crop; released, it can be taken.
void TstPostgresql::gewasLockTussenWerkplekken() {
    const QString dienst = GevuldeDienst();
    ProgrammaMap m1, m2;
    QVERIFY(KoppelMap(m1, dienst));
    QVERIFY(KoppelMap(m2, dienst));
    GescripteMeldingen meldingen;
    GewasLock a(m1.pad()), b(m2.pad());
    QVERIFY(!a.IsGewasInGebruik(QStringLiteral(" tomaat "), meldingen));
    QVERIFY(a.houdtLock());
    QVERIFY(b.IsGewasInGebruik(QStringLiteral("TOMAAT"), meldingen));
    QCOMPARE(QString::fromStdString(meldingen.gezien.back().tekst),
             QStringLiteral("Gewas TOMAAT is reeds in gebruik door een andere gebruiker. Selecteer een ander gewas."));
    QVERIFY(!b.IsGewasInGebruik(QStringLiteral("NIEUW"), meldingen));
    QVERIFY(a.nogGeldig(meldingen));
    a.geefVrij();
    QVERIFY(!b.IsGewasInGebruik(QStringLiteral("TOMAAT"), meldingen));
    QVERIFY(!QDir(m1.pad()).exists(QStringLiteral("locks"))); // no lock files with a shared database
    QCOMPARE(GewasLock::GewasSleutel(QStringLiteral(" tomaat")), GewasLock::GewasSleutel(QStringLiteral("TOMAAT")));
    QVERIFY(GewasLock::GewasSleutel(QStringLiteral("TOMAAT")) != GewasLock::GewasSleutel(QStringLiteral("TOMAAT2")));
}

// Another process holds the crop; when that process dies, the server frees its crop.
void TstPostgresql::gewasLockTweeProcessen() {
    const QString dienst = GevuldeDienst();
    ProgrammaMap m1, m2;
    QVERIFY(KoppelMap(m1, dienst));
    QVERIFY(KoppelMap(m2, dienst));
    QProcess ander;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MESTSTOF_TST_WERKPLEK"), m2.pad());
    ander.setProcessEnvironment(env);
    ander.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(ander.waitForStarted());
    QVERIFY(ander.waitForReadyRead(20000));
    QCOMPARE(ander.readLine().trimmed(), QByteArray("vast"));

    GescripteMeldingen meldingen;
    GewasLock eigen(m1.pad());
    QVERIFY(eigen.IsGewasInGebruik(QStringLiteral("TOMAAT"), meldingen));
    ander.kill(); // a crash: no unlock, the connection simply ends
    QVERIFY(ander.waitForFinished(10000));
    bool lVrij = false;
    for (int i = 0; i < 100 && !lVrij; ++i) {
        lVrij = !eigen.IsGewasInGebruik(QStringLiteral("TOMAAT"), meldingen);
        if (!lVrij)
            QTest::qWait(100);
    }
    QVERIFY(lVrij);
}

// The upgrade steps of an old database, copied to PostgreSQL, run there as on SQLite.
void TstPostgresql::bijwerkenOpPostgres() {
    QTemporaryDir tmp;
    const QString oud = tmp.filePath(QStringLiteral("oud.sqlite"));
    QVERIFY(OudeDb::maak(oud, 400));
    const QString naam = LegeDatabase();
    Database db(QStringLiteral("oud"));
    QVERIFY(db.openPostgres(Keuze(naam)));
    const Overname o = KopieerNaarPostgres(oud, db);
    QVERIFY2(o.lGelukt, qPrintable(o.sFout));
    QCOMPARE(o.iVersie, 400);
    QVERIFY(!db.heeftKolom(QStringLiteral("History"), QStringLiteral("Mn_EDTA")).value_or(true));
    QString fout;
    QVERIFY2(Werkbij(db, 400, {}, &fout), qPrintable(fout));
    for (const char* k : {"Bitterzout_Keuze_VLB", "Mn_EDTA", "OpmerkingVrij", "VOORREGELING_KEUZE"})
        QVERIFY2(db.heeftKolom(QStringLiteral("History"), QLatin1String(k)).value_or(false), k);
    QCOMPARE(db.eersteWaarde(QStringLiteral("SELECT count(*) FROM Sg WHERE NAAM = 'Zink EDTA 9%'"))->toInt(), 1);
    QCOMPARE(db.eersteWaarde(QStringLiteral("SELECT count(*) FROM Sporen WHERE Groepnummer = 6"))->toInt(), 5);
    // A second run changes nothing and fails nothing.
    QVERIFY2(Werkbij(db, 400, {}, &fout), qPrintable(fout));
    QCOMPARE(db.eersteWaarde(QStringLiteral("SELECT count(*) FROM Sporen WHERE Groepnummer = 6"))->toInt(), 5);
}

// The server ends the session just before a save: a Dutch message, nothing half-written, and the
// next save after a reconnect works.
void TstPostgresql::verbindingWegTijdensOpslaan() {
    const QString dienst = GevuldeDienst();
    Werkplek a(dienst);
    a.laadDemo();
    a.f1.zetGetal(QStringLiteral("NO3_S1"), 19.0);
    BeeindigSessies(dienst);
    QCOMPARE(a.ws->BewaarScherm(QStringLiteral("S1"), true), Bewaard::Mislukt);
    QVERIFY(!a.meldingen.gezien.empty());
    const QString tekst = QString::fromStdString(a.meldingen.gezien.back().tekst);
    QVERIFY2(tekst.contains(QStringLiteral("De verbinding met de database dienst ")) && tekst.contains(QStringLiteral("is verbroken")),
             qPrintable(tekst));
    QVERIFY(!a.db->verbindingLeeft());
    Werkplek b(dienst);
    QCOMPARE(b.waarde(QStringLiteral("SELECT count(*) FROM History WHERE Datum = ?"), {kVandaag}).toInt(), 0);

    QVERIFY2(a.db->herverbind(), qPrintable(a.db->foutmelding()));
    QCOMPARE(a.ws->BewaarScherm(QStringLiteral("S1"), true), Bewaard::Ja);
    QCOMPARE(b.waarde(QStringLiteral("SELECT count(*) FROM History WHERE Datum = ?"), {kVandaag}).toInt(), 6);
}

// A lost lock connection: the lock is taken again on a new one, unless another workstation took the
// crop meanwhile; then the user is told and writing stops.
void TstPostgresql::lockNaVerlorenVerbinding() {
    const QString dienst = GevuldeDienst();
    ProgrammaMap m1, m2;
    QVERIFY(KoppelMap(m1, dienst));
    QVERIFY(KoppelMap(m2, dienst));
    GescripteMeldingen meldingen;
    GewasLock a(m1.pad());
    QVERIFY(!a.IsGewasInGebruik(QStringLiteral("TOMAAT"), meldingen));
    BeeindigSessies(dienst);
    QVERIFY(a.nogGeldig(meldingen)); // taken again
    QVERIFY(meldingen.gezien.empty());

    BeeindigSessies(dienst);
    GewasLock b(m2.pad());
    QVERIFY(!b.IsGewasInGebruik(QStringLiteral("TOMAAT"), meldingen)); // free while a is cut off
    QVERIFY(!a.nogGeldig(meldingen));
    QCOMPARE(meldingen.gezien.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(meldingen.gezien[0].tekst).contains(QStringLiteral("andere werkplek")));
    QVERIFY(!a.houdtLock());
}

// The workstation role of a company: data rights only. Loading, saving and the crop lock work;
// a schema change is refused.
void TstPostgresql::werkplekRol() {
    const QString naam = LegeDatabase();
    {
        Database doel(QStringLiteral("eigenaar"));
        QVERIFY(doel.openPostgres(Keuze(naam)));
        QVERIFY(KopieerNaarPostgres(kInstall, doel).lGelukt);
        QVERIFY(doel.voerUit(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = "
                                            "'ms_werkplek') THEN CREATE ROLE ms_werkplek LOGIN; END IF; END $$")));
        QVERIFY(doel.voerUit(QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC")));
        QVERIFY(doel.voerUit(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO "
                                            "ms_werkplek")));
        QVERIFY(doel.voerUit(QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO "
                                            "ms_werkplek")));
    }
    ProgrammaMap map;
    QVERIFY(map.schrijfBestand(QStringLiteral("MEST.INI"), QByteArray()));
    qputenv("MESTSTOF_DATABASE",
            QStringLiteral("host=%1 dbname=%2 user=ms_werkplek").arg(Host(), naam).toUtf8());
    Database db(QStringLiteral("werkplekrol"));
    const bool open = db.open(map.pad());
    TfBereken rec;
    GescripteMeldingen meldingen;
    SchermWaardenMap f1, f2, f3, f4, f5, f6;
    Werkset ws(db, rec, meldingen, WerksetSchermen{f1, f2, f3, f4, f5, f6}, map.pad());
    ws.klok = [] { return QDateTime(kVandaag, QTime(10, 30)); };
    GewasLock lock(map.pad());
    const bool vrij = !lock.IsGewasInGebruik(QStringLiteral("TOMAAT"), meldingen);
    qunsetenv("MESTSTOF_DATABASE");
    QVERIFY2(open, qPrintable(db.foutmelding()));
    QVERIFY(vrij);
    ws.lConfigLoaded = true;
    ws.sActiefGewas = QStringLiteral("TOMAAT");
    ws.loadHistory(true);
    f1.zetGetal(QStringLiteral("NO3_S1"), 15.5);
    QCOMPARE(ws.BewaarScherm(QStringLiteral("S1"), true), Bewaard::Ja);
    QVERIFY(meldingen.gezien.empty());
    QCOMPARE(db.eersteWaarde(QStringLiteral("SELECT count(*) FROM History WHERE Datum = ?"), {kVandaag})->toInt(), 6);
    QVERIFY(!db.voerUit(QStringLiteral("CREATE TABLE eigen (x integer)")));
}

void TstPostgresql::verkeerdeAanduiding_data() {
    QTest::addColumn<QString>("aanduiding");
    QTest::addColumn<QString>("verwacht");
    QTest::newRow("unknown database") << QStringLiteral("host=%1 dbname=bestaatniet user=%2")
                                      << QStringLiteral("Kan geen verbinding maken met de database");
    QTest::newRow("no server") << QStringLiteral("postgresql://iemand:geheim99@/x?host=/nergens")
                               << QStringLiteral("Kan geen verbinding maken met de database iemand@/nergens/x.");
    QTest::newRow("unknown service") << QStringLiteral("service=bestaatniet")
                                     << QStringLiteral("Kan geen verbinding maken met de database dienst bestaatniet.");
}

// A message in Dutch naming the database; never the password.
void TstPostgresql::verkeerdeAanduiding() {
    QFETCH(QString, aanduiding);
    QFETCH(QString, verwacht);
    QString fout;
    const auto k =
        LeesPostgresUrl(aanduiding.contains(QLatin1String("%1")) ? aanduiding.arg(Host(), Gebruiker()) : aanduiding, fout);
    QVERIFY2(k, qPrintable(fout));
    Database db(QStringLiteral("fout"));
    QVERIFY(!db.openPostgres(*k));
    QCOMPARE(db.foutSoort(), Database::FoutSoort::Verbroken);
    QVERIFY2(db.foutmelding().startsWith(verwacht), qPrintable(db.foutmelding()));
    QVERIFY(!db.foutmelding().contains(QStringLiteral("geheim99")));
    QVERIFY(!LeesPostgresUrl(QStringLiteral("mysql://x/y"), fout));
    QVERIFY(!fout.isEmpty());
}

// The other workstation of gewasLockTweeProcessen: takes TOMAAT, says so, waits to be killed.
// A read query is kept prepared on its connection; when another workstation changes the table
// (an upgrade step adds a column), the kept one reads the new shape instead of failing.
void TstPostgresql::bewaardeQueryNaSchemawijziging() {
    const QString naam = LegeDatabase();
    Database a(QStringLiteral("bewaard_a")), b(QStringLiteral("bewaard_b"));
    QVERIFY(a.openPostgres(Keuze(naam)));
    QVERIFY(b.openPostgres(Keuze(naam)));
    QVERIFY(b.voerUit(QStringLiteral("CREATE TABLE t (k integer, w double precision)")));
    QVERIFY(b.voerUit(QStringLiteral("INSERT INTO t VALUES (1, 2.5)")));
    const QString sql = QStringLiteral("SELECT * FROM t WHERE k = ?");
    const auto voor = a.leesRijen(sql, {1});
    QVERIFY2(voor, qPrintable(a.foutmelding()));
    QCOMPARE(voor->front().count(), 2);
    QCOMPARE(a.eersteWaarde(QStringLiteral("SELECT w FROM t WHERE k = ?"), {1})->toDouble(), 2.5);

    QVERIFY(b.voerUit(QStringLiteral("ALTER TABLE t ADD COLUMN x integer")));
    QVERIFY(b.voerUit(QStringLiteral("UPDATE t SET w = 3.5")));
    const auto na = a.leesRijen(sql, {1});
    QVERIFY2(na, qPrintable(a.foutmelding()));
    QCOMPARE(na->front().count(), 3);
    QCOMPARE(a.eersteWaarde(QStringLiteral("SELECT w FROM t WHERE k = ?"), {1})->toDouble(), 3.5);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString werkplek = qEnvironmentVariable("MESTSTOF_TST_WERKPLEK");
    if (!werkplek.isEmpty()) {
        GescripteMeldingen meldingen;
        GewasLock lock(werkplek);
        if (lock.IsGewasInGebruik(QStringLiteral("TOMAAT"), meldingen))
            return 1;
        std::fputs("vast\n", stdout);
        std::fflush(stdout);
        QThread::sleep(120);
        return 0;
    }
    TstPostgresql t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_postgresql.moc"
