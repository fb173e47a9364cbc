// `meststof bereken` run as a process against a fresh copy of the installed database.
#include <QtTest>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cmath>

namespace {

// Starts the meststof program as a process with --map and checks its exit status, standard output
// and standard error. initTestCase copies the installed folder into a temporary one that the slots
// after it share, and keeps a hash of the database for a later comparison. Draai hands over the
// input through a file or standard input and returns what came back as one Uitvoer; slots that
// need another output device, another input path or their own damaged database start QProcess
// themselves. Exit status 0 goes with JSON on standard output, 2 with refused input, 1 with a
// failure of the system.
struct Uitvoer {
    // Stays -1 when the process did not start, ran out of time or crashed, so such a run matches
    // none of the codes 0, 1 and 2 that the tests expect.
    int status = -1;
    QByteArray out;
    QString err;
};

// A liquid-product scheme. OP_S1, lBigBagK and BigBag_Kali are filled in although geldigeInvoer
// expects them back as 0, false and 0. The water adds up without rain: 70 source + 30 drain = 100.
// oneindigeRegelWordtNul searches this text literally for "FE_S1": 25, so keep that spelling and
// spacing.
const char* const kGeldig = R"({
  "NO3_S1": 16.75, "H2PO4_S1": 1.25, "SO4_S1": 1.5, "NH4_S1": 1.25, "K_S1": 8.75, "CA_S1": 4.5,
  "MG_S1": 2.5, "FE_S1": 25, "MN_S1": 10, "ZN_S1": 5, "B_S1": 35, "CU_S1": 0.75, "MO_S1": 0.5,
  "OP_S1": 0.4, "BAKGRT_S1": 1000, "EC_S2": 2.6, "HCO3_S3A": 0.5, "CA_S3A": 0.2, "EC_S3A": 0.1,
  "BRONWATER": 70, "OPPVLWATER": 0, "MAXDRAIN": 30, "NO3_S4": 20, "K_S4": 7, "CA_S4": 6, "MG_S4": 3,
  "SO4_S4": 2, "H2PO4_S4": 1, "NH4_S4": 0.1, "EC_S4": 3, "DRAIN_S4": 3, "CLSOORT": 0,
  "lBigBagK": true, "BigBag_Kali": 600, "iGetMangaan_VLB": 1, "iGetSporen_VLB_groep": 1
})";

} // namespace

class TstCommandoBereken : public QObject {
    Q_OBJECT

    QTemporaryDir map;
    QByteArray databaseHash;

