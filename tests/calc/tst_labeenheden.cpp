// Laboratory units to the program's units, column heads read into element, form and unit, and the
// ion balance. Factors are checked against figures worked by hand from the molar masses.
#include <QtTest>

#include "LabEenheden.h"

// Checks how laboratory figures are taken in: DuidKolomKop splits a column head into target, form
// and unit, CanoniekeEenheid brings the spelling of a unit to one form, ZoekLabOmrekening finds
// the factor for those three keys, and BerekenIonenBalans weighs cations against anions. The
// conversion, head and spelling tests are driven by tables from their _data slots; the unknown
// units and the balance are written out inline. An empty text or a null pointer stands for "not
// recognised", and the tests hold the code to that instead of a guess.
class TstLabEenheden : public QObject {
    Q_OBJECT
private slots:
    void omrekening_data();
    void omrekening();
    void onbekendeEenheid();
    void kolomKop_data();
    void kolomKop();
    void eenheidSpelling_data();
    void eenheidSpelling();
    void balans();
};

// The results are in the program's units: mmol/l for main ions, µmol/l for trace elements, mS/cm
// for EC. An empty vorm means the figure is given as the element or ion itself.
void TstLabEenheden::omrekening_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("vorm");
    QTest::addColumn<QString>("eenheid");
    QTest::addColumn<double>("waarde");
    QTest::addColumn<double>("verwacht");
    // mg/l / molar mass: NO3 62,004 g/mol, so 62,004 mg/l is 1 mmol/l.
    QTest::newRow("NO3 mg/l") << "NO3"
                              << ""
                              << "mg/l" << 62.004 << 1.0;
    // As nitrogen: 14,007 mg/l N-NO3 is 1 mmol/l NO3.
    QTest::newRow("NO3 als N") << "NO3"
                               << "N"
                               << "mg/l" << 14.007 << 1.0;
    // One N per NH4, so the molar mass of nitrogen counts and not that of the ion: 28.014 / 14.007
    // = 2 mmol/l.
    QTest::newRow("NH4 als N") << "NH4"
                               << "N"
                               << "mg/l" << 28.014 << 2.0;
    QTest::newRow("P als P") << "H2PO4"
                             << "P"
                             << "mg/l" << 30.974 << 1.0;
    // The figure is weighed as PO4 but counted as H2PO4; both hold one P, so 94.97 mg/l is 1
    // mmol/l without a correction for the hydrogen.
    QTest::newRow("P als PO4") << "H2PO4"
                               << "PO4"
                               << "mg/l" << 94.97 << 1.0;
    // The mass is that of sulphur alone: 64.12 / 32.06 = 2 mmol/l SO4.
    QTest::newRow("S als S") << "SO4"
                             << "S"
                             << "mg/l" << 64.12 << 2.0;
    // Sulphate carries two charges, so 4 meq/l is 4 / 2 = 2 mmol/l. Calcium below is halved in the
    // same way.
    QTest::newRow("SO4 meq/l") << "SO4"
                               << ""
                               << "meq/l" << 4.0 << 2.0;
    QTest::newRow("Ca meq/l") << "CA"
                              << ""
                              << "meq/l" << 10.0 << 5.0;
    // Alkalinity: 100,086 mg/l CaCO3 is 2 meq/l, which is 2 mmol/l HCO3.
    QTest::newRow("alkaliteit als CaCO3") << "HCO3"
                                          << "CaCO3"
                                          << "mg/l" << 100.086 << 2.0;
    QTest::newRow("HCO3 mg/l") << "HCO3"
                               << ""
                               << "mg/l" << 61.016 << 1.0;
    QTest::newRow("Si als SiO2") << "SI"
                                 << "SiO2"
                                 << "mg/l" << 60.083 << 1.0;
    QTest::newRow("K µmol/l") << "K"
                              << ""
                              << "µmol/l" << 2500.0 << 2.5;
    // Trace elements into µmol/l: 1 mg/l Fe is 1000 / 55,845 µmol/l.
    QTest::newRow("Fe mg/l") << "FE"
                             << ""
                             << "mg/l" << 1.117 << 20.0018;
    // From µg/l the molar mass is enough, without a factor of 1000: 324 / 10.81 = 29.972 µmol/l.
    QTest::newRow("B µg/l") << "B"
                            << ""
                            << "µg/l" << 324.0 << 29.972;
    // Manganese is a trace element, so mmol/l is still multiplied by 1000: 0.005 becomes 5 µmol/l.
    QTest::newRow("Mn mmol/l") << "MN"
                               << ""
                               << "mmol/l" << 0.005 << 5.0;
    QTest::newRow("EC µS/cm") << "EC"
                              << ""
                              << "µS/cm" << 2150.0 << 2.15;
    // 1 mS/cm is 100 mS/m, so 250 becomes 2.5; dS/m in the next row equals mS/cm and keeps its
    // value.
    QTest::newRow("EC mS/m") << "EC"
                             << ""
                             << "mS/m" << 250.0 << 2.5;
    QTest::newRow("EC dS/m") << "EC"
                             << ""
                             << "dS/m" << 2.5 << 2.5;
    // pH has no unit, so the empty unit is a valid key here, while for NO3 it finds nothing.
    QTest::newRow("pH") << "PH"
                        << ""
                        << "" << 5.8 << 5.8;
}

