// The overview path on a copy of the installation database: one run (plus its big-bag repeat)
// gives the same record, recipe tables and overview as the sequence the program used to run
// (F5's recomputation with its own run, the F6 command's run, the activation's run), and the
// warnings, water mix and pre-adjustment EC it reports.
#include <QtTest>
#include <cmath>
#include <memory>
#include <variant>

#include "Database.h"
#include "Meldingen.h"
#include "Overzicht.h"
#include "OverzichtRegels.h"
#include "OverzichtWaarschuwingen.h"
#include "RecordVelden.h"
#include "SchermWaarden.h"
#include "TWater.h"
#include "TfBereken.h"
#include "Werkset.h"
#include "helper_fixture.h"

namespace {

// Three weeks after the demonstration set's date, so "today" and the date of the set under test
// differ. Only kDemoDatum picks the set that is loaded; kVandaag goes to maakWerkset.
const QDate kVandaag(2026, 12, 15);
const QDate kDemoDatum(2026, 11, 24);

// A working set with the stored TOMAAT set loaded, after the given SQL has been run on the
// database. The constructor stops the whole program with qFatal when a statement fails, because a
// case run on unchanged data would prove nothing.
struct Omgeving : WerksetOmgeving {
    explicit Omgeving(const QStringList& sql) : WerksetOmgeving(QStringLiteral("tst_overzicht")) {
        // The changes must be in the database before loadHistory below reads the rows, otherwise
        // the screens would hold the old values.
        for (const QString& s : sql)
            if (!db->voerUit(s))
                qFatal("%s: %s", qPrintable(s), qPrintable(db->foutmelding()));
        maakWerkset(kVandaag);
        ws->sActiefGewas = QStringLiteral("TOMAAT");
        // Crop and date are filled in before loadHistory, which receives neither as an argument.
        ws->dActiveHistoryDate = kDemoDatum;
        ws->lConfigLoaded = true;
        ws->loadHistory(true);
    }
};

// The former sequence, written out step by step as the program ran it.
struct Volgorde {
    // Filled after the third run, whereas VOORREGELING is taken after the second.
    TReceptTabellen tabellen;
    double VOORREGELING = 0;
    F6Weergave weergave;
};

// Gives the reference result: three runs on the same record, with the water shares of F5 settled
// before the first one. It writes to the screens and the record of o, so the code it is compared
// with needs an Omgeving of its own.
Volgorde DrieRuns(Omgeving& o) {
    Werkset& ws = *o.ws;
    TfBereken& rec = o.rec;
    SchermWaardenMap& f5 = o.f5;
    // Rain is what the other three shares leave of 100. With 10 % well water, no surface water and
    // 30 % drain it becomes 60.
    const auto regen = [&f5] {
        f5.zetGetal("REGENWATER",
                    100 - f5.getal("BRONWATER") - f5.getal("OPPVLWATER") - f5.getal("MAXDRAIN"));
    };
    ws.LaadGewas(2);
    // The request to fit the tank to whole big bags has to be in the record before the first run;
    // the big-bag cases check that it starts out true in the working set.
    rec.lBereken = ws.lBereken;
    // F5's recomputation, with the boxes F5 ticks on show for a stored pre-adjustment mix.
    if (f5.keuze("VOORREGELING_KEUZE") != 1) {
        // The rain share is worked out after RegelVar and before the run, so that the run starts
        // from shares that add up to 100.
        ws.RegelVar("S5", false);
        regen();
        ws.Bereken();
    } else {
        rec.ECWATER = f5.getal("ECWATER");
        // A share of 0.01 % or less counts as a source that is not used.
        const bool b = f5.getal("BRONWATER") > 0.01, d = f5.getal("MAXDRAIN") > 0.01,
                   r = f5.getal("REGENWATER") > 0.01;
        // Only the pair drain and rain is written out here. A new data row with pre-adjustment and
        // another pair stops the program at this point, until that pair is added below.
        if (!(d && r && !b))
            qFatal("de proef kent alleen drain en regen");
        // Finds the two shares that give the wanted EC: drain is the first water, with its own EC,
        // and rain the second, with EC 0. For drain of EC 4.0 and a wanted 1.2 the drain share is
        // 1.2 / 4.0 = 30 % and rain gets 70 %.
        TWater w;
        w.setECWater1(rec.DRAIN_S4);
        w.setECWater2(0);
        w.setECVoorregeling(f5.getal("VOORREGELING"));
        // When no mix comes out, the stored shares stay on F5 and the run goes on with those.
        if (w.BerekenWater(o.meldingen)) {
            f5.zetGetal("MAXDRAIN", w.PercWater1());
            f5.zetGetal("REGENWATER", w.PercWater2());
        }
        ws.RegelVar("S5", false);
        regen();
        ws.Bereken();
    }
    ws.Bereken(); // the F6 command
    Volgorde v;
    // Each water adds its share times its EC, divided by 100: 30 % drain of EC 4.0 adds 1.2. Rain
    // has no term because it counts as EC 0. The shares are read from the record, so they are the
    // ones the second run left there, not the ones on the screen.
    v.VOORREGELING = rec.BRONWATER * rec.EC_S3A / 100 + rec.OPPVLWATER * rec.ECWATER / 100 +
                     rec.MAXDRAIN * rec.DRAIN_S4 / 100;
    v.weergave = ws.Bereken(); // the activation
    // The recipe tables are built from the record, so this has to follow the last run.
    VulMemoryTableWaardenVoorOverzicht(rec, ws.inst, ws.sg(), ws.sporen(), TReceptFormulier::Overzicht,
                                       v.tabellen);
    return v;
}

// One recipe row as text, so that a failing comparison shows the values. Seventeen significant
// digits keep any two different doubles apart, so equal text means equal amounts without a
// tolerance.
QString RijTekst(const TReceptRij& r) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(QString::fromStdString(r.Product))
        .arg(r.Mol, 0, 'g', 17)
        .arg(r.Waarde, 0, 'g', 17)
        .arg(r.Bak)
        .arg(r.Fase)
        .arg(r.ElementType)
        .arg(r.PHtype);
}