    // Hashes the bytes of the file, so a write that leaves the rows equal but changes the file
    // still shows. Empty means the file could not be opened; initTestCase rejects that, or two
    // failed reads would count as an unchanged database.
    QByteArray Hash() const {
        QFile f(map.filePath("ADSData/Meststoffen.sqlite"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    Uitvoer Draai(const QByteArray& invoer, bool viaStandaardinvoer = false) {
        QStringList args{"--map", map.path(), "bereken", "--invoer"};
        if (viaStandaardinvoer) {
            args << "-";
        } else {
            // The same path is reused by later runs, so Truncate is needed: a shorter input must
            // not keep the tail of a longer one.
            QFile f(map.filePath("invoer.json"));
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return {};
            f.write(invoer);
            f.close();
            args << f.fileName();
        }
        QProcess p;
        p.start(QStringLiteral(MESTSTOF_BIN), args);
        if (!p.waitForStarted())
            return {};
        if (viaStandaardinvoer)
            p.write(invoer);
        // A reader of "-" sees the end of its input only through this close; with the channel left
        // open it could wait until the time limit.
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            return {};
        // After a crash exitCode() has no meaning, hence the -1. Standard output stays raw bytes
        // for the JSON parser, standard error is decoded for comparison with Dutch text.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void initTestCase() {
        QVERIFY(map.isValid());
        const QDir bron(QStringLiteral(MESTSTOF_INSTALL_DIR));
        QVERIFY2(bron.exists("Meststoffen.sqlite"), MESTSTOF_INSTALL_DIR);
        QVERIFY(QDir(map.path()).mkdir("ADSData"));
        for (const QString& naam : bron.entryList(QDir::Files))
            QVERIFY(QFile::copy(bron.filePath(naam), map.filePath("ADSData/" + naam)));
        databaseHash = Hash();
        QVERIFY(!databaseHash.isEmpty());
    }

    void geldigeInvoer_data() {
        QTest::addColumn<bool>("viaStandaardinvoer");
        QTest::newRow("bestand") << false;
        QTest::newRow("standaardinvoer") << true;
    }
    void geldigeInvoer() {
        QFETCH(bool, viaStandaardinvoer);
        const Uitvoer u = Draai(kGeldig, viaStandaardinvoer);
        QCOMPARE(u.status, 0);
        QVERIFY2(u.err.isEmpty(), qPrintable(u.err));
        QJsonParseError pe;
        const QJsonObject uit = QJsonDocument::fromJson(u.out, &pe).object();
        QCOMPARE(pe.error, QJsonParseError::NoError);

        const QJsonObject rec = uit.value("record").toObject();
        QCOMPARE(rec.value("NO3_S1").toDouble(), 16.75);
        // Tests the type: toBool() alone would turn a missing field into false without notice.
        QVERIFY(rec.value("DrRek").isBool());
        QCOMPARE(rec.value("CLSOORT").toInt(), 0);
        QCOMPARE(rec.value("iRecNoSalpeter").toInt(), 1); // the stored 0 of Salpeter_Keuze reads as 1
        QVERIFY(rec.value("EC_S1").toDouble() > 0);
        // A liquid-product crop never fits its tank to a big bag; without Vandrel there is no
        // Vandrel phosphate.
        QCOMPARE(rec.value("lBigBagK").toBool(), false);
        QCOMPARE(rec.value("BigBag_Kali").toDouble(), 0.0);
        QCOMPARE(rec.value("OP_S1").toDouble(), 0.0);
        // The water mix is that of the input; the rain share follows from it.
        QCOMPARE(rec.value("BRONWATER").toDouble(), 70.0);
        // MAXDRAIN is taken from the record, not from the input. If it is still 30, the rain share
        // is 100 - 70 - 30 = 0.
        QCOMPARE(rec.value("REGENWATER").toDouble(), 100 - 70 - rec.value("MAXDRAIN").toDouble());

        const QJsonObject inst = uit.value("instellingen").toObject();
        QCOMPARE(inst.value("iSoortProgramma").toInt(), 1);
        QCOMPARE(inst.value("iSalpeterMultiplier").toInt(), 75);

        const QJsonArray regels = uit.value("regels").toArray();
        QVERIFY(regels.size() >= 30); // tables A and B of the liquid program
        for (const char* sleutel :
             {"Naam", "Mol", "Waarde", "Zichtbaar", "Tag", "Bak", "ElementType", "Fase", "PHtype"})
            QVERIFY2(regels.at(0).toObject().contains(sleutel), sleutel);
        // Tag 1 marks the lines of the injection unit and 0 those of the tank, as the count below
        // uses them; the injection lines come first.
        QCOMPARE(regels.at(0).toObject().value("Tag").toInt(), 1);
        QCOMPARE(regels.last().toObject().value("Tag").toInt(), 0);
        int zichtbaarTank = 0, zichtbaarInjectie = 0;
        for (const QJsonValue& r : regels)
            if (r.toObject().value("Zichtbaar").toBool())
                (r.toObject().value("Tag").toInt() == 1 ? zichtbaarInjectie : zichtbaarTank)++;

        for (const char* tabel : {"tBakvulling", "tInjectieUnit"}) {
            const QJsonArray rijen = uit.value(tabel).toArray();
            QCOMPARE(rijen.size(), QString(tabel) == "tBakvulling" ? zichtbaarTank : zichtbaarInjectie);
            QVERIFY(!rijen.isEmpty());
            // A table holds printed rows only: the lines keep "Zichtbaar", the rows do not.
            for (const QJsonValue& rij : rijen)
                QVERIFY(!rij.toObject().contains("Zichtbaar") && rij.toObject().contains("Product"));
            // Rows are ordered by ElementType, then Fase, then PHtype; std::tuple compares in that
            // order, so (1, 2, 0) comes before (2, 0, 0). Equal keys may follow each other.
            auto sleutel = [](const QJsonValue& v) {
                const QJsonObject o = v.toObject();
                return std::tuple(o.value("ElementType").toInt(), o.value("Fase").toInt(),
                                  o.value("PHtype").toInt());
            };
            for (qsizetype i = 1; i < rijen.size(); ++i)
                QVERIFY2(sleutel(rijen.at(i - 1)) <= sleutel(rijen.at(i)), tabel);
        }
        // The recipe check: the tank recipe at the top, the injection unit under it; both close.
        const QJsonObject controle = uit.value("controle").toObject();
        // The check of the injection unit is nested inside that of the tank and has the same
        // fields, so one loop serves both.
        for (const QJsonObject& c : {controle, controle.value("injectieUnit").toObject()}) {
            QCOMPARE(c.value("oordeel").toString(),
                     QStringLiteral("Recept gecontroleerd: levert de gewenste oplossing"));
            for (const QJsonValue& m : c.value("meldingen").toArray()) // at most the drip water's EC
                QVERIFY2(m.toString().startsWith(QStringLiteral("De voorspelde EC")), qPrintable(m.toString()));
            for (const char* element : {"NO3", "H2PO4", "SO4", "NH4", "K", "Ca", "Mg", "Cl", "Si", "Na", "Fe",
                                        "Mn", "Zn", "B", "Cu", "Mo", "H+"}) {
                const QJsonObject e = c.value(element).toObject();
                QVERIFY2(e.contains("gewenst") && e.contains("geleverd") && e.contains("verschil"), element);
            }
            QVERIFY(c.value("K").toObject().value("geleverd").toDouble() > 5);
            // The drip water of the 16 elements, its EC and ion balance; no findings.
            const QJsonObject druppel = c.value("druppelwater").toObject();
            QCOMPARE(druppel.size(), 16);
            for (const QString& element : druppel.keys())
                QVERIFY2(druppel.value(element).toObject().contains("doel") &&
                             druppel.value(element).toObject().contains("voorspeld"),
                         qPrintable(element));
            QVERIFY(!druppel.contains("H+"));
            const QJsonObject ec = c.value("EC").toObject();
            QCOMPARE(ec.value("doel").toDouble(), rec.value("EC_S2").toDouble());
            QVERIFY(ec.value("voorspeld").toDouble() > 0.5);
            QVERIFY(ec.value("model").toString().startsWith(QStringLiteral("McCleskey et al. 2012")));
            const QJsonObject balans = c.value("ionenbalans").toObject();
            QVERIFY(balans.value("kationen").toDouble() > 10 && balans.value("anionen").toDouble() > 10);
            // isArray() is needed because toArray() of a missing field is empty as well.
            QVERIFY(c.value("bevindingen").isArray() && c.value("bevindingen").toArray().isEmpty());
        }
        QCOMPARE(controle.value("recept").toString(), QStringLiteral("Recept A/B bak"));
        // Nothing in the database changed.
        QCOMPARE(Hash(), databaseHash);
    }

    // Solid products with potassium sulphate and monopotassium phosphate, and the potassium mostly
    // taken by the metasilicate: IrKali = 4 - 2 x 1.5 = 1, potassium sulphate brings 2 x (2 - 1.5)
    // = 1, monopotassium phosphate 1 - 0.001 = 0.999, so the potash lye would be 1 - 1 - 0.999 =
    // -0.999. The line rule sets it to 0: K 0.999 too much, 0.999 acid too little.
    void controleKaliloogNegatief() {
        // In the sum above, 4 is K_S1, the 2 inside the brackets SO4_S1 and the 1 before the 0.001
        // H2PO4_S1. iGetKaliumsulfaat and iGetMonokalifosfaat ask for the two potassium products
        // that cause the surplus.
        const Uitvoer u =
            Draai(R"({"NO3_S1": 9, "H2PO4_S1": 1, "SO4_S1": 2, "NH4_S1": 1, "K_S1": 4, "CA_S1": 3,
            "MG_S1": 1.5, "SI_S1": 1.5, "EC_S2": 1.4, "BAKGRT_S1": 1000, "iGetKaliumsulfaat": 1,
            "iGetMonokalifosfaat": 1, "iKaliVerdeling": 1})");
        // A recipe that fails the check is still a result: the finding stands in the JSON and the
        // exit status remains 0.
        QCOMPARE(u.status, 0);
        const QJsonObject c = QJsonDocument::fromJson(u.out).object().value("controle").toObject();
        QVERIFY(!c.contains("injectieUnit"));
        QCOMPARE(c.value("recept").toString(), QStringLiteral("Bakvulling vaste meststoffen"));
        QCOMPARE(c.value("oordeel").toString(),
                 QStringLiteral("Recept gecontroleerd: levert niet de gewenste oplossing (Kaliloog vlb is negatief "
                                "berekend en staat niet in het recept; zie hieronder)"));
        const QJsonObject bevinding = c.value("bevindingen").toArray().first().toObject();
        QCOMPARE(bevinding.value("product").toString(), QStringLiteral("Kaliloog vlb"));
        QVERIFY(bevinding.value("berekend").toDouble() < -0.5);
        QVERIFY(bevinding.value("reden").toString().startsWith(
            QStringLiteral("negatief berekend en niet in het recept opgenomen; het druppelwater krijgt daardoor K ")));
        QVERIFY2(c.value("meldingen").toArray().first().toString().contains(
                     QStringLiteral("mmol/l K meer dan gewenst (Kaliloog vlb negatief).")),
                 qPrintable(c.value("meldingen").toArray().first().toString()));
        // A positive verschil means more delivered than wanted. The tolerance accepts values
        // between 0.979 and 1.019 around the 0.999 worked out above.
        QVERIFY(std::fabs(c.value("K").toObject().value("verschil").toDouble() - 0.999) < 0.02);
    }

    // A solid-product scheme on chloride-rich water: potassium sulphate and monopotassium phosphate
    // bring more potassium than wanted, potassium nitrate comes out negative and its line is hidden.
    // The check names it; the tank table does not print it; the implausible nitrate of the tap
    // water (62: mg/l typed as mmol/l) is reported under "meldingen".
    void verborgenNegatieveKalisalpeter() {
        // Counted as in the test above, potassium sulphate brings 2 x (4.5 - 2) = 5 and
        // monopotassium phosphate about 1.5, against a K_S1 of 5: about 1.5 too much, which leaves
        // potassium nitrate negative.
        const Uitvoer u = Draai(R"({"NO3_S1": 7.5, "H2PO4_S1": 1.5, "SO4_S1": 4.5, "NH4_S1": 1, "K_S1": 5,
            "CA_S1": 4, "MG_S1": 2, "EC_S2": 1.8, "BAKGRT_S1": 1000, "CL_S3A": 6, "NA_S3A": 6, "EC_S3A": 0.7,
            "BRONWATER": 100, "iKaliVerdeling": 1, "iGetFosforzuur": 1, "iGetKalksalpeter": 1,
            "iGetKalisalpeter": 1, "iGetKaliumsulfaat": 1, "iGetMonokalifosfaat": 1, "iGetBitterzout": 1})");
        QCOMPARE(u.status, 0);
        const QJsonObject uit = QJsonDocument::fromJson(u.out).object();
        const QJsonObject c = uit.value("controle").toObject();
        QVERIFY2(c.value("oordeel").toString().startsWith(QStringLiteral(
                     "Recept gecontroleerd: levert niet de gewenste oplossing (Kalisalpeter vast is negatief")),
                 qPrintable(c.value("oordeel").toString()));
        const QJsonObject b = c.value("bevindingen").toArray().first().toObject();
        QCOMPARE(b.value("product").toString(), QStringLiteral("Kalisalpeter vast"));
        QVERIFY(b.value("berekend").toDouble() < -1);
        for (const QJsonValue& rij : uit.value("tBakvulling").toArray())
            QVERIFY(rij.toObject().value("Product").toString() != QStringLiteral("Kalisalpeter vast"));
        // The drip water gets the potassium the printed tank delivers, above the target.
        const QJsonObject k = c.value("druppelwater").toObject().value("K").toObject();
        QVERIFY(k.value("voorspeld").toDouble() > k.value("doel").toDouble() + 1);
        // Sodium chloride of the water: the EC warning names it with its share.
        bool ecMelding = false;
        // One matching message is enough, hence |=. The + at the end of the text begins the share,
        // so the name without a figure would fail.
        for (const QJsonValue& m : c.value("meldingen").toArray())
            ecMelding |= m.toString().contains(QStringLiteral("Oorzaken: natriumchloride uit het water +"));
        QVERIFY(ecMelding);
        // The two statements: neither holds, and the drip-water findings say why.
        QVERIFY(!c.value("receptKlopt").toBool() && !c.value("druppelwaterKlopt").toBool());
        QVERIFY(c.value("druppelwaterOordeel")
                    .toString()
                    .startsWith(QStringLiteral("Het druppelwater haalt het doel van het gewas niet: ")));
        QVERIFY(!c.value("doelBevindingen").toArray().isEmpty());
        QVERIFY(c.value("EC").toObject().value("meter").toDouble() >
                c.value("EC").toObject().value("doelMeter").toDouble());

        // A second, smaller scheme for the implausible input. Nitrate weighs 62 g/mol, so 62 mg/l
        // is 1 mmol/l, and the same figure typed as mmol/l is 62 times too high. It is reported,
        // not refused: the status stays 0.
        const Uitvoer m = Draai(R"({"NO3_S1": 7.5, "K_S1": 5, "CA_S1": 1.25, "EC_S2": 0.75, "BAKGRT_S1": 1000,
            "NO3_S3A": 62, "BRONWATER": 100})");
        QCOMPARE(m.status, 0);
        const QJsonArray meldingen = QJsonDocument::fromJson(m.out).object().value("meldingen").toArray();
        bool genoemd = false;
        for (const QJsonValue& v : meldingen)
            genoemd |= v.toString().startsWith(QStringLiteral("De waarde 62,00 mmol/l bij NO3- (bron-/leidingwater)"));
        QVERIFY2(genoemd, qPrintable(QJsonDocument(meldingen).toJson()));
    }

