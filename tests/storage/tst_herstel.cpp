// The rescue of a damaged database, tried on every page of the install database: what is recovered
// is compared row by row with the sound file, what is lost is counted, and the damaged file is kept.
#include <QtTest>

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "Database.h"
#include "Herstel.h"
#include "helper_fixture.h"

namespace {

int PaginaGrootte(const QString& pad) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray kop = f.read(100);
    return (uchar(kop[16]) << 8) | uchar(kop[17]);
}

QByteArray Hash(const QString& pad) {
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// Two files side by side on one connection: the recovered one as main, the sound one as "goed".
struct Vergelijker {
    QString naam;
    Vergelijker(const QString& hersteld, const QString& goed, const QString& sNaam) : naam(sNaam) {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
        d.setDatabaseName(hersteld);
        lOpen = d.open();
        QSqlQuery q(d);
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS goed"));
        q.addBindValue(goed);
        lOpen = lOpen && q.exec();
    }
    ~Vergelijker() {
        QSqlDatabase::database(naam, false).close();
        QSqlDatabase::removeDatabase(naam);
    }
    qint64 waarde(const QString& sql) const {
        QSqlQuery q(QSqlDatabase::database(naam, false));
        return q.exec(sql) && q.next() ? q.value(0).toLongLong() : -1;
    }
    QStringList lijst(const QString& sql) const {
        QStringList res;
        QSqlQuery q(QSqlDatabase::database(naam, false));
        if (q.exec(sql))
            while (q.next())
                res << q.value(0).toString();
        return res;
    }
    bool lOpen = false;
};

} // namespace

class TstHerstel : public QObject {
    Q_OBJECT

private slots:
    void elkePaginaBeschadigd_data() {
        QTest::addColumn<int>("pagina");
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        const int n = int(QFileInfo(map.databasePad()).size() / PaginaGrootte(map.databasePad()));
        QVERIFY(n > 10);
        for (int p = 1; p <= n; ++p)
            QTest::addRow("pagina %d", p) << p;
    }
    // Whatever page is damaged: either the rescue says it can do nothing and leaves the file as it
    // is, or every row it brings back is the sound file's row, what it counts as lost plus what it
    // brings back is what there was, and tables the damage did not reach come back whole.
    void elkePaginaBeschadigd() {
        QFETCH(int, pagina);
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        const QString pad = map.databasePad();
        const QString goed = map.dir.filePath(QStringLiteral("goed.sqlite"));
        QVERIFY(QFile::copy(pad, goed));
        QVERIFY(BederfPaginaWillekeurig(pad, pagina));
        const QByteArray beschadigd = Hash(pad);
        const QDateTime nu(QDate(2026, 5, 4), QTime(10, 11, 12));

        const HerstelVerslag v = HerstelDatabase(pad, nu);
        if (!v.lGelukt) {
            // Only a schema that cannot be read leaves nothing to rescue; the file stays as it was.
            QVERIFY2(v.sFout.contains(QStringLiteral("inhoudsopgave")), qPrintable(v.sFout));
            QCOMPARE(Hash(pad), beschadigd);
            QVERIFY(!QFileInfo::exists(BeschadigdBewaarPad(pad, nu)));
            QVERIFY(!QFileInfo::exists(pad + QStringLiteral(".herstel.tmp")));
            return;
        }
        QCOMPARE(v.sBeschadigdBewaard, BeschadigdBewaarPad(pad, nu));
        QCOMPARE(Hash(v.sBeschadigdBewaard), beschadigd);

        Vergelijker c(pad, goed, QStringLiteral("t_vergelijk_%1").arg(pagina));
        QVERIFY(c.lOpen);
        QCOMPARE(c.lijst(QStringLiteral("PRAGMA main.integrity_check")), QStringList{QStringLiteral("ok")});
        const QString schema =
            QStringLiteral("SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM %1 "
                           "WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name");
        QCOMPARE(c.lijst(schema.arg(QStringLiteral("main.sqlite_master"))),
                 c.lijst(schema.arg(QStringLiteral("goed.sqlite_master"))));
        QCOMPARE(c.waarde(QStringLiteral("PRAGMA main.user_version")),
                 c.waarde(QStringLiteral("PRAGMA goed.user_version")));

        // The damaged page of the sound file: a leaf of a table loses its own rows and no others.
        const QStringList blad = c.lijst(
            QStringLiteral(
                "SELECT name || ' ' || ncell FROM dbstat('goed') WHERE pageno = %1 AND pagetype = 'leaf' "
                "AND name IN (SELECT name FROM goed.sqlite_master WHERE type = 'table')")
                .arg(pagina));
        QStringList tabellen = c.lijst(QStringLiteral(
            "SELECT name FROM goed.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        QCOMPARE(qsizetype(v.tabellen.size()), tabellen.size());
        for (const HerstelTabel& t : v.tabellen) {
            QVERIFY(tabellen.contains(t.naam));
            const qint64 iGoed = c.waarde(QStringLiteral("SELECT count(*) FROM goed.\"%1\"").arg(t.naam));
            const qint64 iHersteld = c.waarde(QStringLiteral("SELECT count(*) FROM main.\"%1\"").arg(t.naam));
            QCOMPARE(iHersteld, t.iHersteld);
            // Row by row, rowid included: nothing made up, nothing changed.
            QCOMPARE(c.waarde(QStringLiteral("SELECT count(*) FROM (SELECT rowid, * FROM main.\"%1\" EXCEPT "
                                             "SELECT rowid, * FROM goed.\"%1\")")
                                  .arg(t.naam)),
                     0);
            if (t.lVolledig)
                QCOMPARE(iHersteld, iGoed);
            if (blad.size() == 1 && blad.first().section(u' ', 0, 0) == t.naam)
                QCOMPARE(iHersteld, iGoed - blad.first().section(u' ', 1).toLongLong());
            else if (!blad.isEmpty())
                QCOMPARE(iHersteld, iGoed);
            if (t.iVerloren >= 0)
                QCOMPARE(iHersteld + t.iVerloren, iGoed);
        }
        QVERIFY(v.tekst().contains(QDir::toNativeSeparators(v.sBeschadigdBewaard)));
    }

    // A register index damaged: the rows themselves are all there, so nothing is lost and the index
    // is built afresh.
    void beschadigdeIndexVerliestNiets() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        const int iIndex = WortelPagina(map.databasePad(), QStringLiteral("NUMMER"));
        QVERIFY(iIndex > 1);
        QVERIFY(BederfPaginaWillekeurig(map.databasePad(), iIndex));
        const HerstelVerslag v = HerstelDatabase(map.databasePad(), QDateTime::currentDateTime());
        QVERIFY2(v.lGelukt, qPrintable(v.sFout));
        for (const HerstelTabel& t : v.tabellen) {
            QVERIFY2(t.lVolledig, qPrintable(t.naam));
            QCOMPARE(t.iVerloren, 0);
        }
        QVERIFY2(v.tekst().contains(QStringLiteral("History: 12 rijen hersteld, niets verloren")),
                 qPrintable(v.tekst()));
        Database db(QStringLiteral("t_index_na"));
        QVERIFY(db.open(map.pad()));
        QVERIFY2(db.controleerIntegriteit(), qPrintable(db.foutmelding()));
    }
};

QTEST_GUILESS_MAIN(TstHerstel)
#include "tst_herstel.moc"
