// One rule for the command line's output and its echo of input: a write to standard output that
// fails (a full device, a reader that went away) ends every command with status 1 and one Dutch
// line on standard error; input echoed in a message is cut short and shows no control characters;
// a crop name is upper-cased as the database does it.
#include <QProcess>
#include <QtTest>

#include <unistd.h>

#include "helper_commando.h"
#include "helper_map.h"

namespace {

enum class Doel { Gewoon, Vol, GeslotenPijp };

struct Run {
    int status = -1; // -1: no normal exit (a signal) or no end within a minute
    QByteArray uit, fout;
};

Run DraaiNaar(const QStringList& args, Doel doel) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("MESTSTOF_MAP"));
    p.setProcessEnvironment(env);
    int pijp[2] = {-1, -1};
    if (doel == Doel::Vol) {
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
    } else if (doel == Doel::GeslotenPijp) {
        if (::pipe(pijp) != 0)
            return {};
        ::close(pijp[0]); // nobody will ever read
        const int schrijf = pijp[1];
        p.setChildProcessModifier([schrijf] { ::dup2(schrijf, STDOUT_FILENO); });
    }
    p.start(QStringLiteral(MESTSTOF_BIN), args);
    if (pijp[1] >= 0)
        ::close(pijp[1]);
    Run r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.uit = p.readAllStandardOutput();
    r.fout = p.readAllStandardError();
    return r;
}

} // namespace

class TstCommandoUitvoer : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString map;

private slots:
    void initTestCase() {
        map = MaakProgrammaMap(tmp);
        QVERIFY(VoerUitOp(map, QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS, GEMETEN_EC, NO3_ANL) "
                                              "VALUES ('2026-12-01', 'ROOS', 3.0, 20.0)")));
        QFile invoer(tmp.filePath(QStringLiteral("invoer.json")));
        QVERIFY(invoer.open(QIODevice::WriteOnly) && invoer.write("{}") == 2);
    }

    void uitvoerFout_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("doel");
        const QList<QPair<const char*, QStringList>> opdrachten{
            {"help", {"--help"}},
            {"versie", {"--version"}},
            {"bereken", {"bereken", "--invoer", tmp.filePath(QStringLiteral("invoer.json"))}},
            {"recept", {"recept", "--gewas", "TOMAAT"}},
            {"recept pdf", {"recept", "--gewas", "TOMAAT", "--pdf", "-"}},
            {"invoer", {"invoer", "--gewas", "TOMAAT"}},
            {"omrekenen", {"omrekenen", "--gewas", "ROOS", "--datum", "2026-12-01"}},
            {"aanpassingen", {"aanpassingen", "--gewas", "ROOS"}},
        };
        for (const auto& [naam, args] : opdrachten) {
            const QStringList volledig = QStringList{"--map", map} + args;
            QTest::addRow("%s, gewoon", naam) << volledig << int(Doel::Gewoon);
            QTest::addRow("%s, apparaat vol", naam) << volledig << int(Doel::Vol);
            QTest::addRow("%s, pijp gesloten", naam) << volledig << int(Doel::GeslotenPijp);
        }
    }
    void uitvoerFout() {
        QFETCH(QStringList, args);
        QFETCH(int, doel);
        if (Doel(doel) == Doel::Vol && !QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        const Run r = DraaiNaar(args, Doel(doel));
        if (Doel(doel) == Doel::Gewoon) {
            QVERIFY2(r.status == 0, r.fout.constData());
            QVERIFY(!r.uit.isEmpty());
            if (args.contains(QStringLiteral("--pdf")))
                QVERIFY(r.uit.startsWith("%PDF-"));
            return;
        }
        QCOMPARE(r.status, 1);
        const QString fout = QString::fromUtf8(r.fout);
        QCOMPARE(fout.count(u'\n'), 1);
        QVERIFY2(fout.startsWith(QStringLiteral("De uitvoer kon niet worden geschreven: ")),
                 qPrintable(fout));
        QVERIFY2(fout.contains(Doel(doel) == Doel::Vol
                                   ? QStringLiteral("De schijf is vol.")
                                   : QStringLiteral("De ontvanger heeft de uitvoer gesloten.")),
                 qPrintable(fout));
    }

    // Input echoed in a message: at most 60 characters, escapes and line breaks shown as text.
    void invoerInMelding_data() {
        QTest::addColumn<QStringList>("args");
        const QString boos = QStringLiteral("\x1b[2J\x1b]0;titel\x07") + QString(100000, u'A') + u'\n';
        QTest::newRow("gewas") << QStringList{"recept", "--gewas", boos};
        QTest::newRow("datum") << QStringList{"recept", "--gewas", "TOMAAT", "--datum", boos};
        QTest::newRow("datum omrekenen") << QStringList{"omrekenen", "--gewas", "ROOS", "--datum", boos};
        QTest::newRow("gewas omrekenen")
            << QStringList{"omrekenen", "--gewas", boos, "--datum", "2026-12-01"};
        QTest::newRow("gewas aanpassingen") << QStringList{"aanpassingen", "--gewas", boos};
        QTest::newRow("ec") << QStringList{"omrekenen",  "--gewas", "ROOS", "--datum",
                                           "2026-12-01", "--ec",    boos};
        QTest::newRow("optie") << QStringList{"invoer", boos};
        QTest::newRow("opdracht") << QStringList{boos};
    }
    void invoerInMelding() {
        QFETCH(QStringList, args);
        const Run r = DraaiNaar(QStringList{"--map", map} + args, Doel::Gewoon);
        QCOMPARE(r.status, 2);
        const QString eerste = QString::fromUtf8(r.fout).section(u'\n', 0, 0);
        QVERIFY2(eerste.size() < 200, qPrintable(eerste.left(300)));
        for (const QChar c : QString::fromUtf8(r.fout))
            QVERIFY2(c == u'\n' || c.unicode() >= 0x20, qPrintable(eerste));
        QVERIFY2(eerste.contains(QStringLiteral("\\u001b")), qPrintable(eerste));
    }

    // A crop named "ß" (from an older version) is found: upper case is SQLite's, in SQL and here.
    void gewasMetRingelS() {
        // The demonstration crop renamed (this is the last test of the folder).
        QVERIFY(
            VoerUitOp(map, QStringLiteral("UPDATE Gewas SET Gewasnaam = 'ß' WHERE Gewasnaam = 'TOMAAT'")));
        QVERIFY(VoerUitOp(map, QStringLiteral("UPDATE History SET Gewas = 'ß' WHERE Gewas = 'TOMAAT'")));
        const Run r = DraaiNaar({"--map", map, "invoer", "--gewas", "ß"}, Doel::Gewoon);
        QVERIFY2(r.status == 0, r.fout.constData());
        QVERIFY(r.uit.startsWith("{"));
        const Run ss = DraaiNaar({"--map", map, "invoer", "--gewas", "SS"}, Doel::Gewoon);
        QCOMPARE(ss.status, 2);
        QVERIFY(ss.fout.startsWith("Onbekend gewas: SS"));
    }
};

QTEST_GUILESS_MAIN(TstCommandoUitvoer)
#include "tst_commandouitvoer.moc"
