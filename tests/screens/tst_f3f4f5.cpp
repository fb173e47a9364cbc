// Screens F3, F4 and F5 on a copy of the installation database: the F3 Enter chain and history
// rule, the F4 drain labels, settings box and help, the F5 rain share, pre-adjustment mode, the
// two-waters rule and the close checks.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "IniBestand.h"
#include "TcxControls.h"
#include "TfHelp.h"
#include "WaterMenging.h"
#include "helper_omgeving.h"

class TstF3F4F5 : public QObject {
    Q_OBJECT
private slots:
    void f3EnterKeten_data();
    void f3EnterKeten();
    void f3HistorieGeweigerd();
    void f4DrainLabels_data();
    void f4DrainLabels();
    void f4Instelling();
    void onwaarschijnlijkeWaarde();
    void f4Help();
    void f5Percentages();
    void f5SluitGrenzen_data();
    void f5SluitGrenzen();
    void f5WaterControleKnop();
    void f5Voorregeling();
    void f5TweeWater_data();
    void f5TweeWater();
    void f5Ongedaan();
    void f5VoorregelingEenMelding();
};

void TstF3F4F5::f3EnterKeten_data() {
    QTest::addColumn<QString>("van");
    QTest::addColumn<QString>("naar");
    QTest::newRow("skips iron") << "Si_S3A"
                                << "Mn_S3A";
    QTest::newRow("source to surface") << "EC_S3A"
                                       << "HCO3_S3O";
    QTest::newRow("surface EC") << "Mg_S3O"
                                << "Ec_S3O";
    QTest::newRow("wraps") << "Mo_S3O"
                           << "HCO3_S3A";
    QTest::newRow("iron to manganese") << "Fe_S3O"
                                       << "Mn_S3O";
}

void TstF3F4F5::f3EnterKeten() {
    QFETCH(QString, van);
    QFETCH(QString, naar);
    SchermOmgeving o;
    o.laadDemo();
    TfF3& f3 = *o.s->F3;
    o.open(f3);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("HCO3_S3A"));
    f3.veld(van)->setFocus();
    QTest::keyClick(f3.veld(van), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), naar);
    QCOMPARE(f3.veld("Fe_S3A")->focusPolicy(), Qt::ClickFocus); // no Tab stop
}

// Declining to overwrite today's set puts the opening values back and keeps F3 open.
void TstF3F4F5::f3HistorieGeweigerd() {
    SchermOmgeving o;
    o.kopieerDemo(kDemoDatum, kVandaag);
    o.laadDemoOp(kDemoDatum);
    TfF3& f3 = *o.s->F3;
    o.open(f3);
    Typ(f3, "HCO3_S3A", "9.9");
    QCOMPARE(o.rec.HCO3_S3A, 9.9); // leaving transferred it
    o.meldingen.antwoord(MeldAntwoord::Cancel);
    QTest::keyClick(f3.veld("NO3_S3A"), Qt::Key_Escape);
    QVERIFY(f3.isVisible());
    QCOMPARE(f3.getal("HCO3_S3A"), 2.5);
    QCOMPARE(o.kolom(kDemoDatum, 2, "HCO3").toDouble(), 2.5);
    QCOMPARE(o.kolom(kVandaag, 2, "HCO3").toDouble(), 2.5);
}

void TstF3F4F5::f4DrainLabels_data() {
    QTest::addColumn<QString>("gemetenEC");
    QTest::addColumn<QString>("drainNu");
    QTest::addColumn<QString>("no3");
    QTest::addColumn<QString>("no3Label");
    QTest::newRow("EC 4 to 3") << "4"
                               << "3"
                               << "10"
                               << "7,50";
    QTest::newRow("both EC 0") << "0"
                               << "0"
                               << "10"
                               << "0,00";
    QTest::newRow("grouping") << "1"
                              << "2"
                              << "1234.5"
                              << "2.469,00";
}

