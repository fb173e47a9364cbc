// Start-up and shutdown of the windowed program, driven in-process with scripted messages.
#include "GewasLock.h"
#include "IniBestand.h"
#include "Meldingen.h"
#include "Opstarten.h"
#include "Programma.h"
#include "ProgrammaMap.h"
#include "TFRegVoor.h"
#include "TfMAIN.h"
#include "VolleSchijf.h"
#include "helper_anderekopie.h"
#include "helper_map.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <iostream>

namespace {

// Counts the windows that were shown while it is installed.
class VensterSpion : public QObject {
public:
    // qApp must already exist here. A filter on the application object sees the events of all
    // objects in the main thread, so windows are counted without the test knowing them beforehand.
    VensterSpion() { qApp->installEventFilter(this); }
    ~VensterSpion() override { qApp->removeEventFilter(this); }
    int iGetoond = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Child widgets get Show events too, and isWindow() keeps them out of the count. The
        // isWidgetType() test has to come first, because it is what makes the static_cast valid.
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            ++iGetoond;
        // Returning false passes the event on to its receiver; true would swallow it and change
        // the behaviour being watched.
        return false;
    }
};

QString Tekst(const Melding& m) {
    return QString::fromStdString(m.tekst);
}

// iRij is a zero-based offset in rowid order. The name comes back trimmed and in capitals, the
// form in which the tests compare it with sActiefGewas, the status panel and AktiefGewas in
// MEST.INI.
QString Gewas(const QString& map, int iRij) {
    return EersteWaardeVan(map, QStringLiteral("SELECT Gewasnaam FROM Gewas ORDER BY rowid LIMIT 1 OFFSET ?"),
                           {iRij})
        .toString()
        .trimmed()
        .toUpper();
}

// The query puts only the column in capitals, so gewas must already be in capitals, as Gewas()
// returns it. The newest set counts; without any set MAX yields NULL and the invalid date formats
// as an empty string.
QString DatumVanGewas(const QString& map, const QString& gewas) {
    return EersteWaardeVan(map, QStringLiteral("SELECT MAX(Datum) FROM History WHERE Upper(Gewas) = ?"),
                           {gewas})
        .toDate()
        .toString(QStringLiteral("dd-MM-yyyy"));
}

QString InGebruik(const QString& gewas) {
    return QStringLiteral("Gewas ") + gewas +
           QStringLiteral(" is reeds in gebruik door een andere gebruiker. Selecteer een ander gewas.");
}

} // namespace

// Qt Test runs the slots in declaration order and repeats a test for the rows of its _data slot.
// The tests share no members: they build their own temporary folder, and nearly all look at the
// program through scripted messages, the F... hooks of TfMAIN and the files left behind.
class TstOpstart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs before every test function and data row, so a MESTSTOF_METEN inherited from the calling
    // shell is gone before the program under test starts.
    void init() { qunsetenv("MESTSTOF_METEN"); }

    void programmaStartOpVerseMap();
    void zonderDatamapAlleenDeMelding();
    void startFouten_data();
    void startFouten();
    void versieControle_data();
    void versieControle();
    void afsluitenBewaartAktiefGewas_data();
    void afsluitenBewaartAktiefGewas();
    void gewasInGebruik_data();
    void gewasInGebruik();
    void achtergrond_data();
    void achtergrond();
    void navigatieLayout();
    void volleSchijfStartEnEinde();
    void disclaimerBijStart_data();
    void disclaimerBijStart();
    void disclaimerLezen();
    void disclaimerPrinten();
};

