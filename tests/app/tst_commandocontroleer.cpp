// `meststof controleer` run as a process: reads the whole database on request and says whether it
// is sound; a damaged file is named with its newest backup and nothing in the folder changes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "helper_commando.h"
#include "helper_map.h"

class TstCommandoControleer : public QObject {
    Q_OBJECT

private slots:
    void controleer_data() {
        QTest::addColumn<bool>("bederf");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("in orde") << false << QStringList{} << 0 << "is gecontroleerd en in orde";
        QTest::newRow("pagina beschadigd") << true << QStringList{} << 2 << "is beschadigd en wordt niet gebruikt";
        QTest::newRow("onbekende optie") << false << QStringList{"--snel"} << 2 << "kent geen opties";
    }
    void controleer() {
        QFETCH(bool, bederf);
        QFETCH(QStringList, extra);
        QFETCH(int, status);
        QFETCH(QString, tekst);
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        const QString db = DatabaseBestand(map);
        if (bederf) {
            // A page past the schema, as a disk fault would leave it: the root page of a legacy
            // table, which a start never reads.
            const int iWortel =
                EersteWaardeVan(map, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Dumgrafiek'"))
                    .toInt();
            QFile f(db);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const QByteArray kop = f.read(100);
            const int iGrootte = (uchar(kop[16]) << 8) | uchar(kop[17]);
            const qint64 iPaginas = f.size() / iGrootte;
            QVERIFY(iPaginas > 4 && iWortel > 1 && iWortel <= iPaginas);
            QVERIFY(f.seek(qint64(iWortel - 1) * iGrootte));
            f.write(QByteArray(iGrootte, 'Z'));
        }
        const QByteArray voor = BestandHash(db);
        const Uitvoer u = DraaiProgramma(QStringList{"--map", map, "controleer"} + extra, true);
        QCOMPARE(u.status, status);
        QVERIFY2((status == 0 ? u.uit : u.fout).contains(tekst), qPrintable(u.uit + u.fout));
        if (status != 0)
            QVERIFY(u.uit.isEmpty());
        QCOMPARE(BestandHash(db), voor);
    }
};

QTEST_GUILESS_MAIN(TstCommandoControleer)
#include "tst_commandocontroleer.moc"