// Keeps the order of the table, so the same rows in another order also count as a difference.
QStringList Rijen(const TReceptTabel& t) {
    QStringList l;
    for (const TReceptRij& r : t)
        l << RijTekst(r);
    return l;
}

// A property that was not set must not look like one set to false or 0: visibility gives -1 when
// unset, 0 for hidden and 1 for shown.
QString LabelTekst(const F6Label& l) {
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(l.tekst ? QString::fromStdString(*l.tekst) : QStringLiteral("-"))
        .arg(l.zichtbaar ? int(*l.zichtbaar) : -1)
        .arg(l.tekstkleur ? int(*l.tekstkleur) : -1)
        .arg(l.achtergrond ? int(*l.achtergrond) : -1)
        .arg(l.links ? *l.links : -1);
}

// One string per display item, so that a failing comparison names the index of the first item that
// differs.
QStringList WeergaveTekst(const F6Weergave& w) {
    return {QString::number(int(w.tbshtScherm62Zichtbaar)),
            QString::fromStdString(w.tbshtScherm63VastTitel),
            LabelTekst(w.lblSchema),
            LabelTekst(w.lblSalpWarning),
            LabelTekst(w.lblSchema631vast),
            LabelTekst(w.lblSchema632vast),
            LabelTekst(w.drainCel),
            LabelTekst(w.lblDrainProcMelding),
            QString::fromStdString(w.Bakgrootte),
            QString::fromStdString(w.ConcentratieBakvulling),
            QString::number(int(w.knipperTimerAan))};
}

// Row 0 takes the settings and row 5 the water shares in these cases. There is no condition on the
// date, so the change reaches every stored TOMAAT set, the one of kDemoDatum among them.
const QString kRij0 = QStringLiteral("UPDATE History SET %1 WHERE Gewas = 'TOMAAT' AND SchermNummer = 0");
const QString kRij5 = QStringLiteral("UPDATE History SET %1 WHERE Gewas = 'TOMAAT' AND SchermNummer = 5");

} // namespace

