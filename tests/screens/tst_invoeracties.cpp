// The "&Invoer" items: F1 to F5 reload the working set, take the screen's snapshot and show it
// modally; F7 reloads without a screen and replaces values typed but not saved.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "InvoerActies.h"
#include "TcxControls.h"
#include "helper_omgeving.h"

class TstInvoerActies : public QObject {
    Q_OBJECT
private slots:
    void menuEnToetsen();
};

void TstInvoerActies::menuEnToetsen() {
    SchermOmgeving o;
    o.laadDemo();
    QMainWindow hoofd;
    QMenu* invoer = hoofd.menuBar()->addMenu("&Invoer");
    QAction* einde = invoer->addAction("&Einde");
    const InvoerActies acties = VoegInvoerActiesToe(hoofd, *invoer, einde, *o.ws, *o.s);
    QStringList teksten;
    for (QAction* a : invoer->actions())
        teksten << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(teksten, (QStringList{"Standaard voedingsoplossing", "Teeltaanpassing / DruppelEC",
                                   "Analyse Bron-/Leidingwater", "Drainwater analyse",
                                   "Gietwatersamenstelling in %", "-", "&Einde"}));
    QCOMPARE(acties.scherm[3]->shortcut(), QKeySequence(Qt::Key_F4));
    hoofd.show();
    QVERIFY(QTest::qWaitForWindowActive(&hoofd));

    // A value typed on F4 and not saved: F7 reloads it from the database.
    o.s->F4->zetGetal("NO3_S4", 99);
    QTest::keyClick(&hoofd, Qt::Key_F7);
    QCOMPARE(o.s->F4->getal("NO3_S4"), 24.0);

    // F4 opens modally with a fresh snapshot; the screen closes again through its close checks.
    o.s->F4->zetGetal("NO3_S4", 99);
    bool modaal = false, gelijk = false;
    QTimer::singleShot(0, this, [&] {
        modaal = o.s->F4->isModal() && o.s->F4->isVisible();
        gelijk = !o.s->F4->verschilt() && o.s->F4->getal("NO3_S4") == 24.0;
        o.s->F4->reject();
    });
    QTest::keyClick(&hoofd, Qt::Key_F4);
    QVERIFY(modaal);
    QVERIFY(gelijk);
    QVERIFY(!o.s->F4->isVisible());
}

QTEST_MAIN(TstInvoerActies)
#include "tst_invoeracties.moc"
