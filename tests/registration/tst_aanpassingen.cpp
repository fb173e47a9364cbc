// Target figures, scaling to the target EC, the control-table look-up and the working copy.
#include <QSqlQuery>
#include <QTest>

#include "Aanpassingen.h"
#include "Controletabel.h"
#include "Database.h"
#include "Meldingen.h"
#include "TFMutTab.h"
#include "Streefcijfers.h"
#include "aanpas_fixture.h"

// Checks the target and adjustment functions, the control-table model and the deletion of analyses
// against a real database file. Each test starts on its own temporary copy of the installation
// database with an emptied register and known targets, so no test depends on what another left
// behind. The figures run one way: target figures give a target EC, BouwWerkkopie scales the
// registered analyses towards it, and ToonAanpassingen looks the scaled values up in the control
// table. Expected numbers are worked out by hand beside the cases. Tests of shared use open a
// second connection on the same file.
class TstAanpassingen : public QObject {
    Q_OBJECT

    AanpasMap* map = nullptr;
    Database* db = nullptr;

    // Fields are code, name, range number, lower bound, upper bound and adjustment. The fourth Mg
    // range carries adjustment 0 and the Cl ranges negative ones, so the look-up is also tested on
    // "nothing to adjust" and on the sign in the text.
    static std::vector<CtrlRegel> MgTabel() {
        // Stored mixed case, looked up in capitals; range 2 and 3 overlap on purpose.
        return {{"Mg", "Magnesium", 1, 0.0, 2.5, 0.75}, {"Mg", "Magnesium", 2, 2.51, 3.2, 0.5},
                {"Mg", "Magnesium", 3, 3.0, 4.0, 0.25}, {"Mg", "Magnesium", 4, 4.01, 5.0, 0},
                {"Cl", "Chloride", 1, 0.0, 0.5, -0.1},  {"Cl", "Chloride", 2, 0.51, 1.0, -0.2},
                {"Cl", "Chloride", 3, 1.01, 2.0, -0.3}};
    }

private slots:
    // The order matters: the copy must exist before it can be opened, and the register is emptied
    // before a test adds its own rows, since several tests count rows or read the first one found.
    void init() {
        map = new AanpasMap;
        QVERIFY(map->maak());
        db = new Database(QStringLiteral("tst_aanpassingen"));
        QVERIFY(db->openBestand(map->databasePad()));
        QVERIFY(db->voerUit(QStringLiteral("DELETE FROM Reg"), QVariantList{}));
        QVERIFY(ZetStreef(*db));
    }
    // The database goes before the map, because its file lies in the temporary directory that is
    // removed together with the map. Setting both to null keeps a later delete harmless if an init
    // stops halfway.
    void cleanup() {
        delete db;
        db = nullptr;
        delete map;
        map = nullptr;
    }

    // Both rows expect the same 1,7 and 12,5: NH4 takes part in neither sum, even at 10.
    void streefcijfers_data() {
        QTest::addColumn<double>("nh4");
        QTest::newRow("NH4 0") << 0.0;
        QTest::newRow("NH4 speelt geen rol") << 10.0;
    }
    void streefcijfers() {
        QFETCH(double, nh4);
        Streefcijfers s;
        s.zet("CA", 4);
        s.zet("K", 6);
        s.zet("MG", 1.5);
        s.zet("H2PO4", 1);
        s.zet("SO4", 1.5);
        s.zet("CL", 0.5);
        s.zet("NH4", nh4);
        // (2·4 + 6 + 2·1,5) / 10 = 1,7; 2·4 + 6 + 2·1,5 − 1 − 2·1,5 − 0,5 = 17 − 4,5 = 12,5
        QCOMPARE(StreefEC(s), 1.7);
        QCOMPARE(StreefNO3(s), 12.5);
    }

