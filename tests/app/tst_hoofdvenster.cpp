// The main window with its working set: the active crop's set loaded into the screens at start-up,
// the "&Invoer" items and navigation-bar buttons opening the screens, and the offer to register a
// changed drain analysis at exit.
#include "helper_hoofdvenster.h"
#include "IniBestand.h"
#include "InvoerActies.h"
#include "Meldingen.h"
#include "TFRegVoor.h"
#include "TfBereken.h"
#include "TfInvoerSchermen.h"
#include "TfMAIN.h"
#include "Werkset.h"
#include "helper_map.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "GetalMasker.h"
#include "ReceptControle.h"
#include "Startpagina.h"
#include "TfF6.h"

namespace {

QString Tekst(const Melding& m) {
    return QString::fromStdString(m.tekst);
}

// The texts of a recipe-check block of F6, top to bottom.
QStringList ControleTekst(QWidget* blok) {
    QStringList t;
    for (QLabel* l : blok->findChildren<QLabel*>())
        t << l->text();
    return t;
}

QDate NieuwsteDatum(const QString& map, const QString& gewas) {
    return EersteWaardeVan(map, QStringLiteral("SELECT MAX(Datum) FROM History WHERE Upper(Gewas) = ?"),
                           {gewas})
        .toDate();
}

// Sets a column of one row of a crop's newest set.
bool ZetKolom(const QString& map, const QString& gewas, int nr, const QString& kolom, double waarde) {
    return VoerUitOp(
        map,
        QStringLiteral("UPDATE History SET %1 = ? WHERE Upper(Gewas) = ? AND SchermNummer = ? AND Datum = "
                       "(SELECT MAX(Datum) FROM History WHERE Upper(Gewas) = ?)")
            .arg(kolom),
        {waarde, gewas, nr, gewas});
}

int RegRijen(const QString& map) {
    return EersteWaardeVan(map, QStringLiteral("SELECT count(*) FROM Reg")).toInt();
}

// Starts the main window on a program folder whose disclaimer still has to be accepted, and
// accepts it; true once the window reported itself ready.
bool Start(TfMAIN& w) {
    return StartHoofdvenster(w, false);
}

} // namespace

class TstHoofdvenster : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void werksetNaStart_data();
    void werksetNaStart();
    void schermModaalOpenen_data();
    void schermModaalOpenen();
    void drainanalyseBijAfsluiten_data();
    void drainanalyseBijAfsluiten();
    void overzichtOpenen_data();
    void overzichtOpenen();
    void startpagina();
};

