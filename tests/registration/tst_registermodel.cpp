// The register's grid model on a real SQLite copy of the installation database: filter, crop list,
// index use, posting, deleting, and a second connection standing for another running copy.
#include <QSqlQuery>
#include <QtTest>

#include "Database.h"
#include "Meldingen.h"
#include "RegisterAnalyses.h"
#include "RegisterModel.h"
#include "helper_registermap.h"

// Tests the register's grid model against table Reg and checks what reaches the table as well as
// what the grid shows. QtTest runs init and cleanup around every test function and every data row,
// so a test starts from the same six analyses whatever ran before it. A test filters a model,
// edits cells through setData and stores them with Post. Messages go to a GescripteMeldingen,
// which gets its answers from the test in advance and keeps what was said in gezien. Tests with a
// second writer open another Database on the same data.
class TstRegisterModel : public QObject {
    Q_OBJECT

    RegisterMap* map = nullptr;
    Database* db = nullptr;

    // Stores an analysis behind the model's back, so its crop is kept as spelled here instead of
    // going through the rule Post applies. A failing QVERIFY returns from this helper alone, and
    // the calling test runs on with the failure recorded.
    void Voeg(const char* datum, const QString& gewas, double no3 = 1, double ec = 2) {
        QVERIFY(db->voerUit(QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL, GEMETEN_EC) "
                                           "VALUES (?, ?, ?, ?)"),
                            QVariantList{QString::fromLatin1(datum), gewas, no3, ec}));
    }
    // rowCount counts the rows loaded so far, so the remaining blocks are fetched first. A caller
    // gets the size of the whole filtered set: fetchPerBlok sees 250 here after a first block of
    // cBlok rows.
    int Aantal(RegisterModel& m) {
        while (m.canFetchMore({}))
            m.fetchMore({});
        return m.rowCount();
    }

