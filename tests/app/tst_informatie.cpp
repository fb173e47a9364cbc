// The information documents: the menus built from the Informatie folder, the captions made from
// file names, choosing an item, and the viewer with its two messages.
#include "InformatieDocumenten.h"
#include "Meldingen.h"
#include "ProgrammaMap.h"
#include "TfInfoblad.h"
#include "TfMAIN.h"
#include "helper_map.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfView>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A one-page PDF with one line of text.
bool MaakPdf(const QString& pad, const QString& tekst = QStringLiteral("Blad")) {
    // Neither QPdfWriter nor QFile makes missing folders, so the parents are created first; mkpath
    // also succeeds when they exist. Callers can therefore name a deep path in one go.
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QPdfWriter pdf(pad);
    QPainter p;
    // begin fails when the writer cannot open its output file, for instance in a folder that may
    // not be written to.
    if (!p.begin(&pdf))
        return false;
    // The position is in device units: at the writer's default of 1200 dots per inch, (300, 600)
    // lies a quarter inch from the left and half an inch down.
    p.drawText(QPointF(300, 600), tekst);
    // Ending the painter completes the PDF and closes it, so a caller can load the file as soon as
    // this returns.
    return p.end();
}

// Writes the bytes as they are, for files that must not be a proper PDF. The QFile closes itself
// on leaving the function, so the content is on disk before the caller goes on.
bool MaakBestand(const QString& pad, const QByteArray& inhoud) {
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    // The write is tried only after a successful open; it returns -1 on an error, which never
    // equals a size.
    return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
}

// The message texts in the order they were given. Comparing the whole list with an expected one
// checks the number of messages as well as their wording.
QStringList Teksten(const GescripteMeldingen& m) {
    QStringList t;
    for (const Melding& mld : m.gezien)
        t << QString::fromStdString(mld.tekst);
    return t;
}

// The items of a menu as the user sees them; a submenu as "name >", a separator as "-".
QStringList Items(const QMenu* menu) {
    QStringList t;
    // A disabled item gets " [uit]" behind its text, so an expected list without that suffix also
    // proves that its items are enabled.
    for (QAction* a : menu->actions())
        t << (a->isSeparator() ? QStringLiteral("-")
                               : a->text() + (a->menu() ? QStringLiteral(" >") : QString()) +
                                     (a->isEnabled() ? QString() : QStringLiteral(" [uit]")));
    return t;
}

// Searches the direct children only and gives nullptr when no submenu has this title. The menu
// passed in must not be null.
QMenu* Submenu(const QMenu* menu, const QString& titel) {
    for (QAction* a : menu->actions())
        if (a->menu() && a->text() == titel)
            return a->menu();
    return nullptr;
}

// Compares the raw action text, in which a visible ampersand is doubled: the manual is found as
// "Mest && Water". The first match wins; nullptr if there is none.
QAction* Item(const QMenu* menu, const QString& tekst) {
    for (QAction* a : menu->actions())
        if (a->text() == tekst)
            return a;
    return nullptr;
}