    // Solid-product settings make a solid crop; its big bag of potassium nitrate then counts.
    void vasteMeststoffen() {
        // Adding iGetKalisalpeter is enough to turn iSoortProgramma from 1 into 2, although the
        // two _VLB settings of kGeldig are still in the input.
        QJsonObject in = QJsonDocument::fromJson(kGeldig).object();
        in.insert("iGetKalisalpeter", 1);
        const Uitvoer u = Draai(QJsonDocument(in).toJson());
        QCOMPARE(u.status, 0);
        const QJsonObject uit = QJsonDocument::fromJson(u.out).object();
        QCOMPARE(uit.value("instellingen").toObject().value("iSoortProgramma").toInt(), 2);
        QVERIFY(uit.value("tInjectieUnit").toArray().isEmpty());
        QCOMPARE(uit.value("record").toObject().value("BigBag_Kali").toDouble(), 600.0);
        bool kalisalpeter = false;
        for (const QJsonValue& r : uit.value("tBakvulling").toArray())
            kalisalpeter |= r.toObject().value("Product").toString() == "Kalisalpeter vast";
        QVERIFY(kalisalpeter);
    }

    // Each row gives an input and a piece of the message expected on standard error; where a field
    // is at fault, that piece holds its name in quotes.
    void fouteInvoer_data() {
        QTest::addColumn<QByteArray>("invoer");
        QTest::addColumn<QString>("melding");
        QTest::newRow("onbekend veld") << QByteArray(R"({"NO3_S1": 1, "NO3_SX": 2})") << "\"NO3_SX\"";
        QTest::newRow("tekst in plaats van getal") << QByteArray(R"({"EC_S2": "2,6"})") << "\"EC_S2\"";
        QTest::newRow("null") << QByteArray(R"({"iGetVandrel": null})") << "\"iGetVandrel\"";
        QTest::newRow("geen geheel getal") << QByteArray(R"({"CLSOORT": 1.5})") << "\"CLSOORT\"";
        QTest::newRow("rekenresultaat") << QByteArray(R"({"IrSalpeter": 1})") << "\"IrSalpeter\"";
        // A double ends near 1.8e308, so 1e400 cannot be held. The valid field before it shows
        // that the message names the right one.
        QTest::newRow("te groot getal") << QByteArray(R"({"NO3_S1": 1, "EC_S2": 1e400})")
                                        << "De waarde van \"EC_S2\" is te groot voor een getal.";
        QTest::newRow("te groot negatief getal")
            << QByteArray(R"({"K_S1": -2.5E+999, "EC_S2": 1})") << "De waarde van \"K_S1\" is te groot";
        // Counting from 1, the brace is byte 1, the quoted key 2 to 9, the colon 10, the space 11,
        // the digit 12 and the commas 13 and 14: the second comma is the error.
        QTest::newRow("kapotte JSON") << QByteArray("{\"NO3_S1\": 1,, }") << "byte 14";
        QTest::newRow("geen object") << QByteArray("[1, 2]") << "JSON-object";
        // QJsonObject holds one value for a key, so without this refusal one of the two figures
        // would vanish unnoticed.
        QTest::newRow("dubbele sleutel") << QByteArray(R"({"NO3_S1": 1, "EC_S2": 2, "NO3_S1": 3})")
                                         << "Het veld \"NO3_S1\" staat meer dan één keer in de invoer.";
        QTest::newRow("dubbele sleutel met escape")
            << QByteArray("{\"NO3_S1\": 1, \"NO3\\u005fS1\": 3}") << "\"NO3_S1\" staat meer dan één keer";
        // A key cut off at the NUL would read as the known field NO3_S1. The message shows the
        // whole key with its special characters escaped again.
        QTest::newRow("NUL in sleutel") << QByteArray("{\"NO3_S1\\u0000X\\\"\\n\": 1}")
                                        << "Onbekend veld in de invoer: \"NO3_S1\\u0000X\\\"\\n\".";
        // The braces alone are valid JSON. With the spaces the input is 16777218 bytes, two more
        // than 16 x 1024 x 1024, so its size is the one reason to refuse it.
        QTest::newRow("te grote invoer")
            << QByteArray("{}") + QByteArray(16 * 1024 * 1024, ' ') << "groter dan 16 MB";
    }
    void fouteInvoer() {
        QFETCH(QByteArray, invoer);
        QFETCH(QString, melding);
        const Uitvoer u = Draai(invoer);
        QCOMPARE(u.status, 2);
        QVERIFY(u.out.isEmpty());
        QVERIFY2(u.err.contains(melding), qPrintable(u.err));
    }

