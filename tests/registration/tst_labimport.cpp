// Laboratory files into the drain register on a real copy of the installation database (and, in
// the PostgreSQL run, on the server): one fixture per kind of file, the preview's conversions,
// balance and ranges, bad input refused by sample and column with nothing stored, duplicates,
// replacing and the undo, profiles, and the take-over into F3/F4 through the save path.
#include <QSqlQuery>
#include <QtTest>
#include <xlsxwriter.h>
#include <zip.h>

#include "Database.h"
#include "LabExport.h"
#include "LabImport.h"
#include "LabSchema.h"
#include "Meldingen.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "Werkset.h"
#include "helper_registermap.h"

namespace {
// The day the stores, undos and profile saves are given as the current one, and the date that the
// working set's clock returns. Because it is fixed, the undo that is only allowed on the day
// itself and the history set dated today can be checked against known dates.
const QDate kVandaag(2027, 1, 20);
// MESTSTOF_TESTDATA must be a macro that expands to a string literal: it is joined to the slash
// while compiling, so a path held in a variable would not build.
QString Fixture(const char* naam) {
    return QStringLiteral(MESTSTOF_TESTDATA "/") + QLatin1String(naam);
}

bool Dichtbij(double a, double b) {
    return std::abs(a - b) <= 1e-3 * std::max(1.0, std::abs(b));
}

// Joins the messages so that one contains() searches them together. The line break between them
// keeps a search text without one from matching across two messages.
QString Alles(const QStringList& l) {
    return l.join(u'\n');
}

} // namespace

// Each test gets its own database through init and cleanup, which Qt Test also runs around each
// data row, so no test sees what another stored. The helpers form a chain: read a file into a
// table, make the preview from it, store the preview. The two that can meet a failing read or
// store end the run with qFatal, because QVERIFY returns without a value and cannot be used in a
// function that returns one.
class TstLabImport : public QObject {
    Q_OBJECT

    RegisterMap* map = nullptr;
    // Created in init and deleted in cleanup. The helpers and tests pass it on by reference, so
    // nothing made from it may be used after cleanup.
    Database* db = nullptr;

    // Takes the proposed column mapping unchanged and always names the laboratory Groeilab. A
    // refusal comes back in the preview's fout and does not stop the test, so callers check that
    // field. Tests that alter the mapping or pass a stop function call MaakLabVoorbeeld
    // themselves.
    LabVoorbeeld Voorbeeld(const LabTabel& t, const QString& gewas = QStringLiteral("TOMAAT")) {
        return MaakLabVoorbeeld(*db, t, StelLabProfielVoor(t).kolommen, gewas, QStringLiteral("Groeilab"));
    }
    // The preview marks duplicates against the register as it is at this call. After rows have
    // been stored or deleted it has to be made again, as the tests on replacing and on the failed
    // import do.
    LabVoorbeeld VoorbeeldVan(const char* fixture, const QString& gewas = QStringLiteral("TOMAAT")) {
        LabTabel t;
        QString fout;
        if (!LeesLabBestand(Fixture(fixture), {}, t, fout))
            qFatal("%s", qPrintable(fout));
        return Voorbeeld(t, gewas);
    }
    // Gives -1 when the query yields no value, which no count can be, so a failed query does not
    // pass for an empty table. Tests compare with a count taken beforehand, as the register may
    // already hold rows of its own.
    int Aantal(const QString& sql = QStringLiteral("SELECT count(*) FROM Reg")) {
        const auto n = db->eersteWaarde(sql);
        return n ? n->toInt() : -1;
    }
    // Only for imports that must succeed: a refusal ends the whole run. Tests that expect a
    // refusal call SlaLabImportOp directly. With lVervang false a duplicate is skipped, with true
    // it replaces the row in the register. The nine o'clock stamp on kVandaag sets the day on
    // which the import can still be undone.
    LabOpslag SlaOp(const LabVoorbeeld& v, bool lVervang = false) {
        LabOpslag uit;
        QString fout;
        if (!SlaLabImportOp(*db, v, lVervang, QStringLiteral("test.csv"), {},
                            QDateTime(kVandaag, QTime(9, 0)), uit, fout))
            qFatal("%s", qPrintable(fout));
        return uit;
    }
    // The register's analysis of a crop, date and sample number, one column.
    QVariant Reg(const QString& kolom, const QString& datum, const QString& monster) {
        // A column name cannot be bound as a parameter, so it is put into the text and must come
        // from a literal in the test; the date and sample number are bound. Without a result an
        // invalid QVariant is returned, which reads as 0 or an empty string and so fails against
        // the expected values.
        const auto v = db->eersteWaarde(
            QStringLiteral(
                "SELECT %1 FROM Reg WHERE SOORTGEWAS = 'TOMAAT' AND DATUM = ? AND MONSTERNUMMER = ?")
                .arg(kolom),
            {datum, monster});
        return v ? *v : QVariant();
    }

private slots:
    void init() {
        map = new RegisterMap;
        QVERIFY(map->metDatabase());
        db = new Database(QStringLiteral("tst_labimport"));
        QVERIFY(db->open(map->pad()));
        // The stores, the undo and the profiles need the laboratory tables, so their absence is
        // reported here instead of as a puzzling failure further on.
        QVERIFY(HeeftLabSchema(*db));
    }
    // The connection is closed before its object goes, and both go before the map on whose path it
    // was opened, so no open database is left on a map that has been deleted.
    void cleanup() {
        db->sluit();
        delete db;
        delete map;
    }

