// The report description: one page drawn the same on any device, PDF written whole or not at all.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "Rapport.h"
#include "RapportKop.h"

namespace {

// Builds the sample that the PDF tests export: one body line per page, numbered from 1, so a lost
// or repeated page shows in the text. The y that VoegRapportKopToe returns is where the body may
// start, so the header has to go in before the text.
RapportDocument Voorbeeld(int paginas) {
    RapportDocument doc;
    doc.documentNaam = QStringLiteral("Overzicht meststoffen");
    RapportKop kop;
    kop.bedrijfsNaam = QStringLiteral("Kwekerij De Tuinder");
    kop.adres = QStringLiteral("Glasweg 1");
    kop.titel = QStringLiteral("Overzicht bemesting");
    kop.versie = QStringLiteral("4.20");
    kop.controleerRegel = true;
    kop.contactRegel = QStringLiteral("Contact");
    for (int i = 0; i < paginas; ++i) {
        RapportPagina& p = doc.nieuwePagina();
        double y = VoegRapportKopToe(p, kop, doc.breedte());
        p.tekst(0, y, QStringLiteral("Kalksalpeter vlb %1").arg(i + 1), 10);
        VoegRapportVoetToe(p, kop, doc.breedte(), doc.hoogte());
    }
    return doc;
}

// Bounding box of everything that is not white.
QRect Inkt(const QImage& beeld) {
    // An empty rectangle means no dark pixel was found. The limit at half lightness leaves out the
    // pale edge pixels of smoothed glyphs, which would otherwise widen the box by an amount that
    // differs per resolution.
    QRect r;
    for (int y = 0; y < beeld.height(); ++y)
        for (int x = 0; x < beeld.width(); ++x)
            if (beeld.pixelColor(x, y).lightness() < 128)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Needs the pdftotext tool on the path; the last "-" sends its output to stdout. If the tool does
// not start, the result is an empty string and the text checks of the caller fail.
QString PdfTekst(const QString& bestand) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), bestand, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Layout is measured on pictures from RapportPaginaAlsAfbeelding, content on the file that
// SchrijfRapportPdf writes, read back by an outside tool. The failure tests look at the folder
// afterwards as well as at the return value.
class TstRapport : public QObject {
    Q_OBJECT
private slots:
    void paginaMaat() {
        RapportDocument doc;
        // A4 at 96 dpi is about 794 by 1123 pixels, so some 68 go off each direction: 794 - 68 =
        // 726, and in landscape 1123 - 68 = 1055, just under that before rounding. The width
        // follows the orientation at the moment of the call.
        QCOMPARE(qRound(doc.breedte()), 726);
        doc.orientatie = QPageLayout::Landscape;
        QCOMPARE(qRound(doc.breedte()), 1054);
    }

    // Text scales with the page like lines do: the same page at twice the dpi has all its ink at
    // twice the coordinates.
    void schaaltMetDeResolutie() {
        RapportDocument doc;
        RapportPagina& p = doc.nieuwePagina();
        p.tekst(100, 100, QStringLiteral("NO3-  12,50"), 14, true);
        const QRect r1 = Inkt(RapportPaginaAlsAfbeelding(doc, 0, 96));
        const QRect r2 = Inkt(RapportPaginaAlsAfbeelding(doc, 0, 192));
        // Two empty rectangles would pass both scale checks below, as 0 - 2 * 0 is 0.
        QVERIFY(!r1.isEmpty());
        // A few pixels of slack, because glyph edges are rounded to whole pixels at each
        // resolution separately.
        QVERIFY2(qAbs(r2.width() - 2 * r1.width()) <= 4,
                 qPrintable(QStringLiteral("%1 %2").arg(r1.width()).arg(r2.width())));
        QVERIFY(qAbs(r2.left() - 2 * r1.left()) <= 3);
        // 14 pt is about 19 px high at 96 dpi; a glyph box far off means the point size is wrong.
        QVERIFY2(r1.height() > 8 && r1.height() < 24, qPrintable(QString::number(r1.height())));
    }