// A documents folder as a grower may leave it: folder names in other case than the program uses,
// a hidden file, a subfolder among the files, one submenu folder missing altogether.
void VulInformatie(const QString& map) {
    const QString bladen = map + QStringLiteral("/Informatie/VEILIGHEIDSBLADEN");
    // QVERIFY does a bare return on failure, so this helper has to be void, and a failure here
    // ends only the helper, not the test that called it.
    QVERIFY(MaakPdf(bladen + QStringLiteral("/Kalksalpeter.PDF")));
    // Neither this file nor the folder Oud below may turn up in the menu; menus() expects just
    // "Kalksalpeter" ahead of the submenus.
    QVERIFY(MaakPdf(bladen + QStringLiteral("/.verborgen.pdf")));
    QVERIFY(QDir().mkpath(bladen + QStringLiteral("/Oud")));
    QVERIFY(MaakPdf(bladen + QStringLiteral("/meststoffen VAST/MSDS Kalksalpeter.pdf")));
    QVERIFY(MaakPdf(bladen + QStringLiteral("/meststoffen VAST/MSDS Bitterzout Van Osdana.pdf")));
    QVERIFY(MaakPdf(bladen + QStringLiteral("/Meststoffen vloeibaar/MSDS Salpeterzuur.Pdf")));
    QVERIFY(MaakPdf(bladen + QStringLiteral("/Sporen vast/MSDS Borax [2014].pdf")));
    const QString handleiding = map + QStringLiteral("/Informatie/meststoffenhandleiding");
    // Created in an order that is neither the expected menu order (Mest & Water, C, B, A) nor its
    // reverse, so a menu that merely followed creation order would fail.
    for (const char* naam : {"B.pdf", "C.pdf", "A.pdf", "Mest & Water.pdf"})
        QVERIFY(MaakPdf(handleiding + QLatin1Char('/') + QLatin1String(naam)));
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls each _data slot to supply
// the rows of its test. The class has no fields: every test that needs folders builds them in its
// own temporary directory, so no test relies on an earlier one. The caption rule and the folder
// search are tested directly, the rest mainly through the menus and the viewer hook of a main
// window that is constructed but not started.
class TstInformatie : public QObject {
    Q_OBJECT
private slots:
    void bladCaption_data();
    void bladCaption();
    void informatieMap();
    void installatieEnEigen();
    void menus();
    void kiezen_data();
    void kiezen();
    void verwijderdNaStart();
    void beschadigdePdf();
    void geenInformatie();
    void voorbeelddocumenten();
};

void TstInformatie::bladCaption_data() {
    QTest::addColumn<QString>("bestand");
    QTest::addColumn<QString>("caption");
    QTest::newRow("MSDS") << "MSDS Kalksalpeter.pdf"
                          << "Kalksalpeter";
    // The cut at "[" leaves "Kalksalpeter " with a space at its end, which is trimmed as well.
    QTest::newRow("[ weg") << "MSDS Kalksalpeter [2014].pdf"
                           << "Kalksalpeter";
    QTest::newRow(".PDF") << "Kalksalpeter.PDF"
                          << "Kalksalpeter";
    // Only the endings ".pdf" and ".PDF" are removed; mixed case stays in the caption.
    QTest::newRow(".Pdf blijft") << "Kalksalpeter.Pdf"
                                 << "Kalksalpeter.Pdf";
    // Both endings go, not just the last one.
    QTest::newRow(".PDF dan .pdf") << "Borax.PDF.pdf"
                                   << "Borax";
    // The search for "MSDS" is case-sensitive, so here only the ending is removed.
    QTest::newRow("msds klein") << "msds Borax.pdf"
                                << "msds Borax";
    // The cut is made after the first "MSDS"; a second one is ordinary text and stays.
    QTest::newRow("na eerste MSDS") << "Blad MSDS Borax MSDS.pdf"
                                    << "Borax MSDS";
    QTest::newRow("Van Osdana") << "Handleiding Van Osdana 2014.pdf"
                                << "Handleiding";
    QTest::newRow("van osdana klein") << "Handleiding van osdana.pdf"
                                      << "Handleiding van osdana";
    QTest::newRow("backslashes") << "Oud\\Sub\\ MSDS Borax.pdf"
                                 << "Borax";
    // The caption keeps a single ampersand. Doubling it is a matter for the menu text alone: the
    // viewer's title shows it once.
    QTest::newRow("ampersand") << "Mest & Water.pdf"
                               << "Mest & Water";
    QTest::newRow("spaties") << "  Borax  .pdf"
                             << "Borax";
    // Nothing stands before the "[", so an empty caption is a valid result.
    QTest::newRow("alleen [") << "[2014] Borax.pdf"
                              << "";
    QTest::newRow("geen pdf") << "Lees mij.txt"
                              << "Lees mij.txt";
    // After a backslash and after "MSDS" at most 100 characters are kept.
    QTest::newRow("MSDS 100 tekens") << "MSDS " + QString(150, u'x') + ".pdf" << QString(99, u'x');
    // All 100 characters kept here are a y. In the row above, the space after "MSDS" takes one of
    // the 100 and is trimmed afterwards, which leaves 99, and the ".pdf" falls outside the part
    // kept.
    QTest::newRow("backslash 100 tekens") << "\\" + QString(120, u'y') << QString(100, u'y');
}

void TstInformatie::bladCaption() {
    QFETCH(QString, bestand);
    QFETCH(QString, caption);
    QCOMPARE(BladCaption(bestand), caption);
}

void TstInformatie::informatieMap() {
    // The steps below add to one folder tree, so each expectation depends on the folders made
    // before it and the order of the steps cannot be changed freely.
    QTemporaryDir tmp;
    const QString programma = tmp.filePath(QStringLiteral("programma"));
    const QString bin = tmp.filePath(QStringLiteral("usr/bin"));
    const QString share = tmp.filePath(QStringLiteral("usr/share/meststof/Informatie"));
    QVERIFY(QDir().mkpath(programma) && QDir().mkpath(bin));
    // None anywhere.
    QCOMPARE(ZoekInformatieMappen(programma, bin), QStringList());
    // The installed one beside the executable's share folder.
    QVERIFY(QDir().mkpath(share));
    // Paths are compared as text, so the expected one is brought to its clean form, without "." or
    // ".." parts.
    QCOMPARE(ZoekInformatieMappen(programma, bin), QStringList{QDir::cleanPath(share)});
    // The build's one beside the executable takes the place of the share folder's.
    QVERIFY(QDir().mkpath(bin + QStringLiteral("/Informatie")));
    QCOMPARE(ZoekInformatieMappen(programma, bin), QStringList{bin + QStringLiteral("/Informatie")});
    // The program folder's own, in whatever case, comes after the installed one.
    QVERIFY(QDir().mkpath(programma + QStringLiteral("/INFORMATIE")));
    // The order counts: documents from a later folder replace those of an earlier one. The path
    // keeps the spelling found on disk, here in capitals.
    QCOMPARE(ZoekInformatieMappen(programma, bin),
             (QStringList{bin + QStringLiteral("/Informatie"), programma + QStringLiteral("/INFORMATIE")}));
    // A program folder that is the executable's folder names it once.
    QCOMPARE(ZoekInformatieMappen(bin, bin), QStringList{bin + QStringLiteral("/Informatie")});
    // A file of that name is no documents folder.
    QVERIFY(QDir(programma + QStringLiteral("/INFORMATIE")).removeRecursively());
    // The folder had to be removed first; left in place it would still be found, and the answer
    // would keep two entries.
    QVERIFY(MaakBestand(programma + QStringLiteral("/Informatie"), "geen map"));
    QCOMPARE(ZoekInformatieMappen(programma, bin), QStringList{bin + QStringLiteral("/Informatie")});
}

// The installed documents and the user's own together: a sheet the installation gains after the
// first start shows; the user's folder adds documents and replaces one of the same name.
void TstInformatie::installatieEnEigen() {
    QTemporaryDir tmp;
    const QString bin = tmp.filePath(QStringLiteral("usr/bin"));
    const QString share = tmp.filePath(QStringLiteral("usr/share/meststof/Informatie/Veiligheidsbladen"));
    const QString eigen = tmp.filePath(QStringLiteral("thuis/Informatie/veiligheidsbladen"));
    QVERIFY(QDir().mkpath(bin));
    // This sheet and the user's "MSDS kalksalpeter.PDF" differ in the case of both name and
    // ending, yet count as the same document.
    QVERIFY(MaakPdf(share + QStringLiteral("/Meststoffen vast/MSDS Kalksalpeter.pdf"), QStringLiteral("geinstalleerd")));
    QVERIFY(MaakPdf(share + QStringLiteral("/Meststoffen vast/MSDS Bitterzout.pdf")));
    QVERIFY(MaakPdf(eigen + QStringLiteral("/meststoffen VAST/MSDS kalksalpeter.PDF"), QStringLiteral("eigen")));
    QVERIFY(MaakPdf(eigen + QStringLiteral("/meststoffen VAST/MSDS Zwavelzure kali.pdf")));
    // Searches the folders and builds the menus afresh, as a new start would, and reduces one
    // submenu to pairs of caption and folder. The folder comes from the file path in the action's
    // data and tells whose copy was taken. The menus have no parent, so they are deleted by hand;
    // the pairs are copies and outlive them.
    const auto bouw = [&] {
        auto* bladen = new QMenu;
        auto* help = new QMenu;
        QAction* disclaimer = help->addAction(QStringLiteral("&Disclaimer"));
        BouwDocumentMenus(ZoekInformatieMappen(tmp.filePath(QStringLiteral("thuis")), bin), *bladen, *help,
                          disclaimer, {});
        QList<QPair<QString, QString>> items;
        for (QAction* a : Submenu(bladen, QStringLiteral("Vaste meststoffen"))->actions())
            items << qMakePair(a->text(), QFileInfo(a->data().toString()).absolutePath());
        delete bladen;
        delete help;
        return items;
    };
    const QString vast = QDir::cleanPath(share + QStringLiteral("/Meststoffen vast"));
    const QString eigenVast = QDir::cleanPath(eigen + QStringLiteral("/meststoffen VAST"));
    QList<QPair<QString, QString>> items = bouw();
    // Four files give three items, because the user's kalksalpeter takes the place of the
    // installed one.
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0].first, QStringLiteral("Bitterzout"));
    QCOMPARE(items[0].second, vast);
    // The small k shows that the caption comes from the user's file. Its place in the middle shows
    // that sorting ignores case: by character code it would come after "Zwavelzure kali".
    QCOMPARE(items[1].first, QStringLiteral("kalksalpeter"));
    QCOMPARE(items[1].second, eigenVast);
    QCOMPARE(items[2].first, QStringLiteral("Zwavelzure kali"));

    // A package update lays a new sheet in the installed folder: the next start shows it.
    QVERIFY(MaakPdf(share + QStringLiteral("/Meststoffen vast/MSDS Monokalifosfaat.pdf")));
    items = bouw();
    QCOMPARE(items.size(), 4);
    // The new sheet is sorted in among the others, between the user's two, rather than added at
    // the end.
    QCOMPARE(items[2].first, QStringLiteral("Monokalifosfaat"));
    QCOMPARE(items[2].second, vast);
}

