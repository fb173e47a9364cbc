// A damaged, busy or strange database is said so and never silently used; a failed savepoint
// never lets partial work through.
#include <QtTest>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "Backup.h"
#include "Database.h"
#include "IniBestand.h"
#include "Opstarten.h"
#include "Tabellen.h"
#include "helper_fixture.h"

namespace {

// Overwrites one page of an SQLite file with rubbish and bumps the change counter, so that no
// connection keeps using a cached copy of it.
bool BederfPagina(const QString& pad, int iPagina) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray kop = f.read(100);
    const int iGrootte = (uchar(kop[16]) << 8) | uchar(kop[17]);
    if (!f.seek(qint64(iPagina - 1) * iGrootte) || f.write(QByteArray(iGrootte, '\x5a')) != iGrootte)
        return false;
    quint32 teller = (uchar(kop[24]) << 24) | (uchar(kop[25]) << 16) | (uchar(kop[26]) << 8) | uchar(kop[27]);
    ++teller;
    const char nieuw[4] = {char(teller >> 24), char(teller >> 16), char(teller >> 8), char(teller)};
    return f.seek(24) && f.write(nieuw, 4) == 4;
}

// A second program holding the database: its own connection with a lock taken by sBegin.
struct AnderProgramma {
    QString naam = QStringLiteral("ander_programma");
    AnderProgramma(const QString& pad, const QString& sBegin) {
        QSqlDatabase verb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
        verb.setDatabaseName(pad);
        lGelukt = verb.open() && QSqlQuery(verb).exec(sBegin);
    }
    ~AnderProgramma() {
        {
            QSqlDatabase verb = QSqlDatabase::database(naam, false);
            QSqlQuery(verb).exec(QStringLiteral("ROLLBACK"));
            verb.close();
        }
        QSqlDatabase::removeDatabase(naam);
    }
    bool lGelukt = false;
};

int Aantal(Database& db, const QString& sql) {
    const auto w = db.eersteWaarde(sql);
    return w ? w->toInt() : -1;
}

} // namespace

class TstBeschadigd : public QObject {
    Q_OBJECT

private slots:
    void beschadigdeDatabaseWordtGeweigerd_data() {
        QTest::addColumn<bool>("metBackup");
        QTest::newRow("met reservekopie") << true;
        QTest::newRow("zonder reservekopie") << false;
    }
    // One page of the file overwritten: the full check refuses it (open() reads only what it needs),
    // says so in Dutch with the technical text on its own line, and names the newest backup.
    void beschadigdeDatabaseWordtGeweigerd() {
        QFETCH(bool, metBackup);
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        QString backup;
        if (metBackup) {
            Database db(QStringLiteral("t_backup"));
            QVERIFY(db.open(map.pad()));
            QString fout;
            QVERIFY2(MaakBackup(db, QDateTime(QDate(2026, 3, 1), QTime(8, 0)), {}, fout), qPrintable(fout));
            backup = NieuwsteBackup(db.bestand());
        }
        QVERIFY(BederfPagina(map.databasePad(), 3));

        Database db(QStringLiteral("t_beschadigd"));
        if (db.open(map.pad())) {
            QVERIFY(!db.controleerIntegriteit());
            QVERIFY(db.beschadigd());
        }
        QCOMPARE(db.foutSoort(), Database::FoutSoort::Beschadigd);
        const QStringList regels = db.foutmelding().split(u'\n');
        QVERIFY2(regels.first().startsWith(QStringLiteral("De database ")) &&
                     regels.first().contains(QStringLiteral("is beschadigd en wordt niet gebruikt")),
                 qPrintable(db.foutmelding()));
        QVERIFY(regels.first().contains(QDir::toNativeSeparators(map.databasePad())));
        if (metBackup)
            QVERIFY2(regels[1].contains(QDir::toNativeSeparators(backup)), qPrintable(db.foutmelding()));
        else
            QVERIFY(regels[1].contains(QStringLiteral("geen reservekopie")));
        // The engine's English is said in Dutch; what remains stands after "Technische melding:".
        QVERIFY2(!db.foutmelding().contains(QStringLiteral("malformed")), qPrintable(db.foutmelding()));
        for (int i = 2; i < regels.size(); ++i)
            QVERIFY2(regels[i].startsWith(QStringLiteral("Technische melding: ")), qPrintable(regels[i]));
    }