void TstF3F4F5::f4DrainLabels() {
    QFETCH(QString, gemetenEC);
    QFETCH(QString, drainNu);
    QFETCH(QString, no3);
    QFETCH(QString, no3Label);
    SchermOmgeving o;
    o.laadDemo();
    TfF4& f4 = *o.s->F4;
    o.open(f4);
    // Shown at once from the loaded analysis: NO3 24 at a measured EC equal to the EC now.
    QCOMPARE(f4.label("NO3_ERR")->text(), QStringLiteral("24,00"));
    o.ws->lGewijzigd = false;
    Typ(f4, "EC_S4", gemetenEC);
    Typ(f4, "DRAIN_S4", drainNu);
    Typ(f4, "NO3_S4", no3);
    QVERIFY(o.ws->lGewijzigd); // every change marks the drain analysis as changed
    QCOMPARE(f4.label("NO3_ERR")->text(), no3Label);
    Typ(f4, "SO4_S4", "0");
    QCOMPARE(f4.label("SO4_ERR")->text(), QStringLiteral("0,00"));
}

// A value no analysis can have is named once per field and value, with the plausible range; the
// value is kept and the screen stays usable.
void TstF3F4F5::onwaarschijnlijkeWaarde() {
    SchermOmgeving o;
    o.laadDemo();
    TfF3& f3 = *o.s->F3;
    o.open(f3);
    o.meldingen.gezien.clear();
    Typ(f3, "NO3_S3A", "62");
    QCOMPARE(o.meldingen.gezien.size(), std::size_t(1));
    QCOMPARE(o.meldingen.gezien[0].titel, std::string("Onwaarschijnlijke waarde"));
    QCOMPARE(o.meldingen.gezien[0].icoon, MeldIcoon::Waarschuwing);
    QVERIFY(QString::fromStdString(o.meldingen.gezien[0].tekst)
                .startsWith(QStringLiteral("De waarde 62,00 mmol/l bij NO3- (bron-/leidingwater) ligt buiten")));
    QVERIFY(QString::fromStdString(o.meldingen.gezien[0].tekst).contains(QStringLiteral("0 tot 40 mmol/l")));
    QCOMPARE(f3.getal("NO3_S3A"), 62.0);
    Typ(f3, "NO3_S3A", "62");
    QCOMPARE(o.meldingen.gezien.size(), std::size_t(1)); // once per field and value
    Typ(f3, "NO3_S3A", "2");
    Typ(f3, "pH_S3A", "7,2");
    QCOMPARE(o.meldingen.gezien.size(), std::size_t(1)); // plausible values say nothing
    Typ(f3, "Ca_S3O", "-1");
    QCOMPARE(o.meldingen.gezien.size(), std::size_t(2));
    QVERIFY(QString::fromStdString(o.meldingen.gezien[1].tekst).contains(QStringLiteral("Een negatieve concentratie")));
    QCOMPARE(f3.getal("Ca_S3O"), -1.0);
}

// The box writes MEST.INI at once; F2 follows on its next showing, for every crop.
void TstF3F4F5::f4Instelling() {
    SchermOmgeving o;
    o.laadDemo();
    TfF4& f4 = *o.s->F4;
    o.open(f4);
    QVERIFY(!f4.cxchkbxF4inF2->isChecked());
    QTest::mouseClick(f4.cxchkbxF4inF2, Qt::LeftButton, {}, QPoint(8, f4.cxchkbxF4inF2->height() / 2));
    QCOMPARE(LeesIniWaarde(o.map.path(), "F4inF2", "x"), QStringLiteral("1"));
    QVERIFY(!f4.verschilt()); // the box is no crop data
    f4.reject();
    QVERIFY(!f4.isVisible());

    o.open(*o.s->F2);
    QCOMPARE(o.s->F2->label("K_F4")->text(), QStringLiteral("7,00"));
    o.s->F2->reject();

    o.open(f4);
    QVERIFY(f4.cxchkbxF4inF2->isChecked());
    QTest::mouseClick(f4.cxchkbxF4inF2, Qt::LeftButton, {}, QPoint(8, f4.cxchkbxF4inF2->height() / 2));
    QCOMPARE(LeesIniWaarde(o.map.path(), "F4inF2", "x"), QStringLiteral("0"));
    QVERIFY(o.meldingen.gezien.empty());
}