void TstHoofdvenster::initTestCase() {
    QVERIFY2(QFile::exists(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite")),
             "de installatiedatabase ontbreekt; bouw eerst install_db");
}

void TstHoofdvenster::werksetNaStart_data() {
    QTest::addColumn<QString>("ini"); // AktiefGewas before the start; empty: none
    QTest::addColumn<QString>("gewas");
    QTest::newRow("eerste gewas") << QString() << "NIEUW";
    QTest::newRow("onthouden gewas") << "tomaat"
                                     << "TOMAAT";
}

void TstHoofdvenster::werksetNaStart() {
    QFETCH(QString, ini);
    QFETCH(QString, gewas);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp, true, false);
    // Values that tell the two crops' sets apart (iron: F1 derives its NO3 from the ion balance).
    QVERIFY(ZetKolom(map, QStringLiteral("NIEUW"), 0, QStringLiteral("FE"), 11.25));
    QVERIFY(ZetKolom(map, QStringLiteral("TOMAAT"), 0, QStringLiteral("FE"), 17.75));
    QVERIFY(ZetKolom(map, QStringLiteral("NIEUW"), 4, QStringLiteral("K"), 3.5));
    QVERIFY(ZetKolom(map, QStringLiteral("TOMAAT"), 4, QStringLiteral("K"), 6.5));
    if (!ini.isEmpty())
        QVERIFY(SchrijfIniWaarde(map, QStringLiteral("AktiefGewas"), ini));
    const QDate datum = NieuwsteDatum(map, gewas);
    QVERIFY(datum.isValid());

    GescripteMeldingen m;
    TfMAIN w(map, m);
    QVERIFY(Start(w));

    // One owner of the active crop, date and flags: the working set.
    Werkset& ws = w.werkset();
    QVERIFY(&w.sActiefGewas == &ws.sActiefGewas);
    QVERIFY(&w.dActiveHistoryDate == &ws.dActiveHistoryDate);
    QVERIFY(&w.lGewijzigd == &ws.lGewijzigd && &w.lConfigLoaded == &ws.lConfigLoaded);
    QCOMPARE(ws.sActiefGewas, gewas);
    QCOMPARE(ws.dActiveHistoryDate, datum);
    QVERIFY(ws.lConfigLoaded);
    QVERIFY(!ws.lGewijzigd);

    // The crop's set is on the screens, the F2 copy of F1 included.
    const bool nieuw = gewas == QLatin1String("NIEUW");
    QCOMPARE(w.schermen().F1->getal(QStringLiteral("FE_S1")), nieuw ? 11.25 : 17.75);
    QCOMPARE(w.schermen().F2->getal(QStringLiteral("FE_S12")), nieuw ? 11.25 : 17.75);
    QCOMPARE(w.schermen().F4->getal(QStringLiteral("K_S4")), nieuw ? 3.5 : 6.5);
    QCOMPARE(w.rec().FE_S1, nieuw ? 11.25 : 17.75);
    QCOMPARE(w.rec().K_S4, nieuw ? 3.5 : 6.5);

    // Panels 3 and 4 come from the working set.
    QCOMPARE(w.StatusPaneel(3)->text(), QStringLiteral(" Actief gewas: ") + gewas + QStringLiteral(" (") +
                                            datum.toString(QStringLiteral("dd-MM-yyyy")) +
                                            QStringLiteral(")"));
    QCOMPARE(w.StatusPaneel(4)->text(), ws.cStatusPaneel4);
    QVERIFY(w.StatusPaneel(4)->text().startsWith(QStringLiteral(" Datum vandaag: ")));

    // The full load marked the crop as used today.
    QCOMPARE(
        EersteWaardeVan(map, QStringLiteral("SELECT Datum FROM Gewas WHERE Upper(Gewasnaam) = ?"), {gewas})
            .toDate(),
        QDate::currentDate());
    w.close();
    QVERIFY2(m.gezien.empty(), m.gezien.empty() ? "" : m.gezien.front().tekst.c_str());
}

void TstHoofdvenster::schermModaalOpenen_data() {
    QTest::addColumn<QString>("via");
    QTest::addColumn<int>("scherm");
    QTest::newRow("menu F1") << "menu" << 1;
    QTest::newRow("toets F1") << "toets" << 1;
    QTest::newRow("navigatiebalk F1") << "navigatie" << 1;
    QTest::newRow("navigatiebalk F5") << "navigatie" << 5;
}

