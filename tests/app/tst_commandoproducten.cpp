// `meststof producten` as a process on a program folder with a copy of the installation database
// (and on its own PostgreSQL database in the second run): the list and its JSON, a price list
// imported with a preview, the cost it gives `recept`, and a file refused whole.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "helper_commando.h"
#include "helper_map.h"

namespace {

QString Schrijf(const QTemporaryDir& tmp, const char* naam, const QByteArray& inhoud) {
    const QString pad = tmp.filePath(QLatin1String(naam));
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhoud) != inhoud.size())
        qFatal("kan %s niet schrijven", naam);
    return pad;
}

} // namespace

class TstCommandoProducten : public QObject {
    Q_OBJECT
private slots:
    void lijstEnPrijslijst() {
        QTemporaryDir tmp, bestanden;
        const QString map = MaakProgrammaMap(tmp);
        const auto draai = [&](const QStringList& a) {
            return DraaiProgramma(QStringList{"--map", map} + a);
        };

        const Uitvoer json = draai({"producten", "--json", "--datum", "24-11-2026"});
        QCOMPARE(json.status, 0);
        const QJsonArray producten =
            QJsonDocument::fromJson(json.uit.toUtf8()).object().value("producten").toArray();
        QCOMPARE(producten.size(), 46);
        const QJsonObject p38 = producten.at(37).toObject();
        QCOMPARE(p38.value("nummer").toInt(), 38);
        QCOMPARE(p38.value("naam").toString(), QStringLiteral("Salpeterzuur 60%"));
        QCOMPARE(p38.value("kg").toDouble(), 10.502);
        QCOMPARE(p38.value("sg").toDouble(), 1.367);
        QVERIFY(p38.value("prijs").isNull());
        const Uitvoer recept0 = draai({"recept", "--gewas", "TOMAAT"});
        QCOMPARE(recept0.status, 0);
        QVERIFY(!recept0.uit.contains(QLatin1String("Kosten recept")));

        // Prices of the tank-A products from before the set's date; tank B keeps no prices.
        const QString prijzen = Schrijf(bestanden, "prijzen.csv",
                                        "nummer;naam;prijs;prijseenheid;verpakking;geldig vanaf\n"
                                        "7;Kalksalpeter vlb;0,50;l;;01-11-2026\n"
                                        "6;Ammoniumnitraat vlb;0,40;l;;01-11-2026\n"
                                        "11;IJzerchelaat DTPA 3% Corvane;60;verpakking;20;01-11-2026\n");
        const Uitvoer voorbeeld = draai({"producten", "importeer", "--csv", prijzen, "--voorbeeld"});
        QCOMPARE(voorbeeld.status, 0);
        QVERIFY2(voorbeeld.uit.contains(QLatin1String(
                     "Regel 2: 7 Kalksalpeter vlb (vanaf 01-11-2026)\n    prijs: onbekend -> 0,5 per l")),
                 qPrintable(voorbeeld.uit));
        QVERIFY(voorbeeld.uit.contains(QLatin1String("Voorbeeld: er is niets opgeslagen.")));
        QVERIFY(!draai({"recept", "--gewas", "TOMAAT"}).uit.contains(QLatin1String("Kosten recept")));

        const Uitvoer import = draai({"producten", "importeer", "--csv", prijzen});
        QCOMPARE(import.status, 0);
        QVERIFY(import.uit.contains(QLatin1String("3 wijziging(en) ingelezen.")));
        // 31,2 l x 0,50 + 16,2 l x 0,40 + 1,2 l x 3,00 = 25,68 for tank A; tank B has no prices.
        const Uitvoer recept = draai({"recept", "--gewas", "TOMAAT"});
        QCOMPARE(recept.status, 0);
        QVERIFY2(recept.uit.contains(QLatin1String("  Bak A: EUR 25,68\n")), qPrintable(recept.uit));
        QVERIFY(recept.uit.contains(QLatin1String("  Bak B: EUR onbekend\n")));
        QVERIFY(recept.uit.contains(
            QLatin1String("  Per m3 druppelwater (100,0 m3 per bakvulling): EUR onbekend\n")));
        // The same litres as without prices.
        QString zonderKosten = recept.uit.left(recept.uit.indexOf(QLatin1String("Kosten recept")));
        QCOMPARE(zonderKosten, recept0.uit.left(zonderKosten.size()));

        // Export and import again: nothing changes.
        const QString uit = bestanden.filePath(QStringLiteral("uit.csv"));
        QCOMPARE(draai({"producten", "exporteer", "--csv", uit, "--datum", "24-11-2026"}).status, 0);
        const Uitvoer terug = draai({"producten", "importeer", "--csv", uit});
        QCOMPARE(terug.status, 0);
        QVERIFY2(terug.uit.contains(QLatin1String("Het bestand verandert niets aan de catalogus.")),
                 qPrintable(terug.uit));

        // A file with a decimal point: refused whole, with its line and column.
        const QString fout =
            Schrijf(bestanden, "fout.csv", "nummer;prijs;prijseenheid\n1;0,30;l\n2;1.20;kg\n");
        const Uitvoer f = draai({"producten", "importeer", "--csv", fout});
        QCOMPARE(f.status, 2);
        QVERIFY2(f.fout.contains(QLatin1String("Regel 3, kolom 2 (prijs): \"1.20\" heeft een punt")),
                 qPrintable(f.fout));
        QVERIFY(f.fout.contains(QLatin1String("Er is niets ingelezen.")));
        const QJsonArray na = QJsonDocument::fromJson(draai({"producten", "--json"}).uit.toUtf8())
                                  .object()
                                  .value("producten")
                                  .toArray();
        QVERIFY(na.at(0).toObject().value("prijs").isNull()); // line 2 was not stored either
    }
};

QTEST_GUILESS_MAIN(TstCommandoProducten)
#include "tst_commandoproducten.moc"
