// `meststof recept` run as a process on a program folder with a copy of the installation database.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <tuple>

#include "PostgresLauf.h"
#include "helper_commando.h"
#include "helper_map.h"

class TstCommandoRecept : public QObject {
    Q_OBJECT

    QTemporaryDir map;
    QString database() const { return map.filePath(QStringLiteral("ADSData/Meststoffen.sqlite")); }

    // The --map option goes before the command name, the arguments of the command after it.
    Uitvoer Draai(const QStringList& args) {
        return DraaiProgramma(QStringList{QStringLiteral("--map"), map.path(), QStringLiteral("recept")} +
                              args);
    }

private slots:
    void initTestCase() {
        QVERIFY(map.isValid());
        QVERIFY(QDir(map.path()).mkpath(QStringLiteral("ADSData")));
        QVERIFY(QFile::copy(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite"), database()));
        // QFile::copy takes over the permissions of the source, and an installed file may be
        // read-only. The copy is made writable for its owner.
        QVERIFY(QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner));
    }

    // The demonstration crop (liquid products): tank and injection recipe with decimal commas.
    void recept_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("newest set") << QStringList{"--gewas", "TOMAAT"};
        QTest::newRow("lower case, given date") << QStringList{"--gewas", "tomaat", "--datum", "2026-11-24"};
        QTest::newRow("option=value") << QStringList{"--gewas=TOMAAT"};
    }
    void recept() {
        QFETCH(QStringList, args);
        const QByteArray voor = BestandHash(database());
        const Uitvoer u = Draai(args);
        QCOMPARE(u.status, 0);
        QVERIFY2(u.fout.isEmpty(), qPrintable(u.fout));
        QVERIFY(u.uit.contains(QStringLiteral("Gewas: TOMAAT (24-11-2026)")));
        QVERIFY(u.uit.contains(QStringLiteral("Recept A/B bak")));
        QVERIFY(u.uit.contains(QStringLiteral("Bakgrootte: 1000 liter")));
        QVERIFY(u.uit.contains(QStringLiteral("Bak A\n")));
        QVERIFY(u.uit.contains(QStringLiteral("Bak B\n")));
        QVERIFY(u.uit.contains(QStringLiteral("Recept injectie unit voor 100 kubieke meter gietwater")));
        // Amounts and quantities with a decimal comma and their units, never a decimal point.
        QVERIFY(u.uit.contains(QRegularExpression(QStringLiteral("\\d+,\\d Mmol +\\d+,\\d Ltr"))));
        QVERIFY(!u.uit.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))));
        // The tank and injection amounts of a product line up in their columns.
        const QStringList regels = u.uit.split(u'\n');
        qsizetype kolom = -1;
        for (const QString& r : regels) {
            const qsizetype p = r.indexOf(QStringLiteral(" Mmol"));
            if (p < 0 || !r.startsWith(QStringLiteral("  ")))
                continue;
            if (kolom < 0)
                kolom = p;
            QCOMPARE(p, kolom);
        }
        QVERIFY(kolom > 0);
        // The recipe check follows the recipes: both recipes deliver the wanted solution.
        const qsizetype controle = u.uit.indexOf(QStringLiteral("\nControle recept\n"));
        QVERIFY(controle > u.uit.indexOf(QStringLiteral("Recept injectie unit voor 100")));
        // The injection recipe as the overview shows it: two columns without tank headings.
        const qsizetype injectie = u.uit.indexOf(QStringLiteral("Recept injectie unit voor 100"));
        const QString injectieDeel = u.uit.mid(injectie, controle - injectie);
        QVERIFY2(!injectieDeel.contains(QLatin1String("Bak ")), qPrintable(injectieDeel));
        QVERIFY(injectieDeel.contains(QLatin1String("Meststoffen:")));
        QCOMPARE(u.uit.count(QStringLiteral("Recept gecontroleerd: levert de gewenste oplossing")), 2);
        QVERIFY(u.uit.contains(QStringLiteral("Recept A/B bak (per liter druppelwater)")));
        // With the drip water beside the crop's target, its EC by the published model and the ion
        // balance.
        QVERIFY(u.uit.contains(QStringLiteral("Uit meststoffen                 Druppelwater")));
        // The EC the grower's meter will read, about 3,2 for the demonstration crop, is the value
        // to set; the wanted EC's convention is information, not a warning.
        QCOMPARE(u.uit.count(QStringLiteral("EC-meter druppelwater: 3,23 mS/cm; stel deze waarde in op de "
                                            "bemestingscomputer")),
                 2);
        QCOMPARE(u.uit.count(QStringLiteral("volgt de rekenregel kationen / 10")), 2);
        QVERIFY(!u.uit.contains(QStringLiteral("De EC-meter zal")));
        QCOMPARE(u.uit.count(QStringLiteral("Het druppelwater haalt het doel van het gewas.")), 2);
        QVERIFY(u.uit.contains(QStringLiteral("(model: McCleskey et al. 2012")));
        QCOMPARE(u.uit.count(QStringLiteral("Ionenbalans druppelwater: kationen ")), 2);
        QCOMPARE(BestandHash(database()), voor); // nothing in the database changed
    }

    // The standard crop closes as well.
    void controleStandaardgewas() {
        const Uitvoer u = Draai({QStringLiteral("--gewas"), QStringLiteral("NIEUW")});
        QCOMPARE(u.status, 0);
        // Both recipes must be approved; the text refused on the next line may not appear beside
        // that.
        QCOMPARE(u.uit.count(QStringLiteral("Recept gecontroleerd: levert de gewenste oplossing")), 2);
        QVERIFY(!u.uit.contains(QStringLiteral("Dit recept levert")));
    }

    // Wrong input: a Dutch message on standard error, exit status 2, nothing on standard output.
    void fouten_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("melding");
        QTest::newRow("unknown crop") << QStringList{"--gewas", "KOMKOMMER"}
                                      << "Onbekend gewas: KOMKOMMER\nBekende gewassen: NIEUW, TOMAAT";
        QTest::newRow("no set on that date") << QStringList{"--gewas", "TOMAAT", "--datum", "2026-12-01"}
                                             << "Gewas TOMAAT heeft geen gegevens op 01-12-2026.";
        QTest::newRow("not a date") << QStringList{"--gewas", "TOMAAT", "--datum", "24/11/2026"}
                                    << "Ongeldige datum \"24/11/2026\"";
        QTest::newRow("impossible date")
            << QStringList{"--gewas", "TOMAAT", "--datum", "2026-02-30"} << "Ongeldige datum";
        QTest::newRow("no crop") << QStringList{"--datum", "2026-11-24"}
                                 << "Geef het gewas op met --gewas NAAM.";
        QTest::newRow("crop without value") << QStringList{"--gewas"} << "Bij --gewas hoort een waarde.";
        QTest::newRow("unknown option")
            << QStringList{"--gewas", "TOMAAT", "--snel"} << "Onbekende optie: --snel";
        QTest::newRow("pdf without a name") << QStringList{"--gewas", "TOMAAT", "--pdf", ""}
                                            << "Geef bij --pdf de naam van het PDF-bestand op.";
        QTest::newRow("pdf of an unknown crop")
            << QStringList{"--gewas", "KOMKOMMER", "--pdf", map.filePath("r.pdf")}
            << "Onbekend gewas: KOMKOMMER";
        // A folder that exists but takes no files: said so, not that it does not exist.
        if (QFileInfo(QStringLiteral("/proc")).isDir())
            QTest::newRow("pdf in a folder that takes no files")
                << QStringList{"--gewas", "TOMAAT", "--pdf", "/proc/t.pdf"}
                << "In de map /proc kan geen bestand";
    }
    void fouten() {
        QFETCH(QStringList, args);
        QFETCH(QString, melding);
        const Uitvoer u = Draai(args);
        QCOMPARE(u.status, 2);
        QVERIFY2(u.fout.contains(melding), qPrintable(u.fout));
        QVERIFY(u.uit.isEmpty());
        QVERIFY(!QFile::exists(map.filePath("r.pdf")));
    }

    // A crop whose set misses a row still gives its recipe, with the load message as a warning.
    void echoVeilig_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("melding");
        const QString rood = QStringLiteral("ESC\x1b[31mROOD");
        QTest::newRow("recept, onbekend gewas")
            << QStringList{"recept", "--gewas", "x\x1b[31mrood"} << "(1003 in totaal)";
        QTest::newRow("vergelijk, onbekend gewas")
            << QStringList{"vergelijk", "--gewas", "x\x1b[31mrood"} << "Onbekend gewas: X\\u001b[31MROOD";
        QTest::newRow("vergelijk, gewas zonder schema")
            << QStringList{"vergelijk", "--gewas", rood} << "Gewas ESC\\u001b[31MROOD heeft geen";
    }
    // Names from the command line or the database are echoed escaped and cut: no control character
    // reaches the terminal, and a long list of crops shows the first 20 and the count.
    void echoVeilig() {
        QFETCH(QStringList, args);
        QFETCH(QString, melding);
        if (PostgresLauf::Actief())
            QSKIP("the echo does not depend on the engine; this file's other tests use an SQLite copy");
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        QVERIFY(VoerUitOp(map, QStringLiteral("INSERT INTO Gewas (Gewasnaam) VALUES (?)"),
                          {QStringLiteral("ESC\x1b[31mROOD")}));
        QStringList namen;
        for (int i = 1; i <= 1000; ++i)
            namen << QStringLiteral("('G%1')").arg(i, 4, 10, QLatin1Char('0'));
        QVERIFY(VoerUitOp(map, QStringLiteral("INSERT INTO Gewas (Gewasnaam) VALUES ") + namen.join(u',')));
        const Uitvoer u = DraaiProgramma(QStringList{"--map", map} + args, true);
        QCOMPARE(u.status, 2);
        QVERIFY2(u.fout.contains(melding), qPrintable(u.fout));
        QVERIFY(!u.fout.contains(QChar(0x1b)));
        QVERIFY2(u.fout.size() < 1000, qPrintable(u.fout.left(200)));
    }

    void beschadigdeLeesfout_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("recept") << QStringList{"recept", "--gewas", "TOMAAT"};
        QTest::newRow("recept --pdf") << QStringList{"recept", "--gewas", "TOMAAT", "--pdf", "@PDF@"};
        QTest::newRow("invoer") << QStringList{"invoer", "--gewas", "TOMAAT"};
        QTest::newRow("vergelijk") << QStringList{"vergelijk", "--gewas", "TOMAAT", "--gewas2", "NIEUW"};
    }
    // The History table's first page damaged: a read that fails on it is no empty recipe. The
    // damaged-database message (naming the newest backup), status 1, nothing on standard output and
    // no file written.
    void beschadigdeLeesfout() {
        QFETCH(QStringList, args);
        if (PostgresLauf::Actief())
            QSKIP("a damaged page is a matter of the SQLite file");
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        const QString pdf = tmp.filePath(QStringLiteral("recept.pdf"));
        args.replaceInStrings(QStringLiteral("@PDF@"), pdf);
        QVERIFY(BederfTabel(map, QStringLiteral("History")));
        const Uitvoer u = DraaiProgramma(QStringList{"--map", map} + args, true);
        QCOMPARE(u.status, 1);
        QVERIFY2(u.fout.contains(QStringLiteral("is beschadigd en wordt niet gebruikt")), qPrintable(u.fout));
        QVERIFY2(u.fout.contains(QStringLiteral("reservekopie")), qPrintable(u.fout));
        QVERIFY2(!u.fout.contains(QStringLiteral("malformed")), qPrintable(u.fout));
        QVERIFY2(u.uit.isEmpty(), qPrintable(u.uit));
        QVERIFY(!QFileInfo::exists(pdf));
    }

    // A crop whose set misses a row still gives its recipe, with the load message as a warning.
    void ontbrekendeRij() {
        // A folder of its own, since the deleted row would spoil the shared database for other
        // tests.
        QTemporaryDir andere;
        QVERIFY(QDir(andere.path()).mkpath(QStringLiteral("ADSData")));
        const QString db = andere.filePath(QStringLiteral("ADSData/Meststoffen.sqlite"));
        QVERIFY(QFile::copy(database(), db));
        QVERIFY(QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner));
        {
            // Both the connection and the query must be gone before removeDatabase, otherwise Qt
            // warns that the connection is still in use. The inner block sees to that.
            QSqlDatabase c =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("voorbereiding"));
            c.setDatabaseName(db);
            QVERIFY(c.open());
            QSqlQuery q(c);
            QVERIFY(
                q.exec(QStringLiteral("DELETE FROM History WHERE Gewas = 'TOMAAT' AND SchermNummer = 3")));
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("voorbereiding"));

        QProcess p;
        // Started directly, because Draai is tied to the shared folder.
        p.start(QStringLiteral(MESTSTOF_BIN), {"--map", andere.path(), "recept", "--gewas", "TOMAAT"});
        QVERIFY(p.waitForFinished(60000));
        // A missing row is no reason for exit 2: the recipe is still printed, with the warning in
        // the same output.
        QCOMPARE(p.exitCode(), 0);
        const QString uit = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY(uit.contains(QStringLiteral("Waarschuwingen:\n- Fout in database scherm 3b\n")));
        QVERIFY(uit.contains(QStringLiteral("Bak A\n")));
    }

    // A command that prints text loads no window or printing libraries (the dynamic loader's own
    // list of what it loads, plug-ins included); a recipe printed as PDF does, through the window
    // program.
    void bibliotheken_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("venster");
        QTest::newRow("recept") << QStringList{"recept", "--gewas", "TOMAAT"} << false;
        QTest::newRow("invoer") << QStringList{"invoer", "--gewas", "TOMAAT"} << false;
        QTest::newRow("vergelijk") << QStringList{"vergelijk", "--gewas", "TOMAAT", "--gewas2", "NIEUW"}
                                   << false;
        QTest::newRow("aanpassingen") << QStringList{"aanpassingen", "--gewas", "TOMAAT"} << false;
        QTest::newRow("controleer") << QStringList{"controleer"} << false;
        QTest::newRow("bereken") << QStringList{"bereken", "--invoer", "-"} << false;
        QTest::newRow("recept als pdf") << QStringList{"recept", "--gewas", "TOMAAT", "--pdf", "-"} << true;
    }
    void bibliotheken() {
        QFETCH(QStringList, args);
        QFETCH(bool, venster);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("MESTSTOF_MAP"));
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(MESTSTOF_BIN), QStringList{QStringLiteral("--map"), map.path()} + args);
        if (args.first() == QLatin1String("bereken")) {
            QProcess invoer;
            invoer.start(QStringLiteral(MESTSTOF_BIN), {"--map", map.path(), "invoer", "--gewas", "TOMAAT"});
            QVERIFY(invoer.waitForFinished(60000));
            p.write(invoer.readAllStandardOutput());
        }
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QString geladen = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY(geladen.contains(QStringLiteral("libQt6Core.so")));
        for (const char* lib : {"libQt6Gui.so", "libQt6Widgets.so", "libQt6PrintSupport.so", "libQt6Pdf"})
            QVERIFY2(geladen.contains(QLatin1String(lib)) == venster, lib);
    }

    // meststof without the window program beside it: the text commands still run; the window and
    // a PDF say what is missing, with status 1, and write nothing.
    void zonderVensterprogramma() {
        QTemporaryDir los;
        const QString alleen = los.filePath(QStringLiteral("meststof"));
        QVERIFY(QFile::copy(QStringLiteral(MESTSTOF_BIN), alleen));
        const auto draai = [&](const QStringList& args) {
            QProcess p;
            p.start(alleen, QStringList{QStringLiteral("--map"), map.path()} + args);
            p.waitForFinished(60000);
            return std::tuple{p.exitCode(), p.readAllStandardOutput(),
                              QString::fromLocal8Bit(p.readAllStandardError())};
        };
        const auto [tekstStatus, tekst, tekstFout] = draai({"recept", "--gewas", "TOMAAT"});
        QCOMPARE(tekstStatus, 0);
        QVERIFY(tekst.startsWith("Gewas: TOMAAT"));
        for (const QStringList& args : {QStringList{"recept", "--gewas", "TOMAAT", "--pdf", "-"},
                                        QStringList{"-platform", "offscreen"}}) {
            const auto [status, uit, fout] = draai(args);
            QCOMPARE(status, 1);
            QVERIFY(uit.isEmpty());
            QVERIFY2(fout.startsWith(
                         QStringLiteral("Het programma voor het venster en het afdrukken (%1) kan niet "
                                        "worden gestart.")
                             .arg(los.filePath(QStringLiteral("meststof-venster")))),
                     qPrintable(fout));
        }
    }
};

QTEST_GUILESS_MAIN(TstCommandoRecept)
#include "tst_commandorecept.moc"