void TstHoofdvenster::schermModaalOpenen() {
    QFETCH(QString, via);
    QFETCH(int, scherm);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp, true, false);
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QVERIFY(Start(w));
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // Menu and navigation bar as the user sees them; the bar's buttons carry no keys of their own.
    QStringList invoer, navigatie;
    for (QAction* a : w.mnuInvoer->actions())
        invoer << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(invoer, (QStringList{"Standaard voedingsoplossing", "Teeltaanpassing / DruppelEC",
                                  "Analyse Bron-/Leidingwater", "Drainwater analyse",
                                  "Gietwatersamenstelling in %", "-", "&Einde"}));
    for (QAction* a : w.nbNavigatie->actions()) {
        navigatie << a->text();
        QVERIFY2(a == w.actAfsluiten || a->shortcut().isEmpty(), qPrintable(a->text()));
    }
    QCOMPARE(navigatie, (QStringList{"F1 Standaard voedingsoplossing", "F2 Teeltaanpassing / Druppel-EC",
                                     "F3 Analyse Bron-,  Leiding- en Oppervlaktewater",
                                     "F4 Drainwater analyse", "F5 Gietwatersamenstelling in %",
                                     "F6 Overzicht/Printen berekening", "F9 SelectieMeststoffen",
                                     "F10 Kies gewas", "F11 Nieuw gewas", "F12 Afsluiten programma"}));

    // A value typed but never saved: opening reloads the stored one.
    TfInvoerScherm& s = *w.schermen().scherm(scherm);
    const QString veld = scherm == 1 ? QStringLiteral("NO3_S1") : QStringLiteral("BRONWATER");
    const double opgeslagen = s.getal(veld);
    s.zetGetal(veld, opgeslagen + 99);

    bool modaal = false, vers = false;
    QTimer::singleShot(0, this, [&] {
        modaal = QApplication::activeModalWidget() == &s && s.isModal();
        vers = s.getal(veld) == opgeslagen && !s.verschilt();
        QTest::keyClick(&s, Qt::Key_Escape);
        if (s.isVisible()) // the close checks refused: do not leave the test waiting
            s.done(QDialog::Rejected);
    });
    if (via == QLatin1String("menu"))
        w.mnuInvoer->actions().at(scherm - 1)->trigger();
    else if (via == QLatin1String("toets"))
        QTest::keyClick(&w, Qt::Key(Qt::Key_F1 + scherm - 1));
    else
        w.navF.at(scherm - 1)->trigger();
    QVERIFY(modaal);
    QVERIFY(vers);
    QVERIFY(!s.isVisible());
    w.close();
    QVERIFY(m.gezien.empty());
}

void TstHoofdvenster::drainanalyseBijAfsluiten_data() {
    QTest::addColumn<bool>("wijzigen");
    QTest::addColumn<int>("antwoord"); // MeldAntwoord of the register question
    QTest::newRow("gewijzigd, ja") << true << int(MeldAntwoord::Yes);
    QTest::newRow("gewijzigd, nee") << true << int(MeldAntwoord::No);
    QTest::newRow("niets gewijzigd") << false << int(MeldAntwoord::Yes);
}

