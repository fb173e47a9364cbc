// `meststof importeer` and `meststof exporteer` run as processes on a fresh program folder: the
// trial prints and stores nothing, the import stores and says what it did, the export of the
// register reads back into the register row for row, and bad options and files are refused in Dutch.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "helper_commando.h"
#include "helper_map.h"

namespace {
// Runs importeer and exporteer as processes on a program folder made anew for each test slot or
// data row, and checks messages, exit status and the rows of Reg. Fixture finds a laboratory file,
// Draai puts --map before the arguments, and Aantal counts the register rows of a crop directly in
// the database, so that what the commands say is compared with what they stored. The round trip
// depends on its order: import, export, empty the second crop, import the exported file, compare.
QString Fixture(const char* naam) {
    // The laboratory files of the register's tests.
    return QDir::cleanPath(QStringLiteral(MESTSTOF_TESTDATA "/../../registration/data/") +
                           QLatin1String(naam));
}
} // namespace

class TstCommandoImporteer : public QObject {
    Q_OBJECT

    Uitvoer Draai(const QString& map, const QStringList& args) {
        return DraaiProgramma(QStringList{QStringLiteral("--map"), map} + args);
    }
    // The crop name is bound to the ? and is given as stored, in capitals here, whereas the
    // commands are also run with tomaat.
    int Aantal(const QString& map, const QString& gewas) {
        return EersteWaardeVan(map, QStringLiteral("SELECT count(*) FROM Reg WHERE SOORTGEWAS = ?"), {gewas})
            .toInt();
    }

private slots:
    void proefSlaatNietsOp() {
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        const int voor = Aantal(map, QStringLiteral("TOMAAT"));
        const Uitvoer tekst = Draai(
            map, {"importeer", "--bestand", Fixture("lab_mgl_punt.csv"), "--gewas", "tomaat", "--proef"});
        QCOMPARE(tekst.status, 0);
        QVERIFY2(tekst.uit.contains(QStringLiteral("N-NO3 (mg/l)\tNO3\tmg/l als N")), qPrintable(tekst.uit));
        // Nitrogen weighs 14.007 g/mol, so 238 mg/l as N is 238 / 14.007 = 16.9915 mmol/l. The
        // text has a decimal comma, the JSON below a plain number.
        QVERIFY(tekst.uit.contains(QStringLiteral("238 mg/l als N\t16,9915 mmol/l")));
        // No --gewas here: a trial works without one, while weigeringen shows that an import
        // proper asks for it.
        const Uitvoer json =
            Draai(map, {"importeer", "--bestand", Fixture("lab_mgl_punt.csv"), "--proef", "--json"});
        QCOMPARE(json.status, 0);
        const QJsonObject o = QJsonDocument::fromJson(json.uit.toUtf8()).object();
        const QJsonObject w = o.value(QStringLiteral("monsters"))
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value(QStringLiteral("waarden"))
                                  .toObject();
        QCOMPARE(w.value(QStringLiteral("NO3")).toDouble(), 16.9915);
        QCOMPARE(w.value(QStringLiteral("HCO3")).toDouble(), 0.9991);
        QCOMPARE(w.value(QStringLiteral("Fe")).toDouble(), 20.0018);
        QCOMPARE(Aantal(map, QStringLiteral("TOMAAT")), voor);
    }

