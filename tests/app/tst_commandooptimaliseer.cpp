// `meststof optimaliseer` and bereken's "vrij_recept" block: the demonstration crop with potassium
// sulphate in place of potash lye gives the same figures both ways, the database is not touched,
// and bad input is refused by name with status 2.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "helper_commando.h"
#include "helper_map.h"

namespace {

// Runs the program on a new program folder for every test case and judges it by exit status,
// standard output and standard error. One route is `optimaliseer` with its products on the command
// line; the other takes the JSON that `invoer` prints, adds a "vrij_recept" block and hands the
// result to `bereken`. The good case requires both routes to agree, the table-driven cases require
// a named refusal without output. Json() turns unparsable text into an empty object, so checks on
// its fields fail instead of crashing.
QJsonObject Json(const QString& tekst) {
    return QJsonDocument::fromJson(tekst.toUtf8()).object();
}

} // namespace

class TstCommandoOptimaliseer : public QObject {
    Q_OBJECT

private slots:
    void zelfdeCijfers() {
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        // Taken before the first run, so that the comparison after `optimaliseer` shows any change
        // to the database file.
        const QByteArray hash = BestandHash(DatabaseBestand(map));
        // Product 16 is offered and 12 is left out; the loop below expects 16 in tank B and 12
        // nowhere.
        const QString producten = QStringLiteral("7,6,11,1,2,3,16,27,22,23,24,25,26");
        const Uitvoer o = DraaiProgramma(
            {"--map", map, "optimaliseer", "--gewas", "TOMAAT", "--producten", producten, "--json"});
        QCOMPARE(o.status, 0);
        const QJsonObject vrij = Json(o.uit);
        const QJsonArray regels = vrij.value("producten").toArray();
        QVERIFY(!regels.isEmpty());
        // Both flags gather over the rows with |=: one matching row sets a flag and later rows
        // cannot clear it.
        bool kaliumsulfaatB = false, kalksalpeterA = false;
        for (const QJsonValue& r : regels) {
            const QJsonObject p = r.toObject();
            QVERIFY(p.value("hoeveelheid").toDouble() >= 0);
            kaliumsulfaatB |= p.value("product").toInt() == 16 && p.value("bak").toString() == "B";
            kalksalpeterA |= p.value("product").toInt() == 7 && p.value("bak").toString() == "A";
            QVERIFY(p.value("product").toInt() != 12);
        }
        QVERIFY(kaliumsulfaatB && kalksalpeterA);
        QVERIFY(vrij.value("druppelwater").toObject().contains("K"));
        QCOMPARE(BestandHash(DatabaseBestand(map)), hash);

        // The same question through bereken, with the stored set as its input.
        const Uitvoer invoer = DraaiProgramma({"--map", map, "invoer", "--gewas", "TOMAAT"});
        QCOMPARE(invoer.status, 0);
        QJsonObject in = Json(invoer.uit);
        // The same thirteen numbers in the same order, as JSON numbers instead of text.
        QJsonArray lijst;
        for (const QString& n : producten.split(','))
            lijst.append(n.toInt());
        in.insert("vrij_recept", QJsonObject{{"producten", lijst}});
        QTemporaryFile bestand;
        QVERIFY(bestand.open());
        bestand.write(QJsonDocument(in).toJson());
        // Closing flushes the text to disk for the other process; the file stays until `bestand`
        // goes out of scope.
        bestand.close();
        const Uitvoer b = DraaiProgramma({"--map", map, "bereken", "--invoer", bestand.fileName()});
        QCOMPARE(b.status, 0);
        const QJsonObject ook = Json(b.uit).value("vrij_recept").toObject();
        // Compared without a tolerance, and the order of the rows counts too.
        QCOMPARE(ook.value("producten"), vrij.value("producten"));
        QCOMPARE(ook.value("druppelwater"), vrij.value("druppelwater"));
        QCOMPARE(ook.value("elementen"), vrij.value("elementen"));
    }

    // bereken's block refused by name, before anything is computed.
    void berekenBlok_data() {
        QTest::addColumn<QByteArray>("blok");
        QTest::addColumn<QString>("melding");
        QTest::newRow("geen object") << QByteArray("[1]") << "moet een JSON-object zijn";
        QTest::newRow("onbekend veld") << QByteArray("{\"bakken\": 2}") << "Onbekend veld in \"vrij_recept\"";
        QTest::newRow("prioriteit") << QByteArray("{\"prioriteiten\": {\"K\": \"graag\"}}")
                                    << "moet\", \"zou\" of \"mag\"";
        // The fixed amount 5 exceeds the maximum 2 set for the same product 14.
        QTest::newRow("vast boven maximum")
            << QByteArray(
                   "{\"producten\": [14, 7], \"grenzen\": [{\"product\": 14, \"vast\": 5, \"maximum\": 2}]}")
            << "groter dan het maximum";
    }
    void berekenBlok() {
        QFETCH(QByteArray, blok);
        QFETCH(QString, melding);
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        const Uitvoer invoer = DraaiProgramma({"--map", map, "invoer", "--gewas", "TOMAAT"});
        QCOMPARE(invoer.status, 0);
        // Trimmed because a trailing newline would fail the check on the closing brace, and chop()
        // would remove the newline instead of the brace.
        QByteArray tekst = invoer.uit.toUtf8().trimmed();
        QVERIFY(tekst.endsWith('}'));
        tekst.chop(1);
        // The block is spliced in as text: input {"a": 1} with block [1] becomes {"a": 1,
        // "vrij_recept": [1]}.
        tekst += ", \"vrij_recept\": " + blok + "}";
        QTemporaryFile bestand;
        QVERIFY(bestand.open());
        bestand.write(tekst);
        bestand.close();
        const Uitvoer b = DraaiProgramma({"--map", map, "bereken", "--invoer", bestand.fileName()});
        QCOMPARE(b.status, 2);
        QVERIFY2(b.fout.contains(melding), qPrintable(b.fout));
        QVERIFY(b.uit.isEmpty());
    }

    void slechteInvoer_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("melding");
        QTest::newRow("onbekend product")
            << QStringList{"--producten", "14,999"} << "Product 999 bestaat niet";
        QTest::newRow("geen getal") << QStringList{"--producten", "14,x"} << "geen productnummer";
        QTest::newRow("moet zonder product")
            << QStringList{"--producten", "14"} << "Geen van de gekozen producten levert H2PO4";
        // An empty name still counts as --gewas being given, so slechteInvoer adds no TOMAAT to
        // this row.
        QTest::newRow("geen gewas") << QStringList{"--gewas", ""} << "--gewas";
    }
    void slechteInvoer() {
        QFETCH(QStringList, args);
        QFETCH(QString, melding);
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        QStringList alle{"--map", map, "optimaliseer"};
        // The product rows get TOMAAT here, so that a missing crop is not what they are refused
        // for.
        if (!args.contains("--gewas"))
            alle << "--gewas"
                 << "TOMAAT";
        const Uitvoer o = DraaiProgramma(alle + args);
        QCOMPARE(o.status, 2);
        QVERIFY2(o.fout.contains(melding), qPrintable(o.fout));
        QVERIFY(o.uit.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstCommandoOptimaliseer)
#include "tst_commandooptimaliseer.moc"
