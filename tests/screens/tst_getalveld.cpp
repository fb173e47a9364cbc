// The number field: typing with a comma or a full stop, refusal of text that is no number, and the
// display mask, in a Dutch and an English locale (the field must not follow the locale).
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "Meldingen.h"
#include "TcxControls.h"

// Checks one number field from two sides: typed keys followed by leaving or Enter, and values set
// from code. The typing rows run under each of two default locales with identical expectations, so
// text that followed the locale would fail in one of them. The scripted message object records
// refusals, which the tests count next to the field's value, text and signals.
class TstGetalveld : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this after every data row, also one that failed halfway, so the locale set in
    // typen() does not reach the next test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void typen_data();
    void typen();
    void enterBevestigt();
    void weergaveBijSetValue_data();
    void weergaveBijSetValue();
};

void TstGetalveld::typen_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("masker");
    QTest::addColumn<bool>("heel");
    QTest::addColumn<QString>("toetsen");
    QTest::addColumn<QString>("tijdensTypen"); // the edit text before leaving
    // Refused rows expect 7.5 here, the value typen() sets before any key is pressed.
    QTest::addColumn<double>("waarde");
    QTest::addColumn<QString>("getoond"); // the text after leaving
    QTest::addColumn<bool>("geweigerd");

    const QString std = QStringLiteral(",0.00;-,0.00");
    for (const char* loc : {"nl_NL", "en_US"}) {
        auto rij = [&](const char* naam) {
            // Returned as a pointer because a lambda's deduced return type drops the reference,
            // and QTestData cannot be copied.
            return &QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(loc, naam)));
        };
        *rij("full stop becomes comma") << loc << std << false << "1.5"
                                        << "1,5" << 1.5 << "1,50" << false;
        *rij("comma") << loc << std << false << "1,5"
                      << "1,5" << 1.5 << "1,50" << false;
        *rij("negative section") << loc << std << false << "-2.25"
                                 << "-2,25" << -2.25 << "-2,25" << false;
        *rij("grouping") << loc << std << false << "1234.5"
                         << "1234,5" << 1234.5 << "1.234,50" << false;
        *rij("half to even down") << loc << std << false << "0.125"
                                  << "0,125" << 0.125 << "0,12" << false;
        *rij("half to even up") << loc << std << false << "0.375"
                                << "0,375" << 0.375 << "0,38" << false;
        *rij("empty is zero") << loc << std << false << ""
                              << "" << 0.0 << "0,00" << false;
        *rij("letters refused") << loc << std << false << "abc"
                                << "abc" << 7.5 << "7,50" << true;
        *rij("two commas refused") << loc << std << false << "1.2.3"
                                   << "1,2,3" << 7.5 << "7,50" << true;
        *rij("one decimal mask") << loc << QStringLiteral(",0.0") << false << "12.25"
                                 << "12,25" << 12.25 << "12,2" << false;
        *rij("whole number") << loc << QStringLiteral("0") << true << "1200"
                             << "1200" << 1200.0 << "1200" << false;
        *rij("whole number refuses decimals") << loc << QStringLiteral("0") << true << "1000.5"
                                              << "1000,5" << 7.5 << "8" << true;
    }
}

