// Screens F1 and F2 on a copy of the installation database: the live balance of F1, its close
// checks and Enter chain, undo, the history rule; the adjustment warnings and conversions of F2,
// its print remark, its remarks on close and the drain column.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "IniBestand.h"
#include "TcxControls.h"
#include "helper_omgeving.h"

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, one call per row. Each call builds its own SchermOmgeving, so nothing stored or
// typed in one row reaches the next. The usual course is to change settings, load, open a screen,
// type, script the answer to a coming question, close the screen, and then compare messages,
// fields and database rows.
class TstF1F2 : public QObject {
    Q_OBJECT
private slots:
    void balans_data();
    void balans();
    void sluitenNitraatNegatief();
    void vandrel_data();
    void vandrel();
    void ammonium_data();
    void ammonium();
    void enterKeten_data();
    void enterKeten();
    void ongedaan();
    void historie_data();
    void historie();
    void aanpassingWaarschuwing_data();
    void aanpassingWaarschuwing();
    void omrekeningen_data();
    void omrekeningen();
    void printOpmerking();
    void legeOpmerkingen();
    void drainKolom();
};

// The expected figures follow from the charge balance. EC is (NH4 + K + 2 Ca + 2 Mg) / 10 and
// nitrate is that cation sum less 2 SO4, H2PO4 and Cl. K 2 and Ca 1 give a sum of 4, so EC 0.4 and
// NO3 4; SO4 1 and H2PO4 1 bring nitrate to 1, and Cl 2 then brings it to -1. With K 2 and NH4 -20
// the sum is -18: nitrate shows it, while EC stops at 0. The last column expects bold and
// underlined type for a negative nitrate.
void TstF1F2::balans_data() {
    QTest::addColumn<QStringList>("invoer"); // "CONTROL=text", typed in this order
    QTest::addColumn<double>("ec");
    QTest::addColumn<double>("no3");
    QTest::addColumn<bool>("vet");
    QTest::newRow("all zero") << QStringList{} << 0.0 << 0.0 << false;
    QTest::newRow("K and Ca") << QStringList{"K_S1=2", "CA_S1=1"} << 0.4 << 4.0 << false;
    QTest::newRow("anions") << QStringList{"K_S1=2", "CA_S1=1", "SO4_S1=1", "H2PO4_S1=1"} << 0.4 << 1.0
                            << false;
    QTest::newRow("chloride makes nitrate negative")
        << QStringList{"K_S1=2", "CA_S1=1", "SO4_S1=1", "H2PO4_S1=1", "CL_S1=2"} << 0.4 << -1.0 << true;
    QTest::newRow("negative cations: EC never below 0")
        << QStringList{"K_S1=2", "NH4_S1=-20"} << 0.0 << -18.0 << true;
    QTest::newRow("full stop typed") << QStringList{"K_S1=1.5"} << 0.15 << 1.5 << false;
    QTest::newRow("trace elements and Si take no part")
        << QStringList{"MG_S1=1", "FE_S1=40", "Si_S1=3"} << 0.2 << 2.0 << false;
}