void TstF3F4F5::f4Help() {
    SchermOmgeving o;
    o.laadDemo();
    TfF4& f4 = *o.s->F4;
    o.open(f4);
    QString caption, tekst;
    f4.FToonHelp = [&](TfHelp& h) {
        caption = h.windowTitle();
        tekst = h.mHelp->toPlainText();
        QVERIFY(h.mHelp->isReadOnly());
        QVERIFY(h.btnSluiten->isDefault());
    };
    f4.btnHelp->click();
    QCOMPARE(caption, QStringLiteral("Info ANALYSE DRAIN"));
    const QStringList regels = tekst.split('\n');
    QCOMPARE(regels.size(), 7);
    QCOMPARE(regels.first(),
             QStringLiteral("Met EC Drain op tijdstip watergeven, kan nauwkeurig verrekend worden"));
    QCOMPARE(regels.last(), QStringLiteral("het invult."));
}

// Percentage mode: rain is the rest, the pre-adjustment EC the blend of the three ECs.
void TstF3F4F5::f5Percentages() {
    SchermOmgeving o;
    o.laadDemo();
    TfF5& f5 = *o.s->F5;
    o.open(f5);
    QVERIFY(!f5.cxchkbxVoorregeling->isChecked());
    QVERIFY(!f5.cxchkbxBron->isVisible());
    o.s->F3->zetGetal("EC_S3A", 0.5);
    o.ws->RegelVar("S3", false);
    o.s->F4->zetGetal("DRAIN_S4", 3.0);
    o.ws->RegelVar("S4", false);
    Typ(f5, "BRONWATER", "60");
    Typ(f5, "OPPVLWATER", "20");
    Typ(f5, "MAXDRAIN", "10");
    Typ(f5, "ECWATER", "0.3");
    QCOMPARE(f5.veld("REGENWATER")->text(), QStringLiteral("10,0"));
    QCOMPARE(f5.veld("VOORREGELING")->text(), QStringLiteral("0,66"));
    QVERIFY(!f5.veld("REGENWATER")->isEnabled());
    QVERIFY(!f5.veld("VOORREGELING")->isEnabled());

    f5.btnOpslaan->click();
    QVERIFY2(!f5.isVisible(), qPrintable(o.teksten().join('|')));
    QCOMPARE(o.kolom(kVandaag, 5, "BRONWATER").toDouble(), 60.0);
    QCOMPARE(o.kolom(kVandaag, 5, "REGENWATER").toDouble(), 10.0);
}

void TstF3F4F5::f5SluitGrenzen_data() {
    QTest::addColumn<double>("bron");
    QTest::addColumn<double>("opp");
    QTest::addColumn<double>("drain");
    QTest::addColumn<QString>("melding"); // empty: the screen closes
    const QString samen = QStringLiteral("Fout, watersoorten samen nooit boven de 100 %");
    QTest::newRow("rain -10") << 80.0 << 30.0 << 0.0 << samen;
    QTest::newRow("rain -0.0005") << 50.0 << 30.0 << 20.0005 << samen;
    QTest::newRow("source above 100") << 101.0 << -1.0 << 0.0 << QString::fromLatin1(TfF5::kBuitenGrenzen);
    QTest::newRow("all rain") << 0.0 << 0.0 << 0.0 << QString();
}

// Escape (with the cursor still in a field) makes the checks of the button: the water total
// first, then the close checks.
void TstF3F4F5::f5SluitGrenzen() {
    QFETCH(double, bron);
    QFETCH(double, opp);
    QFETCH(double, drain);
    QFETCH(QString, melding);
    SchermOmgeving o;
    o.laadDemo();
    TfF5& f5 = *o.s->F5;
    o.open(f5);
    f5.zetGetal("BRONWATER", bron);
    f5.zetGetal("OPPVLWATER", opp);
    f5.zetGetal("MAXDRAIN", drain);
    f5.veld("ECWATER")->setFocus();
    QTest::keyClick(f5.veld("ECWATER"), Qt::Key_Escape);
    QCOMPARE(f5.isVisible(), !melding.isEmpty());
    if (!melding.isEmpty()) {
        QCOMPARE(o.teksten(), QStringList{melding});
    } else {
        QVERIFY2(o.meldingen.gezien.empty(), qPrintable(o.teksten().join('|')));
        QCOMPARE(o.kolom(kVandaag, 5, "MAXDRAIN").toDouble(), drain);
    }
}