// Each row starts at 7.5, replaces the text by key strokes and then moves the focus away, so the
// same row checks the raw edit text first and the masked text afterwards.
void TstGetalveld::typen() {
    QFETCH(QString, locale);
    QFETCH(QString, masker);
    QFETCH(bool, heel);
    QFETCH(QString, toetsen);
    QFETCH(QString, tijdensTypen);
    QFETCH(double, waarde);
    QFETCH(QString, getoond);
    QFETCH(bool, geweigerd);
    // Set before the widgets exist, so a locale picked up during construction would show too.
    QLocale::setDefault(QLocale(locale));

    GescripteMeldingen m;
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* veld = new TcxCurrencyEdit(m, &w);
    veld->setDisplayFormat(masker);
    veld->setHeelGetal(heel);
    auto* ander = new QLineEdit(&w);
    lay->addWidget(veld);
    lay->addWidget(ander);
    veld->setValue(7.5);
    w.show();
    w.activateWindow();
    // Focus changes are only delivered in an active window, and the checks below depend on them.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(veld->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    veld->setFocus();
    QCOMPARE(veld->text(), QStringLiteral("7,5")); // edit text while focused: no mask
    veld->selectAll();
    // Clearing by key matters for the empty row: it types nothing further, so the field is left
    // really empty.
    QTest::keyClick(veld, Qt::Key_Backspace);
    QTest::keyClicks(veld, toetsen);
    QCOMPARE(veld->text(), tijdensTypen);

    // Created after the typing, so it counts only what leaving the field emits.
    QSignalSpy verlaten(veld, &TcxCurrencyEdit::verlaten);
    ander->setFocus();
    QCOMPARE(veld->value(), waarde);
    QCOMPARE(veld->text(), getoond);
    QCOMPARE(int(m.gezien.size()), geweigerd ? 1 : 0);
    // A refused text is reported by message only; the signal stays out.
    QCOMPARE(verlaten.count(), geweigerd ? 0 : 1);
    if (geweigerd) {
        const QString t = QString::fromStdString(m.gezien[0].tekst);
        // The message quotes the text as it stood in the field: typing 1.2.3 gives "1,2,3". The
        // old value appears without the mask, as 7,5 even where the field shows 8.
        QVERIFY2(t.contains(QStringLiteral("\"%1\"").arg(tijdensTypen)), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("De vorige waarde (7,5) blijft staan.")), qPrintable(t));
        QCOMPARE(m.gezien[0].icoon, MeldIcoon::Fout);
    }
}

// Enter checks the text at once; a good value is taken while typing already (derived figures
// follow), but a refusal goes back to the value from before the edit.
void TstGetalveld::enterBevestigt() {
    GescripteMeldingen m;
    TcxCurrencyEdit veld(m);
    veld.setValue(2);
    veld.show();
    veld.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&veld));
    veld.setFocus();
    veld.selectAll();
    QSignalSpy wijz(&veld, &TcxCurrencyEdit::waardeGewijzigd);
    QTest::keyClicks(&veld, "3.5");
    QCOMPARE(veld.value(), 3.5);
    QVERIFY(wijz.count() >= 1);
    // The text is now 3,5x. The 3.5 was already taken, yet the refusal must return to 2.
    QTest::keyClicks(&veld, "x");
    QTest::keyClick(&veld, Qt::Key_Return);
    QCOMPARE(int(m.gezien.size()), 1);
    QCOMPARE(veld.value(), 2.0); // the value from before the edit comes back
    QCOMPARE(veld.text(), QStringLiteral("2"));
    // A good value with Enter is the new value to go back to.
    veld.selectAll();
    QTest::keyClicks(&veld, "4,25");
    QTest::keyClick(&veld, Qt::Key_Return);
    QTest::keyClicks(&veld, "q");
    QTest::keyClick(&veld, Qt::Key_Return);
    QCOMPARE(veld.value(), 4.25);
    QCOMPARE(int(m.gezien.size()), 2);
}

// Ties go to the even digit, so -12.5 shows -12, and -0.001 rounds to zero and must lose its minus
// sign.
void TstGetalveld::weergaveBijSetValue_data() {
    QTest::addColumn<QString>("masker");
    QTest::addColumn<double>("waarde");
    QTest::addColumn<QString>("getoond");
    QTest::newRow("negative tiny is zero") << ",0.00;-,0.00" << -0.001 << "0,00";
    QTest::newRow("millions") << ",0.00;-,0.00" << -1234567.891 << "-1.234.567,89";
    QTest::newRow("whole with sign") << "0;-0" << -12.5 << "-12";
    QTest::newRow("percentage") << ",0.0" << 99.95 << "100,0";
}

// The field is never shown or focused, so its text is the masked form from the start.
void TstGetalveld::weergaveBijSetValue() {
    QFETCH(QString, masker);
    QFETCH(double, waarde);
    QFETCH(QString, getoond);
    StilleMeldingen m;
    TcxCurrencyEdit veld(m);
    veld.setDisplayFormat(masker);
    veld.setValue(waarde);
    QCOMPARE(veld.text(), getoond);
    // The mask rounds the text only: -0.001 shows as 0,00 but stays -0.001.
    QCOMPARE(veld.value(), waarde);
}

QTEST_MAIN(TstGetalveld)
#include "tst_getalveld.moc"
