// The real message service: what the box shows and which answer each button gives.
#include "QtMeldingen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

// Runs QtMeldingen::toon against a live QMessageBox, one data row per combination of icon,
// buttons, default and answer. Because toon blocks until the box is answered, a timer callback
// does the work from inside it: it finds the active box, records what it shows and then clicks a
// button or presses Escape. The checks follow once toon has returned. The three enums are
// registered as metatypes because they travel through QTest data columns.
Q_DECLARE_METATYPE(MeldIcoon)
Q_DECLARE_METATYPE(MeldKnoppen)
Q_DECLARE_METATYPE(MeldAntwoord)

class TstQtMeldingen : public QObject {
    Q_OBJECT
private slots:
    void box_data();
    void box();
};

void TstQtMeldingen::box_data() {
    QTest::addColumn<MeldIcoon>("icoon");
    QTest::addColumn<MeldKnoppen>("knoppen");
    QTest::addColumn<MeldAntwoord>("standaard");
    QTest::addColumn<int>("klik"); // QMessageBox::StandardButton clicked; 0: Escape
    QTest::addColumn<MeldAntwoord>("antwoord");
    QTest::addColumn<QMessageBox::Icon>("qtIcoon");
    QTest::addColumn<QStringList>("opschriften");

    QTest::newRow("fout, OK") << MeldIcoon::Fout << MeldKnoppen::Ok << MeldAntwoord::Ok
                              << int(QMessageBox::Ok) << MeldAntwoord::Ok << QMessageBox::Critical
                              << QStringList{"OK"};
    // The default and the clicked button differ on purpose, so the answer must come from the click
    // and not from the default.
    QTest::newRow("vraag ja/nee, standaard nee, ja geklikt")
        << MeldIcoon::Waarschuwing << MeldKnoppen::YesNo << MeldAntwoord::No << int(QMessageBox::Yes)
        << MeldAntwoord::Yes << QMessageBox::Warning << QStringList{"&Ja", "&Nee"};
    // The default is Yes here, so an answer of No shows that Escape picks the negative button and
    // not the default one.
    QTest::newRow("ja/nee, Escape is nee")
        << MeldIcoon::Vraag << MeldKnoppen::YesNo << MeldAntwoord::Yes << 0 << MeldAntwoord::No
        << QMessageBox::Question << QStringList{"&Ja", "&Nee"};
    QTest::newRow("ok/annuleren, Escape is annuleren")
        << MeldIcoon::Informatie << MeldKnoppen::OkCancel << MeldAntwoord::Ok << 0 << MeldAntwoord::Cancel
        << QMessageBox::Information << QStringList{"OK", "Annuleren"};
    QTest::newRow("ja/nee/annuleren")
        << MeldIcoon::Geen << MeldKnoppen::YesNoCancel << MeldAntwoord::Cancel << int(QMessageBox::No)
        << MeldAntwoord::No << QMessageBox::NoIcon << QStringList{"&Ja", "&Nee", "Annuleren"};
}

void TstQtMeldingen::box() {
    QFETCH(MeldIcoon, icoon);
    QFETCH(MeldKnoppen, knoppen);
    QFETCH(MeldAntwoord, standaard);
    QFETCH(int, klik);
    QFETCH(MeldAntwoord, antwoord);
    QFETCH(QMessageBox::Icon, qtIcoon);
    QFETCH(QStringList, opschriften);

    QString titel, tekst;
    QMessageBox::Icon getoondIcoon = QMessageBox::NoIcon;
    QStringList getoondeKnoppen;
    QAbstractButton* standaardKnop = nullptr;
    QAbstractButton* verwachtStandaard = nullptr;
    // Kept in a named std::function so that it can schedule itself again. It captures the locals
    // by reference, which are still alive while toon is waiting.
    std::function<void()> beantwoord = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up when the timer first fires, so the callback tries again every 10
        // ms until it is.
        if (!box) {
            QTimer::singleShot(10, beantwoord);
            return;
        }
        titel = box->windowTitle();
        tekst = box->text();
        getoondIcoon = box->icon();
        for (QAbstractButton* b : box->buttons())
            getoondeKnoppen << b->text();
        standaardKnop = box->defaultButton();
        // Looked up while the box is open, since the click or key below closes it and the
        // comparison comes only after toon has returned.
        verwachtStandaard = box->button(standaard == MeldAntwoord::Ok    ? QMessageBox::Ok
                                        : standaard == MeldAntwoord::Yes ? QMessageBox::Yes
                                        : standaard == MeldAntwoord::No  ? QMessageBox::No
                                                                         : QMessageBox::Cancel);
        if (klik)
            box->button(QMessageBox::StandardButton(klik))->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    };
    // Must be queued before toon is called, because nothing after that call runs until the box is
    // answered.
    QTimer::singleShot(0, beantwoord);

    QtMeldingen m;
    const MeldAntwoord a = m.toon({"Regel een\n\rregel twee", "Opmerking", icoon, knoppen, standaard});
    QCOMPARE(a, antwoord);
    QCOMPARE(titel, QStringLiteral("Opmerking"));
    // The line break "\n\r" in the message must reach the box as a single "\n".
    QCOMPARE(tekst, QStringLiteral("Regel een\nregel twee"));
    QCOMPARE(getoondIcoon, qtIcoon);
    // Both lists are sorted so that the platform's button order does not matter, only which
    // captions are there.
    getoondeKnoppen.sort();
    opschriften.sort();
    QCOMPARE(getoondeKnoppen, opschriften);
    // Without this check two null pointers would count as equal in the next line.
    QVERIFY(standaardKnop);
    QCOMPARE(standaardKnop, verwachtStandaard);
}

QTEST_MAIN(TstQtMeldingen)
#include "tst_qtmeldingen.moc"
