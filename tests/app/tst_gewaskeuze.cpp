// The main window's menus, navigation bar and keys, and choosing, creating and deleting crops
// through the chooser and the new-crop window, with the lock following the active crop.
#include "helper_hoofdvenster.h"
#include "GewasLock.h"
#include "Gewasbeheer.h"
#include "IniBestand.h"
#include "Meldingen.h"
#include "TFRegVoor.h"
#include "TfInvoerSchermen.h"
#include "TfKiesGewas.h"
#include "TfMAIN.h"
#include "TfVergelijk.h"
#include "TfNieuwGewas.h"
#include "TfOver.h"
#include "Werkset.h"
#include "ZoekVeld.h"
#include "helper_anderekopie.h"
#include "helper_map.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QRegularExpression>
#include <QtTest>
#include <iostream>

namespace {

// The pattern is not multiline, so its $ ties the match to the end of the text: a holder line goes
// only when it comes last, and other lines of a message stay. What remains is the same on each
// workstation and can be compared word for word. The order is the order in which the messages were
// shown.
QStringList Teksten(const GescripteMeldingen& m) {
    QStringList t;
    // On a shared database the in-use message names the holder on a line of its own.
    static const QRegularExpression houder(QStringLiteral("\\nIn gebruik op werkplek [^\\n]*$"));
    for (const Melding& mld : m.gezien)
        t << QString::fromStdString(mld.tekst).remove(houder);
    return t;
}

// The expected message as Teksten leaves it, so without the line that names the holder.
QString InGebruik(const QString& gewas) {
    return QStringLiteral("Gewas ") + gewas +
           QStringLiteral(" is reeds in gebruik door een andere gebruiker. Selecteer een ander gewas.");
}

// Whether some holder (this process or another) has the crop's lock.
bool Vergrendeld(const QString& map, const QString& gewas) {
    StilleMeldingen stil;
    // The probe is a lock object of its own on the same folder, so it asks from outside the window
    // under test. Its messages go to stil and not to the test's m, so a probe does not disturb the
    // messages compared later.
    GewasLock proef(map);
    return proef.IsGewasInGebruik(gewas, stil);
}

bool Start(TfMAIN& w) {
    return StartHoofdvenster(w);
}

// Turns a menu into one line per item so that a whole menu can be compared at once. The suffixes
// have a fixed order: [uit] when disabled, then the shortcut, then [v] when checked. An enabled
// item with F1 becomes "Standaard voedingsoplossing <F1>", and a separator becomes "-" whatever
// its enabled state.
QStringList MenuTeksten(const QMenu* menu) {
    QStringList t;
    for (QAction* a : menu->actions()) {
        QString s = a->isSeparator() ? QStringLiteral("-") : a->text();
        if (!a->isSeparator() && !a->isEnabled())
            s += QStringLiteral(" [uit]");
        if (!a->shortcut().isEmpty())
            s += QStringLiteral(" <") + a->shortcut().toString() + u'>';
        if (a->isChecked())
            s += QStringLiteral(" [v]");
        t << s;
    }
    return t;
}

// Runs f as soon as the modal dialog is up, then makes sure it is gone.
template <typename F> void InDialoog(QDialog& dlg, F f) {
    // Only arms a timer, so it must be called before the action that opens the dialog: that action
    // blocks in the dialog's event loop, and f runs inside it. f is copied into the timer, but the
    // locals it refers to must live until the dialog returns. A failing check inside f leaves only
    // f, so the closing step below still runs.
    QTimer::singleShot(0, &dlg, [&dlg, f] {
        QTRY_VERIFY(dlg.isVisible());
        f();
        // A dialog may rightly still be open here, for example after a refused crop. Without
        // done() its event loop would go on and the call that opened it would not return to the
        // test.
        if (dlg.isVisible())
            dlg.done(QDialog::Rejected);
    });
}

// Looks in the rows the list shows now, so a row number is valid only until the next search or
// deletion. A crop that the search hides gives -1.
int RijVan(TfKiesGewas& k, const QString& gewas) {
    for (int r = 0; r < k.qrygewassen->rowCount(); ++r)
        if (k.qrygewassen->index(r, 0).data().toString() == gewas)
            return r;
    return -1;
}

// The names in the order of the list, so a comparison checks the sorting as well as the contents.
QStringList Lijst(TfKiesGewas& k) {
    QStringList l;
    for (int r = 0; r < k.qrygewassen->rowCount(); ++r)
        l << k.qrygewassen->index(r, 0).data().toString();
    return l;
}

} // namespace