class TstOverzicht : public QObject {
    Q_OBJECT
private slots:
    // The History table's first page damaged after the start: the load stops with one message, the
    // damaged-database message, instead of a message per screen and a recipe of zeros; the overview
    // has nothing to show and the connection takes no more writes.
    void beschadigdeHistoryStoptHetLaden() {
        // The constructor has already loaded the set from a sound file. The check for no messages
        // below makes sure that the one counted later comes from the load inside BerekenOverzicht.
        Omgeving o({});
        if (o.db->isPostgres())
            QSKIP("a damaged page is a matter of the SQLite file");
        QVERIFY(o.meldingen.gezien.empty());
        QVERIFY(BederfPaginaWillekeurig(o.map.databasePad(), WortelPagina(o.map.databasePad(), "History")));
        const OverzichtGegevens g = BerekenOverzicht(*o.ws);
        QVERIFY(o.ws->lBeschadigdeLeesfout);
        QCOMPARE(int(o.meldingen.gezien.size()), 1);
        const QString tekst = QString::fromStdString(o.meldingen.gezien.front().tekst);
        QVERIFY2(tekst.contains(QStringLiteral("is beschadigd en wordt niet gebruikt")), qPrintable(tekst));
        QVERIFY(tekst.contains(QStringLiteral("reservekopie")));
        QVERIFY(g.tabellen.tBakvulling.empty());
        QVERIFY(o.db->beschadigd());
        QVERIFY(!o.db->voerUit(QStringLiteral("UPDATE Adres SET BedrijfsNaam = 'X'")));
    }

    // Each row gives the changes to the stored set, the kind of products expected (1 with an
    // injection recipe, 2 without) and whether a big-bag repeat is asked for.
    void gelijkAanDrieRuns_data() {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<int>("soort");
        QTest::addColumn<bool>("bigBag");
        QTest::newRow("demonstratiegewas") << QStringList{} << 1 << false;
        QTest::newRow("big bag kalisalpeter")
            << QStringList{kRij0.arg("Kalisalpeter_gebruik = 1, BigBagKaliSalpeter = 1, "
                                     "BigBagKaliSalpeter_grootte = 600, AutoBakGrootte = 1")}
            << 2 << true;
        QTest::newRow("big bag bitterzout")
            << QStringList{kRij0.arg("Bitterzout_gebruik = 1, BigBagBitterzout = 1, "
                                     "BigBagBitterzout_grootte = 500, AutoBakGrootte = 1")}
            << 2 << true;
        // The stored 25 and 75 mark drain and rain as the pair in use; the mix for EC 1.2 is then
        // worked out anew.
        QTest::newRow("EC voorregeling drain en regen")
            << QStringList{kRij5.arg("VOORREGELING_KEUZE = 1, BRONWATER = 0, OPPVLWATER = 0, MAXDRAIN = 25, "
                                     "REGENWATER = 75, VOORREGELING = 1.2")}
            << 1 << false;
        // Well water and drain together fill the 100 %, so rain only gets a share once the run
        // caps the drain.
        QTest::newRow("drain boven het bruikbare percentage")
            << QStringList{kRij5.arg("BRONWATER = 10, OPPVLWATER = 0, MAXDRAIN = 90, REGENWATER = 0")} << 1
            << false;
    }
    void gelijkAanDrieRuns() {
        QFETCH(QStringList, sql);
        QFETCH(int, soort);
        QFETCH(bool, bigBag);

        // Two environments with the same changes, because both ways of computing write to their
        // own screens and record.
        Omgeving oud(sql);
        Omgeving nieuw(sql);
        // Checks that the row really sets up the case it is named for, before anything is
        // computed.
        QCOMPARE(nieuw.ws->inst.iSoortProgramma, soort);
        QCOMPARE(nieuw.ws->lBereken, bigBag);
        const Volgorde v = DrieRuns(oud);
        const OverzichtGegevens o = BerekenOverzicht(*nieuw.ws);

        // Walks through the list of record fields instead of naming them here, so a field added to
        // that list is compared as well.
        for (const TRecordVeld& veld : RecordVelden()) {
            const auto waarde = [&veld](const TfBereken& r) {
                // The list holds pointers to members of different types; visit picks the right one
                // and the value is compared as a double.
                return std::visit([&r](auto lid) { return static_cast<double>(r.*lid); }, veld.lid);
            };
            const double a = waarde(oud.rec), b = waarde(nieuw.rec);
            // Exact on purpose: QCOMPARE on doubles would let a small relative difference through.
            // NaN is unequal to itself, so a field that is NaN on both sides has to be accepted
            // separately.
            if (!(a == b || (std::isnan(a) && std::isnan(b))))
                QFAIL(qPrintable(
                    QStringLiteral("%1: %2 tegen %3").arg(veld.naam).arg(a, 0, 'g', 17).arg(b, 0, 'g', 17)));
        }
        QCOMPARE(Rijen(o.tabellen.tBakvulling), Rijen(v.tabellen.tBakvulling));
        QCOMPARE(Rijen(o.tabellen.tInjectieUnit), Rijen(v.tabellen.tInjectieUnit));
        // Two empty tables would also be equal, so the comparison above needs at least one row to
        // mean something.
        QVERIFY(!o.tabellen.tBakvulling.empty());
        QCOMPARE(o.VOORREGELING, v.VOORREGELING);
        QCOMPARE(WeergaveTekst(o.weergave), WeergaveTekst(v.weergave));
        QCOMPARE(o.iSoortProgramma, soort);
        QCOMPARE(o.tabellen.tInjectieUnit.empty(), soort == 2);
        if (bigBag) { // the repeat ran without the request, and the tank was fitted to whole bags
            QVERIFY(!nieuw.rec.lBereken);
            // F1 still holds the tank size that was entered, while the record holds the fitted
            // one.
            QVERIFY(nieuw.rec.BAKGRT_S1 != nieuw.f1.tekst("Bakgrt_S1").toDouble());
        }
        // Only the number of messages is compared, not their texts.
        QCOMPARE(nieuw.meldingen.gezien.size(), oud.meldingen.gezien.size());
    }