void TstLabEenheden::omrekening() {
    QFETCH(QString, element);
    QFETCH(QString, vorm);
    QFETCH(QString, eenheid);
    QFETCH(double, waarde);
    QFETCH(double, verwacht);
    const LabOmrekening* o =
        ZoekLabOmrekening(element.toStdString(), vorm.toStdString(), eenheid.toStdString());
    // Stops the row when nothing was found, before the pointer is followed below.
    QVERIFY(o);
    // Looks at the first character of bron: a conversion has to name its source, so an empty text
    // fails.
    QVERIFY(*o->bron);
    // The margin is 0.001 for expected values up to 1 and one part in a thousand above that, so
    // 29.972 may be about 0.03 off. On failure the converted value is printed.
    QVERIFY2(std::abs(waarde * o->dFactor - verwacht) < 1e-3 * std::max(1.0, verwacht),
             qPrintable(QString::number(waarde * o->dFactor, 'g', 8)));
}

// Each refusal must be a null pointer, not a factor of 1 or 0. The loop at the end compares
// addresses: if two rows had the same key, the search would return the same row for both and the
// other would fail.
void TstLabEenheden::onbekendeEenheid() {
    // A unit the table has not for that element converts nothing.
    QVERIFY(!ZoekLabOmrekening("EC", "", "mg/l"));
    QVERIFY(!ZoekLabOmrekening("NO3", "", "mS/cm"));
    // The unit is fine here, but potassium cannot be given as N; the form is part of the key just
    // as the unit is.
    QVERIFY(!ZoekLabOmrekening("K", "N", "mg/l"));
    QVERIFY(!ZoekLabOmrekening("NO3", "", ""));
    QVERIFY(!ZoekLabOmrekening("SI", "", "meq/l")); // silicon is no ion in the balance
    // Every row of the table is reachable by its own key (no shadowed duplicates).
    for (const LabOmrekening& o : LabOmrekeningen())
        QCOMPARE(ZoekLabOmrekening(o.element, o.vorm, o.eenheid), &o);
}

