// The one file writer and the bounded reader: a full disk (a real tmpfs), targets that are no
// plain file, settings files that are huge or strange.
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "IniBestand.h"
#include "VeiligBestand.h"
#include "VolleSchijf.h"
#include "helper_fixture.h"

namespace {

QStringList Inhoud(const QString& map) {
    return QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

ino_t Inode(const QString& pad) {
    struct stat st {};
    return ::stat(QFile::encodeName(pad).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

class TstVeiligBestand : public QObject {
    Q_OBJECT

private slots:
    // A write cut off by a kill leaves its temporary file; the next start removes the program's own
    // ones once they are older than ten minutes, and nothing else.
    void oudeTijdelijkeBestandenOpgeruimd() {
        QTemporaryDir map;
        const auto maak = [&](const QString& naam, int iSecondenOud) {
            QFile f(QDir(map.path()).filePath(naam));
            if (!f.open(QIODevice::WriteOnly) || f.write("x") != 1 || !f.flush())
                return false;
            return iSecondenOud == 0 || f.setFileTime(QDateTime::currentDateTime().addSecs(-iSecondenOud),
                                                      QFileDevice::FileModificationTime);
        };
        QVERIFY(maak(QStringLiteral(".MEST.INI.0123456789abcdef.tmp"), 3600));
        QVERIFY(maak(QStringLiteral(".NAVBAR.INI.fedcba9876543210.tmp"), 3600));
        QVERIFY(maak(QStringLiteral(".MEST.INI.00000000000000ff.tmp"), 60)); // a write in progress
        QVERIFY(maak(QStringLiteral(".eigen.tmp"), 3600));                   // not ours
        QVERIFY(maak(QStringLiteral("MEST.INI"), 3600));
        RuimOudeTijdelijkeBestandenOp(map.path());
        QStringList over = QDir(map.path()).entryList(QDir::Files | QDir::Hidden);
        over.sort();
        QCOMPARE(over, (QStringList{".MEST.INI.00000000000000ff.tmp", ".eigen.tmp", "MEST.INI"}));
    }

    // On a full file system every write fails whole: the old file keeps every byte, no temporary
    // file stays, and the reason is Dutch. Content that did not change is not written at all.
    void volleSchijf() {
        VolleSchijf schijf;
        QString waarom;
        if (!schijf.koppel(waarom))
            QSKIP(qPrintable(waarom));
        const QByteArray oud("[REKENPROG]\r\nSporengroep=3\r\nAktiefGewas=TOMAAT\r\n");
        const QString ini = IniPad(schijf.pad());
        const QString pdf = schijf.bestand(QStringLiteral("overzicht.pdf"));
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(oud) == oud.size());
        }
        QVERIFY(SchrijfBestandVeilig(pdf, QByteArray(20000, 'p')));
        LaadIniBestand(ini);
        QVERIFY(schijf.vul());
        const QStringList ervoor = Inhoud(schijf.pad());

        QString fout;
        QVERIFY(!SchrijfIniWaarde(schijf.pad(), QStringLiteral("F4inF2"), QStringLiteral("1"), &fout));
        QVERIFY2(fout.startsWith(QStringLiteral("MEST.INI kon niet worden opgeslagen; de vorige inhoud is "
                                                "bewaard gebleven.")),
                 qPrintable(fout));
        QVERIFY2(fout.endsWith(QStringLiteral("De schijf is vol.")), qPrintable(fout));
        QVERIFY(!SchrijfBestandVeilig(pdf, QByteArray(30000, 'n'), &waarom));
        QCOMPARE(waarom, QStringLiteral("De schijf is vol."));
        // A small file whose whole content would sit in a write buffer fails just the same.
        QVERIFY(!SchrijfBestandVeilig(pdf, QByteArrayLiteral("%PDF-1.4 kort"), &waarom));

        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), oud);
        QFile p(pdf);
        QVERIFY(p.open(QIODevice::ReadOnly));
        QCOMPARE(p.readAll(), QByteArray(20000, 'p'));
        QCOMPARE(Inhoud(schijf.pad()), ervoor);

        // The value the file already holds: nothing to write, so no failure either.
        const ino_t inode = Inode(ini);
        QVERIFY2(
            SchrijfIniWaarde(schijf.pad(), QStringLiteral("AktiefGewas"), QStringLiteral("TOMAAT"), &fout),
            qPrintable(fout));
        QCOMPARE(Inode(ini), inode);

        // With room again the same write succeeds.
        schijf.maakRuimte();
        QVERIFY2(SchrijfIniWaarde(schijf.pad(), QStringLiteral("F4inF2"), QStringLiteral("1"), &fout),
                 qPrintable(fout));
        QCOMPARE(LeesIniWaarde(schijf.pad(), QStringLiteral("F4inF2"), QString()), QStringLiteral("1"));
        QCOMPARE(LeesIniWaarde(schijf.pad(), QStringLiteral("Sporengroep"), QString()), QStringLiteral("3"));
    }