// Each test builds its own program folder, message script and window, so no test depends on what
// another left behind. The window is declared after the folder and the messages and is therefore
// destroyed before them. A slot ending in _data supplies the rows for the slot with the same name.
class TstGewasKeuze : public QObject {
    Q_OBJECT
private slots:
    void menusEnNavigatiebalk();
    void emailVinkjes_data();
    void emailVinkjes();
    void toetsenEenmaal();
    void kiesGewas_data();
    void kiesGewas();
    void zoekenEnVerwijderen();
    void nieuwGewas_data();
    void nieuwGewas();
    void nieuwGewasSluiten();
    void over();
};

void TstGewasKeuze::menusEnNavigatiebalk() {
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QVERIFY(Start(w));

    QStringList balk;
    for (QAction* a : w.menuBar()->actions())
        balk << a->text();
    QCOMPARE(balk, (QStringList{"&Invoer", "&Overzicht", "Meststoffen", "&Registratie", "&Veiligheidsbladen",
                                "&Help"}));
    QCOMPARE(MenuTeksten(w.mnuInvoer),
             (QStringList{"Standaard voedingsoplossing <F1>", "Teeltaanpassing / DruppelEC <F2>",
                          "Analyse Bron-/Leidingwater <F3>", "Drainwater analyse <F4>",
                          "Gietwatersamenstelling in % <F5>", "-", "&Einde <Ctrl+X>"}));
    QCOMPARE(MenuTeksten(w.mnuOverzicht), (QStringList{"Berekening <F6>", "Schema's vergelijken", "Vrij recept"}));
    // The comparison opens on the active crop.
    QString vergelijkGewas;
    // Takes the place of showing the window: it reads the crop and returns at once, so trigger()
    // does not block on a modal dialog. The cast relies on this hook being handed a TfVergelijk.
    w.FToonVergelijk = [&vergelijkGewas](QDialog& d) {
        vergelijkGewas = static_cast<TfVergelijk&>(d).cmbGewasB->currentText();
        return 0;
    };
    w.actVergelijk->trigger();
    QCOMPARE(vergelijkGewas, w.sActiefGewas);
    QCOMPARE(MenuTeksten(w.mnuMeststoffen),
             (QStringList{"Meststoffen selectie (F9)", "Big Bag selectie", "Vloeibare sporen",
                          "Verdeling salpeterzuur over de mestbakken (F8)", "Meststoffen en prijzen",
                          "Zuur/Loog verdeling over de A en B bak. Ja/Nee"}));
    QCOMPARE(MenuTeksten(w.mnuZuurLoog), (QStringList{"JA", "NEE [v]"}));
    QCOMPARE(MenuTeksten(w.mnuRegistratie),
             (QStringList{"1  &Analyses drainwater overzicht/wijzigen",
                          "2  &EC analysecijfers corrigeren op Na/Cl", "3  &Streefcijfers invullen",
                          "4  Aan&passingen uitrekenen", "5  &Invullen data voor berekening",
                          "6  Analyses &inlezen van laboratorium"}));
    // The first two open their windows.
    QStringList geopend;
    // Same approach as for the comparison: the titles are noted in the order of opening and
    // nothing is shown.
    w.FToonRegistratie = [&geopend](QDialog& d) {
        geopend << d.windowTitle();
        return 0;
    };
    w.actRegistratie[0]->trigger();
    w.actRegistratie[1]->trigger();
    QCOMPARE(geopend,
             (QStringList{"Analyses drainwater overzicht/wijzigen.", "EC Analyse NA/CL corrigeren"}));
    QCOMPARE(MenuTeksten(w.mnuHelp),
             (QStringList{"&Disclaimer", "-", "&Over...", "Mail fout rapportage", "-", "Email Outlook [v]",
                          "Email Outlook Express/Windows Live"}));

    QStringList knoppen;
    for (QAction* a : w.nbNavigatie->actions()) {
        knoppen << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" [uit]"));
        // Qt triggers neither action when two enabled ones in a window share a key. The bar's
        // texts therefore name the keys, but its actions carry no shortcut, with actAfsluiten as
        // the one exception.
        QVERIFY2(a == w.actAfsluiten || a->shortcut().isEmpty(), qPrintable(a->text()));
    }
    QCOMPARE(knoppen, (QStringList{"F1 Standaard voedingsoplossing", "F2 Teeltaanpassing / Druppel-EC",
                                   "F3 Analyse Bron-,  Leiding- en Oppervlaktewater", "F4 Drainwater analyse",
                                   "F5 Gietwatersamenstelling in %", "F6 Overzicht/Printen berekening",
                                   "F9 SelectieMeststoffen", "F10 Kies gewas", "F11 Nieuw gewas",
                                   "F12 Afsluiten programma"}));
    // A bar twin follows its menu item once that is wired.
    w.actOverzicht->setEnabled(false);
    // The test changes only the menu's action and reads only the bar's, in both directions, so the
    // state must have been passed on.
    QVERIFY(!w.navOverzicht->isEnabled());
    w.actOverzicht->setEnabled(true);
    QVERIFY(w.navOverzicht->isEnabled());

    // Pictures are written only when this variable names a folder; an ordinary run skips this step
    // here and in the other tests that have it.
    if (!qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK")) {
        w.resize(1024, 720);
        w.grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") + QStringLiteral("/hoofdvenster.png"));
    }
    w.close();
}

