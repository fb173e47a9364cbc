// The upgrade progress window and its animation thread.
#include "Database.h"
#include "EigenStappen.h"
#include "IniBestand.h"
#include "Meldingen.h"
#include "TMyThread.h"
#include "TfMAIN.h"
#include "TfUpdate.h"
#include "helper_map.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>

namespace {

// Exercises the upgrade window at three levels: alone with its thread, through WerkbijMetVoortgang
// on a small hand-made database, and through the main window's FormCreate on a complete program
// folder. The thread's texts reach the label as queued signals, so they arrive when the main
// thread handles events. The upgrade makes and frees its window itself; the tests therefore look
// for it among Qt's top-level widgets or watch its events with a filter on the application. What
// the upgrade did is afterwards read back from the database.
TfUpdate* ZichtbaarVenster() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* u = qobject_cast<TfUpdate*>(w); u && u->isVisible())
            return u;
    return nullptr;
}

// Counts hidden windows too, so a window that was closed but never freed is still found.
int AantalVensters() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfUpdate*>(w))
            ++n;
    return n;
}

} // namespace

// The tests that start the main window each make a program folder of their own, because an upgrade
// changes the database in it. The shared folder tmp serves werkbijMetVoortgang.
class TstTfUpdate : public QObject {
    Q_OBJECT

private slots:
    void teksten();
    void draadGeeftTekstenViaDeHoofddraad();
    void stopWachtEnRuimtOp();
    void werkbijMetVoortgang_data();
    void werkbijMetVoortgang();
    void opstartenMetOudeDatabase_data();
    void opstartenMetOudeDatabase();
    void sporengroepVastleggen();
    void catalogusBijStart();

private:
    // Lives as long as the test object, so the databases of all rows stand side by side and need
    // different names.
    QTemporaryDir tmp;
};

void TstTfUpdate::teksten() {
    TfUpdate w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Update"));
    QCOMPARE(w.Label1->text(),
             QStringLiteral("Het meststoffenprogramma voert enkele\r\ninterne updates uit."));
    // Before the thread runs the label already shows a text from the cycle, the third one with
    // three dots.
    QCOMPARE(w.lblVarTekst->text(), QStringLiteral("Een ogenblik aub..."));
    QCOMPARE(w.lblVarTekst->objectName(), QStringLiteral("lblVarTekst"));
    QCOMPARE(TMyThread::Teksten(),
             QStringList({QStringLiteral("Een ogenblik aub."), QStringLiteral("Een ogenblik aub.."),
                          QStringLiteral("Een ogenblik aub..."), QStringLiteral("Een ogenblik aub...."),
                          QStringLiteral("Een ogenblik aub.....")}));
}

void TstTfUpdate::draadGeeftTekstenViaDeHoofddraad() {
    TfUpdate w;
    w.Start();
    QVERIFY(w.isVisible());
    QVERIFY(!w.isModal());
    QVERIFY(w.Thread() && w.Thread()->isRunning());
    QCOMPARE(w.Thread()->label(), w.lblVarTekst);

    // What was true at the moment a text arrived. It has to be recorded then, because the label
    // has moved on by the time the checks run.
    struct Ontvangst {
        QString tekst;
        QString label;
        bool hoofddraad;
    };
    QList<Ontvangst> ontvangen;
    QObject ontvanger; // lives in the main thread, so the connection is queued like the label's
    // Connected after Start(), so the label's own connection is older and is served first. That
    // order is what lets the comparison of label and text below hold.
    connect(w.Thread(), &TMyThread::Melding, &ontvanger, [&](const QString& t) {
        ontvangen.append({t, w.lblVarTekst->text(), QThread::currentThread() == qApp->thread()});
    });

    // While the main thread handles no events the label keeps its text, however many texts the
    // thread has sent meanwhile.
    const QString voor = w.lblVarTekst->text();
    // Sleeps without an event loop. The thread has time for about three texts, so a label that was
    // set directly from the thread would have changed by now.
    QThread::msleep(3 * TMyThread::iPauzeMs + 100);
    QCOMPARE(w.lblVarTekst->text(), voor);

    // Seven texts is more than the five of the cycle, so the step from the last text back to the
    // first is covered as well.
    QTRY_VERIFY_WITH_TIMEOUT(ontvangen.size() >= 7, 10000);
    const QStringList& cyclus = TMyThread::Teksten();
    // The thread may have sent texts before the connection was made, so the first one received can
    // be anywhere in the cycle.
    const qsizetype begin = cyclus.indexOf(ontvangen[0].tekst);
    QVERIFY(begin >= 0);
    for (qsizetype i = 0; i < ontvangen.size(); ++i) {
        // With begin 3, the texts at i = 0, 1 and 2 must be numbers 3, 4 and 0 of the cycle. A
        // skipped or doubled text breaks the sequence.
        QCOMPARE(ontvangen[i].tekst, cyclus[(begin + i) % cyclus.size()]);
        QCOMPARE(ontvangen[i].label, ontvangen[i].tekst); // the label got it just before
        QVERIFY(ontvangen[i].hoofddraad);
    }
    w.Stop();
}

