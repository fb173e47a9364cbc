// `meststof invoer` and the command line without a window: a stored set printed as input for
// `bereken` gives back exactly the record the working set computes for that set; help, version and
// wrong commands need no display.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include "Database.h"
#include "Meldingen.h"
#include "RecordVelden.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "Werkset.h"
#include "helper_map.h"

namespace {

// Starts the built program as a child process and holds its exit status and both output streams
// against expectations. Draai does each run and hands back a Uitvoer; both tests build on it, with
// a fresh program folder for each data row. heenEnWeer chains two runs, feeding the output of the
// first to the second over standard input, then repeats the calculation in-process through Werkset
// and compares field by field. zonderScherm makes one run per row and looks for a piece of text in
// each stream. A status of -1 stands for a run that did not end normally.
struct Uitvoer {
    int status = -1;
    QByteArray uit, fout;
};

// Runs the program without any display.
Uitvoer Draai(const QStringList& args, const QByteArray& invoer = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All three variables go, so the child finds neither a display nor a preset Qt platform, even
    // when the tests themselves run on a desktop.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MESTSTOF_BIN), args);
    if (!invoer.isEmpty())
        p.write(invoer);
    // Signals end of input; a child that reads standard input to its end would otherwise wait
    // until the timeout.
    p.closeWriteChannel();
    Uitvoer u;
    // After 60 seconds u goes back with status -1, which no row expects, so a hanging program
    // fails the test. A crash gives the same -1 below.
    if (!p.waitForFinished(60000))
        return u;
    u.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    u.uit = p.readAllStandardOutput();
    u.fout = p.readAllStandardError();
    return u;
}

} // namespace

class TstCommandoInvoer : public QObject {
    Q_OBJECT

private slots:
    void heenEnWeer_data();
    void heenEnWeer();
    void zonderScherm_data();
    void zonderScherm();
};

void TstCommandoInvoer::heenEnWeer_data() {
    QTest::addColumn<QString>("gewas");
    QTest::addColumn<QString>("datum");
    QTest::newRow("demonstration crop, newest set") << "TOMAAT"
                                                    << "";
    // Lower case and a dd-mm-jjjj date. The working set in the test is given only the crop, so
    // this date has to name the set that loadHistory picks for it.
    QTest::newRow("demonstration crop, date as shown") << "tomaat"
                                                       << "24-11-2026";
    QTest::newRow("standard crop") << "NIEUW"
                                   << "";
}

void TstCommandoInvoer::heenEnWeer() {
    QFETCH(QString, gewas);
    QFETCH(QString, datum);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    QStringList args{"--map", map, "invoer", "--gewas", gewas};
    if (!datum.isEmpty())
        args << "--datum" << datum;
    const Uitvoer invoer = Draai(args);
    QVERIFY2(invoer.status == 0, invoer.fout.constData());
    // The installation's sets hold nothing implausible; `bereken` passes the key by.
    const QJsonValue onwaarschijnlijk = QJsonDocument::fromJson(invoer.uit).object().value("meldingen");
    // A missing key gives an undefined value, which toArray would turn into an empty array; this
    // check keeps that from passing as "no messages".
    QVERIFY(onwaarschijnlijk.isArray());
    QVERIFY2(onwaarschijnlijk.toArray().isEmpty(), QJsonDocument(onwaarschijnlijk.toArray()).toJson().constData());
    const Uitvoer bereken = Draai({"--map", map, "bereken", "--invoer", "-"}, invoer.uit);
    QVERIFY2(bereken.status == 0, bereken.fout.constData());
    const QJsonObject record = QJsonDocument::fromJson(bereken.uit).object().value("record").toObject();
    QVERIFY(!record.isEmpty());

    // The same set through the working set, as the overview computes it.
    Database db(QStringLiteral("heenEnWeer"));
    QVERIFY(db.open(map));
    TfBereken rec;
    StilleMeldingen meldingen;
    SchermWaardenMap f1, f2, f3, f4, f5, f6;
    // The working set is built on db, rec and the screen maps, so they are declared before it and
    // outlive it. Bereken leaves its results in rec, which is read below.
    Werkset ws(db, rec, meldingen, WerksetSchermen{f1, f2, f3, f4, f5, f6}, map);
    ws.lAlleenLezen = true;
    ws.lConfigLoaded = true;
    ws.sActiefGewas = gewas.toUpper();
    ws.loadHistory(true);
    // Taken over after loadHistory and before Bereken, so that the record carries the flag of the
    // loaded set when it is compared.
    rec.lBereken = ws.lBereken;
    ws.Bereken();

    int vergeleken = 0;
    for (const TRecordVeld& v : RecordVelden()) {
        const QJsonValue j = record.value(QLatin1String(v.naam));
        // v.lid holds one of several pointer-to-member types; visit reads the field whatever its
        // type and brings it to double, a bool becoming 1 or 0.
        const double verwacht = std::visit([&](auto lid) { return static_cast<double>(rec.*lid); }, v.lid);
        const double gekregen = j.isBool() ? (j.toBool() ? 1.0 : 0.0) : j.toDouble();
        QVERIFY2(gekregen == verwacht, qPrintable(QStringLiteral("%1: %2 in plaats van %3")
                                                      .arg(QLatin1String(v.naam))
                                                      .arg(gekregen)
                                                      .arg(verwacht)));
        ++vergeleken;
    }
    // Guards against a field list that has shrunk or is empty, with which the loop would pass
    // without comparing much.
    QVERIFY(vergeleken > 100);
    QVERIFY(rec.EC_S2 > 0); // a real scheme, not an empty record
}

void TstCommandoInvoer::zonderScherm_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("uit");  // part of standard output
    QTest::addColumn<QString>("fout"); // part of standard error
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Gebruik:"
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "meststof [--map MAP] invoer --gewas NAAM"
                        << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "meststof 4."
                               << "";
    QTest::newRow("unknown command") << QStringList{"maakrecept"} << 2 << ""
                                     << "Onbekende opdracht: maakrecept";
    QTest::newRow("unknown option") << QStringList{"--helpp"} << 2 << ""
                                    << "Gebruik:";
    // With no arguments only --map is passed, so the window program starts; it must end with
    // status 2 and a message instead of aborting in Qt.
    QTest::newRow("window program without display") << QStringList{} << 2 << ""
                                                    << "geen beeldscherm";
    QTest::newRow("invoer, bad date")
        << QStringList{"invoer", "--gewas", "TOMAAT", "--datum", "31-02-2026"} << 2 << ""
        << "dd-mm-jjjj";
    QTest::newRow("invoer, unknown crop") << QStringList{"invoer", "--gewas", "KOMKOMMER"} << 2 << ""
                                          << "Onbekend gewas: KOMKOMMER";
}

void TstCommandoInvoer::zonderScherm() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, uit);
    QFETCH(QString, fout);
    QTemporaryDir tmp;
    const Uitvoer u = Draai(QStringList{"--map", MaakProgrammaMap(tmp)} + args);
    QCOMPARE(u.status, status);
    // Only a fragment has to occur, so a column left empty asks nothing of its stream.
    QVERIFY2(QString::fromUtf8(u.uit).contains(uit), u.uit.constData());
    QVERIFY2(QString::fromUtf8(u.fout).contains(fout), u.fout.constData());
}

QTEST_GUILESS_MAIN(TstCommandoInvoer)
#include "tst_commandoinvoer.moc"