void TstHoofdvenster::drainanalyseBijAfsluiten() {
    QFETCH(bool, wijzigen);
    QFETCH(int, antwoord);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp, true, false);
    QVERIFY(SchrijfIniWaarde(map, QStringLiteral("AktiefGewas"), QStringLiteral("TOMAAT")));
    const int rijenVoor = RegRijen(map);
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QVERIFY(Start(w));
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // F4 opened from the menu; a value changed and the screen closed (its set is stored for today).
    TfF4& f4 = *w.schermen().F4;
    const double no3 = f4.getal(QStringLiteral("NO3_S4"));
    QTimer::singleShot(0, this, [&] {
        if (wijzigen)
            f4.zetGetal(QStringLiteral("NO3_S4"), no3 + 4.5);
        f4.reject();
        if (f4.isVisible())
            f4.done(QDialog::Rejected);
    });
    w.invoerActies().scherm.at(3)->trigger();
    QVERIFY(!f4.isVisible());
    // The main window becoming active again leaves the change flag alone.
    QEvent actief(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &actief);
    QTest::qWait(20);
    QCOMPARE(w.lGewijzigd, wijzigen);

    m.antwoord(MeldAntwoord(antwoord));
    w.close();
    QVERIFY(!w.isVisible());

    QStringList gevraagd;
    for (const Melding& mld : m.gezien)
        gevraagd << Tekst(mld);
    if (!wijzigen) {
        QCOMPARE(gevraagd, QStringList());
        QCOMPARE(RegRijen(map), rijenVoor);
        return;
    }
    QCOMPARE(gevraagd, QStringList{QStringLiteral("De drainanalyse van F4 van %1 in het drainregister opnemen?")
                                       .arg(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")))});
    QCOMPARE(m.gezien[0].titel, std::string("Opmerking"));
    QVERIFY(m.gezien[0].icoon == MeldIcoon::Waarschuwing);
    QVERIFY(m.gezien[0].knoppen == MeldKnoppen::YesNo);
    QVERIFY(!w.lGewijzigd);
    QVERIFY(w.lRegControle);
    if (MeldAntwoord(antwoord) == MeldAntwoord::Yes) {
        QCOMPARE(RegRijen(map), rijenVoor + 1);
        QCOMPARE(EersteWaardeVan(map, QStringLiteral("SELECT NO3_ANL FROM Reg ORDER BY rowid DESC LIMIT 1"))
                     .toDouble(),
                 no3 + 4.5);
        QCOMPARE(
            EersteWaardeVan(map, QStringLiteral("SELECT SOORTGEWAS FROM Reg ORDER BY rowid DESC LIMIT 1"))
                .toString(),
            QStringLiteral("TOMAAT"));
    } else {
        QCOMPARE(RegRijen(map), rijenVoor);
    }
    // The change itself was stored in today's set.
    QCOMPARE(
        EersteWaardeVan(map,
                        QStringLiteral("SELECT NO3 FROM History WHERE Gewas = 'TOMAAT' AND SchermNummer = 4 "
                                       "AND Datum = ?"),
                        {QDate::currentDate()})
            .toDouble(),
        no3 + 4.5);
}


void TstHoofdvenster::overzichtOpenen_data() {
    QTest::addColumn<QString>("via");
    QTest::newRow("menu") << "menu";
    QTest::newRow("toets F6") << "toets";
    QTest::newRow("navigatiebalk") << "nav";
}

// F6 from menu, key and button: the overview opens modally once, on page 1, with the crop's figures.
void TstHoofdvenster::overzichtOpenen() {
    QFETCH(QString, via);
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp, true, false);
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QVERIFY(Start(w));
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.actOverzicht->text(), QStringLiteral("Berekening"));
    QCOMPARE(w.actOverzicht->shortcut(), QKeySequence(Qt::Key_F6));

    int keer = 0;
    bool modaal = false, pagina1 = false, gewas = false;
    const auto kijk = [&] {
        ++keer;
        modaal = QApplication::activeModalWidget() == static_cast<QWidget*>(w.fF6);
        pagina1 = w.fF6->pgOverzicht->currentIndex() == 0;
        gewas = w.fF6->lblGewas.first()->text() == w.sActiefGewas;
        QTest::keyClick(w.fF6, Qt::Key_Escape);
        if (w.fF6->isVisible())
            w.fF6->reject();
    };
    QTimer::singleShot(0, this, kijk);
    if (via == QLatin1String("menu"))
        w.actOverzicht->trigger();
    else if (via == QLatin1String("toets"))
        QTest::keyClick(&w, Qt::Key_F6);
    else
        w.navOverzicht->trigger();
    QCOMPARE(keer, 1);
    QVERIFY(modaal);
    QVERIFY(pagina1);
    QVERIFY(gewas);
    QVERIFY(!w.fF6->isVisible());
    w.close();
}