private slots:
    // Empties the copied table first, so counts and orders in the tests depend on these six rows
    // alone. The dates sit on and next to the year's edges: 31-12-2025 and 01-01-2027 fall outside
    // a filter on 2026, 01-01-2026 inside it.
    void init() {
        map = new RegisterMap;
        QVERIFY(map->metDatabase());
        db = new Database(QStringLiteral("tst_register"));
        QVERIFY(db->open(map->pad()));
        QVERIFY(db->voerUit(QStringLiteral("DELETE FROM Reg")));
        QVERIFY(ZorgVoorRegisterIndex(*db));
        Voeg("2026-01-01", QStringLiteral("TOMAAT"));
        Voeg("2026-03-01", QStringLiteral("Tomaat")); // another spelling, stored before the rule
        Voeg("2026-02-01", QStringLiteral("ROOS"));   // entered out of date order
        Voeg("2025-12-31", QStringLiteral("TOMAAT"));
        Voeg("2026-02-01", QStringLiteral("O'BRIEN %"));
        Voeg("2027-01-01", QStringLiteral("ROOS"));
    }
    // The connection is closed while its object still exists, and map goes last because the
    // database was opened from its path.
    void cleanup() {
        db->sluit();
        delete db;
        delete map;
    }

    void filter_data() {
        QTest::addColumn<QString>("gewas");
        QTest::addColumn<QDate>("van");
        QTest::addColumn<QDate>("tot");
        QTest::addColumn<QStringList>("datums");
        const QDate jan1(2026, 1, 1), dec31(2026, 12, 31);
        // The first two rows of init match in spite of their case; the TOMAAT of 31-12-2025 drops
        // out by date.
        QTest::newRow("gewas, jaar, twee spellingen")
            << "tomaat" << jan1 << dec31 << QStringList{"01-01-2026", "01-03-2026"};
        QTest::newRow("alle gewassen, op datum")
            << "" << jan1 << dec31 << QStringList{"01-01-2026", "01-02-2026", "01-02-2026", "01-03-2026"};
        QTest::newRow("1 januari") << "TOMAAT" << jan1 << jan1 << QStringList{"01-01-2026"};
        // A range turned around yields no rows; its ends are not swapped.
        QTest::newRow("van na tot") << "" << dec31 << jan1 << QStringList{};
        QTest::newRow("quote en % letterlijk") << "O'BRIEN %" << jan1 << dec31 << QStringList{"01-02-2026"};
        // Taken as a wildcard it would match all four analyses of 2026; taken as a crop name it
        // matches none.
        QTest::newRow("% is geen jokerteken") << "%" << jan1 << dec31 << QStringList{};
        // Both ROOS rows lie exactly on a limit, so a strict comparison at either end would lose
        // one.
        QTest::newRow("grenzen inclusief")
            << "ROOS" << QDate(2026, 2, 1) << QDate(2027, 1, 1) << QStringList{"01-02-2026", "01-01-2027"};
    }
    void filter() {
        QFETCH(QString, gewas);
        QFETCH(QDate, van);
        QFETCH(QDate, tot);
        QFETCH(QStringList, datums);
        GescripteMeldingen m;
        const bool lControle = true;
        RegisterModel model(*db, m, lControle);
        model.ZetFilter({gewas, van, tot});
        QStringList gezien;
        for (int i = 0; i < Aantal(model); ++i)
            gezien << model.data(model.index(i, 0)).toString();
        QCOMPARE(gezien, datums);
        QCOMPARE(int(LeesAnalyses(*db, {gewas, van, tot}).size()), datums.size());
    }

    // An editor closed on the text it showed is no edit, for every kind of cell, also for a number
    // whose shown text is shorter than the stored value; a cell edited back to the stored value
    // leaves nothing to post.
    void onaangeroerdeEditor() {
        // In floating point 0.1 + 0.2 is 0.30000000000000004, so comparing a shown 0,3 with the
        // stored number would report an edit. CA_ANL is NULL to cover an editor closed on an empty
        // cell.
        QVERIFY(db->voerUit(QStringLiteral("UPDATE Reg SET K_ANL = 0.1 + 0.2, CA_ANL = NULL")));
        GescripteMeldingen m;
        const bool lControle = true;
        RegisterModel model(*db, m, lControle);
        model.ZetFilter({QString(), QDate(2025, 1, 1), QDate(2027, 12, 31)});
        QVERIFY(model.rowCount() > 0);
        const QStringList& k = RegisterKolommen();
        for (const QString& kolom :
             {QStringLiteral("DATUM"), QStringLiteral("SOORTGEWAS"), QStringLiteral("NO3_ANL"),
              QStringLiteral("K_ANL"), QStringLiteral("CA_ANL")}) {
            const QModelIndex i = model.index(0, int(k.indexOf(kolom)));
            // Writes back exactly what an editor would have been given, as the view does when an
            // editor closes without typing.
            QVERIFY(model.setData(i, model.data(i, Qt::EditRole), Qt::EditRole));
            QVERIFY2(!model.HeeftWijziging(), qPrintable(kolom));
        }
        const QModelIndex no3 = model.index(0, int(k.indexOf(QStringLiteral("NO3_ANL"))));
        const QVariant oud = model.data(no3, Qt::EditRole);
        QVERIFY(model.setData(no3, QStringLiteral("5"), Qt::EditRole));
        QVERIFY(model.HeeftWijziging());
        QVERIFY(model.setData(no3, oud, Qt::EditRole));
        QVERIFY(!model.HeeftWijziging());
        // With lControle on, a Post with nothing pending still succeeds and asks nothing.
        QVERIFY(model.Post());
        QVERIFY(m.gezien.empty());
    }

    void fetchPerBlok() {
        // One date for all 250 rows leaves the order to the tie-break, and NO3 = i shows whether
        // that follows insertion: row 249 must read 249 after the last block.
        for (int i = 0; i < 250; ++i)
            Voeg("2026-06-01", QStringLiteral("PAPRIKA"), i);
        GescripteMeldingen m;
        const bool lControle = true;
        RegisterModel model(*db, m, lControle);
        model.ZetFilter({QStringLiteral("PAPRIKA"), QDate(2026, 1, 1), QDate(2026, 12, 31)});
        QCOMPARE(model.rowCount(), RegisterModel::cBlok);
        QVERIFY(model.canFetchMore({}));
        QCOMPARE(Aantal(model), 250);
        QCOMPARE(model.data(model.index(249, 2)).toString(), QStringLiteral("249"));
    }

    void gewasLijst() {
        // Three tomato rows in two spellings give one entry, and the crops do not come in
        // alphabetical order.
        QCOMPARE(VulGewasLijst(*db), (QStringList{"Alle gewassen", "TOMAAT", "ROOS", "O'BRIEN %"}));
        QVERIFY(db->voerUit(QStringLiteral("DELETE FROM Reg")));
        // Without analyses the list is empty altogether, without even the entry for all crops.
        QVERIFY(VulGewasLijst(*db).isEmpty());
    }

    // Both the crop filter and the date-only filter are served by an index, not a table scan.
    void queryPlan_data() {
        QTest::addColumn<QString>("gewas");
        QTest::addColumn<QString>("index");
        QTest::newRow("gewas") << "TOMAAT" << QString::fromLatin1(cRegGewasDatumIndex);
        QTest::newRow("alle gewassen") << ""
                                       << "OpDatum";
    }
    void queryPlan() {
        QFETCH(QString, gewas);
        QFETCH(QString, index);
        // init has already made the index, so it must go first for the next call to have something
        // to make.
        QVERIFY(db->voerUit(QStringLiteral("DROP INDEX %1").arg(QLatin1String(cRegGewasDatumIndex))));
        QVERIFY(ZorgVoorRegisterIndex(*db)); // made again where missing
        QVERIFY(ZorgVoorRegisterIndex(*db)); // and left alone where present
        QVariantList waarden;
        // RegisterFilterSql puts the values for its placeholders in waarden in the order of the
        // SQL text; they are bound by position, so that order must be kept.
        const QString where = RegisterFilterSql({gewas, QDate(2026, 1, 1), QDate(2026, 12, 31)}, waarden);
        QSqlQuery q = db->createQuery();
        q.prepare(
            QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM Reg WHERE %1 ORDER BY DATUM, NUMMER LIMIT 100")
                .arg(where));
        for (const QVariant& w : waarden)
            q.addBindValue(w);
        QVERIFY(q.exec());
        QString plan;
        // Column 3 of EXPLAIN QUERY PLAN holds the readable step. The line end added here lets the
        // last check tell a bare table scan from a scan that goes on to name an index.
        while (q.next())
            plan += q.value(3).toString() + u'\n';
        QVERIFY2(plan.contains(QStringLiteral("INDEX ") + index), qPrintable(plan));
        QVERIFY2(!plan.contains(QStringLiteral("SCAN Reg\n")), qPrintable(plan));
    }

    void posten_data() {
        QTest::addColumn<int>("antwoord");
        QTest::addColumn<QString>("no3");
        QTest::addColumn<QString>("gewas");
        // Yes also rewrites the crop, which this test does not edit: Post stores it in upper case.
        QTest::newRow("ja: opgeslagen, gewas in hoofdletters") << int(MeldAntwoord::Yes) << "12,5"
                                                               << "TOMAAT";
        // No throws the edit away and still counts as a successful Post, so grid and table both
        // show 1 again, the default of Voeg.
        QTest::newRow("nee: zoals het was") << int(MeldAntwoord::No) << "1"
                                            << "Tomaat";
    }
    void posten() {
        QFETCH(int, antwoord);
        QFETCH(QString, no3);
        QFETCH(QString, gewas);
        GescripteMeldingen m;
        const bool lControle = true;
        RegisterModel model(*db, m, lControle);
        model.ZetFilter({QStringLiteral("TOMAAT"), QDate(2026, 3, 1), QDate(2026, 3, 1)});
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.setData(model.index(0, 2), QStringLiteral("12.5")));
        // Text in a number cell: a message, the last good value kept, the row still pending.
        QVERIFY(!model.setData(model.index(0, 3), QStringLiteral("abc")));
        QCOMPARE(m.gezien.back().tekst, std::string("\"abc\" is geen geldig getal."));
        // An impossible date is refused like the text, and neither refusal undoes the pending 12.5
        // in NO3.
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("31-02-2026")));
        QVERIFY(model.HeeftWijziging());
        // Queued after the refused edits, so the answer is still waiting when Post asks its
        // question.
        m.antwoord(MeldAntwoord(antwoord));
        QVERIFY(model.Post());
        QCOMPARE(m.gezien.back().tekst, std::string("Wijziging opslaan?"));
        QCOMPARE(model.data(model.index(0, 2)).toString(), no3);
        RegisterModel opnieuw(*db, m, lControle);
        opnieuw.ZetFilter({QStringLiteral("TOMAAT"), QDate(2026, 3, 1), QDate(2026, 3, 1)});
        QCOMPARE(opnieuw.data(opnieuw.index(0, 2)).toString(), no3);
        QCOMPARE(opnieuw.data(opnieuw.index(0, 1)).toString(), gewas);
    }

    // Two workstations' grids on one analysis (two connections to the file): a change of NO3 on one
    // and of K on the other both survive; the same cell from a stale read is refused with both
    // values, and "reload" takes the stored row.
    void tweeWerkplekkenEenAnalyse() {
        Voeg("2026-05-01", QStringLiteral("TOMAAT"), 3.0);
        Database tweede(QStringLiteral("tst_register_b"));
        QVERIFY(tweede.openBestand(map->databasePad()));
        GescripteMeldingen ma, mb;
        const bool lControle = false;
        const RegisterFilter f{QStringLiteral("TOMAAT"), QDate(2026, 5, 1), QDate(2026, 5, 1)};
        RegisterModel a(*db, ma, lControle), b(tweede, mb, lControle), c(tweede, mb, lControle);
        a.ZetFilter(f);
        b.ZetFilter(f);
        c.ZetFilter(f);
        QCOMPARE(a.rowCount(), 1);
        const int no3 = int(RegisterKolommen().indexOf(QStringLiteral("NO3_ANL")));
        const int kali = int(RegisterKolommen().indexOf(QStringLiteral("K_ANL")));
        QVERIFY(a.setData(a.index(0, no3), QStringLiteral("4,5")));
        QVERIFY(b.setData(b.index(0, kali), QStringLiteral("7,25")));
        QVERIFY(a.Post());
        // b still holds the NO3 of 3 that it read, yet must not write it back over 4,5: the
        // changed K goes into the table and NO3 is left alone.
        QVERIFY(b.Post());
        QVERIFY(ma.gezien.empty() && mb.gezien.empty());
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT NO3_ANL FROM Reg WHERE DATUM = '2026-05-01'"))->toDouble(), 4.5);
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT K_ANL FROM Reg WHERE DATUM = '2026-05-01'"))->toDouble(), 7.25);
        QCOMPARE(b.data(b.index(0, no3)).toString(), QStringLiteral("4,5")); // b shows a's change now

        // c read NO3 = 3 before a's change.
        QVERIFY(c.setData(c.index(0, no3), QStringLiteral("5")));
        mb.antwoord(MeldAntwoord::No); // go on editing: nothing stored, the edit stays
        QVERIFY(!c.Post());
        const QString vraag = QString::fromStdString(mb.gezien.back().tekst);
        QVERIFY2(vraag.contains(QStringLiteral("op de andere werkplek 4,5, hier 5")), qPrintable(vraag));
        QVERIFY(c.HeeftWijziging());
        mb.antwoord(MeldAntwoord::Yes); // reload
        // Post returns true for a reload as well: the edit is dropped and nothing is left pending,
        // while the table keeps 4,5.
        QVERIFY(c.Post());
        QVERIFY(!c.HeeftWijziging());
        QCOMPARE(c.data(c.index(0, no3)).toString(), QStringLiteral("4,5"));
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT NO3_ANL FROM Reg WHERE DATUM = '2026-05-01'"))->toDouble(), 4.5);
    }

    // The ranges of F1 to F4 hold in the grid: a value no analysis can have is named with the same
    // wording and kept; the unit hint only where a unit mix-up explains it.
    void bereiken_data() {
        QTest::addColumn<QString>("kolom");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("melding"); // empty: plausible, nothing said
        const QString hint = QStringLiteral("(bijvoorbeeld mg/l in plaats van mmol/l)");
        // The full wording is checked once with the hint and once without it; the other messages
        // are checked by a fragment that sets them apart.
        QTest::newRow("NH4 9999") << "NH4_ANL" << "9999"
                                  << "De waarde 9999,00 mmol/l bij NH4+ (drainregister) ligt buiten wat een "
                                     "voedingsoplossing of wateranalyse kan bevatten: 0 tot 40 mmol/l. Dit is "
                                     "vrijwel zeker een typefout; controleer de invoer " + hint + ". De waarde blijft staan.";
        // A negative value gets its own reason in place of the typing error, and no hint on units,
        // since no unit makes it possible.
        QTest::newRow("K -2") << "K_ANL" << "-2"
                              << "De waarde -2,00 mmol/l bij K+ (drainregister) ligt buiten wat een "
                                 "voedingsoplossing of wateranalyse kan bevatten: 0 tot 40 mmol/l. Een negatieve "
                                 "concentratie bestaat niet; controleer de invoer. De waarde blijft staan.";
        QTest::newRow("Fe 800") << "FE_ANL" << "800" << "(bijvoorbeeld µg/l in plaats van µmol/l)";
        QTest::newRow("measured EC 40") << "GEMETEN_EC" << "40"
                                        << "0 tot 15 mS/cm. Dit is vrijwel zeker een typefout; controleer de invoer. De";
        QTest::newRow("pH 58") << "PH" << "58" << "58,00 bij Gemeten pH (drainregister)";
        QTest::newRow("reference K 90") << "K" << "90" << "bij Ref. K+ (drainregister)";
        QTest::newRow("NO3 12") << "NO3_ANL" << "12" << "";
        QTest::newRow("pH 0 (not measured)") << "PH" << "0" << "";
        QTest::newRow("empty cell") << "NH4_ANL" << "" << "";
    }
    void bereiken() {
        QFETCH(QString, kolom);
        QFETCH(QString, tekst);
        QFETCH(QString, melding);
        GescripteMeldingen m;
        const bool lControle = true;
        RegisterModel model(*db, m, lControle);
        model.ZetFilter({QStringLiteral("TOMAAT"), QDate(2026, 3, 1), QDate(2026, 3, 1)});
        const QModelIndex cel = model.index(0, int(RegisterKolommen().indexOf(kolom)));
        QVERIFY(cel.isValid());
        // setData accepts the value in spite of the message; a refusal would return false, as for
        // the text in posten.
        QVERIFY(model.setData(cel, tekst));
        QCOMPARE(model.data(cel, Qt::EditRole).toString(), tekst); // kept, never refused
        if (melding.isEmpty()) {
            QCOMPARE(m.gezien.size(), std::size_t(0));
            // Stops here because contains with an empty text is true for any message, and
            // gezien[0] needs a message to exist.
            return;
        }
        QCOMPARE(m.gezien.size(), std::size_t(1));
        QCOMPARE(m.gezien[0].titel, std::string("Onwaarschijnlijke waarde"));
        QCOMPARE(m.gezien[0].icoon, MeldIcoon::Waarschuwing);
        const QString gezegd = QString::fromStdString(m.gezien[0].tekst);
        QVERIFY2(gezegd.contains(melding), qPrintable(gezegd));
    }

    void nieuweRegelEnVerwijderen() {
        GescripteMeldingen m;
        const bool lControle = false; // no question, as during the automatic write
        RegisterModel model(*db, m, lControle);
        model.ZetFilter({QStringLiteral("ROOS"), QDate(2026, 1, 1), QDate(2026, 12, 31)});
        const int r = model.NieuweRegel(QDate(2026, 12, 15));
        // ROOS has one analysis in 2026, so the new row becomes row 1, below it.
        QCOMPARE(r, 1);
        QVERIFY(model.setData(model.index(r, 20), QStringLiteral("2,8")));
        QVERIFY(model.Post());
        QVERIFY(model.Nummer(r) > 0);
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT GEMETEN_EC FROM Reg WHERE SOORTGEWAS = 'ROOS' "
                                                 "AND DATUM = '2026-12-15'"))
                     ->toDouble(),
                 2.8);
        // Read before deleting, because afterwards row 0 is the analysis just added.
        const qint64 nummer = model.Nummer(0);
        QVERIFY(model.VerwijderRij(0));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(
            db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Reg WHERE NUMMER = ?"), {nummer})->toInt(),
            0);
        // Six from init, plus one posted, minus one deleted.
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Reg"))->toInt(), 6);
    }

    // Another running copy deletes the row being edited, and adds one that shows at the next filter.
    void andereKopie_data() {
        QTest::addColumn<int>("antwoord");
        QTest::addColumn<int>("rijen");
        // The analysis stored again and the one added by the other connection make 2; without the
        // first, 1 remains.
        QTest::newRow("als nieuwe regel opslaan") << int(MeldAntwoord::Yes) << 2;
        QTest::newRow("niet opslaan") << int(MeldAntwoord::No) << 1;
    }
    void andereKopie() {
        QFETCH(int, antwoord);
        QFETCH(int, rijen);
        Database ander(QStringLiteral("ander"));
        QVERIFY(ander.open(map->pad()));
        GescripteMeldingen m;
        // Answers are used in the order given: Yes to storing the change, Ok to the notice that
        // the row is gone, then the data row's choice about storing it as new.
        m.antwoord(MeldAntwoord::Yes);
        m.antwoord(MeldAntwoord::Ok);
        m.antwoord(MeldAntwoord(antwoord));
        const bool lControle = true;
        RegisterModel model(*db, m, lControle);
        model.ZetFilter({QStringLiteral("ROOS"), QDate(2026, 1, 1), QDate(2026, 12, 31)});
        // The edit must be pending before the other connection deletes the row, otherwise Post
        // would have nothing to store and would not notice.
        QVERIFY(model.setData(model.index(0, 2), QStringLiteral("9")));
        QVERIFY(
            ander.voerUit(QStringLiteral("DELETE FROM Reg WHERE NUMMER = ?"), QVariantList{model.Nummer(0)}));
        QVERIFY(ander.voerUit(
            QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS) VALUES ('2026-05-05', 'ROOS')")));
        QVERIFY(model.Post());
        bool gemeld = false;
        for (const Melding& x : m.gezien)
            gemeld |= x.tekst == "Deze analyse is intussen door een ander programma verwijderd.";
        QVERIFY(gemeld);
        QCOMPARE(m.gezien.back().tekst, std::string("Als nieuwe regel opslaan?"));
        model.ZetFilter({QStringLiteral("ROOS"), QDate(2026, 1, 1), QDate(2026, 12, 31)});
        QCOMPARE(Aantal(model), rijen);
        ander.sluit();
    }
};

QTEST_GUILESS_MAIN(TstRegisterModel)
#include "tst_registermodel.moc"
