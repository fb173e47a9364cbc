// The change watcher: snapshot, compare and restore per kind of control, the exact class-name
// match, and the two errors without a snapshot.
#include <QCheckBox>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>

#include "Meldingen.h"
#include "TcxControls.h"
#include "uValueWatcher.h"

// A derived check box: not watched, as the match is on the exact class name.
class TAfgeleideCheckBox : public TcxCheckBox {
    Q_OBJECT
public:
    using TcxCheckBox::TcxCheckBox;
};

// The order of the members matters. The message object and the dialog come before the controls
// that take them in their constructors, and the watcher comes last, when every control exists.
// Destruction runs the other way: the dialog deletes its child controls while the message object
// they were given is still there.
struct Formulier {
    StilleMeldingen m;
    QDialog form;
    TcxTextEdit* tekst = new TcxTextEdit(&form);
    TcxCurrencyEdit* getal = new TcxCurrencyEdit(m, &form);
    TcxRadioGroup* radio = new TcxRadioGroup(QStringLiteral("Keuze"), {"Geen", "Een", "Twee"}, &form);
    TcxCheckBox* vink = new TcxCheckBox(&form);
    TAfgeleideCheckBox* afgeleid = new TAfgeleideCheckBox(&form);
    QCheckBox* gewoon = new QCheckBox(&form);
    TValueWatcher watcher{&form};

    Formulier() {
        // These are the old values that the tests go back to: "oud", 1.234, index 1 and unchecked.
        // Adding the watches takes no snapshot; zonderSnapshot depends on that.
        tekst->setText(QStringLiteral("oud"));
        getal->setValue(1.234); // more decimals than the mask shows
        radio->setItemIndex(1);
        vink->setChecked(false);
        for (TWatchType t : {wtEdit, wtCurrencyEdit, wtRadioGroup, wtCheckBox})
            watcher.addWatch(t);
    }
};

class TstWatcher : public QObject {
    Q_OBJECT
private slots:
    void perSoort_data();
    void perSoort();
    void alleenGekozenSoorten();
    void zonderSnapshot();
    void zonderBesturing();
};

void TstWatcher::perSoort_data() {
    QTest::addColumn<int>("soort");
    QTest::newRow("text edit") << int(wtEdit);
    QTest::newRow("number edit") << int(wtCurrencyEdit);
    QTest::newRow("radio group") << int(wtRadioGroup);
    QTest::newRow("check box") << int(wtCheckBox);
}

// Each row picks one control through zet, isOud and spy, then runs the same steps on it. The other
// controls keep their snapshot values, so a reported difference can only come from the kind under
// test. The number is compared at the end of every row, also when another control was the one
// changed.
void TstWatcher::perSoort() {
    QFETCH(int, soort);
    Formulier f;
    f.watcher.takeSnapshot();
    QVERIFY(!f.watcher.differentCurrentValues());

    std::function<void(bool nieuw)> zet;
    std::function<bool()> isOud;
    QSignalSpy* spy = nullptr;
    switch (soort) {
    case wtEdit:
        zet = [&](bool n) { f.tekst->setText(n ? "nieuw" : "oud"); };
        isOud = [&] { return f.tekst->text() == QLatin1String("oud"); };
        spy = new QSignalSpy(f.tekst, &QLineEdit::textChanged);
        break;
    case wtCurrencyEdit:
        // A change below the display mask's precision is still a change.
        zet = [&](bool n) { f.getal->setValue(n ? 1.2341 : 1.234); };
        isOud = [&] { return f.getal->value() == 1.234; };
        spy = new QSignalSpy(f.getal, &TcxCurrencyEdit::waardeGewijzigd);
        break;
    case wtRadioGroup:
        // Index 1 is the old choice; 2 differs from it and is still within the three options.
        zet = [&](bool n) { f.radio->setItemIndex(n ? 2 : 1); };
        isOud = [&] { return f.radio->itemIndex() == 1; };
        spy = new QSignalSpy(f.radio, &TcxRadioGroup::itemIndexGewijzigd);
        break;
    case wtCheckBox:
        zet = [&](bool n) { f.vink->setChecked(n); };
        isOud = [&] { return !f.vink->isChecked(); };
        spy = new QSignalSpy(f.vink, &QCheckBox::toggled);
        break;
    }
    // Takes ownership of the spy, because a failing QVERIFY returns from the function early and
    // would otherwise leave it undeleted.
    std::unique_ptr<QSignalSpy> houder(spy);

    zet(true);
    QVERIFY(f.watcher.differentCurrentValues());
    zet(false); // typing the old value back is no change
    QVERIFY(!f.watcher.differentCurrentValues());
    zet(true);
    // The three calls of zet above were recorded as well; clearing them leaves only the signals of
    // the restore to be counted.
    spy->clear();
    f.watcher.restoreSnapshotValues();
    QVERIFY(isOud());
    QVERIFY(!f.watcher.differentCurrentValues());
    QCOMPARE(spy->count(), 1); // the restore fires the control's change signal
    // Restored exactly, not through the rounded display text.
    QCOMPARE(f.getal->value(), 1.234);
}

// Two watchers on the same form each keep their own choice of kinds and their own snapshot. The
// first watches numbers only, so changes to the text, the radio group and the check box must leave
// it reporting no difference.
void TstWatcher::alleenGekozenSoorten() {
    Formulier f;
    TValueWatcher alleenGetallen(&f.form);
    alleenGetallen.addWatch(wtCurrencyEdit);
    alleenGetallen.takeSnapshot();
    f.tekst->setText("anders");
    f.radio->setItemIndex(0);
    f.vink->setChecked(true);
    QVERIFY(!alleenGetallen.differentCurrentValues());

    // Taken after the changes above, so "anders", index 0 and the checked box are the starting
    // point here. Only the two check boxes changed next could show up as a difference, and neither
    // is watched.
    f.watcher.takeSnapshot();
    f.afgeleid->setChecked(true); // derived class: not matched
    f.gewoon->setChecked(true);   // other class: not matched
    QVERIFY(!f.watcher.differentCurrentValues());
}

void TstWatcher::zonderSnapshot() {
    Formulier f;
    try {
        // The form has its watches but no snapshot, so this call has to throw. QFAIL is reached
        // only if it returns normally; the exact text tells this error from the one for restoring.
        f.watcher.differentCurrentValues();
        QFAIL("geen fout");
    } catch (const EValueWatcher& e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("TValueWatcher: Er is geen snapshot om mee te vergelijken."));
    }
    try {
        f.watcher.restoreSnapshotValues();
        QFAIL("geen fout");
    } catch (const EValueWatcher& e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("TValueWatcher: Er is geen snapshot om de oude data te verkrijgen."));
    }
}

// A snapshot of a form without controls still counts as a snapshot: comparing gives no difference
// and restoring does nothing, where both throw if none was taken. An exception from either call
// would fail the test, so the last line needs no check of its own.
void TstWatcher::zonderBesturing() {
    QDialog leeg;
    TValueWatcher w(&leeg);
    w.addWatch(wtEdit);
    w.addWatch(wtCurrencyEdit);
    w.takeSnapshot();
    QVERIFY(!w.differentCurrentValues());
    w.restoreSnapshotValues();
}

QTEST_MAIN(TstWatcher)
#include "tst_watcher.moc"