// The start page: the demonstration crop with the figures F6 shows (one path computes both), the
// last drain analysis beside the targets, and a refresh once a screen closed with a change.
void TstHoofdvenster::startpagina() {
    QTemporaryDir tmp;
    const QString map = MaakProgrammaMap(tmp, true, false);
    QVERIFY(SchrijfIniWaarde(map, QStringLiteral("AktiefGewas"), QStringLiteral("TOMAAT")));
    GescripteMeldingen m;
    TfMAIN w(map, m);
    QVERIFY(Start(w));
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TfStartpagina& p = *w.fStartpagina;
    QVERIFY(p.isVisible());
    QCOMPARE(p.lblGewas->text(), QStringLiteral("TOMAAT"));
    QVERIFY2(p.lblSet->text().startsWith(QStringLiteral("Set van 24-11-2026")), qPrintable(p.lblSet->text()));

    w.fF6->Voorbereiden();
    const OverzichtGegevens& g = w.fF6->gegevens();
    QStringList oordelen;
    for (QWidget* blok : w.fF6->pnlControle) {
        if (blok->isHidden())
            continue;
        const QString kop = blok->findChildren<QLabel*>().first()->text(); // "Controle recept: <titel>"
        const QLabel* oordeel = blok->findChild<QLabel*>(QStringLiteral("lblOordeel"));
        QVERIFY(oordeel);
        oordelen << kop.section(QStringLiteral(": "), 1) + QStringLiteral(": ") + oordeel->text();
    }
    QCOMPARE(oordelen.size(), 2); // injection unit and tank
    QStringList getoond;
    for (const QLabel* l : p.lblOordeel) {
        getoond << l->text();
        QVERIFY(l->isVisible());
        QVERIFY(l->styleSheet().contains(QStringLiteral("darkgreen")));
    }
    QCOMPARE(getoond, oordelen);
    // The meter reading F6 tells the grower to set, beside the wanted EC.
    const QString meter = QString::fromStdString(FormatMasker(ControleVoorOverzicht(g.controle).back().ECMeter, "0.00"));
    QVERIFY(ControleTekst(w.fF6->pnlControle[1]).join(u'\n').contains(
        QStringLiteral("EC-meter druppelwater: %1 mS/cm").arg(meter)));
    QCOMPARE(p.lblEC->text(),
             QStringLiteral("EC-meter druppelwater: %1 mS/cm (gewenst %2 mS/cm)")
                 .arg(meter, QString::fromStdString(FormatMasker(g.controle.back().druppelwater.ECDoel, "0.00"))));
    QCOMPARE(p.lblBakgrootte->text(), QStringLiteral("Bakgrootte: %1 liter").arg(w.fF6->lblBakgrootte->text()));
    QCOMPARE(p.lblDrainKop->text(), QStringLiteral("Laatste drainanalyse: 24-11-2026"));
    QCOMPARE(p.findChild<QLabel*>(QStringLiteral("lblAnalyse_NO3"))->text(), QStringLiteral("24,00"));
    QCOMPARE(p.findChild<QLabel*>(QStringLiteral("lblAnalyse_EC"))->text(), QStringLiteral("4,00"));
    const double streefK = EersteWaardeVan(map, QStringLiteral("SELECT K FROM Streef")).toDouble();
    QCOMPARE(p.findChild<QLabel*>(QStringLiteral("lblStreef_K"))->text(),
             QString::fromStdString(FormatMasker(streefK, "0.00")));
    QCOMPARE(p.findChild<QLabel*>(QStringLiteral("lblStreef_pH"))->text(), QString());
    QCOMPARE(p.knoppen.size(), 7); // F1 to F6, F10

    // F1 closed with a larger tank: the page follows (and the set is today's copy now).
    TfInvoerScherm& f1 = *w.schermen().F1;
    QTimer::singleShot(0, this, [&] {
        f1.zetGetal(QStringLiteral("Bakgrt_S1"), 2000);
        f1.reject();
        if (f1.isVisible())
            f1.done(QDialog::Rejected);
    });
    w.invoerActies().scherm.at(0)->trigger();
    QVERIFY(!f1.isVisible());
    QCOMPARE(p.lblBakgrootte->text(), QStringLiteral("Bakgrootte: 2000 liter"));
    QVERIFY(p.lblSet->text().startsWith(
        QStringLiteral("Set van %1").arg(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")))));
    QVERIFY2(m.gezien.empty(), m.gezien.empty() ? "" : m.gezien.front().tekst.c_str());
    w.close();
}

QTEST_MAIN(TstHoofdvenster)
#include "tst_hoofdvenster.moc"
