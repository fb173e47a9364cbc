// Result lines and recipe tables: visibility rules, the infeasible-injection rule, tank rules,
// chelate factors, the iron name of the solid program, the potash-lye lines and the table fill.
#include <QtTest>

#include "Instellingen.h"
#include "Meldingen.h"
#include "OverzichtRegels.h"
#include "OverzichtTekst.h"
#include "RecordVelden.h"
#include "Tabellen.h"
#include "TfBereken.h"
#include "helper_fixture.h"

namespace {

// The three names cover the three length classes that ijzerNaam distinguishes: up to 20
// characters, 21 to 50, and longer. The first is also the default iron name in Fixture, so lookups
// by this constant elsewhere depend on it staying in the first class.
const char* const kIJzerKort = "IJzer DTPA 3%";                            // 13 characters
const char* const kIJzerMidden = "IJzerchelaat 3% Corvane DTPA vloeibaar"; // 38 characters
const char* const kIJzerLang = "IJzerchelaat vloeibaar Corvane extra lang merk DTPA 3% 1000 liter"; // 65

// Smallest input from which BouwMestStofRegels can build its lines. Amounts start at zero, so a
// test sets just the fields it is about and can attribute a visible line to them. Every test makes
// its own instance, and data-driven tests make one per row or loop pass, so no settings leak
// between cases.
struct Fixture {
    TfBereken rec;
    Instellingen inst;
    SgTabel sg;
    SporenTabel sporen;

    Fixture() {
        // The padding around names 1 and 23 is deliberate: namen expects product 1 trimmed and
        // product 23 with its leading space intact. Tidying these strings would take away what
        // that test checks.
        auto zet = [&](int nr, const char* naam, int vast) { sg.zet({nr, naam, 10, 1.2, 0, vast}); };
        zet(1, "  Salpeterzuur 38%  ", 0);
        zet(2, "Fosforzuur 59%", 0);
        zet(10, "Kalimetasilicaat 50%", 0);
        zet(11, kIJzerKort, 0);
        zet(12, "Kaliloog vlb", 0);
        zet(23, " Zinksulfaat 24%", 1);
        zet(27, "Bitterzout 43%", 0);
        // Group 1 holds boron, manganese and zinc but no copper. The namen test needs that gap to
        // see an empty product name when liquid copper is chosen.
        sporen.voegToe({1, "Groep 1", 1, 500, "Bor vloeibaar"});
        sporen.voegToe({1, "Groep 1", 2, 300, "Mangaan vloeibaar"});
        sporen.voegToe({1, "Groep 1", 3, 400, "Zink vloeibaar"});
        // These fields tie the record to the product numbers entered above. If a number changes on
        // one side it must change on the other, or the names the tests look up no longer appear.
        rec.iRecNoSalpeter = 1;
        rec.iRecNoFosfor = 2;
        rec.iRecNoKalimeta = 10;
        rec.iRecNoIJerchelaat = 11;
        rec.iRecNoKaliloog = 12;
        rec.iRecNoBitter = 27;
        // The tank size of 1000 makes the chelate scaling (size / 1000) equal to 1. CorrBakgrt
        // must not be 0 by default, because the injection quantities of the trace elements then
        // become 0, as injectieSporenZonderTankgrootte shows.
        rec.BAKGRT_S1 = 1000;
        rec.Conc_Fact = 100;
        rec.CorrBakgrt = 1;
    }
    // Switches to the solid program. The choice has to be set before BepaalSoortProgramma, which
    // derives the kind of program from the choices made so far.
    void vast() {
        inst.iGetKalisalpeter = 1;
        inst.BepaalSoortProgramma();
    }
    // Builds afresh from the current rec and inst on every call, so a test may change a field and
    // call again. Nothing is cached, and a list fetched earlier does not follow later changes.
    std::vector<TMestStofRegel> regels() const { return BouwMestStofRegels(rec, inst, sg, sporen); }
};

// Sets a record field by its name, so data rows can carry the field as text. An unknown name or a
// field that is not a double fails the running test and leaves the record as it was; the second
// check also keeps std::get from throwing.
void Zet(TfBereken& rec, const QString& naam, double w) {
    const TRecordVeld* v = ZoekRecordVeld(naam.toStdString());
    QVERIFY2(v, qPrintable("geen veld " + naam));
    QVERIFY(std::holds_alternative<double TfBereken::*>(v->lid));
    rec.*std::get<double TfBereken::*>(v->lid) = w;
}

// The lines with that name, destination and tank, in build order.
std::vector<TMestStofRegel> Zoek(const std::vector<TMestStofRegel>& regels, const QString& naam, int tag,
                                 TMengBak bak) {
    // Copies the matches, so the result stays valid when the list passed in is a temporary such as
    // f.regels(). Hidden lines are returned too; visibility is not part of the match.
    std::vector<TMestStofRegel> gevonden;
    for (const auto& r : regels)
        if (QString::fromStdString(r.Naam) == naam && r.Tag == tag && r.Bak == bak)
            gevonden.push_back(r);
    return gevonden;
}

// As an int the tank fits an ordinary data column, and QCOMPARE can print both values when they
// differ.
int Bak(TMengBak b) {
    return static_cast<int>(b);
}

// Reduces a table to its product names in row order, so one comparison checks content, count and
// sorting together.
QStringList Namen(const TReceptTabel& t) {
    QStringList l;
    for (const auto& r : t)
        l << QString::fromStdString(r.Product);
    return l;
}

} // namespace

