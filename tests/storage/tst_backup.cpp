// Daily backups and the backup before an upgrade: whole copies, seven kept, never a stop.
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "Backup.h"
#include "Database.h"
#include "Opstarten.h"
#include "helper_fixture.h"

namespace {
QDateTime Op(int dag, int uur = 9) {
    return QDateTime(QDate(2026, 5, dag), QTime(uur, 30, 15));
}

QStringList Namen(const QStringList& paden) {
    QStringList res;
    for (const QString& p : paden)
        res << QFileInfo(p).fileName();
    return res;
}
} // namespace

class TstBackup : public QObject {
    Q_OBJECT

private slots:
    // The first start of a day makes one whole, readable copy; later starts that day none.
    void dagelijkseBackup() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("t_dag"));
        QVERIFY(db.open(map.pad()));
        QString fout, waarschuwing;
        QVERIFY(ControleerDatabaseBijStart(db, Op(3), fout, waarschuwing));
        QVERIFY2(waarschuwing.isEmpty(), qPrintable(waarschuwing));
        bool lGemaakt = true;
        QVERIFY(MaakDagelijkseBackup(db, Op(3, 17), fout, &lGemaakt));
        QVERIFY(!lGemaakt);
        QCOMPARE(Namen(Backups(db.bestand())),
                 QStringList{QStringLiteral("Meststoffen-2026-05-03-093015.sqlite")});
        QCOMPARE(QFileInfo(NieuwsteBackup(db.bestand())).absolutePath(),
                 QDir(map.pad()).absoluteFilePath(QStringLiteral("ADSData/backup")));
        QVERIFY(MaakDagelijkseBackup(db, Op(4), fout, &lGemaakt));
        QVERIFY(lGemaakt);

        // The copy is a sound database with the same rows.
        Database kopie(QStringLiteral("t_kopie"));
        QVERIFY2(kopie.openBestand(Backups(db.bestand()).last()), qPrintable(kopie.foutmelding()));
        QCOMPARE(kopie.eersteWaarde(QStringLiteral("SELECT count(*) FROM History"))->toInt(),
                 db.eersteWaarde(QStringLiteral("SELECT count(*) FROM History"))->toInt());
        // No temporary file stays behind.
        QCOMPARE(QDir(BackupMap(db.bestand())).entryList(QDir::Files).size(), 2);
    }

    // Only the newest seven daily backups stay; copies before an upgrade are a pool of their own
    // and push none of them out; other files in the folder are left alone.
    void zevenBewaard() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("t_zeven"));
        QVERIFY(db.open(map.pad()));
        QVERIFY(QDir().mkpath(BackupMap(db.bestand())));
        QVERIFY(map.schrijfBestand(QStringLiteral("ADSData/backup/eigen-kopie.sqlite"), "x"));
        QString fout;
        for (int dag = 1; dag <= 9; ++dag)
            QVERIFY2(MaakDagelijkseBackup(db, Op(dag), fout), qPrintable(fout));
        for (int versie = 400; versie <= 420; versie += 5)
            QVERIFY(MaakBackupVoorBijwerken(db, Op(9, 10), versie, fout));
        const QStringList namen = Namen(Backups(db.bestand()));
        QCOMPARE(namen.size(), iBewaardeBackups + iBewaardeBackupsVoorBijwerken);
        QCOMPARE(namen.first(), QStringLiteral("Meststoffen-2026-05-09-103015-voor-bijwerken-420.sqlite"));
        QVERIFY(namen.contains(QStringLiteral("Meststoffen-2026-05-09-103015-voor-bijwerken-410.sqlite")));
        QVERIFY(!namen.contains(QStringLiteral("Meststoffen-2026-05-09-103015-voor-bijwerken-405.sqlite")));
        QCOMPARE(namen.last(), QStringLiteral("Meststoffen-2026-05-03-093015.sqlite"));
        QVERIFY(QFileInfo::exists(BackupMap(db.bestand()) + QStringLiteral("/eigen-kopie.sqlite")));
    }

    // A backup that cannot be written is a warning: the start goes on, nothing half is left.
    void mislukteBackupIsWaarschuwing() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        QVERIFY(map.schrijfBestand(QStringLiteral("ADSData/backup"), "geen map"));
        Database db(QStringLiteral("t_mislukt"));
        QVERIFY(db.open(map.pad()));
        QString fout, waarschuwing;
        QVERIFY(ControleerDatabaseBijStart(db, Op(3), fout, waarschuwing));
        QVERIFY(fout.isEmpty());
        QVERIFY2(waarschuwing.startsWith(
                     QStringLiteral("Er kon geen reservekopie van de database worden gemaakt")),
                 qPrintable(waarschuwing));
        QVERIFY(waarschuwing.contains(u'\n'));
        QVERIFY(NieuwsteBackup(db.bestand()).isEmpty());
    }

    // An upgrade is preceded by a copy of the database as it was.
    void backupVoorBijwerken() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("t_bijwerken"));
        QVERIFY(db.open(map.pad()));
        QVERIFY(db.voerUit(QStringLiteral("UPDATE Adres SET VersieInteger = 410")));
        bool lGedraaid = false;
        const VersieControle v = ControleerVersie(
            db, map.pad(),
            [&](int) {
                lGedraaid = true;
                return db.voerUit(QStringLiteral("UPDATE Adres SET BedrijfsNaam = 'Bijgewerkt'"));
            },
            Op(6));
        QVERIFY(v.lGelukt);
        QVERIFY(lGedraaid);
        QVERIFY(v.sWaarschuwing.isEmpty());
        const QString backup = NieuwsteBackup(db.bestand());
        QVERIFY(backup.endsWith(QStringLiteral("-voor-bijwerken-410.sqlite")));
        Database kopie(QStringLiteral("t_voor"));
        QVERIFY(kopie.openBestand(backup));
        QCOMPARE(kopie.eersteWaarde(QStringLiteral("SELECT VersieInteger FROM Adres"))->toInt(), 410);
        QVERIFY(kopie.eersteWaarde(QStringLiteral("SELECT BedrijfsNaam FROM Adres"))->toString() !=
                QStringLiteral("Bijgewerkt"));
    }

    // While the marker file asks for the upgrade at every start, a week of such starts adds one copy
    // before the upgrade and leaves the seven daily ones.
    void werkbijMarkeringMaaktEenKopie() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        QVERIFY(map.schrijfBestand(QStringLiteral("WERKBIJ.$$$"), ""));
        Database db(QStringLiteral("t_markering"));
        QVERIFY(db.open(map.pad()));
        QString fout, waarschuwing;
        for (int dag = 1; dag <= 9; ++dag)
            for (int uur = 8; uur <= 14; ++uur) {
                QVERIFY(ControleerDatabaseBijStart(db, Op(dag, uur), fout, waarschuwing));
                const VersieControle v = ControleerVersie(
                    db, map.pad(), [](int) { return true; }, Op(dag, uur));
                QVERIFY(v.lGelukt && v.lWerkbijGedraaid);
                QVERIFY2(v.sWaarschuwing.isEmpty(), qPrintable(v.sWaarschuwing));
            }
        QVERIFY2(waarschuwing.isEmpty(), qPrintable(waarschuwing));
        const QStringList namen = Namen(Backups(db.bestand()));
        QCOMPARE(namen.size(), iBewaardeBackups + 1);
        QCOMPARE(namen.filter(QStringLiteral("voor-bijwerken")),
                 QStringList{QStringLiteral("Meststoffen-2026-05-01-083015-voor-bijwerken-420.sqlite")});
        QCOMPARE(namen.first(), QStringLiteral("Meststoffen-2026-05-09-083015.sqlite"));
    }

    // A start refused because the file is empty or no database of this program makes no "backup"
    // and deletes none: after a week of such starts the good copies are all there.
    void geenKopieVanVreemdBestand_data() {
        QTest::addColumn<QByteArray>("sql"); // empty: a file of 0 bytes
        QTest::newRow("leeg bestand") << QByteArray();
        QTest::newRow("vreemde database") << QByteArray("CREATE TABLE Boekhouding (Bedrag double)");
    }
    void geenKopieVanVreemdBestand() {
        QFETCH(QByteArray, sql);
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        QStringList goed;
        {
            Database db(QStringLiteral("t_goed"));
            QVERIFY(db.open(map.pad()));
            QString fout;
            for (int dag = 1; dag <= iBewaardeBackups; ++dag)
                QVERIFY2(MaakDagelijkseBackup(db, Op(dag), fout), qPrintable(fout));
            goed = Namen(Backups(db.bestand()));
        }
        QVERIFY(QFile::remove(map.databasePad()));
        QVERIFY(map.schrijfBestand(QStringLiteral("ADSData/Meststoffen.sqlite"), QByteArray()));
        Database db(QStringLiteral("t_vreemd"));
        QVERIFY(db.open(map.pad()));
        if (!sql.isEmpty())
            QVERIFY(db.voerUit(QString::fromLatin1(sql)));
        for (int dag = 10; dag <= 17; ++dag) {
            QString fout, waarschuwing;
            ControleerDatabaseBijStart(db, Op(dag), fout, waarschuwing);
            QVERIFY(!ControleerVersie(
                         db, map.pad(), [](int) { return true; }, Op(dag))
                         .lGelukt);
            QVERIFY2(waarschuwing.contains(QStringLiteral("geen database van dit programma")),
                     qPrintable(waarschuwing));
        }
        QCOMPARE(Namen(Backups(db.bestand())), goed);
    }

    // A temporary backup left by a copy that was cut off goes at the next start; one that is
    // being written (touched just now) stays.
    void oudeTijdelijkeKopieOpgeruimd() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("t_tijdelijk"));
        QVERIFY(db.open(map.pad()));
        QVERIFY(QDir().mkpath(BackupMap(db.bestand())));
        const QString oud =
            BackupMap(db.bestand()) + QStringLiteral("/Meststoffen-2026-05-01-093015.sqlite.tmp");
        const QString vers =
            BackupMap(db.bestand()) + QStringLiteral("/Meststoffen-2026-05-02-093015.sqlite.tmp");
        QVERIFY(map.schrijfBestand(QStringLiteral("ADSData/backup/") + QFileInfo(oud).fileName(),
                                   QByteArray(4096, 'x')));
        QVERIFY(map.schrijfBestand(QStringLiteral("ADSData/backup/") + QFileInfo(vers).fileName(), "y"));
        {
            QFile f(oud);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
        }
        QString fout;
        QVERIFY(MaakDagelijkseBackup(db, Op(3), fout));
        QVERIFY(!QFileInfo::exists(oud));
        QVERIFY(QFileInfo::exists(vers));
    }

    // A program folder shared by two accounts: the first one's backup folder lets the second add
    // its daily copy whatever the first one's umask; a folder the second may not write in is said
    // so, naming it, and not blamed on the disk.
    void tweedeAccount_data() {
        QTest::addColumn<bool>("mapAfgesloten");
        QTest::newRow("map van het programma") << false;
        QTest::newRow("map alleen voor de eigenaar") << true;
    }
    void tweedeAccount() {
        QFETCH(bool, mapAfgesloten);
        if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("needs root and setpriv to act as a second account");
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        const mode_t oudeMasker = ::umask(022);
        {
            Database db(QStringLiteral("t_eerste"));
            QVERIFY(db.open(map.pad()));
            QString fout;
            QVERIFY2(MaakDagelijkseBackup(db, Op(3), fout), qPrintable(fout));
        }
        ::umask(oudeMasker);
        const QString backup = BackupMap(map.databasePad());
        QCOMPARE(QFileInfo(backup).permissions() & QFile::WriteOther, QFile::WriteOther);
        if (mapAfgesloten)
            QVERIFY(::chmod(QFile::encodeName(backup).constData(), 0755) == 0); // as an older version left it
        // The shared folder itself is open to both.
        for (const QString& p : {map.pad(), map.dir.filePath(QStringLiteral("ADSData"))})
            QVERIFY(::chmod(QFile::encodeName(p).constData(), 0777) == 0);
        QVERIFY(::chmod(QFile::encodeName(map.databasePad()).constData(), 0666) == 0);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MESTSTOF_TWEEDE_ACCOUNT_MAP"), map.pad());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("setpriv"), {"--reuid=65534", "--regid=65534", "--clear-groups",
                                            QCoreApplication::applicationFilePath(), "alsTweedeAccount"});
        QVERIFY(p.waitForFinished(60000));
        const QString uit = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        QVERIFY2(p.exitCode() == 0, qPrintable(uit));
        const QString fout = uit.section(QStringLiteral("FOUT<"), 1).section(QStringLiteral(">FOUT"), 0, 0);
        if (!mapAfgesloten) {
            QVERIFY2(fout.isEmpty(), qPrintable(uit));
            QCOMPARE(Backups(map.databasePad()).size(), 2);
            return;
        }
        QVERIFY2(
            fout.contains(
                QStringLiteral("U mag niet schrijven in de map %1").arg(QDir::toNativeSeparators(backup))),
            qPrintable(uit));
        QVERIFY2(!fout.contains(QStringLiteral("ruimte")) && !fout.contains(QStringLiteral("unable to open")),
                 qPrintable(fout));
        QCOMPARE(Backups(map.databasePad()).size(), 1);
    }
    // The second account's side of tweedeAccount (run by it under setpriv; skipped otherwise).
    void alsTweedeAccount() {
        const QString pad = qEnvironmentVariable("MESTSTOF_TWEEDE_ACCOUNT_MAP");
        if (pad.isEmpty())
            QSKIP("run by tweedeAccount");
        Database db(QStringLiteral("t_tweede"));
        QVERIFY2(db.open(pad), qPrintable(db.foutmelding()));
        QString fout;
        MaakDagelijkseBackup(db, Op(4), fout);
        std::printf("FOUT<%s>FOUT\n", fout.toUtf8().constData());
    }
};

QTEST_GUILESS_MAIN(TstBackup)
#include "tst_backup.moc"