    // The whole file is read once a day, at the first start without a backup of that day, and the
    // backup is made of a sound file only; other starts read nothing extra. A damaged file found
    // then stops the start and gets no backup.
    void volledigeControleEenKeerPerDag() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("t_dagelijks"));
        QVERIFY(db.open(map.pad()));
        int iLang = 0;
        const LangWerk teller = [&iLang](const QString& tekst, const std::function<void()>& werk) {
            QVERIFY(!tekst.isEmpty());
            ++iLang;
            werk();
        };
        const QDateTime maandag(QDate(2026, 3, 2), QTime(8, 0));
        QString fout, waarschuwing;
        for (const QDateTime& nu : {maandag, maandag.addSecs(3600), maandag.addSecs(7200)})
            QVERIFY2(ControleerDatabaseBijStart(db, nu, fout, waarschuwing, teller), qPrintable(fout));
        QCOMPARE(iLang, 1);
        QCOMPARE(Backups(db.bestand()).size(), 1);
        QVERIFY(waarschuwing.isEmpty());

        // Tuesday: damaged meanwhile. Opening still works; the check of the day refuses it.
        db.sluit();
        QVERIFY(BederfPagina(map.databasePad(), 3));
        Database beschadigd(QStringLiteral("t_dagelijks2"));
        if (beschadigd.open(map.pad())) {
            QVERIFY(!ControleerDatabaseBijStart(beschadigd, maandag.addDays(1), fout, waarschuwing, teller));
            QCOMPARE(iLang, 2);
        } else {
            fout = beschadigd.foutmelding();
        }
        QVERIFY2(fout.contains(QStringLiteral("is beschadigd en wordt niet gebruikt")), qPrintable(fout));
        QVERIFY(fout.contains(QDir::toNativeSeparators(NieuwsteBackup(map.databasePad()))));
        QCOMPARE(Backups(map.databasePad()).size(), 1); // no copy of the damaged file
    }

    // Another program holding an exclusive lock: a short bounded wait, then one Dutch message that
    // the database is in use, not that it is broken. A reserved lock lets reading through but is
    // seen before the first write.
    void bezetIsNietBeschadigd() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        {
            AnderProgramma ander(map.databasePad(), QStringLiteral("BEGIN EXCLUSIVE"));
            QVERIFY(ander.lGelukt);
            Database db(QStringLiteral("t_bezet"));
            QVERIFY(!db.open(map.pad()));
            QCOMPARE(db.foutSoort(), Database::FoutSoort::Bezet);
            QVERIFY2(db.foutmelding().startsWith(QStringLiteral("De database ")) &&
                         db.foutmelding().contains(QStringLiteral("in gebruik door een ander programma")),
                     qPrintable(db.foutmelding()));
            QVERIFY(!db.foutmelding().contains(QStringLiteral("geen geldige")));
        }
        {
            AnderProgramma ander(map.databasePad(), QStringLiteral("BEGIN IMMEDIATE"));
            QVERIFY(ander.lGelukt);
            Database db(QStringLiteral("t_gereserveerd"));
            QVERIFY2(db.open(map.pad()), qPrintable(db.foutmelding()));
            QVERIFY(db.bezetVoorSchrijven());
            QVERIFY(db.foutmelding().contains(QStringLiteral("in gebruik door een ander programma")));
            QString fout, waarschuwing;
            QVERIFY(!ControleerDatabaseBijStart(db, QDateTime::currentDateTime(), fout, waarschuwing));
            QCOMPARE(fout, db.foutmelding());
            // A write fails as busy with a Dutch message; nothing is kept.
            QVERIFY(!db.voerUit(QStringLiteral("UPDATE Adres SET BedrijfsNaam = 'X'")));
            QCOMPARE(db.foutSoort(), Database::FoutSoort::Bezet);
        }
        Database db(QStringLiteral("t_vrij"));
        QVERIFY(db.open(map.pad()));
        QVERIFY(!db.bezetVoorSchrijven());
        QCOMPARE(Aantal(db, QStringLiteral("SELECT count(*) FROM Adres WHERE BedrijfsNaam = 'X'")), 0);
    }

    // A page of Sg damaged after the start-up check: the snapshot is refused, never cut short.
    void leesfoutHalverwegeGeeftGeenKorteTabel() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("t_leesfout"));
        QVERIFY(db.open(map.pad()));
        const int iVoor = Aantal(db, QStringLiteral("PRAGMA page_count"));
        Transactie t(db);
        for (int i = 0; i < 600; ++i)
            QVERIFY(db.voerUit(
                QStringLiteral("INSERT INTO Sg (RECNO, NAAM, KG, SG, IKG, VAST) VALUES (?, ?, 1, 1, 0, 0)"),
                QVariantList{1000 + i, QStringLiteral("Proefproduct %1 ").arg(i).repeated(8)}));
        QVERIFY(t.commit());
        const int iNa = Aantal(db, QStringLiteral("PRAGMA page_count"));
        QVERIFY(iNa > iVoor + 4);

        SgTabel sg;
        QVERIFY(LaadSgTabel(db, sg));
        QCOMPARE(sg.aantal(), 1599);

        QVERIFY(BederfPagina(map.databasePad(), (iVoor + iNa) / 2));
        QVERIFY(!LaadSgTabel(db, sg));
        QVERIFY(sg.leeg());
        QVERIFY2(db.foutmelding().startsWith(QStringLiteral("Kan de tabel Sg niet")),
                 qPrintable(db.foutmelding()));
    }

    void onmogelijkeSgRij_data() {
        QTest::addColumn<QString>("sql");
        // The schema already refuses a RECNO below 1, twice or not whole.
        QTest::newRow("enorm RECNO") << "UPDATE Sg SET RECNO = 2000000000 WHERE RECNO = 46";
        QTest::newRow("oneindige factor") << "UPDATE Sg SET KG = 1e999 WHERE RECNO = 46";
    }
    // Looked up without sizing by the number, and refused with a Dutch message naming the row.
    void onmogelijkeSgRij() {
        QFETCH(QString, sql);
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("t_sg"));
        QVERIFY(db.open(map.pad()));
        QVERIFY2(db.voerUit(sql), qPrintable(db.foutmelding()));
        SgTabel sg;
        QVERIFY(!LaadSgTabel(db, sg));
        QVERIFY(sg.leeg());
        QVERIFY2(db.foutmelding().startsWith(QStringLiteral("De tabel Sg bevat een onmogelijke rij")),
                 qPrintable(db.foutmelding()));
    }

    // When ROLLBACK TO fails, the RELEASE after it would keep the partial work: the whole
    // transaction is rolled back instead.
    void mislukteRollbackToHoudtNiets() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("t_savepoint"));
        QVERIFY(db.open(map.pad()));
        QString buiten;
        QVERIFY(db.beginSavepoint(buiten));
        QVERIFY(db.voerUit(QStringLiteral("UPDATE Adres SET BedrijfsNaam = 'Buiten'")));
        {
            Transactie t(db);
            QVERIFY(t.actief());
            QVERIFY(db.voerUit(QStringLiteral("UPDATE Adres SET BedrijfsNaam = 'Half'")));
            // The inner savepoint disappears underneath (as after a failed statement of SQLite's own),
            // so the scope's ROLLBACK TO fails.
            QVERIFY(db.voerUit(QStringLiteral("RELEASE SAVEPOINT ms_sp2")));
        }
        db.bevestigSavepoint(buiten); // nothing left to commit
        QCOMPARE(
            Aantal(db, QStringLiteral("SELECT count(*) FROM Adres WHERE BedrijfsNaam IN ('Half', 'Buiten')")),
            0);
    }

    void technischeTekst_data() {
        QTest::addColumn<QString>("zin");
        QTest::addColumn<QString>("technisch");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("schijf vol") << "Kan niet opslaan."
                                    << "database or disk is full Unable to execute statement"
                                    << "Kan niet opslaan.\nDe schijf is vol.";
        QTest::newRow("al gezegd") << "De database x is beschadigd en wordt niet gebruikt."
                                   << "database disk image is malformed Unable to fetch row"
                                   << "De database x is beschadigd en wordt niet gebruikt.";
        QTest::newRow("rest na de vertaling")
            << "De database x is beschadigd en wordt niet gebruikt."
            << "*** in database main ***\nPage 5: btreeInitPage() returns error code 11"
            << "De database x is beschadigd en wordt niet gebruikt.\nTechnische melding: *** in database "
               "main *** "
               "Page 5: btreeInitPage() returns error code 11";
        QTest::newRow("dienst")
            << "Mislukt."
            << "definition of service \"x\" not found"
            << "Mislukt.\nDe dienst \"x\" staat niet in het dienstenbestand van PostgreSQL "
               "(pg_service.conf).";
        QTest::newRow("onbekend") << "Mislukt."
                                  << "no such table: Foo"
                                  << "Mislukt.\nTechnische melding: no such table: Foo";
        QTest::newRow("alleen een code") << "Mislukt."
                                         << "(11)"
                                         << "Mislukt.";
    }
    // The engine's common English in Dutch, said once; what remains after "Technische melding:".
    void technischeTekst() {
        QFETCH(QString, zin);
        QFETCH(QString, technisch);
        QFETCH(QString, verwacht);
        QCOMPARE(Database::MetTechniek(zin, technisch), verwacht);
    }

    void teLangActiefGewasIsGeenGewas() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("t_aktief"));
        QVERIFY(db.open(map.pad()));
        const QString eerste =
            db.eersteWaarde(QStringLiteral("SELECT Gewasnaam FROM Gewas ORDER BY rowid LIMIT 1"))
                ->toString()
                .trimmed()
                .toUpper();
        QVERIFY(db.voerUit(QStringLiteral("INSERT INTO Gewas (Gewasnaam) VALUES (?)"), {QString(70, u'T')}));
        QVERIFY(SchrijfIniWaarde(map.pad(), QStringLiteral("AktiefGewas"), QString(70, u'T')));
        QCOMPARE(BepaalActiefGewas(db, map.pad()), QString(70, u'T'));
        QVERIFY(SchrijfIniWaarde(map.pad(), QStringLiteral("AktiefGewas"), QString(71, u'T')));
        QCOMPARE(BepaalActiefGewas(db, map.pad()), eerste);
    }
};

QTEST_GUILESS_MAIN(TstBeschadigd)
#include "tst_beschadigd.moc"