void TstInformatie::menus() {
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    // The folder has to be filled before the window is constructed, because the constructor
    // already builds the menus.
    VulInformatie(map);
    GescripteMeldingen m;
    TfMAIN w(map, m);

    QVERIFY(w.mnuVeiligheidsbladen->isEnabled());
    // Files lying directly in the folder come before the four submenus, and the submenus are there
    // whether or not their folder exists.
    QCOMPARE(Items(w.mnuVeiligheidsbladen),
             (QStringList{"Kalksalpeter", "Vloeibare meststoffen >", "Vaste meststoffen >",
                          "Vloeibare sporen >", "Vaste sporen >"}));
    QCOMPARE(Items(Submenu(w.mnuVeiligheidsbladen, QStringLiteral("Vaste meststoffen"))),
             (QStringList{"Bitterzout", "Kalksalpeter"}));
    // A ".Pdf" file is accepted as a document although the caption rule does not cut its ending.
    QCOMPARE(Items(Submenu(w.mnuVeiligheidsbladen, QStringLiteral("Vloeibare meststoffen"))),
             QStringList{"Salpeterzuur.Pdf"});
    // The folder Sporen vloeibaar does not exist: an empty submenu and not a word about it.
    QCOMPARE(Items(Submenu(w.mnuVeiligheidsbladen, QStringLiteral("Vloeibare sporen"))), QStringList());
    QCOMPARE(Items(Submenu(w.mnuVeiligheidsbladen, QStringLiteral("Vaste sporen"))), QStringList{"Borax"});
    // Manuals after "&Disclaimer" and its line, each later one before the earlier; the ampersand shows.
    const QStringList help = Items(w.mnuHelp);
    // Only the first seven items are compared, up to and including "&Over..."; whatever follows in
    // the Help menu is left open.
    QCOMPARE(help.mid(0, 7), (QStringList{"&Disclaimer", "-", "Mest && Water", "C", "B", "A", "&Over..."}));
    QVERIFY(m.gezien.empty());
}