// The column doel holds the element code or one of the cLab constants. An empty doel means the
// head is not recognised, and its form and unit are then empty too.
void TstLabEenheden::kolomKop_data() {
    QTest::addColumn<QString>("kop");
    QTest::addColumn<QString>("doel");
    QTest::addColumn<QString>("vorm");
    QTest::addColumn<QString>("eenheid");
    QTest::newRow("NO3 mmol/l") << "NO3 mmol/l"
                                << "NO3"
                                << ""
                                << "mmol/l";
    // N may stand before or after the ion: N-NO3 and NO3-N both give element NO3 in form N.
    QTest::newRow("N-NO3 (mg/l)") << "N-NO3 (mg/l)"
                                  << "NO3"
                                  << "N"
                                  << "mg/l";
    QTest::newRow("NO3-N ppm") << "NO3-N ppm"
                               << "NO3"
                               << "N"
                               << "mg/l";
    // A name without a unit is still recognised; the unit stays empty instead of being assumed.
    QTest::newRow("Nitraat") << "Nitraat"
                             << "NO3"
                             << ""
                             << "";
    QTest::newRow("Nitraat als N") << "Nitraat als N [mg/L]"
                                   << "NO3"
                                   << "N"
                                   << "mg/l";
    QTest::newRow("NH4-N") << "NH4-N (mg/l)"
                           << "NH4"
                           << "N"
                           << "mg/l";
    QTest::newRow("Mg mg/l") << "Mg (mg/l)"
                             << "MG"
                             << ""
                             << "mg/l";
    QTest::newRow("Magnesium µmol") << "Magnesium µmol/l"
                                    << "MG"
                                    << ""
                                    << "µmol/l";
    QTest::newRow("PO4-P") << "PO4-P mg/l"
                           << "H2PO4"
                           << "P"
                           << "mg/l";
    // Brackets do not always hold a unit: here they give the form PO4, and the unit follows after
    // them.
    QTest::newRow("Fosfaat PO4") << "Fosfaat (PO4) mg/l"
                                 << "H2PO4"
                                 << "PO4"
                                 << "mg/l";
    // A bare S is sulphate reported as sulphur, so the form S is filled in; a head that says
    // Sulphate leaves the form empty.
    QTest::newRow("S") << "S"
                       << "SO4"
                       << "S"
                       << "";
    QTest::newRow("Sulphate meq") << "Sulphate meq/l"
                                  << "SO4"
                                  << ""
                                  << "meq/l";
    QTest::newRow("alkaliteit als CaCO3") << "alkaliteit als CaCO3 (mg/l)"
                                          << "HCO3"
                                          << "CaCO3"
                                          << "mg/l";
    QTest::newRow("HCO3") << "HCO3 mmol/l"
                          << "HCO3"
                          << ""
                          << "mmol/l";
    QTest::newRow("EC µS/cm") << "EC (µS/cm)"
                              << "EC"
                              << ""
                              << "µS/cm";
    // The measuring temperature in between must not be taken for part of the unit, and the plain u
    // is read as µ.
    QTest::newRow("EC uS/cm 25 °C") << "EC 25 °C uS/cm"
                                    << "EC"
                                    << ""
                                    << "µS/cm";
    QTest::newRow("Geleidbaarheid") << "Geleidbaarheid mS/cm"
                                    << "EC"
                                    << ""
                                    << "mS/cm";
    QTest::newRow("pH") << "pH"
                        << "PH"
                        << ""
                        << "";
    // Parts per billion is read as µg/l, as ppm is read as mg/l.
    QTest::newRow("Ijzer ppb") << "IJzer ppb"
                               << "FE"
                               << ""
                               << "µg/l";
    QTest::newRow("SiO2") << "SiO2 mg/l"
                          << "SI"
                          << "SiO2"
                          << "mg/l";
    // Heads that describe the sample instead of a measurement get one of the cLab constants as
    // target, with no form and no unit.
    QTest::newRow("Monsternummer") << "Monsternummer" << cLabMonster << ""
                                   << "";
    QTest::newRow("Lab nr") << "Lab nr." << cLabMonster << ""
                            << "";
    QTest::newRow("Monsterdatum") << "Monsterdatum" << cLabDatum << ""
                                  << "";
    QTest::newRow("Sample type") << "Sample type" << cLabSoort << ""
                                 << "";
    QTest::newRow("Laboratorium") << "Laboratorium" << cLabLaboratorium << ""
                                  << "";
    // What is not guessed.
    QTest::newRow("totaal N") << "N totaal mg/l"
                              << ""
                              << ""
                              << "";
    // A sum of two elements belongs to neither of them, so the whole head is refused, the readable
    // unit included.
    QTest::newRow("Ca+Mg") << "Ca+Mg mmol/l"
                           << ""
                           << ""
                           << "";
    // A reference column must not pass for the measured NO3, although both the ion and the unit
    // can be read from it.
    QTest::newRow("referentie") << "Ref. NO3 mmol/l"
                                << ""
                                << ""
                                << "";
    QTest::newRow("opmerking") << "Opmerking"
                               << ""
                               << ""
                               << "";
}

