// Export of a report: the folder only this user reaches, clean-up of the program's own files only,
// the dated names, and the print options dialog that previews, prints, shows and mails the result
// only when the export succeeded.
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "Meldingen.h"
#include "RapportExport.h"
#include "TfPrintOpties.h"

namespace {

// The whole date and time show up in expected names: PDF names use 2026-12-15 alone, RTF names add
// the time down to the second as 103005.
const QDateTime cNu(QDate(2026, 12, 15), QTime(10, 30, 5));

// One page with one line of text; that line is what the tests look for afterwards to tell which
// build of the report ended up in a file.
RapportDocument Rapport(const QString& regel) {
    RapportDocument doc;
    doc.documentNaam = QStringLiteral("Overzicht meststoffen");
    doc.nieuwePagina().tekst(0, 0, regel, 10);
    return doc;
}

// Runs a command-line PDF tool and returns what it prints. The "-" makes pdftotext write to
// standard output instead of a file beside the PDF. A tool that cannot start yields an empty
// string, so the contains checks on it fail.
QString PdfTekst(const QString& bestand, const char* hoe = "pdftotext") {
    QProcess p;
    p.start(QLatin1String(hoe), hoe == QLatin1String("pdfinfo") ? QStringList{bestand}
                                                                : QStringList{bestand, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// QVERIFY returns from this helper only: a failed open is recorded as a test failure, but the
// calling test carries on.
void Maak(const QString& pad, const QByteArray& inhoud = "x") {
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

// lstat looks at the entry itself and does not follow a link. The mask keeps the permission bits
// plus setuid, setgid and sticky; -1 means the entry could not be read.
int Modus(const QString& pad) {
    struct stat st {};
    return ::lstat(QFile::encodeName(pad).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// A program folder, an export folder below it (not yet made), and the print options on them.
struct Omgeving {
    // Member order matters: exportMap and opties are initialised from map, and opties also takes
    // meldingen. Destruction runs the other way, so the dialog is gone before its folder is
    // removed.
    QTemporaryDir map;
    QString exportMap = map.filePath(QStringLiteral("tmp/RuziravovidEdedovudu"));
    GescripteMeldingen meldingen;
    TfPrintOpties opties{meldingen, map.path(), [] { return QStringLiteral("TOMAAT"); }};
    QStringList getoond;
    QList<QStringList> gemaild;
    // Goes up with each report build, so the number after "Kalksalpeter" tells which build a file
    // holds and whether a button built the report again.
    int bouwTeller = 0;

    Omgeving() {
        opties.FExportMap = exportMap;
        opties.FKlok = [] { return cNu; };
        opties.FReport = [this] { return Rapport(QStringLiteral("Kalksalpeter %1").arg(++bouwTeller)); };
        opties.FReportPDFCaption = QStringLiteral("Overzicht meststoffen");
        opties.ShowBladen = [this](const QString& b, const QString& c) { getoond << b << c; };
        // Records program and arguments as one list, program first, and starts nothing. The 0
        // stands for a successful start; tonenEnMailen swaps in -1 to get the error message.
        opties.FMailStarter = [this](const QString& p, const QStringList& a) {
            gemaild << (QStringList{p} + a);
            return 0;
        };
    }
    QString Bestand(const QString& naam) const { return QDir(exportMap).filePath(naam); }
};

// Puts an environment variable back when the test ends.
struct ZetOmgeving {
    QByteArray naam, oud;
    bool was;
    // A null value removes the variable, while an empty but non-null one sets it to empty. qgetenv
    // alone cannot tell unset from empty, hence the separate flag. The old state is read in the
    // initialisers, before the body changes it.
    ZetOmgeving(const char* n, const QByteArray& waarde) : naam(n), oud(qgetenv(n)), was(qEnvironmentVariableIsSet(n)) {
        if (waarde.isNull())
            qunsetenv(n);
        else
            qputenv(n, waarde);
    }
    ~ZetOmgeving() {
        if (was)
            qputenv(naam.constData(), oud);
        else
            qunsetenv(naam.constData());
    }
};

// Shared by tweeGebruikers, which passes it, and main, which looks for it.
const char* const cKindVlag = "--exporteer-als-kind";

} // namespace

class TstExport : public QObject {
    Q_OBJECT
private slots:
    void namen_data() {
        QTest::addColumn<QString>("gewas");
        QTest::addColumn<bool>("rtf");
        QTest::addColumn<QString>("naam");
        QTest::newRow("gewoon") << "TOMAAT" << false << "2026-12-15 - TOMAAT.pdf";
        QTest::newRow("spatie, streep, liggend streepje")
            << "Roos rood-wit_2" << false << "2026-12-15 - Roos rood-wit_2.pdf";
        // Each replaced character gives one underscore: the two dots and the slash become ___,
        // then &, ?, = and ; one each.
        QTest::newRow("map en mailtekens") << "../A&B?c=d;e" << false << "2026-12-15 - ___A_B_c_d_e.pdf";
        // Counted per character, not per byte: the last two characters take several bytes in UTF-8
        // but give two underscores.
        QTest::newRow("niet-ASCII") << "PAPRIKA É€" << false << "2026-12-15 - PAPRIKA __.pdf";
        // The crop is passed here too but does not appear in an RTF name.
        QTest::newRow("rtf met tijd") << "TOMAAT" << true << "2026-12-15 103005.rtf";
    }
    void namen() {
        QFETCH(QString, gewas);
        QFETCH(bool, rtf);
        QFETCH(QString, naam);
        QCOMPARE(ExportBestandsNaam(cNu, gewas, rtf), naam);
    }

    // The folder is made (parents too) closed to others; the second export of the day replaces
    // the first; the program folder's marker file switches to RTF.
    void exporteren() {
        Omgeving o;
        QString fout;
        const QString pdf = o.Bestand(QStringLiteral("2026-12-15 - TOMAAT.pdf"));
        ExportUitkomst u =
            ExporteerRapport(Rapport("eerste"), "TOMAAT", o.map.path(), o.exportMap, [] { return cNu; });
        QVERIFY2(u.ok, qPrintable(u.fout));
        QCOMPARE(u.bestand, pdf);
        QCOMPARE(Modus(o.exportMap), 0700);
        // An hour later is still the same day, so the PDF name does not change and the second
        // export has to replace the first.
        u = ExporteerRapport(Rapport("tweede"), "TOMAAT", o.map.path(), o.exportMap,
                             [] { return cNu.addSecs(3600); });
        QVERIFY2(u.ok, qPrintable(u.fout));
        QCOMPARE(u.bestand, pdf);
        QVERIFY(PdfTekst(pdf).contains(QLatin1String("tweede")));
        QCOMPARE(QDir(o.exportMap).entryList(QDir::Files), QStringList{QFileInfo(pdf).fileName()});

        // The marker goes in the program folder, not the export folder; from here on the same call
        // produces RTF.
        Maak(QDir(o.map.path()).filePath(QStringLiteral("PRINTRTF.$$$")));
        u = ExporteerRapport(Rapport("derde"), "TOMAAT", o.map.path(), o.exportMap, [] { return cNu; });
        QVERIFY2(u.ok, qPrintable(u.fout));
        QCOMPARE(u.bestand, o.Bestand(QStringLiteral("2026-12-15 103005.rtf")));
        QFile rtf(u.bestand);
        QVERIFY(rtf.open(QIODevice::ReadOnly) && rtf.readAll().startsWith("{\\rtf1"));
        // The earlier PDF went with the clean-up.
        QCOMPARE(QDir(o.exportMap).entryList(QDir::Files), QStringList{QFileInfo(u.bestand).fileName()});

        // An RTF name still taken (here by a folder, which the clean-up leaves) is built anew as
        // the clock moves on.
        QVERIFY(QFile::remove(u.bestand));
        QVERIFY(QDir(o.exportMap).mkdir(QStringLiteral("2026-12-15 103005.rtf")));
        // Each reading of the clock moves it one second: the first gives 103005, which the folder
        // occupies, the next gives the free 103006.
        int tik = 0;
        u = ExporteerRapport(Rapport("vierde"), "TOMAAT", o.map.path(), o.exportMap,
                             [&] { return cNu.addSecs(tik++); });
        QVERIFY2(u.ok, qPrintable(u.fout));
        QCOMPARE(u.bestand, o.Bestand(QStringLiteral("2026-12-15 103006.rtf")));
    }

    // Two accounts on one machine, one temporary folder, no runtime folder: each exports into a
    // folder of its own. The second account is a real other user id (setpriv), not a simulation.
    void tweeGebruikers() {
        // Only root may switch to another user id, so an ordinary test run skips this case.
        if (::geteuid() != 0)
            QSKIP("a second user id needs root");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("setpriv (util-linux) is missing");
        QTemporaryDir tmp;
        // QTemporaryDir makes a folder for its owner alone; the second user must be able to create
        // entries in it too. The sticky bit has no QFile permission flag, hence the direct chmod.
        QVERIFY(::chmod(QFile::encodeName(tmp.path()).constData(), 01777) == 0); // as /tmp
        // Both guards are declared after tmp, so the environment is restored before the folder
        // disappears.
        ZetOmgeving tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
        ZetOmgeving runtime("XDG_RUNTIME_DIR", QByteArray());

        // No export folder is passed, so the function picks its default, which is what this test
        // is about.
        const ExportUitkomst eerste = ExporteerRapport(Rapport("eerste gebruiker"), "TOMAAT", tmp.path());
        QVERIFY2(eerste.ok, qPrintable(eerste.fout));

        QProcess kind;
        // Starts out empty rather than as a copy of this process's environment, so XDG_RUNTIME_DIR
        // is missing for the child as well.
        QProcessEnvironment env;
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        env.insert(QStringLiteral("HOME"), tmp.path());
        // The child creates a QApplication, which needs a platform that works without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        kind.setProcessEnvironment(env);
        // The group id is changed and the supplementary groups are dropped as well, so no group
        // right of root helps the child reach the first user's folder.
        kind.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                             QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                             QLatin1String(cKindVlag), tmp.path()});
        QVERIFY(kind.waitForFinished(60000));
        // The child prints the file's path on success and the error text on failure, so the same
        // string serves as path below and as explanation when the exit code is not 0.
        const QString uit = QString::fromUtf8(kind.readAllStandardOutput()).trimmed();
        QVERIFY2(kind.exitCode() == 0, qPrintable(uit + QString::fromUtf8(kind.readAllStandardError())));
        QVERIFY(QFileInfo(uit).isFile());
        QCOMPARE(QFileInfo(uit).ownerId(), uint(65534));
        // Compares the folders, since both users export the same crop and the file names alone may
        // be equal.
        QVERIFY(QFileInfo(uit).path() != QFileInfo(eerste.bestand).path());
        // The first user's export is still there.
        QVERIFY(PdfTekst(eerste.bestand).contains(QLatin1String("eerste gebruiker")));
    }

    // Clean-up goes by the exact name pattern and by the kind of entry. Both sorts of export name
    // must go; near misses, folders and links must stay.
    void alleenEigenBestandenWeg() {
        Omgeving o;
        QVERIFY(MaakExportMap(o.exportMap));
        const QString buiten = o.map.filePath(QStringLiteral("buiten.pdf"));
        Maak(buiten);
        const QStringList weg{"2026-12-01 - OUD.pdf", "2025-01-31 235959.rtf"};
        // Each name misses the pattern in one way: no date, something after the extension, a
        // four-digit time instead of six, something before the date.
        const QStringList blijft{"notities.txt", "2026-12-01 - OUD.pdf.bak", "2026-12-01 1030.rtf",
                                 "x 2026-12-01 - OUD.pdf"};
        for (const QString& n : weg + blijft)
            Maak(o.Bestand(n));
        // The folder and the link below carry names that do match, so only their kind can save
        // them.
        QVERIFY(QDir(o.exportMap).mkdir(QStringLiteral("2026-12-02 - map.pdf")));
        QVERIFY(QFile::link(buiten, o.Bestand(QStringLiteral("2026-12-03 - link.pdf"))));
        LeegExportMap(o.exportMap);
        // QDir::System also lists links whose target is gone; without it a link left dangling
        // would look like a removed one.
        QStringList over =
            QDir(o.exportMap).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        QStringList verwacht = blijft + QStringList{"2026-12-02 - map.pdf", "2026-12-03 - link.pdf"};
        over.sort();
        verwacht.sort();
        QCOMPARE(over, verwacht);
        QVERIFY(QFile::exists(buiten));
    }

    // A folder that is a link, open to others or a file is refused with a message; nothing is
    // written, neither there nor where a link points.
    void onveiligeMapGeweigerd_data() {
        // The first column is a word for the kind of entry or an octal mode to give the folder;
        // the second is a fragment the refusal message must contain.
        QTest::addColumn<QString>("soort");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("koppeling") << "link"
                                   << "koppeling";
        QTest::newRow("rechten 755") << "755"
                                     << "rechten 755";
        // One execute bit for others, without read or write, is already enough for a refusal.
        QTest::newRow("rechten 701") << "701"
                                     << "rechten 701";
        QTest::newRow("bestand") << "bestand"
                                 << "geen map";
    }
    void onveiligeMapGeweigerd() {
        QFETCH(QString, soort);
        QFETCH(QString, tekst);
        Omgeving o;
        const QString elders = o.map.filePath(QStringLiteral("elders"));
        QVERIFY(QDir().mkpath(elders));
        // The target is open to its owner alone, so its own rights give no reason to refuse and
        // the link itself must be the cause.
        QFile::setPermissions(elders,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Makes only the parent; the branches below each put their own kind of entry at the export
        // path.
        QVERIFY(QDir().mkpath(QFileInfo(o.exportMap).path()));
        if (soort == QLatin1String("link")) {
            QVERIFY(QFile::link(elders, o.exportMap));
        } else if (soort == QLatin1String("bestand")) {
            Maak(o.exportMap);
        } else {
            QVERIFY(QDir().mkdir(o.exportMap));
            // The mode is set with chmod because the rights mkdir gives depend on the umask. The
            // text is read in base 8: "755" becomes 0755.
            QVERIFY(::chmod(QFile::encodeName(o.exportMap).constData(), soort.toInt(nullptr, 8)) == 0);
        }
        const ExportUitkomst u =
            ExporteerRapport(Rapport("x"), "TOMAAT", o.map.path(), o.exportMap, [] { return cNu; });
        QVERIFY(!u.ok);
        QVERIFY2(u.fout.contains(tekst) && u.fout.contains(QStringLiteral("Er is niets geëxporteerd.")),
                 qPrintable(u.fout));
        QVERIFY(QDir(elders).isEmpty());
        // Only the mode rows start with a 7 and have a real folder to inspect; the link row is
        // covered by the check on its target.
        if (soort.startsWith(QLatin1Char('7')))
            QVERIFY(QDir(o.exportMap).isEmpty());

        // Through the dialog: the message, nothing shown, nothing mailed.
        o.opties.btnAcrobat->click();
        o.opties.btnEmail->click();
        // One message per click, so a refused export is reported once by each button.
        QCOMPARE(o.meldingen.gezien.size(), size_t(2));
        QCOMPARE(o.meldingen.gezien[0].icoon, MeldIcoon::Fout);
        QVERIFY(QString::fromStdString(o.meldingen.gezien[0].tekst).contains(tekst));
        QVERIFY(o.getoond.isEmpty());
        QVERIFY(o.gemaild.isEmpty());
    }

    // A PDF name holds no time, so unlike an RTF there is no later name to move on to. A folder in
    // the way therefore ends in a message and nothing is shown.
    void bezetteDagnaamGemeld() {
        Omgeving o;
        QVERIFY(MaakExportMap(o.exportMap));
        QVERIFY(QDir(o.exportMap).mkdir(QStringLiteral("2026-12-15 - TOMAAT.pdf")));
        o.opties.btnAcrobat->click();
        QCOMPARE(o.meldingen.gezien.size(), size_t(1));
        QVERIFY(QString::fromStdString(o.meldingen.gezien[0].tekst)
                    .contains(QLatin1String("kan niet worden verwijderd")));
        QVERIFY(o.getoond.isEmpty());
    }

    void knoppen() {
        Omgeving o;
        QStringList teksten;
        // findChildren follows the order of the child objects, which need not be the order on
        // screen; the x positions below check the latter.
        for (QPushButton* b : o.opties.findChildren<QPushButton*>())
            teksten << b->text();
        QCOMPARE(teksten, (QStringList{"Toon op scherm", "Print direct", "Print Acrobat R", "Email overzicht",
                                       "Annuleer"}));
        QCOMPARE(o.opties.windowTitle(), QStringLiteral("Print opties"));
        // The dialog is never shown here, so the layout must be activated by hand before the
        // button positions mean anything.
        o.opties.layout()->activate();
        // Saves a picture only when the variable is set; its value is the folder to write in.
        if (qEnvironmentVariableIsSet("MESTSTOF_SCHERMAFDRUK"))
            o.opties.grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") +
                                 QStringLiteral("/printopties.png"));
        QVERIFY(o.opties.btnScherm->x() < o.opties.btnPrint->x());
        QVERIFY(o.opties.btnEmail->x() < o.opties.btnAnnuleer->x());
    }

    // "Print Acrobat R" shows the fresh export with the caption; "Email overzicht" hands the same
    // file to the mail program as the only attachment, with the subject and nothing else.
    void tonenEnMailen() {
        Omgeving o;
        // Shown first, so that the check after the click proves the button closed the dialog
        // rather than that it was never open.
        o.opties.show();
        o.opties.btnAcrobat->click();
        QVERIFY(!o.opties.isVisible());
        const QString pdf = o.Bestand(QStringLiteral("2026-12-15 - TOMAAT.pdf"));
        QCOMPARE(o.getoond, (QStringList{pdf, "Overzicht meststoffen"}));
        QVERIFY(PdfTekst(pdf).contains(QLatin1String("Kalksalpeter 1")));
        // The title inside the PDF comes from documentNaam, which Rapport sets to the same text as
        // the caption.
        QVERIFY(PdfTekst(pdf, "pdfinfo")
                    .contains(QRegularExpression(QStringLiteral("Title: +Overzicht meststoffen"))));

        o.opties.btnEmail->click();
        QCOMPARE(o.gemaild.size(), 1);
        QCOMPARE(o.gemaild[0], (QStringList{"xdg-email", "--utf8", "--subject", "Schema meststoffenprogramma",
                                            "--attach", pdf}));
        QVERIFY(PdfTekst(pdf).contains(QLatin1String("Kalksalpeter 2"))); // built afresh
        QVERIFY(o.meldingen.gezien.empty());

        // A mail program that cannot take it: the message names the kept file.
        o.opties.FMailStarter = [](const QString&, const QStringList&) { return -1; };
        o.opties.btnEmail->click();
        QCOMPARE(o.meldingen.gezien.size(), size_t(1));
        const QString melding = QString::fromStdString(o.meldingen.gezien[0].tekst);
        QVERIFY2(melding.contains(QLatin1String("xdg-email")) && melding.contains(pdf), qPrintable(melding));
    }

    // With the RTF marker "Print Acrobat R" hands the RTF to the desktop's program, not to the PDF
    // viewer; where none opens it, a notice says where the file was written.
    void rtfGeopend() {
        Omgeving o;
        Maak(QDir(o.map.path()).filePath(QStringLiteral("PRINTRTF.$$$")));
        QStringList geopend;
        bool lukt = true;
        // Captures lukt by reference, so setting it to false further down makes the same hook
        // refuse.
        o.opties.FOpenMetBureaublad = [&](const QString& b) {
            geopend << b;
            return lukt;
        };
        o.opties.btnAcrobat->click();
        const QString rtf = o.Bestand(QStringLiteral("2026-12-15 103005.rtf"));
        QCOMPARE(geopend, QStringList{rtf});
        QVERIFY(o.getoond.isEmpty());
        QVERIFY(o.meldingen.gezien.empty());
        QFile f(rtf);
        QVERIFY(f.open(QIODevice::ReadOnly) && f.readAll().contains("Kalksalpeter 1"));

        lukt = false;
        // A second later gives the next export a name of its own, so the path in the notice cannot
        // be that of the first file.
        o.opties.FKlok = [] { return cNu.addSecs(1); };
        o.opties.btnAcrobat->click();
        QCOMPARE(o.meldingen.gezien.size(), size_t(1));
        const QString tekst = QString::fromStdString(o.meldingen.gezien[0].tekst);
        QVERIFY2(tekst.contains(o.Bestand(QStringLiteral("2026-12-15 103006.rtf"))), qPrintable(tekst));
        QVERIFY(o.getoond.isEmpty());
    }

    // The desktop's opener found but failing (exit status not 0): the notice still says where the
    // file is, as for the mail route.
    void rtfOpenerFaalt() {
        Omgeving o;
        Maak(QDir(o.map.path()).filePath(QStringLiteral("PRINTRTF.$$$")));
        QTemporaryDir bin;
        const QString stub = bin.filePath(QStringLiteral("xdg-open"));
        {
            QFile f(stub);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\nexit 4\n");
        }
        QVERIFY(QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray pad = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + pad);
        const auto terug = qScopeGuard([&] { qputenv("PATH", pad); });
        o.opties.btnAcrobat->click();
        QCOMPARE(o.meldingen.gezien.size(), size_t(1));
        const QString tekst = QString::fromStdString(o.meldingen.gezien[0].tekst);
        QVERIFY2(tekst.contains(o.Bestand(QStringLiteral("2026-12-15 103005.rtf"))), qPrintable(tekst));
    }

    void voorbeeldEnPrinten() {
        Omgeving o;
        const QString uit = o.map.filePath(QStringLiteral("papier.pdf"));
        // The preview draws the report with the document name.
        bool getoond = false;
        // Takes the place of showing the preview window. Emitting paintRequested by hand makes the
        // report draw itself on a printer that writes a PDF, which can then be read back.
        o.opties.FToonVoorbeeld = [&](QPrintPreviewDialog& dlg) {
            getoond = true;
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(uit);
            emit dlg.paintRequested(&printer);
        };
        o.opties.btnScherm->click();
        QVERIFY(getoond);
        QVERIFY(PdfTekst(uit).contains(QLatin1String("Kalksalpeter 1")));
        // Removed so that a file at this path later on can only come from the print button.
        QVERIFY(QFile::remove(uit));

        // Print direct: a cancelled printer dialog prints nothing; an accepted one prints.
        QString jobNaam;
        // Returning false stands for Cancel. The output is still pointed at the PDF first, so a
        // job printed in spite of the cancel would leave a file and fail the check below.
        o.opties.FToonPrintDialoog = [&](QPrintDialog& dlg) {
            jobNaam = dlg.printer()->docName();
            dlg.printer()->setOutputFormat(QPrinter::PdfFormat);
            dlg.printer()->setOutputFileName(uit);
            return false;
        };
        o.opties.btnPrint->click();
        QCOMPARE(jobNaam, QStringLiteral("Overzicht meststoffen"));
        QVERIFY(!QFile::exists(uit));
        // Kept as a copy, because a new hook that called FToonPrintDialoog would call itself
        // without end.
        auto weiger = o.opties.FToonPrintDialoog;
        o.opties.FToonPrintDialoog = [&](QPrintDialog& dlg) {
            weiger(dlg);
            return true;
        };
        o.opties.btnPrint->click();
        // The preview was build 1, the cancelled print build 2 and this one build 3, so a
        // cancelled print builds the report too.
        QVERIFY(PdfTekst(uit).contains(QLatin1String("Kalksalpeter 3")));
        QVERIFY(o.meldingen.gezien.empty());
        QVERIFY(o.getoond.isEmpty() && o.gemaild.isEmpty());
    }
};

// The test's second user (tweeGebruikers) runs this same program with cKindVlag: one export into
// its own default folder, the file's path on standard output.
int main(int argc, char** argv) {
    // Handled before Qt Test sees the arguments, since the flag is not one of its options. The
    // count of 3 is the program, the flag and the program folder.
    if (argc == 3 && qstrcmp(argv[1], cKindVlag) == 0) {
        QApplication app(argc, argv);
        const ExportUitkomst u =
            ExporteerRapport(Rapport(QStringLiteral("tweede gebruiker")), QStringLiteral("TOMAAT"),
                             QString::fromLocal8Bit(argv[2]));
        // Path or error text goes to the same stream; the exit code tells the parent which of the
        // two it received.
        QTextStream(stdout) << (u.ok ? u.bestand : u.fout) << Qt::endl;
        return u.ok ? 0 : 1;
    }
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TstExport tc;
    // The result of qExec becomes the exit code: 0 when all tests passed, otherwise not 0.
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_export.moc"