void TstInformatie::kiezen_data() {
    QTest::addColumn<QString>("submenu"); // empty: "&Veiligheidsbladen" itself; "Help": the Help menu
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("bestand"); // relative to Informatie
    QTest::addColumn<QString>("caption");
    QTest::newRow("MSDS in Meststoffen vast") << "Vaste meststoffen"
                                              << "Kalksalpeter"
                                              << "VEILIGHEIDSBLADEN/meststoffen VAST/MSDS Kalksalpeter.pdf"
                                              << "Kalksalpeter";
    // "Kalksalpeter" occurs both here and in the submenu of solid fertilisers. The two items share
    // a caption but must each open their own file.
    QTest::newRow(".PDF direct in Veiligheidsbladen") << ""
                                                      << "Kalksalpeter"
                                                      << "VEILIGHEIDSBLADEN/Kalksalpeter.PDF"
                                                      << "Kalksalpeter";
    // The name the caption rule cut short still opens the item's own file.
    QTest::newRow("[2014] afgeknipt") << "Vaste sporen"
                                      << "Borax"
                                      << "VEILIGHEIDSBLADEN/Sporen vast/MSDS Borax [2014].pdf"
                                      << "Borax";
    QTest::newRow("Van Osdana afgeknipt")
        << "Vaste meststoffen"
        << "Bitterzout"
        << "VEILIGHEIDSBLADEN/meststoffen VAST/MSDS Bitterzout Van Osdana.pdf"
        << "Bitterzout";
    QTest::newRow(".Pdf") << "Vloeibare meststoffen"
                          << "Salpeterzuur.Pdf"
                          << "VEILIGHEIDSBLADEN/Meststoffen vloeibaar/MSDS Salpeterzuur.Pdf"
                          << "Salpeterzuur.Pdf";
    QTest::newRow("ampersand in handleiding") << "Help"
                                              << "Mest && Water"
                                              << "meststoffenhandleiding/Mest & Water.pdf"
                                              << "Mest & Water";
    QTest::newRow("handleiding") << "Help"
                                 << "B"
                                 << "meststoffenhandleiding/B.pdf"
                                 << "B";
}