void TstGewasKeuze::emailVinkjes_data() {
    QTest::addColumn<QString>("ini"); // "-": key missing
    QTest::addColumn<bool>("windowsLive");
    // A missing key must give the same choice as "0". The "-" is a marker for the test itself and
    // is not written to the ini file.
    QTest::newRow("ontbreekt") << "-" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
}

void TstGewasKeuze::emailVinkjes() {
    QFETCH(QString, ini);
    QFETCH(bool, windowsLive);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    if (ini != QLatin1String("-"))
        QVERIFY(SchrijfIniWaarde(map, QStringLiteral("Email"), ini));
    GescripteMeldingen m;
    TfMAIN w(map, m);
    // Start is not called in this test, so the marks must already be right once the window has
    // been constructed.
    QCOMPARE(w.actEmailWindowsLive->isChecked(), windowsLive);
    QCOMPARE(w.actEmailOutlook->isChecked(), !windowsLive);

    (windowsLive ? w.actEmailOutlook : w.actEmailWindowsLive)->trigger();
    // Choosing the unmarked item must move both marks and store the choice while the window is
    // still there. With "1" at the start, Windows Live is marked; triggering Outlook marks Outlook
    // instead and the file then holds "0".
    QCOMPARE(w.actEmailWindowsLive->isChecked(), !windowsLive);
    QCOMPARE(w.actEmailOutlook->isChecked(), windowsLive);
    QCOMPARE(LeesIniWaarde(map, QStringLiteral("Email"), QString()), windowsLive ? "0" : "1");
    QVERIFY(m.gezien.empty());
}

