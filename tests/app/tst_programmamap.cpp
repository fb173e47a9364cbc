// The program folder: where it is, how it is seeded, and the first-start move; and the
// command line of the program file.
#include "Opstarten.h"
#include "ProgrammaMap.h"
#include "helper_map.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Tests the folder functions by calling them directly, and the command line partly through its
// parser and partly by starting the built program as a separate process. The folder tests work in
// temporary folders; the one that seeds the per-user folder relies on the redirection made before
// the first test. The environment variable MESTSTOF_MAP is shared by the whole process, so it is
// cleared ahead of each test. The tests with a data function run once for every row of it, and the
// process tests judge exit code, standard output and standard error separately.
class TstProgrammaMap : public QObject {
    Q_OBJECT
private slots:
    // Test mode makes writableLocation() answer with a separate test path. Without it
    // installatieNaastHetProgramma would delete and seed the real per-user folder of whoever runs
    // the test.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before each test function and each data row. A value from the shell, or one left behind
    // when volgordeVanDeMap stops halfway, would otherwise outrank the executable's folder and the
    // per-user folder.
    void init() { qunsetenv("MESTSTOF_MAP"); }

    void opdrachtregel_data();
    void opdrachtregel();
    void volgordeVanDeMap();
    void zaaienKopieertVolledig();
    void eersteStartVerplaatstInstallatie();
    void installatieNaastHetProgramma();
    void zaaienMetDocumenten();
    void zaaienInOnschrijfbareMap();
    void algemeneOpties_data();
    void algemeneOpties();
    void onbekendeOpdracht_data();
    void onbekendeOpdracht();
    void vensterOpties_data();
    void vensterOpties();
};

// Where fout is true the map and rest columns are not compared, so their values in those rows
// carry no meaning.
void TstProgrammaMap::opdrachtregel_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QStringList>("rest");
    QTest::addColumn<bool>("fout");
    QTest::newRow("leeg") << QStringList{} << QString() << QStringList{} << false;
    QTest::newRow("alleen map") << QStringList{"--map", "/x"} << "/x" << QStringList{} << false;
    QTest::newRow("map en opdracht") << QStringList{"--map", "/x", "recept", "--gewas", "TOMAAT"} << "/x"
                                     << QStringList{"recept", "--gewas", "TOMAAT"} << false;
    QTest::newRow("map=") << QStringList{"--map=/y", "bereken", "--invoer", "-"} << "/y"
                          << QStringList{"bereken", "--invoer", "-"} << false;
    // Reading general options ends at the first word that is not one. Here that is recept, so the
    // later --map and /x stay in rest and the map stays empty.
    QTest::newRow("map na opdracht is van de opdracht")
        << QStringList{"recept", "--map", "/x"} << QString() << QStringList{"recept", "--map", "/x"} << false;
    QTest::newRow("map zonder waarde") << QStringList{"--map"} << QString() << QStringList{} << true;
    // An empty value after the equals sign is an error, not the same as leaving --map out.
    QTest::newRow("map= leeg") << QStringList{"--map=", "recept"} << QString() << QStringList{} << true;
}

void TstProgrammaMap::opdrachtregel() {
    QFETCH(QStringList, args);
    QFETCH(QString, map);
    QFETCH(QStringList, rest);
    QFETCH(bool, fout);
    const Opdrachtregel r = LeesOpdrachtregel(args);
    // Compares the presence of a message with the expected flag; the wording is checked in
    // onbekendeOpdracht.
    QCOMPARE(!r.fout.isEmpty(), fout);
    if (!fout) {
        QCOMPARE(r.map, map);
        QCOMPARE(r.rest, rest);
    }
}

