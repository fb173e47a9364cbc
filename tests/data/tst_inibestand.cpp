/*
 * Checks how single values are read from and written to MEST.INI, through the free functions and
 * through an IniBestand object. The data-driven tests put given bytes in a program folder of their
 * own, make one call and compare the value or the whole file. Reading falls back on a default;
 * writing has to leave the other bytes untouched, and a refused or failed write must keep the old
 * file. For the failure a block writer is handed in that stops at a chosen byte.
 */
#include <QtTest>

#include "IniBestand.h"
#include "helper_fixture.h"

class TstIniBestand : public QObject {
    Q_OBJECT

private slots:
    void lezen_data() {
        QTest::addColumn<QByteArray>("bestand"); // empty: no MEST.INI
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("standaard");
        QTest::addColumn<QString>("verwacht");
        // Holds traps for the reader: ECWaarde also stands in an earlier section, one line has no
        // "=", one has no key, and Sporengroep exists only outside [REKENPROG].
        const QByteArray ini("; instellingen\r\n[ALGEMEEN]\r\nECWaarde=9,99\r\n[REKENPROG]\r\nAktiefGewas=TOMAAT\r\n"
                             "ECWaarde=2,35\r\nECAnalyse = N \r\nregel zonder is-teken\r\n=zonder sleutel\r\n"
                             "Email=\r\n[NAVBAR]\r\nSporengroep=9\r\n");
        // The earlier 9,99 under [ALGEMEEN] is passed over, and the decimal comma is returned as
        // text.
        QTest::newRow("komma blijft") << ini << "ECWaarde" << "0" << "2,35";
        QTest::newRow("spaties rond is-teken") << ini << "ECAnalyse" << "G" << "N";
        QTest::newRow("sleutel zonder hoofdlettergevoel") << ini << "aktiefgewas" << "" << "TOMAAT";
        // A key that is present without a value gives an empty text; the default "0" is for a
        // missing key.
        QTest::newRow("lege waarde") << ini << "Email" << "0" << "";
        // Sporengroep=9 stands under [NAVBAR], so the default 1 comes back.
        QTest::newRow("andere sectie telt niet") << ini << "Sporengroep" << "1" << "1";
        QTest::newRow("ontbrekende sleutel") << ini << "F4inF2" << "0" << "0";
        QTest::newRow("geen bestand") << QByteArray() << "ECWaarde" << "0" << "0";
        QTest::newRow("alleen LF") << QByteArray("[REKENPROG]\nECWaarde=1,5\n") << "ECWaarde" << "0" << "1,5";
        // The three bytes before "[" must be skipped, or the first line would not be recognised as
        // a section and the key would not be found.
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
        // The same key stands under [NAVBAR] with value x, so a write that looks at the key alone
        // would be noticed. The unreadable line and the blank line must survive too.
        const QByteArray rommel("; commentaar\r\n[REKENPROG]\r\nAktiefGewas=TOMAAT\r\n!!rommel###\r\n"
                                "ECWaarde=2,35\r\n\r\n[NAVBAR]\r\nECWaarde=x\r\n");
        QTest::newRow("bestaande sleutel")
            << rommel << "ECWaarde" << "3,10"
            << QByteArray("; commentaar\r\n[REKENPROG]\r\nAktiefGewas=TOMAAT\r\n!!rommel###\r\n"
                          "ECWaarde=3,10\r\n\r\n[NAVBAR]\r\nECWaarde=x\r\n");
        // The new line comes directly after the last filled line of the section, before the blank
        // line that separates it from [NAVBAR].
        QTest::newRow("nieuwe sleutel achter de sectie")
            << rommel << "F4inF2" << "1"
            << QByteArray("; commentaar\r\n[REKENPROG]\r\nAktiefGewas=TOMAAT\r\n!!rommel###\r\n"
                          "ECWaarde=2,35\r\nF4inF2=1\r\n\r\n[NAVBAR]\r\nECWaarde=x\r\n");
        // The new section goes to the end after a blank line and takes over the file's LF endings;
        // a new file, below, gets CRLF.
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
        // Written as it is, this value would add a line of its own to the file, here a second
        // section header.
        QTest::newRow("regelovergang in waarde") << "AktiefGewas" << "TOMAAT\r\n[REKENPROG]";
        QTest::newRow("is-teken in sleutel") << "A=B" << "1";
        // A blank counts as an empty key.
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

    // A full disk: the writer fails at a chosen byte of the new file. The old file stays whole, no
    // temporary file is left behind and the caller gets a Dutch message naming the file.
    void schrijffoutLaatOudBestandHeel_data() {
        QTest::addColumn<qint64>("faalBijByte");
        QTest::newRow("eerste byte") << qint64(0);
        QTest::newRow("midden in een regel") << qint64(17);
        QTest::newRow("laatste byte") << qint64(-1); // the length of the new file minus one
    }
    void schrijffoutLaatOudBestandHeel() {
        QFETCH(qint64, faalBijByte);
        ProgrammaMap map;
        const QByteArray oud("[REKENPROG]\r\nSporengroep=3\r\nECWaarde=2,35\r\nAktiefGewas=TOMAAT\r\n");
        QVERIFY(map.schrijfBestand(QStringLiteral("MEST.INI"), oud));
        // Adding the key makes the file 10 bytes longer: 63 becomes 73.
        const qint64 nieuweLengte = oud.size() + QByteArrayLiteral("F4inF2=1\r\n").size();
        // For -1 the limit becomes 72, so just the last byte is missing. The limit 17 falls inside
        // "Sporengroep", after the 13 bytes of the section line.
        const qint64 grens = faalBijByte < 0 ? nieuweLengte - 1 : faalBijByte;

        qint64 geschreven = 0;
        // Writes up to the limit and then reports failure, like a disk that fills up. A block of
        // 73 bytes with limit 17 has 17 bytes written and gives false; geschreven carries the
        // count over several blocks.
        const BlokSchrijver vol = [&](QIODevice& doel, const QByteArray& blok) {
            const qint64 past = std::min<qint64>(blok.size(), grens - geschreven);
            if (past > 0)
                geschreven += doel.write(blok.left(past));
            return past == blok.size();
        };
        QString fout;
        QVERIFY(!SchrijfIniSectieWaarde(IniPad(map.pad()), QStringLiteral("REKENPROG"),
                                        QStringLiteral("F4inF2"), QStringLiteral("1"), &fout, vol));
        // Shows that the write really broke off at the chosen byte, and was not refused
        // beforehand.
        QCOMPARE(geschreven, grens);
        QCOMPARE(map.leesBestand(QStringLiteral("MEST.INI")), oud);
        // Hidden files are listed as well, so a temporary file with a leading dot would be
        // noticed.
        QCOMPARE(QDir(map.pad()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("MEST.INI")});
        QVERIFY2(fout.startsWith(
                     QStringLiteral("MEST.INI kon niet worden opgeslagen; de vorige inhoud is bewaard")),
                 qPrintable(fout));

        // The same writer with room enough writes the whole new file.
        geschreven = 0;
        const BlokSchrijver ruim = [&](QIODevice& doel, const QByteArray& blok) {
            return doel.write(blok) == blok.size();
        };
        QVERIFY(SchrijfIniSectieWaarde(IniPad(map.pad()), QStringLiteral("REKENPROG"),
                                       QStringLiteral("F4inF2"), QStringLiteral("1"), &fout, ruim));
        QCOMPARE(map.leesBestand(QStringLiteral("MEST.INI")).size(), nieuweLengte);
        QCOMPARE(LeesIniWaarde(map.pad(), QStringLiteral("ECWaarde"), QString()), QStringLiteral("2,35"));
    }

    void objectMetProgrammamap() {
        ProgrammaMap map;
        const IniBestand ini(map.pad());
        // There is no MEST.INI yet, so this first write also has to create it.
        QVERIFY(ini.SchrijfIniWaarde(QStringLiteral("ECWaarde"), QStringLiteral("2,35")));
        QCOMPARE(ini.LeesIniWaarde(QStringLiteral("ECWAARDE"), QStringLiteral("0")), QStringLiteral("2,35"));
        // Every call reads the file anew: a change by another copy of the program is seen at once.
        QVERIFY(map.schrijfBestand(QStringLiteral("MEST.INI"), "[REKENPROG]\r\nECWaarde=1,80\r\n"));
        QCOMPARE(ini.LeesIniWaarde(QStringLiteral("ECWaarde"), QStringLiteral("0")), QStringLiteral("1,80"));
    }
};

QTEST_GUILESS_MAIN(TstIniBestand)
#include "tst_inibestand.moc"