void TstGewasKeuze::toetsenEenmaal() {
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QVERIFY(Start(w));
    // Stand-ins for the selection and nitric-acid windows, counting how often they open.
    int selectie = 0, salpeter = 0;
    // A null slot removes all connections from this signal to w, so the counters connected below
    // are what reacts to the keys.
    disconnect(w.actSalpeter, &QAction::triggered, &w, nullptr); // no modal window in this test
    disconnect(w.actSelectie, &QAction::triggered, &w, nullptr);
    // A disabled action ignores its shortcut and trigger(), so both are enabled here whatever
    // state the window gave them.
    w.actSelectie->setEnabled(true);
    w.actSalpeter->setEnabled(true);
    connect(w.actSelectie, &QAction::triggered, this, [&] { ++selectie; });
    connect(w.actSalpeter, &QAction::triggered, this, [&] { ++salpeter; });
    w.nbNavigatie->hide(); // keys do not depend on the bar

    // The keys must work with each of these modifier combinations and not just on their own.
    const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                          Qt::AltModifier | Qt::ShiftModifier};
    for (Qt::KeyboardModifiers mod : mods) {
        QTest::keyClick(&w, Qt::Key_F9, mod);
        QTest::keyClick(&w, Qt::Key_F8, mod);
    }
    // Four key presses must give exactly four openings; a key handled in two places would give
    // eight. The bar's button then adds one more, which shows that it passes a click on once.
    QCOMPARE(selectie, 4);
    QCOMPARE(salpeter, 4);
    w.navSelectie->trigger();
    QCOMPARE(selectie, 5);

    // F7 puts back the stored values over what was typed and never saved.
    TfF1& f1 = *w.schermen().F1;
    const double opgeslagen = f1.getal(QStringLiteral("FE_S1"));
    // Adding 7 makes the typed value differ from the stored one whatever that is, so the
    // comparison after F7 cannot pass by accident.
    f1.zetGetal(QStringLiteral("FE_S1"), opgeslagen + 7);
    QTest::keyClick(&w, Qt::Key_F7, Qt::ControlModifier);
    QCOMPARE(f1.getal(QStringLiteral("FE_S1")), opgeslagen);
    w.close();
    QVERIFY(m.gezien.empty());
}

// The test reads actie by its beginning and its end: "historie-bezet" starts with "historie" and
// so goes through the history page, and ends with "bezet" and so has another copy holding TOMAAT.
// In the rows with a message the active crop and date must stay those of NIEUW.
void TstGewasKeuze::kiesGewas_data() {
    QTest::addColumn<QString>("actie"); // kies, actief, annuleren, bezet, historie
    QTest::addColumn<QString>("gewas"); // active crop afterwards
    QTest::addColumn<QString>("datum"); // active date afterwards
    QTest::addColumn<QStringList>("meldingen");
    QTest::newRow("ander gewas") << "kies"
                                 << "TOMAAT"
                                 << "2026-11-24" << QStringList{};
    QTest::newRow("actief gewas") << "actief"
                                  << "NIEUW"
                                  << "2026-01-05" << QStringList{};
    QTest::newRow("annuleren") << "annuleren"
                               << "NIEUW"
                               << "2026-01-05" << QStringList{};
    QTest::newRow("bezet door andere kopie") << "bezet"
                                             << "NIEUW"
                                             << "2026-01-05" << QStringList{InGebruik("TOMAAT")};
    QTest::newRow("historie datum") << "historie"
                                    << "TOMAAT"
                                    << "2025-03-01" << QStringList{};
    QTest::newRow("historie bezet") << "historie-bezet"
                                    << "NIEUW"
                                    << "2026-01-05" << QStringList{InGebruik("TOMAAT")};
}