// Starts with all sources present and takes the strongest away at each step, so every comparison
// shows which source comes next. The order of the steps matters: the executable's folder holds
// data from the start, which proves that the option and the environment both outrank it.
void TstProgrammaMap::volgordeVanDeMap() {
    QTemporaryDir optie, omgeving, exe, leeg;
    // An empty ADSDataInstall is enough to make the executable's folder count as a program folder;
    // no database is needed in it.
    QDir(exe.path()).mkdir(QStringLiteral("ADSDataInstall"));

    // --map wins over everything.
    qputenv("MESTSTOF_MAP", omgeving.path().toLocal8Bit());
    QCOMPARE(BepaalProgrammaMap(optie.path(), exe.path()), QDir(optie.path()).absolutePath());
    // Then the environment.
    QCOMPARE(BepaalProgrammaMap(QString(), exe.path()), QDir(omgeving.path()).absolutePath());
    // Has to go before the last two comparisons, since the variable would win over both the
    // executable's folder and the per-user folder.
    qunsetenv("MESTSTOF_MAP");
    // Then the executable's folder, when it holds a data folder.
    QCOMPARE(BepaalProgrammaMap(QString(), exe.path()), QDir(exe.path()).absolutePath());
    // Otherwise the per-user folder.
    QCOMPARE(BepaalProgrammaMap(QString(), leeg.path()),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// Goes through three states of the target: not there yet, already in use, and without a source to
// copy from.
void TstProgrammaMap::zaaienKopieertVolledig() {
    QTemporaryDir tmp;
    // Neither gebruiker nor meststof exists yet, so seeding has to make the parent folders as
    // well.
    const QString map = tmp.path() + QStringLiteral("/gebruiker/meststof");
    QString fout;
    QVERIFY2(ZaaiProgrammaMap(map, QStringLiteral(MESTSTOF_INSTALL_DIR), &fout), qPrintable(fout));
    QVERIFY(QFile::exists(map + QStringLiteral("/ADSDataInstall/Meststoffen.sqlite")));
    // Equal sizes show that the copy was not cut short; the contents are not compared.
    QCOMPARE(QFileInfo(map + "/ADSDataInstall/Meststoffen.sqlite").size(),
             QFileInfo(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite")).size());
    // No temporary copy is left beside it.
    QCOMPARE(QDir(map).entryList({QStringLiteral("*.tmp")}, QDir::AllEntries | QDir::Hidden), QStringList{});

    // A folder that already has its data is left alone.
    QVERIFY(InitialiseerDatamap(map));
    // A marker in the live data folder. If seeding replaced ADSData the marker would be gone, and
    // if it copied again ADSDataInstall would be back beside it.
    QFile merk(map + QStringLiteral("/ADSData/eigen.txt"));
    QVERIFY(merk.open(QIODevice::WriteOnly));
    merk.close();
    QVERIFY(ZaaiProgrammaMap(map, QStringLiteral(MESTSTOF_INSTALL_DIR)));
    QVERIFY(!QFileInfo::exists(map + QStringLiteral("/ADSDataInstall")));
    QVERIFY(QFile::exists(map + QStringLiteral("/ADSData/eigen.txt")));

    // Without installed data there is nothing to seed with: a message, and no folder made up.
    const QString leeg = tmp.path() + QStringLiteral("/ander");
    QVERIFY(!ZaaiProgrammaMap(leeg, tmp.path() + QStringLiteral("/bestaat-niet"), &fout));
    QVERIFY(!fout.isEmpty());
    QVERIFY(!QFileInfo::exists(leeg + QStringLiteral("/ADSDataInstall")));
}

// The first call must leave ADSData and no ADSDataInstall, so the data is moved and not copied.
// The second call must then succeed although its source no longer exists.
void TstProgrammaMap::eersteStartVerplaatstInstallatie() {
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp, false, true);
    QVERIFY(InitialiseerDatamap(map));
    QVERIFY(QFile::exists(map + QStringLiteral("/ADSData/Meststoffen.sqlite")));
    QVERIFY(!QFileInfo::exists(map + QStringLiteral("/ADSDataInstall")));
    // The second start finds ADSData and changes nothing.
    QVERIFY(InitialiseerDatamap(map));
}

// An installation as a package lays it out: <root>/usr/bin beside <root>/usr/share/meststof.
static QString MaakInstallatie(const QTemporaryDir& tmp, bool metDocumenten) {
    // The data goes under usr/share while the returned path is usr/bin, because
    // ZoekInstallatieBron gets the program's folder and has to find the data from there. An empty
    // result tells the caller that copying or writing failed.
    const QString share = tmp.path() + QStringLiteral("/usr/share/meststof");
    QDir().mkpath(tmp.path() + QStringLiteral("/usr/bin"));
    if (!KopieerMap(QStringLiteral(MESTSTOF_INSTALL_DIR), share + QStringLiteral("/ADSDataInstall")))
        return QString();
    if (metDocumenten) {
        QDir().mkpath(share + QStringLiteral("/Informatie/Bemesting"));
        QFile f(share + QStringLiteral("/Informatie/Bemesting/Advies.txt"));
        // The text is seven bytes long, so a short write counts as a failure too.
        if (!f.open(QIODevice::WriteOnly) || f.write("advies\n") != 7)
            return QString();
    }
    return tmp.path() + QStringLiteral("/usr/bin");
}

void TstProgrammaMap::installatieNaastHetProgramma() {
    QTemporaryDir tmp;
    const QString bin = MaakInstallatie(tmp, false);
    QVERIFY(!bin.isEmpty());
    QCOMPARE(ZoekInstallatieBron(bin), tmp.path() + QStringLiteral("/usr/share/meststof/ADSDataInstall"));
    // Elsewhere there is nothing: no other installation's data is taken by mistake.
    QTemporaryDir ander;
    QCOMPARE(ZoekInstallatieBron(ander.path()), QString());

    // Without --map or MESTSTOF_MAP the per-user folder is chosen and seeded from beside the program.
    const QString gebruiker = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A folder left by an earlier run would count as already seeded, and the check for the copied
    // database would then prove nothing.
    QDir(gebruiker).removeRecursively();
    QString fout;
    // Reaches the per-user folder because init() cleared the variable and this usr/bin holds no
    // data folder of its own.
    QCOMPARE(BereidProgrammaMap(QString(), bin, &fout), gebruiker);
    QVERIFY2(fout.isEmpty(), qPrintable(fout));
    QVERIFY(QFile::exists(gebruiker + QStringLiteral("/ADSDataInstall/Meststoffen.sqlite")));
    // --map is taken as it is: nothing is seeded there.
    const QString eigen = tmp.path() + QStringLiteral("/eigen");
    QCOMPARE(BereidProgrammaMap(eigen, bin, &fout), eigen);
    QVERIFY(!QFileInfo::exists(eigen));
    QDir(gebruiker).removeRecursively();
}

void TstProgrammaMap::zaaienMetDocumenten() {
    // The installed documents stay where they are installed (the menus read them there), so a
    // package update's new ones show; only the data folder is seeded.
    QTemporaryDir tmp;
    const QString bron = ZoekInstallatieBron(MaakInstallatie(tmp, true));
    QVERIFY(!bron.isEmpty());
    const QString map = tmp.path() + QStringLiteral("/thuis/meststof");
    QString fout;
    QVERIFY2(ZaaiProgrammaMap(map, bron, &fout), qPrintable(fout));
    QVERIFY(QFile::exists(map + QStringLiteral("/ADSDataInstall/Meststoffen.sqlite")));
    // Compares the complete listing, so a copied Informatie folder would show up as an extra
    // entry.
    QCOMPARE(QDir(map).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"ADSDataInstall"}));
    QVERIFY(InitialiseerDatamap(map));
    // Seeding again after the move must add neither ADSDataInstall nor the documents; the listing
    // below has to be ADSData alone.
    QVERIFY2(ZaaiProgrammaMap(map, bron, &fout), qPrintable(fout));
    QCOMPARE(QDir(map).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"ADSData"}));
}