    // A target that is no plain file is never replaced; a plain one keeps its permissions.
    void doelen() {
        QTemporaryDir map;
        const QString echt = map.filePath(QStringLiteral("echt.pdf"));
        const QString koppeling = map.filePath(QStringLiteral("koppeling.pdf"));
        const QString pijp = map.filePath(QStringLiteral("pijp.pdf"));
        QVERIFY(SchrijfBestandVeilig(echt, "oud"));
        QVERIFY(QFile::setPermissions(echt, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(echt, koppeling));
        QVERIFY(::mkfifo(QFile::encodeName(pijp).constData(), 0600) == 0);

        QString waarom;
        const SchrijfOpties streng{.lKoppelingVolgen = false, .lAlleenLezenVervangen = false};
        QVERIFY(!SchrijfBestandVeilig(koppeling, "nieuw", &waarom, streng));
        QVERIFY(waarom.contains(QStringLiteral("koppeling")));
        QVERIFY(QFileInfo(koppeling).isSymLink());
        QVERIFY(!SchrijfBestandVeilig(pijp, "nieuw", &waarom));
        QVERIFY(waarom.contains(QStringLiteral("geen gewoon bestand")));
        QVERIFY(!SchrijfBestandVeilig(map.path(), "nieuw", &waarom));
        QVERIFY(!DoelBezwaar(QStringLiteral("/dev/null"), true).isEmpty());
        QVERIFY(!DoelBezwaar(pijp, true).isEmpty());
        QVERIFY(!DoelBezwaar(koppeling, false).isEmpty());
        QVERIFY(DoelBezwaar(echt, false).isEmpty());
        QVERIFY(DoelBezwaar(map.filePath(QStringLiteral("nieuw.pdf")), false).isEmpty());

        // The program's own settings file may be a link: the file behind it is written.
        QVERIFY(SchrijfBestandVeilig(koppeling, "via koppeling"));
        QVERIFY(QFileInfo(koppeling).isSymLink());
        QFile f(echt);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("via koppeling"));
        QCOMPARE(QFileInfo(echt).permissions() & QFile::Permissions(0x7077),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

        // Read-only: refused where asked, even for root.
        QVERIFY(QFile::setPermissions(echt, QFile::ReadOwner));
        QVERIFY(!DoelBezwaar(echt, false).isEmpty());
        QVERIFY(!SchrijfBestandVeilig(echt, "nieuw", &waarom, streng));
        QCOMPARE(Inhoud(map.path()), (QStringList{"echt.pdf", "koppeling.pdf", "pijp.pdf"}));
    }

    // MEST.INI too large, a link to an endless device or a FIFO: a Dutch message at start, the
    // defaults for every key, quickly; a write leaves such a file alone.
    void vreemdInstellingenbestand_data() {
        QTest::addColumn<QString>("soort");
        QTest::newRow("te groot") << "groot";
        QTest::newRow("koppeling naar /dev/zero") << "zero";
        QTest::newRow("pijp") << "pijp";
    }
    void vreemdInstellingenbestand() {
        QFETCH(QString, soort);
        ProgrammaMap map;
        const QString ini = IniPad(map.pad());
        if (soort == QLatin1String("groot")) {
            QByteArray inhoud("[REKENPROG]\nECWaarde=2,35\n");
            inhoud += QByteArray(iMaxIniGrootte, '\n');
            QVERIFY(map.schrijfBestand(QStringLiteral("MEST.INI"), inhoud));
        } else if (soort == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ini));
        } else {
            QVERIFY(::mkfifo(QFile::encodeName(ini).constData(), 0600) == 0);
        }
        QElapsedTimer klok;
        klok.start();
        const QString melding = LaadIniBestand(ini);
        QVERIFY2(melding.startsWith(QStringLiteral("Het instellingenbestand")), qPrintable(melding));
        QVERIFY(melding.contains(QStringLiteral("standaardinstellingen")));
        QCOMPARE(LeesIniWaarde(map.pad(), QStringLiteral("ECWaarde"), QStringLiteral("0")),
                 QStringLiteral("0"));
        QString fout;
        QVERIFY(!SchrijfIniWaarde(map.pad(), QStringLiteral("ECWaarde"), QStringLiteral("1"), &fout));
        // Said as it is (too large, no plain file) and left alone; no advice about disk space.
        QVERIFY2(fout.contains(soort == QLatin1String("groot") ? QStringLiteral("is groter dan")
                                                               : QStringLiteral("is geen gewoon bestand")),
                 qPrintable(fout));
        QVERIFY2(fout.contains(QStringLiteral("niet gewijzigd")) && !fout.contains(QStringLiteral("ruimte")),
                 qPrintable(fout));
        QCOMPARE(QFileInfo(ini).isSymLink(), soort == QLatin1String("zero"));
        QVERIFY(klok.elapsed() < 30000); // not a timing goal: a hang would never get here
    }

    // Values are read once and kept: a change on the disk is seen at the next start.
    void eenKeerGelezen() {
        ProgrammaMap map;
        QVERIFY(map.schrijfBestand(QStringLiteral("MEST.INI"), "[REKENPROG]\r\nECWaarde=2,35\r\n"));
        QVERIFY(LaadIniBestand(IniPad(map.pad())).isEmpty());
        QCOMPARE(LeesIniWaarde(map.pad(), QStringLiteral("ECWAARDE"), QStringLiteral("0")),
                 QStringLiteral("2,35"));
        QVERIFY(map.schrijfBestand(QStringLiteral("MEST.INI"), "[REKENPROG]\r\nECWaarde=1,80\r\n"));
        QCOMPARE(LeesIniWaarde(map.pad(), QStringLiteral("ECWaarde"), QStringLiteral("0")),
                 QStringLiteral("2,35"));
        QVERIFY(LaadIniBestand(IniPad(map.pad())).isEmpty());
        QCOMPARE(LeesIniWaarde(map.pad(), QStringLiteral("ECWaarde"), QStringLiteral("0")),
                 QStringLiteral("1,80"));
        // A write merges into the file as it is on the disk, and the memory follows.
        QVERIFY(map.schrijfBestand(QStringLiteral("MEST.INI"), "[REKENPROG]\r\nECWaarde=3,00\r\n"));
        QVERIFY(SchrijfIniWaarde(map.pad(), QStringLiteral("F4inF2"), QStringLiteral("1")));
        QCOMPARE(map.leesBestand(QStringLiteral("MEST.INI")),
                 QByteArray("[REKENPROG]\r\nECWaarde=3,00\r\nF4inF2=1\r\n"));
        QCOMPARE(LeesIniWaarde(map.pad(), QStringLiteral("ECWaarde"), QStringLiteral("0")),
                 QStringLiteral("3,00"));
    }
};

QTEST_GUILESS_MAIN(TstVeiligBestand)
#include "tst_veiligbestand.moc"