    // Starts from an empty Streef table. Reading it must create the single row, and saving must
    // update that row instead of adding a second, hence the count of 1 both times. H2PO4 and CL
    // are not set and count as 0 in the derived NO3.
    void streefRijLezenEnBewaren() {
        QVERIFY(db->voerUit(QStringLiteral("DELETE FROM Streef"), QVariantList{}));
        Streefcijfers s;
        QString fout;
        QVERIFY2(LeesStreef(*db, s, fout), qPrintable(fout));
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Streef"))->toInt(), 1);
        s.zet("CA", 4);
        s.zet("K", 6);
        s.zet("MG", 1.5);
        s.zet("SO4", 1.5);
        s.zet("NO3", 99); // derived, never kept as typed
        QVERIFY2(BewaarStreef(*db, s, fout), qPrintable(fout));
        Streefcijfers terug;
        QVERIFY(LeesStreef(*db, terug, fout));
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Streef"))->toInt(), 1);
        QCOMPARE(terug.waarde("NO3"), 14.0); // 8 + 6 + 3 − 3
        QCOMPARE(terug.waarde("CA"), 4.0);
    }

    // Two workstations with the targets window open: figures changed on each both survive (the
    // derived NO3 follows); the same figure from a stale read is refused with both values, and
    // nothing is written.
    void streefTweeWerkplekken() {
        // Stands for the other workstation: a connection with its own name on the same file.
        Database b(QStringLiteral("tst_aanpassingen_b"));
        QVERIFY(b.openBestand(map->databasePad()));
        Streefcijfers gelezenA, gelezenB;
        QString fout;
        QVERIFY(LeesStreef(*db, gelezenA, fout));
        QVERIFY(LeesStreef(b, gelezenB, fout));
        Streefcijfers vanA = gelezenA, vanB = gelezenB;
        // A raises K from 6 to 7, which takes the derived NO3 from 12,5 to 13,5. B raises CL from
        // 0,5 to 0,75, which from its own stale read gives 12,25. So the two collide on NO3
        // although they typed different figures.
        vanA.zet("K", gelezenA.waarde("K") + 1);
        vanB.zet("CL", gelezenB.waarde("CL") + 0.25);
        // Starts as true so that the check after A's save proves the call itself clears it.
        bool lConflict = true;
        QVERIFY2(BewaarStreef(*db, vanA, gelezenA, fout, &lConflict, nullptr), qPrintable(fout));
        QVERIFY(!lConflict);
        // B changed CL only, but the derived NO3 moved on A's side too: refused, both shown.
        Streefcijfers nu;
        QVERIFY(!BewaarStreef(b, vanB, gelezenB, fout, &lConflict, &nu));
        QVERIFY(lConflict);
        QVERIFY2(fout.contains(QStringLiteral("NO3: op de andere werkplek")), qPrintable(fout));
        // On a refusal nu holds the row as it is stored now, here with A's K of 7.
        QCOMPARE(nu.waarde("K"), vanA.waarde("K"));
        // Read again, B's change goes in beside A's.
        QVERIFY(LeesStreef(b, gelezenB, fout));
        // The change has to be made again on the fresh read. The old vanB still holds K 6, which
        // would differ from the 7 just read and so look like a change by B.
        vanB = gelezenB;
        vanB.zet("CL", gelezenB.waarde("CL") + 0.25);
        QVERIFY2(BewaarStreef(b, vanB, gelezenB, fout, &lConflict, &nu), qPrintable(fout));
        Streefcijfers terug;
        QVERIFY(LeesStreef(*db, terug, fout));
        QCOMPARE(terug.waarde("K"), vanA.waarde("K"));
        QCOMPARE(terug.waarde("CL"), vanB.waarde("CL"));
        // With K 7 and CL 0,75 both in the row, NO3 is 8 + 7 + 3 − 1 − 3 − 0,75 = 13,25, a figure
        // neither workstation had computed alone.
        QCOMPARE(terug.waarde("NO3"), StreefNO3(terug));
    }

