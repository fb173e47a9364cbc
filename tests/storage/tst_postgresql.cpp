// The data layer on a shared PostgreSQL database beside the same on SQLite: setting up and copying,
// a working set saved on one workstation and seen by the other, the crop lock between workstations
// and processes, the upgrade steps, and wrong connection settings. Needs the server that
// scripts/test starts (MESTSTOF_PG_HOST: its socket folder); without it every test fails.
#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <QElapsedTimer>
#include <QSysInfo>
#include <memory>

#include "Database.h"
#include "EigenPostgres.h"
#include "Opstarten.h"
#include "RijSchrijven.h"
#include "StoringMeldingen.h"
#include "DatabaseKeuze.h"
#include "GewasLock.h"
#include "Gewasbeheer.h"
#include "Tabel.h"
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
QString Dienst(const QString& naam, const QString& host = Host(), const QString& gebruiker = Gebruiker()) {
    static QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("pg_service.conf"));
    QFile f(pad);
    if (!f.open(QIODevice::Append))
        qFatal("kan het servicebestand niet schrijven");
    f.write(QStringLiteral("[%1]\nhost=%2\ndbname=%1\nuser=%3\n\n").arg(naam, host, gebruiker).toUtf8());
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
    // As the main window has it: every message through the gate, the crop's lock held and taken
    // again after a reconnect, and checked before every save.
    std::unique_ptr<StoringMeldingen> poort;
    std::unique_ptr<GewasLock> lock;
    void alsVenster() {
        poort = std::make_unique<StoringMeldingen>(meldingen, *db);
        lock = std::make_unique<GewasLock>(map.pad());
        ws = std::make_unique<Werkset>(*db, rec, *poort, WerksetSchermen{f1, f2, f3, f4, f5, f6}, map.pad());
        ws->klok = [] { return QDateTime(kVandaag, QTime(10, 30)); };
        db->naHerstel = [this] { lock->nogGeldig(*poort); };
        ws->magSchrijven = [this] {
            if (!db->verbindingLeeft() && !db->herverbind()) {
                poort->fout("niet verbonden");
                return false;
            }
            return lock->nogGeldig(*poort);
        };
        if (lock->IsGewasInGebruik(QStringLiteral("TOMAAT"), *poort))
            qFatal("TOMAAT is bezet");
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
    const Overname o = KopieerNaarPostgres(kInstall, doel, kInstall);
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
    void serverHerstartOnderWerkset();
    void serverWegEnTerug();
    void tabelVergrendeldElders();
    void registerTweeWerkplekken();
    void oudeDatabaseAlsWerkplek();
    void rechtenOntbreken();
    void kopieerVijandigeNamen_data();
    void kopieerVijandigeNamen();
    void werkplekStartLaatLogSchoon();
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
    const Overname o = KopieerNaarPostgres(kInstall, doel, kInstall);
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

    const Overname tweede = KopieerNaarPostgres(kInstall, doel, kInstall);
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
    const Overname o = KopieerNaarPostgres(map.databasePad(), doel, kInstall);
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
    // The in-use message, then who holds the crop (this host) and since when.
    const QStringList regels = QString::fromStdString(meldingen.gezien.back().tekst).split(u'\n');
    QCOMPARE(regels.value(0),
             QStringLiteral("Gewas TOMAAT is reeds in gebruik door een andere gebruiker. Selecteer een ander gewas."));
    QVERIFY2(regels.value(1).startsWith(QStringLiteral("In gebruik op werkplek %1").arg(QSysInfo::machineHostName().left(20))) &&
                 regels.value(1).contains(QStringLiteral(" sinds ")),
             qPrintable(regels.value(1)));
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
    const Overname o = KopieerNaarPostgres(oud, db, kInstall);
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

// The server ends the session just before a save (pg_terminate_backend): the save makes the
// connection again and stores the set, with no message; nothing was half-written before.
void TstPostgresql::verbindingWegTijdensOpslaan() {
    const QString dienst = GevuldeDienst();
    Werkplek a(dienst);
    a.laadDemo();
    a.f1.zetGetal(QStringLiteral("NO3_S1"), 19.0);
    BeeindigSessies(dienst);
    Werkplek b(dienst);
    QCOMPARE(b.waarde(QStringLiteral("SELECT count(*) FROM History WHERE Datum = ?"), {kVandaag}).toInt(), 0);
    QCOMPARE(a.ws->BewaarScherm(QStringLiteral("S1"), true), Bewaard::Ja);
    QVERIFY(a.meldingen.gezien.empty());
    QVERIFY(!a.db->verbroken());
    QCOMPARE(b.waarde(QStringLiteral("SELECT count(*) FROM History WHERE Datum = ?"), {kVandaag}).toInt(), 6);
    QCOMPARE(b.waarde(QStringLiteral("SELECT NO3 FROM History WHERE Datum = ? AND SchermNummer = 0"), {kVandaag})
                 .toDouble(),
             19.0);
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
        QVERIFY(KopieerNaarPostgres(kInstall, doel, kInstall).lGelukt);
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
    QTest::newRow("no server") << QStringLiteral("postgresql://iemand@/x?host=/nergens")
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
    QVERIFY(!LeesPostgresUrl(QStringLiteral("mysql://x/y"), fout));
    QVERIFY(!fout.isEmpty());
    // A password on the command line is readable in the process list: refused in every form,
    // pointing to ~/.pgpass, and never repeated.
    for (const char* metWachtwoord : {"postgresql://iemand:geheim99@server/x", "postgresql://iemand:@server/x",
                                      "host=server dbname=x password=geheim99", "service=x password='geheim99'"}) {
        fout.clear();
        QVERIFY2(!LeesPostgresUrl(QLatin1String(metWachtwoord), fout), metWachtwoord);
        QVERIFY2(fout.contains(QStringLiteral("~/.pgpass")) && !fout.contains(QStringLiteral("geheim99")),
                 qPrintable(fout));
    }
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


namespace {
// A database on a test's own server holding the installation data, under a service name.
QString GevuldeDienstOp(EigenPostgres& server) {
    static int teller = 0;
    const QString naam = QStringLiteral("eigen_%1").arg(++teller);
    QString fout;
    Database beheer(QStringLiteral("eigen_beheer"));
    if (!beheer.openPostgres(*LeesPostgresUrl(server.aanduiding(QStringLiteral("postgres")), fout)) ||
        !beheer.voerUit(QStringLiteral("CREATE DATABASE %1").arg(naam)))
        qFatal("%s", qPrintable(beheer.foutmelding()));
    Database doel(QStringLiteral("eigen_vullen"));
    if (!doel.openPostgres(*LeesPostgresUrl(server.aanduiding(naam), fout)) ||
        !KopieerNaarPostgres(kInstall, doel, kInstall).lGelukt)
        qFatal("%s", qPrintable(doel.foutmelding()));
    return Dienst(naam, server.host());
}
} // namespace

// The server restarted by IT under an open working set: the next read and the next save make the
// connection again and take the crop's lock again; the user notices nothing.
void TstPostgresql::serverHerstartOnderWerkset() {
    EigenPostgres server;
    QVERIFY(server.gestart());
    const QString dienst = GevuldeDienstOp(server);
    Werkplek a(dienst);
    a.alsVenster();
    a.laadDemo();
    QVERIFY(server.herstart());
    a.ws->LaadGewas(2);
    QCOMPARE(a.f1.getal(QStringLiteral("NO3_S1")), 16.0);
    a.f1.zetGetal(QStringLiteral("NO3_S1"), 18.5);
    QCOMPARE(a.ws->BewaarScherm(QStringLiteral("S1"), true), Bewaard::Ja);
    QVERIFY2(a.meldingen.gezien.empty(), a.meldingen.gezien.empty() ? "" : a.meldingen.gezien.front().tekst.c_str());
    QVERIFY(a.lock->houdtLock());
    // The lock is held again on the new session: another workstation is refused.
    Werkplek b(dienst);
    GewasLock andere(b.map.pad());
    QVERIFY(andere.IsGewasInGebruik(QStringLiteral("TOMAAT"), b.meldingen));
    QCOMPARE(b.waarde(QStringLiteral("SELECT NO3 FROM History WHERE Datum = ? AND SchermNummer = 0"), {kVandaag})
                 .toDouble(),
             18.5);
}

// The server away for a while: one message however many reads and saves fail, the screens keep
// what they show, nothing is written; once it is back the save goes through.
void TstPostgresql::serverWegEnTerug() {
    EigenPostgres server;
    QVERIFY(server.gestart());
    const QString dienst = GevuldeDienstOp(server);
    Werkplek a(dienst);
    a.alsVenster();
    a.laadDemo();
    QVERIFY(server.pauzeer());
    a.f1.zetGetal(QStringLiteral("NO3_S1"), 21.0);
    a.ws->LaadGewas(2); // a reload: fails, changes nothing
    QCOMPARE(a.f1.getal(QStringLiteral("NO3_S1")), 21.0);
    QVERIFY(!a.ws->RegelVar(QStringLiteral("S1"), false));
    QCOMPARE(a.ws->BewaarScherm(QStringLiteral("S1"), true), Bewaard::Mislukt);
    QCOMPARE(a.ws->BewaarScherm(QStringLiteral("S1"), true), Bewaard::Mislukt);
    QCOMPARE(a.db->storing(), Database::FoutSoort::Verbroken);
    QCOMPARE(a.meldingen.gezien.size(), std::size_t(1));
    const QString tekst = QString::fromStdString(a.meldingen.gezien[0].tekst);
    QVERIFY2(tekst.startsWith(QStringLiteral("De verbinding met de database dienst %1 is verbroken").arg(dienst)) &&
                 tekst.contains(QStringLiteral("niets opgeslagen")),
             qPrintable(tekst));

    QVERIFY(server.hervat());
    QCOMPARE(a.ws->BewaarScherm(QStringLiteral("S1"), true), Bewaard::Ja);
    QCOMPARE(a.db->storing(), Database::FoutSoort::Geen);
    QCOMPARE(a.meldingen.gezien.size(), std::size_t(1));
    QVERIFY(a.lock->houdtLock());
    QCOMPARE(a.waarde(QStringLiteral("SELECT NO3 FROM History WHERE Datum = ? AND SchermNummer = 0"), {kVandaag})
                 .toDouble(),
             21.0);
}

// Another session holds the table (LOCK TABLE in psql): a load says "bezet" once, not once per
// row; the count behind the copy decision is unknown, not 0.
void TstPostgresql::tabelVergrendeldElders() {
    const QString dienst = GevuldeDienst();
    Werkplek a(dienst);
    a.alsVenster();
    a.laadDemo();
    Database psql(QStringLiteral("psql"));
    QVERIFY(psql.openPostgres(Keuze(dienst)));
    QVERIFY(psql.voerUit(QStringLiteral("BEGIN")));
    QVERIFY(psql.voerUit(QStringLiteral("LOCK TABLE history IN ACCESS EXCLUSIVE MODE")));
    a.f1.zetGetal(QStringLiteral("NO3_S1"), 22.0);
    a.ws->LaadGewas(2);
    QVERIFY(!a.ws->AantalRijen(QStringLiteral("TOMAAT"), kVandaag));
    QCOMPARE(a.ws->BewaarScherm(QStringLiteral("S1"), true), Bewaard::Mislukt);
    QCOMPARE(a.f1.getal(QStringLiteral("NO3_S1")), 22.0);
    QCOMPARE(a.meldingen.gezien.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(a.meldingen.gezien[0].tekst).contains(QStringLiteral("in gebruik door een ander")),
             a.meldingen.gezien[0].tekst.c_str()); // size checked above
    QVERIFY(psql.voerUit(QStringLiteral("ROLLBACK")));
    QCOMPARE(a.ws->BewaarScherm(QStringLiteral("S1"), true), Bewaard::Ja);
    QCOMPARE(a.meldingen.gezien.size(), std::size_t(1));
}

// Two workstations edit one register analysis: different cells both survive; the same cell is
// refused for the second, showing both values, and it may reload.
void TstPostgresql::registerTweeWerkplekken() {
    const QString dienst = GevuldeDienst();
    Werkplek a(dienst), b(dienst);
    const qint64 nummer = a.waarde(QStringLiteral("SELECT min(NUMMER) FROM Reg")).toLongLong();
    QVERIFY(nummer > 0);
    const QStringList k{QStringLiteral("DATUM"), QStringLiteral("SOORTGEWAS"), QStringLiteral("NO3_ANL"),
                        QStringLiteral("K_ANL")};
    const int no3 = int(k.indexOf(QStringLiteral("NO3_ANL"))), kali = int(k.indexOf(QStringLiteral("K_ANL")));
    QVariantList gelezen;
    const QSqlRecord rij = a.db->leesRijen(QStringLiteral("SELECT %1 FROM Reg WHERE NUMMER = ?").arg(k.join(u',')), {nummer})->front();
    for (int i = 0; i < rij.count(); ++i)
        gelezen << rij.value(i);
    QVariantList vanA = gelezen, vanB = gelezen;
    vanA[no3] = 11.25;
    vanB[kali] = 7.75;
    const RijSchrijven ra = SchrijfGewijzigdeCellen(*a.db, QStringLiteral("Reg"), QStringLiteral("NUMMER"), nummer, k, gelezen, vanA);
    QCOMPARE(int(ra.uitkomst), int(RijSchrijven::Uitkomst::Opgeslagen));
    const RijSchrijven rb = SchrijfGewijzigdeCellen(*b.db, QStringLiteral("Reg"), QStringLiteral("NUMMER"), nummer, k, gelezen, vanB);
    QCOMPARE(int(rb.uitkomst), int(RijSchrijven::Uitkomst::Opgeslagen));
    QCOMPARE(a.waarde(QStringLiteral("SELECT NO3_ANL FROM Reg WHERE NUMMER = ?"), {nummer}).toDouble(), 11.25);
    QCOMPARE(a.waarde(QStringLiteral("SELECT K_ANL FROM Reg WHERE NUMMER = ?"), {nummer}).toDouble(), 7.75);
    QCOMPARE(rb.opgeslagen.value(no3).toDouble(), 11.25); // b sees a's change after its save

    // The same cell, from what b read before a's change: refused, both values named, nothing written.
    QVariantList nogEens = gelezen;
    nogEens[no3] = 12.5;
    const RijSchrijven rc = SchrijfGewijzigdeCellen(*b.db, QStringLiteral("Reg"), QStringLiteral("NUMMER"), nummer, k, gelezen, nogEens);
    QCOMPARE(int(rc.uitkomst), int(RijSchrijven::Uitkomst::Conflict));
    QCOMPARE(rc.conflicten.size(), std::size_t(1));
    QCOMPARE(ConflictRegels(rc.conflicten), QStringLiteral("  NO3_ANL: op de andere werkplek 11,25, hier 12,5"));
    QCOMPARE(a.waarde(QStringLiteral("SELECT NO3_ANL FROM Reg WHERE NUMMER = ?"), {nummer}).toDouble(), 11.25);
}

namespace {
// A role of a company's workstation: data rights on every table of the database, nothing more.
void MaakWerkplekRol(Database& eigenaar, bool lRechten) {
    if (!eigenaar.voerUit(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = "
                                         "'ms_werkplek') THEN CREATE ROLE ms_werkplek LOGIN; END IF; END $$")) ||
        !eigenaar.voerUit(QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC")))
        qFatal("%s", qPrintable(eigenaar.foutmelding()));
    if (lRechten &&
        (!eigenaar.voerUit(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO ms_werkplek")) ||
         !eigenaar.voerUit(QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO ms_werkplek")) ||
         // Tables an upgrade makes later get the same rights, as README's set-up has it.
         !eigenaar.voerUit(QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT, INSERT, UPDATE, "
                                          "DELETE ON TABLES TO ms_werkplek")) ||
         !eigenaar.voerUit(QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT USAGE, SELECT, UPDATE ON "
                                          "SEQUENCES TO ms_werkplek"))))
        qFatal("%s", qPrintable(eigenaar.foutmelding()));
}
} // namespace

// An older database started with the workstation role: refused with the owner's command, nothing
// changed (not the version, not one column); the owner's start upgrades it whole. A database newer
// than the program is refused for both, naming both versions.
void TstPostgresql::oudeDatabaseAlsWerkplek() {
    QTemporaryDir tmp;
    const QString oud = tmp.filePath(QStringLiteral("oud.sqlite"));
    QVERIFY(OudeDb::maak(oud, 400));
    const QString naam = LegeDatabase();
    Database eigenaar(QStringLiteral("eigenaar"));
    QVERIFY(eigenaar.openPostgres(Keuze(naam)));
    QVERIFY2(KopieerNaarPostgres(oud, eigenaar, kInstall).lGelukt, "kopie");
    MaakWerkplekRol(eigenaar, true);

    ProgrammaMap map;
    Database werkplek(QStringLiteral("werkplek_oud"));
    QString f;
    QVERIFY(werkplek.openPostgres(*LeesPostgresUrl(QStringLiteral("host=%1 dbname=%2 user=ms_werkplek").arg(Host(), naam), f)));
    bool lGedraaid = false;
    const VersieControle w = ControleerVersie(werkplek, map.pad(), [&](int) { return lGedraaid = true; });
    QVERIFY(!w.lGelukt);
    QVERIFY(!lGedraaid);
    QVERIFY2(w.sFout.contains(QStringLiteral("heeft versie 400")) && w.sFout.contains(QStringLiteral("eigenaar")) &&
                 w.sFout.contains(QStringLiteral("meststof database bijwerken")),
             qPrintable(w.sFout));
    QCOMPARE(eigenaar.eersteWaarde(QStringLiteral("SELECT VersieInteger FROM Adres"))->toInt(), 400);
    QVERIFY(!eigenaar.heeftKolom(QStringLiteral("History"), QStringLiteral("OpmerkingVrij")).value_or(true));

    QString fout;
    const VersieControle e =
        ControleerVersie(eigenaar, map.pad(), [&](int v) { return WerkAllesBij(eigenaar, v, 1, &fout); });
    QVERIFY2(e.lGelukt, qPrintable(e.sFout + fout));
    QCOMPARE(eigenaar.eersteWaarde(QStringLiteral("SELECT VersieInteger FROM Adres"))->toInt(), 420);
    QVERIFY(eigenaar.heeftKolom(QStringLiteral("History"), QStringLiteral("OpmerkingVrij")).value_or(false));
    QVERIFY(ControleerVersie(werkplek, map.pad(), {}).lGelukt);

    QVERIFY(eigenaar.voerUit(QStringLiteral("UPDATE Adres SET VersieInteger = 430")));
    for (Database* db : {&werkplek, &eigenaar}) {
        const VersieControle n = ControleerVersie(*db, map.pad(), [&](int) { return lGedraaid = true; });
        QVERIFY(!n.lGelukt);
        QVERIFY2(n.sFout.contains(QStringLiteral("versie 430")) && n.sFout.contains(QStringLiteral("versie 420")),
                 qPrintable(n.sFout));
    }
    QVERIFY(!lGedraaid);
    // The program's own step counter counts as well: a step this program does not know.
    QVERIFY(eigenaar.voerUit(QStringLiteral("UPDATE Adres SET VersieInteger = 420")));
    QVERIFY(eigenaar.zetGebruikersversie(iGebruikersversieProgramma + 1));
    QCOMPARE(int(BeoordeelSchema(werkplek).soort), int(SchemaOordeel::Soort::Nieuwer));
    QVERIFY(eigenaar.zetGebruikersversie(0));
    QCOMPARE(int(BeoordeelSchema(werkplek).soort), int(SchemaOordeel::Soort::Bijwerken));
    QVERIFY(!ControleerVersie(werkplek, map.pad(), {}).lGelukt);
}

// A role without the default privileges: told that it lacks rights on the named tables and how to
// grant them, not that a table is missing.
void TstPostgresql::rechtenOntbreken() {
    const QString naam = LegeDatabase();
    {
        Database eigenaar(QStringLiteral("eigenaar_r"));
        QVERIFY(eigenaar.openPostgres(Keuze(naam)));
        QVERIFY(KopieerNaarPostgres(kInstall, eigenaar, kInstall).lGelukt);
        MaakWerkplekRol(eigenaar, false);
        QVERIFY(eigenaar.voerUit(QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM ms_werkplek")));
    }
    Database werkplek(QStringLiteral("werkplek_r"));
    QString f;
    QVERIFY(werkplek.openPostgres(*LeesPostgresUrl(QStringLiteral("host=%1 dbname=%2 user=ms_werkplek").arg(Host(), naam), f)));
    const SchemaOordeel o = BeoordeelSchema(werkplek);
    QCOMPARE(int(o.soort), int(SchemaOordeel::Soort::GeenRechten));
    QVERIFY2(o.sFout.startsWith(QStringLiteral("De databasegebruiker ms_werkplek mag de tabellen adres, ctrltab")) &&
                 o.sFout.contains(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO ms_werkplek;")) &&
                 !o.sFout.contains(QStringLiteral("ontbreekt")),
             qPrintable(o.sFout));
    ProgrammaMap map;
    const VersieControle v = ControleerVersie(werkplek, map.pad(), {});
    QVERIFY(!v.lGelukt);
    QCOMPARE(v.sFout, o.sFout);
}

void TstPostgresql::kopieerVijandigeNamen_data() {
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("verwacht");
    const QString programma = QStringLiteral("COPY (SELECT current_user) TO PROGRAM 'touch %1'");
    QTest::newRow("column") << QStringList{QStringLiteral("ALTER TABLE Dumgrafiek ADD COLUMN \"a int); %1; CREATE TABLE zz2 (b\" integer").arg(programma)}
                            << QStringLiteral("de kolom \"a int); COPY");
    QTest::newRow("table") << QStringList{QStringLiteral("CREATE TABLE \"zz (a int); %1; CREATE TABLE zz3\" (b integer)").arg(programma)}
                           << QStringLiteral("de tabel \"zz (a int); COPY");
    QTest::newRow("check") << QStringList{QStringLiteral("DROP TABLE Dumgrafiek"),
                                          QStringLiteral("CREATE TABLE Dumgrafiek (SOORTGEWAS varchar(70) CHECK "
                                                         "(length(SOORTGEWAS) <= 70 OR SOORTGEWAS = ''';COPY (SELECT "
                                                         "current_user) TO PROGRAM ''touch %1'';--'))")}
                           << QString();
}

// Names and CHECK texts of the file copied never reach the server's SQL: a table or column the
// program does not know is refused, and the program's own checks are used, not the file's.
void TstPostgresql::kopieerVijandigeNamen() {
    QFETCH(QStringList, statements);
    QFETCH(QString, verwacht);
    QTemporaryDir tmp;
    const QString spoor = QDir::temp().filePath(QStringLiteral("ms-vijandig-%1").arg(QCoreApplication::applicationPid()));
    QFile::remove(spoor);
    for (QString& st : statements)
        st = st.arg(spoor);
    ProgrammaMap map;
    QVERIFY(map.metDatabase());
    QString fout;
    QVERIFY2(OudeDb::voerUit(map.databasePad(), statements, &fout), qPrintable(fout));
    const QString naam = LegeDatabase();
    Database doel(QStringLiteral("doel_v"));
    QVERIFY(doel.openPostgres(Keuze(naam)));
    const Overname o = KopieerNaarPostgres(map.databasePad(), doel, kInstall);
    QVERIFY(!QFile::exists(spoor));
    QVERIFY(!doel.heeftTabel(QStringLiteral("zz2")) && !doel.heeftTabel(QStringLiteral("zz3")));
    if (verwacht.isEmpty()) {
        // The file's own CHECK text was not used: the copy stands, with the program's check.
        QVERIFY2(o.lGelukt, qPrintable(o.sFout));
        QVERIFY(!doel.voerUit(QStringLiteral("INSERT INTO Dumgrafiek (SOORTGEWAS) VALUES (?)"), QVariantList{QString(71, u'X')}));
        return;
    }
    QVERIFY(!o.lGelukt);
    QVERIFY2(o.sFout.contains(verwacht) && o.sFout.contains(QStringLiteral("niet van dit programma")), qPrintable(o.sFout));
    QSqlQuery q = doel.createQuery();
    QVERIFY(q.exec(doel.dialect().alleTabellenQuery()));
    QVERIFY(!q.next());
}

// A start with the workstation role and a day's work leave the server's log without one error:
// nothing the role may not do is tried (the start's indexes are asked for first).
void TstPostgresql::werkplekStartLaatLogSchoon() {
    EigenPostgres server;
    QVERIFY(server.gestart());
    const QString dienst = GevuldeDienstOp(server);
    {
        QString f;
        Database eigenaar(QStringLiteral("eigenaar_log"));
        QVERIFY(eigenaar.openPostgres(*LeesPostgresUrl(server.aanduiding(dienst), f)));
        MaakWerkplekRol(eigenaar, true);
    }
    // A service of its own for the workstation role, on the same database.
    const QString werkDienst = dienst + QStringLiteral("_werkplek");
    {
        QFile f(qEnvironmentVariable("PGSERVICEFILE"));
        QVERIFY(f.open(QIODevice::Append));
        f.write(QStringLiteral("\n[%1_werkplek]\nhost=%2\ndbname=%1\nuser=ms_werkplek\n").arg(dienst, server.host()).toUtf8());
    }
    QFile log(server.host() + QStringLiteral("/server.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    log.readAll();
    Werkplek a(werkDienst);
    ProgrammaMap map;
    QVERIFY(ControleerVersie(*a.db, map.pad(), {}).lGelukt);
    ZorgVoorGewasIndex(*a.db);
    Tabel gewassen(*a.db, QStringLiteral("Gewas"));
    QVERIFY(gewassen.open());
    a.alsVenster();
    a.laadDemo();
    a.f1.zetGetal(QStringLiteral("NO3_S1"), 17.25);
    QCOMPARE(a.ws->BewaarScherm(QStringLiteral("S1"), true), Bewaard::Ja);
    a.lock->geefVrij();
    QTest::qWait(200); // the server writes its log after answering
    const QString nieuw = QString::fromUtf8(log.readAll());
    QVERIFY2(!nieuw.contains(QStringLiteral("ERROR")), qPrintable(nieuw));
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
