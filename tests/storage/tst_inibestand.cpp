#include <QtTest>

#include "IniBestand.h"
#include "helper_fixture.h"

class TstIniBestand : public QObject {
    Q_OBJECT

private slots:
    // An oversized MEST.INI is left alone when a value is stored, and said so: no advice about
    // disk space or rights, which are not the matter.
    void teGrootBestandBlijftOnaangeroerd() {
        ProgrammaMap map;
        const QByteArray groot = "[Instellingen]\r\n" + QByteArray(iMaxIniGrootte + 10, ';');
        QVERIFY(map.schrijfBestand(QStringLiteral("MEST.INI"), groot));
        QString fout;
        QVERIFY(!SchrijfIniWaarde(map.pad(), QStringLiteral("AktiefGewas"), QStringLiteral("TOMAAT"), &fout));
        QVERIFY2(fout.contains(QStringLiteral("groter dan 1024 kB")) &&
                     fout.contains(QStringLiteral("niet gewijzigd")),
                 qPrintable(fout));
        QVERIFY2(!fout.contains(QStringLiteral("ruimte")), qPrintable(fout));
        QCOMPARE(map.leesBestand(QStringLiteral("MEST.INI")), groot);
    }

    void lezen_data() {
        QTest::addColumn<QByteArray>("bestand"); // empty: no MEST.INI
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("standaard");
        QTest::addColumn<QString>("verwacht");
        const QByteArray ini("; instellingen\r\n[ALGEMEEN]\r\nECWaarde=9,99\r\n[REKENPROG]\r\nAktiefGewas=TOMAAT\r\n"
                             "ECWaarde=2,35\r\nECAnalyse = N \r\nregel zonder is-teken\r\n=zonder sleutel\r\n"
                             "Email=\r\n[NAVBAR]\r\nSporengroep=9\r\n");
        QTest::newRow("komma blijft") << ini << "ECWaarde" << "0" << "2,35";
        QTest::newRow("spaties rond is-teken") << ini << "ECAnalyse" << "G" << "N";
        QTest::newRow("sleutel zonder hoofdlettergevoel") << ini << "aktiefgewas" << "" << "TOMAAT";
        QTest::newRow("lege waarde") << ini << "Email" << "0" << "";
        QTest::newRow("andere sectie telt niet") << ini << "Sporengroep" << "1" << "1";
        QTest::newRow("ontbrekende sleutel") << ini << "F4inF2" << "0" << "0";
        QTest::newRow("geen bestand") << QByteArray() << "ECWaarde" << "0" << "0";
        QTest::newRow("alleen LF") << QByteArray("[REKENPROG]\nECWaarde=1,5\n") << "ECWaarde" << "0" << "1,5";
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[REKENPROG]\r\nECWaarde=1,5\r\n") << "ECWaarde"
                                         << "0" << "1,5";
        QTest::newRow("geen sectie") << QByteArray("ECWaarde=1,5\n") << "ECWaarde" << "0" << "0";
    }
    void lezen() {
        QFETCH(QByteArray, bestand);
        QFETCH(QString, sleutel);
        QFETCH(QString, standaard);
        QFETCH(QString, verwacht);
        ProgrammaMap map;
        if (!bestand.isEmpty())
            QVERIFY(map.schrijfBestand(QStringLiteral("MEST.INI"), bestand));
        QCOMPARE(LeesIniWaarde(map.pad(), sleutel, standaard), verwacht);
    }

    void schrijvenBehoudtDeRest_data() {
        QTest::addColumn<QByteArray>("voor");
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("waarde");
        QTest::addColumn<QByteArray>("na");
        const QByteArray rommel("; commentaar\r\n[REKENPROG]\r\nAktiefGewas=TOMAAT\r\n!!rommel###\r\n"
                                "ECWaarde=2,35\r\n\r\n[NAVBAR]\r\nECWaarde=x\r\n");
        QTest::newRow("bestaande sleutel")
            << rommel << "ECWaarde" << "3,10"
            << QByteArray("; commentaar\r\n[REKENPROG]\r\nAktiefGewas=TOMAAT\r\n!!rommel###\r\n"
                          "ECWaarde=3,10\r\n\r\n[NAVBAR]\r\nECWaarde=x\r\n");
        QTest::newRow("nieuwe sleutel achter de sectie")
            << rommel << "F4inF2" << "1"
            << QByteArray("; commentaar\r\n[REKENPROG]\r\nAktiefGewas=TOMAAT\r\n!!rommel###\r\n"
                          "ECWaarde=2,35\r\nF4inF2=1\r\n\r\n[NAVBAR]\r\nECWaarde=x\r\n");
        QTest::newRow("nieuwe sectie") << QByteArray("[NAVBAR]\nA=1\n") << "AktiefGewas" << "NIEUW"
                                       << QByteArray("[NAVBAR]\nA=1\n\n[REKENPROG]\nAktiefGewas=NIEUW\n");
        QTest::newRow("nieuw bestand") << QByteArray() << "Email" << "1"
                                       << QByteArray("[REKENPROG]\r\nEmail=1\r\n");
    }
    void schrijvenBehoudtDeRest() {
        QFETCH(QByteArray, voor);
        QFETCH(QString, sleutel);
        QFETCH(QString, waarde);
        QFETCH(QByteArray, na);
        ProgrammaMap map;
        if (!voor.isEmpty())
            QVERIFY(map.schrijfBestand(QStringLiteral("MEST.INI"), voor));
        QVERIFY(SchrijfIniWaarde(map.pad(), sleutel, waarde));
        QCOMPARE(map.leesBestand(QStringLiteral("MEST.INI")), na);
        QCOMPARE(LeesIniWaarde(map.pad(), sleutel, QStringLiteral("?")), waarde);
    }

    void onschrijfbareWaardenWordenGeweigerd_data() {
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("waarde");
        QTest::newRow("regelovergang in waarde") << "AktiefGewas" << "TOMAAT\r\n[REKENPROG]";
        QTest::newRow("is-teken in sleutel") << "A=B" << "1";
        QTest::newRow("lege sleutel") << " " << "1";
    }
    void onschrijfbareWaardenWordenGeweigerd() {
        QFETCH(QString, sleutel);
        QFETCH(QString, waarde);
        ProgrammaMap map;
        const QByteArray voor("[REKENPROG]\r\nAktiefGewas=TOMAAT\r\n");
        QVERIFY(map.schrijfBestand(QStringLiteral("MEST.INI"), voor));
        QVERIFY(!SchrijfIniWaarde(map.pad(), sleutel, waarde));
        QCOMPARE(map.leesBestand(QStringLiteral("MEST.INI")), voor);
    }

    void objectMetProgrammamap() {
        ProgrammaMap map;
        const IniBestand ini(map.pad());
        QVERIFY(ini.SchrijfIniWaarde(QStringLiteral("ECWaarde"), QStringLiteral("2,35")));
        QCOMPARE(ini.LeesIniWaarde(QStringLiteral("ECWAARDE"), QStringLiteral("0")), QStringLiteral("2,35"));
    }
};

QTEST_GUILESS_MAIN(TstIniBestand)
#include "tst_inibestand.moc"