    void importEnExportRondgang() {
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        const Uitvoer imp = Draai(map, {"importeer", "--bestand", Fixture("lab_mmol_komma.csv"), "--gewas",
                                        "TOMAAT", "--laboratorium", "Groeilab"});
        QCOMPARE(imp.status, 0);
        QVERIFY2(imp.uit.contains(QStringLiteral("2 monsters opgeslagen, 1 overgeslagen, 0 geweigerd.")),
                 qPrintable(imp.uit));
        // The 3 samples of the file are now all skipped: the 2 stored above are recognised, and
        // the third is passed over again.
        const Uitvoer nogmaals =
            Draai(map, {"importeer", "--bestand", Fixture("lab_mmol_komma.csv"), "--gewas", "TOMAAT"});
        QVERIFY2(nogmaals.uit.contains(QStringLiteral("0 monsters opgeslagen, 3 overgeslagen")),
                 qPrintable(nogmaals.uit));
        // Both formats go through the same round trip. The export of TOMAAT is read back under
        // NIEUW, so the two crops can be compared.
        for (const char* soort : {"csv", "xlsx"}) {
            const QString uit = tmp.filePath(QStringLiteral("register.") + QLatin1String(soort));
            // The date keeps older rows of the crop out of the export; the comparison below uses
            // the same limit, written 2027-01-01.
            const Uitvoer exp = Draai(map, {"exporteer", "register", "--gewas", "tomaat", "--van",
                                            "01-01-2027", QStringLiteral("--") + QLatin1String(soort), uit});
            QVERIFY2(exp.status == 0, qPrintable(exp.fout));
            const QString gewas = QStringLiteral("NIEUW");
            // Needed for the second format: rows left from the csv round would be recognised, and
            // the import would store 0 and not 2.
            VoerUitOp(map, QStringLiteral("DELETE FROM Reg WHERE SOORTGEWAS = 'NIEUW'"));
            const Uitvoer terug = Draai(map, {"importeer", "--bestand", uit, "--gewas", gewas});
            QVERIFY2(terug.uit.contains(QStringLiteral("2 monsters opgeslagen")),
                     qPrintable(terug.uit + terug.fout));
            // Row by row the registration tests compare; here what the commands wrote, on either engine.
            for (const char* uitdrukking :
                 {"count(*)", "sum(NO3_ANL)", "sum(FE_ANL)", "sum(GEMETEN_EC)", "min(MONSTERNUMMER)",
                  "max(MONSTERNUMMER)", "max(LABORATORIUM)"}) {
                // A placeholder can bind a value but not an expression, so %1 is filled in as text
                // and the crop stays bound.
                const QString sql =
                    QStringLiteral("SELECT %1 FROM Reg WHERE SOORTGEWAS = ? AND DATUM >= '2027-01-01'")
                        .arg(QLatin1String(uitdrukking));
                const QVariant a = EersteWaardeVan(map, sql, {QStringLiteral("TOMAAT")});
                // sum, min and max over no rows give NULL; two NULLs would compare equal, so they
                // are ruled out first.
                QVERIFY2(a.isValid() && !a.isNull(), uitdrukking);
                QCOMPARE(EersteWaardeVan(map, sql, {gewas}).toString(), a.toString());
            }
        }
        // The scheme with its recipe and check.
        const QString schema = tmp.filePath(QStringLiteral("schema.csv"));
        const Uitvoer s = Draai(map, {"exporteer", "schema", "--gewas", "TOMAAT", "--csv", schema});
        QVERIFY2(s.status == 0, qPrintable(s.fout));
        QFile f(schema);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString inhoud = QString::fromUtf8(f.readAll());
        QVERIFY(inhoud.contains(QStringLiteral("NO3_S4;NO3- (drainwater);24;mmol/l")));
        QVERIFY(inhoud.contains(QStringLiteral("Bakvulling")));
        QVERIFY(inhoud.contains(QStringLiteral("Controle van het recept")));
    }

    void weigeringen_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("melding");
        QTest::newRow("geen bestand") << QStringList{"importeer", "--gewas", "TOMAAT"} << "--bestand BESTAND";
        // A file is named and --proef is absent, so the missing crop is what stops the import.
        QTest::newRow("geen gewas") << QStringList{"importeer", "--bestand", Fixture("lab_uscm.txt")}
                                    << "--gewas NAAM";
        QTest::newRow("onbekend gewas")
            << QStringList{"importeer", "--bestand", Fixture("lab_uscm.txt"), "--gewas", "PAPRIKA"}
            << "Het gewas \"PAPRIKA\" bestaat niet.";
        // With --proef the missing crop is no reason to refuse, which leaves the unknown profile.
        QTest::newRow("onbekend profiel")
            << QStringList{"importeer", "--bestand", Fixture("lab_uscm.txt"), "--profiel", "X", "--proef"}
            << "Er is geen profiel \"X\".";
        QTest::newRow("bestand ontbreekt")
            << QStringList{"importeer", "--bestand", "/nergens/lab.csv", "--proef"}
            << "kan niet worden geopend";
        QTest::newRow("export zonder uitvoer")
            << QStringList{"exporteer", "register", "--gewas", "TOMAAT"} << "--csv BESTAND";
        QTest::newRow("export onbekend")
            << QStringList{"exporteer", "alles", "--gewas", "TOMAAT"} << "register|schema";
    }
    // Runs once per row in a new folder. Besides status 2 and the message, an unchanged number of
    // TOMAAT rows shows that nothing was stored for that crop before the refusal.
    void weigeringen() {
        QFETCH(QStringList, args);
        QFETCH(QString, melding);
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        const int voor = Aantal(map, QStringLiteral("TOMAAT"));
        const Uitvoer u = Draai(map, args);
        QCOMPARE(u.status, 2);
        QVERIFY2(u.fout.contains(melding), qPrintable(u.fout));
        QCOMPARE(Aantal(map, QStringLiteral("TOMAAT")), voor);
    }
};

QTEST_GUILESS_MAIN(TstCommandoImporteer)
#include "tst_commandoimporteer.moc"