void TstTfUpdate::stopWachtEnRuimtOp() {
    TfUpdate w;
    w.Start();
    // Becomes null by itself once the thread object is deleted, which is how the test sees that
    // Stop() cleaned up.
    QPointer<TMyThread> draad = w.Thread();
    std::atomic<bool> geeindigd = false;
    // The direct connection runs in the ending thread and needs no event loop, hence the atomic
    // flag. A queued one might not have arrived yet when the flag is checked right after Stop().
    connect(
        draad, &QThread::finished, draad, [&] { geeindigd = true; }, Qt::DirectConnection);
    QTest::qWait(TMyThread::iPauzeMs + 50);

    w.Stop();
    QVERIFY(geeindigd);
    QVERIFY(draad.isNull());
    QVERIFY(!w.isVisible());
    QTest::qWait(50); // texts sent before the stop may still be on their way
    const QString tekst = w.lblVarTekst->text();
    // Waits with the event loop running for three pauses; a thread that was still alive would have
    // changed the text in that time.
    QTest::qWait(3 * TMyThread::iPauzeMs);
    QCOMPARE(w.lblVarTekst->text(), tekst);

    // A window freed while its thread runs stops the thread first.
    auto* ander = new TfUpdate;
    ander->Start();
    QPointer<TMyThread> andereDraad = ander->Thread();
    // Deleted without Stop(), so the destructor has to end the thread. Destroying a QThread that
    // still runs would abort the program.
    delete ander;
    QVERIFY(andereDraad.isNull());
}

void TstTfUpdate::werkbijMetVoortgang_data() {
    QTest::addColumn<bool>("adres"); // Adres holds a row
    QTest::addColumn<int>("iCheckVersie");
    QTest::addColumn<bool>("sg");      // table Sg exists
    QTest::addColumn<bool>("venster"); // progress window expected
    QTest::addColumn<bool>("gelukt");

    QTest::newRow("versie 410") << true << 410 << true << true << true;
    // Version 0 is passed here while Adres still says 410; the upgrade must run all the same.
    QTest::newRow("WERKBIJ.$$$") << true << 0 << true << true << true;
    // Without a row in Adres no window appears, yet the call succeeds, reloads and fills Sporen.
    QTest::newRow("Adres leeg") << false << 410 << true << false << true;
    // The venster column is compared for successful rows only, so its value has no effect in this
    // one.
    QTest::newRow("Sg onleesbaar") << true << 410 << false << true << false;
}

