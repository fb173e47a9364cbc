// Closing the input screens: opened and closed untouched, on an older set or on today's, a screen
// changes nothing stored and asks nothing; a close from inside a field makes the checks of the
// button; a refused value is said once, never stored, and the screen stays usable.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QtTest>

#include "TcxControls.h"
#include "TfF1.h"
#include "TfF2.h"
#include "TfF5.h"
#include "helper_omgeving.h"

namespace {

QByteArray Bestand(SchermOmgeving& o) {
    QFile f(o.map.path() + QStringLiteral("/ADSData/Meststoffen.sqlite"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

enum class Sluit { Knop, Escape, Sluitvak };

void SluitOp(TfInvoerScherm& s, Sluit hoe) {
    switch (hoe) {
    case Sluit::Knop:
        s.btnOpslaan->click();
        break;
    case Sluit::Escape:
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &s, Qt::Key_Escape);
        break;
    case Sluit::Sluitvak:
        s.close();
        break;
    }
}

} // namespace

class TstSluiten : public QObject {
    Q_OBJECT

private slots:
    void onaangeroerd_data();
    void onaangeroerd();
    void f5TweeKeerMetTab();
    void bakgrootteBuitenBereik();
    void sluitenVanuitVeld_data();
    void sluitenVanuitVeld();
    void klikSelecteertWaarde();
};

void TstSluiten::onaangeroerd_data() {
    QTest::addColumn<int>("scherm");
    QTest::addColumn<int>("hoe");
    QTest::addColumn<bool>("vandaag");
    const char* namen[] = {"button", "Escape", "close box"};
    for (int s = 1; s <= 5; ++s)
        for (int h = 0; h < 3; ++h)
            for (bool v : {false, true})
                QTest::addRow("F%d, %s, %s set", s, namen[h], v ? "today's" : "older") << s << h << v;
}

// The crop uses Vandrel and both EDTA chelates and a calculation has run: every derived share
// on F1 and F2 is filled on show, and none of it counts as an edit.
void TstSluiten::onaangeroerd() {
    QFETCH(int, scherm);
    QFETCH(int, hoe);
    QFETCH(bool, vandaag);
    SchermOmgeving o;
    ZetInstelling(o, "Vandrel_gebruik", 1);
    ZetInstelling(o, "Mangaan_EDTA_Keuze", 1);
    ZetInstelling(o, "Zink_EDTA_Keuze", 1);
    o.sql(
        "UPDATE History SET OP = 0.3, Mn_EDTA = 2, Zn_EDTA = 1 WHERE Gewas = 'TOMAAT' AND SchermNummer = 0");
    o.laadDemo(vandaag);
    o.ws->Bereken();
    const QDate datum = vandaag ? kVandaag : kDemoDatum;
    const QByteArray voor = Bestand(o);

    TfInvoerScherm& s = *o.s->scherm(scherm);
    o.open(s);
    SluitOp(s, Sluit(hoe));
    QVERIFY2(o.meldingen.gezien.empty(), qPrintable(o.teksten().join('|')));
    QVERIFY(!s.isVisible());
    QCOMPARE(Bestand(o), voor);
    QCOMPARE(o.rijen(datum), 6);
    if (!vandaag)
        QCOMPARE(o.rijen(kVandaag), 0);
}

// F5 closed, opened again, Tab (which leaves a field and recomputes the mix) and Escape.
void TstSluiten::f5TweeKeerMetTab() {
    SchermOmgeving o;
    o.laadDemo(false);
    const QByteArray voor = Bestand(o);
    TfF5& f5 = *o.s->F5;
    o.open(f5);
    SluitOp(f5, Sluit::Escape);
    QVERIFY(!f5.isVisible());
    o.open(f5);
    // The mix's EC is there at once, not only after a field was left.
    QVERIFY(f5.getal("VOORREGELING") > 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    SluitOp(f5, Sluit::Escape);
    QVERIFY(!f5.isVisible());
    QVERIFY2(o.meldingen.gezien.empty(), qPrintable(o.teksten().join('|')));
    QCOMPARE(Bestand(o), voor);
}

// A whole number too large for a tank: one message with the range, the last good size back, and
// every way out of the screen works without the message coming back.
void TstSluiten::bakgrootteBuitenBereik() {
    SchermOmgeving o;
    o.laadDemo();
    TfF1& f1 = *o.s->F1;
    o.open(f1);
    const double oud = f1.getal("Bakgrt_S1");
    Typ(f1, "Bakgrt_S1", "3000000000");
    QCOMPARE(o.teksten().size(), 1);
    QVERIFY(o.teksten()[0].startsWith("De bakgrootte moet tussen 1 en 2.147.483.647 liter liggen."));
    QCOMPARE(f1.getal("Bakgrt_S1"), oud);
    QTest::keyClick(f1.veld("Bakgrt_S1"), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f1.isVisible());
    QCOMPARE(o.teksten().size(), 1);
    QCOMPARE(o.kolom(kVandaag, 0, "BAKGROOTTE").toDouble(), oud);
}

void TstSluiten::sluitenVanuitVeld_data() {
    QTest::addColumn<int>("hoe");
    QTest::newRow("Escape") << int(Sluit::Escape);
    QTest::newRow("close box") << int(Sluit::Sluitvak);
    QTest::newRow("button") << int(Sluit::Knop);
}

// Vandrel typed on F2 and the screen closed with the cursor still in the field: the Vandrel
// check of the button comes, and the refused value is not stored.
void TstSluiten::sluitenVanuitVeld() {
    QFETCH(int, hoe);
    SchermOmgeving o;
    ZetInstelling(o, "Vandrel_gebruik", 1);
    o.laadDemo();
    TfF2& f2 = *o.s->F2;
    o.open(f2);
    const double opgeslagen = o.kolom(kVandaag, 1, "OP").toDouble();
    QLineEdit* v = f2.veld("cdtVandrel_S2");
    v->setFocus();
    v->selectAll();
    QTest::keyClicks(v, "30"); // more than the phosphate, within what a solution can hold
    o.meldingen.antwoord(MeldAntwoord::No);
    if (Sluit(hoe) == Sluit::Sluitvak)
        f2.close();
    else if (Sluit(hoe) == Sluit::Escape)
        QTest::keyClick(v, Qt::Key_Escape);
    else
        f2.btnOpslaan->click();
    QCOMPARE(o.teksten().size(), 1);
    QVERIFY2(o.teksten()[0].startsWith("De vandrel gift mag"), qPrintable(o.teksten()[0]));
    QVERIFY(f2.isVisible());
    QCOMPARE(o.kolom(kVandaag, 1, "OP").toDouble(), opgeslagen);
    f2.hide();
}

// A click in a number field selects the whole value, so typing replaces it.
void TstSluiten::klikSelecteertWaarde() {
    SchermOmgeving o;
    o.laadDemo();
    TfF1& f1 = *o.s->F1;
    o.open(f1);
    TcxCurrencyEdit* fe = f1.veld("FE_S1");
    QTest::mouseClick(fe, Qt::LeftButton, {}, QPoint(fe->width() - 4, fe->height() / 2));
    QCOMPARE(QApplication::focusWidget(), fe);
    QTest::keyClicks(fe, "5");
    QCOMPARE(fe->text(), QStringLiteral("5"));
}

QTEST_MAIN(TstSluiten)
#include "tst_sluiten.moc"
