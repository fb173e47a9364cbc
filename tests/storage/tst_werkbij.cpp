// The upgrade steps on real SQLite files of older releases.
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "Catalogus.h"
#include "Database.h"
#include "EigenStappen.h"
#include "LabSchema.h"
#include "Opstarten.h"
#include "Werkbij.h"
#include "helper_oudedb.h"

namespace {

// Columns History gains on the way to 4.20, with the value every existing row gets (-1: none).
const struct {
    const char* kolom;
    int waarde;
} cNieuweKolommen[] = {
    {"Bitterzout_Keuze_VLB", 27}, {"OpmerkingVrij", -1},    {"Mn_EDTA", 0},
    {"Zn_EDTA", 0},               {"Mangaan_EDTA_Keuze", 0}, {"Zink_EDTA_Keuze", 0},
    {"Multispoor_Keuze", 0},      {"Multispoor", 0},         {"VOORREGELING", 0},
    {"VOORREGELING_KEUZE", 0},
};

// Names come back in the order and spelling that db.kolommen gives. The failure test compares the
// list as a whole, so even one added column left behind after a failed run shows up.
QStringList kolommen(Database& db, const QString& tabel)
{
    QStringList res;
    for (const auto& k : db.kolommen(tabel))
        res << k.naam;
    return res;
}

// Every stored History value as text, row by row, except Ureum_Keuze (which the upgrade fills
// where it is NULL).
QStringList historyInhoud(Database& db)
{
    // The column list is read from the table as it is now, so a snapshot taken after an upgrade
    // holds more fields per row than one taken before it. Callers that compare across an upgrade
    // must look fields up instead of comparing whole rows.
    QStringList kols = kolommen(db, QStringLiteral("History"));
    kols.removeIf([](const QString& k) { return k.compare(QLatin1String("Ureum_Keuze"), Qt::CaseInsensitive) == 0; });
    QStringList res;
    // ORDER BY Db_id lets index i mean the same row in two snapshots. A failing query gives a list
    // with just the error text, which then appears in the comparison that fails.
    QSqlQuery q = db.createQuery();
    if (!q.exec(QStringLiteral("SELECT ") + kols.join(u',') + QStringLiteral(" FROM History ORDER BY Db_id")))
        return {q.lastError().text()};
    while (q.next()) {
        QStringList rij;
        // Each field is stored as name=value, for example "Mn_EDTA=12.5", so it can be found again
        // when new columns have shifted the positions. NULL is written out, since toString would
        // make it look the same as an empty text.
        for (int i = 0; i < kols.size(); ++i)
            rij << kols[i] + u'=' + (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        res << rij.join(u';');
    }
    return res;
}

// First column of the first row. A failing query or an empty result gives an invalid QVariant,
// which toInt turns into 0 and toString into an empty text, so a check that expects 1 also fails
// when its SQL is wrong.
QVariant waarde(Database& db, const QString& sql)
{
    QSqlQuery q = db.createQuery();
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

// One Sg row as "NAAM|KG|SG|IKG|VAST" with the name trimmed. The numbers pass through double, so a
// stored 1.0 prints as 1: "Zink EDTA 9%|72.46|1|72.46|1". A missing row gives a text with its
// number, which makes the failed comparison readable.
QString sgRij(Database& db, int recno)
{
    QSqlQuery q = db.createQuery();
    q.prepare(QStringLiteral("SELECT NAAM, KG, SG, IKG, VAST FROM Sg WHERE RECNO = ?"));
    q.addBindValue(recno);
    if (!q.exec() || !q.next())
        return QStringLiteral("geen rij %1").arg(recno);
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(q.value(0).toString().trimmed())
        .arg(q.value(1).toDouble())
        .arg(q.value(2).toDouble())
        .arg(q.value(3).toDouble())
        .arg(q.value(4).toInt());
}

// One trace group as "Groepomschrijving:Nummer:Factor:Naam" per row, in order of Nummer and joined
// by commas. The result is empty when the group has no rows or the query fails.
QString sporenGroep(Database& db, int groep)
{
    QSqlQuery q = db.createQuery();
    q.prepare(QStringLiteral("SELECT Groepomschrijving, Nummer, Factor, Naam FROM Sporen WHERE "
                             "Groepnummer = ? ORDER BY Nummer"));
    q.addBindValue(groep);
    QStringList res;
    if (q.exec())
        while (q.next())
            res << QStringLiteral("%1:%2:%3:%4")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString());
    return res.join(u',');
}

// The exact sporenGroep text expected for group 5. Comparing the whole string catches a missing,
// extra or changed row in one check.
const QString cGroep5 = QStringLiteral(
    "Brisell:1:170:Corvane Borium,Brisell:2:200:Corvane Mangaan,Brisell:3:229:Corvane Zink,"
    "Brisell:4:500:Brisell Koper,Brisell:5:900:Corvane Molybdeen");
const QString cGroep6 = QStringLiteral(
    "Tarvo:1:170:Tarvo Borium,Tarvo:2:394:Tarvo Mangaan,Tarvo:3:293:Tarvo Zink,"
    "Tarvo:4:2439:Tarvo Koper,Tarvo:5:4312:Tarvo Molybdeen");

// These constants are matched as whole strings against what the stap callback reports, so they
// must equal the statement text of the upgrade to the letter, including the column name that is
// written twice and the mixed case of table names.
const QString cBreedDum = QStringLiteral("ALTER TABLE Dumgrafiek ALTER COLUMN SOORTGEWAS SOORTGEWAS char(70)");
const QString cBreedGewas = QStringLiteral("ALTER TABLE Gewas ALTER COLUMN Gewasnaam Gewasnaam char(70)");
const QString cBreedStrf = QStringLiteral("ALTER TABLE Strfreg ALTER COLUMN SOORTGEWAS SOORTGEWAS char(70)");
const QString cBitterKolom = QStringLiteral("ALTER TABLE history ADD COLUMN Bitterzout_Keuze_VLB integer");
const QString cFactor300 = QStringLiteral("UPDATE sporen set factor = 300 where groepnummer = 2 and nummer = 1");
const QString cMnNul = QStringLiteral("UPDATE history set Mn_EDTA = 0");
const QString cVoorregeling = QStringLiteral("UPDATE history set VOORREGELING_KEUZE = 0");

} // namespace

// Every test builds its own SQLite file with nieuwBestand, opens it as a Database and calls the
// upgrade functions on it directly or through ControleerVersie. The results are then read back
// with the helpers above.
class TstWerkbij : public QObject {
    Q_OBJECT

private slots:
    void bijwerken_data();
    void bijwerken();
    void edtaMisluktLaatAllesOnveranderd_data();
    void edtaMisluktLaatAllesOnveranderd();
    void voortgangAlleenMetAdres();
    void opstarten_data();
    void opstarten();
    void sporengroepVast();
    void sporengroepEenmaal();
    void vrijReceptTabel();

private:
    // Holds all database files of the run and is removed with the test object. Its path is also
    // the folder handed to ControleerVersie.
    QTemporaryDir tmp;
    // Raised before each file is made, so every data row gets a fresh one: db1.sqlite, db2.sqlite
    // and so on. Without it a row would meet the file an earlier row had already upgraded.
    int iTeller = 0;
    // Builds a database of the given release and then runs the extra statements on it. On failure
    // the reason goes to the log and the path returned is empty, so callers check isEmpty before
    // opening anything.
    QString nieuwBestand(int versie, const QStringList& extra)
    {
        const QString pad = tmp.filePath(QStringLiteral("db%1.sqlite").arg(++iTeller));
        QString fout;
        // The extra statements run only when the file itself was made; the || stops at the first
        // failure and fout then holds the reason of that one.
        if (!OudeDb::maak(pad, versie, &fout) || !OudeDb::voerUit(pad, extra, &fout)) {
            qWarning() << fout;
            return {};
        }
        return pad;
    }
};

void TstWerkbij::bijwerken_data()
{
    QTest::addColumn<int>("versie");       // fixture version
    QTest::addColumn<int>("vooraf");       // version to upgrade from first (0: none)
    QTest::addColumn<QStringList>("extra"); // fixture changes before the run
    // The version handed to Werkbij, which need not be the version of the file: the WERKBIJ.$$$
    // row passes 0 for a database at 4.20.
    QTest::addColumn<int>("iCheckVersie");
    // Statements the stap callback must have reported; nietGedraaid lists those it must not have
    // reported. Statements in neither list are not checked, so a row names just the ones that tell
    // its case apart.
    QTest::addColumn<QStringList>("welGedraaid");
    QTest::addColumn<QStringList>("nietGedraaid");
    QTest::addColumn<QStringList>("controles"); // queries that must yield 1
    QTest::addColumn<int>("herladen");          // reopenings of Sporen asked for

    // What a database without any of the new columns must hold afterwards: all 24 History rows on
    // 27 and the other new columns on 0. IS NOT 0 also counts NULL, which <> 0 would skip, so a
    // column that was added but never filled fails here.
    const QStringList alles420 = {
        QStringLiteral("SELECT count(*) = 24 FROM History WHERE Bitterzout_Keuze_VLB = 27"),
        QStringLiteral("SELECT count(*) = 0 FROM History WHERE Mn_EDTA IS NOT 0 OR Zn_EDTA IS NOT 0 "
                       "OR Mangaan_EDTA_Keuze IS NOT 0 OR Zink_EDTA_Keuze IS NOT 0 OR "
                       "Multispoor_Keuze IS NOT 0 OR Multispoor IS NOT 0 OR VOORREGELING IS NOT 0 "
                       "OR VOORREGELING_KEUZE IS NOT 0"),
    };

    // The full path from 4.00. Both lists touch Sporen, hence two reopenings, where a start from
    // 4.10 asks for one.
    QTest::newRow("versie 400: beide lijsten")
        << 400 << 0 << QStringList{} << 400
        << QStringList{cBreedDum, cBreedGewas, cBreedStrf, cBitterKolom, cFactor300, cMnNul, cVoorregeling}
        << QStringList{} << alles420 << 2;

    // The fixture of 4.10 already has Bitterzout_Keuze_VLB, with 44 in one row. That value must
    // survive, which shows that the first list, with its fill of 27, was left out.
    QTest::newRow("versie 410: alleen de tweede lijst")
        << 410 << 0 << QStringList{} << 410 << QStringList{cMnNul, cVoorregeling}
        << QStringList{cBreedDum, cBreedGewas, cBitterKolom, cFactor300}
        << QStringList{QStringLiteral("SELECT count(*) = 1 FROM History WHERE Bitterzout_Keuze_VLB = 44"),
                       QStringLiteral("SELECT count(*) = 0 FROM History WHERE Mn_EDTA IS NOT 0")}
        << 1;

    // With Dumgrafiek gone its widening is still reported, but those of Gewas and Strfreg are not
    // run. The missing table does not stop the upgrade: the new columns, the factors and the
    // second list still follow.
    QTest::newRow("versie 400 zonder Dumgrafiek")
        << 400 << 0 << QStringList{QStringLiteral("DROP TABLE Dumgrafiek")} << 400
        << QStringList{cBreedDum, cBitterKolom, cFactor300, cMnNul} << QStringList{cBreedGewas, cBreedStrf}
        << alles420 << 2;

    // Adding Mn_EDTA is still tried, but because the column exists its fill with 0 must be
    // skipped, or the 12.5 entered for screen 1 would be lost. Zn_EDTA is new here and does get
    // its 0.
    QTest::newRow("Mn_EDTA al aanwezig")
        << 410 << 0
        << QStringList{QStringLiteral("ALTER TABLE History ADD COLUMN Mn_EDTA double"),
                       QStringLiteral("UPDATE History SET Mn_EDTA = 12.5 WHERE SchermNummer = 1")}
        << 410 << QStringList{QStringLiteral("ALTER TABLE history ADD COLUMN Mn_EDTA double")}
        << QStringList{cMnNul}
        << QStringList{QStringLiteral("SELECT count(*) = 4 FROM History WHERE Mn_EDTA = 12.5"),
                       QStringLiteral("SELECT count(*) = 0 FROM History WHERE Zn_EDTA IS NOT 0")}
        << 1;

    // A group 5 with rows of its own is kept as it is: the two rows stay two and no Brisell row is
    // mixed in, although the group has fewer products than the one the upgrade would add.
    QTest::newRow("groep 5 al aanwezig")
        << 410 << 0
        << QStringList{QStringLiteral("INSERT INTO Sporen VALUES (5, 'Eigen', 1, 150, 'Eigen Borium')"),
                       QStringLiteral("INSERT INTO Sporen VALUES (5, 'Eigen', 2, 190, 'Eigen Mangaan')")}
        << 410 << QStringList{} << QStringList{}
        << QStringList{QStringLiteral("SELECT count(*) = 2 FROM Sporen WHERE Groepnummer = 5"),
                       QStringLiteral("SELECT count(*) = 0 FROM Sporen WHERE Groepomschrijving = 'Brisell'")}
        << 1;

    // The product is recognised with case and outer spaces ignored, so no second one is appended.
    // The row does get the values of the release: the shared checks expect 42.37 where 40 was
    // inserted.
    QTest::newRow("mangaan edta in kleine letters")
        << 410 << 0
        << QStringList{QStringLiteral("INSERT INTO Sg VALUES (45, '  mangaan edta 13% ', 40, 1.0, 40, 1)")}
        << 410 << QStringList{} << QStringList{}
        << QStringList{QStringLiteral("SELECT count(*) = 1 FROM Sg WHERE upper(trim(NAAM)) = 'MANGAAN EDTA 13%'")}
        << 1;

    // A 4.20 database with values entered since, upgraded again because of "WERKBIJ.$$$".
    QTest::newRow("WERKBIJ.$$$ op versie 420")
        << 400 << 400
        << QStringList{QStringLiteral("UPDATE Adres SET VersieInteger = 420, VersieString = '4.20'"),
                       QStringLiteral("UPDATE History SET Mn_EDTA = 7.5, Zn_EDTA = 3, Mangaan_EDTA_Keuze = 1, "
                                      "Zink_EDTA_Keuze = 1, Multispoor_Keuze = 1, Multispoor = 2, "
                                      "OpmerkingVrij = '007' WHERE SchermNummer IN (0, 1)"),
                       QStringLiteral("UPDATE History SET VOORREGELING = 1.23, VOORREGELING_KEUZE = 1, "
                                      "Bitterzout_Keuze_VLB = 44 WHERE SchermNummer = 5"),
                       QStringLiteral("UPDATE Sg SET KG = 14 WHERE RECNO = 41")}
        << 0
        << QStringList{cBreedDum, cBreedGewas, cBreedStrf, cBitterKolom, cFactor300,
                       QStringLiteral("ALTER TABLE history ADD COLUMN Mn_EDTA double")}
        << QStringList{cMnNul, cVoorregeling, QStringLiteral("UPDATE history set Bitterzout_Keuze_VLB = 27")}
        << QStringList{QStringLiteral("SELECT count(*) = 8 FROM History WHERE Mn_EDTA = 7.5 AND Multispoor = 2"),
                       QStringLiteral("SELECT count(*) = 4 FROM History WHERE VOORREGELING_KEUZE = 1 AND "
                                      "Bitterzout_Keuze_VLB = 44"),
                       // A memo stays text: a remark of digits is not turned into a number.
                       QStringLiteral("SELECT count(*) = 8 FROM History WHERE typeof(OpmerkingVrij) = 'text' "
                                      "AND OpmerkingVrij = '007'"),
                       QStringLiteral("SELECT VersieInteger = 420 FROM Adres")}
        << 2;
}

// Runs one upgrade between two snapshots. The data row says which statements had to run and what
// its own case must show; the checks on History, Sg and Sporen in between hold for every row.
void TstWerkbij::bijwerken()
{
    QFETCH(int, versie);
    QFETCH(int, vooraf);
    QFETCH(QStringList, extra);
    QFETCH(int, iCheckVersie);
    QFETCH(QStringList, welGedraaid);
    QFETCH(QStringList, nietGedraaid);
    QFETCH(QStringList, controles);
    QFETCH(int, herladen);

    // When a first upgrade is asked for, the extra statements wait until it is done, because they
    // fill columns such as Mn_EDTA that a 4.00 file does not have yet.
    const QString pad = nieuwBestand(versie, vooraf ? QStringList{} : extra);
    QVERIFY(!pad.isEmpty());
    Database db(QStringLiteral("werkbij"));
    QVERIFY2(db.openBestand(pad), qPrintable(db.foutmelding()));
    if (vooraf) {
        QVERIFY(Werkbij(db, vooraf));
        for (const QString& s : extra)
            QVERIFY2(db.voerUit(s), qPrintable(s + u' ' + db.foutmelding()));
    }

    // Taken after the extra statements and before the run under test, so the values they entered
    // count as user data that must survive.
    const QStringList voor = historyInhoud(db);
    // historyInhoud leaves Ureum_Keuze out, so it is guarded by counts: afterwards no NULL may
    // remain, and the number of rows on 2 must be unchanged, which means the NULL rows were filled
    // with another value.
    const int iUreumTwee = waarde(db, QStringLiteral("SELECT count(*) FROM History WHERE Ureum_Keuze = 2")).toInt();
    // Werkbij itself must leave the version in Adres alone. Raising it belongs to
    // ControleerVersie, after the upgrade has reported success; otherwise a failed run could pass
    // for a finished one.
    const QString adresVoor = waarde(db, QStringLiteral("SELECT VersieInteger || VersieString FROM Adres")).toString();

    QStringList gedraaid;
    int iHerladen = 0;
    WerkbijVoortgang v;
    // Both callbacks capture locals by reference, which is fine because Werkbij is called while
    // these locals are still in scope.
    v.stap = [&](const QString& s) { gedraaid << s; };
    v.herlaadSporen = [&] { ++iHerladen; };
    QString fout;
    QVERIFY2(Werkbij(db, iCheckVersie, v, &fout), qPrintable(fout));
    QVERIFY(fout.isEmpty());

    for (const QString& s : welGedraaid)
        QVERIFY2(gedraaid.contains(s), qPrintable(QStringLiteral("niet gedraaid: ") + s));
    for (const QString& s : nietGedraaid)
        QVERIFY2(!gedraaid.contains(s), qPrintable(QStringLiteral("wel gedraaid: ") + s));
    QCOMPARE(iHerladen, herladen);

    // Every column of 4.20 is there; nothing stored before has changed.
    const QStringList kols = kolommen(db, QStringLiteral("History"));
    // Compared without regard to case, since the spelling in the table may differ from the list
    // here.
    for (const auto& k : cNieuweKolommen)
        QVERIFY2(kols.contains(QLatin1String(k.kolom), Qt::CaseInsensitive), k.kolom);
    const QStringList na = historyInhoud(db);
    // Must come before the loop: with a row missing, na[i] would run past the end of the list.
    QCOMPARE(na.size(), voor.size());
    // Each old field has to be found in the same row afterwards. The check goes one way only, so
    // the fields of the new columns, present just in na, do not count as a change.
    for (int i = 0; i < voor.size(); ++i)
        for (const QString& veld : voor[i].split(u';'))
            QVERIFY2(na[i].split(u';').contains(veld), qPrintable(QStringLiteral("rij %1: %2 -> %3").arg(i).arg(veld, na[i])));
    QCOMPARE(waarde(db, QStringLiteral("SELECT count(*) FROM History WHERE Ureum_Keuze IS NULL")).toInt(), 0);
    QCOMPARE(waarde(db, QStringLiteral("SELECT count(*) FROM History WHERE Ureum_Keuze = 2")).toInt(), iUreumTwee);
    QCOMPARE(waarde(db, QStringLiteral("SELECT VersieInteger || VersieString FROM Adres")).toString(), adresVoor);

    // Sg: 46 rows numbered without gaps, the products of 4.10 and 4.20 once each.
    QCOMPARE(db.SgRecordNummers().size(), std::size_t(46));
    // Together with the count of 46 this shows that the numbering has no holes: a gap would push
    // the highest RECNO above the number of rows.
    QCOMPARE(waarde(db, QStringLiteral("SELECT max(RECNO) FROM Sg")).toInt(), 46);
    QCOMPARE(sgRij(db, 27).section(u'|', 0, 0), QStringLiteral("Bitterzout 43%"));
    // Also proves that the factor is set again on a repeated upgrade: the WERKBIJ.$$$ row put KG
    // of this record on 14 beforehand.
    QCOMPARE(sgRij(db, 41).section(u'|', 1, 1), QStringLiteral("13.706"));
    QCOMPARE(sgRij(db, 44), QStringLiteral("Bitterzout 37%|66.3|1.19|0|0"));
    // Upper case on purpose, because a product that was already there keeps its own spelling. The
    // values after the name are compared separately and must match exactly.
    QCOMPARE(sgRij(db, 45).section(u'|', 0, 0).toUpper(), QStringLiteral("MANGAAN EDTA 13%"));
    QCOMPARE(sgRij(db, 45).section(u'|', 1), QStringLiteral("42.37|1|42.37|1"));
    QCOMPARE(sgRij(db, 46), QStringLiteral("Zink EDTA 9%|72.46|1|72.46|1"));

    // Sporen: the factors of 4.10 and group 6 always; group 5 unless one was there.
    QCOMPARE(waarde(db, QStringLiteral("SELECT group_concat(Factor) FROM (SELECT Factor FROM Sporen WHERE "
                                       "(Groepnummer = 2 AND Nummer IN (1, 3)) OR (Groepnummer = 4 AND "
                                       "Nummer = 3) ORDER BY Groepnummer, Nummer)"))
                 .toString(),
             QStringLiteral("300,305,220"));
    QCOMPARE(sporenGroep(db, 6), cGroep6);
    // The data row with its own group 5 is recognised by the text of its insert. It holds two rows
    // instead of five, so cGroep5 cannot match there; its own queries check it.
    if (!extra.join(u' ').contains(QLatin1String("Sporen VALUES (5")))
        QCOMPARE(sporenGroep(db, 5), cGroep5);

    // A comparison in SQLite yields 1 or 0, so each query answers yes or no by itself.
    for (const QString& c : controles)
        QVERIFY2(waarde(db, c).toInt() == 1, qPrintable(c));
}

void TstWerkbij::edtaMisluktLaatAllesOnveranderd_data()
{
    QTest::addColumn<int>("versie");
    QTest::addColumn<QString>("product"); // the product whose append fails
    QTest::newRow("mangaan, versie 400") << 400 << QStringLiteral("MANGAAN");
    QTest::newRow("zink, versie 410") << 410 << QStringLiteral("ZINK");
}

void TstWerkbij::edtaMisluktLaatAllesOnveranderd()
{
    QFETCH(int, versie);
    QFETCH(QString, product);
    // A table that refuses the append, as a full disk or a damaged table would.
    const QString pad = nieuwBestand(
        versie, {QStringLiteral("CREATE TRIGGER weiger BEFORE INSERT ON Sg WHEN upper(NEW.NAAM) LIKE '%1 EDTA%' "
                                "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END")
                     .arg(product)});
    QVERIFY(!pad.isEmpty());
    Database db(QStringLiteral("werkbij"));
    QVERIFY(db.openBestand(pad));
    // Columns are compared apart from the values, because the ALTER TABLE steps that ran before
    // the refused append have to be undone as well.
    const QStringList kolsVoor = kolommen(db, QStringLiteral("History"));
    const QStringList voor = historyInhoud(db);
    const QString sgVoor = waarde(db, QStringLiteral("SELECT group_concat(RECNO || NAAM || KG) FROM Sg")).toString();
    // Covers the column that historyInhoud skips. Further down it must be above 0, as otherwise an
    // unchanged count would prove nothing about the fill being undone.
    const int iUreumLeeg = waarde(db, QStringLiteral("SELECT count(*) FROM History WHERE Ureum_Keuze IS NULL")).toInt();
    const QString sporenVoor =
        waarde(db, QStringLiteral("SELECT group_concat(Groepnummer || Nummer || Factor) FROM Sporen")).toString();

    // RAISE(ABORT) undoes just the refused insert. The columns, fills and factors written earlier
    // in the run stay unless Werkbij rolls them back itself, and that is what the checks below
    // look for.
    QString fout;
    QVERIFY(!Werkbij(db, versie, {}, &fout));
    const QString naam = product == QLatin1String("ZINK") ? QStringLiteral("Zink EDTA 9%")
                                                          : QStringLiteral("Mangaan EDTA 13%");
    QVERIFY2(fout.contains(QStringLiteral("\"%1\"").arg(naam)), qPrintable(fout));
    QVERIFY(fout.contains(QLatin1String("De database is niet gewijzigd.")));
    QVERIFY(fout.contains(QLatin1String("schijf vol")));
    // The same text must be available from the database object, for callers that pass no fout.
    QCOMPARE(db.foutmelding(), fout);

    // Nothing of the run is kept, so the next start tries again from the same point.
    QCOMPARE(kolommen(db, QStringLiteral("History")), kolsVoor);
    QCOMPARE(historyInhoud(db), voor);
    QCOMPARE(waarde(db, QStringLiteral("SELECT group_concat(RECNO || NAAM || KG) FROM Sg")).toString(), sgVoor);
    QCOMPARE(waarde(db, QStringLiteral("SELECT group_concat(Groepnummer || Nummer || Factor) FROM Sporen")).toString(),
             sporenVoor);
    QCOMPARE(waarde(db, QStringLiteral("SELECT count(*) FROM History WHERE Ureum_Keuze IS NULL")).toInt(), iUreumLeeg);
    QVERIFY(iUreumLeeg > 0);

    // Once the table accepts rows again the same database upgrades normally.
    QVERIFY(db.voerUit(QStringLiteral("DROP TRIGGER weiger")));
    // Runs on the same open connection, so the failed attempt may not leave a transaction behind
    // that blocks the next one.
    QVERIFY2(Werkbij(db, versie, {}, &fout), qPrintable(fout));
    QCOMPARE(sgRij(db, 46), QStringLiteral("Zink EDTA 9%|72.46|1|72.46|1"));
}

void TstWerkbij::voortgangAlleenMetAdres()
{
    const QString pad = nieuwBestand(410, {});
    QVERIFY(!pad.isEmpty());
    Database db(QStringLiteral("werkbij"));
    QVERIFY(db.openBestand(pad));
    // Progress is due for an upgrade from 410 and for a forced one (0), not at 420. Without a row
    // in Adres the answer is no, even for 410.
    QVERIFY(WerkbijToontVoortgang(db, 410));
    QVERIFY(WerkbijToontVoortgang(db, 0));
    QVERIFY(!WerkbijToontVoortgang(db, 420));
    QVERIFY(db.voerUit(QStringLiteral("DELETE FROM Adres")));
    QVERIFY(!WerkbijToontVoortgang(db, 410));
}

void TstWerkbij::opstarten_data()
{
    QTest::addColumn<int>("versie");
    QTest::addColumn<bool>("weiger"); // Sg refuses the EDTA products
    QTest::addColumn<bool>("gelukt");
    // VersieInteger and VersieString with a space between them, as they must read after the start.
    QTest::addColumn<QString>("adresNa");
    QTest::newRow("410 wordt 420") << 410 << false << true << QStringLiteral("420 4.20");
    QTest::newRow("400 wordt 420") << 400 << false << true << QStringLiteral("420 4.20");
    QTest::newRow("EDTA geweigerd: blijft 400") << 400 << true << false << QStringLiteral("400 4.00");
}

// The version check of the start-up with these steps as its upgrade.
void TstWerkbij::opstarten()
{
    QFETCH(int, versie);
    QFETCH(bool, weiger);
    QFETCH(bool, gelukt);
    QFETCH(QString, adresNa);
    const QString pad = nieuwBestand(
        versie, weiger ? QStringList{QStringLiteral("CREATE TRIGGER weiger BEFORE INSERT ON Sg BEGIN "
                                                    "SELECT RAISE(ABORT, 'alleen-lezen'); END")}
                       : QStringList{});
    QVERIFY(!pad.isEmpty());
    Database db(QStringLiteral("werkbij"));
    QVERIFY(db.openBestand(pad));

    // Filled by the upgrade inside the callback below; it stays empty when that succeeds.
    QString fout;
    QList<int> aanroepen;
    const VersieControle v = ControleerVersie(db, tmp.path(), [&](int iCheckVersie) {
        aanroepen << iCheckVersie;
        return Werkbij(db, iCheckVersie, {}, &fout);
    });
    // Exactly one call, with the version stored in the file. A second call, or one with another
    // number, fails here.
    QCOMPARE(aanroepen, QList<int>{versie});
    // All outcomes follow the result of the callback: when it returns false, Adres is not updated
    // and both the check and the upgrade give a reason.
    QCOMPARE(v.lGelukt, gelukt);
    QCOMPARE(v.lAdresBijgewerkt, gelukt);
    QCOMPARE(v.sFout.isEmpty(), gelukt);
    QCOMPARE(fout.isEmpty(), gelukt);
    if (!gelukt)
        QVERIFY(fout.contains(QLatin1String("De database is niet gewijzigd.")));
    QCOMPARE(waarde(db, QStringLiteral("SELECT VersieInteger || ' ' || VersieString FROM Adres")).toString(), adresNa);
    // The 4.00 file starts with 43 rows and the upgrade appends numbers 44, 45 and 46. After the
    // refusal the count must be back at 43.
    QCOMPARE(db.SgRecordNummers().size(), std::size_t(gelukt ? 46 : 43));
}

// Sets whose trace group is 0 (or missing) get the group the step is given stored; sets with a
// group of their own and rows other than "S1" stay as they are; a failure changes nothing.
void TstWerkbij::sporengroepVast()
{
    const QString pad = nieuwBestand(410, {});
    QVERIFY(!pad.isEmpty());
    Database db(QStringLiteral("werkbij"));
    QVERIFY(db.openBestand(pad));
    QVERIFY(Werkbij(db, 410));
    // The Db_id values that meet a condition, ascending and joined by commas. Comparing such lists
    // shows which rows changed, where a count would only show how many.
    const auto ids = [&](const QString& waar) {
        return waarde(db,
                      QStringLiteral("SELECT group_concat(Db_id) FROM (SELECT Db_id FROM History WHERE ") +
                          waar + QStringLiteral(" ORDER BY Db_id)"))
            .toString();
    };
    // The lowest Db_id of screen 0 gets group 0 and the highest gets NULL, so both forms of a
    // missing group are tested and the count below is 2.
    QVERIFY(db.voerUit(QStringLiteral("UPDATE History SET Sporengroep = 0 WHERE SchermNummer = 0 AND Db_id = "
                                      "(SELECT min(Db_id) FROM History WHERE SchermNummer = 0)")));
    QVERIFY(
        db.voerUit(QStringLiteral("UPDATE History SET Sporengroep = NULL WHERE SchermNummer = 0 AND Db_id = "
                                  "(SELECT max(Db_id) FROM History WHERE SchermNummer = 0)")));
    // Screen 1 gets group 0 everywhere to prove that the step leaves it alone: at the end all its
    // rows must still hold 0.
    QVERIFY(db.voerUit(QStringLiteral("UPDATE History SET Sporengroep = 0 WHERE SchermNummer = 1")));
    // Remembered before the step, because afterwards these rows can no longer be told apart by
    // their group.
    const QString zonder =
        ids(QStringLiteral("SchermNummer = 0 AND (Sporengroep IS NULL OR Sporengroep = 0)"));
    const QString eigen = ids(QStringLiteral("SchermNummer = 0 AND Sporengroep = 2"));
    QVERIFY(!eigen.isEmpty());
    QVERIFY(SporengroepVastNodig(db));
    QCOMPARE(AantalZonderSporengroep(db), 2);

    // A failing write: nothing pinned, the step still due.
    QVERIFY(db.voerUit(QStringLiteral("CREATE TRIGGER vol BEFORE UPDATE ON History BEGIN SELECT RAISE(ABORT, "
                                      "'schijf vol'); END")));
    // The trigger refuses every update of History, so the call has to report the reason and must
    // not mark the step as done; if it did, the next start would skip it.
    QString fout;
    QVERIFY(!LegSporengroepVast(db, 4, &fout));
    QVERIFY2(fout.contains(QLatin1String("schijf vol")), qPrintable(fout));
    QVERIFY(SporengroepVastNodig(db));
    QCOMPARE(AantalZonderSporengroep(db), 2);
    QVERIFY(db.voerUit(QStringLiteral("DROP TRIGGER vol")));

    QVERIFY(LegSporengroepVast(db, 4, &fout));
    QVERIFY(!SporengroepVastNodig(db));
    QCOMPARE(AantalZonderSporengroep(db), 0);
    // Equal lists mean that precisely the two rows without a group were given 4, and the next line
    // that those on group 2 kept it.
    QCOMPARE(ids(QStringLiteral("SchermNummer = 0 AND Sporengroep = 4")), zonder);
    QCOMPARE(ids(QStringLiteral("SchermNummer = 0 AND Sporengroep = 2")), eigen);
    QCOMPARE(
        waarde(db, QStringLiteral("SELECT count(*) FROM History WHERE SchermNummer = 1 AND Sporengroep = 0"))
            .toInt(),
        waarde(db, QStringLiteral("SELECT count(*) FROM History WHERE SchermNummer = 1")).toInt());
}

// At 4.20 the start runs the upgrade once more for the due step alone, and never again after it.
void TstWerkbij::sporengroepEenmaal()
{
    const QString pad = nieuwBestand(410, {});
    QVERIFY(!pad.isEmpty());
    Database db(QStringLiteral("werkbij"));
    QVERIFY(db.openBestand(pad));
    QVERIFY(Werkbij(db, 410));
    // With Adres at 420 the version alone gives no cause for an upgrade, so a call to the callback
    // can only come from a step that is still due.
    QVERIFY(db.voerUit(QStringLiteral("UPDATE Adres SET VersieInteger = 420, VersieString = '4.20'")));
    QVERIFY(db.voerUit(QStringLiteral("UPDATE History SET Sporengroep = 0")));
    QList<int> aanroepen;
    // The && chain runs the upgrade, then the pinning, then the remaining own steps, and stops at
    // the first failure, so the start reports success only when all three succeeded.
    const auto start = [&](int iGroep) {
        return ControleerVersie(db, tmp.path(), [&](int iCheckVersie) {
            aanroepen << iCheckVersie;
            return Werkbij(db, iCheckVersie) && LegSporengroepVast(db, iGroep) && VoerEigenStappenUit(db, nullptr);
        });
    };
    QVERIFY(start(4).lGelukt);
    QCOMPARE(aanroepen, QList<int>{420});
    QCOMPARE(AantalZonderSporengroep(db), 0);
    QVERIFY(db.voerUit(QStringLiteral("UPDATE History SET Sporengroep = 0 WHERE SchermNummer = 0 AND Db_id = "
                                      "(SELECT min(Db_id) FROM History WHERE SchermNummer = 0)")));
    // Called with 5 instead of 4, and the list of calls must not grow: the callback is not
    // reached, so the row set back to 0 keeps its 0.
    QVERIFY(start(5).lGelukt);
    QCOMPARE(aanroepen, QList<int>{420});
    QCOMPARE(AantalZonderSporengroep(db), 1); // done once: a later group 0 is not pinned by a start
    QCOMPARE(waarde(db, QStringLiteral("SELECT VersieInteger FROM Adres")).toInt(), 420);
}

// Step 4, the free recipe's table: due below 4, done once, and again without harm when the counter
// was set back (a row already stored stays); the start asks for it at 4.20 as for step 1.
void TstWerkbij::vrijReceptTabel()
{
    const QString pad = nieuwBestand(410, {});
    QVERIFY(!pad.isEmpty());
    Database db(QStringLiteral("werkbij"));
    QVERIFY(db.openBestand(pad));
    QVERIFY(Werkbij(db, 410));
    // The pinning comes first, so that the check further down can show that adding the table does
    // not make it due again.
    QVERIFY(LegSporengroepVast(db, 1));
    QVERIFY(VrijReceptTabelNodig(db));
    QVERIFY(!db.heeftTabel(QStringLiteral("VrijRecept")));
    QVERIFY(LegVrijReceptTabelAan(db));
    QVERIFY(!VrijReceptTabelNodig(db));
    QVERIFY(!SporengroepVastNodig(db));
    // The date is bound as a QDate, in the same way as in the repeated insert below, so that both
    // store the same key.
    QVERIFY(db.voerUit(QStringLiteral("INSERT INTO VrijRecept (Gewas, Datum, Keuze) VALUES ('TOMAAT', ?, '{}')"),
                       QVariantList{QDate(2026, 12, 1)}));
    // Setting the counter back makes the step due while its table already exists. Running it again
    // must accept that table and keep the stored row.
    QVERIFY(db.zetGebruikersversie(1));
    QVERIFY(VrijReceptTabelNodig(db));
    QVERIFY(LegVrijReceptTabelAan(db));
    QCOMPARE(waarde(db, QStringLiteral("SELECT count(*) FROM VrijRecept")).toInt(), 1);
    // One (Gewas, Datum), one row.
    QVERIFY(!db.voerUit(QStringLiteral("INSERT INTO VrijRecept (Gewas, Datum, Keuze) VALUES ('TOMAAT', ?, '{}')"),
                        QVariantList{QDate(2026, 12, 1)}));

    QList<int> aanroepen;
    QVERIFY(db.voerUit(QStringLiteral("UPDATE Adres SET VersieInteger = 420, VersieString = '4.20'")));
    // The counter is back at 1 and Adres is at 420, so the first start has to call the upgrade for
    // the own steps alone. They raise the counter again, which is why the second start adds no
    // call.
    QVERIFY(db.zetGebruikersversie(1));
    const auto start = [&] {
        return ControleerVersie(db, tmp.path(), [&](int iCheckVersie) {
            aanroepen << iCheckVersie;
            return Werkbij(db, iCheckVersie) && VoerEigenStappenUit(db, nullptr);
        });
    };
    QVERIFY(start().lGelukt);
    QCOMPARE(aanroepen, QList<int>{420});
    QVERIFY(start().lGelukt);
    QCOMPARE(aanroepen, QList<int>{420});
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstWerkbij)
#include "tst_werkbij.moc"