    // The control table open on two workstations: the second change of one range, made on what was
    // read before the first, is refused showing both values, and the grid reads the table again.
    void controletabelTweeWerkplekken() {
        Database b(QStringLiteral("tst_aanpassingen_ctrl_b"));
        QVERIFY(b.openBestand(map->databasePad()));
        GescripteMeldingen ma, mb;
        // Both models load before either edits, so the second holds a stale adjustment when its
        // turn comes. Each has its own message recorder, which shows on which side the refusal
        // appears.
        CtrltabModel a(*db, ma), tweede(b, mb);
        QVERIFY(a.laad());
        QVERIFY(tweede.laad());
        const double oud = a.regels()[0].aanpassing;
        // Column 5 is the adjustment. The value goes in as text in the current locale, the way a
        // user types it in the grid.
        QVERIFY(a.setData(a.index(0, 5), QLocale().toString(oud + 1), Qt::EditRole));
        QVERIFY(ma.gezien.empty());
        QVERIFY(!tweede.setData(tweede.index(0, 5), QLocale().toString(oud + 2), Qt::EditRole));
        QCOMPARE(mb.gezien.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(mb.gezien[0].tekst).contains(QStringLiteral("op een andere werkplek gewijzigd")),
                 mb.gezien[0].tekst.c_str());
        // After the refusal the second model shows neither its old value nor the rejected oud + 2,
        // but the oud + 1 that the first one stored.
        QCOMPARE(tweede.regels()[0].aanpassing, oud + 1);
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT AANPASSING FROM Ctrltab WHERE rowid = ?"),
                                  {tweede.regels()[0].rowid})
                     ->toDouble(),
                 oud + 1);
    }

    // The code picks the divisor under the target EC of 1,7: G takes the measured EC as it is, N
    // takes 0,1 · Na off it, C takes 0,1 · Cl off it. Expected values are the registered ones
    // times that factor, rounded to two decimals.
    void schalen_data() {
        QTest::addColumn<QString>("ecAnalyse");
        QTest::addColumn<double>("ec");
        QTest::addColumn<double>("na");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("no3"); // 22,5 × f
        QTest::addColumn<double>("k");   // 6,5 × f
        QTest::addColumn<double>("ca");  // 10,5 × f
        QTest::addColumn<double>("fe");  // 20 × f
        QTest::addColumn<bool>("geschaald");
        // 1,7 / 3,4 = 0,5: everything halves; 3,25 and 5,25 are exact.
        QTest::newRow("G halveert") << "G" << 3.4 << 4.0 << 0.5 << 11.25 << 3.25 << 5.25 << 10.0 << true;
        // 1,7 / (3,4 − 0,4) = 0,56667: 12,75; 3,6833 → 3,68; 5,95; 11,333 → 11,33
        QTest::newRow("N met Na 4") << "N" << 3.4 << 4.0 << 1.7 / 3.0 << 12.75 << 3.68 << 5.95 << 11.33
                                    << true;
        // A code that is none of the known letters gives the same figures as N.
        QTest::newRow("andere waarde als N")
            << "x" << 3.4 << 4.0 << 1.7 / 3.0 << 12.75 << 3.68 << 5.95 << 11.33 << true;
        // C corrects on Cl 1,1: 1,7 / 3,29 = 0,51672: 11,626 → 11,63; 3,3587 → 3,36; 5,4255 → 5,43; 10,33
        QTest::newRow("C met Cl 1,1")
            << "C" << 3.4 << 4.0 << 1.7 / 3.29 << 11.63 << 3.36 << 5.43 << 10.33 << true;
        // A divisor of 0 yields the factor 0,000001 instead of a division by zero: 22,5 becomes
        // 0,0000225, which rounds to exactly 0. The row is then marked as not scaled.
        QTest::newRow("EC 0") << "G" << 0.0 << 4.0 << 0.000001 << 0.0 << 0.0 << 0.0 << 0.0 << false;
        // No measured EC but a correction term: not a negative factor, nothing scaled.
        QTest::newRow("EC 0 met N") << "N" << 0.0 << 4.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << false;
        // Divisor exactly 0 (3 − 0,1·30).
        QTest::newRow("deler 0") << "N" << 3.0 << 30.0 << 0.000001 << 0.0 << 0.0 << 0.0 << 0.0 << false;
        // 0,6 − 0,1·6 leaves a binary remainder: a divisor of 0 as in the EC correction, not a
        // factor of -10^16.
        QTest::newRow("deler 0 met rest")
            << "N" << 0.6 << 6.0 << 0.000001 << 0.0 << 0.0 << 0.0 << 0.0 << false;
    }
    void schalen() {
        QFETCH(QString, ecAnalyse);
        QFETCH(double, ec);
        QFETCH(double, na);
        QFETCH(double, factor);
        QVERIFY(VoegAnalyseToe(*db, "TOMAAT", "2026-11-10", ec, na));
        // The target EC is passed as a number; it equals what StreefEC gives for the figures set
        // in init.
        std::vector<Aanpasregel> rijen;
        QString fout;
        QVERIFY2(BouwWerkkopie(*db, 1.7, ecAnalyse, rijen, fout), qPrintable(fout));
        QCOMPARE(rijen.size(), size_t(1));
        const Aanpasregel& r = rijen[0];
        // In the skipped case the divisor is 0 − 0,4, which would make the factor 1,7 / −0,4 =
        // −4,25. Only the outcome is checked there: zeros and not scaled.
        if (QByteArray(QTest::currentDataTag()) != "EC 0 met N") {
            // The factor is recomputed from the copied row, which works because the inputs it
            // needs (measured EC, Na and Cl) are not scaled themselves.
            Aanpasregel ruw = r;
            ruw.zet("GEMETEN_EC", ec);
            ruw.zet("NA_ANL", na);
            QVERIFY(qAbs(Schaalfactor(ruw, 1.7, ecAnalyse) - factor) < 1e-12);
        }
        QTEST(r.waarde("NO3_ANL"), "no3");
        QTEST(r.waarde("K_ANL"), "k");
        QTEST(r.waarde("CA_ANL"), "ca");
        QTEST(r.waarde("FE_ANL"), "fe");
        QTEST(r.lGeschaald, "geschaald");
        // Left as registered.
        QCOMPARE(r.waarde("MN_ANL"), 4.0);
        QCOMPARE(r.waarde("MO_ANL"), 0.6);
        QCOMPARE(r.waarde("CL_ANL"), 1.1);
        QCOMPARE(r.waarde("NA_ANL"), na);
        QCOMPARE(r.waarde("HCO3_ANL"), 0.5);
        QCOMPARE(r.waarde("SI_ANL"), 0.4);
        QCOMPARE(r.waarde("PH"), 6.2);
        QCOMPARE(r.waarde("GEMETEN_EC"), ec);
    }

    // 0,125 and 0,375 are exact in binary, so they are true ties: 12,5 goes to 12 and 37,5 to 38.
    // Rounding half up would give 0,13 for the first.
    void afrondenHalfEven_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("verwacht");
        QTest::newRow("0,125 naar even") << 0.125 << 0.12;
        QTest::newRow("0,375 naar even") << 0.375 << 0.38;
        QTest::newRow("3,6833") << 6.5 * (1.7 / 3.0) << 3.68;
    }
    void afrondenHalfEven() {
        QFETCH(double, x);
        QTEST(RondAf2(x), "verwacht");
    }

    void zoekAanpassing_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("v");
        QTest::addColumn<QString>("verwacht");
        // Both bounds belong to the range: 2,51 is the lower end of range 2 and 2,5 the upper end
        // of range 1.
        QTest::newRow("op MIN") << "MG" << 2.51 << "0,50";
        QTest::newRow("op MAX") << "MG" << 2.5 << "0,75";
        QTest::newRow("opgeslagen Mg gevonden als MG") << "MG" << 1.0 << "0,75";
        // 3,1 lies in range 2 (2,51 to 3,2) and in range 3 (3,0 to 4,0); the lower number wins.
        // The code is in small letters here, so case is ignored on both sides.
        QTest::newRow("overlap: laagste tabel") << "mg" << 3.1 << "0,50";
        // An adjustment of 0 gives the same " _ " as a value outside the ranges or an unknown
        // code, so the text does not tell these apart.
        QTest::newRow("aanpassing 0") << "MG" << 4.5 << " _ ";
        QTest::newRow("in geen bereik") << "MG" << 5.5 << " _ ";
        QTest::newRow("tussen MAX en MAX + 0,01") << "MG" << 2.504 << "0,75"; // shown as 2,50
        // The value is rounded before the look-up. Unrounded, 1,005 would fall between range 2,
        // which ends at 1,0, and range 3, which starts at 1,01; as 1,00 it belongs to range 2.
        QTest::newRow("Cl 1,005 getoond als 1,00") << "CL" << 1.005 << "-0,20";
        QTest::newRow("onbekende code") << "NO3" << 1.0 << " _ ";
    }
    void zoekAanpassing() {
        QFETCH(QString, code);
        QFETCH(double, v);
        QTEST(ZoekAanpassing(MgTabel(), code, v), "verwacht");
    }

    // Two analyses that differ only in date and measured EC: 3,4 gives the factor 0,5, while 0,0
    // leaves nothing to scale by.
    void toonAanpassingen() {
        QVERIFY(VoegAnalyseToe(*db, "TOMAAT", "2026-11-10", 3.4));
        QVERIFY(VoegAnalyseToe(*db, "TOMAAT", "2026-11-11", 0.0));
        std::vector<Aanpasregel> rijen;
        std::vector<CtrlRegel> tabel;
        Streefcijfers streef;
        QString fout;
        QVERIFY(LeesStreef(*db, streef, fout));
        QVERIFY(BouwWerkkopie(*db, StreefEC(streef), "G", rijen, fout));
        QVERIFY(LeesCtrltab(*db, tabel, fout));
        QCOMPARE(rijen.size(), size_t(2));

        const auto r = ToonAanpassingen(rijen[0], tabel, streef);
        QCOMPARE(r.size(), size_t(19));
        QStringList namen, codes;
        for (const AanpasRij& a : r) {
            namen << a.naam;
            codes << a.code;
        }
        // Names are compared to the letter, including the trailing space in "NH4 + " and "HCO3 -
        // ".
        QCOMPARE(namen,
                 QStringList({"NO3 -", "H2PO4 -", "SO4 --", "NH4 + ", "K +", "Ca ++", "Mg ++", "Cl -",
                              "HCO3 - ", "Na +", "Fe", "Mn", "Zn", "B", "Cu", "Mo", "Si", "pH", "Gem EC"}));
        // The codes are the keys for the look-up; the last row uses EC, not the column name
        // GEMETEN_EC.
        QCOMPARE(codes, QStringList({"NO3", "H2PO4", "SO4", "NH4", "K", "CA", "MG", "CL", "HCO3", "NA", "FE",
                                     "MN", "ZN", "B", "CU", "MO", "SI", "PH", "EC"}));
        // Installed table, f = 0,5. NO3 11,25 in range 1 (0–14): 3,00.
        QCOMPARE(r[0].analyse, QStringLiteral("11,25"));
        QCOMPARE(r[0].aanpassing, QStringLiteral("3,00"));
        QCOMPARE(r[0].streef, QStringLiteral("12,50"));
        // K 3,25 in range 1 (0–4): 2,00. Ca 5,25 in range 1 (0–6): 1,00.
        QCOMPARE(r[4].aanpassing, QStringLiteral("2,00"));
        QCOMPARE(r[5].aanpassing, QStringLiteral("1,00"));
        // Mg 2,40 (stored "Mg", looked up "MG") in range 1 (0–2,5): 0,75.
        QCOMPARE(r[6].analyse, QStringLiteral("2,40"));
        QCOMPARE(r[6].aanpassing, QStringLiteral("0,75"));
        // Cl 1,10 unscaled, range 3 has adjustment 0.
        QCOMPARE(r[7].analyse, QStringLiteral("1,10"));
        QCOMPARE(r[7].aanpassing, QStringLiteral(" _ "));
        QCOMPARE(r[8].streef, QStringLiteral(" _ "));
        QCOMPARE(r[9].streef, QStringLiteral(" _ "));
        QCOMPARE(r[17].analyse, QStringLiteral("6,20"));
        QCOMPARE(r[17].aanpassing, QStringLiteral(" _ "));
        // The pH target has no trailing space, unlike the " _ " of the other empty cells.
        QCOMPARE(r[17].streef, QStringLiteral(" _"));
        QCOMPARE(r[18].analyse, QStringLiteral("3,40"));
        QCOMPARE(r[18].aanpassing, QStringLiteral(" _ "));
        QCOMPARE(r[18].streef, QStringLiteral("1,70"));

        // Without a measured EC the scaled elements are 0,00 and claim no range 1 adjustment; the
        // unscaled ones (HCO3 0,5 in range 3: 0) are looked up as registered.
        const auto z = ToonAanpassingen(rijen[1], tabel, streef);
        QCOMPARE(z[0].analyse, QStringLiteral("0,00"));
        QCOMPARE(z[0].aanpassing, QStringLiteral(" _ "));
        QCOMPARE(z[4].aanpassing, QStringLiteral(" _ "));
        // Mn is not scaled, so it keeps its registered 4 even where the scaled elements are zero.
        QCOMPARE(z[11].analyse, QStringLiteral("4,00"));
    }

    void werkkopieNietTweeKeerGeschaald() {
        QVERIFY(VoegAnalyseToe(*db, "TOMAAT", "2026-11-10", 3.4));
        // Counted beforehand to show that building a working copy adds no rows to this shared
        // table.
        const auto strfregVoor = db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Strfreg"))->toInt();
        // A second running copy: its own connection on the same file.
        Database tweede(QStringLiteral("tst_aanpassingen_2"));
        QVERIFY(tweede.openBestand(map->databasePad()));
        std::vector<Aanpasregel> a, b, c;
        QString fout;
        QVERIFY(BouwWerkkopie(*db, 1.7, "G", a, fout));
        QVERIFY(BouwWerkkopie(tweede, 1.7, "G", b, fout));
        // Built a third time after two others: scaling an already scaled row would give 11,25 ·
        // 0,5 = 5,625 instead of 11,25.
        QVERIFY(BouwWerkkopie(*db, 1.7, "G", c, fout));
        QCOMPARE(a.size(), size_t(1));
        QCOMPARE(b.size(), size_t(1));
        QCOMPARE(c.size(), size_t(1));
        QCOMPARE(c[0].waarde("NO3_ANL"), 11.25);
        QCOMPARE(b[0].waarde("NO3_ANL"), 11.25);
        // The register and the shared table are untouched.
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT NO3_ANL FROM Reg"))->toDouble(), 22.5);
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Strfreg"))->toInt(), strfregVoor);
    }

    void gewasLijstEnSelectie() {
        QVERIFY(VoegAnalyseToe(*db, "TOMAAT", "2026-11-10", 3.4));
        QVERIFY(VoegAnalyseToe(*db, "Paprika", "2026-11-10", 3.4));
        QVERIFY(VoegAnalyseToe(*db, "tomaat", "2026-11-12", 3.4));
        std::vector<Aanpasregel> rijen;
        QString fout;
        QVERIFY(BouwWerkkopie(*db, 1.7, "G", rijen, fout));
        // Crops that differ only in case merge into one entry in capitals. They stand in order of
        // first appearance, not alphabetically, after the entry for all crops.
        QCOMPARE(GewasLijst(rijen), QStringList({"Alle gewassen", "TOMAAT", "PAPRIKA"}));
        QCOMPARE(Selectie(rijen, "Alle gewassen").size(), size_t(3));
        // The result holds positions in rijen, not copies of rows, so it is valid only for the
        // list it was made from.
        QCOMPARE(Selectie(rijen, "TOMAAT"), std::vector<int>({0, 2}));
        QCOMPARE(Selectie(rijen, "paprika"), std::vector<int>({1}));
        QVERIFY(Selectie(rijen, "KOMKOMMER").empty());
    }

    // Crop and date together select the rows, with case ignored: two tomato analyses of 10
    // November go, the one of 12 November and the paprika stay. Counting afterwards gives 0, which
    // is a valid answer and not a failure.
    void verwijderen() {
        QVERIFY(VoegAnalyseToe(*db, "TOMAAT", "2026-11-10", 3.4));
        QVERIFY(VoegAnalyseToe(*db, "tomaat", "2026-11-10", 3.0));
        QVERIFY(VoegAnalyseToe(*db, "TOMAAT", "2026-11-12", 3.4));
        QVERIFY(VoegAnalyseToe(*db, "PAPRIKA", "2026-11-10", 3.4));
        QString fout;
        const QDate d(2026, 11, 10);
        QCOMPARE(TelAnalyses(*db, "Tomaat", d, fout), std::optional<int>(2));
        QCOMPARE(VerwijderAnalyses(*db, "TOMAAT", d, fout), std::optional<int>(2));
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Reg"))->toInt(), 2);
        QCOMPARE(TelAnalyses(*db, "TOMAAT", d, fout), std::optional<int>(0));
    }

    void verwijderenMisluktLaatAllesStaan() {
        QVERIFY(VoegAnalyseToe(*db, "TOMAAT", "2026-11-10", 3.4));
        QVERIFY(VoegAnalyseToe(*db, "TOMAAT", "2026-11-10", 3.0));
        // The trigger refuses just the row with the highest number, so the failure can strike when
        // the other matching row could already have been deleted.
        const int laatste = db->eersteWaarde(QStringLiteral("SELECT max(NUMMER) FROM Reg"))->toInt();
        QVERIFY(db->voerUit(QStringLiteral("CREATE TRIGGER weiger BEFORE DELETE ON Reg WHEN old.NUMMER = %1 "
                                           "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END")
                                .arg(laatste),
                            QVariantList{}));
        QString fout;
        // An empty optional means the deletion failed, as distinct from 0 for nothing found. Both
        // rows must still be there: it is all or nothing.
        QCOMPARE(VerwijderAnalyses(*db, "TOMAAT", QDate(2026, 11, 10), fout), std::optional<int>());
        QVERIFY(!fout.isEmpty());
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Reg"))->toInt(), 2);
    }

    void controleerBereiken_data() {
        QTest::addColumn<QString>("sql"); // a change to the installed table
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("geïnstalleerd") << "" << QStringList();
        // One wrong range gives three messages: its own bounds are reversed, and it no longer
        // joins the range before it or the one after it.
        QTest::newRow("Max onder Min")
            << "UPDATE Ctrltab SET MIN = 12.51, MAX = 12 WHERE PRODUKT = 'NO3' AND TABEL = 4"
            << QStringList({"NO3: tabel 4 Max 12,00 ligt onder Min 12,51.",
                            "NO3: tabel 4 Min 12,51 sluit niet aan op Max 20,00 van tabel 3.",
                            "NO3: tabel 5 Min 26,01 sluit niet aan op Max 12,00 van tabel 4."});
        // A missing range is reported once; its neighbours are not also reported as failing to
        // join.
        QTest::newRow("ontbrekend bereik") << "DELETE FROM Ctrltab WHERE PRODUKT = 'K' AND TABEL = 3"
                                           << QStringList({"K: tabel 3 ontbreekt."});
        // Ranges join when the lower bound is 0,01 above the previous upper bound, as 2,51 after
        // 2,50. 2,60 leaves a gap.
        QTest::newRow("gat") << "UPDATE Ctrltab SET MIN = 2.6 WHERE PRODUKT = 'Mg' AND TABEL = 2"
                             << QStringList({"Mg: tabel 2 Min 2,60 sluit niet aan op Max 2,50 van tabel 1."});
        // One Mg range is renamed to MG. If case counted, Mg would lack range 3 and MG would lack
        // the others.
        QTest::newRow("hoofdletters tellen niet") << "UPDATE Ctrltab SET PRODUKT = 'MG' WHERE TABEL = 3 AND "
                                                     "PRODUKT = 'Mg'"
                                                  << QStringList();
    }
    void controleerBereiken() {
        QFETCH(QString, sql);
        if (!sql.isEmpty())
            QVERIFY(db->voerUit(sql, QVariantList{}));
        std::vector<CtrlRegel> tabel;
        QString fout;
        QVERIFY(LeesCtrltab(*db, tabel, fout));
        QTEST(ControleerBereiken(tabel), "verwacht");
    }
};

QTEST_GUILESS_MAIN(TstAanpassingen)
#include "tst_aanpassingen.moc"