void TstF3F4F5::f5WaterControleKnop() {
    SchermOmgeving o;
    o.laadDemo();
    TfF5& f5 = *o.s->F5;
    o.open(f5);
    Typ(f5, "BRONWATER", "60");
    Typ(f5, "OPPVLWATER", "30");
    Typ(f5, "MAXDRAIN", "10,01");
    f5.btnOpslaan->click();
    QVERIFY(f5.isVisible());
    QCOMPARE(o.teksten(), QStringList{"Fout, watersoorten samen nooit boven de 100 %"});
}

// Switching a crop into pre-adjustment mode starts with drain and rain; two ticks lock the others.
void TstF3F4F5::f5Voorregeling() {
    SchermOmgeving o;
    o.laadDemo();
    TfF5& f5 = *o.s->F5;
    o.open(f5);
    f5.cxchkbxVoorregeling->click();
    QCOMPARE(f5.keuze("VOORREGELING_KEUZE"), 1);
    QVERIFY(f5.cxchkbxDrain->isChecked() && f5.cxchkbxRegenwater->isChecked());
    QVERIFY(!f5.cxchkbxBron->isChecked() && !f5.cxchkbxOpp->isChecked());
    QCOMPARE(f5.getal("BRONWATER"), 0.0);
    QCOMPARE(f5.getal("OPPVLWATER"), 0.0);
    QCOMPARE(f5.iSelected, 2);
    QVERIFY(!f5.cxchkbxBron->isEnabled() && !f5.cxchkbxOpp->isEnabled());
    QVERIFY(!f5.veld("BRONWATER")->isEnabled() && f5.veld("BRONWATER")->isReadOnly());
    QVERIFY(f5.veld("VOORREGELING")->isEnabled());

    f5.cxchkbxRegenwater->click();
    QCOMPARE(f5.iSelected, 1);
    QVERIFY(f5.cxchkbxBron->isEnabled() && f5.cxchkbxOpp->isEnabled());

    f5.reject();
    QVERIFY(f5.isVisible());
    QCOMPARE(o.teksten(), QStringList{TfF5::kTweeWater});

    // Back to percentage mode: the fields are open again.
    f5.cxchkbxVoorregeling->click();
    QVERIFY(f5.veld("BRONWATER")->isEnabled() && !f5.veld("BRONWATER")->isReadOnly());
    QVERIFY(!f5.cxchkbxDrain->isVisible());
}

void TstF3F4F5::f5TweeWater_data() {
    QTest::addColumn<QString>("voorregeling");
    QTest::addColumn<double>("bron");
    QTest::addColumn<double>("regen");
    QTest::addColumn<bool>("fout");
    QTest::newRow("source and rain") << "0.4" << 40.0 << 60.0 << false;
    QTest::newRow("outside the range") << "1.2" << 0.0 << 100.0 << true;
}