void TstInformatie::kiezen() {
    QFETCH(QString, submenu);
    QFETCH(QString, item);
    QFETCH(QString, bestand);
    QFETCH(QString, caption);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    VulInformatie(map);
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QStringList getoond;
    // The hook takes the place of the modal run, so trigger() returns without anyone having to
    // close the dialog, and title, path and load state are recorded on the way.
    w.FToonInfoblad = [&](TfInfoblad& dlg) {
        dlg.show();
        getoond << dlg.windowTitle() << dlg.cPDFFilename << (dlg.Geladen() ? "geladen" : "niet geladen");
        dlg.close();
    };
    const QMenu* menu = submenu == QLatin1String("Help") ? w.mnuHelp
                        : submenu.isEmpty()              ? w.mnuVeiligheidsbladen
                                                         : Submenu(w.mnuVeiligheidsbladen, submenu);
    // Item and Submenu dereference the menu they are given, so a missing one has to stop the test
    // here.
    QVERIFY(menu);
    QAction* a = Item(menu, item);
    QVERIFY(a);
    a->trigger();
    // Exactly one group of three proves that the viewer opened once. The path is compared as text,
    // so the rows spell the folders as VulInformatie made them.
    QCOMPARE(getoond, (QStringList{caption, map + QStringLiteral("/Informatie/") + bestand, "geladen"}));
    // A load error is reported only once the viewer is up, so pending events are handled before
    // concluding that there was no message.
    QCoreApplication::processEvents();
    QCOMPARE(Teksten(m), QStringList());
}