// When this check fails, Qt Test runs none of the test functions, which gives one clear reason
// instead of a failure in each test that copies the installed data.
void TstOpstart::initTestCase() {
    QVERIFY2(QFile::exists(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite")),
             "de installatiedatabase ontbreekt; bouw eerst install_db");
}

void TstOpstart::programmaStartOpVerseMap() {
    QTemporaryDir tmp;
    // Both flags false give the state of a first start: the data still has to be moved out of
    // ADSDataInstall and the terms have not been accepted, so the real TFRegVoor dialog comes up.
    const QString map = MaakProgrammaMap(tmp, /*verplaatst*/ false, /*akkoord*/ false);
    GescripteMeldingen m;

    bool lRegVoorGezien = false;
    bool lGemaximaliseerd = false;
    QString sTitel;
    QStringList panelen;
    int iPanelen = 0;
    QTimer bestuurder;
    bestuurder.setInterval(10);
    // StartProgramma blocks until the program ends, so the test acts from a timer. It also ticks
    // inside the modal dialog's own event loop, which lets one callback accept the terms and, on a
    // later tick, read the main window.
    QObject::connect(&bestuurder, &QTimer::timeout, [&] {
        if (auto* dlg = qobject_cast<TFRegVoor*>(QApplication::activeModalWidget())) {
            lRegVoorGezien = true;
            dlg->btnAkkoord->click();
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* hoofd = qobject_cast<TfMAIN*>(w);
            // An empty panel 1 means the start is still under way. Nothing is read then, and the
            // next tick 10 ms later looks again.
            if (!hoofd || !hoofd->isVisible() || hoofd->StatusPaneel(1)->text().isEmpty())
                continue;
            // Stopped before the values are collected and the window closes, because another tick
            // during closing would append the five panel texts a second time.
            bestuurder.stop();
            lGemaximaliseerd = hoofd->windowState().testFlag(Qt::WindowMaximized);
            sTitel = hoofd->windowTitle();
            iPanelen = hoofd->statusBar()->findChildren<QLabel*>().size();
            for (int i = 0; i < 5; ++i)
                panelen << hoofd->StatusPaneel(i)->text();
            hoofd->close();
        }
    });
    bestuurder.start();
    // Way out for a start that hangs: after 60000 ms the windows are closed, StartProgramma can
    // return, and the checks on the values never collected fail.
    QTimer::singleShot(60000, [] { QApplication::closeAllWindows(); });

    const int rc = StartProgramma(map, m);
    QCOMPARE(rc, 0);
    QVERIFY(m.gezien.empty());
    QVERIFY(lRegVoorGezien);
    // No display name is set, so the toolkit appends nothing to the captions: they stand as written.
    QVERIFY(QGuiApplication::applicationDisplayName() !=
            QStringLiteral("Calculatieprogramma Van Osdana B.V."));
    QCOMPARE(sTitel, QStringLiteral("Meststof calculatie - Van Osdana B.V."));
    QVERIFY(lGemaximaliseerd);

    // The first start moved the installed data into place.
    QVERIFY(QFile::exists(map + QStringLiteral("/ADSData/Meststoffen.sqlite")));
    QVERIFY(!QFileInfo::exists(map + QStringLiteral("/ADSDataInstall")));
    // The first start of the day left one whole backup.
    QCOMPARE(QDir(map + QStringLiteral("/ADSData/backup")).entryList(QDir::Files).size(), 1);

    const QString gewas = Gewas(map, 0);
    QVERIFY(!gewas.isEmpty());
    const QString bedrijf =
        EersteWaardeVan(map, QStringLiteral("SELECT BedrijfsNaam FROM Adres ORDER BY rowid LIMIT 1"))
            .toString();
    QCOMPARE(iPanelen, 5);
    QCOMPARE(panelen, (QStringList{QStringLiteral("Van Osdana B.V."), QStringLiteral(" ") + bedrijf,
                                   QStringLiteral(" VERSIE 4.20"),
                                   QStringLiteral(" Actief gewas: ") + gewas + QStringLiteral(" (") +
                                       DatumVanGewas(map, gewas) + QStringLiteral(")"),
                                   QStringLiteral(" Datum vandaag: ") +
                                       QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))}));

    // Shutdown: the crop is remembered, the layout saved, the lock released.
    QCOMPARE(LeesIniWaarde(map, QStringLiteral("AktiefGewas"), QStringLiteral("?")), gewas);
    QVERIFY(QFile::exists(map + QStringLiteral("/NAVBAR.INI")));
    // A fresh lock object asks as an outsider would. It would report the crop as in use if the
    // program had kept its lock after closing; gewasInGebruik uses the same probe for the opposite
    // answer.
    GewasLock proef(map);
    QVERIFY(!proef.IsGewasInGebruik(gewas, m));
    QCOMPARE(EersteWaardeVan(map, QStringLiteral("SELECT IsAccoord FROM Adres")).toInt(), 1);
}

void TstOpstart::zonderDatamapAlleenDeMelding() {
    QTemporaryDir tmp;
    GescripteMeldingen m;
    // Messages are recorded in m.gezien rather than shown, so a window counted here could only be
    // one that the program opened itself before giving up.
    VensterSpion spion;
    QCOMPARE(StartProgramma(tmp.path(), m), 1);
    QCOMPARE(spion.iGetoond, 0);
    QCOMPARE(m.gezien.size(), size_t(1));
    QCOMPARE(Tekst(m.gezien[0]),
             QStringLiteral(
                 "Het programma kan de datamap niet initialiseren.\n\rNeem contact op met uw "
                 "meststofspecialist van Van Osdana B.V.\n\rHet meststoffenprogramma wordt afgesloten."));
    QCOMPARE(m.gezien[0].titel, std::string("Informatie"));
    QVERIFY(m.gezien[0].icoon == MeldIcoon::Informatie);
    QVERIFY(m.gezien[0].knoppen == MeldKnoppen::Ok);
    // A failed start must not leave an empty data folder behind, which a next start could take for
    // an installed one.
    QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/ADSData")));
}