    // The mix reported is the one the run used: the drain share capped, rain the rest, and the
    // pre-adjustment EC from those shares.
    void watermengingVanDeRun() {
        Omgeving o({kRij5.arg("BRONWATER = 10, OPPVLWATER = 0, MAXDRAIN = 90, REGENWATER = 0")});
        const OverzichtGegevens g = BerekenOverzicht(*o.ws);
        QVERIFY(g.MAXDRAIN < 90);
        QCOMPARE(g.MAXDRAIN, o.rec.MaxDrPerc);
        // The stored rain share is 0, so this value can only come from the remainder: a drain
        // share capped at 30, for example, would give 60.
        QCOMPARE(g.REGENWATER, 100 - 10 - g.MAXDRAIN);
        // The 4.0 is the drain EC of the demonstration set. Rain adds nothing.
        QCOMPARE(g.VOORREGELING, 10 * o.rec.EC_S3A / 100 + g.MAXDRAIN * 4.0 / 100);
        QCOMPARE(g.gewas, QStringLiteral("TOMAAT"));
        QCOMPARE(g.datum, kDemoDatum);
        QVERIFY(g.historieMelding.contains(QStringLiteral("24-11-2026")));
    }

    // Pre-adjustment mode takes the pair from the stored shares, not from boxes never shown.
    void voorregelingUitOpgeslagenPaar() {
        Omgeving o({kRij5.arg("VOORREGELING_KEUZE = 1, BRONWATER = 0, OPPVLWATER = 0, MAXDRAIN = 25, "
                              "REGENWATER = 75, VOORREGELING = 1.2")});
        const OverzichtGegevens g = BerekenOverzicht(*o.ws);
        QCOMPARE(g.VOORREGELING_KEUZE, 1);
        // Drain EC 4.0 and rain 0: 1.2 needs 30 % drain (before the run's cap).
        QCOMPARE(o.f5.getal("MAXDRAIN"), 30.0);
        QCOMPARE(o.f5.getal("REGENWATER"), 70.0);
        QVERIFY(o.meldingen.gezien.empty());
    }