void TstGewasKeuze::kiesGewas() {
    QFETCH(QString, actie);
    QFETCH(QString, gewas);
    QFETCH(QString, datum);
    QFETCH(QStringList, meldingen);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    QVERIFY(SchrijfIniWaarde(map, QStringLiteral("AktiefGewas"), QStringLiteral("NIEUW")));
    // An older set of TOMAAT with its own iron value.
    QVERIFY(VoerUitOp(
        map, QStringLiteral("INSERT INTO History (Gewas, Datum, SchermNummer, BAKGROOTTE, FE) "
                            "SELECT Gewas, '2025-03-01', SchermNummer, BAKGROOTTE, 33.5 FROM History "
                            "WHERE Gewas = 'TOMAAT'")));
    AndereKopie ander;
    if (actie.endsWith(QLatin1String("bezet")))
        QVERIFY(ander.start(map, QStringLiteral("TOMAAT")));
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QVERIFY(Start(w));
    QCOMPARE(w.sActiefGewas, QStringLiteral("NIEUW"));

    TfKiesGewas& k = w.kiesGewas();
    bool blijftOpen = false;
    QStringList datums;
    // Prepared before F10 is pressed, because that key press returns only after the chooser has
    // closed. The results are collected in locals and compared afterwards.
    InDialoog(k, [&] {
        QCOMPARE(k.pcPaginas->currentWidget(), k.tsKiesGewas);
        QCOMPARE(k.GeselecteerdGewas(), QStringLiteral("NIEUW")); // the active crop
        QCOMPARE(k.focusWidget(), k.grdGewassen);
        const int rij =
            RijVan(k, actie == QLatin1String("actief") ? QStringLiteral("NIEUW") : QStringLiteral("TOMAAT"));
        QVERIFY(rij >= 0);
        k.grdGewassen->selectRow(rij);
        if (actie == QLatin1String("annuleren")) {
            // TOMAAT is already selected at this point, so Escape also proves that selecting a row
            // changes nothing until it is confirmed.
            QTest::keyClick(k.grdGewassen, Qt::Key_Escape);
        } else if (actie.startsWith(QLatin1String("historie"))) {
            k.btnToonHistorie->click();
            QCOMPARE(k.pcPaginas->currentWidget(), k.tsHistorie);
            QCOMPARE(k.lblHistorie->text(), QStringLiteral("Historie van: TOMAAT"));
            for (int i = 0; i < k.dbGewasHistorie->count(); ++i)
                datums << k.dbGewasHistorie->item(i)->text();
            // The dates are listed newest first: row 0 is 24-11-2026 and row 1 is the added set of
            // 01-03-2025. Choosing row 1 shows that the chosen date is used and not simply the
            // latest.
            k.dbGewasHistorie->setCurrentRow(1);
            QTest::keyClick(k.dbGewasHistorie, Qt::Key_Return); // the page's default button
        } else {
            QTest::keyClick(k.grdGewassen, Qt::Key_Return);
        }
        // Read before InDialoog closes whatever is left open. The chooser must stay up exactly
        // when a message was shown, so that another crop can be chosen after a refusal.
        blijftOpen = k.isVisible();
    });
    QTest::keyClick(&w, Qt::Key_F10);

    QCOMPARE(Teksten(m), meldingen);
    QCOMPARE(blijftOpen, !meldingen.isEmpty());
    if (actie.startsWith(QLatin1String("historie")))
        QCOMPARE(datums, (QStringList{"24-11-2026", "01-03-2025"}));
    QCOMPARE(w.sActiefGewas, gewas);
    QCOMPARE(w.dActiveHistoryDate, QDate::fromString(datum, Qt::ISODate));
    // The screens hold the chosen set; the lock follows the active crop.
    if (actie == QLatin1String("historie"))
        QCOMPARE(w.schermen().F1->getal(QStringLiteral("FE_S1")), 33.5);
    // Tested while the window is still open. After a switch to TOMAAT its lock must be held and
    // that of NIEUW given up; after a refusal or a cancel NIEUW must still be locked.
    QVERIFY(Vergrendeld(map, gewas));
    if (gewas == QLatin1String("TOMAAT"))
        QVERIFY(!Vergrendeld(map, QStringLiteral("NIEUW")));
    w.close();
}

