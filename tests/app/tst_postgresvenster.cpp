// The main window on a shared database whose server goes away while F1 is open: one message, the
// screen usable and unchanged, the status bar saying that it connects again; once the server is
// back the connection and the crop's lock are made again and F1's save stores the change. Runs a
// PostgreSQL server of its own (scripts/pg-cluster), so the stop disturbs no other test.
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QtTest>

#include "Database.h"
#include "DatabaseKeuze.h"
#include "EigenPostgres.h"
#include "GewasLock.h"
#include "IniBestand.h"
#include "InvoerActies.h"
#include "Meldingen.h"
#include "PostgresOvername.h"
#include "TcxControls.h"
#include "TfF1.h"
#include "TfInvoerSchermen.h"
#include "TfMAIN.h"
#include "Werkset.h"
#include "helper_commando.h"
#include "helper_hoofdvenster.h"
#include "helper_map.h"

class TstPostgresVenster : public QObject {
    Q_OBJECT
private slots:
    void serverWegTijdensF1();
};

void TstPostgresVenster::serverWegTijdensF1() {
    EigenPostgres server;
    QVERIFY(server.gestart());
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    QVERIFY(SchrijfIniWaarde(map, QStringLiteral("AktiefGewas"), QStringLiteral("TOMAAT")));
    {
        QString fout;
        Database beheer(QStringLiteral("beheer"));
        QVERIFY(beheer.openPostgres(*LeesPostgresUrl(server.aanduiding(QStringLiteral("postgres")), fout)));
        QVERIFY(beheer.voerUit(QStringLiteral("CREATE DATABASE venster")));
        Database doel(QStringLiteral("vullen"));
        QVERIFY(doel.openPostgres(*LeesPostgresUrl(server.aanduiding(QStringLiteral("venster")), fout)));
        const Overname o = KopieerNaarPostgres(DatabaseBestand(map), doel,
                                               QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite"));
        QVERIFY2(o.lGelukt, qPrintable(o.sFout));
    }
    ZetDatabaseOptie(server.aanduiding(QStringLiteral("venster")));
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QVERIFY(StartHoofdvenster(w, false));
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Database& db = w.werkset().database();
    QVERIFY(db.isPostgres());
    QVERIFY(m.gezien.empty());

    TfF1& f1 = *w.schermen().F1;
    const double kali = f1.getal(QStringLiteral("K_S1"));
    QString statusTijdensStoring;
    std::size_t iMeldingenTijdensStoring = 0;
    bool lTerug = false;
    // Runs once F1 is on screen (its opening reads the set first).
    std::function<void()> opF1;
    opF1 = [&] {
        if (!f1.isVisible()) {
            QTimer::singleShot(10, this, opF1);
            return;
        }
        QVERIFY(server.pauzeer());
        // Typed and left, as a user does: leaving the field reads and calculates again.
        QVERIFY(QTest::qWaitForWindowActive(&f1));
        TcxCurrencyEdit* veld = f1.veld(QStringLiteral("K_S1"));
        veld->setFocus();
        veld->selectAll();
        QTest::keyClicks(veld, QLocale().toString(kali + 2.5));
        QVERIFY(veld->verlaat());
        // Every activation of F1 reads its row again; each one meets the lost connection.
        for (int i = 0; i < 4; ++i) {
            QEvent actief(QEvent::WindowActivate);
            QApplication::sendEvent(&f1, &actief);
            QTest::qWait(50);
        }
        iMeldingenTijdensStoring = m.gezien.size();
        statusTijdensStoring = w.statusBar()->currentMessage();
        QVERIFY(server.hervat());
        // The window tries again every second: the connection and the lock come back by themselves.
        for (int i = 0; i < 60 && db.verbroken(); ++i)
            QTest::qWait(100);
        lTerug = !db.verbroken();
        f1.reject(); // save and close
        if (f1.isVisible())
            f1.done(QDialog::Rejected);
    };
    QTimer::singleShot(0, this, opF1);
    w.invoerActies().scherm.at(0)->trigger();
    QCOMPARE(iMeldingenTijdensStoring, std::size_t(1));
    QVERIFY2(QString::fromStdString(m.gezien[0].tekst).contains(QStringLiteral("is verbroken")),
             m.gezien[0].tekst.c_str());
    QCOMPARE(statusTijdensStoring, QStringLiteral("Verbinding met de database verbroken; opnieuw verbinden…"));
    QVERIFY(lTerug);
    QVERIFY(w.statusBar()->currentMessage().isEmpty());
    QCOMPARE(m.gezien.size(), std::size_t(1));
    const auto opgeslagen = db.eersteWaarde(
        QStringLiteral("SELECT K FROM History WHERE Gewas = 'TOMAAT' AND SchermNummer = 0 AND Datum = ?"),
        {QDate::currentDate()});
    QVERIFY2(opgeslagen, qPrintable(db.foutmelding()));
    QCOMPARE(opgeslagen->toDouble(), kali + 2.5);
    // The crop is held again: another workstation is refused.
    GescripteMeldingen ander;
    GewasLock andere(map);
    QVERIFY(andere.IsGewasInGebruik(QStringLiteral("TOMAAT"), ander));
    w.close();
    ZetDatabaseOptie(QString());
}

QTEST_MAIN(TstPostgresVenster)
#include "tst_postgresvenster.moc"
