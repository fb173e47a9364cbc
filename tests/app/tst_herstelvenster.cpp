// A later start of the day on a file damaged where the session never reads: the check beside the
// window finds it, the connection takes no more writes, and the rescue is offered; agreed, the
// program goes on with the rescued file and every readable row.
#include "Database.h"
#include "GewasLock.h"
#include "Meldingen.h"
#include "TfMAIN.h"
#include "Werkset.h"
#include "helper_hoofdvenster.h"
#include "helper_map.h"

#include <QDir>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString Tekst(const Melding& m) {
    return QString::fromStdString(m.tekst);
}
} // namespace

class TstHerstelVenster : public QObject {
    Q_OBJECT

private slots:
    void laterStartOpBeschadigdeIndex_data() {
        QTest::addColumn<bool>("herstellen");
        QTest::addColumn<bool>("elders");
        QTest::newRow("herstel geweigerd") << false << false;
        QTest::newRow("herstel aanvaard") << true << false;
        QTest::newRow("aanvaard, elders nog open") << true << true;
    }
    void laterStartOpBeschadigdeIndex() {
        QFETCH(bool, herstellen);
        QFETCH(bool, elders);
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        // The day's first start: the whole file read and the backup of the day made.
        {
            GescripteMeldingen m;
            TfMAIN w(map, m);
            QVERIFY(StartHoofdvenster(w));
            QVERIFY(!w.ControleLoopt());
            w.close();
            QVERIFY2(m.gezien.empty(), m.gezien.empty() ? "" : m.gezien.front().tekst.c_str());
        }
        const int iHistory = EersteWaardeVan(map, QStringLiteral("SELECT count(*) FROM History")).toInt();
        QVERIFY(iHistory > 0);
        QVERIFY(BederfTabel(map, QStringLiteral("NUMMER"))); // an index of the register

        // Another copy of the program holding a crop of this folder.
        GewasLock ander(map);
        StilleMeldingen stil;
        if (elders)
            QVERIFY(!ander.IsGewasInGebruik(QStringLiteral("ANDER"), stil));
        GescripteMeldingen m;
        if (herstellen)
            m.antwoord(MeldAntwoord::Yes);
        TfMAIN w(map, m);
        QSignalSpy klaar(&w, &TfMAIN::ControleKlaar);
        QVERIFY(StartHoofdvenster(w));
        QVERIFY(klaar.count() == 1 || klaar.wait(20000));
        QTRY_VERIFY_WITH_TIMEOUT(!m.gezien.empty(), 10000);
        const QString vraag = Tekst(m.gezien.front());
        QVERIFY2(m.gezien.front().knoppen == MeldKnoppen::YesNo, qPrintable(vraag));
        QVERIFY2(vraag.contains(QStringLiteral("is beschadigd en wordt niet gebruikt")), qPrintable(vraag));
        QVERIFY2(vraag.contains(QDir::toNativeSeparators(map)), qPrintable(vraag)); // the backup is named
        QVERIFY(vraag.contains(QStringLiteral("nieuwe database")));
        const QStringList bewaard = QDir(QFileInfo(DatabaseBestand(map)).absolutePath())
                                        .entryList({"Meststoffen-beschadigd-*.sqlite"});

        Database& db = w.database();
        if (!herstellen) {
            // Nothing more goes into the damaged file: every write, and every save, is refused with
            // the damaged-database message.
            QCOMPARE(int(m.gezien.size()), 1);
            QVERIFY(db.beschadigd());
            QVERIFY(bewaard.isEmpty());
            Transactie t(db);
            QVERIFY(!t.actief());
            QVERIFY2(db.foutmelding().contains(QStringLiteral("is beschadigd")),
                     qPrintable(db.foutmelding()));
            QVERIFY(!db.voerUit(QStringLiteral("UPDATE Adres SET BedrijfsNaam = 'X'")));
            w.close();
            QCOMPARE(
                EersteWaardeVan(map, QStringLiteral("SELECT count(*) FROM Adres WHERE BedrijfsNaam = 'X'"))
                    .toInt(),
                0);
            return;
        }
        if (elders) {
            // The file is not set aside under another copy that still writes to it.
            QTRY_VERIFY_WITH_TIMEOUT(m.gezien.size() >= 2, 10000);
            QVERIFY2(Tekst(m.gezien[1]).contains(QStringLiteral("op een andere werkplek nog geopend")),
                     m.gezien[1].tekst.c_str());
            QVERIFY(bewaard.isEmpty());
            QVERIFY(db.beschadigd());
            w.close();
            return;
        }
        // Agreed: the report of what came back, the damaged file kept, and the program goes on with
        // the rescued file, which takes writes again.
        QTRY_VERIFY_WITH_TIMEOUT(m.gezien.size() >= 2, 10000);
        const QString verslag = Tekst(m.gezien[1]);
        QVERIFY2(verslag.contains(QStringLiteral("History: %1 rijen hersteld, niets verloren").arg(iHistory)),
                 qPrintable(verslag));
        QCOMPARE(bewaard.size(), 1);
        QVERIFY(verslag.contains(bewaard.first()));
        QVERIFY(!db.beschadigd());
        QVERIFY2(db.controleerIntegriteit(), qPrintable(db.foutmelding()));
        QCOMPARE(db.eersteWaarde(QStringLiteral("SELECT count(*) FROM History"))->toInt(), iHistory);
        const auto nieuwste = w.werkset().NieuwsteDatum(QStringLiteral("TOMAAT"));
        QVERIFY(nieuwste && nieuwste->isValid());
        QVERIFY2(db.voerUit(QStringLiteral("UPDATE Adres SET BedrijfsNaam = 'Na herstel'")),
                 qPrintable(db.foutmelding()));
        w.close();
        QCOMPARE(int(m.gezien.size()), 2);
        QCOMPARE(EersteWaardeVan(map, QStringLiteral("SELECT BedrijfsNaam FROM Adres")).toString(),
                 QStringLiteral("Na herstel"));
    }

    // The day's first check finds the damage before the window: recovery is offered at once and,
    // agreed, the start goes on with the recovered file.
    void eersteStartVanDeDag() {
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        const int iHistory = EersteWaardeVan(map, QStringLiteral("SELECT count(*) FROM History")).toInt();
        QVERIFY(BederfTabel(map, QStringLiteral("OpGewasReg")));
        GescripteMeldingen m;
        m.antwoord(MeldAntwoord::Yes);
        TfMAIN w(map, m);
        QVERIFY(StartHoofdvenster(w));
        QVERIFY(m.gezien.size() >= 2);
        QVERIFY(m.gezien[0].knoppen == MeldKnoppen::YesNo);
        QVERIFY2(Tekst(m.gezien[1]).startsWith(QStringLiteral("De database is hersteld")),
                 m.gezien[1].tekst.c_str());
        QVERIFY(!w.database().beschadigd());
        QVERIFY2(w.database().controleerIntegriteit(), qPrintable(w.database().foutmelding()));
        QCOMPARE(w.database().eersteWaarde(QStringLiteral("SELECT count(*) FROM History"))->toInt(),
                 iHistory);
        w.close();
    }
};

QTEST_MAIN(TstHerstelVenster)
#include "tst_herstelvenster.moc"