    // One fixture per kind of laboratory file; values converted from the file's units.
    void bestanden_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("monsters");
        // Position in the file of the sample that is examined, counted from 0, while monsters is
        // the total. In the first row, sample 1 of 3 is 24-002.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("monster");
        QTest::addColumn<QDate>("datum");
        // Expected values by element key, in the units of the register. Only the elements listed
        // are compared; others in the file go unchecked.
        QTest::addColumn<QVariantMap>("waarden");
        QTest::addColumn<bool>("balansWaarschuwing");
        // mmol/l with decimal comma and semicolons, Windows-1252 (µ as one byte), title lines above
        // the header.
        QTest::newRow("mmol/l, komma, puntkomma")
            << "lab_mmol_komma.csv" << 3 << 1 << "24-002" << QDate(2027, 1, 12)
            << QVariantMap{{"NO3", 18.2}, {"HCO3", 0.9}, {"FE", 22.5}, {"EC", 2.7}, {"PH", 5.6}} << false;
        // mg/l with decimal point, nitrogen as N, phosphorus as P, sulphur as S, alkalinity as CaCO3.
        // Worked by hand (IUPAC 2021 molar masses):
        //   N-NO3 238 / 14,007 = 16,9915 mmol/l NO3;  NH4-N 14 / 14,007 = 0,9995 mmol/l NH4
        //   P 31 / 30,974 = 1,0008 mmol/l H2PO4;      S 64 / 32,06 = 1,9963 mmol/l SO4
        //   K 312,8 / 39,098 = 8,0004;  Ca 200 / 40,078 = 4,9903;  Mg 48,6 / 24,305 = 1,9996
        //   alkalinity 50 mg/l CaCO3 x 2 / 100,086 = 0,9991 mmol/l HCO3
        //   Fe 1,117 mg/l / 55,845 x 1000 = 20,0018 µmol/l;  B 0,324 / 10,81 x 1000 = 29,972 µmol/l
        //   balance: cations 1,0 + 8,0 + 1,0 + 2 x 4,99 + 2 x 2,0 = 23,98 meq/l, anions 16,99 + 1,0 +
        //   2 x 2,0 + 1,0 + 1,0 = 23,99 meq/l: in balance.
        QTest::newRow("mg/l, punt, N als N, CaCO3")
            << "lab_mgl_punt.csv" << 2 << 0 << "A1" << QDate(2027, 1, 5)
            << QVariantMap{{"NO3", 16.9915}, {"NH4", 0.9995}, {"H2PO4", 1.0008}, {"SO4", 1.9963},
                           {"K", 8.0004},    {"CA", 4.9903},  {"MG", 1.9996},    {"HCO3", 0.9991},
                           {"FE", 20.0018},  {"B", 29.972},   {"EC", 2.5}}
            << false;
        // µS/cm in a row of units under the header, tabs, UTF-8 with mark; no sulphate or phosphate
        // column: cations 6,2 + 8,2 + 3,6 + 0,5 = 18,5 meq/l against anions 12,9: the balance warns.
        QTest::newRow("µS/cm, eenhedenregel, tab")
            << "lab_uscm.txt" << 1 << 0 << "D7" << QDate(2027, 1, 3)
            << QVariantMap{{"NO3", 12.5}, {"CA", 4.1}, {"EC", 2.15}, {"PH", 5.9}} << true;
    }
    void bestanden() {
        QFETCH(QString, fixture);
        QFETCH(int, monsters);
        QFETCH(int, index);
        QFETCH(QString, monster);
        QFETCH(QDate, datum);
        QFETCH(QVariantMap, waarden);
        QFETCH(bool, balansWaarschuwing);
        const LabVoorbeeld v = VoorbeeldVan(fixture.toLatin1().constData());
        QVERIFY2(v.fout.isEmpty(), qPrintable(v.fout));
        QCOMPARE(int(v.monsters.size()), monsters);
        const LabMonster& m = v.monsters[size_t(index)];
        QVERIFY2(!m.geweigerd(), qPrintable(Alles(m.fouten)));
        QCOMPARE(m.sMonster, monster);
        QCOMPARE(m.datum, datum);
        for (auto it = waarden.cbegin(); it != waarden.cend(); ++it) {
            const auto w = m.waarde(it.key());
            // An element that was not analysed has no value at all, so its presence is checked
            // before it is dereferenced on the next line.
            QVERIFY2(w, qPrintable(it.key()));
            QVERIFY2(Dichtbij(*w, it.value().toDouble()),
                     qPrintable(it.key() + u' ' + QString::number(*w, 'g', 8)));
        }
        QCOMPARE(m.balans.lWaarschuwing, balansWaarschuwing);
        // Compared with the flag in both directions: a warning text without an expected imbalance
        // fails just as a missing text does.
        QCOMPARE(Alles(m.waarschuwingen).contains(QStringLiteral("ionenbalans")), balansWaarschuwing);
    }

    void soortEnGrens() {
        // The source-water sample is read as such, and is not for the register.
        const LabVoorbeeld v = VoorbeeldVan("lab_mmol_komma.csv");
        // A sample that is not for the register counts as skipped, not as refused: of the three
        // samples two are stored and one is passed over, with a reason that names its number.
        QCOMPARE(v.monsters[2].soort, LabSoort::Bron);
        const LabOpslag o = SlaOp(v);
        QCOMPARE(o.iOpgeslagen, 2);
        QCOMPARE(o.iOvergeslagen, 1);
        QVERIFY(Alles(o.redenen).contains(QStringLiteral("24-003")));
        // "<5" is below the laboratory's limit: 0, with a note.
        const LabVoorbeeld mg = VoorbeeldVan("lab_mgl_punt.csv");
        // The fallback is -1 so that a stored 0 can be told from no value. With 0 as the fallback
        // a dropped result would pass as well.
        QCOMPARE(mg.monsters[1].waarde(QStringLiteral("HCO3")).value_or(-1), 0.0);
        QVERIFY(Alles(mg.monsters[1].waarschuwingen).contains(QStringLiteral("aantoonbaarheidsgrens")));
    }

    // Follows one import into the register: two of the three samples become rows, as the third is
    // source water. The values here need no conversion, so they are compared with QCOMPARE, which
    // allows doubles only rounding noise, and not with Dichtbij.
    void opgeslagen() {
        const int voor = Aantal();
        const LabOpslag o = SlaOp(VoorbeeldVan("lab_mmol_komma.csv"));
        QCOMPARE(Aantal(), voor + 2);
        QVERIFY(o.iImport > 0);
        QCOMPARE(
            Reg(QStringLiteral("NO3_ANL"), QStringLiteral("2027-01-12"), QStringLiteral("24-002")).toDouble(),
            18.2);
        QCOMPARE(Reg(QStringLiteral("GEMETEN_EC"), QStringLiteral("2027-01-12"), QStringLiteral("24-002"))
                     .toDouble(),
                 2.7);
        QCOMPARE(Reg(QStringLiteral("LABORATORIUM"), QStringLiteral("2027-01-12"), QStringLiteral("24-002"))
                     .toString(),
                 QStringLiteral("Groeilab"));
        // The number of the import is kept on the rows it stored, which ties them to the import
        // that an undo names.
        QCOMPARE(Reg(QStringLiteral("LABIMPORT"), QStringLiteral("2027-01-05"), QStringLiteral("24-001"))
                     .toLongLong(),
                 o.iImport);
    }

    // Bad input: the sample and the column named, that sample not stored, the rest still can be.
    void slechteMonsters_data() {
        QTest::addColumn<QString>("regel");
        QTest::addColumn<QString>("melding");
        // The date has the right form but names a day that does not exist, so checking the pattern
        // alone would let it through.
        QTest::newRow("datum") << "X1;31-02-2027;drain;10;8;2,5"
                               << "de datum \"31-02-2027\" is niet te lezen";
        QTest::newRow("tekst") << "X1;05-01-2027;drain;tien;8;2,5"
                               << "kolom \"NO3 mmol/l\": \"tien\" is geen getal";
        // This one and the next are readable numbers, refused for their value: one is below zero,
        // the other far outside the range for nitrate. The message repeats the number so that it
        // can be found in the file.
        QTest::newRow("negatief") << "X1;05-01-2027;drain;-1;8;2,5"
                                  << "kolom \"NO3 mmol/l\": de waarde -1 is negatief";
        QTest::newRow("ver buiten") << "X1;05-01-2027;drain;620;8;2,5"
                                    << "kolom \"NO3 mmol/l\": 620 is 620 mmol/l, ver buiten";
        // With both a point and a comma the text is refused; it is not taken for 1000,5.
        QTest::newRow("twee tekens") << "X1;05-01-2027;drain;1.000,5;8;2,5"
                                     << "\"1.000,5\" is geen getal";
    }
    // Puts the bad line behind a good sample in the same file, to show that a refusal concerns one
    // sample: the preview as a whole has no error and the store still succeeds for the other.
    void slechteMonsters() {
        QFETCH(QString, regel);
        QFETCH(QString, melding);
        const QByteArray csv = "Monster;Datum;Soort;NO3 mmol/l;K mmol/l;EC mS/cm\n"
                               "G1;05-01-2027;drain;10;8;2,5\n" +
                               regel.toUtf8() + '\n';
        LabTabel t;
        QString fout;
        QVERIFY2(LeesLabInhoud(csv, QStringLiteral("x.csv"), {}, t, fout), qPrintable(fout));
        const LabVoorbeeld v = Voorbeeld(t);
        QVERIFY(v.fout.isEmpty());
        QVERIFY(!v.monsters[0].geweigerd());
        QVERIFY(v.monsters[1].geweigerd());
        QVERIFY2(Alles(v.monsters[1].fouten).contains(QStringLiteral("Regel 3 (monster X1)")),
                 qPrintable(Alles(v.monsters[1].fouten)));
        QVERIFY2(Alles(v.monsters[1].fouten).contains(melding), qPrintable(Alles(v.monsters[1].fouten)));
        const int voor = Aantal();
        // Storing a preview with a refused sample is allowed: of the two samples one is stored and
        // one counted as refused, and the register grows by exactly one row.
        const LabOpslag o = SlaOp(v);
        QCOMPARE(o.iOpgeslagen, 1);
        QCOMPARE(o.iGeweigerd, 1);
        QCOMPARE(Aantal(), voor + 1);
    }

    // Refusals of the whole file: nothing stored, one Dutch message.
    void slechteBestanden_data() {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("melding");
        // Spaces and a line break count as empty, so the check must look at more than the length.
        QTest::newRow("leeg") << QByteArray("  \n") << "is leeg";
        // The length is given because the data contains zero bytes; without it the QByteArray
        // would end at the first of them. The count is 8 + 4 + 4 = 16.
        QTest::newRow("binair") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                << "geen CSV- of xlsx-bestand";
        // Starts like a zip archive but is none, so it is taken for a workbook and must fail there
        // with a message about xlsx instead of being read as text.
        QTest::newRow("zip zonder werkmap") << QByteArray("PK\x03\x04rommel") << "xlsx";
        // Separators and rows are in order here; only a line with known column names is lacking.
        QTest::newRow("geen kopregel") << QByteArray("a;b;c\n1;2;3\n") << "geen kopregel";
    }
    // The content is passed directly, without a file on disk, yet the message must carry the name
    // that was given with it, so the user knows which file was refused.
    void slechteBestanden() {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, melding);
        LabTabel t;
        QString fout;
        QVERIFY(!LeesLabInhoud(inhoud, QStringLiteral("lab.csv"), {}, t, fout));
        QVERIFY2(fout.contains(melding), qPrintable(fout));
        QVERIFY(fout.contains(QStringLiteral("lab.csv")));
    }

    void slechteKoppeling() {
        LabTabel t;
        QString fout;
        QVERIFY(LeesLabBestand(Fixture("lab_mmol_komma.csv"), {}, t, fout));
        // A column mapped twice.
        std::vector<LabKoppeling> k = StelLabProfielVoor(t).kolommen;
        // Column 3 is the nitrate column and column 4 the ammonium column, so two columns now have
        // the same target. Which of them should count is undecidable, so this is an error of the
        // whole preview and not of one column.
        k[4].doel = QStringLiteral("NO3");
        LabVoorbeeld v = MaakLabVoorbeeld(*db, t, k, QStringLiteral("TOMAAT"), {});
        QVERIFY2(v.fout.contains(
                     QStringLiteral("\"NO3 mmol/l\" en \"NH4 mmol/l\" zijn allebei gekoppeld aan NO3")),
                 qPrintable(v.fout));
        LabOpslag o;
        // The store function itself refuses a preview that carries an error; it does not depend on
        // its caller having looked.
        QVERIFY(!SlaLabImportOp(*db, v, false, {}, {}, QDateTime(kVandaag, QTime(9, 0)), o, fout));
        // An unknown unit leaves its column out and says so.
        k = StelLabProfielVoor(t).kolommen;
        // Unlike the double mapping, this leaves the preview usable: fout stays empty, the samples
        // have no NO3 value and the column messages tell why.
        k[3].eenheid = QStringLiteral("mg/kg");
        v = MaakLabVoorbeeld(*db, t, k, QStringLiteral("TOMAAT"), {});
        QVERIFY(v.fout.isEmpty());
        QVERIFY(!v.monsters[0].waarde(QStringLiteral("NO3")));
        QVERIFY(
            Alles(v.kolomMeldingen).contains(QStringLiteral("\"NO3 mmol/l\" (NO3) wordt niet ingelezen")));
        // A crop that does not exist.
        v = Voorbeeld(t, QStringLiteral("Bestaat niet"));
        // The crop is named in capitals in the message, although it was passed as "Bestaat niet".
        QCOMPARE(v.fout, QStringLiteral("Het gewas \"BESTAAT NIET\" bestaat niet."));
        // Counts the imports as well, since a refused store must not leave an import without
        // samples behind.
        const int voor = Aantal(QStringLiteral("SELECT count(*) FROM Labimport"));
        QVERIFY(!SlaLabImportOp(*db, v, false, {}, {}, QDateTime(kVandaag, QTime(9, 0)), o, fout));
        QCOMPARE(Aantal(QStringLiteral("SELECT count(*) FROM Labimport")), voor);
    }

    // Runs one file through store, repeat, replace and two undos. Counted from the start, the
    // register stands at +2 after the first import, stays at +2 through the repeat, the
    // replacement and its undo, and returns to 0 once the first import is undone too. The third
    // sample, source water, is never part of the count.
    void dubbelVervangOngedaan() {
        const int voor = Aantal();
        const LabOpslag eerste = SlaOp(VoorbeeldVan("lab_mmol_komma.csv"));
        // The number of the row is the fixed point of this test: the duplicate must refer to it,
        // and after the undo the old values must be found under the same number.
        const qint64 nummer =
            db->eersteWaarde(QStringLiteral("SELECT NUMMER FROM Reg WHERE MONSTERNUMMER = '24-002'"))
                ->toLongLong();
        // The grower corrects a value in the register; the lab's file comes again.
        QVERIFY(
            db->voerUit(QStringLiteral("UPDATE Reg SET K_ANL = 9.5 WHERE NUMMER = ?"), QVariantList{nummer}));
        LabVoorbeeld v = VoorbeeldVan("lab_mmol_komma.csv");
        // The corrected potassium does not prevent the match, so a duplicate is not recognised by
        // its values. The source water is no duplicate, because it was not stored the first time.
        QVERIFY(v.monsters[0].lDubbel && v.monsters[1].lDubbel && !v.monsters[2].lDubbel);
        QCOMPARE(v.monsters[1].iDubbelNummer, nummer);
        LabOpslag o = SlaOp(v);
        QCOMPARE(o.iOpgeslagen, 0);
        // Two duplicates and the source water sample make three skipped.
        QCOMPARE(o.iOvergeslagen, 3);
        QCOMPARE(Aantal(), voor + 2);
        // Replaced: the new values stand, once.
        const LabOpslag vervang = SlaOp(v, true);
        QCOMPARE(vervang.iOpgeslagen, 2);
        // A replaced sample counts both as stored and as replaced, so the two figures are not to
        // be added up.
        QCOMPARE(vervang.iVervangen, 2);
        QCOMPARE(Aantal(), voor + 2);
        QCOMPARE(
            Reg(QStringLiteral("K_ANL"), QStringLiteral("2027-01-12"), QStringLiteral("24-002")).toDouble(),
            8.9);
        // Undo on another day is refused; on the day itself the old rows come back as they were.
        QString fout;
        // The import was stamped on 20 January and the undo is asked for on the 21st. The refusal
        // must leave the import as it is, because the same undo has to succeed below.
        QVERIFY(!MaakLabImportOngedaan(*db, vervang.iImport, kVandaag.addDays(1), fout));
        QVERIFY(fout.contains(QStringLiteral("op de dag zelf")));
        const auto laatste = LaatsteLabImport(*db);
        QVERIFY(laatste);
        QCOMPARE(laatste->iNummer, vervang.iImport);
        QVERIFY2(MaakLabImportOngedaan(*db, vervang.iImport, kVandaag, fout), qPrintable(fout));
        QCOMPARE(Aantal(), voor + 2);
        // Read by row number, not by sample number: 9.5 is the grower's correction, while the
        // file's own value is 8.9. The undo thus restores the row as it was just before the
        // replacement, not as it was first imported.
        QCOMPARE(
            db->eersteWaarde(QStringLiteral("SELECT K_ANL FROM Reg WHERE NUMMER = ?"), {nummer})->toDouble(),
            9.5);
        // The restored row belongs to the first import again. That matters for the end of the
        // test, where undoing that import must bring the count back to the start.
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT LABIMPORT FROM Reg WHERE NUMMER = ?"), {nummer})
                     ->toLongLong(),
                 eerste.iImport);
        // An import can be undone once. The undone one also no longer counts as the latest, so the
        // next undo offered is that of the import before it.
        QVERIFY(!MaakLabImportOngedaan(*db, vervang.iImport, kVandaag, fout));
        QVERIFY(fout.contains(QStringLiteral("al ongedaan")));
        // The first import next: the register is as before it.
        QCOMPARE(LaatsteLabImport(*db)->iNummer, eerste.iImport);
        QVERIFY(MaakLabImportOngedaan(*db, eerste.iImport, kVandaag, fout));
        QCOMPARE(Aantal(), voor);
    }

    // Stopped while reading, converting or storing a large file: nothing is kept.
    void afbreken() {
        // The file has no column for the kind of sample and none for EC, and is accepted without
        // them. Its 5000 samples are enough for the progress function to be called more than once.
        QByteArray csv = "Monster;Datum;NO3 mmol/l;K mmol/l\n";
        for (int i = 0; i < 5000; ++i)
            csv += "M" + QByteArray::number(i) + ";05-01-2027;10;8\n";
        LabTabel t;
        QString fout;
        int gehoord = 0;
        // The progress function stops the work by returning false. Here the first call gives 1 < 2
        // and goes on, the second gives 2 < 2 and stops.
        QVERIFY(!LeesLabInhoud(csv, QStringLiteral("groot.csv"), {}, t, fout,
                               [&](int) { return ++gehoord < 2; }));
        QVERIFY(fout.contains(QStringLiteral("afgebroken")));
        QVERIFY(LeesLabInhoud(csv, QStringLiteral("groot.csv"), {}, t, fout));
        LabVoorbeeld v = MaakLabVoorbeeld(*db, t, StelLabProfielVoor(t).kolommen, QStringLiteral("TOMAAT"),
                                          {}, [](int p) { return p < 500; });
        QVERIFY(v.fout.contains(QStringLiteral("afgebroken")));
        // A preview that was stopped is handed back without samples, so a half list cannot be
        // stored by mistake.
        QVERIFY(v.monsters.empty());
        v = Voorbeeld(t);
        QCOMPARE(int(v.monsters.size()), 5000);
        const int voor = Aantal();
        const int imports = Aantal(QStringLiteral("SELECT count(*) FROM Labimport"));
        LabOpslag o;
        // The work goes on until the reported progress reaches 500, so the store is already under
        // way when it is stopped. Both the rows and the import record must then be gone.
        QVERIFY(!SlaLabImportOp(*db, v, false, {}, {}, QDateTime(kVandaag, QTime(9, 0)), o, fout,
                                [](int p) { return p < 500; }));
        QVERIFY(fout.contains(QStringLiteral("er is niets opgeslagen")));
        QCOMPARE(Aantal(), voor);
        QCOMPARE(Aantal(QStringLiteral("SELECT count(*) FROM Labimport")), imports);
    }

    // A write failing half-way keeps nothing: the replaced row's copy cannot be written.
    void mislukteImport() {
        LabVoorbeeld v = VoorbeeldVan("lab_mmol_komma.csv");
        SlaOp(v);
        // Makes 24-001 a new sample again while 24-002 remains a duplicate. The import therefore
        // has one plain insert and one replacement, and only the replacement needs the table
        // dropped on the next line.
        QVERIFY(db->voerUit(QStringLiteral("DELETE FROM Reg WHERE MONSTERNUMMER = '24-001'")));
        QVERIFY(db->voerUit(QStringLiteral("DROP TABLE Labvervangen")));
        // Made again after the deletion, so that the marks for duplicates agree with the register.
        v = VoorbeeldVan("lab_mmol_komma.csv");
        const int voor = Aantal();
        const int imports = Aantal(QStringLiteral("SELECT count(*) FROM Labimport"));
        LabOpslag o;
        QString fout;
        // 24-001 would be stored first, then 24-002's old row cannot be kept.
        QVERIFY(!SlaLabImportOp(*db, v, true, {}, {}, QDateTime(kVandaag, QTime(9, 0)), o, fout));
        QVERIFY(fout.contains(QStringLiteral("Er is niets opgeslagen.")));
        // The result must not report the sample that was written before the failure, as that one
        // was rolled back with the rest.
        QCOMPARE(o.iOpgeslagen, 0);
        QCOMPARE(Aantal(), voor);
        QCOMPARE(Aantal(QStringLiteral("SELECT count(*) FROM Labimport")), imports);
    }

    // Takes a profile from proposal to correction, saving, reading back and use on another file.
    // The second file has no units of its own, so right values there prove that the units came
    // from the profile.
    void profiel() {
        LabTabel t;
        QString fout;
        QVERIFY(LeesLabBestand(Fixture("lab_uscm.txt"), {}, t, fout));
        LabProfiel p = StelLabProfielVoor(t);
        QCOMPARE(p.kolommen[8].eenheid, QStringLiteral("µS/cm")); // from the row of units
        p.naam = QStringLiteral("Groeilab drain");
        p.laboratorium = QStringLiteral("Groeilab");
        p.kolommen[2].eenheid = QStringLiteral("µmol/l"); // the user's correction
        QVERIFY2(BewaarLabProfiel(*db, p, kVandaag, fout), qPrintable(fout));
        QVERIFY(BewaarLabProfiel(*db, p, kVandaag, fout)); // again: replaced, not doubled
        QCOMPARE(LabProfielNamen(*db).value_or(QStringList()), QStringList{QStringLiteral("Groeilab drain")});
        // Saved as "Groeilab drain" and asked for in capitals: the name is found without regard to
        // case.
        const auto terug = LeesLabProfiel(*db, QStringLiteral("GROEILAB DRAIN"), fout);
        QVERIFY2(terug, qPrintable(fout));
        QCOMPARE(terug->laboratorium, QStringLiteral("Groeilab"));
        // Compares the two as JSON, so a difference in any setting written there shows up without
        // naming the fields one by one.
        QCOMPARE(LabProfielJson(*terug), LabProfielJson(p));
        // Applied to a file of the same lab with its columns in another order and case.
        LabTabel t2;
        QVERIFY2(LeesLabInhoud("EC;no3;datum;Monster\n1850;12500;4-1-2027;D8\n", QStringLiteral("b.csv"), {},
                               t2, fout),
                 qPrintable(fout));
        const LabVoorbeeld v = MaakLabVoorbeeld(*db, t2, PasLabProfielToe(*terug, t2),
                                                QStringLiteral("TOMAAT"), terug->laboratorium);
        QVERIFY2(v.fout.isEmpty(), qPrintable(v.fout));
        // 12500 µmol/l / 1000 = 12.5 mmol/l, with the unit the user corrected, and 1850 µS/cm /
        // 1000 = 1.85 mS/cm, with the unit from the row of units. Columns matched by position
        // instead of by name would mix these up.
        QCOMPARE(v.monsters[0].waarde(QStringLiteral("NO3")).value_or(-1), 12.5);
        QCOMPARE(v.monsters[0].waarde(QStringLiteral("EC")).value_or(-1), 1.85);
        QCOMPARE(v.monsters[0].sLaboratorium, QStringLiteral("Groeilab"));
        QVERIFY(!LeesLabProfiel(*db, QStringLiteral("Onbekend"), fout));
        QVERIFY(fout.contains(QStringLiteral("Er is geen profiel")));
    }

    void xlsx() {
        // A workbook written by a spreadsheet library: a cover sheet first, the analyses on the
        // second, the date as a date cell and the sample number as a number.
        QTemporaryDir d;
        const QByteArray pad = d.filePath(QStringLiteral("lab.xlsx")).toLocal8Bit();
        lxw_workbook* wb = workbook_new(pad.constData());
        lxw_worksheet* voorblad = workbook_add_worksheet(wb, "Voorblad");
        worksheet_write_string(voorblad, 0, 0, "Rapport Groeilab", nullptr);
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Analyses");
        lxw_format* datum = workbook_add_format(wb);
        format_set_num_format(datum, "dd-mm-yyyy");
        const char* koppen[] = {"Monsternummer", "Monsterdatum", "Nitraat (mmol/l)", "Kalium (mmol/l)",
                                "EC (mS/cm)"};
        for (int k = 0; k < 5; ++k)
            worksheet_write_string(ws, 0, lxw_col_t(k), koppen[k], nullptr);
        lxw_datetime dt = {2027, 1, 8, 0, 0, 0};
        worksheet_write_number(ws, 1, 0, 4711, nullptr);
        // A workbook stores a date as a plain number, and only the cell format marks it as a date.
        // Without this format the reader would have nothing to tell it from a measured value.
        worksheet_write_datetime(ws, 1, 1, &dt, datum);
        worksheet_write_number(ws, 1, 2, 15.25, nullptr);
        worksheet_write_number(ws, 1, 3, 7.5, nullptr);
        worksheet_write_number(ws, 1, 4, 2.4, nullptr);
        // The second sample has its number and date as text, so one column holds both kinds of
        // cell. Its potassium and EC cells are never written.
        worksheet_write_string(ws, 2, 0, "4712", nullptr);
        worksheet_write_string(ws, 2, 1, "09-01-2027", nullptr);
        worksheet_write_number(ws, 2, 2, 14, nullptr);
        // The library writes the file only on closing and frees the workbook with its sheets and
        // formats, so none of those pointers may be used afterwards.
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);

        LabTabel t;
        QString fout;
        QVERIFY(!LeesLabBestand(QString::fromLocal8Bit(pad), {}, t, fout)); // the cover has no header
        QVERIFY2(fout.contains(QStringLiteral("Voorblad")) && fout.contains(QStringLiteral("geen kopregel")),
                 qPrintable(fout));
        // A sheet that does not exist is refused with the names of those that do, so the user can
        // choose from them.
        QVERIFY(!LeesLabBestand(QString::fromLocal8Bit(pad), QStringLiteral("Blad9"), t, fout));
        QVERIFY2(fout.contains(QStringLiteral("Voorblad, Analyses")), qPrintable(fout));
        // The sheet is called "Analyses"; its name is matched without regard to case.
        QVERIFY2(LeesLabBestand(QString::fromLocal8Bit(pad), QStringLiteral("analyses"), t, fout),
                 qPrintable(fout));
        QCOMPARE(t.bladen, (QStringList{QStringLiteral("Voorblad"), QStringLiteral("Analyses")}));
        const LabVoorbeeld v = Voorbeeld(t);
        QVERIFY2(v.fout.isEmpty(), qPrintable(v.fout));
        QCOMPARE(int(v.monsters.size()), 2);
        // The cell holds the number 4711, which must become a sample number without decimals or an
        // exponent.
        QCOMPARE(v.monsters[0].sMonster, QStringLiteral("4711"));
        QCOMPARE(v.monsters[0].datum, QDate(2027, 1, 8));
        QCOMPARE(v.monsters[0].waarde(QStringLiteral("NO3")).value_or(-1), 15.25);
        QCOMPARE(v.monsters[0].waarde(QStringLiteral("EC")).value_or(-1), 2.4);
        QCOMPARE(v.monsters[1].datum, QDate(2027, 1, 9));
        QVERIFY(!v.monsters[1].waarde(QStringLiteral("K"))); // an empty cell was not analysed
    }

    // A hostile workbook: a sheet that unpacks beyond the bound is refused, not read (the size its
    // header claims is not trusted: the reading stops one byte past the bound).
    void xlsxTeGroot() {
        QTemporaryDir d;
        const QByteArray pad = d.filePath(QStringLiteral("bom.xlsx")).toLocal8Bit();
        // Here fout is the error code of the zip library; the reader's message goes into melding.
        int fout = 0;
        zip_t* z = zip_open(pad.constData(), ZIP_CREATE | ZIP_TRUNCATE, &fout);
        QVERIFY(z);
        // The archive does not copy a buffer given to it but reads it when it is closed, so the
        // contents must live until then. Being static, they do. The id rId1 leads from the sheet's
        // name to its file through the relations below.
        static const QByteArray werkboek =
            "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Blad1\" r:id=\"rId1\"/></sheets></workbook>";
        static const QByteArray relaties =
            "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
        // The two opening tags take 22 bytes, so the sheet unpacks to 38 bytes more than the
        // bound. Repeated spaces compress to almost nothing, which keeps the file itself small.
        static const QByteArray blad =
            QByteArray("<worksheet><sheetData>") + QByteArray(cLabMaxBestand + 16, ' ');
        // Gives false when the source cannot be made or the entry cannot be added. The zero at the
        // end tells the library not to free the buffer, which stays with the static arrays.
        const auto voeg = [&](const char* naam, const QByteArray& inhoud) {
            zip_source_t* bron = zip_source_buffer(z, inhoud.constData(), zip_uint64_t(inhoud.size()), 0);
            return bron && zip_file_add(z, naam, bron, ZIP_FL_OVERWRITE) >= 0;
        };
        QVERIFY(voeg("xl/workbook.xml", werkboek));
        QVERIFY(voeg("xl/_rels/workbook.xml.rels", relaties));
        QVERIFY(voeg("xl/worksheets/sheet1.xml", blad));
        QCOMPARE(zip_close(z), 0);
        // Shows that the size on disk says nothing about the size unpacked, so a check on the file
        // alone would not do.
        QVERIFY(QFileInfo(QString::fromLocal8Bit(pad)).size() < 1024 * 1024); // small on disk
        LabTabel t;
        QString melding;
        QVERIFY(!LeesLabBestand(QString::fromLocal8Bit(pad), {}, t, melding));
        QVERIFY2(melding.contains(QStringLiteral("te groot")), qPrintable(melding));
    }

    void klembord_data() {
        QTest::addColumn<QString>("tekst");
        QTest::newRow("spreadsheet")
            << "Monster\tDatum\tNO3 mmol/l\tK mmol/l\r\nK1\t07-01-2027\t11,5\t6,5\r\n";
        // Copied from a PDF the columns are held apart by runs of spaces, three or more here. A
        // single space cannot separate columns, as it also stands inside "NO3 mmol/l".
        QTest::newRow("pdf")
            << "Monster    Datum        NO3 mmol/l   K mmol/l\nK1         07-01-2027   11,5         6,5\n";
        // Decimal points, and a day and month without leading zeros, must give the same sample as
        // the other two texts.
        QTest::newRow("webpagina") << "Monster\tDatum\tNO3 mmol/l\tK mmol/l\nK1\t7-1-2027\t11.5\t6.5\n";
    }
    void klembord() {
        QFETCH(QString, tekst);
        LabTabel t;
        QString fout;
        QVERIFY2(LeesLabKlembord(tekst, t, fout), qPrintable(fout));
        const LabVoorbeeld v = Voorbeeld(t);
        QVERIFY2(v.fout.isEmpty(), qPrintable(v.fout));
        QCOMPARE(int(v.monsters.size()), 1);
        QCOMPARE(v.monsters[0].sMonster, QStringLiteral("K1"));
        QCOMPARE(v.monsters[0].datum, QDate(2027, 1, 7));
        QCOMPARE(v.monsters[0].waarde(QStringLiteral("NO3")).value_or(-1), 11.5);
        QCOMPARE(v.monsters[0].waarde(QStringLiteral("K")).value_or(-1), 6.5);
        QVERIFY(!LeesLabKlembord(QStringLiteral("  "), t, fout));
    }

    // The register exported and read back with the proposed map, into another crop: the same
    // analyses row by row (the reference columns are the program's own and are not read back).
    void exportRondgang_data() {
        QTest::addColumn<QString>("naam");
        QTest::newRow("csv") << "register.csv";
        QTest::newRow("xlsx") << "register.xlsx";
    }
    // Exports the crop, imports the result under another name and compares the two in the
    // database, so writing, header recognition, units and storing are tested together. Under its
    // own crop the samples would meet their originals as duplicates.
    void exportRondgang() {
        QFETCH(QString, naam);
        SlaOp(VoorbeeldVan("lab_mmol_komma.csv"));
        SlaOp(VoorbeeldVan("lab_mgl_punt.csv"));
        QTemporaryDir d;
        const QString pad = d.filePath(naam);
        const RegisterFilter f{QStringLiteral("TOMAAT"), QDate(1900, 1, 1), QDate(9999, 12, 31), false};
        QString fout;
        const auto t = RegisterExportTabel(*db, f, fout);
        QVERIFY2(t, qPrintable(fout));
        QVERIFY(t->koppen.contains(QStringLiteral("NO3 (mmol/l)")) &&
                t->koppen.contains(QStringLiteral("Fe (µmol/l)")) &&
                t->koppen.contains(QStringLiteral("EC (mS/cm)")) &&
                t->koppen.contains(QStringLiteral("Ref. NO3 (mmol/l)")));
        QVERIFY2(SchrijfExport(pad, naam.endsWith(QLatin1String("xlsx")), {*t}, fout), qPrintable(fout));
        LabTabel terug;
        QVERIFY2(LeesLabBestand(pad, {}, terug, fout), qPrintable(fout));
        const LabVoorbeeld v =
            MaakLabVoorbeeld(*db, terug, StelLabProfielVoor(terug).kolommen, QStringLiteral("NIEUW"), {});
        QVERIFY2(v.fout.isEmpty(), qPrintable(v.fout));
        QCOMPARE(v.aantalGeweigerd(), 0);
        QVERIFY(v.kolomMeldingen.join(u' ').contains(QStringLiteral("Ref. NO3"))); // not read back
        const LabOpslag o = SlaOp(v);
        // No row may be skipped or refused on the way back, so the number stored equals the number
        // exported.
        QCOMPARE(o.iOpgeslagen, int(t->rijen.size()));
        QStringList kolommen{QStringLiteral("DATUM"), QStringLiteral("MONSTERNUMMER"),
                             QStringLiteral("LABORATORIUM")};
        // Derives the register column from the element key: NO3 becomes NO3_ANL. Two differ from
        // that rule: PH keeps its name and EC is held in GEMETEN_EC. A new element with a name of
        // its own needs a case here.
        for (const LabElement& e : LabElementen())
            kolommen << (QLatin1String(e.sleutel) == QLatin1String("PH") ? QStringLiteral("PH")
                         : QLatin1String(e.sleutel) == QLatin1String("EC")
                             ? QStringLiteral("GEMETEN_EC")
                             : QLatin1String(e.sleutel) + QStringLiteral("_ANL"));
        // The rows are compared by position, so samples with the same date must have been stored
        // in the order in which they were exported; NUMMER decides between them.
        const QString sql = QStringLiteral("SELECT %1 FROM Reg WHERE SOORTGEWAS = ? ORDER BY DATUM, NUMMER")
                                .arg(kolommen.join(u','));
        const auto a = db->leesRijen(sql, {QStringLiteral("TOMAAT")});
        const auto b = db->leesRijen(sql, {QStringLiteral("NIEUW")});
        QVERIFY(a && b);
        QCOMPARE(b->size(), a->size());
        QVERIFY(a->size() >= 4);
        for (size_t r = 0; r < a->size(); ++r)
            for (int k = 0; k < kolommen.size(); ++k) {
                const QVariant x = (*a)[r].value(k), y = (*b)[r].value(k);
                // The first three columns are compared as text, the others as numbers without
                // tolerance, so the export may not round. Null is checked separately because it
                // reads as 0: an element that was not analysed must not come back as a measured
                // zero.
                const bool gelijk = k < 3 ? x.toString() == y.toString()
                                          : (x.isNull() == y.isNull() && x.toDouble() == y.toDouble());
                QVERIFY2(gelijk, qPrintable(QStringLiteral("rij %1 %2: %3 / %4")
                                                .arg(r)
                                                .arg(kolommen[k], x.toString(), y.toString())));
            }
    }

    // A sample into F4 of a set dated earlier: copied to today, the old set unchanged, the record
    // (and so F6) computes with the laboratory's values.
    void overnemenInF4() {
        TfBereken rec;
        GescripteMeldingen meldingen;
        SchermWaardenMap f1, f2, f3, f4, f5, f6;
        // The working set fills these screen maps and the record, and the test reads them
        // afterwards. They are declared before it and so outlive it.
        Werkset ws(*db, rec, meldingen, WerksetSchermen{f1, f2, f3, f4, f5, f6}, map->pad());
        ws.klok = [] { return QDateTime(kVandaag, QTime(10, 0)); };
        ws.sActiefGewas = QStringLiteral("TOMAAT");
        ws.lConfigLoaded = true; // as after the start: the crop stays the one set here
        ws.loadHistory(false);
        ws.LaadGewas(1);
        const QDate oud = ws.dActiveHistoryDate;
        QCOMPARE(oud, QDate(2026, 11, 24));
        // Read before the take-over, to show at the end that the older set in the history was not
        // overwritten.
        const double dOudNO3 =
            db->eersteWaarde(QStringLiteral("SELECT NO3 FROM History WHERE Gewas = 'TOMAAT' AND "
                                            "Datum = ? AND SchermNummer = 4"),
                             {oud.toString(Qt::ISODate)})
                ->toDouble();
        // The sample has no silicon result. The value on the screen must then stay, and its field
        // must be listed among the unchanged ones.
        const double dSi = f4.getal(QStringLiteral("Si_S4"));
        const LabVoorbeeld v = VoorbeeldVan("lab_mgl_punt.csv");
        QStringList ongewijzigd;
        QCOMPARE(NeemLabMonsterOver(ws, v.monsters[0], LabDoel::F4, &ongewijzigd), Bewaard::Ja);
        QCOMPARE(ws.dActiveHistoryDate, kVandaag);
        // The take-over has also saved, so no unsaved change is left on the screen.
        QVERIFY(!ws.lGewijzigd);
        QVERIFY(ongewijzigd.contains(QStringLiteral("Si_S4")));
        QCOMPARE(f4.getal(QStringLiteral("Si_S4")), dSi);
        const auto nieuw =
            db->eersteWaarde(QStringLiteral("SELECT NO3 FROM History WHERE Gewas = 'TOMAAT' AND Datum = ? "
                                            "AND SchermNummer = 4"),
                             {kVandaag.toString(Qt::ISODate)});
        QVERIFY(nieuw);
        QVERIFY(Dichtbij(nieuw->toDouble(), 16.9915));
        QCOMPARE(db->eersteWaarde(
                       QStringLiteral("SELECT NO3 FROM History WHERE Gewas = 'TOMAAT' AND Datum = ? AND "
                                      "SchermNummer = 4"),
                       {oud.toString(Qt::ISODate)})
                     ->toDouble(),
                 dOudNO3);
        // The history, the screen and the record each hold the values. The record is checked as
        // well because the calculation uses it; were only the database right, the results would
        // still rest on the old analysis.
        QVERIFY(Dichtbij(rec.NO3_S4, 16.9915));
        QVERIFY(Dichtbij(rec.HCO3_S4, 0.9991));
        // Into F3 as source water: the pH goes along, the surface water stays.
        const double dOpp = f3.getal(QStringLiteral("NO3_S3O"));
        // Sample 2 of this file is the source water that the register import skips. Taken into F3
        // it may change only the S3A fields, while S3O must keep its value.
        QCOMPARE(NeemLabMonsterOver(ws, VoorbeeldVan("lab_mmol_komma.csv").monsters[2], LabDoel::F3Bron),
                 Bewaard::Ja);
        QCOMPARE(f3.getal(QStringLiteral("HCO3_S3A")), 2.7);
        QCOMPARE(f3.getal(QStringLiteral("pH_S3A")), 7.2);
        QCOMPARE(f3.getal(QStringLiteral("NO3_S3O")), dOpp);
        QCOMPARE(rec.HCO3_S3A, 2.7);
    }

    // Declining the history question puts the screen's values back and stores nothing.
    void overnemenGeweigerd() {
        // Needs two history sets: an older one that is active and one for today that is already
        // there. Saving from the older set would then overwrite today's, which is why a question
        // is asked that can be declined.
        TfBereken rec;
        GescripteMeldingen meldingen;
        SchermWaardenMap f1, f2, f3, f4, f5, f6;
        Werkset ws(*db, rec, meldingen, WerksetSchermen{f1, f2, f3, f4, f5, f6}, map->pad());
        ws.klok = [] { return QDateTime(kVandaag, QTime(10, 0)); };
        ws.sActiefGewas = QStringLiteral("TOMAAT");
        ws.lConfigLoaded = true; // as after the start: the crop stays the one set here
        ws.loadHistory(false);
        ws.LaadGewas(1);
        const QDate oud = ws.dActiveHistoryDate;
        const LabVoorbeeld v = VoorbeeldVan("lab_mgl_punt.csv");
        QCOMPARE(NeemLabMonsterOver(ws, v.monsters[0], LabDoel::F4), Bewaard::Ja); // today's set now exists
        // Changing the date alone does not bring back the older values; the history and the crop
        // have to be loaded again before the screen shows them.
        ws.dActiveHistoryDate = oud; // the older set chosen again
        ws.loadHistory(false);
        ws.LaadGewas(1);
        const double dVoor = f4.getal(QStringLiteral("NO3_S4"));
        // The answer is set before the call, since the question is asked during the take-over.
        meldingen.antwoord(MeldAntwoord::Cancel);
        QCOMPARE(NeemLabMonsterOver(ws, VoorbeeldVan("lab_mmol_komma.csv").monsters[0], LabDoel::F4),
                 Bewaard::Ongedaan);
        // Both the screen and the record must be back at the value from before the attempt; if
        // only one were restored, the figures shown and those calculated with would differ.
        QCOMPARE(f4.getal(QStringLiteral("NO3_S4")), dVoor);
        QCOMPARE(rec.NO3_S4, dVoor);
        // Today's set still holds the nitrate of the first take-over, 238 / 14.007 = 16.9915, and
        // nothing of the declined sample.
        QVERIFY(Dichtbij(
            db->eersteWaarde(QStringLiteral("SELECT NO3 FROM History WHERE Gewas = 'TOMAAT' AND Datum = ? "
                                            "AND SchermNummer = 4"),
                             {kVandaag.toString(Qt::ISODate)})
                ->toDouble(),
            16.9915));
    }
};

// Starts without a graphical application, which is enough because value maps and scripted messages
// take the place of windows. A test that creates a widget would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TstLabImport)
#include "tst_labimport.moc"
