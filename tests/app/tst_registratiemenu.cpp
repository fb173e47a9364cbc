// "&Registratie" items 3 to 5 open the target-figure, adjustment and control-table windows.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "Meldingen.h"
#include "TFRegVoor.h"
#include "TfMAIN.h"
#include "helper_map.h"

// Starts the real main window on a temporary program folder and triggers three items of its
// registration menu, one per data row. Each item opens a modal dialog, so a timer queued
// beforehand notes the dialog's name and title and then rejects it. Database values read before
// and after show that merely opening and closing stores nothing.
class TstRegistratieMenu : public QObject {
    Q_OBJECT
private slots:
    void openVensters_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("venster");
        QTest::addColumn<QString>("titel");
        // The number is the index in actRegistratie, which counts from 0, so menu item 3 is index
        // 2.
        QTest::newRow("3 streefcijfers") << 2 << "TfStreefcijfers"
                                         << "Streefcijfers";
        QTest::newRow("4 aanpassingen") << 3 << "TFAanpas"
                                        << "Aanpassingen uitrekenen.";
        QTest::newRow("5 data voor berekening") << 4 << "TFMutTab"
                                                << "Muteer tabel.";
    }
    void openVensters() {
        QFETCH(int, item);
        QFETCH(QString, venster);
        QFETCH(QString, titel);
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        GescripteMeldingen m;
        TfMAIN w(map, m);
        QSignalSpy gereed(&w, &TfMAIN::Gereed);
        // Answers the registration dialog by clicking its accept button and passing on the
        // resulting flag, so the start needs no user.
        w.FToonRegVoor = [](TFRegVoor& dlg) {
            dlg.btnAkkoord->click();
            return dlg.lAKKOORD;
        };
        QVERIFY(w.FormCreate());
        w.show();
        // wait() only sees a signal that arrives from now on; the count covers one already emitted
        // during FormCreate or show.
        QVERIFY(gereed.wait(10000) || gereed.count() == 1);
        // Joins the columns of both tables into one string, so a single comparison covers them.
        const QVariant voor =
            EersteWaardeVan(map, QStringLiteral("SELECT group_concat(NO3 || K || MIN || MAX) FROM "
                                                "Streef, Ctrltab"));
        QVERIFY(w.actRegistratie[item]->isEnabled());
        QString gezien;
        // Has to be queued before the trigger: the dialog keeps trigger() from returning, and this
        // timer fires inside the dialog's own event loop. If no dialog appears, gezien stays empty
        // and the comparison fails.
        QTimer::singleShot(0, this, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                gezien = d->objectName() + u'|' + d->windowTitle();
                d->reject();
            }
        });
        w.actRegistratie[item]->trigger();
        QCOMPARE(gezien, venster + u'|' + titel);
        QVERIFY(m.gezien.empty());
        // Opening and closing without an edit stores nothing.
        QCOMPARE(
            EersteWaardeVan(map, QStringLiteral("SELECT group_concat(NO3 || K || MIN || MAX) FROM Streef, "
                                                "Ctrltab")),
            voor);
    }
};

QTEST_MAIN(TstRegistratieMenu)
#include "tst_registratiemenu.moc"