void TstInformatie::verwijderdNaStart() {
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    VulInformatie(map);
    GescripteMeldingen m;
    TfMAIN w(map, m);
    int iGetoond = 0;
    w.FToonInfoblad = [&](TfInfoblad&) { ++iGetoond; };
    // The menus exist by now, so the item stays although its file is gone; the check has to happen
    // at the moment of choosing.
    QVERIFY(QFile::remove(
        map + QStringLiteral("/Informatie/VEILIGHEIDSBLADEN/meststoffen VAST/MSDS Kalksalpeter.pdf")));
    Item(Submenu(w.mnuVeiligheidsbladen, QStringLiteral("Vaste meststoffen")), QStringLiteral("Kalksalpeter"))
        ->trigger();
    QCOMPARE(iGetoond, 0);
    // The message names the caption, not the file. This comparison also guarantees that element 0
    // exists for the next check.
    QCOMPARE(Teksten(m), QStringList{"Gegevens mbt Kalksalpeter niet gevonden."});
    QVERIFY(m.gezien[0].icoon == MeldIcoon::Fout && m.gezien[0].knoppen == MeldKnoppen::Ok);
    // The same for a report path handed in by the print options.
    w.ShowBladen(tmp.filePath(QStringLiteral("weg.pdf")), QStringLiteral("Overzicht meststoffen"));
    // value(1) gives an empty string when the second message is missing, so the comparison fails
    // normally instead of reading past the end of the list.
    QCOMPARE(Teksten(m).value(1), QStringLiteral("Gegevens mbt Overzicht meststoffen niet gevonden."));
    QCOMPARE(iGetoond, 0);
}

void TstInformatie::beschadigdePdf() {
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    // The header is that of a real PDF, but the catalog refers to an object 2 that does not exist
    // and the rest is plain text. The file is therefore found and opened in the viewer, and only
    // loading it fails.
    QVERIFY(MaakBestand(map + QStringLiteral("/Informatie/Veiligheidsbladen/Sporen vast/MSDS Borax.pdf"),
                        "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >>\nstukgegaan"));
    GescripteMeldingen m;
    TfMAIN w(map, m);
    // Filled in by the timer's function and checked after the dialog has closed, since a failed
    // check inside a lambda returns from that lambda only.
    bool lZichtbaarNaMelding = false, lGesloten = false;
    // The real modal run: the message comes once the viewer is up, the viewer stays until "&Sluiten".
    w.FToonInfoblad = [&](TfInfoblad& dlg) {
        // Set before exec(), which blocks until the dialog closes; the function then runs inside
        // the dialog's own event loop.
        QTimer::singleShot(0, &dlg, [&] {
            // Keeps handling events until the message has arrived or the time limit has passed, so
            // the test does not depend on when exactly it comes.
            QTRY_COMPARE(Teksten(m), QStringList{"Kan PDF niet laden"});
            lZichtbaarNaMelding = dlg.isVisible() && !dlg.Geladen() && dlg.document()->pageCount() == 0;
            QCOMPARE(dlg.btnSluiten->text(), QStringLiteral("&Sluiten"));
            dlg.btnSluiten->click();
            lGesloten = !dlg.isVisible();
            // If the button did not close the dialog, this does, so that exec() returns. The
            // outcome was recorded one step earlier and still fails the test.
            if (dlg.isVisible())
                dlg.reject();
        });
        dlg.exec();
    };
    Item(Submenu(w.mnuVeiligheidsbladen, QStringLiteral("Vaste sporen")), QStringLiteral("Borax"))->trigger();
    QVERIFY(lZichtbaarNaMelding);
    QVERIFY(lGesloten);
    // Closing the viewer has not added a second message.
    QCOMPARE(Teksten(m), QStringList{"Kan PDF niet laden"});
}

