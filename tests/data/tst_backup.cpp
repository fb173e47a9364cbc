// Daily backups and the backup before an upgrade: whole copies, seven kept, never a stop.
#include <QtTest>

#include "Backup.h"
#include "Database.h"
#include "Opstarten.h"
#include "helper_fixture.h"

namespace {
// A fixed moment in May 2026: Op(3) is 3 May 09:30:15, which shows up in a backup's name as
// 2026-05-03-093015.
QDateTime Op(int dag, int uur = 9) {
    return QDateTime(QDate(2026, 5, dag), QTime(uur, 30, 15));
}

// Drops the folder part, which differs per run because the program folder is temporary, so names
// can be compared literally.
QStringList Namen(const QStringList& paden) {
    QStringList res;
    for (const QString& p : paden)
        res << QFileInfo(p).fileName();
    return res;
}
} // namespace

// Each test has its own program folder and connection name, so no backups carry over from one to
// the next. The moment is passed into every call, so days pass without waiting for the real clock.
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
        // The start check itself makes the first backup of the day; the direct call below must
        // then find it.
        QVERIFY(ControleerDatabaseBijStart(db, Op(3), fout, waarschuwing));
        QVERIFY2(waarschuwing.isEmpty(), qPrintable(waarschuwing));
        // Starts as true, so the false checked below can only come from the call having set it.
        bool lGemaakt = true;
        QVERIFY(MaakDagelijkseBackup(db, Op(3, 17), fout, &lGemaakt));
        QVERIFY(!lGemaakt);
        // The name carries 09:30:15, so the one copy is from the morning and the 17:30 call added
        // nothing.
        QCOMPARE(Namen(Backups(db.bestand())),
                 QStringList{QStringLiteral("Meststoffen-2026-05-03-093015.sqlite")});
        QCOMPARE(QFileInfo(NieuwsteBackup(db.bestand())).absolutePath(),
                 QDir(map.pad()).absoluteFilePath(QStringLiteral("ADSData/backup")));
        QVERIFY(MaakDagelijkseBackup(db, Op(4), fout, &lGemaakt));
        QVERIFY(lGemaakt);

        // The copy is a sound database with the same rows.
        Database kopie(QStringLiteral("t_kopie"));
        // The list runs from newest to oldest, so last() is the copy of 3 May, not the one just
        // made.
        QVERIFY2(kopie.openBestand(Backups(db.bestand()).last()), qPrintable(kopie.foutmelding()));
        QCOMPARE(kopie.eersteWaarde(QStringLiteral("SELECT count(*) FROM History"))->toInt(),
                 db.eersteWaarde(QStringLiteral("SELECT count(*) FROM History"))->toInt());
        // No temporary file stays behind.
        QCOMPARE(QDir(BackupMap(db.bestand())).entryList(QDir::Files).size(), 2);
    }

    // Only the newest seven backups stay; other files in the folder are left alone.
    void zevenBewaard() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("t_zeven"));
        QVERIFY(db.open(map.pad()));
        QVERIFY(QDir().mkpath(BackupMap(db.bestand())));
        QVERIFY(map.schrijfBestand(QStringLiteral("ADSData/backup/eigen-kopie.sqlite"), "x"));
        QString fout;
        // Nine daily copies and one before an upgrade make ten. The three oldest, of 1, 2 and 3
        // May, must go, which leaves 4 May as the last name.
        for (int dag = 1; dag <= 9; ++dag)
            QVERIFY2(MaakDagelijkseBackup(db, Op(dag), fout), qPrintable(fout));
        QVERIFY(MaakBackup(db, Op(9, 10), QStringLiteral("voor-bijwerken"), fout));
        const QStringList namen = Namen(Backups(db.bestand()));
        QCOMPARE(namen.size(), iBewaardeBackups);
        // Both copies of 9 May stay: the one of 10:30 sorts before the one of 09:30, and the one
        // with a suffix counts towards the same limit.
        QCOMPARE(namen.first(), QStringLiteral("Meststoffen-2026-05-09-103015-voor-bijwerken.sqlite"));
        QCOMPARE(namen.last(), QStringLiteral("Meststoffen-2026-05-04-093015.sqlite"));
        QVERIFY(QFileInfo::exists(BackupMap(db.bestand()) + QStringLiteral("/eigen-kopie.sqlite")));
    }

    // A backup that cannot be written is a warning: the start goes on, nothing half is left.
    void mislukteBackupIsWaarschuwing() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        // A plain file takes the name of the backup folder, so the folder cannot be made. Unlike
        // withdrawn write permission, this also stops a run as root.
        QVERIFY(map.schrijfBestand(QStringLiteral("ADSData/backup"), "geen map"));
        Database db(QStringLiteral("t_mislukt"));
        QVERIFY(db.open(map.pad()));
        QString fout, waarschuwing;
        // The failure must arrive in waarschuwing alone: the check still returns true and fout
        // stays empty.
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
        // The lowered version number makes ControleerVersie run the upgrade step given below.
        QVERIFY(db.voerUit(QStringLiteral("UPDATE Adres SET VersieInteger = 410")));
        bool lGedraaid = false;
        const VersieControle v = ControleerVersie(
            db, map.pad(),
            [&](int) {
                // Stands in for the real upgrade: it records that it ran and leaves a visible
                // change in BedrijfsNaam.
                lGedraaid = true;
                return db.voerUit(QStringLiteral("UPDATE Adres SET BedrijfsNaam = 'Bijgewerkt'"));
            },
            Op(6));
        QVERIFY(v.lGelukt);
        QVERIFY(lGedraaid);
        QVERIFY(v.sWaarschuwing.isEmpty());
        const QString backup = NieuwsteBackup(db.bestand());
        QVERIFY(backup.endsWith(QStringLiteral("-voor-bijwerken.sqlite")));
        Database kopie(QStringLiteral("t_voor"));
        QVERIFY(kopie.openBestand(backup));
        // Version 410 and a company name other than Bijgewerkt together show that the copy was
        // taken before the step changed the database.
        QCOMPARE(kopie.eersteWaarde(QStringLiteral("SELECT VersieInteger FROM Adres"))->toInt(), 410);
        QVERIFY(kopie.eersteWaarde(QStringLiteral("SELECT BedrijfsNaam FROM Adres"))->toString() !=
                QStringLiteral("Bijgewerkt"));
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstBackup)
#include "tst_backup.moc"