// Qt runs each test slot once per row of the slot with the same name plus _data, and QFETCH reads
// that row's columns by name and type. A column and its QFETCH must therefore be changed together.
class TstRegels : public QObject {
    Q_OBJECT
private slots:
    // Names are cut and trimmed by characters, not bytes.
    void tekstDelen_data() {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("deel");
        // One character but two bytes in UTF-8, so cutting by bytes and cutting by characters give
        // different answers.
        const QString mu = QString::fromUtf8("\xc2\xb5");
        QTest::newRow("begin") << "Borax vast" << 0 << 5 << "Borax";
        QTest::newRow("midden") << "Borax vast" << 6 << 60 << "vast";
        // Position 7 lies beyond the five characters. The result must be empty, whereas
        // std::string::substr would throw for such a start.
        QTest::newRow("voorbij het eind") << "Borax" << 7 << 3 << "";
        // Start 1, length 2 skips the first mu and keeps the second plus the m. Counted in bytes,
        // the cut would begin halfway through the first mu and give invalid text.
        QTest::newRow("tekens, geen bytes") << (mu + mu + "mol") << 1 << 2 << (mu + "m");
        // 60 characters take 120 bytes here, so a limit of 60 bytes would lose half the name.
        QTest::newRow("60 tekens in meer bytes")
            << QString(60, QChar(0xe9)) << 0 << 60 << QString(60, QChar(0xe9));
        // 59 letters and two mu make 61 characters. The cut at 60 keeps one whole mu, which leaves
        // 61 bytes.
        QTest::newRow("61 tekens") << (QString(59, 'x') + mu + mu) << 0 << 60 << (QString(59, 'x') + mu);
        QTest::newRow("leeg") << "" << 0 << 60 << "";
    }
    void tekstDelen() {
        QFETCH(QString, tekst);
        QFETCH(int, pos);
        QFETCH(int, n);
        QFETCH(QString, deel);
        const std::string s = tekst.toStdString();
        QCOMPARE(QString::fromStdString(OverzichtTekst::Deel(s, std::size_t(pos), std::size_t(n))), deel);
        // QString::size counts UTF-16 units. That equals the number of characters for these rows
        // because none holds a character that needs a surrogate pair; a row with such a character
        // could not use this comparison.
        QCOMPARE(OverzichtTekst::Lengte(s), std::size_t(tekst.size()));
        // The recipe tables cut the same way.
        TMestStofRegel r;
        r.Naam = s;
        // Applies to the rows that start at 0 and ask for the full column width, since
        // MaakReceptRij takes no position or length of its own.
        if (pos == 0 && n == int(kProductBreedte))
            QCOMPARE(QString::fromStdString(MaakReceptRij(r).Product), deel);
    }
    void trimEnPositie() {
        using namespace OverzichtTekst;
        // Trimming covers control characters as well as spaces: the tab in front and the delete
        // character 0x7f at the end both go.
        QCOMPARE(Trim("\t  Salpeterzuur 38% \x7f"), std::string("Salpeterzuur 38%"));
        QCOMPARE(Trim(" \n "), std::string());
        // The position is in characters: five letters, a space, the mu and a space put DTPA at 8.
        // A byte search would say 9, and passing that to Deel would cut one character too far.
        QCOMPARE(Positie("IJzer \xc2\xb5 DTPA", "DTPA"), std::size_t(8));
        QCOMPARE(Positie("IJzer", "DTPA"), std::string::npos);
    }
    void rondAfVanaf100_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("verwacht");
        // The threshold is tested on the unrounded value: 99.95 is below 100 and stays, although
        // rounding to whole units would give 100.
        QTest::newRow("99.95 blijft") << 99.95 << 99.95;
        QTest::newRow("99.6 blijft") << 99.6 << 99.6;
        QTest::newRow("100.4") << 100.4 << 100.0;
        // Halves go to the even neighbour, so 100.5 drops to 100 while 101.5 rises to 102.
        QTest::newRow("100.5 naar even") << 100.5 << 100.0;
        QTest::newRow("101.5 naar even") << 101.5 << 102.0;
        // The comparison is on the signed value, not the size, so -250.5 counts as below 100 and
        // is not rounded.
        QTest::newRow("negatief blijft") << -250.5 << -250.5;
    }
    void rondAfVanaf100() {
        QFETCH(double, x);
        QFETCH(double, verwacht);
        QCOMPARE(TfBereken::RondAfVanaf100(x), verwacht);
    }

    // Each rule on one line that uses it: the amount fields are set, the line is looked up.
    void zichtbaarheid_data() {
        QTest::addColumn<bool>("vast");
        QTest::addColumn<QString>("molVeld");
        QTest::addColumn<QString>("waardeVeld");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<int>("tag");
        QTest::addColumn<double>("mol");
        QTest::addColumn<double>("waarde");
        QTest::addColumn<bool>("zichtbaar");
        // The amount expected on the built line. It differs from the input in the negative P0 row,
        // where -0.09 becomes 0; elsewhere the line carries the amount unchanged, even when
        // hidden.
        QTest::addColumn<double>("molNa");
        // N: more than 0.05 either way
        QTest::newRow("N 0.05 onzichtbaar") << false << "IrSalpeter"
                                            << "LtSalpeter"
                                            << "Salpeterzuur 38%" << 1 << 0.05 << 1.0 << false << 0.05;
        // Just past the limit. Together with the row above it shows that exactly 0.05 is still
        // hidden, whereas under rule P exactly 0.05 is already visible.
        QTest::newRow("N 0.0501") << false << "IrSalpeter"
                                  << "LtSalpeter"
                                  << "Salpeterzuur 38%" << 1 << 0.0501 << 1.0 << true << 0.0501;
        QTest::newRow("N -0.06") << false << "IrZwav"
                                 << "LtZwav"
                                 << "Zwavelzuur" << 1 << -0.06 << -1.0 << true << -0.06;
        QTest::newRow("N -0.05 onzichtbaar") << false << "IrZwav"
                                             << "LtZwav"
                                             << "Zwavelzuur" << 1 << -0.05 << 1.0 << false << -0.05;
        // P: both at least 0.05
        QTest::newRow("P 0.05/0.05") << false << "IrFosfor"
                                     << "LtFosfor"
                                     << "Fosforzuur 59%" << 1 << 0.05 << 0.05 << true << 0.05;
        // The amount of 1.0 is ample, but a quantity of 0.049 is enough to hide the line: both
        // conditions must hold.
        QTest::newRow("P waarde 0.049") << false << "IrFosfor"
                                        << "LtFosfor"
                                        << "Fosforzuur 59%" << 1 << 1.0 << 0.049 << false << 1.0;
        QTest::newRow("P -0.06") << false << "IrFosfor"
                                 << "LtFosfor"
                                 << "Fosforzuur 59%" << 1 << -0.06 << 1.0 << false << -0.06;
        // P-: also any negative amount
        QTest::newRow("P- -0.06") << true << "vA_Kalk"
                                  << "Lt_vA_Kalk"
                                  << "Kalksalpeter vlb" << 0 << -0.06 << -1.0 << true << -0.06;
        QTest::newRow("P- 0.05/0.05") << true << "vA_Kalk"
                                      << "Lt_vA_Kalk"
                                      << "Kalksalpeter vlb" << 0 << 0.05 << 0.05 << true << 0.05;
        // Between 0 and 0.05 the line stays hidden although -0.06 shows it, so visibility under
        // this rule does not simply grow with the size of the amount.
        QTest::newRow("P- 0.04") << true << "vA_Kalk"
                                 << "Lt_vA_Kalk"
                                 << "Kalksalpeter vlb" << 0 << 0.04 << 1.0 << false << 0.04;
        // P0: negative amount becomes 0
        QTest::newRow("P0 negatief") << false << "IrAmmon"
                                     << "LtAmmon"
                                     << "Ammoniumnitraat vlb" << 1 << -0.09 << 1.0 << false << 0.0;
        QTest::newRow("P0 0.05") << false << "IrAmmon"
                                 << "LtAmmon"
                                 << "Ammoniumnitraat vlb" << 1 << 0.05 << 1.0 << true << 0.05;
        // M: amount only
        QTest::newRow("M 0.05 zonder waarde") << true << "vB_Fosf"
                                              << "Lt_vB_Fosf"
                                              << "Fosforzuur 59%" << 0 << 0.05 << 0.0 << true << 0.05;
        // The counterpart of the row above: a quantity of 5.0 does not help when the amount is
        // under 0.05.
        QTest::newRow("M 0.0499") << true << "vB_Fosf"
                                  << "Lt_vB_Fosf"
                                  << "Fosforzuur 59%" << 0 << 0.0499 << 5.0 << false << 0.0499;
    }
    void zichtbaarheid() {
        QFETCH(bool, vast);
        QFETCH(QString, molVeld);
        QFETCH(QString, waardeVeld);
        QFETCH(QString, naam);
        QFETCH(int, tag);
        QFETCH(double, mol);
        QFETCH(double, waarde);
        QFETCH(bool, zichtbaar);
        QFETCH(double, molNa);
        Fixture f;
        if (vast)
            f.vast();
        Zet(f.rec, molVeld, mol);
        Zet(f.rec, waardeVeld, waarde);
        const auto regels = f.regels();
        std::vector<TMestStofRegel> r;
        // The amount is part of the match because a product name need not be unique within one
        // destination. Comparing doubles with == works here since the amount is expected to arrive
        // unaltered, or as exactly 0.
        for (const auto& regel : regels)
            if (QString::fromStdString(regel.Naam) == naam && regel.Tag == tag && regel.Mol == molNa)
                r.push_back(regel);
        QCOMPARE(int(r.size()), 1);
        QCOMPARE(r[0].Zichtbaar, zichtbaar);
        // Hiding a line does not clear its quantity. In the negative P0 row the amount becomes 0
        // while the quantity stays 1.0.
        QCOMPARE(r[0].Waarde, waarde);
    }

    void vandrelRegels_data() {
        QTest::addColumn<bool>("vast");
        QTest::addColumn<int>("vandrel");
        QTest::addColumn<double>("hoeveelheid");
        QTest::addColumn<int>("aantalZichtbaar");
        // Amount and setting are set against each other in every row, so the counts show that the
        // in-use setting decides and the amount has no say.
        QTest::newRow("vloeibaar niet in gebruik, met hoeveelheid") << false << 0 << 5.0 << 0;
        QTest::newRow("vloeibaar in gebruik, zonder hoeveelheid") << false << 1 << 0.0 << 2;
        QTest::newRow("vast niet in gebruik") << true << 0 << 5.0 << 0;
        QTest::newRow("vast in gebruik") << true << 1 << 0.0 << 1;
    }
    void vandrelRegels() {
        QFETCH(bool, vast);
        QFETCH(int, vandrel);
        QFETCH(double, hoeveelheid);
        QFETCH(int, aantalZichtbaar);
        Fixture f;
        if (vast)
            f.vast();
        f.inst.iGetVandrel = vandrel;
        // Fills amount and quantity of the injection line and of the tank line at once, so the
        // same row serves both programs.
        f.rec.IrVandrel = f.rec.LtVandrel = f.rec.bBak_Vandrel = f.rec.LbBak_Vandrel = hoeveelheid;
        const auto regels = f.regels();
        int zichtbaar = 0, gebouwd = 0;
        for (const auto& r : regels)
            if (r.Naam == "Vandrel vlb") {
                ++gebouwd;
                zichtbaar += r.Zichtbaar;
            }
        QCOMPARE(gebouwd, vast ? 1 : 2); // always built, rule V decides
        QCOMPARE(zichtbaar, aantalZichtbaar);
    }

    // All amounts zero: nothing reaches the tables, except the Vandrel lines when it is in use.
    void allesNulGeeftLegeTabellen() {
        // All four combinations of program and Vandrel use, each with a fresh Fixture and fresh
        // tables, so a row left from the previous pass cannot affect the result.
        for (bool vast : {false, true}) {
            for (int vandrel : {0, 1}) {
                Fixture f;
                if (vast)
                    f.vast();
                f.inst.iGetVandrel = vandrel;
                TReceptTabellen t;
                VulMemoryTableWaardenVoorOverzicht(f.rec, f.inst, f.sg, f.sporen, TReceptFormulier::Overzicht,
                                                   t);
                // Both tables are joined so that a failure lists every unexpected product at once.
                // The Vandrel rows are taken out first and counted per table below.
                QStringList alle = Namen(t.tBakvulling) + Namen(t.tInjectieUnit);
                alle.removeAll("Vandrel vlb");
                QVERIFY2(alle.isEmpty(), qPrintable(alle.join(", ")));
                // Vandrel in use gives one tank row in either program. The injection row exists in
                // the liquid program alone, hence the different expectation on the next check.
                QCOMPARE(int(t.tBakvulling.size()), vandrel);
                QCOMPARE(int(t.tInjectieUnit.size()), vast ? 0 : vandrel);
            }
        }
    }

    void negRegel_data() {
        QTest::addColumn<QString>("veld");
        QTest::addColumn<double>("waarde");
        QTest::addColumn<bool>("onderdrukt");
        // Each of these amounts at -0.1 makes the injection infeasible on its own. The row name
        // doubles as the field name, so it must exist in the record field table.
        for (const char* v : {"IrKalksalp", "IrAmmon", "IrKali", "IrFosfor", "IrBitter", "IrZwav", "IrMagn",
                              "IrSalpeter", "IrCloride", "IrMonoAmm", "IrVandrel", "IrMn_EDTA", "IrZn_EDTA"})
            QTest::newRow(v) << QString(v) << -0.1 << true;
        // The limit lies between -0.09 and -0.1: a slightly negative amount leaves the quantities
        // of all lines alone.
        QTest::newRow("IrSalpeter -0.09") << "IrSalpeter" << -0.09 << false;
        QTest::newRow("IrKaMeta telt niet mee") << "IrKaMeta" << -5.0 << false;
    }
    void negRegel() {
        QFETCH(QString, veld);
        QFETCH(double, waarde);
        QFETCH(bool, onderdrukt);
        Fixture f;
        f.inst.iGetVandrel = 1;
        // Every injection amount of lines A1-A13 positive, with quantities; then one goes negative.
        for (const char* v :
             {"IrSalpeter", "IrFosfor", "IrZwav", "IrVandrel", "IrKali", "IrKalksalp", "IrAmmon", "IrBitter",
              "IrKaMeta", "IrMagn", "IrMonoAmm", "IrCloride", "IrFe", "IrB"})
            Zet(f.rec, v, 2.0);
        // 150.4 is chosen above 100 and with a fraction. A rounded line shows 150, an unrounded
        // one 150.4 and a suppressed one 0, so the three outcomes cannot be confused.
        for (const char* v :
             {"LtSalpeter", "LtFosfor", "LtZwav", "LtVandrel", "LtKali", "LtKalksalp", "LtAmmon", "LtBitter",
              "LtKaMeta", "LtMagn", "LtMonoAmm", "LtCloride", "LtFe", "LtB"})
            Zet(f.rec, v, 150.4);
        // Must come after the two loops, which would otherwise overwrite the negative amount with
        // 2.0.
        Zet(f.rec, veld, waarde);
        const auto regels = f.regels();
        // One negative amount has to clear the quantity of all main lines, not just its own.
        // Counting them keeps the check from passing when the loop meets no such line.
        int hoofd = 0;
        for (const auto& r : regels) {
            if (r.Tag != 1 || r.ElementType != TElementType::HoofdElement)
                continue;
            ++hoofd; // A1-A11 and A13
            QCOMPARE(r.Waarde, onderdrukt ? 0.0 : 150.0);
        }
        QCOMPARE(hoofd, 12);
        QCOMPARE(regels.at(0).Mol, veld == "IrSalpeter" ? waarde : 2.0); // the amount stays
        // Iron chelate and trace lines keep their quantities.
        QCOMPARE(Zoek(regels, kIJzerKort, 1, TMengBak::BakB).at(0).Waarde, 150.4);
        // The trace line is rounded from 150.4 to 150 like the main lines, while the iron line
        // above keeps its decimals. Neither is cleared by a negative amount elsewhere.
        QCOMPARE(Zoek(regels, "Borax", 1, TMengBak::BakB).at(0).Waarde, 150.0);
    }

    void bakMagnesiumnitraat_data() {
        QTest::addColumn<int>("instelling");
        QTest::addColumn<int>("vandrel");
        QTest::addColumn<double>("bBakVandrel");
        QTest::addColumn<int>("bak");
        // Vandrel is not in use here, so its tank B figure of 5.0 must be ignored and the chosen
        // tank B stands.
        QTest::newRow("B-bak") << 1 << 0 << 5.0 << Bak(TMengBak::BakB);
        QTest::newRow("A-bak gekozen") << 0 << 0 << 0.0 << Bak(TMengBak::BakA);
        // Vandrel in use with a share in tank B overrules the choice and moves the product to tank
        // A. Both are needed: the next row, with a share of 0, stays in B.
        QTest::newRow("Vandrel in B") << 1 << 1 << 0.3 << Bak(TMengBak::BakA);
        QTest::newRow("Vandrel zonder B-aandeel") << 1 << 1 << 0.0 << Bak(TMengBak::BakB);
    }
    void bakMagnesiumnitraat() {
        QFETCH(int, instelling);
        QFETCH(int, vandrel);
        QFETCH(double, bBakVandrel);
        QFETCH(int, bak);
        // The tank rule is the same in both programs, so every row is tried in each.
        for (bool vast : {false, true}) {
            Fixture f;
            if (vast)
                f.vast();
            f.inst.iGetMagnesiumNitraat_AB = instelling;
            f.inst.iGetVandrel = vandrel;
            f.rec.bBak_Vandrel = bBakVandrel;
            for (const auto& r : f.regels())
                if (r.Naam == "Magnesiumnitraat vlb" && r.Tag == 0)
                    QCOMPARE(Bak(r.Bak), bak);
        }
    }

    void bakSporen_data() {
        QTest::addColumn<int>("instelling");
        QTest::addColumn<int>("vandrel");
        QTest::addColumn<double>("bBakVandrel");
        QTest::addColumn<int>("bak");
        // Same pattern as for magnesium nitrate: a Vandrel figure counts only while Vandrel is in
        // use.
        QTest::newRow("B gekozen") << 1 << 0 << 7.0 << Bak(TMengBak::BakB);
        QTest::newRow("A gekozen") << 0 << 0 << 0.0 << Bak(TMengBak::BakA);
        QTest::newRow("B gekozen, Vandrel in B") << 1 << 1 << 0.3 << Bak(TMengBak::BakA);
        QTest::newRow("B gekozen, Vandrel zonder B-aandeel") << 1 << 1 << 0.0 << Bak(TMengBak::BakB);
    }
    void bakSporen() {
        QFETCH(int, instelling);
        QFETCH(int, vandrel);
        QFETCH(double, bBakVandrel);
        QFETCH(int, bak);
        Fixture f;
        f.inst.iGetVandrel = vandrel;
        f.rec.bBak_Vandrel = bBakVandrel;
        // All tank settings get the same value, so one expected tank holds for every line that is
        // checked. Liquid manganese beside otherwise solid products shows that the rule does not
        // depend on the phase.
        f.inst.iGetMangaan_AB = f.inst.iGetZink_AB = f.inst.iGetBorax_AB = instelling;
        f.inst.iGetKoper_AB = f.inst.iGetNatrium_AB = instelling;
        f.inst.iGetMangaan_VLB = 1; // liquid manganese, solid zinc, boron, copper, molybdenum
        int gezien = 0;
        for (const auto& r : f.regels())
            if (r.Tag == 0 && r.ElementType == TElementType::SpoorElement &&
                r.Naam.find("chelaat") == std::string::npos) {
                QCOMPARE(Bak(r.Bak), bak);
                ++gezien;
            }
        // Five lines must have been compared. A renamed product or a changed element type that
        // falls outside the filter then shows up as a wrong count instead of silently skipping the
        // tank check.
        QCOMPARE(gezien, 5);
    }

    void chelaten_data() {
        QTest::addColumn<int>("keuze");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("fase");
        QTest::addColumn<int>("type");
        // The factor turns the chelate figure into the line amount. For choice 1 the injection
        // line gets 2.5 * 13.0 = 32.5 and the tank line, with tank size 2000, twice that: 65.
        QTest::newRow("1") << 1 << "Pelvaro 7.5%" << 13.0 << 1 << 2;
        QTest::newRow("2") << 2 << "Quintral" << 15.6 << 1 << 2;
        QTest::newRow("3") << 3 << "EDDHA 6%" << 10.4 << 1 << 2;
        QTest::newRow("4 vloeibaar") << 4 << "EDDHSA 3% (VLB)" << 6.6 << 0 << 1;
    }
    void chelaten() {
        QFETCH(int, keuze);
        QFETCH(QString, naam);
        QFETCH(double, factor);
        QFETCH(int, fase);
        QFETCH(int, type);
        for (bool vast : {false, true}) {
            Fixture f;
            if (vast)
                f.vast();
            f.inst.iGetIJzerchelaat_Keuze_VAST = keuze;
            f.rec.IJzerchelEDDHMA_S2 = 2.5;
            // Differs from the fixture's 1000 on purpose. At 1000 the scaling is 1, and a missing
            // tank factor would go unnoticed.
            f.rec.BAKGRT_S1 = 2000;
            const auto regels = f.regels();
            const auto tank = Zoek(regels, naam, 0, TMengBak::BakA);
            QCOMPARE(int(tank.size()), 1);
            // QCOMPARE on doubles allows a tiny relative difference, so the order of these
            // multiplications need not match the one in the calculation.
            QCOMPARE(tank[0].Mol, 2.5 * factor * 2000 / 1000);
            // solid chelates are dosed in grams per tank, the liquid one in litres
            QCOMPARE(tank[0].Waarde, keuze == 4 ? 5.0 : 5000.0);
            QCOMPARE(int(tank[0].Fase), fase);
            QCOMPARE(int(tank[0].ElementType), type);
            QVERIFY(tank[0].Zichtbaar);
            // The injection line is expected under tank B while the tank line sits in A. In the
            // solid program it is not built at all, rather than built and hidden.
            const auto inj = Zoek(regels, naam, 1, TMengBak::BakB);
            QCOMPARE(int(inj.size()), vast ? 0 : 1);
            if (!vast) {
                QCOMPARE(inj[0].Mol, 2.5 * factor);
                QCOMPARE(inj[0].Waarde, keuze == 4 ? 2.5 : 2500.0);
            }
        }
    }

    void ijzerNaam_data() {
        QTest::addColumn<QString>("sgNaam");
        QTest::addColumn<double>("vA_Fe");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("vervolg"); // empty: no continuation line
        QTest::newRow("kort") << kIJzerKort << 3.0 << kIJzerKort << "";
        // Above 20 characters the name is what stands before DTPA, without the trailing space: 38
        // characters become 23.
        QTest::newRow("21-50 voor DTPA") << kIJzerMidden << 3.0 << "IJzerchelaat 3% Corvane"
                                         << "";
        // Beyond 50 characters the part from DTPA on moves to a second line, behind an arrow and
        // limited to ten characters, so "DTPA 3% 1000 liter" ends as "DTPA 3% 10".
        QTest::newRow("lang met vervolg")
            << kIJzerLang << 3.0 << "IJzerchelaat vloeibaar Corvane extra lang merk"
            << "  --> DTPA 3% 10";
        // With an iron amount of 0 the line is hidden and no continuation follows; otherwise the
        // table would show a loose piece of name without its product.
        QTest::newRow("lang maar onzichtbaar")
            << kIJzerLang << 0.0 << "IJzerchelaat vloeibaar Corvane extra lang merk"
            << "";
        QTest::newRow("20 tekens") << "12345678901234567890" << 3.0 << "12345678901234567890"
                                   << "";
        // From 21 characters on the name is cut at DTPA. Without that word nothing is left,
        // whereas the row above, one character shorter, keeps its full text.
        QTest::newRow("21 tekens zonder DTPA") << "123456789012345678901" << 3.0 << ""
                                               << "";
    }
    void ijzerNaam() {
        QFETCH(QString, sgNaam);
        QFETCH(double, vA_Fe);
        QFETCH(QString, naam);
        QFETCH(QString, vervolg);
        Fixture f;
        f.vast();
        // Replaces the iron product under the number the fixture's record already points to. In
        // other tests the fixture's short name stays in place.
        f.sg.zet({11, sgNaam.toStdString(), 1, 1, 0, 0});
        f.rec.vA_Fe = vA_Fe;
        f.rec.Lt_vA_Fe = 12.345;
        const auto regels = f.regels();
        std::size_t i = 0;
        // The first line of this element type is the iron line. A continuation, if there is one,
        // must follow it directly, which is why only the next index is examined below.
        while (i < regels.size() && regels[i].ElementType != TElementType::AnderElement)
            ++i;
        QVERIFY(i < regels.size());
        QCOMPARE(QString::fromStdString(regels[i].Naam), naam);
        QCOMPARE(regels[i].Waarde, 12.345); // no rounding for iron
        const bool heeftVervolg =
            i + 1 < regels.size() && regels[i + 1].ElementType == TElementType::AnderElement;
        QCOMPARE(heeftVervolg, !vervolg.isEmpty());
        if (heeftVervolg) {
            QCOMPARE(QString::fromStdString(regels[i + 1].Naam), vervolg);
            // The continuation is text only: visible so that it reaches the table, with zero
            // amount and quantity so that the iron is not counted twice.
            QVERIFY(regels[i + 1].Zichtbaar);
            QCOMPARE(regels[i + 1].Mol, 0.0);
            QCOMPARE(regels[i + 1].Waarde, 0.0);
        }
    }

    // Potash lye of tank B in the solid program (C7), and of tank A (C6) only without solid
    // potassium nitrate: with it the tank-A fields hold an earlier run's figures.
    void kaliloogVast_data() {
        QTest::addColumn<int>("kalisulfaat");
        QTest::addColumn<int>("monokalifosfaat");
        QTest::addColumn<int>("kalisalpeter");
        QTest::addColumn<double>("vB_Kaliloog");
        QTest::addColumn<bool>("zichtbaar");
        QTest::addColumn<double>("mol");
        QTest::addColumn<bool>("regelA");
        // With all three potassium choices solid there is no place for lye: the tank B line is
        // hidden and its amount cleared, although the record holds 4.0.
        QTest::newRow("alle drie vast") << 1 << 1 << 1 << 4.0 << false << 0.0 << false;
        QTest::newRow("twee vast") << 1 << 1 << 0 << 4.0 << true << 4.0 << true;
        QTest::newRow("onder 0.05") << 1 << 0 << 0 << 0.049 << false << 0.0 << true;
        // Exactly 0.05 is enough to be visible. Below it the amount is set to 0, unlike the
        // general rules in zichtbaarheid, where a hidden line keeps a small positive amount.
        QTest::newRow("precies 0.05") << 1 << 0 << 0 << 0.05 << true << 0.05 << true;
        QTest::newRow("negatief") << 0 << 1 << 1 << -2.0 << false << 0.0 << false;
    }
    void kaliloogVast() {
        QFETCH(int, kalisulfaat);
        QFETCH(int, monokalifosfaat);
        QFETCH(int, kalisalpeter);
        QFETCH(double, vB_Kaliloog);
        QFETCH(bool, zichtbaar);
        QFETCH(double, mol);
        QFETCH(bool, regelA);
        Fixture f;
        f.inst.iGetKaliumsulfaat = kalisulfaat;
        f.inst.iGetMonokalifosfaat = monokalifosfaat;
        f.inst.iGetKalisalpeter = kalisalpeter;
        // Keeps the program solid whatever the other three choices are, so the rows vary the lye
        // rules and not the kind of program. All choices must be in place before
        // BepaalSoortProgramma runs.
        f.inst.iGetMAP = 1; // solid in every row
        f.inst.BepaalSoortProgramma();
        f.rec.vB_Kaliloog = vB_Kaliloog;
        f.rec.Lt_vB_Kaliloog = 3.0;
        // Well above any limit, so a missing tank A line can only come from the potassium nitrate
        // rule and not from a small amount.
        f.rec.vA_Kaliloog = 7.0;
        f.rec.Lt_vA_Kaliloog = 6.0;
        const auto regels = f.regels();
        const auto b = Zoek(regels, "Kaliloog vlb", 0, TMengBak::BakB);
        // The tank B line is built in every row, also when hidden. For tank A the rule decides
        // whether the line exists at all.
        QCOMPARE(int(b.size()), 1);
        QCOMPARE(b[0].Zichtbaar, zichtbaar);
        QCOMPARE(b[0].Mol, mol);
        QCOMPARE(int(Zoek(regels, "Kaliloog vlb", 0, TMengBak::BakA).size()), regelA ? 1 : 0);
    }

    void kaliloogTankAKleineHoeveelheid() {
        Fixture f;
        // Makes the program solid without choosing solid potassium nitrate; with that choice the
        // tank A line would not exist and there would be nothing to check.
        f.inst.iGetMAP = 1;
        f.inst.BepaalSoortProgramma();
        f.rec.vA_Kaliloog = 0.009;
        f.rec.Lt_vA_Kaliloog = 1.0;
        const auto a = Zoek(f.regels(), "Kaliloog vlb", 0, TMengBak::BakA);
        QCOMPARE(int(a.size()), 1);
        // A trace of 0.009 is cleared to 0, and the quantity of 1.0 does not make the line
        // visible.
        QCOMPARE(a[0].Mol, 0.0);
        QVERIFY(!a[0].Zichtbaar);
    }

    // A urea choice outside the offered values leaves the line nameless, empty and hidden.
    void ureum_data() {
        QTest::addColumn<int>("ureum");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<int>("fase");
        QTest::addColumn<double>("mol");
        // Each form converts the same 3.0 in its own way: solid gives 3.0 / 6 = 0.5, liquid 3.0 /
        // 14.99 * 1.11, about 0.222. The quantity is 3.0 for both.
        QTest::newRow("vast") << 1 << "Ureum vast" << 1 << 3.0 / 6;
        QTest::newRow("vloeibaar") << 2 << "Ureum vlb" << 0 << 3.0 / 14.99 * 1.11;
        QTest::newRow("onbekend") << 3 << "" << 1 << 0.0;
    }
    void ureum() {
        QFETCH(int, ureum);
        QFETCH(QString, naam);
        QFETCH(int, fase);
        QFETCH(double, mol);
        Fixture f;
        f.inst.iGetUreum_Keuze = ureum;
        f.rec.Ureum_S2 = 3.0;
        const auto regels = f.regels();
        // For the unknown choice this looks for an empty name. The line is still built, so the
        // count of one holds there too.
        const auto inj = Zoek(regels, naam, 1, TMengBak::BakA);
        QCOMPARE(int(inj.size()), 1);
        const TMestStofRegel& u = inj[0];
        QCOMPARE(int(u.Fase), fase);
        QCOMPARE(u.Mol, mol);
        QCOMPARE(u.Zichtbaar, !naam.isEmpty());
        QCOMPARE(u.Waarde, naam.isEmpty() ? 0.0 : 3.0);
    }

    void injectieSporenZonderTankgrootte() {
        Fixture f;
        f.inst.iGetMangaan_VLB = 1;
        f.rec.IrMn = 10;
        // The injection quantity of this trace product is derived from its tank quantity, so the
        // tank field is what has to be filled here.
        f.rec.Lt_vB_Mn = 30;
        f.rec.CorrBakgrt = 0; // no tank size: no quantity rather than an infinite one
        const auto a = Zoek(f.regels(), "Mangaan vloeibaar", 1, TMengBak::BakB);
        QCOMPARE(int(a.size()), 1);
        QCOMPARE(a[0].Waarde, 0.0);
        // 2 * 50 gives the same product as the fixture's 1 * 100, and the expected injection
        // quantity equals the tank quantity of 30.
        f.rec.CorrBakgrt = 2;
        f.rec.Conc_Fact = 50;
        QCOMPARE(Zoek(f.regels(), "Mangaan vloeibaar", 1, TMengBak::BakB).at(0).Waarde, 30.0);
    }

    void namen() {
        Fixture f;
        f.inst.iGetBorax_VLB = 1;
        f.inst.iGetKoper_VLB = 1; // group 1 has no copper product: the name stays empty
        f.inst.iGetMultiSpor_Keuze = 1;
        f.rec.IrSalpeter = 1;
        f.rec.LtSalpeter = 1;
        const auto regels = f.regels();
        QCOMPARE(QString::fromStdString(regels.at(0).Naam), QStringLiteral("Salpeterzuur 38%")); // trimmed
        QVERIFY(!Zoek(regels, "Bor vloeibaar", 0, TMengBak::BakA).empty());
        // A product missing from the group does not remove the line; it stays in the list with an
        // empty name.
        QVERIFY(!Zoek(regels, "", 0, TMengBak::BakA).empty());
        QVERIFY(!Zoek(regels, "Multispor", 0, TMengBak::BakA).empty());
        QVERIFY(!Zoek(regels, " Zinksulfaat 24%", 0, TMengBak::BakA).empty()); // zinc untrimmed
        int injectie = 0;
        for (const auto& r : regels)
            injectie += r.Tag == 1;
        QCOMPARE(injectie, 17); // A1-A11, A13, A14, the liquid boron and copper, Multispor, the molybdate
    }

    // The tables take the visible lines in build order and sort them stably.
    void tabellenSorteringEnFormulier() {
        // Makes a visible line with just the properties the tables sort and select on. Amounts are
        // left out because they play no part in the order.
        auto regel = [](const char* naam, int tag, TElementType t, TFase f, TPH ph) {
            TMestStofRegel r;
            r.Naam = naam;
            r.Tag = tag;
            r.ElementType = t;
            r.Fase = f;
            r.PHtype = ph;
            r.Zichtbaar = true;
            return r;
        };
        using E = TElementType;
        // The input order is deliberately mixed. Pairs that sort equal, zuurA with zuurB and
        // spoor1 with spoor2, stand apart in build order so that a sort that is not stable can
        // show.
        std::vector<TMestStofRegel> regels{
            regel("spoor1", 0, E::SpoorElement, TFase::Vast, TPH::Neutraal),
            regel("meta", 0, E::ApartDoseren, TFase::Vloeibaar, TPH::Neutraal),
            regel("kalk", 0, E::HoofdElement, TFase::Vloeibaar, TPH::Neutraal),
            regel("loog", 0, E::HoofdElement, TFase::Vloeibaar, TPH::Base),
            regel("zuurA", 0, E::HoofdElement, TFase::Vloeibaar, TPH::Zuur),
            regel("ijzer", 0, E::AnderElement, TFase::Vloeibaar, TPH::Neutraal),
            regel("vast", 0, E::HoofdElement, TFase::Vast, TPH::Neutraal),
            regel("zuurB", 0, E::HoofdElement, TFase::Vloeibaar, TPH::Zuur),
            regel("spoor2", 0, E::SpoorElement, TFase::Vast, TPH::Neutraal),
            regel("inj", 1, E::HoofdElement, TFase::Vloeibaar, TPH::Zuur),
            regel("verborgen", 0, E::HoofdElement, TFase::Vloeibaar, TPH::Zuur),
            regel("lang", 0, E::SpoorElement, TFase::Vloeibaar, TPH::Neutraal),
        };
        // The indexes point into the list above: 10 is "verborgen" and 11 is "lang". Adding or
        // moving a line there means adjusting them.
        regels[10].Zichtbaar = false;
        // 71 characters in all, so the table must cut the name to its first 60; the expected list
        // below holds the shortened form.
        regels[11].Naam.assign(70, 'x');
        regels[11].Naam.append("\xc2\xb5");
        TReceptTabellen t;
        // A leftover row from an earlier print, used to see which fills touch this table.
        t.tInjectieUnitPrint.push_back({"oud", false, 1, 1, 0, 0, 0, 0});
        VulReceptTabellen(regels, TReceptFormulier::Overzicht, t);
        // Main elements come first, liquid before solid and, among the liquid ones, acid, base,
        // neutral. Then iron, the trace elements with liquid before solid, and the separately
        // dosed product last.
        const QStringList verwacht{"zuurA", "zuurB",          "loog",   "kalk",   "vast",
                                   "ijzer", QString(60, 'x'), "spoor1", "spoor2", "meta"};
        QCOMPARE(Namen(t.tBakvulling), verwacht);
        QCOMPARE(Namen(t.tBakvullingPrint), verwacht);
        QCOMPARE(Namen(t.tInjectieUnit), QStringList{"inj"});
        QCOMPARE(Namen(t.tInjectieUnitPrint), QStringList{"oud"}); // overview fill leaves it alone
        VulReceptTabellen(regels, TReceptFormulier::PrintInjectieUnit, t);
        QCOMPARE(Namen(t.tInjectieUnitPrint), QStringList{"inj"});
        // An empty list also replaces what was there: the two working tables and the tank print
        // table are emptied, while the injection print table keeps its row because this form does
        // not concern it.
        VulReceptTabellen({}, TReceptFormulier::PrintBakvulling, t);
        QVERIFY(t.tBakvulling.empty() && t.tBakvullingPrint.empty() && t.tInjectieUnit.empty());
        QCOMPARE(Namen(t.tInjectieUnitPrint), QStringList{"inj"});
    }

    // A full run on the tomato crop: every recipe row carries a product name and finite figures.
    void tomaatRecept_data() {
        QTest::addColumn<bool>("vast");
        QTest::addColumn<QString>("tankProduct");
        QTest::newRow("vloeibaar") << false << "Kalksalpeter vlb";
        QTest::newRow("vast") << true << "Kalisalpeter vast";
    }
    void tomaatRecept() {
        QFETCH(bool, vast);
        QFETCH(QString, tankProduct);
        const SgTabel sg = MaakSgFixture();
        const SporenTabel sporen = MaakSporenFixture();
        Instellingen inst;
        inst.iKaliVerdeling = 1;
        if (vast) {
            // Both choices are set before the program kind is determined. In the liquid case the
            // settings stay as constructed, apart from the potassium distribution.
            inst.iGetKalisalpeter = inst.iGetBitterzout = 1;
            inst.BepaalSoortProgramma();
        }
        TfBereken b;
        ZetTomaat(b);
        StilleMeldingen m;
        // The crop data must be in the record before the calculation starts. The water mixing is
        // supplied as a callback that works on the record Bereken hands it, and the messages go to
        // an object made for the test.
        b.Bereken(
            inst, &sg, &sporen, [](TfBereken& r) { ZetTomaatWatermenging(r); }, m);
        TReceptTabellen t;
        VulMemoryTableWaardenVoorOverzicht(b, inst, sg, sporen, TReceptFormulier::Overzicht, t);
        QVERIFY(Namen(t.tBakvulling).contains(tankProduct));
        // The injection table is empty exactly when the program is solid, so one comparison covers
        // both rows.
        QCOMPARE(t.tInjectieUnit.empty(), vast);
        for (const TReceptTabel* tabel : {&t.tBakvulling, &t.tInjectieUnit})
            for (const TReceptRij& r : *tabel) {
                QVERIFY(!r.Product.empty());
                // A division by zero somewhere in the calculation would surface here as an
                // infinite or undefined figure.
                QVERIFY(std::isfinite(r.Mol) && std::isfinite(r.Waarde));
            }
    }

    void vastProgrammaHeeftGeenInjectieRegels() {
        Fixture f;
        f.vast();
        f.inst.iGetVandrel = 1;
        // Injection amounts and Vandrel are filled on purpose: their lines must stay away because
        // of the program, not because there is nothing to show.
        f.rec.IrSalpeter = f.rec.LtSalpeter = f.rec.IrFe = f.rec.LtFe = 5;
        f.rec.vA_Salp = f.rec.Lt_vA_Salp = 5;
        TReceptTabellen t;
        // The call returns the built lines, hidden ones included, besides filling the tables. The
        // form is the one that fills the injection print table, so finding that table empty says
        // something.
        const auto regels = VulMemoryTableWaardenVoorOverzicht(f.rec, f.inst, f.sg, f.sporen,
                                                               TReceptFormulier::PrintInjectieUnit, t);
        for (const auto& r : regels)
            QCOMPARE(r.Tag, 0);
        QVERIFY(t.tInjectieUnit.empty());
        QVERIFY(t.tInjectieUnitPrint.empty());
        // Guards against a fill that did nothing: the tank amounts set above must have produced
        // rows.
        QVERIFY(!t.tBakvulling.empty());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstRegels)
#include "tst_regels.moc"