void TstInformatie::geenInformatie() {
    // No documents folder in the program folder nor beside this test program: empty submenus,
    // a Help menu as it was, and no message.
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QCOMPARE(w.FInformatieMappen, QStringList());
    QCOMPARE(Items(w.mnuVeiligheidsbladen), (QStringList{"Vloeibare meststoffen >", "Vaste meststoffen >",
                                                         "Vloeibare sporen >", "Vaste sporen >"}));
    // The comparison above showed every item to be a submenu, so menu() is not null here.
    for (QAction* a : w.mnuVeiligheidsbladen->actions())
        QVERIFY(a->menu()->isEmpty());
    QCOMPARE(Items(w.mnuHelp).mid(0, 3), (QStringList{"&Disclaimer", "-", "&Over..."}));
    QVERIFY(m.gezien.empty());
}

void TstInformatie::voorbeelddocumenten() {
    // The documents the build lays beside the program: every one a readable PDF marked as an
    // example, and every menu gets some.
    const QString informatie = QDir::cleanPath(QStringLiteral(MESTSTOF_INSTALL_DIR "/../Informatie"));
    // Stops with the path in the output when the example documents have not been built.
    QVERIFY2(QFileInfo(informatie).isDir(), qPrintable(informatie));
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    QVERIFY(KopieerMap(informatie, map + QStringLiteral("/Informatie")));
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QCOMPARE(Items(w.mnuVeiligheidsbladen).mid(0, 2),
             (QStringList{"Opslag van zuren en logen", "Veilig werken met meststoffen"}));
    // The loose documents have no submenu and are skipped; each of the four submenus must hold at
    // least two.
    for (QAction* a : w.mnuVeiligheidsbladen->actions())
        if (a->menu())
            QVERIFY2(a->menu()->actions().size() >= 2, qPrintable(a->text()));
    QCOMPARE(Items(Submenu(w.mnuVeiligheidsbladen, QStringLiteral("Vaste meststoffen"))),
             (QStringList{"Bitterzout", "Kalisalpeter", "Kalksalpeter", "Monokalifosfaat"}));
    QCOMPARE(Items(w.mnuHelp).value(2), QStringLiteral("Handleiding meststoffenprogramma"));

    int iBestanden = 0;
    // Walks the source folder, subfolders included, not the copy in the temporary program folder.
    QDirIterator it(informatie, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = it.next();
        QPdfDocument doc;
        QCOMPARE(doc.load(pad), QPdfDocument::Error::None);
        // Only the first page is searched for the word that marks an example.
        QVERIFY2(doc.getAllText(0).text().contains(QLatin1String("VOORBEELD")), qPrintable(pad));
        ++iBestanden;
    }
    // Without this count the loop would also succeed on an empty folder. Adding or removing an
    // example document means changing the number.
    QCOMPARE(iBestanden, 15);

    // One of them in the viewer; with MESTSTOF_SCHERMAFDRUK set, a picture of it.
    w.FToonInfoblad = [&](TfInfoblad& dlg) {
        dlg.show();
        QVERIFY(dlg.Geladen());
        QCOMPARE(dlg.pdfBladen->document(), dlg.document());
        // The window must really be on screen before a picture of it is taken.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The variable holds the folder for the picture, which must already exist because save()
        // does not create it. Without the variable the test skips the wait of one and a half
        // seconds.
        if (!qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK")) {
            QTest::qWait(1500); // the pages are rendered in the background
            dlg.grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") + QStringLiteral("/infoblad.png"));
        }
        dlg.close();
    };
    Item(Submenu(w.mnuVeiligheidsbladen, QStringLiteral("Vaste meststoffen")), QStringLiteral("Kalksalpeter"))
        ->trigger();
    QVERIFY(m.gezien.empty());
}

// Supplies main() with the application object that widgets need. The moc output is included below
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstInformatie)
#include "tst_informatie.moc"