void TstGewasKeuze::zoekenEnVerwijderen() {
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    // The names are picked for the search: "tom" occurs at the end of BOTOM and ATOM and at the
    // start of TOMAAT. A_B and AXB differ only in the underscore, which in an SQL LIKE pattern
    // matches any one character; unless it is escaped, a search for a_b would find AXB too.
    for (const char* n : {"BOTOM", "ATOM", "A_B", "AXB"})
        QVERIFY(VoerUitOp(map, QStringLiteral("INSERT INTO Gewas (Gewasnaam) VALUES (?)"),
                          {QString::fromLatin1(n)}));
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QVERIFY(Start(w));
    TfKiesGewas& k = w.kiesGewas();
    QStringList naTom, naAB, naVerwijderen, naNieuw;
    QString zoekTekst;
    InDialoog(k, [&] {
        QCOMPARE(k.dtZoekArtikel->text(), QStringLiteral(" TYPE HIER OM EEN GEWAS TE ZOEKEN!"));
        // The prompt is the field's real text, so the click has to remove it: after typing "tom"
        // the field must hold just "TOM".
        QTest::mouseClick(k.dtZoekArtikel, Qt::LeftButton);
        QTest::keyClicks(k.dtZoekArtikel, QStringLiteral("tom"));
        zoekTekst = k.dtZoekArtikel->text();
        naTom = Lijst(k);
        if (!qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK"))
            k.grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") + QStringLiteral("/kiesgewas.png"));
        // The chosen crop is removed; the list keeps the search.
        k.grdGewassen->selectRow(RijVan(k, QStringLiteral("BOTOM")));
        // The answer has to be ready before the click, since the question is asked and answered
        // within click().
        m.antwoord(MeldAntwoord::Yes);
        k.btnVerwijderGewas->click();
        // With the search for TOM still in force, only ATOM and TOMAAT are left; a list that had
        // dropped the search would show A_B, AXB and NIEUW again.
        naVerwijderen = Lijst(k);
        k.dtZoekArtikel->clear();
        QTest::keyClicks(k.dtZoekArtikel, QStringLiteral("a_b"));
        naAB = Lijst(k);
        // Delete refused for the standard crop.
        k.dtZoekArtikel->clear();
        k.grdGewassen->selectRow(RijVan(k, QStringLiteral("NIEUW")));
        // No answer is prepared here, because the standard crop gets a notice and no question. The
        // two texts expected below are therefore one question and one refusal.
        k.btnVerwijderGewas->click();
        naNieuw = Lijst(k);
        QTest::keyClick(k.grdGewassen, Qt::Key_Escape);
    });
    w.actKiesgewas->trigger();
    QCOMPARE(zoekTekst, QStringLiteral("TOM"));
    QCOMPARE(naTom, (QStringList{"ATOM", "BOTOM", "TOMAAT"}));
    QCOMPARE(naVerwijderen, (QStringList{"ATOM", "TOMAAT"}));
    QCOMPARE(naAB, QStringList{"A_B"});
    QVERIFY(naNieuw.contains(QStringLiteral("NIEUW")));
    QCOMPARE(Teksten(m), (QStringList{"Weet u zeker dat u dit gewas - BOTOM - wilt verwijderen. Ook alle "
                                      "historie-gegevens worden verwijderd!\nDe drainanalyses van dit gewas blijven in het "
                                      "drainregister staan.",
                                      "Dit is een standaard gewas en kan niet verwijderd worden"}));
    w.close();
}

void TstGewasKeuze::nieuwGewas_data() {
    QTest::addColumn<bool>("kopie");
    QTest::addColumn<bool>("bezet"); // another copy takes the new name first
    QTest::newRow("leeg") << false << false;
    QTest::newRow("kopie van TOMAAT") << true << false;
    QTest::newRow("andere kopie was eerder") << false << true;
}

void TstGewasKeuze::nieuwGewas() {
    QFETCH(bool, kopie);
    QFETCH(bool, bezet);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    QVERIFY(VoerUitOp(map, QStringLiteral("UPDATE History SET FE = 21.25 WHERE Gewas = 'TOMAAT'")));
    AndereKopie ander;
    // The other copy locks the name before the crop exists, so the clash comes only when the new
    // crop is to become active.
    if (bezet)
        QVERIFY(ander.start(map, QStringLiteral("ROOS-1")));
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QVERIFY(Start(w));
    QList<std::pair<bool, bool>> selectie;
    // Notes the two flags handed over after a crop is made: new, and made as a copy. An empty list
    // afterwards means that this step was not reached.
    w.FSelectieNaNieuwGewas = [&](bool n, bool k) { selectie << std::pair{n, k}; };

    TfNieuwGewas& n = w.nieuwGewas();
    QString beginTekst, getypt;
    bool lijstAan = true;
    InDialoog(n, [&] {
        // The suggested name is selected when the window opens, so the typing below replaces it
        // and is not added to it.
        beginTekst = n.edtGewas->selectedText();
        lijstAan = n.grdGewasDatum->isEnabled();
        // Forbidden characters never get in, typed or pasted; the rest becomes upper case.
        QTest::keyClicks(n.edtGewas, QStringLiteral("roos/-1."));
        // From "roos/-1." the slash and the full stop are dropped and the rest is upper-cased,
        // which gives "ROOS-1".
        getypt = n.edtGewas->text();
        QCoreApplication::processEvents(); // the notice comes after the edit
        if (kopie) {
            // The list of sets is disabled until this box is ticked, as lijstAan records, so the
            // search and the selection have to come after it.
            n.cbKopie->setChecked(true);
            QTest::mouseClick(n.dtZoekArtikel, Qt::LeftButton);
            QTest::keyClicks(n.dtZoekArtikel, QStringLiteral("toma"));
            QCOMPARE(n.qryGewasDatum->rowCount(), 1);
            n.grdGewasDatum->selectRow(0);
            QCOMPARE(n.grdGewasDatum->model()->index(0, 1).data().toString(), QStringLiteral("24-11-2026"));
            if (!qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK"))
                n.grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") +
                              QStringLiteral("/nieuwgewas.png"));
        }
        n.btnMaakGewas->click();
    });
    w.actNieuwgewas->trigger();
    QCOMPARE(beginTekst, QStringLiteral("Gewas"));
    QVERIFY(!lijstAan);
    QCOMPARE(getypt, QStringLiteral("ROOS-1"));
    // This count holds for all three rows, the refused one included: the crop's six History rows
    // are stored even when another copy holds its lock, and only making it active fails.
    QCOMPARE(
        EersteWaardeVan(map, QStringLiteral("SELECT count(*) FROM History WHERE Gewas = 'ROOS-1'")).toInt(),
        6);
    // Two characters left out, one notice of what a crop name may hold.
    QCOMPARE(Teksten(m).value(0), QString::fromUtf8(cGewasNaamTekens));
    // Removes the notice that the three rows have in common, so that each branch below sees just
    // its own messages. The comparison above leaves the test when there is no message, so begin()
    // is valid here.
    m.gezien.erase(m.gezien.begin());
    if (bezet) {
        QCOMPARE(Teksten(m), QStringList{InGebruik("ROOS-1")});
        QVERIFY(!n.lNieuwGewas);
        QCOMPARE(w.sActiefGewas, QStringLiteral("NIEUW"));
        QVERIFY(selectie.isEmpty());
        QVERIFY(Vergrendeld(map, QStringLiteral("NIEUW")));
    } else {
        QVERIFY(m.gezien.empty());
        QCOMPARE(w.sActiefGewas, QStringLiteral("ROOS-1"));
        QCOMPARE(w.dActiveHistoryDate, QDate::currentDate());
        QCOMPARE(selectie, (QList<std::pair<bool, bool>>{{true, kopie}}));
        // The iron value 21.25 was put into the TOMAAT sets at the start, so finding it here
        // proves a copy; an empty crop shows 0.
        QCOMPARE(w.schermen().F1->getal(QStringLiteral("FE_S1")), kopie ? 21.25 : 0.0);
        QVERIFY(Vergrendeld(map, QStringLiteral("ROOS-1")));
        QVERIFY(!Vergrendeld(map, QStringLiteral("NIEUW")));
    }
    w.close();
}

void TstGewasKeuze::nieuwGewasSluiten() {
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QVERIFY(Start(w));
    TfNieuwGewas& n = w.nieuwGewas();
    QString naPlakken;
    bool naNee = false;
    InDialoog(n, [&] {
        // A paste of 40 + 1 + 30 = 71 characters breaks both rules at once. The slash goes first,
        // leaving 70, and the cut at 64 then keeps 40 A's and 24 B's; cutting first would have
        // left only 23 B's.
        QApplication::clipboard()->setText(QString(40, u'a') + QStringLiteral("/") + QString(30, u'b'));
        n.edtGewas->selectAll();
        n.edtGewas->paste();
        naPlakken = n.edtGewas->text();
        // Lets the two notices about the paste come out now, so that they stand before the closing
        // questions in the expected order.
        QCoreApplication::processEvents();
        // Both ways of closing must ask. No after Escape keeps the window open, and Yes after the
        // button closes it.
        m.antwoord(MeldAntwoord::No);
        QTest::keyClick(n.edtGewas, Qt::Key_Escape);
        naNee = n.isVisible();
        m.antwoord(MeldAntwoord::Yes);
        n.btnSluiten->click();
    });
    // InDialoog has only set its timer so far, so this is the count before the window opens. It is
    // compared again at the end to show that cancelling stores no crop.
    const int gewassen = EersteWaardeVan(map, QStringLiteral("SELECT count(*) FROM Gewas")).toInt();
    // Called directly and not through the menu, because the return value tells whether a crop was
    // made.
    QVERIFY(!w.NieuwgewasExecute());
    QCOMPARE(naPlakken, QString(40, u'A') + QString(24, u'B'));
    QVERIFY(naNee);
    const QString vraag =
        QStringLiteral("Weet u zeker dat u wilt afsluiten? Niet opgeslagen gegevens gaan verloren?");
    QCOMPARE(Teksten(m),
             (QStringList{"De lengte van de naam mag niet meer dan 64 karakters bevatten.",
                          QString::fromUtf8(cGewasNaamTekens), vraag, vraag}));
    // Messages 0 and 1 are the notices about the paste, so number 2 is the first closing question.
    // Its default must be No, so that a quick Enter does not throw the input away.
    QCOMPARE(m.gezien[2].standaard, MeldAntwoord::No);
    QVERIFY(!n.lNieuwGewas && !n.lKopieGewas);
    QCOMPARE(EersteWaardeVan(map, QStringLiteral("SELECT count(*) FROM Gewas")).toInt(), gewassen);
    w.close();
}

void TstGewasKeuze::over() {
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp);
    QVERIFY(SchrijfIniWaarde(map, QStringLiteral("OverMakerUrl"), QStringLiteral("https://maker.example/")));
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QVERIFY(Start(w));
    QList<QUrl> geopend;
    bool vast = false;
    // Replaces the modal display of the window, and FOpenUrl inside it replaces opening a browser:
    // the addresses are only collected, and true reports success.
    w.FToonOver = [&](TfOver& dlg) {
        dlg.FOpenUrl = [&](const QUrl& u) {
            geopend << u;
            return true;
        };
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Over meststofcalculatie"));
        QCOMPARE(dlg.btnSluiten->text(), QStringLiteral("&Sluiten"));
        QCOMPARE(dlg.lblMaker->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(dlg.lblOntwikkelaar->cursor().shape(), Qt::PointingHandCursor);
        // show() returns at once, unlike exec(), so the clicks can follow in the same function.
        // The size limits are read after it; equal minimum and maximum sizes mean that the window
        // cannot be resized.
        dlg.show();
        vast = dlg.minimumSize() == dlg.maximumSize();
        QTest::mouseClick(dlg.lblMaker, Qt::LeftButton);
        QTest::mouseClick(dlg.lblOntwikkelaar, Qt::LeftButton);
        if (!qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK"))
            dlg.grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") + QStringLiteral("/over.png"));
        dlg.btnSluiten->click();
    };
    w.actOver->trigger();
    QVERIFY(vast);
    QCOMPARE(geopend.size(), 2);
    // Only the first address can be set through the ini file in this test, so it is compared in
    // full; the second label is only required to open something.
    QCOMPARE(geopend[0], QUrl(QStringLiteral("https://maker.example/")));
    w.close();
}

int main(int argc, char** argv) {
    // This program has two roles, which is why it has its own main. With this variable set it runs
    // no tests and hands over to HoudLockVast, before any QApplication is created.
    const QByteArray lock = qgetenv("MESTSTOF_HOUD_LOCK");
    if (!lock.isEmpty())
        return HoudLockVast(lock);
    QApplication app(argc, argv);
    TstGewasKeuze t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_gewaskeuze.moc"