    // A huge key is shown cut to 60 characters, never echoed whole.
    void langeSleutelIngekort() {
        // A key of 10 MB stays below the 16 MB limit, so the unknown field is the reason for
        // refusal, not the size.
        const Uitvoer u = Draai("{\"" + QByteArray(10 * 1024 * 1024, 'K') + "\": 1}");
        QCOMPARE(u.status, 2);
        QVERIFY2(u.err.size() < 200, qPrintable(u.err.left(300)));
        QVERIFY(u.err.contains(QStringLiteral("\"") + QString(59, u'K') + QStringLiteral("…\"")));
    }

    // Valid JSON whose number is too small for a double reads as 0; too large stays refused.
    void onderloopIsNul() {
        // The smallest positive double is about 4.9e-324. The negative value may become -0.0,
        // which compares equal to 0.0. K_S1 shows that an ordinary number beside them is still
        // read.
        const Uitvoer u = Draai(R"({"NO3_S1": 1e-400, "EC_S2": -2.5E-999, "K_S1": 0.5})");
        QCOMPARE(u.status, 0);
        const QJsonObject rec = QJsonDocument::fromJson(u.out).object().value("record").toObject();
        QCOMPARE(rec.value("NO3_S1").toDouble(), 0.0);
        QCOMPARE(rec.value("EC_S2").toDouble(), 0.0);
        QCOMPARE(rec.value("K_S1").toDouble(), 0.5);
        QCOMPARE(Draai(R"({"NO3_S1": 1e400})").status, 2);
    }

