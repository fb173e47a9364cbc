// `meststof recept --pdf` as a process, read back through pdftotext and pdfinfo: the tank overview
// of the stored set, the same text as the tank button of the overview prints, nothing stored.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include <sys/stat.h>

#include "Database.h"
#include "Meldingen.h"
#include "OverzichtRapport.h"
#include "Rapport.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "TfF6.h"
#include "VolleSchijf.h"
#include "Werkset.h"
#include "helper_commando.h"

namespace {

// Runs the program's recept command in a throwaway program folder and judges the PDF it leaves by
// what pdftotext and pdfinfo report about it. The class keeps one temporary folder with a copy of
// the installed database, which the test slots share; Draai starts the command on it, and the
// helpers here turn a PDF into searchable text. The first two tests compare that text with the
// command's plain text output and with a report built in-process from the overview window. The
// remaining tests aim the command at targets it must refuse or cannot fill, and compare exit
// status, messages and folder contents before and after.
QString Hulpmiddel(const QString& programma, const QStringList& args) {
    QProcess p;
    p.start(programma, args);
    // A tool that fails to start or runs longer than 30 seconds yields an empty string, not an
    // error. Callers therefore have to look for text they expect, because two empty results would
    // compare as equal.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The final "-" makes pdftotext write to standard output instead of a file, and -layout keeps the
// columns of a table row on one line, which the row patterns in pdf() depend on.
QString PdfTekst(const QString& bestand) {
    return Hulpmiddel(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), bestand, QStringLiteral("-")});
}

// The page text without its print date, the one thing that differs between two prints.
QString ZonderPrintdatum(QString tekst) {
    // Matches the label and the two words after it, so "Printdatum: aa bb" disappears as a whole
    // while the rest of the line stays.
    static const QRegularExpression datum(QStringLiteral("Printdatum: \\S+ \\S+"));
    return tekst.replace(datum, QString());
}

} // namespace

// The folder and its database are set up once for all slots, so a test must leave the database as
// it found it; several slots check this by comparing its hash before and after a run.
class TstReceptPdf : public QObject {
    Q_OBJECT

    QTemporaryDir map;
    QString database() const { return map.filePath(QStringLiteral("ADSData/Meststoffen.sqlite")); }

