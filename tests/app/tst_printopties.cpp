// The main window's print request and error-report item: a report handed to FPrintAanvraag
// reaches the one print options dialog, is exported under the active crop's name and shown; "Mail
// fout rapportage" works from the Help menu.
#include "Meldingen.h"
#include "TfMAIN.h"
#include "TfPrintOpties.h"
#include "helper_map.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Drives a TfMAIN on a program folder made afresh for each test, with a GescripteMeldingen whose
// gezien list holds the messages that came up. The print test replaces the dialog's ShowBladen
// hook, so the exported file name and the caption land in a list instead of a viewer. The mail
// test triggers the menu action and reads back the single message it gives.
class TstPrintOpties : public QObject {
    Q_OBJECT
private slots:
    void printAanvraag() {
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        GescripteMeldingen m;
        TfMAIN w(map, m);
        QVERIFY(w.fPrintOpties && w.FPrintAanvraag);
        w.sActiefGewas = QStringLiteral("TOMAAT");
        const QString exportMap = tmp.filePath(QStringLiteral("export"));
        w.fPrintOpties->FExportMap = exportMap;
        QStringList getoond;
        w.fPrintOpties->ShowBladen = [&](const QString& b, const QString& c) {
            getoond << QFileInfo(b).fileName() << c;
        };
        // The click is queued before the request, because getoond is compared as soon as
        // FPrintAanvraag returns: the timer can only fire in an event loop that runs during that
        // call.
        QTimer::singleShot(0, w.fPrintOpties, [&] { w.fPrintOpties->btnAcrobat->click(); });
        w.FPrintAanvraag(
            [] {
                RapportDocument doc;
                doc.documentNaam = QStringLiteral("Overzicht injectieunit");
                doc.nieuwePagina().tekst(0, 0, QStringLiteral("Recept"));
                return doc;
            },
            QStringLiteral("Overzicht injectieunit"));
        // The file name comes from today's date and the crop set above; the document name appears
        // only as the caption.
        QCOMPARE(getoond,
                 (QStringList{QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + " - TOMAAT.pdf",
                              "Overzicht injectieunit"}));
        QVERIFY(m.gezien.empty());
    }

    void mailFoutRapportage() {
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        GescripteMeldingen m;
        TfMAIN w(map, m);
        QVERIFY(w.actMailFout->isEnabled());
        w.actMailFout->trigger();
        QCOMPARE(m.gezien.size(), size_t(1));
        QCOMPARE(QString::fromStdString(m.gezien[0].tekst),
                 QStringLiteral("Er is geen foutrapportage gevonden."));
    }
};

QTEST_MAIN(TstPrintOpties)
#include "tst_printopties.moc"