void TstF1F2::balans() {
    QFETCH(QStringList, invoer);
    QFETCH(double, ec);
    QFETCH(double, no3);
    QFETCH(bool, vet);
    SchermOmgeving o;
    o.laadDemo();
    TfF1& f1 = *o.s->F1;
    o.open(f1);
    // Setting the variable to an existing folder saves a picture of F1 with the demonstration
    // values, before the fields are cleared. Each row writes the same f1.png, so the last one
    // remains.
    if (!qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK"))
        f1.grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") + QStringLiteral("/f1.png"));
    // Starts from zero in the input fields, so that the expected figures depend on the typed
    // values alone.
    for (const QString& n : TfF1::InvoerVelden())
        f1.zetGetal(n, 0);
    // Splits at the first equals sign: "K_S1=2" types 2 into K_S1.
    for (const QString& i : invoer)
        Typ(f1, i.section(u'=', 0, 0), i.section(u'=', 1));
    QCOMPARE(f1.getal("EC_S1"), ec);
    QCOMPARE(f1.getal("NO3_S1"), no3);
    QCOMPARE(f1.veld("NO3_S1")->font().bold(), vet);
    QCOMPARE(f1.veld("NO3_S1")->font().underline(), vet);
    // Nothing is said, except that a negative concentration of the standard solution cannot be.
    QCOMPARE(o.meldingen.gezien.size(), std::size_t(invoer.filter(QStringLiteral("=-")).size()));
    for (const Melding& m : o.meldingen.gezien)
        QCOMPARE(m.titel, std::string("Onwaarschijnlijke waarde"));
}

// A negative nitrate keeps F1 open with the focus on H2PO4, whatever way the close was started;
// nothing is stored while the screen is refused (what was typed stays on the screen).
void TstF1F2::sluitenNitraatNegatief() {
    SchermOmgeving o;
    o.laadDemo();
    TfF1& f1 = *o.s->F1;
    o.open(f1);
    // The cations of the demonstration crop add up to 26.3 (see ongedaan), so 30 of chloride alone
    // is enough to push nitrate below zero.
    Typ(f1, "CL_S1", "30");
    QVERIFY(f1.getal("NO3_S1") < 0);
    // Escape goes to a field other than H2PO4, so the focus found there afterwards was put there
    // by the refusal.
    QTest::keyClick(f1.veld("SO4_S1"), Qt::Key_Escape);
    QCOMPARE(o.teksten(), QStringList{"Nitraat is kleiner dan 0! Los dit op!"});
    QCOMPARE(o.meldingen.gezien[0].icoon, MeldIcoon::Fout);
    QVERIFY(f1.isVisible());
    QCOMPARE(QApplication::focusWidget(), f1.veld("H2PO4_S1"));
    // The stored row still has the loaded chloride of 0, while the field keeps the typed 30.
    QCOMPARE(o.kolom(kVandaag, 0, "CL").toDouble(), 0.0);
    QCOMPARE(f1.getal("CL_S1"), 30.0);

    // Cleared so that the second refusal, this time through the save button, is counted on its
    // own.
    o.meldingen.gezien.clear();
    f1.btnOpslaan->click();
    QCOMPARE(o.teksten(), QStringList{"Nitraat is kleiner dan 0! Los dit op!"});
    QVERIFY(f1.isVisible());
}

// Vandrel share against the total phosphate gift, after the calculation run of the close.
void TstF1F2::vandrel_data() {
    QTest::addColumn<double>("vandrel");        // cdtVandrel_S1
    QTest::addColumn<int>("antwoord");          // answer to the 3/4 question
    QTest::addColumn<QString>("verwachtBegin"); // start of the first message, empty: none
    QTest::addColumn<bool>("open");
    // The source water's phosphate: a negative analysis leaves more phosphate to the fertilisers
    // than the target itself, the only way the Vandrel part can exceed the total gift.
    QTest::addColumn<double>("bronFosfaat");
    // The rows cover three ranges of the share of Vandrel in the total gift: up to 3/4 is silent,
    // above 3/4 up to the whole asks a question, and above the whole is an error. The two rows
    // with 1.35 differ only in the answer, which decides whether the screen closes. The last row
    // has a Yes ready and still expects F1 to stay open, because an error cannot be answered away.
    QTest::newRow("half: no message") << 0.5 << int(MeldAntwoord::Yes) << "" << false << 0.0;
    QTest::newRow("above 3/4, No keeps open")
        << 1.35 << int(MeldAntwoord::No) << "De vandrel gift mag in principe niet groter zijn dan 3/4" << true
        << 0.0;
    QTest::newRow("above 3/4, Yes closes")
        << 1.35 << int(MeldAntwoord::Yes) << "De vandrel gift mag in principe niet groter zijn dan 3/4"
        << false << 0.0;
    QTest::newRow("above total: error, no question")
        << 3.0 << int(MeldAntwoord::Yes) << "De vandrel gift mag niet groter zijn dan de totale gift!("
        << true << -5.0;
}

void TstF1F2::vandrel() {
    QFETCH(double, vandrel);
    QFETCH(int, antwoord);
    QFETCH(QString, verwachtBegin);
    QFETCH(bool, open);
    QFETCH(double, bronFosfaat);
    SchermOmgeving o;
    // The setting and the source water's phosphate are read from the rows at loading, so both are
    // written before laadDemo. With the setting at 0 the Vandrel field would not take part.
    ZetInstelling(o, "Vandrel_gebruik", 1);
    o.sql("UPDATE History SET H2PO4 = ? WHERE Gewas = 'TOMAAT' AND SchermNummer = 2", {bronFosfaat});
    o.laadDemo();
    TfF1& f1 = *o.s->F1;
    o.open(f1);
    QVERIFY(f1.veld("cdtVandrel_S1")->isVisible());
    // The number is typed with a decimal comma: 1.35 becomes "1,35".
    Typ(f1, "cdtVandrel_S1", QString::number(vandrel).replace('.', ','));
    // Leaving the field ran the calculation: the share shown is the one the checks use.
    const double ratio = o.rec.IrVandrel / o.rec.EC_H2PO4;
    // The field shows the share as a percentage, so a ratio of 0.5 has to read 50.
    QCOMPARE(f1.getal("cdtVandrelperc_S1"), ratio * 100);
    // The answer is scripted before the click, because the question is put and answered while the
    // click is being handled.
    o.meldingen.antwoord(MeldAntwoord(antwoord));
    f1.btnOpslaan->click();
    QCOMPARE(f1.isVisible(), open);
    if (verwachtBegin.isEmpty()) {
        QVERIFY2(o.meldingen.gezien.empty(), qPrintable(o.teksten().join('|')));
        // Checks that the row really lies in the silent range, so a changed calculation cannot
        // make it pass for another reason.
        QVERIFY(ratio <= 0.75);
        return;
    }
    QCOMPARE(int(o.meldingen.gezien.size()), 1);
    const Melding& m = o.meldingen.gezien[0];
    // The message gives the total with two decimals and a comma, so a total of 1.8 would read
    // "1,80".
    const QString totaal = QString::number(o.rec.EC_H2PO4, 'f', 2).replace('.', ',');
    // Both texts begin with "De vandrel gift mag"; only the question goes on with "in principe",
    // which selects the set of checks. Its default button is No, so a careless Enter does not
    // accept the high share.
    if (verwachtBegin.startsWith("De vandrel gift mag in principe")) {
        QVERIFY(ratio > 0.75 && ratio <= 1);
        QCOMPARE(QString::fromStdString(m.tekst),
                 "De vandrel gift mag in principe niet groter zijn dan 3/4 van de totale gift! (" + totaal +
                     ")\r\nLet op dit wordt mede berekend met de waarde van Vandrel in scherm F2.\r\n"
                     "Wilt u toch doorgaan?");
        QCOMPARE(m.titel, std::string("WAARSCHUWING"));
        QCOMPARE(m.icoon, MeldIcoon::Fout);
        QCOMPARE(m.knoppen, MeldKnoppen::YesNo);
        QCOMPARE(m.standaard, MeldAntwoord::No);
    } else {
        QVERIFY(ratio > 1);
        QCOMPARE(QString::fromStdString(m.tekst),
                 "De vandrel gift mag niet groter zijn dan de totale gift!(" + totaal +
                     ") Los dit op!\r\nLet op dit wordt mede berekend met de waarde van Vandrel in "
                     "scherm F2.");
        QCOMPARE(m.icoon, MeldIcoon::Fout);
    }
}

// The check adds up fields of two screens, so it has to hold whichever of the two is closed.
void TstF1F2::ammonium_data() {
    QTest::addColumn<int>("scherm");
    QTest::newRow("closing F1") << 1;
    QTest::newRow("closing F2") << 2;
}

// NH4 of F1 plus the adjustment on F2 below zero refuses the close of either screen.
void TstF1F2::ammonium() {
    QFETCH(int, scherm);
    SchermOmgeving o;
    o.laadDemo();
    TfInvoerScherm& s = *o.s->scherm(scherm);
    o.open(s);
    // Both fields are set directly, since only one of the screens is open. 1.0 and -1.5 add up to
    // -0.5, which refuses the close.
    o.s->F1->zetGetal("NH4_S1", 1.0);
    o.s->F2->zetGetal("NH4_S2", -1.5);
    s.reject();
    QVERIFY(s.isVisible());
    QCOMPARE(o.teksten(), QStringList{"De ammoniumgift wordt negatief. Dit mag niet. Los dit op."});
    QCOMPARE(o.titels(), QStringList{"WAARSCHUWING"});
    QCOMPARE(o.meldingen.gezien[0].icoon, MeldIcoon::Fout);

    o.meldingen.gezien.clear();
    // 1.0 and -1.0 add up to exactly 0, which is not negative, so the same screen now closes.
    o.s->F2->zetGetal("NH4_S2", -1.0);
    s.reject();
    QVERIFY(!s.isVisible());
}

// Fields that depend on a setting belong to the chain only when it is on: from MN_S1 Enter goes to
// MN_EDTA_S1 with the setting at 1 and straight to ZN_S1 with 0. The last field, Bakgrt_S1, leads
// back to H2PO4_S1, and so does the calculated NO3_S1.
void TstF1F2::enterKeten_data() {
    QTest::addColumn<QString>("instelling");
    QTest::addColumn<int>("waarde");
    QTest::addColumn<QString>("van");
    QTest::addColumn<QString>("naar");
    QTest::newRow("Mn EDTA off") << "Mangaan_EDTA_Keuze" << 0 << "MN_S1"
                                 << "ZN_S1";
    QTest::newRow("Mn EDTA on") << "Mangaan_EDTA_Keuze" << 1 << "MN_S1"
                                << "MN_EDTA_S1";
    QTest::newRow("Zn EDTA off") << "Zink_EDTA_Keuze" << 0 << "ZN_S1"
                                 << "B_S1";
    QTest::newRow("Vandrel off") << "Vandrel_gebruik" << 0 << "Si_S1"
                                 << "Bakgrt_S1";
    QTest::newRow("Vandrel on") << "Vandrel_gebruik" << 1 << "Si_S1"
                                << "cdtVandrel_S1";
    QTest::newRow("wraps") << "Vandrel_gebruik" << 0 << "Bakgrt_S1"
                           << "H2PO4_S1";
    QTest::newRow("derived NO3") << "Vandrel_gebruik" << 0 << "NO3_S1"
                                 << "H2PO4_S1";
}

void TstF1F2::enterKeten() {
    QFETCH(QString, instelling);
    QFETCH(int, waarde);
    QFETCH(QString, van);
    QFETCH(QString, naar);
    SchermOmgeving o;
    ZetInstelling(o, instelling, waarde);
    o.laadDemo();
    TfF1& f1 = *o.s->F1;
    o.open(f1);
    f1.veld(van)->setFocus();
    QTest::keyClick(f1.veld(van), Qt::Key_Return);
    // QApplication::focusWidget() gives a widget only while a window of the program is active, so
    // this relies on open() having activated the screen.
    QCOMPARE(QApplication::focusWidget()->objectName(), naar);
    QVERIFY(f1.isVisible()); // Enter never closes the screen
}

// Goes through undo in three steps on one screen: without changes, with the question declined, and
// with it confirmed.
void TstF1F2::ongedaan() {
    SchermOmgeving o;
    o.laadDemo();
    TfF1& f1 = *o.s->F1;
    o.open(f1);
    f1.btnOngedaan->click();
    QVERIFY(o.meldingen.gezien.empty()); // nothing changed: no question

    Typ(f1, "K_S1", "12");
    // No has to leave the typed 12 in place. The list of messages holds one text after two clicks,
    // which also shows that the first click asked nothing.
    o.meldingen.antwoord(MeldAntwoord::No);
    f1.btnOngedaan->click();
    QCOMPARE(o.teksten(),
             QStringList{"Weet u zeker dat u de wijzigingen in dit scherm ongedaan wilt maken?"});
    QCOMPARE(o.titels(), QStringList{"Waarschuwing"});
    QCOMPARE(o.meldingen.gezien[0].knoppen, MeldKnoppen::YesNo);
    QCOMPARE(o.meldingen.gezien[0].standaard, MeldAntwoord::No);
    QCOMPARE(f1.getal("K_S1"), 12.0);

    o.meldingen.antwoord(MeldAntwoord::Yes);
    f1.btnOngedaan->click();
    // 9.5 is the loaded potassium, brought back in place of 12.
    QCOMPARE(f1.getal("K_S1"), 9.5);
    // The sum is 26.3, so EC returns to 2.63; with K still at 12 it would be 2.88.
    QCOMPARE(f1.getal("EC_S1"), (1.2 + 9.5 + 2 * 5.4 + 2 * 2.4) / 10); // derived figures follow
}

// A change to a set of an earlier date lands in today's set; the earlier set never changes, also
// not when the user declines to overwrite today's set.
void TstF1F2::historie_data() {
    // The two rows with an existing set of today start alike and differ only in the answer to the
    // overwrite question.
    QTest::addColumn<bool>("vandaagBestaat");
    QTest::addColumn<int>("antwoord");
    QTest::newRow("copied to today") << false << int(MeldAntwoord::Ok);
    QTest::newRow("today exists, Cancel") << true << int(MeldAntwoord::Cancel);
    QTest::newRow("today exists, OK") << true << int(MeldAntwoord::Ok);
}

void TstF1F2::historie() {
    QFETCH(bool, vandaagBestaat);
    QFETCH(int, antwoord);
    SchermOmgeving o;
    // Today's copy gets K 8, so that three values can be told apart later: 9.5 in the earlier set,
    // 8 in today's and 11 as typed.
    if (vandaagBestaat) {
        o.kopieerDemo(kDemoDatum, kVandaag);
        o.sql("UPDATE History SET K = 8 WHERE Gewas = 'TOMAAT' AND Datum = ? AND SchermNummer = 0",
              {kVandaag});
    }
    // laadDemo would move the set to today and so take away the history case; this load keeps it
    // at its own date.
    o.laadDemoOp(kDemoDatum);
    TfF1& f1 = *o.s->F1;
    o.open(f1);
    QVERIFY(!f1.lblHistorie->text().isEmpty());
    Typ(f1, "K_S1", "11");
    o.meldingen.antwoord(MeldAntwoord(antwoord));
    f1.btnOpslaan->click();

    // Holds for all three rows: the set of the earlier date keeps its 9.5.
    QCOMPARE(o.kolom(kDemoDatum, 0, "K").toDouble(), 9.5);
    // After Cancel the screen stays open but drops the typed 11 and shows 9.5 of the earlier set
    // again, and today's set keeps its 8.
    if (antwoord == int(MeldAntwoord::Cancel)) {
        QVERIFY(f1.isVisible());
        QCOMPARE(f1.getal("K_S1"), 9.5);
        QCOMPARE(o.kolom(kVandaag, 0, "K").toDouble(), 8.0);
        QCOMPARE(o.titels(), QStringList{"Vraag"});
    } else {
        QVERIFY(!f1.isVisible());
        // A set has six rows. Finding six here, also when today's set existed before, shows that
        // it was replaced and not doubled.
        QCOMPARE(o.rijen(kVandaag), 6);
        QCOMPARE(o.kolom(kVandaag, 0, "K").toDouble(), 11.0);
    }
}

// The warning compares the size of the adjustment with the standard value. For K and NH4 the limit
// is 30%: 3,5 on 10 is 35% and warns, 3 on 10 is exactly 30% and does not, and -4 counts as 40%
// because the sign is ignored. For the trace elements and Si it is 50%, so 0,4 on 1 stays silent
// and 0.6 on 1 warns. Any share of a standard of 0 is undefined; 1 on 0 is expected to warn.
void TstF1F2::aanpassingWaarschuwing_data() {
    QTest::addColumn<QString>("standaardVeld"); // on F1
    QTest::addColumn<double>("standaard");
    QTest::addColumn<QString>("veld"); // on F2
    QTest::addColumn<QString>("invoer");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tekst"); // empty: hidden
    QTest::newRow("K +35%") << "K_S1" << 10.0 << "K_S2"
                            << "3,5"
                            << "K_ERR"
                            << "> 30%";
    QTest::newRow("K +30% exactly") << "K_S1" << 10.0 << "K_S2"
                                    << "3"
                                    << "K_ERR"
                                    << "";
    QTest::newRow("NH4 -40%") << "NH4_S1" << 10.0 << "NH4_S2"
                              << "-4"
                              << "NH4_ERR"
                              << "> 30%";
    QTest::newRow("Fe on standard 0") << "FE_S1" << 0.0 << "Fe_S2"
                                      << "1"
                                      << "FE_ERR"
                                      << "> 50%";
    QTest::newRow("Cu +40%") << "CU_S1" << 1.0 << "Cu_S2"
                             << "0,4"
                             << "CU_ERR"
                             << "";
    QTest::newRow("Si +60%") << "Si_S1" << 1.0 << "Si_S2"
                             << "0.6"
                             << "SI_ERR"
                             << "> 50%";
}

void TstF1F2::aanpassingWaarschuwing() {
    QFETCH(QString, standaardVeld);
    QFETCH(double, standaard);
    QFETCH(QString, veld);
    QFETCH(QString, invoer);
    QFETCH(QString, label);
    QFETCH(QString, tekst);
    SchermOmgeving o;
    o.laadDemo();
    TfF2& f2 = *o.s->F2;
    o.open(f2);
    // The standard value lives on F1, which is not shown here, so it is set directly and followed
    // by a RegelVar call before anything is typed on F2.
    o.s->F1->zetGetal(standaardVeld, standaard);
    o.ws->RegelVar("S1", false);
    // The label has to be hidden first, otherwise its showing later would not prove that the typed
    // adjustment caused it.
    QVERIFY(!f2.label(label)->isVisible());
    Typ(f2, veld, invoer);
    QCOMPARE(f2.label(label)->isVisible(), !tekst.isEmpty());
    // The text matters only while the label is visible, so a hidden label is not compared.
    if (!tekst.isEmpty())
        QCOMPARE(f2.label(label)->text(), tekst);
}

// Expected results are texts, so the two decimals, the comma and the leading space of the unit are
// checked along with the amount. The two iron rows type the same 2 and differ only in the chosen
// fertiliser: 13,20 is 6.6 per unit typed and 31,20 is 15.6. The choice also sets the name beside
// the field and whether the unit is kg or ltr.
void TstF1F2::omrekeningen_data() {
    QTest::addColumn<QString>("instelling");
    QTest::addColumn<int>("keuze");
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("invoer");
    QTest::addColumn<QString>("uitVeld");
    QTest::addColumn<QString>("uitTekst");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("labelTekst");
    QTest::addColumn<QString>("eenheid");
    QTest::newRow("urea solid") << "Ureum_Keuze" << 1 << "Ureum_S2"
                                << "12"
                                << "cdtUreum_S2"
                                << "2,00"
                                << "lblUreum"
                                << "Ureum vast"
                                << " kg/1000 liter bakvulling";
    QTest::newRow("urea liquid") << "Ureum_Keuze" << 2 << "Ureum_S2"
                                 << "14.99"
                                 << "cdtUreum_S2"
                                 << "1,11"
                                 << "lblUreum"
                                 << "Ureum vlb"
                                 << " ltr/1000 liter bakvulling";
    QTest::newRow("iron choice 4") << "IJzermeststof_Keuze_VAST" << 4 << "IJzerchelEDDHMA_S2"
                                   << "2"
                                   << "cdtIjzer_S2"
                                   << "13,20"
                                   << "lblIJzer"
                                   << "EDDHSA 3% (VLB)"
                                   << " ltr/1000 liter bakvulling";
    QTest::newRow("iron choice 2") << "IJzermeststof_Keuze_VAST" << 2 << "IJzerchelEDDHMA_S2"
                                   << "2"
                                   << "cdtIjzer_S2"
                                   << "31,20"
                                   << "lblIJzer"
                                   << "Quintral"
                                   << " kg/1000 liter bakvulling";
}

void TstF1F2::omrekeningen() {
    QFETCH(QString, instelling);
    QFETCH(int, keuze);
    QFETCH(QString, veld);
    QFETCH(QString, invoer);
    QFETCH(QString, uitVeld);
    QFETCH(QString, uitTekst);
    QFETCH(QString, label);
    QFETCH(QString, labelTekst);
    QFETCH(QString, eenheid);
    SchermOmgeving o;
    // The choice is read when the crop is loaded, so it has to be stored before laadDemo.
    ZetInstelling(o, instelling, keuze);
    o.laadDemo();
    TfF2& f2 = *o.s->F2;
    o.open(f2);
    QVERIFY(f2.veld(veld)->isVisible());
    QVERIFY(!f2.veld("MultiSpor_S2")->isVisible());
    Typ(f2, veld, invoer);
    QCOMPARE(f2.veld(uitVeld)->text(), uitTekst);
    QCOMPARE(f2.label(label)->text(), labelTekst);
    // The unit has a label of its own, named after the first: lblUreum goes with lblUreumEenheid.
    QCOMPARE(f2.label(label + "Eenheid")->text(), eenheid);
}

void TstF1F2::printOpmerking() {
    SchermOmgeving o;
    o.laadDemo();
    TfF2& f2 = *o.s->F2;
    o.open(f2);
    // The remark is a text edit that may hold several lines, so it is cleared and typed into
    // directly instead of through Typ, which selects old text only in a line edit.
    f2.dtOpmerking->setFocus();
    f2.dtOpmerking->clear();
    QTest::keyClicks(f2.dtOpmerking, "Regel 1.");
    QCOMPARE(f2.dtOpmerking->toPlainText(), QStringLiteral("Regel 1.")); // full stop stays here
    QTest::keyClick(f2.dtOpmerking, Qt::Key_Return);
    QTest::keyClicks(f2.dtOpmerking, "Regel 2");
    // Two lines are within the limit; the warning belongs to the Return that would start a third.
    QVERIFY(o.meldingen.gezien.empty());
    QTest::keyClick(f2.dtOpmerking, Qt::Key_Return);
    QCOMPARE(o.teksten(), QStringList{TfF2::kTweeRegels});
    QCOMPARE(o.titels(), QStringList{"WAARSCHUWING"});
    // After the refused Return the second line is expected to read "Regel", without the " 2" typed
    // before it.
    QCOMPARE(f2.dtOpmerking->toPlainText(), QStringLiteral("Regel 1.\nRegel"));
    QVERIFY(f2.isVisible());

    // Pasting many lines keeps two.
    o.meldingen.gezien.clear();
    // Setting the text at once stands for a paste. Three lines too many give one message, not
    // three, and the first two lines stay.
    f2.dtOpmerking->setPlainText("a\nb\nc\nd\ne");
    QCOMPARE(int(o.meldingen.gezien.size()), 1);
    QCOMPARE(f2.dtOpmerking->toPlainText(), QStringLiteral("a\nb"));
}

// An emptied remark is not stored as an empty text: each of the two gets its own fixed wording in
// row 1, the row of F2.
void TstF1F2::legeOpmerkingen() {
    SchermOmgeving o;
    o.laadDemo();
    TfF2& f2 = *o.s->F2;
    o.open(f2);
    f2.dtOpmerking->clear();
    f2.dtOpmerkingVrij->clear();
    QVERIFY(f2.verschilt()); // the remarks count as a change
    f2.btnOpslaan->click();
    // If the close is refused, the messages shown are printed with the failure.
    QVERIFY2(!f2.isVisible(), qPrintable(o.teksten().join('|')));
    QCOMPARE(o.kolom(kVandaag, 1, "Opmerking").toString(), QStringLiteral("Geen opmerking"));
    QCOMPARE(o.kolom(kVandaag, 1, "OpmerkingVrij").toString(), QStringLiteral("Geen vrije opmerking"));
}

// The drain column depends on F4inF2 in the ini file of the program folder. The folder is new for
// this test, so the first part sees the screen without that setting and the second part with it at
// 1.
void TstF1F2::drainKolom() {
    SchermOmgeving o;
    o.laadDemo();
    TfF2& f2 = *o.s->F2;
    o.open(f2);
    QCOMPARE(f2.label("NO3_F4")->text(), QString());
    QVERIFY(!f2.label("lblDrainwater1")->isVisible());
    QVERIFY(!f2.label("lblDrainwater2")->isVisible());
    // The screen is closed and opened again around the change, so that the setting is picked up
    // while opening.
    f2.reject();
    QVERIFY(!f2.isVisible());

    QVERIFY(SchrijfIniWaarde(o.map.path(), "F4inF2", "1"));
    o.open(f2);
    // The figures of F4 appear as text with two decimals and a comma.
    QCOMPARE(f2.label("NO3_F4")->text(), QStringLiteral("24,00"));
    QCOMPARE(f2.label("FE_F4")->text(), QStringLiteral("22,00"));
    QVERIFY(f2.label("lblDrainwater1")->isVisible());
    QVERIFY(f2.label("lblDrainwater2")->isVisible());
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstF1F2)
#include "tst_f1f2.moc"
