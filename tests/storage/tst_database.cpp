/*
 * Tests the storage layer against a real SQLite database: opening, typed column writes, filters,
 * look-ups, sort order, nested transactions and the rules that run when a row is posted. Before a
 * test runs, init puts a database in a ProgrammaMap and opens db on it; cleanup throws both away,
 * so tests do not see one another's writes. Most tests change data through a Tabel on that shared
 * db and then read it back with plain SQL, so that what was stored is checked and not just what
 * the Tabel shows. The two rule tests hook a rule to a Tabel first and then compare the table's
 * full contents before and after post.
 */
#include <QtTest>

#include <QSqlQuery>
#include <QSqlRecord>
#include <numeric>

#include "Database.h"
#include "Meldingen.h"
#include "TabelRegels.h"
#include "helper_fixture.h"

namespace {
// All rows of a table as text, to show that nothing else changed.
QStringList inhoud(Database& db, const QString& sTabel) {
    // The rowid order makes two snapshots comparable line by line, as long as no row was added or
    // removed in between. The table name is joined into the SQL text, so pass a fixed name. NULL
    // and empty text look the same in the result.
    QStringList res;
    QSqlQuery q = db.createQuery();
    q.exec(QStringLiteral("SELECT * FROM ") + sTabel + QStringLiteral(" ORDER BY rowid"));
    while (q.next()) {
        QStringList rij;
        for (int i = 0; i < q.record().count(); ++i)
            rij << q.value(i).toString();
        res << rij.join(u'|');
    }
    return res;
}
} // namespace

// A slot whose name has a twin ending in _data runs once per row of that twin, and QFETCH picks up
// the columns by name and type. A changed column name or type must therefore be changed in both.
class TstDatabase : public QObject {
    Q_OBJECT

    ProgrammaMap* map = nullptr;
    // Opened on the path of map, so it may not outlive it. Its connection name t_db is used again
    // in verbindingsnaamWordtNietOvergenomen to provoke a clash.
    Database* db = nullptr;

private slots:
    // QtTest calls this before each test function, and again for each data row, so the row counts
    // and record numbers expected below always start from the same contents.
    void init() {
        map = new ProgrammaMap;
        QVERIFY(map->metDatabase());
        db = new Database(QStringLiteral("t_db"));
        QVERIFY2(db->open(map->pad()), qPrintable(db->foutmelding()));
    }
    // The database goes before the map, because its file lies in there. Clearing the pointers
    // keeps a later cleanup from deleting them twice if init stops early.
    void cleanup() {
        delete db;
        delete map;
        db = nullptr;
        map = nullptr;
    }

    // Three kinds of file that are not a database: plain text, bytes without any structure, and a
    // file that starts like SQLite but ends too soon.
    void geenDatabaseWordtHerkend_data() {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::newRow("tekst") << QByteArray("[REKENPROG]\r\nAktiefGewas=TOMAAT\r\n");
        QTest::newRow("binair") << QByteArray(4096, '\xAB');
        // The size is given because the text holds a null byte, at which the constructor would
        // otherwise stop. It is 15 characters, the null, 7 characters and the closing null: 24
        // bytes, far less than the 100 bytes of a full SQLite header.
        QTest::newRow("afgebroken header") << QByteArray("SQLite format 3\0garbage", 24);
    }
    void geenDatabaseWordtHerkend() {
        // This local variable hides the helper function inhoud within this test.
        QFETCH(QByteArray, inhoud);
        ProgrammaMap andere;
        // The bytes are put where open() looks for the database, in a second map, so that the good
        // database from init stays out of it.
        QVERIFY(andere.schrijfBestand(QStringLiteral("ADSData/Meststoffen.sqlite"), inhoud));
        Database d(QStringLiteral("t_geen_sqlite"));
        QVERIFY(!d.open(andere.pad()));
        QVERIFY(d.foutmelding().contains(QStringLiteral("geen geldige database")));
        QVERIFY(!d.isOpen());
        // The file is left as it was.
        QCOMPARE(andere.leesBestand(QStringLiteral("ADSData/Meststoffen.sqlite")), inhoud);
    }