// bederf is either a keyword with its own branch in startFouten or plain SQL. SQL beginning with
// BEGIN is held open as a lock during the start; other SQL is run once beforehand. exact tells
// whether melding is the whole text or only a fragment of it.
void TstOpstart::startFouten_data() {
    QTest::addColumn<QString>("bederf");
    QTest::addColumn<QString>("melding");
    QTest::addColumn<bool>("exact");
    QTest::newRow("geen database") << "geen-bestand"
                                   << "bestaat niet" << false;
    QTest::newRow("geen sqlite") << "rommel"
                                 << "geen geldige database" << false;
    QTest::newRow("Gewas ontbreekt") << "DROP TABLE Gewas"
                                     << "Kan de gewassen-tabel niet openen!" << true;
    QTest::newRow("Reg ontbreekt") << "DROP TABLE Reg"
                                   << "Kan de registratie-tabel niet openen!" << true;
    QTest::newRow("Adres ontbreekt") << "DROP TABLE Adres"
                                     << "Adres" << false;
    QTest::newRow("pagina overschreven") << "pagina"
                                         << "is beschadigd en wordt niet gebruikt" << false;
    QTest::newRow("leeg bestand") << "leeg"
                                  << "is geen database van dit programma" << false;
    // Another program holding the database: one message, not six, and not "damaged".
    QTest::newRow("exclusief bezet") << "BEGIN EXCLUSIVE"
                                     << "in gebruik door een ander programma" << false;
    QTest::newRow("gereserveerd") << "BEGIN IMMEDIATE"
                                  << "in gebruik door een ander programma" << false;
}

void TstOpstart::startFouten() {
    QFETCH(QString, bederf);
    QFETCH(QString, melding);
    QFETCH(bool, exact);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    const QString db = DatabaseBestand(map);
    if (bederf == QLatin1String("geen-bestand")) {
        QVERIFY(QFile::remove(db));
    } else if (bederf == QLatin1String("rommel")) {
        QFile f(db);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 times 'x' lacks the header that SQLite requires at the start of a file, so this is
        // no database at all, unlike the "pagina" case.
        f.write(QByteArray(4096, 'x'));
    } else if (bederf == QLatin1String("pagina")) {
        QFile f(db);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Writing starts at byte 2 * 4096 = 8192, so the header at the front stays intact and the
        // file still opens as a database; only a check of its content finds the damage. ReadWrite
        // matters too, as WriteOnly alone would truncate the file.
        QVERIFY(f.seek(2 * 4096));
        f.write(QByteArray(4096, 'Z'));
    } else if (bederf == QLatin1String("leeg")) {
        QFile f(db);
        // Opening with Truncate leaves 0 bytes. SQLite accepts such a file as a valid, empty
        // database, so the program has to notice by itself that its tables are not there.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    } else if (!bederf.startsWith(QLatin1String("BEGIN"))) {
        QVERIFY(VoerUitOp(map, bederf));
    }
    // A lock of another program, held while the program starts.
    const QString houder = QStringLiteral("ander_programma");
    // The transaction stays open because the named connection outlives this block. With a rollback
    // journal, EXCLUSIVE keeps other connections from reading and writing, while IMMEDIATE still
    // lets them read and only blocks writing. The local verb must be gone before removeDatabase,
    // which the block takes care of.
    if (bederf.startsWith(QLatin1String("BEGIN"))) {
        QSqlDatabase verb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), houder);
        verb.setDatabaseName(db);
        QVERIFY(verb.open());
        QVERIFY(QSqlQuery(verb).exec(bederf));
    }
    // QVERIFY and QCOMPARE leave the function on failure, so the lock is released by a guard.
    // Declared after tmp, it runs before the folder is deleted. The argument false keeps
    // database() from reopening the connection just to close it.
    const auto laatLos = qScopeGuard([&] {
        if (QSqlDatabase::contains(houder)) {
            QSqlDatabase::database(houder, false).close();
            QSqlDatabase::removeDatabase(houder);
        }
    });

    GescripteMeldingen m;
    VensterSpion spion;
    QCOMPARE(StartProgramma(map, m), 1);
    QCOMPARE(spion.iGetoond, 0);
    QCOMPARE(m.gezien.size(), size_t(1));
    if (bederf == QLatin1String("pagina")) {
        // Damage found by the day's check: recovery is offered at once; declined (the default),
        // that question is the one message and the program ends.
        QVERIFY(m.gezien[0].knoppen == MeldKnoppen::YesNo);
        QVERIFY2(Tekst(m.gezien[0]).contains(melding), qPrintable(Tekst(m.gezien[0])));
        QVERIFY(
            Tekst(m.gezien[0]).endsWith(QStringLiteral("dan wordt het meststoffenprogramma afgesloten.")));
        QVERIFY(!QFile::exists(map + QStringLiteral("/MEST.INI")));
        return;
    }
    QVERIFY(m.gezien[0].icoon == MeldIcoon::Fout);
    if (exact) {
        QCOMPARE(Tekst(m.gezien[0]), melding);
    } else {
        QVERIFY2(Tekst(m.gezien[0]).contains(melding), qPrintable(Tekst(m.gezien[0])));
        QVERIFY(Tekst(m.gezien[0]).endsWith(QStringLiteral("Het meststoffenprogramma wordt afgesloten.")));
    }
    // Nothing was remembered from a start that never got going.
    QVERIFY(!QFile::exists(map + QStringLiteral("/MEST.INI")));
}