void TstLabEenheden::kolomKop() {
    QFETCH(QString, kop);
    QFETCH(QString, doel);
    QFETCH(QString, vorm);
    QFETCH(QString, eenheid);
    // toStdString gives UTF-8 and fromStdString reads it back, so µ and ° pass through
    // DuidKolomKop as more than one byte.
    const LabKopDuiding d = DuidKolomKop(kop.toStdString());
    QCOMPARE(QString::fromStdString(d.doel), doel);
    QCOMPARE(QString::fromStdString(d.vorm), vorm);
    QCOMPARE(QString::fromStdString(d.eenheid), eenheid);
}

// The right-hand spellings are the ones ZoekLabOmrekening is asked for above, so a unit has to
// come out exactly like this to find its factor.
void TstLabEenheden::eenheidSpelling_data() {
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("canoniek");
    QTest::newRow("ppm") << "ppm"
                         << "mg/l";
    QTest::newRow("mg/L") << "mg/L"
                          << "mg/l";
    QTest::newRow("umol/l") << "umol/l"
                            << "µmol/l";
    QTest::newRow("µmol/l") << "µmol/l"
                            << "µmol/l";
    // The Greek letter mu looks like the micro sign but is another character, so without this step
    // a plain comparison of texts would miss the unit.
    QTest::newRow("Greek mu") << "\u03bcS/cm"
                              << "µS/cm";
    // mval is another name for the milliequivalent.
    QTest::newRow("mval/l") << "mval/l"
                            << "meq/l";
    QTest::newRow("mS / cm") << "mS / cm"
                             << "mS/cm";
    // Weight per kilogram is not a concentration per litre, so it gives an empty text instead of
    // something close.
    QTest::newRow("onbekend") << "mg/kg"
                              << "";
    QTest::newRow("leeg") << ""
                          << "";
}

void TstLabEenheden::eenheidSpelling() {
    QFETCH(QString, tekst);
    QFETCH(QString, canoniek);
    QCOMPARE(QString::fromStdString(CanoniekeEenheid(tekst.toStdString())), canoniek);
}

// The map holds contents by element code, and a code that is absent adds nothing to its side. With
// iron alone both sums are nought, and so is the mean the difference is divided by; that case has
// to end without a warning.
void TstLabEenheden::balans() {
    // 24 meq/l on both sides: no warning.
    std::map<std::string, double> m{{"NO3", 17}, {"H2PO4", 1}, {"SO4", 2}, {"CL", 1}, {"HCO3", 1},
                                    {"NH4", 1},  {"K", 8},     {"CA", 5},  {"MG", 2}, {"NA", 1}};
    LabIonenBalans b = BerekenIonenBalans(m);
    // Calcium and magnesium count double: NH4 1 + K 8 + Ca 2 * 5 + Mg 2 * 2 + Na 1 = 24.
    QCOMPARE(b.dKationen, 24.0);
    // Only sulphate counts double here: 17 + 1 + 2 * 2 + 1 + 1 = 24, with H2PO4 as a single
    // charge.
    QCOMPARE(b.dAnionen, 24.0);
    QVERIFY(!b.lWaarschuwing);
    // Without the sulphate column the anions lack 4 meq/l: 4 / 22 = 18 %.
    m.erase("SO4");
    b = BerekenIonenBalans(m);
    QCOMPARE(b.dAnionen, 20.0);
    // The difference is taken over the mean of both sides: (24 + 20) / 2 = 22, so 4 / 22 is about
    // 18.2 %.
    QVERIFY(std::abs(b.dVerschilProcent - 400.0 / 22.0) < 1e-9);
    QVERIFY(b.lWaarschuwing);
    // Just within 10 %: 21 against 19 is 2 / 20 = 10 %.
    b = BerekenIonenBalans({{"K", 21}, {"CL", 19}});
    QVERIFY(std::abs(b.dVerschilProcent - 10.0) < 1e-9);
    // The limit itself is still allowed; a warning needs more than 10 %.
    QVERIFY(!b.lWaarschuwing);
    // Nothing analysed: no balance, no warning.
    QVERIFY(!BerekenIonenBalans({{"FE", 20}}).lWaarschuwing);
}

// Runs the slots without any application object, which is enough as none of them needs an event
// loop. The moc file below belongs to the Q_OBJECT class defined in this source file.
QTEST_APPLESS_MAIN(TstLabEenheden)
#include "tst_labeenheden.moc"