    // An input field so large that a result line overflows: every line keeps a number, never null.
    void oneindigeRegelWordtNul() {
        QByteArray invoer(kGeldig);
        // A double ends near 1.8e308, so 1e306 overflows once a factor above about 180 is applied.
        // JSON has no infinity and Qt writes one as null, which isDouble() below rejects. The
        // searched text must match kGeldig exactly, or nothing is inserted.
        invoer.replace("\"FE_S1\": 25", "\"FE_S1\": 25, \"IJzerchelEDDHMA_S2\": 1e306");
        const Uitvoer u = Draai(invoer);
        QCOMPARE(u.status, 0);
        const QJsonArray regels = QJsonDocument::fromJson(u.out).object().value("regels").toArray();
        QVERIFY(!regels.isEmpty());
        for (const QJsonValue& r : regels)
            QVERIFY2(r.toObject().value("Mol").isDouble() && r.toObject().value("Waarde").isDouble(),
                     qPrintable(r.toObject().value("Naam").toString()));
    }

    // Output that cannot be written is an error (exit 1), never a silent success.
    void volleUitvoer() {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        QFile f(map.filePath("invoer.json"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kGeldig);
        f.close();
        QProcess p;
        // Must be set before start(). Draai does not fit here because it collects standard output
        // through a pipe.
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(MESTSTOF_BIN), {"--map", map.path(), "bereken", "--invoer", f.fileName()});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(
            QString::fromUtf8(p.readAllStandardError()).contains("De uitvoer kon niet worden geschreven"));
    }