void TstOpstart::versieControle_data() {
    QTest::addColumn<int>("versie");
    QTest::addColumn<bool>("werkbijMarker");
    QTest::addColumn<int>("werkbijMet"); // -1: not run
    QTest::addColumn<int>("versieNa");
    QTest::addColumn<bool>("echteStappen");
    QTest::newRow("410") << 410 << false << 410 << 420 << false;
    QTest::newRow("420") << 420 << false << -1 << 420 << false;
    QTest::newRow("420 met WERKBIJ.$$$") << 420 << true << 0 << 420 << false;
    QTest::newRow("430") << 430 << false << -1 << 430 << false;
    QTest::newRow("410 met de echte stappen") << 410 << false << 410 << 420 << true;
}

void TstOpstart::versieControle() {
    QFETCH(int, versie);
    QFETCH(bool, werkbijMarker);
    QFETCH(int, werkbijMet);
    QFETCH(int, versieNa);
    QFETCH(bool, echteStappen);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    QVERIFY(VoerUitOp(map, QStringLiteral("UPDATE Adres SET VersieInteger = ?"), {versie}));
    if (werkbijMarker) {
        QFile f(map + QStringLiteral("/WERKBIJ.$$$"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QList<int> aanroepen;
    // The built-in function is copied before the hook is replaced. Calling w.FWerkbij from inside
    // the new lambda would make it call itself without end.
    const WerkbijFunctie echt = w.FWerkbij;
    w.FWerkbij = [&](int v) {
        aanroepen << v;
        return echteStappen ? echt(v) : true;
    };
    QVERIFY(w.FormCreate());
    QCOMPARE(aanroepen, werkbijMet < 0 ? QList<int>{} : QList<int>{werkbijMet});
    // iCheckVersie is 0 both when nothing ran and when the marker forced a run. The list above
    // tells these apart: empty in the first case, {0} in the second.
    QCOMPARE(w.iCheckVersie, werkbijMet < 0 ? 0 : werkbijMet);
    QCOMPARE(EersteWaardeVan(map, QStringLiteral("SELECT VersieInteger FROM Adres")).toInt(), versieNa);
    QVERIFY(m.gezien.empty());
}

// gewasRij is the crop row that should end up active. A missing or blank AktiefGewas leads to the
// first crop, row 0; a name in small letters with spaces around it must still find its crop, row
// 1.
void TstOpstart::afsluitenBewaartAktiefGewas_data() {
    QTest::addColumn<QString>("ini"); // how AktiefGewas is written before the start; "-" none
    QTest::addColumn<int>("gewasRij");
    QTest::addColumn<QString>("afsluiten");
    QTest::newRow("geen MEST.INI, sluitknop") << "-" << 0 << "close";
    QTest::newRow("tweede gewas in kleine letters, F12") << "klein" << 1 << "F12";
    QTest::newRow("leeg, Ctrl+X") << "   " << 0 << "Ctrl+X";
}

void TstOpstart::afsluitenBewaartAktiefGewas() {
    QFETCH(QString, ini);
    QFETCH(int, gewasRij);
    QFETCH(QString, afsluiten);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    const QString gewas = Gewas(map, gewasRij);
    QVERIFY(!gewas.isEmpty());
    // "klein" writes the name in small letters between spaces, so TOMAAT would be stored as "
    // tomaat ". With "-" nothing is written, and other values go into the file literally.
    if (ini == QLatin1String("klein"))
        QVERIFY(SchrijfIniWaarde(map, QStringLiteral("AktiefGewas"),
                                 QStringLiteral(" ") + gewas.toLower() + QStringLiteral(" ")));
    else if (ini != QLatin1String("-"))
        QVERIFY(SchrijfIniWaarde(map, QStringLiteral("AktiefGewas"), ini));

    GescripteMeldingen m;
    TfMAIN w(map, m);
    // The spy has to exist before FormCreate and show, or a signal emitted during them would be
    // missed.
    QSignalSpy gereed(&w, &TfMAIN::Gereed);
    QVERIFY(w.FormCreate());
    w.show();
    // wait() only notices a signal that arrives while it waits. If Gereed came earlier it times
    // out, and the count then settles it; a count above 1 would fail that fallback.
    QVERIFY(gereed.wait(10000) || gereed.count() == 1);
    QCOMPARE(w.sActiefGewas, gewas);
    QCOMPARE(w.StatusPaneel(3)->text(), QStringLiteral(" Actief gewas: ") + gewas + QStringLiteral(" (") +
                                            DatumVanGewas(map, gewas) + QStringLiteral(")"));

    if (afsluiten == QLatin1String("close")) {
        w.close();
    } else {
        // Qt fires a window's shortcuts only while that window is active, so the key is sent after
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (afsluiten == QLatin1String("F12"))
            QTest::keyClick(&w, Qt::Key_F12);
        else
            QTest::keyClick(&w, Qt::Key_X, Qt::ControlModifier);
    }
    // The window may close only after further events have been handled, so this polls instead of
    // testing once.
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(LeesIniWaarde(map, QStringLiteral("AktiefGewas"), QString()), gewas);
    QVERIFY(m.gezien.empty());
}

// An empty answer means the user gives up. One message is expected for the remembered crop and one
// more for each occupied crop chosen: the answers "0", "1" give 2 messages, because row 0 is the
// occupied crop again.
void TstOpstart::gewasInGebruik_data() {
    QTest::addColumn<QStringList>("keuzes"); // answers of the chooser, in turn; "0"/"1" name crop rows
    QTest::addColumn<int>("meldingen");
    QTest::addColumn<bool>("doorgestart");
    QTest::newRow("gebruiker geeft op") << QStringList{QString()} << 1 << false;
    QTest::newRow("vrij gewas gekozen") << QStringList{"1"} << 1 << true;
    QTest::newRow("eerst weer het bezette") << QStringList{"0", "1"} << 2 << true;
}

void TstOpstart::gewasInGebruik() {
    QFETCH(QStringList, keuzes);
    QFETCH(int, meldingen);
    QFETCH(bool, doorgestart);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    const QString bezet = Gewas(map, 0);
    const QString vrij = Gewas(map, 1);
    QVERIFY(!bezet.isEmpty() && !vrij.isEmpty());
    QVERIFY(SchrijfIniWaarde(map, QStringLiteral("AktiefGewas"), bezet));
    AndereKopie ander;
    QVERIFY(ander.start(map, bezet));

    GescripteMeldingen m;
    TfMAIN w(map, m);
    QSignalSpy gereed(&w, &TfMAIN::Gereed);
    QList<QStringList> aangeboden;
    w.FKiesGewasBijOpstart = [&](const QStringList& lijst) {
        aangeboden << lijst;
        // The list was appended just above, so size() - 1 is the index of the current question: 0
        // the first time, 1 the second. value() gives an empty string past the end, so an
        // unexpected extra question counts as giving up and is caught by comparing the two sizes
        // below.
        const QString k = keuzes.value(aangeboden.size() - 1);
        return k.isEmpty() ? QString() : Gewas(map, k.toInt()).toLower(); // typed in any case
    };
    QVERIFY(w.FormCreate());
    w.show();
    if (doorgestart)
        QVERIFY(gereed.wait(10000) || gereed.count() == 1);
    else
        QTRY_VERIFY(!w.isVisible());

    QCOMPARE(int(m.gezien.size()), meldingen);
    for (const Melding& mld : m.gezien) {
        QCOMPARE(Tekst(mld), InGebruik(bezet));
        QVERIFY(mld.icoon == MeldIcoon::Fout);
    }
    QCOMPARE(aangeboden.size(), keuzes.size());
    // Checked on the first list only: the occupied crop is not offered, the free one is. That the
    // chooser may still return the occupied crop is what the row with "0", "1" covers.
    QVERIFY(!aangeboden.first().contains(bezet));
    QVERIFY(aangeboden.first().contains(vrij));

    if (doorgestart) {
        QCOMPARE(w.sActiefGewas, vrij);
        QVERIFY(w.StatusPaneel(3)->text().startsWith(QStringLiteral(" Actief gewas: ") + vrij +
                                                     QStringLiteral(" (")));
        // This copy now holds the free crop.
        StilleMeldingen stil;
        GewasLock proef(map);
        // Asked while w is still open. The probe has its own lock object and message object, so it
        // is refused like another copy would be and adds nothing to m.
        QVERIFY(proef.IsGewasInGebruik(vrij, stil));
        w.close();
        QCOMPARE(LeesIniWaarde(map, QStringLiteral("AktiefGewas"), QString()), vrij);
    } else {
        // Giving up must end the program before it reports ready; a hidden window alone would not
        // prove that.
        QCOMPARE(gereed.count(), 0);
        // The crop of the other copy stays remembered.
        QCOMPARE(LeesIniWaarde(map, QStringLiteral("AktiefGewas"), QString()), bezet);
    }
}

void TstOpstart::achtergrond_data() {
    QTest::addColumn<bool>("marker");
    QTest::newRow("met NOBACKGROUND") << true;
    QTest::newRow("zonder") << false;
}

void TstOpstart::achtergrond() {
    QFETCH(bool, marker);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    // Only the presence of the file counts; it is created with no content.
    if (marker) {
        QFile f(map + QStringLiteral("/NOBACKGROUND"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QSignalSpy gereed(&w, &TfMAIN::Gereed);
    QVERIFY(w.FormCreate());
    w.show();
    QVERIFY(gereed.wait(10000) || gereed.count() == 1);
    auto* osdana = w.findChild<QWidget*>(QStringLiteral("Osdana"));
    QVERIFY(osdana);
    // isVisible() is true only when the parents are visible too, so this can be asked only after
    // the main window has been shown and is ready.
    QCOMPARE(osdana->isVisible(), !marker);
    w.close();
}

void TstOpstart::navigatieLayout() {
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    // The comma makes show() run only after FormCreate succeeded, and the value of the brackets is
    // the ready test after it. A failed FormCreate returns false without showing the window.
    auto start = [&](TfMAIN& w) {
        QSignalSpy gereed(&w, &TfMAIN::Gereed);
        return w.FormCreate() && (w.show(), gereed.wait(10000) || gereed.count() == 1);
    };
    // A foreign file leaves the default layout.
    {
        QFile f(map + QStringLiteral("/NAVBAR.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The length 49 is passed because the data contains a zero byte: without it the QByteArray
        // would end after the first 35 bytes. The surrounding block closes the file, and so
        // flushes it, before the program reads it.
        f.write(QByteArray("[Navigatiebalk]\nLayout=onzin\n\x01\x02[[\n\xff\x00=\"\\\n[[Layout\n", 49));
    }
    GescripteMeldingen m;
    {
        // The block destroys this window before the second one is built, so the moved bar can only
        // come back through the file.
        TfMAIN w(map, m);
        QVERIFY(start(w));
        QCOMPARE(w.toolBarArea(w.nbNavigatie), Qt::LeftToolBarArea);
        // The user moves the bar; the layout is kept at exit.
        w.addToolBar(Qt::TopToolBarArea, w.nbNavigatie);
        w.close();
    }
    TfMAIN w(map, m);
    QVERIFY(start(w));
    QCOMPARE(w.toolBarArea(w.nbNavigatie), Qt::TopToolBarArea);
    w.close();
    QVERIFY(m.gezien.empty());
}

void TstOpstart::disclaimerBijStart_data() {
    QTest::addColumn<bool>("alAkkoord");
    QTest::addColumn<QString>("antwoord"); // button clicked, or "sluiten" for closing the window
    QTest::addColumn<bool>("doorgestart");
    QTest::newRow("akkoord") << false << "btnAkkoord" << true;
    QTest::newRow("niet akkoord") << false << "btnNietGoed" << false;
    QTest::newRow("venster gesloten") << false << "sluiten" << false;
    QTest::newRow("al eerder akkoord") << true << "" << true;
}

void TstOpstart::disclaimerBijStart() {
    QFETCH(bool, alAkkoord);
    QFETCH(QString, antwoord);
    QFETCH(bool, doorgestart);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp, true, alAkkoord);
    // An old date is planted so that a start which wrongly stored the acceptance again would show:
    // the date would then be today's instead of 2020-01-02.
    if (alAkkoord)
        QVERIFY(VoerUitOp(map, QStringLiteral("UPDATE Adres SET RegistratieDatum = '2020-01-02'")));

    GescripteMeldingen m;
    TfMAIN w(map, m);
    QSignalSpy gereed(&w, &TfMAIN::Gereed);
    int iGevraagd = 0;
    w.FToonRegVoor = [&](TFRegVoor& dlg) {
        ++iGevraagd;
        // Acceptance mode.
        [&] {
            // isVisibleTo asks whether the button would show if the dialog did, so the answer does
            // not depend on the dialog being on screen. QVERIFY returns without a value, which the
            // outer lambda with its bool result does not allow; hence the inner one. After a
            // failed check the dialog is still answered.
            QVERIFY(dlg.btnNietGoed->isVisibleTo(&dlg));
            QCOMPARE(dlg.btnAkkoord->text(), QStringLiteral("&Akkoord"));
        }();
        if (antwoord == QLatin1String("sluiten"))
            dlg.reject();
        else
            dlg.findChild<QPushButton*>(antwoord)->click();
        return dlg.lAKKOORD;
    };
    // This succeeds in the refused rows as well. A refusal shows only later, when the window
    // disappears without Gereed having been emitted.
    QVERIFY(w.FormCreate());
    w.show();
    if (doorgestart)
        QVERIFY(gereed.wait(10000) || gereed.count() == 1);
    else
        QTRY_VERIFY(!w.isVisible());
    QCOMPARE(iGevraagd, alAkkoord ? 0 : 1);

    const QVariant datum = EersteWaardeVan(map, QStringLiteral("SELECT RegistratieDatum FROM Adres"));
    const int akkoord = EersteWaardeVan(map, QStringLiteral("SELECT IsAccoord FROM Adres")).toInt();
    if (alAkkoord) {
        QCOMPARE(akkoord, 1);
        QCOMPARE(datum.toDate(), QDate(2020, 1, 2));
    } else if (doorgestart) {
        QCOMPARE(akkoord, 1);
        QCOMPARE(datum.toDate(), QDate::currentDate());
    } else {
        QCOMPARE(akkoord, 0);
        QVERIFY(datum.isNull() || datum.toString().isEmpty());
        QCOMPARE(gereed.count(), 0);
    }

    if (doorgestart) {
        // Becoming active again (after a modal screen) does not ask again.
        QEvent actief(QEvent::WindowActivate);
        // The event is sent by hand, without depending on the window manager, and the 50 ms
        // afterwards let work queued by it run before the questions are counted again.
        QApplication::sendEvent(&w, &actief);
        QTest::qWait(50);
        QCOMPARE(iGevraagd, alAkkoord ? 0 : 1);
        w.close();
    }
    QVERIFY(m.gezien.empty());
}

void TstOpstart::disclaimerLezen() {
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp, true, false);
    GescripteMeldingen m;
    TfMAIN w(map, m);
    // The window is created but not shown, and the hook is set afterwards. The single showing
    // counted below must therefore come from the menu item.
    QVERIFY(w.FormCreate());
    int iGetoond = 0;
    w.FToonRegVoor = [&](TFRegVoor& dlg) {
        ++iGetoond;
        [&] {
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Registratievoorwaarden."));
            QCOMPARE(dlg.lblKop->text(), QStringLiteral("Registratievoorwaarden."));
            // Same dialog, now in reading mode: the refusing button is hidden and btnAkkoord reads
            // "&Sluiten". Clicking it is the same click that accepts the terms at start-up, so the
            // check that nothing is stored depends on the mode.
            QVERIFY(!dlg.btnNietGoed->isVisibleTo(&dlg));
            QCOMPARE(dlg.btnAkkoord->text(), QStringLiteral("&Sluiten"));
            QCOMPARE(dlg.btnPrint->text(), QStringLiteral("&Printen"));
            QVERIFY(dlg.reVoorW->isReadOnly());
            QCOMPARE(dlg.reVoorW->toPlainText().split(QLatin1Char('\n')), TFRegVoor::VoorwaardenRegels());
        }();
        dlg.btnAkkoord->click();
        return dlg.lAKKOORD;
    };
    // Reached from the Help menu.
    QAction* item = nullptr;
    // The item is found by its caption, including the "&" of its access key; changing that caption
    // makes the test fail at the QVERIFY below.
    for (QAction* a : w.mnuHelp->actions())
        if (a->text() == QLatin1String("&Disclaimer"))
            item = a;
    QVERIFY(item);
    item->trigger();
    QCOMPARE(iGetoond, 1);
    // Reading stores nothing.
    QCOMPARE(EersteWaardeVan(map, QStringLiteral("SELECT IsAccoord FROM Adres")).toInt(), 0);
    QVERIFY(EersteWaardeVan(map, QStringLiteral("SELECT RegistratieDatum FROM Adres")).isNull());
}

void TstOpstart::disclaimerPrinten() {
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("voorwaarden.pdf"));
    TFRegVoor dlg;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    dlg.PrintVoorwaarden(printer);
    QVERIFY(QFileInfo(pdf).size() > 0);

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // waitForFinished also returns false when the tool could not be started, so a machine without
    // it skips the rest. The check that a non-empty PDF was written has already been done by then.
    if (!info.waitForFinished(10000) || info.exitCode() != 0)
        QSKIP("pdfinfo is niet beschikbaar");
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression(QStringLiteral("Title:\\s+Algemene voorwaarden"))));
    QProcess tekst;
    // The "-" sends the extracted text to standard output, where it can be read without a second
    // file.
    tekst.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(tekst.waitForFinished(10000));
    // pdftotext gives the ff ligature of the font as one character.
    const QString inhoud =
        QString::fromUtf8(tekst.readAllStandardOutput()).replace(QChar(0xFB00), QStringLiteral("ff"));
    QVERIFY2(inhoud.contains(QStringLiteral("Disclaimer voor het meststoffen programma")),
             qPrintable(inhoud));
    QVERIFY(inhoud.contains(QStringLiteral("verantwoording gebruikt.")));
}

int main(int argc, char** argv) {
    // With MESTSTOF_HOUD_LOCK set, this executable runs no tests: it passes the value to
    // HoudLockVast and exits with its result, before a QApplication exists. This branch is why the
    // file has its own main instead of QTEST_MAIN.
    const QByteArray lock = qgetenv("MESTSTOF_HOUD_LOCK");
    if (!lock.isEmpty())
        return HoudLockVast(lock);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstOpstart t;
    return QTest::qExec(&t, argc, argv);
}

// A full disk (a real tmpfs): a start and an exit without changes write no settings file, so
// MEST.INI and NAVBAR.INI stay whole and nothing is said about them.
void TstOpstart::volleSchijfStartEnEinde() {
    VolleSchijf schijf;
    QString waarom;
    if (!schijf.koppel(waarom, "size=32m"))
        QSKIP(qPrintable(waarom));
    const QString map = schijf.pad();
    // The data goes straight into ADSData and the terms are marked as accepted, so no acceptance
    // question can hold up the start.
    QVERIFY(KopieerMap(QStringLiteral(MESTSTOF_INSTALL_DIR), map + QStringLiteral("/ADSData")));
    QVERIFY(VoerUitOp(map, QStringLiteral("UPDATE Adres SET IsAccoord = 1")));
    auto startEnEinde = [&](GescripteMeldingen& m) {
        TfMAIN w(map, m);
        QSignalSpy gereed(&w, &TfMAIN::Gereed);
        QVERIFY(w.FormCreate());
        w.show();
        QVERIFY(gereed.wait(10000) || gereed.count() == 1);
        w.close();
    };
    const auto lees = [&](const char* naam) {
        QFile f(map + u'/' + QLatin1String(naam));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        // The first round runs while there is still room, so both settings files get written and
        // can serve as the reference.
        GescripteMeldingen m;
        startEnEinde(m);
    }
    const QByteArray ini = lees("MEST.INI"), navbar = lees("NAVBAR.INI");
    // lees() returns an empty array when a file cannot be opened. Without these two checks, files
    // missing in both rounds would compare as equal and the test would prove nothing.
    QVERIFY(ini.contains("AktiefGewas="));
    QVERIFY(navbar.contains("Layout="));
    QVERIFY(schijf.vul());

    GescripteMeldingen m;
    startEnEinde(m);
    QCOMPARE(lees("MEST.INI"), ini);
    QCOMPARE(lees("NAVBAR.INI"), navbar);
    // Other messages about the full disk are allowed; only one that mentions an .INI file fails
    // the test.
    for (const Melding& melding : m.gezien)
        QVERIFY2(!Tekst(melding).contains(QStringLiteral(".INI")), melding.tekst.c_str());
}

#include "tst_opstart.moc"