void TstF3F4F5::f5TweeWater() {
    QFETCH(QString, voorregeling);
    QFETCH(double, bron);
    QFETCH(double, regen);
    QFETCH(bool, fout);
    SchermOmgeving o;
    o.laadDemo();
    TfF5& f5 = *o.s->F5;
    o.open(f5);
    o.s->F3->zetGetal("EC_S3A", 1.0);
    o.ws->RegelVar("S3", false);
    f5.cxchkbxVoorregeling->click(); // drain and rain
    f5.cxchkbxDrain->click();
    f5.cxchkbxBron->click(); // source and rain
    QCOMPARE(f5.iSelected, 2);
    o.meldingen.gezien.clear();
    Typ(f5, "VOORREGELING", voorregeling);
    QCOMPARE(f5.getal("BRONWATER"), bron);
    QCOMPARE(f5.getal("REGENWATER"), regen);
    QCOMPARE(f5.getal("MAXDRAIN"), 0.0);
    if (fout) {
        QVERIFY2(int(o.meldingen.gezien.size()) == 1, qPrintable(o.teksten().join('|')));
        QVERIFY(o.teksten()[0].startsWith("ECvoorregeling levert negatieve waarden op."));
        // The refused value is gone, the focus stays where the user put it, and leaving fields
        // or closing does not repeat the message.
        QVERIFY(f5.getal("VOORREGELING") != 1.2);
        QCOMPARE(QApplication::focusWidget(), f5.btnOpslaan);
        Typ(f5, "ECWATER", "0.5");
        QCOMPARE(int(o.meldingen.gezien.size()), 1);
    } else {
        QVERIFY2(o.meldingen.gezien.empty(), qPrintable(o.teksten().join('|')));
        f5.btnOpslaan->click();
        QVERIFY2(!f5.isVisible(), qPrintable(o.teksten().join('|')));
        QCOMPARE(o.kolom(kVandaag, 5, "VOORREGELING_KEUZE").toInt(), 1);
        QCOMPARE(o.kolom(kVandaag, 5, "VOORREGELING").toDouble(), 0.4);
        QCOMPARE(o.kolom(kVandaag, 5, "BRONWATER").toDouble(), 40.0);
    }
}

// Undo brings back the values, the mode and the ticks together.
void TstF3F4F5::f5Ongedaan() {
    SchermOmgeving o;
    o.laadDemo();
    TfF5& f5 = *o.s->F5;
    o.open(f5);
    QVERIFY(!f5.verschilt());
    f5.cxchkbxVoorregeling->click();
    QVERIFY(f5.verschilt());
    o.meldingen.antwoord(MeldAntwoord::Yes);
    f5.btnOngedaan->click();
    QVERIFY(!f5.cxchkbxVoorregeling->isChecked());
    QCOMPARE(f5.keuze("VOORREGELING_KEUZE"), 0);
    QCOMPARE(f5.getal("BRONWATER"), 30.0);
    QCOMPARE(f5.getal("OPPVLWATER"), 20.0);
    QCOMPARE(f5.getal("MAXDRAIN"), 30.0);
    QCOMPARE(f5.getal("REGENWATER"), 20.0);
    QVERIFY(f5.veld("BRONWATER")->isEnabled());
}


// A refused pre-adjustment is said once, also when the field is left again while its message is
// shown (Enter keeps the focus in the field, and a real message box takes it away: that leaving
// runs the blend a second time before the first message has returned).
void TstF3F4F5::f5VoorregelingEenMelding() {
    SchermOmgeving o;
    o.laadDemo();
    TfF5& f5 = *o.s->F5;
    o.open(f5);
    o.s->F3->zetGetal("EC_S3A", 1.0);
    o.ws->RegelVar("S3", false);
    f5.cxchkbxVoorregeling->click(); // drain and rain
    f5.cxchkbxDrain->click();
    f5.cxchkbxBron->click(); // source and rain
    f5.zetGetal("VOORREGELING", 1.2);

    struct OpnieuwBijTonen : Meldingen {
        std::function<void()> bijTonen;
        QStringList teksten;
        MeldAntwoord toon(const Melding& m) override {
            teksten << QString::fromStdString(m.tekst);
            if (bijTonen && teksten.size() < 5)
                bijTonen();
            return m.standaard;
        }
    } meldingen;
    BlendGeheugen geheugen;
    const WaterKeuze keuze{true, false, false, true};
    const auto blend = [&] {
        return BerekenEC(f5, o.rec, meldingen, true, keuze, [&] { o.ws->RegelVar("S5", false); }, &geheugen);
    };
    meldingen.bijTonen = blend;
    QVERIFY(!blend());
    QCOMPARE(meldingen.teksten.size(), 1);
    QVERIFY(meldingen.teksten[0].startsWith("ECvoorregeling levert negatieve waarden op."));
    QVERIFY(f5.getal("VOORREGELING") != 1.2);
}

QTEST_MAIN(TstF3F4F5)
#include "tst_f3f4f5.moc"