    // "Kalksalpeter vast" turns the crop to solid products: tank page titled for solid products,
    // no injection-unit page and no injection recipe.
    void kalksalpeterVast() {
        Omgeving o({kRij0.arg("Kalksalpeter_gebruik = 1")});
        const OverzichtGegevens g = BerekenOverzicht(*o.ws);
        QVERIFY(!g.vloeibaar());
        QCOMPARE(g.weergave.tbshtScherm63VastTitel, std::string("Bakvulling vaste meststoffen"));
        QVERIFY(!g.weergave.tbshtScherm62Zichtbaar);
        QVERIFY(g.tabellen.tInjectieUnit.empty());
        // One solid row is enough; the other rows may have another phase.
        bool vast = false;
        for (const TReceptRij& r : g.tabellen.tBakvulling)
            vast = vast || r.Fase == int(TFase::Vast);
        QVERIFY(vast);
    }

    // Missing rows: the load's messages once each, and the overview is still built.
    void ontbrekendeRij() {
        // The set is complete when the constructor loads it. The row is deleted after that and the
        // messages are cleared, so what is counted below comes from the second load, the one in
        // BerekenOverzicht.
        Omgeving o({});
        o.db->voerUit(QStringLiteral("DELETE FROM History WHERE Gewas = 'TOMAAT' AND SchermNummer = 4"));
        o.meldingen.gezien.clear();
        const OverzichtGegevens g = BerekenOverzicht(*o.ws);
        int keer = 0;
        for (const Melding& m : o.meldingen.gezien)
            keer += m.tekst.find("scherm 4") != std::string::npos ? 1 : 0;
        QCOMPARE(keer, 1);
        QCOMPARE(g.gewas, QStringLiteral("TOMAAT"));
    }

    // The warnings in order, with the injection checks only for liquid products.
    void waarschuwingen_data() {
        QTest::addColumn<int>("soort");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("vloeibaar") << 1
                                   << QStringList{
                                          "- Een of meerdere waarden uit de meststoffen is negatief",
                                          "  Nitraat gift is negatief.",
                                          "  -kies een andere chloormeststof.",
                                          "  -verlaag het percentage drain.",
                                          "  -pas de sulfaatgift aan.",
                                          "- Drain-percentages komen niet overeen.",
                                          "- Fout in berekening!. Liters worden niet getoond op overzicht",
                                          "  Een of meerdere waarden in de receptinjectieunit is negatief",
                                          "- KALI GIFT WORDT NEGATIEF DOOR HOGE GIFT MET VANDREL"};
        QTest::newRow("vast") << 2
                              << QStringList{"- Een of meerdere waarden uit de meststoffen is negatief",
                                             "  Nitraat gift is negatief.",
                                             "  -kies een andere chloormeststof.",
                                             "  -verlaag het percentage drain.",
                                             "  -pas de sulfaatgift aan.",
                                             "- Drain-percentages komen niet overeen."};
    }
    void waarschuwingen() {
        QFETCH(int, soort);
        QFETCH(QStringList, verwacht);
        // The same record serves both data rows and only soort differs, so the three extra lines
        // for liquid products depend on soort alone.
        TfBereken r;
        r.vMest_K = -0.2;
        r.aBak_Salp = -0.5;
        r.DrRek = true;
        r.IrKali = -1;
        r.LbBak_Kali = -0.11;
        r.bBak_Fosf = -0.1; // not below -0.1: no message
        QStringList l;
        for (const std::string& s : OverzichtWaarschuwingen(r, soort))
            l << QString::fromStdString(s);
        QCOMPARE(l, verwacht);
        // A record with its default values gives no warning for either kind, so the lines above
        // come from the values set here.
        QVERIFY(OverzichtWaarschuwingen(TfBereken{}, soort).empty());
        // The line break stands before each warning, not between them, so the text begins with
        // one.
        QCOMPARE(OverzichtWaarschuwingTekst({"a", "b"}), std::string("\na\nb"));
    }
};

QTEST_GUILESS_MAIN(TstOverzicht)
#include "tst_overzicht.moc"