void TstTfUpdate::werkbijMetVoortgang() {
    QFETCH(bool, adres);
    QFETCH(int, iCheckVersie);
    QFETCH(bool, sg);
    QFETCH(bool, venster);
    QFETCH(bool, gelukt);

    // Only what the steps need to get as far as Sporen; the History steps fail and are skipped.
    const QString pad =
        tmp.filePath(QStringLiteral("%1.sqlite").arg(QTest::currentDataTag()).replace(u'$', u'_'));
    {
        // The inner block makes the query and this handle go out of scope before removeDatabase(),
        // which warns about a connection that is still in use.
        QSqlDatabase maak = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maak"));
        maak.setDatabaseName(pad);
        QVERIFY(maak.open());
        QStringList sql = {
            QStringLiteral("CREATE TABLE Adres (VersieInteger integer, VersieString varchar(10))"),
            QStringLiteral("CREATE TABLE Sporen (Groepnummer integer, Groepomschrijving varchar(40), "
                           "Nummer integer, Factor integer, Naam varchar(50))"),
        };
        if (adres)
            sql << QStringLiteral("INSERT INTO Adres VALUES (410, '4.10')");
        if (sg)
            sql << QStringLiteral("CREATE TABLE Sg (RECNO integer PRIMARY KEY, NAAM varchar(50), KG double, "
                                  "SG double, IKG double, VAST integer)")
                << QStringLiteral("INSERT INTO Sg VALUES (1, 'Salpeterzuur 38%', 16.582, 1.233, 0, 0)");
        for (const QString& s : sql) {
            QSqlQuery q(maak);
            QVERIFY2(q.exec(s), qPrintable(q.lastError().text()));
        }
        maak.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maak"));

    Database db(QStringLiteral("tfupdate"));
    QVERIFY(db.openBestand(pad));
    int iHerladen = 0;
    bool lVensterBijHerladen = false;
    QString sTekstBijHerladen;
    QString fout;
    const bool ok = WerkbijMetVoortgang(
        db, iCheckVersie,
        [&] {
            // Runs in the middle of the upgrade, the one moment at which the window can be seen
            // from here. Its text is copied because the window is gone when the call returns.
            ++iHerladen;
            const TfUpdate* u = ZichtbaarVenster();
            lVensterBijHerladen = u && u->Thread() && u->Thread()->isRunning();
            if (u)
                sTekstBijHerladen = u->lblVarTekst->text();
        },
        &fout);
    QCOMPARE(ok, gelukt);
    // A message is given exactly when the upgrade fails.
    QCOMPARE(fout.isEmpty(), gelukt);
    if (gelukt) {
        QVERIFY(iHerladen > 0);
        QCOMPARE(lVensterBijHerladen, venster);
        if (venster)
            QVERIFY(TMyThread::Teksten().contains(sTekstBijHerladen));
        QCOMPARE(db.eersteWaarde(QStringLiteral("SELECT count(*) FROM Sporen"))->toInt(), 10);
    } else {
        QVERIFY(fout.contains(QLatin1String("\"Mangaan EDTA 13%\"")));
        // The failure over the missing product table comes before the trace elements are filled,
        // so Sporen has no rows at all.
        QCOMPARE(db.eersteWaarde(QStringLiteral("SELECT count(*) FROM Sporen"))->toInt(), 0);
    }
    // Window and thread are gone, whatever the outcome.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(AantalVensters(), 0);
}

void TstTfUpdate::opstartenMetOudeDatabase_data() {
    QTest::addColumn<bool>("weiger"); // Sg refuses new rows
    QTest::newRow("410 wordt bijgewerkt") << false;
    QTest::newRow("EDTA-rij geweigerd") << true;
}

// The main window's creation on a 4.10 database whose EDTA products are still missing.
void TstTfUpdate::opstartenMetOudeDatabase() {
    // Both rows begin with the same 4.10 database. The refusing trigger makes the difference
    // between a full upgrade and one that must leave version and products as they were.
    QFETCH(bool, weiger);
    QVERIFY2(QFile::exists(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite")),
             "de installatiedatabase ontbreekt; bouw eerst install_db");
    QTemporaryDir map1;
    const QString map = MaakProgrammaMap(map1);
    QVERIFY(VoerUitOp(map, QStringLiteral("UPDATE Adres SET VersieInteger = 410, VersieString = '4.10'")));
    // Takes the two EDTA products out of the 46, which leaves the 44 that the last check expects
    // when the insert is refused.
    QVERIFY(VoerUitOp(map, QStringLiteral("DELETE FROM Sg WHERE RECNO IN (45, 46)")));
    if (weiger)
        QVERIFY(VoerUitOp(map, QStringLiteral("CREATE TRIGGER weiger BEFORE INSERT ON Sg BEGIN "
                                              "SELECT RAISE(ABORT, 'alleen-lezen'); END")));

    int iGetoond = 0;
    // Sees the events of all objects in the main thread, because it is installed on the
    // application. It counts the window's Show events, as the window no longer exists when
    // FormCreate returns, and answers false so that the events go on to their receivers.
    struct Spion : QObject {
        int& n;
        explicit Spion(int& teller) : n(teller) { qApp->installEventFilter(this); }
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show && qobject_cast<TfUpdate*>(o))
                ++n;
            return false;
        }
    } spion(iGetoond);

    GescripteMeldingen m;
    {
        // The block ends the main window before the database file is read again below.
        TfMAIN w(map, m);
        QCOMPARE(w.FormCreate(), !weiger);
    }
    QCOMPARE(iGetoond, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(AantalVensters(), 0);
    if (weiger) {
        QCOMPARE(m.gezien.size(), std::size_t(1));
        const QString tekst = QString::fromStdString(m.gezien[0].tekst);
        QCOMPARE(m.gezien[0].icoon, MeldIcoon::Fout);
        QVERIFY2(tekst.contains(QLatin1String("\"Mangaan EDTA 13%\"")), qPrintable(tekst));
        QVERIFY(tekst.endsWith(QLatin1String("Het meststoffenprogramma wordt afgesloten.")));
        // The closing sentence may appear once, even though the error passes through several
        // layers on its way to the message.
        QCOMPARE(tekst.count(QLatin1String("afgesloten")), 1);
    } else {
        QVERIFY(m.gezien.empty());
    }
    // The version is raised on success alone; after the refusal it still reads 410, so the next
    // start can try the upgrade again.
    QCOMPARE(EersteWaardeVan(map, QStringLiteral("SELECT VersieInteger || ' ' || VersieString FROM Adres"))
                 .toString(),
             weiger ? QStringLiteral("410 4.10") : QStringLiteral("420 4.20"));
    QCOMPARE(EersteWaardeVan(map, QStringLiteral("SELECT count(*) FROM Sg")).toInt(), weiger ? 44 : 46);
}

// A 4.20 database whose schemes still follow MEST.INI for their trace group: the start pins the
// group the default names (position 3 is group 4), says so in the progress window, and only once.
void TstTfUpdate::sporengroepVastleggen() {
    QTemporaryDir map1;
    const QString map = MaakProgrammaMap(map1);
    // Zero stands for a database in which none of the program's own steps has been done.
    QVERIFY(VoerUitOp(map, QStringLiteral("PRAGMA user_version = 0")));
    // One crop gets 0 and the other NULL: both must count as having no group of their own.
    QVERIFY(VoerUitOp(map, QStringLiteral("UPDATE History SET Sporengroep = 0 WHERE Gewas = 'TOMAAT'")));
    QVERIFY(VoerUitOp(map, QStringLiteral("UPDATE History SET Sporengroep = NULL WHERE Gewas = 'NIEUW'")));
    QVERIFY(SchrijfIniWaarde(map, QStringLiteral("Sporengroep"), QStringLiteral("3")));

    QStringList notities;
    // From the note shown to the window gone: long enough to be read.
    QElapsedTimer getoond;
    // Minus one means not measured yet. The filter fills it at the first hiding of the window
    // after the note was shown and leaves it alone after that.
    qint64 iZichtbaarMs = -1;
    // Keeps references to the three variables above, which therefore have to be declared before it
    // and outlive it.
    struct Spion : QObject {
        QStringList& n;
        QElapsedTimer& t;
        qint64& ms;
        Spion(QStringList& l, QElapsedTimer& tt, qint64& m) : n(l), t(tt), ms(m) {
            qApp->installEventFilter(this);
        }
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show && o->objectName() == QLatin1String("lblSporengroep")) {
                n << static_cast<QLabel*>(o)->text();
                t.start();
            }
            if (e->type() == QEvent::Hide && qobject_cast<TfUpdate*>(o) && t.isValid() && ms < 0)
                ms = t.elapsed();
            return false;
        }
    } spion(notities, getoond, iZichtbaarMs);
    // Read from the database in advance, so the expected note follows the installed data instead
    // of a fixed name.
    const QString naam =
        EersteWaardeVan(
            map, QStringLiteral("SELECT trim(Groepomschrijving) FROM Sporen WHERE Groepnummer = 4 LIMIT 1"))
            .toString();
    QVERIFY(!naam.isEmpty());

    GescripteMeldingen m;
    {
        TfMAIN w(map, m);
        QVERIFY(w.FormCreate());
    }
    QCOMPARE(notities.size(), 1);
    // The (2) is the number of crops changed above, TOMAAT and NIEUW.
    QVERIFY2(notities[0].contains(QLatin1String("(2)")) &&
                 notities[0].contains(QStringLiteral("\"%1\" (groep 4).").arg(naam)),
             qPrintable(notities[0]));
    // Allows 50 ms of slack, since the measured time starts at the label's Show event and not at
    // the window's own timer.
    QVERIFY2(iZichtbaarMs >= kSporengroepLeestijdMs - 50, qPrintable(QString::number(iZichtbaarMs)));
    QVERIFY(m.gezien.empty());
    // Joining NULL to a text gives NULL, which group_concat leaves out. A crop without a group
    // would therefore be missing from the result instead of passing unnoticed.
    const QString sql =
        QStringLiteral("SELECT group_concat(Gewas || '=' || Sporengroep, ' ') FROM "
                       "(SELECT Gewas, Sporengroep FROM History WHERE SchermNummer = 0 ORDER BY Gewas)");
    QCOMPARE(EersteWaardeVan(map, sql).toString(), QStringLiteral("NIEUW=4 TOMAAT=4"));
    // The program's own steps done: the trace groups, then the product catalogue, the laboratory's tables and columns and
    // the free recipe's table.
    QCOMPARE(EersteWaardeVan(map, QStringLiteral("PRAGMA user_version")).toInt(), 4);
    QCOMPARE(EersteWaardeVan(map, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN "
                                                 "('Producten', 'VrijRecept', 'Labprofiel', 'Labimport', 'Labvervangen')"))
                 .toInt(),
             5);

    // Once: a later start with another default changes nothing.
    QVERIFY(SchrijfIniWaarde(map, QStringLiteral("Sporengroep"), QStringLiteral("2")));
    QFile f(DatabaseBestand(map));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Holds the complete file, so the comparison after the second start catches every write, also
    // one outside the tables queried here.
    const QByteArray voor = f.readAll();
    f.close();
    {
        TfMAIN w(map, m);
        QVERIFY(w.FormCreate());
    }
    // The filter is still installed, so a second note would have made this two.
    QCOMPARE(notities.size(), 1);
    QCOMPARE(EersteWaardeVan(map, sql).toString(), QStringLiteral("NIEUW=4 TOMAAT=4"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == voor);
}