    // /dev/zero has no end, so the size limit must act while reading. A program that first read up
    // to the end of its input would run into the 60 seconds.
    void eindelozeInvoer() {
        if (!QFileInfo::exists(QStringLiteral("/dev/zero")))
            QSKIP("no /dev/zero here");
        QProcess p;
        p.start(QStringLiteral(MESTSTOF_BIN), {"--map", map.path(), "bereken", "--invoer", "/dev/zero"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("groter dan 16 MB"));
    }

    // bederf is either a keyword, "pagina" or "leeg", or else an SQL statement that the slot runs
    // on the copy.
    void beschadigdeOfVreemdeDatabase_data() {
        QTest::addColumn<QString>("bederf");
        QTest::addColumn<QString>("melding");
        QTest::newRow("enorm RECNO") << "UPDATE Sg SET RECNO = 2000000000 WHERE RECNO = 46"
                                     << "De tabel Sg bevat een onmogelijke rij (RECNO 2000000000";
        QTest::newRow("pagina overschreven") << "pagina"
                                             << "is beschadigd en wordt niet gebruikt";
        QTest::newRow("leeg bestand") << "leeg"
                                      << "is geen database van dit programma";
    }
    // Never figures from a database that is damaged or not ours: a Dutch message, exit 2 for a
    // file that is not ours, 1 for a read that met a damaged page (a failure of the system).
    void beschadigdeOfVreemdeDatabase() {
        QFETCH(QString, bederf);
        QFETCH(QString, melding);
        // A folder of its own per row, so the damage does not reach the shared map that a later
        // slot uses.
        QTemporaryDir andere;
        QVERIFY(QDir(andere.path()).mkdir("ADSData"));
        const QString db = andere.filePath("ADSData/Meststoffen.sqlite");
        QVERIFY(QFile::copy(map.filePath("ADSData/Meststoffen.sqlite"), db));
        // QFile::copy takes over the permissions, so a read-only installed file would give a copy
        // that cannot be changed below.
        QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (bederf == "leeg") {
            QFile f(db);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else if (bederf == "pagina") {
            // A page the commands read (the first of Sg): found damaged when it is met, since a
            // command does not read the whole file first.
            int iPagina = 0;
            {
                // The inner block ends the life of verb and q before removeDatabase; Qt requires
                // that no object still uses the connection by then.
                QSqlDatabase verb = QSqlDatabase::addDatabase("QSQLITE", "bederf");
                verb.setDatabaseName(db);
                QVERIFY(verb.open());
                QSqlQuery q(verb);
                QVERIFY(q.exec("SELECT rootpage FROM sqlite_master WHERE name = 'Sg'") && q.next());
                iPagina = q.value(0).toInt();
                q.finish();
                verb.close();
            }
            QSqlDatabase::removeDatabase("bederf");
            // Page 1 holds the file header and the start of the schema; overwriting it would test
            // an unrecognisable file and not a damaged table.
            QVERIFY(iPagina > 1);
            QFile f(db);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // SQLite numbers pages from 1, so page 5 starts at 4 x 4096 = 16384. The 4096 must
            // match the page size of the database, or the bytes land on another page.
            QVERIFY(f.seek(qint64(iPagina - 1) * 4096));
            f.write(QByteArray(4096, 'Z'));
        } else {
            QSqlDatabase verb = QSqlDatabase::addDatabase("QSQLITE", "bederf");
            verb.setDatabaseName(db);
            QVERIFY(verb.open());
            QVERIFY(QSqlQuery(verb).exec(bederf));
            verb.close();
        }
        // Removes the connection of the SQL case, whose verb is out of scope here. For the other
        // rows the name is no longer registered or never was, and the call does nothing.
        QSqlDatabase::removeDatabase("bederf");
        for (const QString& opdracht : {QStringLiteral("bereken"), QStringLiteral("recept")}) {
            QProcess p;
            const QStringList args = opdracht == "bereken"
                                         ? QStringList{"--map", andere.path(), "bereken", "--invoer", "-"}
                                         : QStringList{"--map", andere.path(), "recept", "--gewas", "NIEUW"};
            p.start(QStringLiteral(MESTSTOF_BIN), args);
            QVERIFY(p.waitForStarted());
            p.write(kGeldig);
            p.closeWriteChannel();
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), bederf == "pagina" ? 1 : 2);
            QVERIFY(p.readAllStandardOutput().isEmpty());
            const QString err = QString::fromUtf8(p.readAllStandardError());
            QVERIFY2(err.contains(melding), qPrintable(opdracht + ": " + err));
        }
    }

    void ontbrekendInvoerbestand() {
        QProcess p;
        p.start(QStringLiteral(MESTSTOF_BIN),
                {"--map", map.path(), "bereken", "--invoer", map.filePath("bestaat-niet.json")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("Kan het invoerbestand"));
    }
};

// Runs without a graphical session. The .moc include below goes with a Q_OBJECT class defined in a
// .cpp file; without it the meta-object code that finds the slots is missing.
QTEST_GUILESS_MAIN(TstCommandoBereken)
#include "tst_commandobereken.moc"