    // Run without any display: no DISPLAY, no WAYLAND_DISPLAY, no platform chosen.
    Uitvoer Draai(const QStringList& args) {
        // The folder option goes before the subcommand, and the arguments of the test follow it.
        // Each run thus works on the temporary folder.
        return DraaiProgramma(
            QStringList{QStringLiteral("--map"), map.path(), QStringLiteral("recept")} + args, true);
    }

private slots:
    void initTestCase() {
        QVERIFY(map.isValid());
        // QFile::copy creates no folders, so ADSData has to exist before the database is copied
        // into it.
        QVERIFY(QDir(map.path()).mkpath(QStringLiteral("ADSData")));
        QVERIFY(QFile::copy(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite"), database()));
        // The copy takes over the permissions of the installed file, which may be read-only; owner
        // read and write makes the result the same for each installation.
        QVERIFY(QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner));
    }

    // The tank overview as PDF: A4, its document name, crop and date, every tank line the text
    // output prints with the same figures; the database untouched and no file but the PDF left.
    void pdf() {
        const QByteArray voor = BestandHash(database());
        // The PDF gets a folder of its own, so that the listing below can demand exactly one file.
        // The blank in the name also shows that the path survives as one argument.
        const QString bestand = map.filePath(QStringLiteral("uit/TOMAAT overzicht.pdf"));
        QVERIFY(QDir(map.path()).mkpath(QStringLiteral("uit")));
        // The crop is given in lower case here, while the PDF is expected to show "Gewas: TOMAAT".
        const Uitvoer u =
            Draai({QStringLiteral("--gewas"), QStringLiteral("tomaat"), QStringLiteral("--pdf"), bestand});
        QCOMPARE(u.status, 0);
        QVERIFY2(u.fout.isEmpty(), qPrintable(u.fout));
        QVERIFY(u.uit.isEmpty());
        // Hidden files are listed too, otherwise a leftover temporary file with a leading dot
        // would go unnoticed.
        QCOMPARE(QDir(map.filePath(QStringLiteral("uit"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("TOMAAT overzicht.pdf")});
        QCOMPARE(BestandHash(database()), voor);

        const QString info = Hulpmiddel(QStringLiteral("pdfinfo"), {bestand});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Overzicht meststoffen"))),
                 qPrintable(info));
        // The newline directly after the 1 keeps a count such as 10 or 12 from matching.
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        QVERIFY(info.contains(QStringLiteral("595 x 842 pts (A4)")));

        const QString pdf = PdfTekst(bestand);
        for (const char* t :
             {"Overzicht bemesting", "Mutatiedatum: 24-11-2026", "Gewas: TOMAAT", "Bak A", "Bak B",
              "Bakgrootte: 1000 (Ltr.)", "===>>CONTROLEER UW BEREKENING<<===", "Analyse Drainwater: (Mmol)"})
            QVERIFY2(pdf.contains(QString::fromLatin1(t)), t);

        // Every tank line of the text output, with its amount and quantity, stands in the PDF.
        const Uitvoer tekst = Draai({QStringLiteral("--gewas"), QStringLiteral("TOMAAT")});
        QCOMPARE(tekst.status, 0);
        // Cuts out the part between the two headings: first what follows the tank heading, then
        // what comes before the injection unit. Without this, lines of other sections could be
        // taken for tank lines.
        const QString bakken = tekst.uit.section(QStringLiteral("Recept A/B bak\n"), 1)
                                   .section(QStringLiteral("Recept injectie unit"), 0, 0);
        // Captures name, amount and quantity of one line. For example "  Naam x   A   5.0 Mmol
        // 12 Kg" gives "Naam x", "5.0" and "12"; the name is matched lazily so that it stops
        // before the blanks and the tank letter.
        static const QRegularExpression regel(
            QStringLiteral("^  (\\S.*?)\\s+[AB]\\s+(\\S+) (?:Mmol|Umol)\\s+(\\S+) (?:Ltr|Kg|Ml|Gr)$"),
            QRegularExpression::MultilineOption);
        int n = 0;
        for (auto it = regel.globalMatch(bakken); it.hasNext(); ++n) {
            const QRegularExpressionMatch m = it.next();
            // Name and figures are escaped because a dot or bracket in them would otherwise act as
            // a pattern. Only the white space between them may differ from the text output, and
            // the closing word boundary keeps 12 from matching the start of 123.
            const QRegularExpression opPdf(
                QRegularExpression::escape(m.captured(1)) + QStringLiteral("\\s+") +
                QRegularExpression::escape(m.captured(2)) + QStringLiteral("\\s+") +
                QRegularExpression::escape(m.captured(3)) + QStringLiteral("\\b"));
            QVERIFY2(pdf.contains(opPdf), qPrintable(m.captured(0)));
        }
        // Guards the loop above: if the headings or the line layout changed, it would match
        // nothing and pass without comparing a single line.
        QVERIFY(n >= 10);
    }

    // The overview's tank button prints the same pages (but for the print date) as the command.
    void gelijkAanOverzicht() {
        const QString cli = map.filePath(QStringLiteral("cli.pdf"));
        QCOMPARE(
            Draai({QStringLiteral("--gewas"), QStringLiteral("TOMAAT"), QStringLiteral("--pdf"), cli}).status,
            0);

        // The window works on its own copy of the database, so nothing it does can reach the one
        // the other slots share.
        QTemporaryDir kopie;
        QVERIFY(QDir(kopie.path()).mkpath(QStringLiteral("ADSData")));
        const QString db = kopie.filePath(QStringLiteral("ADSData/Meststoffen.sqlite"));
        QVERIFY(QFile::copy(database(), db));
        QVERIFY(QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner));
        Database d(QStringLiteral("tst_receptpdf"));
        QVERIFY(d.open(kopie.path()));
        TfBereken rec;
        GescripteMeldingen meldingen;
        SchermWaardenMap f1, f2, f3, f4, f5, f6;
        Werkset ws(d, rec, meldingen, WerksetSchermen{f1, f2, f3, f4, f5, f6}, kopie.path());
        // The working set gets the same crop as the command line before its history is loaded;
        // with another crop the two prints could not be equal.
        ws.sActiefGewas = QStringLiteral("TOMAAT");
        ws.lConfigLoaded = true;
        ws.loadHistory(true);
        TfF6 scherm(ws, meldingen, kopie.path());
        RapportBouwer bouwer;
        // The hook keeps the report builder instead of printing. It has to be in place before the
        // click, and the check after the click proves that the button really reached it.
        scherm.setPrintAanvraag([&](const RapportBouwer& b, const QString&) { bouwer = b; });
        scherm.Voorbereiden();
        scherm.btnPrinten->click();
        QVERIFY(bouwer);
        const QString gui = map.filePath(QStringLiteral("gui.pdf"));
        QString fout;
        // The builder is called here, while the window and its working set still exist, and its
        // result goes to a file through SchrijfRapportPdf.
        QVERIFY2(SchrijfRapportPdf(bouwer(), gui, &fout), qPrintable(fout));
        const QString tekstCli = ZonderPrintdatum(PdfTekst(cli));
        // Two failed pdftotext runs would both give empty text and compare as equal, so a known
        // product name has to be present first.
        QVERIFY(tekstCli.contains(QStringLiteral("Kalksalpeter vlb")));
        QCOMPARE(ZonderPrintdatum(PdfTekst(gui)), tekstCli);
    }

    // A PDF that cannot be written: a Dutch message, exit status 2, no file (nor a temporary one).
    void onschrijfbaar_data() {
        QTest::addColumn<QString>("pad");
        // The first row names a folder that is not created anywhere in this class, the second an
        // existing folder where a file name is expected.
        QTest::newRow("folder missing") << QStringLiteral("bestaat-niet/r.pdf");
        QTest::newRow("a folder") << QStringLiteral("ADSData");
    }
    void onschrijfbaar() {
        QFETCH(QString, pad);
        const QByteArray voor = BestandHash(database());
        const QStringList ervoor =
            QDir(map.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // A listing does not descend into subfolders, so ADSData is listed separately; a temporary
        // file left inside it would not show in the listing of the main folder.
        const QStringList adsVoor =
            QDir(map.filePath(QStringLiteral("ADSData"))).entryList(QDir::Files | QDir::Hidden);
        const Uitvoer u = Draai({QStringLiteral("--gewas"), QStringLiteral("TOMAAT"), QStringLiteral("--pdf"),
                                 map.filePath(pad)});
        QCOMPARE(u.status, 2);
        QVERIFY2(u.fout.contains(QStringLiteral("kon niet worden geschreven")), qPrintable(u.fout));
        QVERIFY(u.uit.isEmpty());
        QCOMPARE(QDir(map.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), ervoor);
        QCOMPARE(QDir(map.filePath(QStringLiteral("ADSData"))).entryList(QDir::Files | QDir::Hidden),
                 adsVoor);
        QCOMPARE(BestandHash(database()), voor);
    }

    // The PDF's target must be a plain file of this user or a new name: a link (someone else's
    // file behind it), a FIFO or a read-only file is refused with status 2 and left as it is.
    void doelRegels_data() {
        QTest::addColumn<QString>("soort");
        QTest::newRow("koppeling") << "koppeling";
        QTest::newRow("pijp") << "pijp";
        QTest::newRow("alleen-lezen") << "alleen-lezen";
    }
    void doelRegels() {
        QFETCH(QString, soort);
        // A fresh folder for each row, so the link, FIFO or read-only file of one row cannot
        // affect the next.
        QTemporaryDir d;
        const QString doel = d.filePath(QStringLiteral("r.pdf"));
        const QString ander = d.filePath(QStringLiteral("ander.txt"));
        {
            // For the read-only row the target itself holds the text; for the other two it goes
            // into the neighbouring file. The expected 13 is the length of "van een ander", and
            // the block closes the file before the target is prepared.
            QFile f(soort == QLatin1String("alleen-lezen") ? doel : ander);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("van een ander") == 13);
        }
        if (soort == QLatin1String("koppeling"))
            QVERIFY(QFile::link(ander, doel));
        else if (soort == QLatin1String("pijp"))
            QVERIFY(::mkfifo(QFile::encodeName(doel).constData(), 0600) == 0);
        else
            QVERIFY(QFile::setPermissions(doel, QFile::ReadOwner));
        const QStringList ervoor =
            QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const Uitvoer u =
            Draai({QStringLiteral("--gewas"), QStringLiteral("TOMAAT"), QStringLiteral("--pdf"), doel});
        QCOMPARE(u.status, 2);
        QVERIFY2(u.fout.contains(QStringLiteral("kon niet worden geschreven")), qPrintable(u.fout));
        QCOMPARE(QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), ervoor);
        // A program that renames a finished file over the target would replace the link by a plain
        // file and leave the linked text intact, so the content check alone would not notice it.
        QCOMPARE(QFileInfo(doel).isSymLink(), soort == QLatin1String("koppeling"));
        // The FIFO row reads the neighbouring file too, since opening the FIFO itself for reading
        // would block.
        QFile f(soort == QLatin1String("alleen-lezen") ? doel : ander);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("van een ander"));
    }

    // A full disk (a real tmpfs): status 1, a Dutch reason, and the PDF written before stays whole.
    void volleSchijf() {
        VolleSchijf schijf;
        QString waarom;
        // Where the small disk cannot be mounted the test is skipped with the reason koppel gives,
        // not failed.
        if (!schijf.koppel(waarom))
            QSKIP(qPrintable(waarom));
        const QString doel = schijf.bestand(QStringLiteral("r.pdf"));
        // The old content is 13 + 30000 + 7 = 30020 bytes, and it must be on the disk before vul()
        // takes the remaining space.
        const QByteArray oud = QByteArray("%PDF-1.4 oud\n") + QByteArray(30000, 'x') + "\n%%EOF\n";
        {
            QFile f(doel);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(oud) == oud.size());
        }
        QVERIFY(schijf.vul());
        // Taken after filling, so that whatever vul() puts there counts as present beforehand and
        // only a leftover of the command makes a difference.
        const QStringList ervoor =
            QDir(schijf.pad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const Uitvoer u =
            Draai({QStringLiteral("--gewas"), QStringLiteral("TOMAAT"), QStringLiteral("--pdf"), doel});
        // A full disk gives status 1, unlike the refused targets above, which give 2.
        QCOMPARE(u.status, 1);
        QVERIFY2(u.fout.contains(QStringLiteral("De schijf is vol.")), qPrintable(u.fout));
        QVERIFY(!u.fout.contains(QStringLiteral("Unknown")));
        QCOMPARE(QDir(schijf.pad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 ervoor);
        QFile f(doel);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), oud);
    }
};

QTEST_MAIN(TstReceptPdf)
#include "tst_receptpdf.moc"