void TstProgrammaMap::zaaienInOnschrijfbareMap() {
    // A folder under a plain file cannot be made, not even by root: stands for a home folder that
    // cannot be written.
    QTemporaryDir tmp;
    QFile blok(tmp.path() + QStringLiteral("/blok"));
    QVERIFY(blok.open(QIODevice::WriteOnly));
    blok.close();
    QString fout;
    QVERIFY(!ZaaiProgrammaMap(blok.fileName() + QStringLiteral("/meststof"),
                              QStringLiteral(MESTSTOF_INSTALL_DIR), &fout));
    QVERIFY2(fout.contains(QStringLiteral("kan niet worden aangemaakt")), qPrintable(fout));
    // The plain file is still the one entry, so the failed attempt left no half-made folder beside
    // it.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"blok"});
}

void TstProgrammaMap::algemeneOpties_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("uitvoer");
    // The uitvoer column is the start of the expected output, so the help text may change after
    // its first word.
    QTest::newRow("versie") << QStringList{"--version"} << "meststof 4.20\n";
    QTest::newRow("hulp") << QStringList{"--help"} << "Gebruik:";
    QTest::newRow("h") << QStringList{"-h"} << "Gebruik:";
    // The version is answered before the folder is looked at: a missing folder is no error here
    // and must not be created.
    QTest::newRow("versie na map") << QStringList{"--map", "/bestaat/niet", "--version"} << "meststof 4.20\n";
}

