#include <QtTest>

#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

#include "GewasLock.h"
#include "Meldingen.h"
#include "helper_fixture.h"

// fcntl locks belong to a process, so "another copy of the program" is this test binary started
// again with: --probeer <programmamap> <gewas>. Exit 0: the crop could be taken; 1: it is in use.
namespace {
int probeer(const QString& sMap, const QString& sGewas) {
    GescripteMeldingen meldingen;
    GewasLock lock(sMap);
    const bool lInGebruik = lock.IsGewasInGebruik(sGewas, meldingen);
    if (lInGebruik && !meldingen.gezien.empty())
        std::fputs(meldingen.gezien.front().tekst.c_str(), stdout);
    return lInGebruik ? 1 : 0;
}

struct Uitkomst {
    int iCode = -1;
    QString sUitvoer;
};

Uitkomst probeerInAnderProces(const QString& sMap, const QString& sGewas) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probeer"), sMap, sGewas});
    if (!p.waitForFinished(30000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

// The same, as another account (nobody): two accounts sharing one program folder.
Uitkomst probeerAlsAnderAccount(const QString& sMap, const QString& sGewas) {
    QProcess p;
    p.setChildProcessModifier([] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
    });
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probeer"), sMap, sGewas});
    if (!p.waitForFinished(30000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput())};
}

mode_t Modus(const QString& pad) {
    struct stat st {};
    return ::stat(QFile::encodeName(pad).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}
} // namespace

class TstGewasLock : public QObject {
    Q_OBJECT

private slots:
    void anderProcesKrijgtGeenVergrendeldGewas() {
        ProgrammaMap map;
        GescripteMeldingen meldingen;
        GewasLock lock(map.pad());
        QVERIFY(!lock.IsGewasInGebruik(QStringLiteral("TOMAAT"), meldingen));
        QVERIFY(meldingen.gezien.empty());
        QVERIFY(QFileInfo::exists(map.pad() + QStringLiteral("/locks/TOMAAT.$$$")));

        const Uitkomst bezet = probeerInAnderProces(map.pad(), QStringLiteral("TOMAAT"));
        QCOMPARE(bezet.iCode, 1);
        QCOMPARE(bezet.sUitvoer, QStringLiteral("Gewas TOMAAT is reeds in gebruik door een andere gebruiker. "
                                               "Selecteer een ander gewas."));
        QCOMPARE(probeerInAnderProces(map.pad(), QStringLiteral("NIEUW")).iCode, 0);

        // Choosing another crop moves the lock: the old one is free, the file stays.
        QVERIFY(!lock.IsGewasInGebruik(QStringLiteral("NIEUW"), meldingen));
        QCOMPARE(lock.gewas(), QStringLiteral("NIEUW"));
        QCOMPARE(probeerInAnderProces(map.pad(), QStringLiteral("TOMAAT")).iCode, 0);
        QCOMPARE(probeerInAnderProces(map.pad(), QStringLiteral("NIEUW")).iCode, 1);
        QVERIFY(QFileInfo::exists(map.pad() + QStringLiteral("/locks/TOMAAT.$$$")));

        lock.geefVrij();
        QVERIFY(!lock.houdtLock());
        QCOMPARE(probeerInAnderProces(map.pad(), QStringLiteral("NIEUW")).iCode, 0);
        QVERIFY(QFileInfo::exists(map.pad() + QStringLiteral("/locks/NIEUW.$$$")));
    }

    void bezetGewasHoudtEigenLock() {
        ProgrammaMap map;
        GescripteMeldingen meldingen;
        GewasLock eerste(map.pad());
        GewasLock tweede(map.pad());
        QVERIFY(!eerste.IsGewasInGebruik(QStringLiteral("TOMAAT"), meldingen));
        QVERIFY(!tweede.IsGewasInGebruik(QStringLiteral("NIEUW"), meldingen));
        // Within one process the locks of two handles exclude each other as well.
        QVERIFY(tweede.IsGewasInGebruik(QStringLiteral("TOMAAT"), meldingen));
        QCOMPARE(int(meldingen.gezien.size()), 1);
        QCOMPARE(meldingen.gezien[0].icoon, MeldIcoon::Fout);
        QCOMPARE(tweede.gewas(), QStringLiteral("NIEUW"));
        QCOMPARE(probeerInAnderProces(map.pad(), QStringLiteral("NIEUW")).iCode, 1);
        // Asking again for the crop it holds changes nothing.
        QVERIFY(!eerste.IsGewasInGebruik(QStringLiteral("tomaat"), meldingen));
        QCOMPARE(int(meldingen.gezien.size()), 1);
    }

    // A program folder shared by two accounts: whatever the first one's umask, the second can take
    // a free crop and is told that a held crop is in use.
    void gedeeldeMap() {
        ProgrammaMap map;
        QVERIFY(QFile::setPermissions(map.pad(), QFile::Permissions(0x7755)));
        const mode_t vorig = ::umask(022);
        GescripteMeldingen meldingen;
        GewasLock lock(map.pad());
        const bool lGenomen = !lock.IsGewasInGebruik(QStringLiteral("TOMAAT"), meldingen);
        ::umask(vorig);
        QVERIFY(lGenomen);
        QCOMPARE(Modus(map.pad() + QStringLiteral("/locks")), mode_t(01777));
        QCOMPARE(Modus(lock.lockPad(QStringLiteral("TOMAAT"))), mode_t(0666));
        if (::geteuid() != 0)
            QSKIP("switching to a second account needs root");

        const Uitkomst bezet = probeerAlsAnderAccount(map.pad(), QStringLiteral("TOMAAT"));
        QCOMPARE(bezet.iCode, 1);
        QCOMPARE(bezet.sUitvoer, QStringLiteral("Gewas TOMAAT is reeds in gebruik door een andere gebruiker. "
                                                "Selecteer een ander gewas."));
        QCOMPARE(probeerAlsAnderAccount(map.pad(), QStringLiteral("NIEUW")).iCode, 0);
        // A lock file the other account made is open to this one as well.
        lock.geefVrij();
        QCOMPARE(Modus(lock.lockPad(QStringLiteral("NIEUW"))), mode_t(0666));
        QVERIFY(!lock.IsGewasInGebruik(QStringLiteral("NIEUW"), meldingen));
        QVERIFY(meldingen.gezien.empty());
    }

    void veiligeBestandsnaam_data() {
        QTest::addColumn<QString>("gewas");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("gewoon") << "Tomaat ronde"
                                << "TOMAAT%20RONDE";
        QTest::newRow("pad omhoog") << "../../ETC/PASSWD"
                                    << "%2E%2E%2F%2E%2E%2FETC%2FPASSWD";
        QTest::newRow("schuine streep") << "A/B"
                                        << "A%2FB";
        QTest::newRow("liggend streepje") << "A_B"
                                          << "A%5FB";
        QTest::newRow("procent") << "A%2FB"
                                 << "A%252FB";
        QTest::newRow("backslash") << "A\\B"
                                   << "A%5CB";
        QTest::newRow("stuurteken") << QStringLiteral("A\nB\tC") << "A%0AB%09C";
        QTest::newRow("punt vooraan") << ".VERBORGEN"
                                      << "%2EVERBORGEN";
        // Upper case as the database makes it: only a-z change, "é" stays.
        QTest::newRow("niet-ascii") << QStringLiteral("Paprika é") << "PAPRIKA%20%C3%A9";
        QTest::newRow("leeg") << "   "
                              << "_";
    }
    void veiligeBestandsnaam() {
        QFETCH(QString, gewas);
        QFETCH(QString, verwacht);
        QCOMPARE(GewasLock::VeiligeBestandsnaam(gewas), verwacht);
        ProgrammaMap map;
        GescripteMeldingen meldingen;
        GewasLock lock(map.pad());
        QVERIFY(!lock.IsGewasInGebruik(gewas, meldingen));
        const QFileInfo bestand(lock.lockPad(gewas));
        QVERIFY(bestand.exists());
        QCOMPARE(bestand.absolutePath(), QDir(map.pad()).absoluteFilePath(QStringLiteral("locks")));
    }

    // Crops whose old file names coincided hold separate locks; a 70-character name of
    // non-letters still makes a usable, distinct file name.
    void verschillendeGewassenDelenGeenLock() {
        ProgrammaMap map;
        GescripteMeldingen meldingen;
        GewasLock lock(map.pad());
        QVERIFY(!lock.IsGewasInGebruik(QStringLiteral("A/B"), meldingen));
        QCOMPARE(probeerInAnderProces(map.pad(), QStringLiteral("A_B")).iCode, 0);
        QCOMPARE(probeerInAnderProces(map.pad(), QStringLiteral("a/b")).iCode, 1);
        // "ß" stays "ß" in upper case, as in the database: it is no "SS".
        QVERIFY(!lock.IsGewasInGebruik(QStringLiteral("ß"), meldingen));
        QCOMPARE(probeerInAnderProces(map.pad(), QStringLiteral("SS")).iCode, 0);
        QCOMPARE(probeerInAnderProces(map.pad(), QStringLiteral("ß")).iCode, 1);

        const QString lang1 = QString(69, u'€') + u'A';
        const QString lang2 = QString(69, u'€') + u'B';
        QVERIFY(GewasLock::VeiligeBestandsnaam(lang1) != GewasLock::VeiligeBestandsnaam(lang2));
        QVERIFY(GewasLock::VeiligeBestandsnaam(lang1).size() < 250);
        QVERIFY(!lock.IsGewasInGebruik(lang1, meldingen));
        QVERIFY(meldingen.gezien.empty());
    }
};

int main(int argc, char** argv) {
    if (argc == 4 && QByteArray(argv[1]) == "--probeer") {
        QCoreApplication app(argc, argv);
        return probeer(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    TstGewasLock t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_gewaslock.moc"