// Makes a QApplication, which the windows in these tests need. The test below it is declared in
// the class, so its body may follow here.
QTEST_MAIN(TstTfUpdate)
#include "tst_tfupdate.moc"

// A database from before the product catalogue (step 1 done, no table Producten): the start makes
// it with the installation's labels, once, and the recipe stays as it was.
void TstTfUpdate::catalogusBijStart() {
    QTemporaryDir map1;
    const QString map = MaakProgrammaMap(map1);
    QVERIFY(VoerUitOp(map, QStringLiteral("DROP TABLE Producten")));
    // Goes together with the dropped table: the number says that step 1 is done, so the start
    // continues with the catalogue and leaves the trace groups alone.
    QVERIFY(VoerUitOp(map, QStringLiteral("PRAGMA user_version = 1")));
    GescripteMeldingen m;
    {
        TfMAIN w(map, m);
        QVERIFY(w.FormCreate());
    }
    QVERIFY(m.gezien.empty());
    // Compared with the program's own highest step, so this check keeps holding when a step is
    // added.
    QCOMPARE(EersteWaardeVan(map, QStringLiteral("PRAGMA user_version")).toInt(), HoogsteEigenStap());
    QCOMPARE(
        EersteWaardeVan(map, QStringLiteral("SELECT count(*) FROM Producten WHERE INSTALLATIE = 1")).toInt(),
        46);
    {
        TfMAIN w(map, m);
        QVERIFY(w.FormCreate());
    }
    // Counts all rows this time. The first start gave 46 installed ones, so 46 in total means that
    // the second start added nothing.
    QCOMPARE(EersteWaardeVan(map, QStringLiteral("SELECT count(*) FROM Producten")).toInt(), 46);
}
