// The fertiliser selection from the main window: the menu item, F9 with any modifier and the bar's
// button each open the one selection window once, modally; a crop just made opens it with its
// starting values.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "helper_hoofdvenster.h"
#include "Meldingen.h"
#include "TFRegVoor.h"
#include "TfMAIN.h"
#include "TfSelectieMeststoffen.h"
#include "Werkset.h"
#include "helper_map.h"

namespace {

bool Start(TfMAIN& w) {
    return StartHoofdvenster(w);
}

} // namespace

class TstSelectieMenu : public QObject {
    Q_OBJECT
private slots:
    void opent_data() {
        QTest::addColumn<QString>("hoe");
        QTest::newRow("menu") << "menu";
        QTest::newRow("F9") << "F9";
        QTest::newRow("Ctrl+F9") << "Ctrl+F9";
        QTest::newRow("Shift+Alt+F9") << "Shift+Alt+F9";
        QTest::newRow("knop") << "knop";
    }
    void opent() {
        QFETCH(QString, hoe);
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        GescripteMeldingen m;
        TfMAIN w(map, m);
        QVERIFY(Start(w));
        QVERIFY(w.actSelectie->isEnabled());
        QVERIFY(w.navSelectie->isEnabled());
        const QByteArray voor = [&] {
            QFile f(DatabaseBestand(map));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        // Every time the selection is up modally, it is closed untouched.
        int geopend = 0;
        QTimer sluiter;
        connect(&sluiter, &QTimer::timeout, this, [&] {
            if (QApplication::activeModalWidget() == w.fSelectie && w.fSelectie->isVisible()) {
                ++geopend;
                QVERIFY(!w.fSelectie->lNieuwGewas);
                QCOMPARE(w.fSelectie->FTeller, 0);
                QTest::keyClick(w.fSelectie, Qt::Key_Escape);
            }
        });
        sluiter.start(20);
        if (hoe == QLatin1String("menu"))
            w.actSelectie->trigger();
        else if (hoe == QLatin1String("knop"))
            w.navSelectie->trigger();
        else
            QTest::keySequence(&w, QKeySequence(hoe));
        QTest::qWait(100);
        sluiter.stop();
        QCOMPARE(geopend, 1);
        QVERIFY(!w.fSelectie->isVisible());
        QFile f(DatabaseBestand(map));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), voor);
        QVERIFY(m.gezien.empty());
        w.close();
    }

    // The hook after a new crop opens the selection for it: a brand-new crop gets its starting
    // values, tank B for magnesium nitrate among them.
    void naNieuwGewas() {
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        GescripteMeldingen m;
        TfMAIN w(map, m);
        QVERIFY(Start(w));
        QVERIFY(VoerUitOp(map, QStringLiteral("UPDATE History SET MangnesiumNitr_AB_Keuze = 0")));
        bool nieuw = false;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() == w.fSelectie);
            nieuw = w.fSelectie->lNieuwGewas;
            QTest::keyClick(w.fSelectie, Qt::Key_Escape);
        });
        w.FSelectieNaNieuwGewas(true, false);
        QVERIFY(nieuw);
        QVERIFY(!w.fSelectie->isVisible());
        QCOMPARE(w.werkset().inst.iGetMagnesiumNitraat_AB, 1);
        w.close();
    }
};

QTEST_MAIN(TstSelectieMenu)
#include "tst_selectiemenu.moc"