void TstProgrammaMap::algemeneOpties() {
    QFETCH(QStringList, args);
    QFETCH(QString, uitvoer);
    QTemporaryDir thuis;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // If the test run itself uses the offscreen platform, the child would inherit that and could
    // open a window unnoticed.
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // no window system needed
    env.remove(QStringLiteral("DISPLAY"));
    // Points the program at an empty home folder, so that whatever it writes there shows in the
    // listing at the end.
    env.insert(QStringLiteral("HOME"), thuis.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MESTSTOF_BIN), args);
    // Fails on a program that cannot be started as well as on one that still runs after 20
    // seconds, for instance because it opened its window and waits.
    QVERIFY(p.waitForFinished(20000));
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(QString::fromLocal8Bit(p.readAllStandardOutput()).startsWith(uitvoer));
    QVERIFY(p.readAllStandardError().isEmpty());
    // Nothing was made in the home folder or at --map.
    QCOMPARE(QDir(thuis.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{});
    QVERIFY(!QFileInfo::exists(QStringLiteral("/bestaat/niet")));
}

void TstProgrammaMap::onbekendeOpdracht_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("melding");
    QTest::newRow("onbekend") << QStringList{"bestel"} << "Onbekende opdracht: bestel";
    QTest::newRow("map zonder waarde") << QStringList{"--map"} << "De optie --map verwacht een map.";
    QTest::newRow("onbekend na map") << QStringList{"--map", "/tmp", "druk"} << "Onbekende opdracht: druk";
    // An unknown option never opens the window, with one dash or two.
    QTest::newRow("-v") << QStringList{"-v"} << "Onbekende optie: -v";
    QTest::newRow("-x") << QStringList{"-x"} << "Onbekende optie: -x";
    QTest::newRow("-version") << QStringList{"-version"} << "Onbekende optie: -version";
    QTest::newRow("--versie") << QStringList{"--versie"} << "Onbekende optie: --versie";
    // The word offscreen belongs to -platform and is skipped together with it, so the message has
    // to name -x.
    QTest::newRow("na een vensteroptie") << QStringList{"-platform", "offscreen", "-x"} << "Onbekende optie: -x";
    QTest::newRow("na map") << QStringList{"--map", "/tmp", "-v"} << "Onbekende optie: -v";
}

// The toolkit's own window options pass, with their values; anything else is named.
void TstProgrammaMap::vensterOpties_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("onbekend");
    QTest::newRow("geen") << QStringList{} << QString();
    QTest::newRow("platform") << QStringList{"-platform", "offscreen"} << QString();
    QTest::newRow("platform twee streepjes") << QStringList{"--platform=offscreen"} << QString();
    QTest::newRow("style en reverse") << QStringList{"-style", "fusion", "-reverse"} << QString();
    // The option -qwindowtitle takes the next argument whatever it looks like, so -x is a title
    // here and not an unknown option.
    QTest::newRow("waarde lijkt optie") << QStringList{"-qwindowtitle", "-x"} << QString();
    QTest::newRow("een streepje") << QStringList{"-v"} << "-v";
    QTest::newRow("na waarde") << QStringList{"-geometry", "800x600", "-version"} << "-version";
    // The known option passes with two dashes too, and the unknown one is returned as it was
    // typed, dashes included.
    QTest::newRow("twee streepjes") << QStringList{"--reverse", "--snel"} << "--snel";
}

// Calls the function directly, without starting the program. An empty answer means that all
// arguments were accepted.
void TstProgrammaMap::vensterOpties() {
    QFETCH(QStringList, args);
    QFETCH(QString, onbekend);
    QCOMPARE(OnbekendeVensterOptie(args), onbekend);
}

void TstProgrammaMap::onbekendeOpdracht() {
    QFETCH(QStringList, args);
    QFETCH(QString, melding);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // no window system needed
    env.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MESTSTOF_BIN), args);
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // A wrong command line ends with code 2. Message and usage go to standard error and standard
    // output stays empty, so a script that reads the output never takes the message for a result.
    QCOMPARE(p.exitCode(), 2);
    const QString fout = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(fout.contains(melding), qPrintable(fout));
    QVERIFY(fout.contains(QStringLiteral("Gebruik:")));
    QVERIFY(p.readAllStandardOutput().isEmpty());
}

// Runs with a QCoreApplication, so this test itself needs no window system either.
QTEST_GUILESS_MAIN(TstProgrammaMap)
#include "tst_programmamap.moc"