    // Qt keeps connections by name, and adding one under a name in use would replace the first.
    // The second open must therefore fail with a message, while the first connection stays open
    // and still answers a query.
    void verbindingsnaamWordtNietOvergenomen() {
        Database tweede(QStringLiteral("t_db"));
        QVERIFY(!tweede.open(map->pad()));
        QVERIFY(!tweede.foutmelding().isEmpty());
        QVERIFY(db->isOpen());
        QVERIFY(db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Sg")));
    }

    void gewasnaamVan70Tekens() {
        // 7 characters and 63 times X make 70, the longest name that these columns take.
        const QString naam70 = QStringLiteral("TOMAAT-") + QString(63, u'X');
        QCOMPARE(naam70.size(), 70);
        struct Kolom {
            const char* tabel;
            const char* kolom;
        };
        // The crop name is stored in four tables under three column names, and the same limit must
        // hold in each, or a name accepted in one could not be saved in another.
        for (const Kolom& k : {Kolom{"Gewas", "Gewasnaam"}, Kolom{"History", "Gewas"},
                               Kolom{"Reg", "SOORTGEWAS"}, Kolom{"Strfreg", "SOORTGEWAS"}}) {
            Tabel t(*db, QString::fromLatin1(k.tabel));
            QVERIFY(t.open());
            QVERIFY(t.append());
            QVERIFY(t.setValue(QString::fromLatin1(k.kolom), naam70));
            QVERIFY2(t.post(), qPrintable(t.foutmelding()));
            // Read by rowid straight from the database, so a value that was cut short on its way
            // to the file would show up here.
            const auto terug =
                db->eersteWaarde(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                     .arg(QString::fromLatin1(k.kolom), QString::fromLatin1(k.tabel)),
                                 {t.rowid()});
            QVERIFY(terug);
            QCOMPARE(terug->toString(), naam70);

            // One character more does not fit and is refused instead of cut short.
            const int iVoor = t.aantal();
            // The 71st character must make post fail; setValue still accepts it, so the length is
            // judged at post and not earlier.
            QVERIFY(t.append());
            QVERIFY(t.setValue(QString::fromLatin1(k.kolom), naam70 + u'Y'));
            QVERIFY(!t.post());
            QVERIFY(!t.foutmelding().isEmpty());
            // The refused row is still pending after the failed post. It is cancelled first, and
            // then refresh and the count show that nothing was added.
            t.cancel();
            QVERIFY(t.refresh());
            QCOMPARE(t.aantal(), iVoor);
        }
    }

    void geheelGetalKolomRondtHalfNaarEven_data() {
        QTest::addColumn<double>("waarde");
        QTest::addColumn<int>("verwacht");
        QTest::newRow("2,6") << 2.6 << 3;
        // The halves tell the rounding methods apart: 2.5 must give 2 where rounding away from
        // zero gives 3, and 3.5 must give 4 where cutting off gives 3.
        QTest::newRow("2,5") << 2.5 << 2;
        QTest::newRow("3,5") << 3.5 << 4;
        // Half to even gives -2 here, while rounding halves upwards would give -1.
        QTest::newRow("-1,5") << -1.5 << -2;
    }
    void geheelGetalKolomRondtHalfNaarEven() {
        QFETCH(double, waarde);
        QFETCH(int, verwacht);
        Tabel t(*db, QStringLiteral("History"));
        // The crop is given in small letters and still has to match, and together with
        // SchermNummer 1 it selects exactly one row, which is the one edited below.
        QVERIFY(t.setFilter(
            {{QStringLiteral("Gewas"), QStringLiteral("tomaat"), Tabel::Vergelijking::GelijkHoofdletter},
             {QStringLiteral("SchermNummer"), 1}}));
        QVERIFY(t.open());
        QCOMPARE(t.aantal(), 1);
        QVERIFY(t.edit());
        QVERIFY(t.setValue(QStringLiteral("Multispoor"), waarde));
        QVERIFY(t.post());
        const auto terug = db->eersteWaarde(
            QStringLiteral("SELECT Multispoor, typeof(Multispoor) FROM History WHERE Db_id = ?"),
            {t.rowid()});
        QVERIFY(terug);
        QCOMPARE(terug->toInt(), verwacht);
        // The open table must show the rounded number too, not the 2.6 that was set. The column
        // name is in capitals here and in mixed case above, so names are found regardless of case.
        QCOMPARE(t.value(QStringLiteral("MULTISPOOR")).toInt(), verwacht);
    }

    void datumKolomBewaartAlleenDeDatum() {
        Tabel t(*db, QStringLiteral("Gewas"));
        QVERIFY(t.open());
        QVERIFY(t.append());
        t.setValue(QStringLiteral("Gewasnaam"), QStringLiteral("PAPRIKA"));
        // The time of 14:30 must be dropped at post. If it stayed in the text, the comparison with
        // a bare date below would fail.
        t.setValue(QStringLiteral("Datum"), QDateTime(QDate(2026, 12, 15), QTime(14, 30)));
        QVERIFY(t.post());
        QCOMPARE(t.value(QStringLiteral("Datum")).toString(), QStringLiteral("2026-12-15"));
        QCOMPARE(t.value(QStringLiteral("Datum")).toDate(), QDate(2026, 12, 15));
    }

    void filterEnLocateBindenWaarden() {
        // Text that would change an SQL statement if it were spliced in only matches itself.
        const QString vreemd = QStringLiteral("X' OR '1'='1");
        QVERIFY(
            db->voerUit(QStringLiteral("INSERT INTO Gewas (Gewasnaam) VALUES (?)"), QVariantList{vreemd}));
        Tabel t(*db, QStringLiteral("Gewas"));
        // Joined into the statement, this text would make the condition true for each row. Bound
        // as a value it finds one row, and the comparison ignores case, as the filter text is in
        // small letters.
        QVERIFY(t.setFilter(
            {{QStringLiteral("Gewasnaam"), vreemd.toLower(), Tabel::Vergelijking::GelijkHoofdletter}}));
        QVERIFY(t.open());
        QCOMPARE(t.aantal(), 1);
        QCOMPARE(t.value(QStringLiteral("Gewasnaam")).toString(), vreemd);

        // Without the filter there are three rows: the two that the database came with and the one
        // inserted above.
        t.wisFilter();
        QVERIFY(t.open());
        QCOMPARE(t.aantal(), 3);
        QVERIFY(t.locate({{QStringLiteral("GEWASNAAM"), QStringLiteral("tomaat")}}, true));
        QCOMPARE(t.value(QStringLiteral("Gewasnaam")).toString(), QStringLiteral("TOMAAT"));
        QCOMPARE(t.positie(), 2);
        // The last argument decides whether case is ignored. With false, tomaat does not match
        // TOMAAT, and a failed search must leave the current row where it was, at position 2.
        QVERIFY(!t.locate({{QStringLiteral("Gewasnaam"), QStringLiteral("tomaat")}}, false));
        QCOMPARE(t.positie(), 2);
        // Unknown columns are refused, not passed on.
        QVERIFY(!t.setFilter({{QStringLiteral("Gewasnaam = '' OR 1"), 1}}));
        // A table name cannot be bound as a value, so an unknown one has to be refused. The
        // constructor accepts it and open() reports the failure; Sg still being there shows that
        // the second statement never ran.
        Tabel onbekend(*db, QStringLiteral("Gewas; DROP TABLE Sg"));
        QVERIFY(!onbekend.open());
        QVERIFY(db->heeftTabel(QStringLiteral("Sg")));
    }

    void filterOpGewasEnDatumbereik_data() {
        QTest::addColumn<QDate>("van");
        QTest::addColumn<QDate>("tot");
        QTest::addColumn<int>("aantal");
        QTest::newRow("beide") << QDate(2026, 11, 1) << QDate(2026, 12, 15) << 2;
        // Both limits lie exactly on a date in the table, 10 and 24 November, and both rows count.
        // Moving the start one day on, as in the next row, loses the first.
        QTest::newRow("randen tellen mee") << QDate(2026, 11, 10) << QDate(2026, 11, 24) << 2;
        QTest::newRow("een") << QDate(2026, 11, 11) << QDate(2026, 12, 15) << 1;
        QTest::newRow("geen") << QDate(2026, 12, 1) << QDate(2026, 12, 15) << 0;
    }
    void filterOpGewasEnDatumbereik() {
        QFETCH(QDate, van);
        QFETCH(QDate, tot);
        QFETCH(int, aantal);
        Tabel tReg(*db, QStringLiteral("Reg"));
        QVERIFY(tReg.setIndex(QStringLiteral("OpDatum")));
        // Two conditions on the same column are allowed and must both hold, which makes a date
        // range.
        QVERIFY(tReg.setFilter(
            {{QStringLiteral("SOORTGEWAS"), QStringLiteral("Tomaat"), Tabel::Vergelijking::GelijkHoofdletter},
             {QStringLiteral("DATUM"), van, Tabel::Vergelijking::VanafGelijk},
             {QStringLiteral("DATUM"), tot, Tabel::Vergelijking::TotEnMet}}));
        QVERIFY(tReg.open());
        QCOMPARE(tReg.aantal(), aantal);
        QCOMPARE(tReg.eof(), aantal == 0);
        int n = 0;
        // Walking through the rows must give the same number as aantal(). With no rows first()
        // returns false at once, so n stays 0.
        for (bool ok = tReg.first(); ok; ok = tReg.next())
            ++n;
        QCOMPARE(n, aantal);
    }

    void indexBepaaltVolgorde() {
        Tabel t(*db, QStringLiteral("Ctrltab"));
        QVERIFY(t.setIndex(QStringLiteral("OpTabelProdukt")));
        QVERIFY(t.open());
        QCOMPARE(t.value(QStringLiteral("TABEL")).toInt(), 1);
        QVERIFY(t.last());
        QCOMPARE(t.value(QStringLiteral("TABEL")).toInt(), 7);
        // An unknown index is refused and the one set before stays in force.
        QVERIFY(!t.setIndex(QStringLiteral("BestaatNiet")));
        QCOMPARE(t.index(), QStringLiteral("OpTabelProdukt"));
    }

    void transactie() {
        const int iVoor = db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Gewas"))->toInt();
        {
            Transactie t(*db);
            QVERIFY(t.actief());
            QVERIFY(db->voerUit(QStringLiteral("INSERT INTO Gewas (Gewasnaam) VALUES ('WEG')")));
            {
                // The inner commit does not make its row final: it still depends on the outer
                // transaction, which ends without a commit and takes both rows with it.
                Transactie binnen(*db);
                QVERIFY(binnen.actief());
                QVERIFY(db->voerUit(QStringLiteral("INSERT INTO Gewas (Gewasnaam) VALUES ('OOK WEG')")));
                QVERIFY(binnen.commit());
            }
        } // no commit: everything rolled back
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Gewas"))->toInt(), iVoor);
        {
            Transactie t(*db);
            QVERIFY(db->voerUit(QStringLiteral("INSERT INTO Gewas (Gewasnaam) VALUES ('BLIJFT')")));
            {
                // The reverse case: the inner scope ends without a commit and loses only its own
                // row, after which the outer one can still commit.
                Transactie binnen(*db);
                QVERIFY(db->voerUit(QStringLiteral("INSERT INTO Gewas (Gewasnaam) VALUES ('BINNEN WEG')")));
            }
            QVERIFY(t.commit());
        }
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Gewas"))->toInt(), iVoor + 1);
        // The count alone would also be right if the wrong one of the two rows had survived, so
        // the name is checked as well.
        QVERIFY(db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Gewas WHERE Gewasnaam = 'BLIJFT'"))
                    ->toInt() == 1);
    }

    void regRegel_data() {
        QTest::addColumn<bool>("lRegControle");
        QTest::addColumn<int>("antwoord"); // MeldAntwoord
        QTest::addColumn<bool>("lOpgeslagen");
        QTest::newRow("Nee laat de rij ongemoeid") << true << int(MeldAntwoord::No) << false;
        QTest::newRow("Ja slaat op in hoofdletters") << true << int(MeldAntwoord::Yes) << true;
        // The scripted answer No would block the write if the question were asked, so a saved row
        // proves that it was skipped.
        QTest::newRow("zonder controle geen vraag") << false << int(MeldAntwoord::No) << true;
    }
    void regRegel() {
        QFETCH(bool, lRegControle);
        QFETCH(int, antwoord);
        QFETCH(bool, lOpgeslagen);
        GescripteMeldingen meldingen;
        meldingen.antwoord(MeldAntwoord(antwoord));
        Tabel tReg(*db, QStringLiteral("Reg"));
        KoppelRegRegel(tReg, meldingen, lRegControle);
        QVERIFY(tReg.open());
        QVERIFY(tReg.locate({{QStringLiteral("DATUM"), QStringLiteral("2026-11-24")}}));
        const qint64 id = tReg.rowid();
        // Taken before edit, so that a refused change can be compared with the whole table and not
        // just with this row.
        const QStringList voor = inhoud(*db, QStringLiteral("Reg"));

        QVERIFY(tReg.edit());
        tReg.setValue(QStringLiteral("SOORTGEWAS"), QStringLiteral("Tomaat trostomaat"));
        tReg.setValue(QStringLiteral("K_ANL"), 7.7);
        QCOMPARE(tReg.post(), lOpgeslagen);
        // Whether the answer is Yes or No, post leaves edit mode, so the caller has no pending
        // change left to cancel after a No.
        QCOMPARE(tReg.staat(), Tabel::Toestand::Bladeren);

        if (lRegControle) {
            QCOMPARE(int(meldingen.gezien.size()), 1);
            const Melding& m = meldingen.gezien[0];
            QCOMPARE(QString::fromStdString(m.tekst), QStringLiteral("Wijziging opslaan?"));
            QCOMPARE(QString::fromStdString(m.titel), QStringLiteral("Informatie"));
            QCOMPARE(m.icoon, MeldIcoon::Vraag);
            QCOMPARE(m.knoppen, MeldKnoppen::YesNo);
        } else {
            QVERIFY(meldingen.gezien.empty());
        }
        const auto gewas =
            db->eersteWaarde(QStringLiteral("SELECT SOORTGEWAS FROM Reg WHERE NUMMER = ?"), {id});
        const auto k = db->eersteWaarde(QStringLiteral("SELECT K_ANL FROM Reg WHERE NUMMER = ?"), {id});
        if (lOpgeslagen) {
            QCOMPARE(gewas->toString(), QStringLiteral("TOMAAT TROSTOMAAT"));
            QCOMPARE(k->toDouble(), 7.7);
            QCOMPARE(tReg.value(QStringLiteral("SOORTGEWAS")).toString(),
                     QStringLiteral("TOMAAT TROSTOMAAT"));
        } else {
            QCOMPARE(inhoud(*db, QStringLiteral("Reg")), voor);
            // After a No the open table must have dropped the typed values and show the stored
            // ones again, TOMAAT and 7.0.
            QCOMPARE(tReg.value(QStringLiteral("SOORTGEWAS")).toString(), QStringLiteral("TOMAAT"));
            QCOMPARE(tReg.value(QStringLiteral("K_ANL")).toDouble(), 7.0);
        }
    }

    void regRegelBijNieuweRij() {
        GescripteMeldingen meldingen;
        meldingen.antwoord(MeldAntwoord::No);
        // The rule keeps looking at this variable, as the change further down takes effect without
        // hooking it up again. It must therefore live at least as long as the table uses the rule.
        bool lRegControle = true;
        Tabel tReg(*db, QStringLiteral("Reg"));
        KoppelRegRegel(tReg, meldingen, lRegControle);
        QVERIFY(tReg.open());
        const int iVoor = tReg.aantal();
        QVERIFY(tReg.append());
        tReg.setValue(QStringLiteral("SOORTGEWAS"), QStringLiteral("komkommer"));
        QVERIFY(!tReg.post());
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Reg"))->toInt(), iVoor);
        // The automatic write switches the confirmation off.
        lRegControle = false;
        QVERIFY(tReg.append());
        tReg.setValue(QStringLiteral("SOORTGEWAS"), QStringLiteral("komkommer"));
        QVERIFY(tReg.post());
        // Still the one question from the first attempt; the second post asked nothing.
        QCOMPARE(int(meldingen.gezien.size()), 1);
        QCOMPARE(tReg.aantal(), iVoor + 1);
        QCOMPARE(tReg.value(QStringLiteral("SOORTGEWAS")).toString(), QStringLiteral("KOMKOMMER"));
        // The test never sets NUMMER, so the new row must have received it when it was stored, and
        // the table must show it without a refresh.
        QVERIFY(tReg.value(QStringLiteral("NUMMER")).toInt() > 0);
    }

    // Posting a MAX must set the MIN of the same product's next range to 0.01 more, so that the
    // ranges join up: 7.4 in range 3 gives 7.41 in range 4.
    void ctrltabRegel_data() {
        QTest::addColumn<QString>("produkt");
        QTest::addColumn<int>("tabel");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("verwachtMin");   // MIN of the next range, exactly
        QTest::addColumn<QString>("volgendeCode"); // spelling of the next range's code in the table
        QTest::newRow("K bereik 3") << "K" << 3 << 7.4 << 7.41 << "K";
        QTest::newRow("NO3 bereik 3") << "NO3" << 3 << 12.5 << 12.51 << "NO3";
        QTest::newRow("B bereik 6") << "B" << 6 << 110.0 << 110.01 << "B";
        // Range 7 has no successor, so the expected MIN of 0.0 is not used.
        QTest::newRow("hoogste bereik") << "Mg" << 7 << 50.0 << 0.0 << "Mg";
        // 0,20 + 0,01 is 0,21000000000000002 in binary; a look-up of 0,21 must find range 3.
        QTest::newRow("0,20 wordt 0,21") << "H2PO4" << 1 << 0.2 << 0.21 << "H2PO4";
        // Here the next range is stored as MG while the posted row says Mg; the rule must still
        // find it.
        QTest::newRow("volgende bereik in hoofdletters") << "Mg" << 3 << 4.2 << 4.21 << "MG";
    }
    void ctrltabRegel() {
        QFETCH(QString, produkt);
        QFETCH(int, tabel);
        QFETCH(double, max);
        QFETCH(double, verwachtMin);
        QFETCH(QString, volgendeCode);
        if (volgendeCode != produkt)
            QVERIFY(
                db->voerUit(QStringLiteral("UPDATE Ctrltab SET PRODUKT = ? WHERE PRODUKT = ? AND TABEL = ?"),
                            QVariantList{volgendeCode, produkt, tabel + 1}));
        Tabel tCrtlTab(*db, QStringLiteral("Ctrltab"));
        KoppelCtrltabRegel(tCrtlTab);
        QVERIFY(tCrtlTab.open());
        QVERIFY(tCrtlTab.locate({{QStringLiteral("PRODUKT"), produkt}, {QStringLiteral("TABEL"), tabel}}));
        // Taken after the change of spelling above, so that only the effect of post is counted as
        // a difference.
        const QStringList voor = inhoud(*db, QStringLiteral("Ctrltab"));

        QVERIFY(tCrtlTab.edit());
        tCrtlTab.setValue(QStringLiteral("MAX"), max);
        QVERIFY2(tCrtlTab.post(), qPrintable(tCrtlTab.foutmelding()));
        // The rule leaves the table sorted by this index, and the posted row must still be the
        // current one afterwards.
        QCOMPARE(tCrtlTab.index(), QStringLiteral("OpTellerTabel"));
        QCOMPARE(tCrtlTab.value(QStringLiteral("PRODUKT")).toString(), produkt);
        QCOMPARE(tCrtlTab.value(QStringLiteral("TABEL")).toInt(), tabel);

        const QStringList na = inhoud(*db, QStringLiteral("Ctrltab"));
        int iVerschillend = 0;
        // Each comparison counts as 0 or 1, which gives the number of changed rows. Post adds none
        // here, so equal positions are the same row.
        for (int i = 0; i < voor.size(); ++i)
            iVerschillend += voor[i] != na[i];
        const auto volgendeMin =
            db->eersteWaarde(QStringLiteral("SELECT MIN FROM Ctrltab WHERE PRODUKT = ? AND TABEL = ?"),
                             {volgendeCode, tabel + 1});
        if (tabel == 7) {
            QVERIFY(!volgendeMin);
            QCOMPARE(iVerschillend, 1); // only the posted row
        } else {
            QVERIFY(volgendeMin);
            QCOMPARE(volgendeMin->toDouble(), verwachtMin); // exact, not within a tolerance
            // The posted row and the next range, and no other row of the table.
            QCOMPARE(iVerschillend, 2);
        }
    }

    void sgRecordNummers() {
        std::vector<int> verwacht(46);
        std::iota(verwacht.begin(), verwacht.end(), 1);
        QCOMPARE(db->SgRecordNummers(), verwacht);
        // Names are compared without outer spaces and regardless of case. A name that is not found
        // gives an empty optional, not a number such as 0.
        QCOMPARE(db->SgRecNoVanNaam(QStringLiteral("  mangaan edta 13% ")), std::optional<int>(45));
        QCOMPARE(db->SgRecNoVanNaam(QStringLiteral("Bestaat niet")), std::optional<int>());
        // The numbers run from 1 to 46, so the new product gets 47, and it can be found by name at
        // once.
        QCOMPARE(db->VoegSgToe(QStringLiteral("Kaliumnitraat vlb"), 20.0, 1.3, 0, 0), std::optional<int>(47));
        QCOMPARE(db->SgRecNoVanNaam(QStringLiteral("KALIUMNITRAAT VLB")), std::optional<int>(47));
    }
};

// Runs without a graphical environment. The moc file is included below because the class with
// Q_OBJECT stands in a source file and not in a header.
QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