    void rechtsUitgelijndEindigtAanDeRand() {
        RapportDocument doc;
        RapportPagina& p = doc.nieuwePagina();
        p.tekst(0, 10, QStringLiteral("3,70"), 10, false, 300, Qt::AlignRight | Qt::AlignTop);
        const QRect r = Inkt(RapportPaginaAlsAfbeelding(doc, 0, 96));
        // The box runs from 0 to 300. The last glyph may leave a little white before the edge, but
        // left-aligned text this short would end far below 290.
        QVERIFY2(r.right() <= 300 && r.right() >= 290, qPrintable(QString::number(r.right())));
    }

    void pdfBevatKopVoetEnPaginas() {
        QTemporaryDir map;
        const QString bestand = map.filePath(QStringLiteral("rapport.pdf"));
        QString fout;
        QVERIFY2(SchrijfRapportPdf(Voorbeeld(2), bestand, &fout), qPrintable(fout));
        const QString tekst = PdfTekst(bestand);
        for (const char* s : {"Kwekerij De Tuinder", "Glasweg 1", "Overzicht bemesting",
                              "Printdatum:", "===>>CONTROLEER UW BEREKENING<<===", "Versie 4.20",
                              "Kalksalpeter vlb 1", "Kalksalpeter vlb 2"})
            QVERIFY2(tekst.contains(QLatin1String(s)), s);
        // pdftotext closes each page with a form feed, so two pages give two.
        QCOMPARE(tekst.count(QChar(u'\f')), 2);
        // MESTSTOF_SCHERMAFDRUK=map keeps a picture of the first page to look at.
        const QString afdruk = qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK");
        if (!afdruk.isEmpty())
            RapportPaginaAlsAfbeelding(Voorbeeld(1), 0, 96).save(afdruk + QStringLiteral("/rapport-kop.png"));
        // Nothing but the PDF itself is left in the folder.
        QCOMPARE(QDir(map.path()).entryList(QDir::Files), QStringList{QStringLiteral("rapport.pdf")});
    }

    void mislukteExportLaatOudBestandHeel() {
        if (geteuid() == 0)
            QSKIP("as root a read-only folder can still be written");
        QTemporaryDir map;
        const QString bestand = map.filePath(QStringLiteral("rapport.pdf"));
        {
            QFile f(bestand);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("OUD");
        }
        // Only the folder is locked; the file itself stays writable. An export that opened the old
        // file in place would therefore succeed and wipe "OUD", which is what this test must
        // catch.
        QFile::setPermissions(map.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QString fout;
        QVERIFY(!SchrijfRapportPdf(Voorbeeld(1), bestand, &fout));
        // QTemporaryDir needs write access again to delete its contents at the end of the test.
        QFile::setPermissions(map.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(fout.contains(QLatin1String("kon niet worden geschreven")));
        QFile f(bestand);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("OUD"));
    }

    void mislukteExportLaatNietsAchter_data() {
        QTest::addColumn<bool>("leeg");
        QTest::addColumn<QString>("naam");
        QTest::newRow("geen pagina's") << true << QStringLiteral("leeg.pdf");
        // The folder "weg" is never made, so the target cannot be created.
        QTest::newRow("map bestaat niet") << false << QStringLiteral("weg/rapport.pdf");
    }
    void mislukteExportLaatNietsAchter() {
        QFETCH(bool, leeg);
        QFETCH(QString, naam);
        QTemporaryDir map;
        const QString bestand = map.filePath(naam);
        QString fout;
        QVERIFY(!SchrijfRapportPdf(leeg ? RapportDocument{} : Voorbeeld(1), bestand, &fout));
        QVERIFY(!fout.isEmpty());
        QVERIFY(!QFile::exists(bestand));
        QVERIFY(QDir(map.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    }
};

QTEST_MAIN(TstRapport)
#include "tst_rapport.moc"
