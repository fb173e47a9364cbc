/*
 * Checks the scripted message object: queued answers are used first, after that a question gets
 * the default passed with it, and questions and errors alike are recorded in gezien in the order
 * they came.
 */
#include <QtTest>

#include "Meldingen.h"

class TstMeldingen : public QObject {
    Q_OBJECT
private slots:
    void scriptAnswersInOrderThenDefault() {
        GescripteMeldingen m;
        m.antwoord(MeldAntwoord::No);
        QCOMPARE(m.vraag("Wijziging opslaan?", "Vraag", MeldKnoppen::YesNo, MeldAntwoord::Yes),
                 MeldAntwoord::No);
        // The script is used up, so the default Yes comes back.
        QCOMPARE(m.vraag("Nog eens?", "Vraag", MeldKnoppen::YesNo, MeldAntwoord::Yes), MeldAntwoord::Yes);
        m.fout("Kan de gewassen-tabel niet openen!");
        QCOMPARE(int(m.gezien.size()), 3);
        QCOMPARE(QString::fromStdString(m.gezien[0].titel), QStringLiteral("Vraag"));
        QCOMPARE(m.gezien[2].icoon, MeldIcoon::Fout);
        QCOMPARE(m.gezien[2].knoppen, MeldKnoppen::Ok);
    }
};

QTEST_GUILESS_MAIN(TstMeldingen)
#include "tst_meldingen.moc"
