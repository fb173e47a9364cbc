// The overview F6 offscreen on a copy of the installation database, and the recipe column layout
// it shares with the printed recipes.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "Catalogus.h"
#include "Database.h"
#include "Meldingen.h"
#include "MestStofRegel.h"
#include "ReceptOpmaak.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "TfF6.h"
#include "Werkset.h"
#include "helper_demo.h"

namespace {

// Opens the overview dialog with demonstration data and compares what its labels, tabs and buttons
// show with the OverzichtGegevens behind them. Each dialog test builds its own Omgeving and calls
// Voorbereiden() before it reads gegevens(). Tests that need a rare situation copy that data,
// change it and hand it back through toon(). Messages are read from the recorder in the
// environment, so a page change can be checked straight after the call that causes it. The last
// two tests skip the dialog and feed hand-made tables to LegReceptKolomUit, checking texts and
// coordinates.
struct Omgeving : DemoOmgeving {
    std::unique_ptr<TfF6> scherm;

    // The base is constructed first, so ws, meldingen and map exist when the dialog receives them.
    // Destruction runs the other way round: scherm goes before the objects it was given.
    explicit Omgeving(const QStringList& sql = {}) : DemoOmgeving(sql) {
        scherm = std::make_unique<TfF6>(*ws, meldingen, map.path());
    }
};

// Counts direct children only; labels nested deeper don't count. A label without the tag property
// yields 0 from toInt() and is left out too.
int Tag1Labels(QWidget* paneel) {
    int n = 0;
    for (QLabel* l : paneel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        n += l->property("tag").toInt() == 1 ? 1 : 0;
    return n;
}

// Uses the same selection as Tag1Labels, so the texts and the count refer to the same labels.
QStringList Teksten(QWidget* paneel) {
    QStringList t;
    for (QLabel* l : paneel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->property("tag").toInt() == 1)
            t << l->text();
    return t;
}

// The texts of a recipe-check block, top to bottom.
QStringList ControleTekst(QWidget* paneel) {
    QStringList t;
    // Searches at every depth and without the tag filter, unlike the two helpers above.
    for (QLabel* l : paneel->findChildren<QLabel*>())
        t << l->text();
    return t;
}

} // namespace

class TstF6 : public QObject {
    Q_OBJECT
private slots:
    // "Exporteren" on the tank page: the scheme's inputs, the recipe lines the print shows and the
    // check, to CSV (decimal comma) and xlsx; a folder that does not exist gives one message.
    void exporteren() {
        Omgeving o;
        TfF6& s = *o.scherm;
        s.Voorbereiden();
        QTemporaryDir d;
        s.kiesExportBestand = [&] { return d.filePath(QStringLiteral("schema.csv")); };
        QTest::mouseClick(s.btnExporteren, Qt::LeftButton);
        QFile f(d.filePath(QStringLiteral("schema.csv")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(f.readAll());
        QVERIFY(csv.contains(QStringLiteral("NO3_S4;NO3- (drainwater);24;mmol/l")));
        const TReceptRij& eerste = s.gegevens().tabellen.tBakvulling.front();
        QVERIFY(csv.contains(QString::fromStdString(eerste.Product).trimmed()));
        QVERIFY(csv.contains(QStringLiteral("Controle van het recept")));
        QVERIFY(s.ExporteerNaar(d.filePath(QStringLiteral("schema.xlsx"))));
        QFile x(d.filePath(QStringLiteral("schema.xlsx")));
        QVERIFY(x.open(QIODevice::ReadOnly));
        QVERIFY(x.read(4) == QByteArray("PK\x03\x04"));
        QVERIFY(o.meldingen.gezien.empty());
        QVERIFY(!s.ExporteerNaar(d.filePath(QStringLiteral("bestaat/niet/schema.csv"))));
        QCOMPARE(int(o.meldingen.gezien.size()), 1);
    }

    // The demonstration crop: balance grid, both recipes and the bands, as the path computed them;
    // a second opening builds the panels afresh.
    void demonstratiegewas() {
        Omgeving o;
        TfF6& s = *o.scherm;
        s.Voorbereiden();
        s.show();
        const OverzichtGegevens& g = s.gegevens();
        QCOMPARE(s.windowTitle(), QStringLiteral("Overzicht berekening"));
        QCOMPARE(s.pgOverzicht->currentIndex(), 0);
        QVERIFY(s.pgOverzicht->isTabVisible(1));
        QCOMPARE(s.pgOverzicht->tabText(2), QStringLiteral("Recept A/B bak"));
        // Checks that each cell lands in the right label, not the arithmetic, since the expected
        // text comes from the dialog's own data. Rows are bounded by the data and columns by the
        // labels, so celHoofd needs at least as many rows as the balance.
        for (std::size_t r = 0; r < g.balans.hoofdelementen.size(); ++r)
            for (std::size_t k = 0; k < s.celHoofd[r].size(); ++k)
                QCOMPARE(s.celHoofd[r][k]->text(),
                         QString::fromStdString(g.balans.hoofdelementen[r].cellen[k]));
        for (std::size_t r = 0; r < g.balans.spoorelementen.size(); ++r)
            for (std::size_t k = 0; k < s.celSpoor[r].size(); ++k)
                QCOMPARE(s.celSpoor[r][k]->text(),
                         QString::fromStdString(g.balans.spoorelementen[r].cellen[k]));
        // The loops above would also pass if both sides used a decimal point; this pins the comma.
        QVERIFY(s.celHoofd[0][1]->text().contains(u','));
        QCOMPARE(s.lblGewas.first()->text(), QStringLiteral("TOMAAT"));
        QVERIFY(s.lblHistorie.first()->text().startsWith(QStringLiteral("U werkt met een historie gewas.")));
        QCOMPARE(s.dtOpmerkingOver->toPlainText(), o.f2.tekst("dtOpmerking"));
        QVERIFY(s.dtOpmerkingOver->isReadOnly());
        QCOMPARE(s.lblBakgrootte->text(), QString::fromStdString(g.weergave.Bakgrootte));

        const QStringList tank = Teksten(s.pnlCalculation);
        QVERIFY(tank.contains(QStringLiteral("Vloeibare Meststoffen:")));
        QVERIFY(tank.contains(QStringLiteral("Ltr")));
        QVERIFY(Teksten(s.pnlInjectieUnit).contains(QStringLiteral("Mmol")));
        const int tankLabels = Tag1Labels(s.pnlCalculation);
        const int injLabels = Tag1Labels(s.pnlInjectieUnit);
        // LegReceptKolomUit gives a header and a product row three items each, so more than six
        // means more than one header with one row. It also keeps the comparison after reopening
        // from passing on an empty panel.
        QVERIFY(tankLabels > 6);
        s.Voorbereiden();
        QCOMPARE(Tag1Labels(s.pnlCalculation), tankLabels);
        QCOMPARE(Tag1Labels(s.pnlInjectieUnit), injLabels);
        // The recipe check under both recipes: the demonstration crop closes, and a second opening
        // does not stack a second block.
        for (QWidget* p : s.pnlControle) {
            // isHidden() reads the widget's own flag. isVisible() would also be false for a widget
            // on a tab page that is not in front.
            QVERIFY(!p->isHidden());
            QCOMPARE(
                ControleTekst(p).count(QStringLiteral("Recept gecontroleerd: levert de gewenste oplossing")),
                1);
        }
        QVERIFY(ControleTekst(s.pnlControle[0])
                    .contains(QStringLiteral("Controle recept: Recept injectie unit")));
        QVERIFY(ControleTekst(s.pnlControle[1]).contains(QStringLiteral("Controle recept: Recept A/B bak")));
        // Runs only when the variable names a folder. Page 0 comes last, so the checks below find
        // the dialog on the page where it opened.
        if (!qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK"))
            for (int pagina : {1, 2, 0}) {
                const QSignalBlocker stil(s.pgOverzicht); // pictures only, no page-change dialog
                s.pgOverzicht->setCurrentIndex(pagina);
                s.grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") +
                              QStringLiteral("/f6-%1.png").arg(pagina));
            }
        QVERIFY(!s.debugKnoppen.first()->isVisible());
        s.setDebug(true);
        QVERIFY(s.debugKnoppen.first()->isVisible());
        // Closing by key must leave no timer running behind a hidden dialog; knipperen() checks
        // the same through reject().
        QTest::keyClick(&s, Qt::Key_Escape);
        QVERIFY(!s.isVisible());
        QVERIFY(!s.tmrKnipper->isActive());
    }

    // The verdict stands first under its title, green when the recipe closes, and in view on the
    // tank page of a window of 1366 x 768; the recipe panel takes no more height than it needs.
    void oordeelEerst() {
        Omgeving o;
        TfF6& s = *o.scherm;
        s.Voorbereiden();
        s.resize(1366, 740);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        {
            const QSignalBlocker stil(s.pgOverzicht);
            s.pgOverzicht->setCurrentIndex(2);
        }
        QCoreApplication::processEvents();
        for (QWidget* p : s.pnlControle) {
            if (p->isHidden())
                continue;
            auto* oordeel = p->findChild<QLabel*>(QStringLiteral("lblOordeel"));
            QVERIFY(oordeel);
            QCOMPARE(oordeel->text(), QStringLiteral("Recept gecontroleerd: levert de gewenste oplossing"));
            QCOMPARE(oordeel->palette().color(QPalette::WindowText), QColor(QStringLiteral("darkgreen")));
            p->layout()->activate();
            for (QLabel* l : p->findChildren<QLabel*>())
                if (l != oordeel && !l->property("kop").toBool())
                    QVERIFY2(l->y() > oordeel->y(), qPrintable(l->text()));
        }
        QLabel* oordeel = s.pnlControle[1]->findChild<QLabel*>(QStringLiteral("lblOordeel"));
        QVERIFY(oordeel->isVisible());
        QVERIFY(!oordeel->visibleRegion().isEmpty());
        auto* rol = qobject_cast<QScrollArea*>(s.pnlCalculation->parentWidget()->parentWidget());
        QVERIFY(rol);
        QVERIFY(rol->height() <= s.pnlCalculation->height() + 2 * rol->frameWidth() + 40);
        if (!qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK"))
            s.grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") + QStringLiteral("/f6-oordeel.png"));
    }

    // At its default size, which fits a 1366 x 768 screen, the window shows each recipe whole:
    // every product name in full and the tank recipe without scrolling, also for the
    // demonstration crop on solid products with big bags (the longest recipe).
    void standaardGrootte_data() {
        QTest::addColumn<QStringList>("sql");
        QTest::newRow("demonstration crop") << QStringList{};
        QTest::newRow("solid, big bags")
            << QStringList{QStringLiteral(
                   "UPDATE History SET Kalksalpeter_gebruik = 1, Kalisalpeter_gebruik = 1, Bitterzout_gebruik = 1, "
                   "BigBagKaliSalpeter = 1, BigBagBitterzout = 1, BigBagKaliSalpeter_grootte = 25, "
                   "BigBagBitterzout_grootte = 25, AutoBakGrootte = 1 WHERE Gewas = 'TOMAAT' AND SchermNummer = 0")};
    }
    void standaardGrootte() {
        QFETCH(QStringList, sql);
        Omgeving o(sql);
        TfF6& s = *o.scherm;
        s.Voorbereiden();
        QVERIFY(s.width() <= 1366 && s.height() <= 768 - 60); // room for a title bar and a panel
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        for (int pagina : {1, 2}) {
            if (!s.pgOverzicht->isTabVisible(pagina))
                continue;
            {
                const QSignalBlocker stil(s.pgOverzicht);
                s.pgOverzicht->setCurrentIndex(pagina);
            }
            QCoreApplication::processEvents();
            QWidget* paneel = pagina == 1 ? s.pnlInjectieUnit : s.pnlCalculation;
            auto* rol = qobject_cast<QScrollArea*>(paneel->parentWidget()->parentWidget());
            QVERIFY(rol);
            QVERIFY2(rol->viewport()->height() >= paneel->height() && rol->viewport()->width() >= paneel->width(),
                     qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                    .arg(paneel->width())
                                    .arg(paneel->height())
                                    .arg(rol->viewport()->width())
                                    .arg(rol->viewport()->height())));
            for (QLabel* l : paneel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                QVERIFY2(l->toolTip().isEmpty(), qPrintable(l->toolTip())); // no name shortened
            if (!qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK"))
                s.grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") +
                              QStringLiteral("/f6-standaard-%1-%2.png").arg(QTest::currentDataTag()).arg(pagina));
        }
        QVERIFY(s.lblSchema631vast->isHidden());
        s.reject();
    }

    // Hard source water (Mg 4 at 70 %: 2,80 against 2,65 wanted) and 0 % drain entered: the run keeps
    // 0 % drain and 30 % rain, page 1 says which element the water brings in excess and that no
    // drain water can be used, and the check does not approve, with its two statements.
    void hardWater() {
        Omgeving o(
            {QStringLiteral("UPDATE History SET MG = 4, CA = 4, HCO3 = 11, SO4 = 2, EC = 1.6 WHERE Gewas = "
                            "'TOMAAT' AND SchermNummer = 2"),
             QStringLiteral(
                 "UPDATE History SET MAXDRAIN = 0, BRONWATER = 70, OPPVLWATER = 0, REGENWATER = 30 "
                 "WHERE Gewas = 'TOMAAT' AND SchermNummer = 5")});
        TfF6& s = *o.scherm;
        s.Voorbereiden();
        QCOMPARE(s.gegevens().MAXDRAIN, 0.0);
        QCOMPARE(s.gegevens().REGENWATER, 30.0);
        QVERIFY(!s.lblWaterOvermaat->isHidden());
        QCOMPARE(s.lblWaterOvermaat->text(),
                 QStringLiteral(
                     "Het bron- en oppervlaktewater brengen al meer Mg dan gewenst: 2,80 mmol/l, gewenst is "
                     "2,65 mmol/l. Daarvoor kan geen drainwater worden gebruikt; er is gerekend met 0 % "
                     "drain."));
        QVERIFY(s.lblDrainProcMelding->isHidden()); // 0 entered, 0 used: the shares agree
        for (QWidget* p : s.pnlControle) {
            auto* oordeel = p->findChild<QLabel*>(QStringLiteral("lblOordeel"));
            QVERIFY(oordeel);
            QVERIFY(oordeel->text().startsWith(
                QStringLiteral("Recept gecontroleerd: levert niet de gewenste oplossing")));
            const QList<QLabel*> uitspraken = p->findChildren<QLabel*>(QStringLiteral("lblUitspraak"));
            QCOMPARE(uitspraken.size(), 2);
            QVERIFY(uitspraken[1]->text().startsWith(
                QStringLiteral("Het druppelwater haalt het doel van het gewas niet:")));
            QVERIFY(ControleTekst(p).join(u'\n').contains(QStringLiteral("meer Mg dan gewenst")));
        }
        if (!qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK")) {
            s.resize(1366, 740);
            s.show();
            QVERIFY(QTest::qWaitForWindowExposed(&s));
            s.grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") +
                          QStringLiteral("/f6-hardwater.png"));
        }
    }

    // The demonstration crop: the meter reading to set, the convention as information, no EC
    // warning. A 200 litre tank prints its finest lines with an extra decimal and says so once.
    void meterEnExtraDecimaal() {
        {
            Omgeving o;
            o.scherm->Voorbereiden();
            const QString blok = ControleTekst(o.scherm->pnlControle[1]).join(u'\n');
            QVERIFY2(
                blok.contains(QStringLiteral("EC-meter druppelwater: 3,23 mS/cm; stel deze waarde in op de "
                                             "bemestingscomputer")),
                qPrintable(blok));
            QVERIFY(blok.contains(QStringLiteral("volgt de rekenregel kationen / 10")));
            QVERIFY(!blok.contains(QStringLiteral("De EC-meter zal")));
            QVERIFY(o.scherm->lblExtraDecimaalBak->isHidden());
        }
        Omgeving o({QStringLiteral(
            "UPDATE History SET BAKGROOTTE = 200 WHERE Gewas = 'TOMAAT' AND SchermNummer = 0")});
        o.scherm->Voorbereiden();
        QVERIFY(!o.scherm->lblExtraDecimaalBak->isHidden());
        const QStringList recept = Teksten(o.scherm->pnlCalculation);
        for (const char* t : {"0,24", "13,96", "1,3", "1,4"})
            QVERIFY2(recept.contains(QString::fromLatin1(t)), t);
        // With those decimals the small tank delivers the wanted solution.
        QVERIFY(ControleTekst(o.scherm->pnlControle[1])
                    .contains(QStringLiteral("Recept gecontroleerd: levert de gewenste oplossing")));
    }

    // Solid calcium nitrate: no injection page, the tank page titled for solid products.
    void kalksalpeterVast() {
        // Handed to the constructor because the row must be changed before Voorbereiden() computes
        // the recipes.
        Omgeving o({QStringLiteral("UPDATE History SET Kalksalpeter_gebruik = 1 WHERE Gewas = 'TOMAAT' AND "
                                   "SchermNummer = 0")});
        o.scherm->Voorbereiden();
        QVERIFY(!o.scherm->pgOverzicht->isTabVisible(1));
        QCOMPARE(o.scherm->pgOverzicht->tabText(2), QStringLiteral("Bakvulling vaste meststoffen"));
        QCOMPARE(o.scherm->lblTitel63->text(), QStringLiteral("Bakvulling vaste meststoffen"));
        QVERIFY(Teksten(o.scherm->pnlCalculation).contains(QStringLiteral("Kg")));
        QVERIFY(o.scherm->pnlControle[0]->isHidden());
        QVERIFY(ControleTekst(o.scherm->pnlControle[1])
                    .contains(QStringLiteral("Controle recept: Bakvulling vaste meststoffen")));
    }

    // A product name longer than its column is elided with "…" and whole in the tooltip, never
    // cut off; the tank size says its unit.
    // The cost beside the recipes: hidden while no price is known; with prices the tank block
    // names each priced line, the totals, and the products without a price.
    void kosten() {
        Omgeving o;
        o.scherm->Voorbereiden();
        QVERIFY(o.scherm->lblKosten63->text().isEmpty());
        CatalogusProduct p;
        for (const CatalogusVersie& v :
             LeesCatalogus(*o.db, QDate(2026, 11, 24)).value_or(std::vector<CatalogusVersie>{}))
            if (v.product.nummer == 7)
                p = v.product;
        p.prijs = {PrijsEenheid::PerLiter, 0.5, 0};
        QString fout;
        QVERIFY2(BewaarVersie(*o.db, p, QDate(2026, 11, 1), std::nullopt, fout), qPrintable(fout));
        o.ws->VergeetProducten();
        o.scherm->Voorbereiden();
        const QString t = o.scherm->lblKosten63->text();
        QVERIFY2(t.contains(QLatin1String("Kalksalpeter vlb")) && t.contains(QLatin1String("EUR 15,60")),
                 qPrintable(t));
        QVERIFY(t.contains(QLatin1String("Bak A: EUR onbekend")));
        QVERIFY(t.contains(QLatin1String("Geen prijs bekend (totaal onbekend): ")));
        QVERIFY(t.contains(QLatin1String("Ammoniumnitraat vlb")));
    }

    // A product name longer than its column is elided with "…" and whole in the tooltip, never
    // cut off; the tank size says its unit.
    void langeNamen() {
        // Lengthens every product name with one known ending, by which the loop below recognises
        // product labels through their tooltip.
        Omgeving o({QStringLiteral("UPDATE Sg SET NAAM = NAAM || ' met een lange toevoeging'")});
        o.scherm->Voorbereiden();
        int ingekort = 0;
        for (QWidget* p : {o.scherm->pnlCalculation, o.scherm->pnlInjectieUnit})
            for (QLabel* l : p->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (l->property("tag").toInt() != 1 || !l->toolTip().endsWith(QLatin1String("lange toevoeging")))
                    continue;
                ++ingekort;
                QVERIFY2(l->text().endsWith(u'…'), qPrintable(l->text()));
                // chopped(1) takes off the "…"; what is left must be the beginning of the full
                // name, so "Calciumni…" is compared as "Calciumni".
                QVERIFY(l->toolTip().startsWith(l->text().chopped(1)));
                QVERIFY(QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->width());
            }
        // Without this minimum the test would pass when no label matched and the loop checked
        // nothing.
        QVERIFY(ingekort >= 3);
        QLabel* eenheid = nullptr;
        for (QLabel* l : o.scherm->tbshtScherm63Vast->findChildren<QLabel*>())
            if (l->text() == QLatin1String("liter"))
                eenheid = l;
        QVERIFY(eenheid);
        // The same parent as the tank size shows that the unit belongs to that value and not to
        // another part of the page.
        QCOMPARE(eenheid->parentWidget(), o.scherm->lblBakgrootte->parentWidget());
    }

    // Leaving page 1: one dialog with the lines in order and the print buttons hidden; back to
    // page 1 no dialog and the buttons return; NOWARNING silences the dialog.
    void paginaWissel_data() {
        QTest::addColumn<bool>("nowarning");
        QTest::newRow("met waarschuwing") << false;
        QTest::newRow("NOWARNING") << true;
    }
    void paginaWissel() {
        QFETCH(bool, nowarning);
        Omgeving o;
        if (nowarning) {
            // An empty file is enough. It is created after the dialog was constructed, so its
            // presence has to be noticed later than that.
            QFile f(o.map.filePath(QStringLiteral("NOWARNING")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TfF6& s = *o.scherm;
        s.Voorbereiden();
        s.show();
        OverzichtGegevens g = s.gegevens();
        g.waarschuwingen = {"  Nitraat gift is negatief.", "  -kies een andere chloormeststof."};
        s.toon(g);
        // Drops whatever was recorded during preparation, so the sizes below count page changes
        // only.
        o.meldingen.gezien.clear();
        s.pgOverzicht->setCurrentIndex(2);
        if (nowarning) {
            QVERIFY(o.meldingen.gezien.empty());
            QVERIFY(s.btnPrinten->isVisible());
            return;
        }
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(1));
        // Every line is preceded by a line break, the first one too, and the leading spaces of the
        // lines are kept.
        QCOMPARE(o.meldingen.gezien[0].tekst,
                 std::string("\n  Nitraat gift is negatief.\n  -kies een andere chloormeststof."));
        QVERIFY(!s.btnPrinten->isVisible());
        s.pgOverzicht->setCurrentIndex(0);
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(1));
        QVERIFY(!s.btnPrinten->isHidden());
        // The dialog comes on each move away from page 1, not once per opening, hence the second
        // message.
        s.pgOverzicht->setCurrentIndex(1);
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(2));
    }

    // The blink timer: negative "Uit meststoffen:" cells and the drain cell toggle, others stay.
    void knipperen() {
        Omgeving o;
        TfF6& s = *o.scherm;
        s.Voorbereiden();
        OverzichtGegevens g = s.gegevens();
        g.weergave.knipperTimerAan = true;
        // Clears all columns first, so that column 2 is the only fertiliser cell marked to blink.
        g.balans.uitMeststoffenKnippert = {};
        g.balans.uitMeststoffenKnippert[2] = true;
        g.knipperDrain = true;
        g.knipperSalpeter = false;
        s.toon(g);
        s.show();
        QVERIFY(s.tmrKnipper->isActive());
        QCOMPARE(s.tmrKnipper->interval(), 500);
        const std::vector<QLabel*>& mest = s.celHoofd.back();
        // Called directly instead of waiting for the 500 ms interval. No events are processed
        // between the calls, so the timer can't add a toggle: the first call hides the marked
        // cells, the second shows them again.
        s.Knipper();
        QVERIFY(mest[2]->isHidden());
        QVERIFY(!mest[1]->isHidden());
        QVERIFY(s.lblDrainCel->isHidden());
        s.Knipper();
        QVERIFY(!mest[2]->isHidden());
        QVERIFY(!s.lblDrainCel->isHidden());
        s.reject();
        QVERIFY(!s.tmrKnipper->isActive());
    }

    // The drain message: its text comes before its yellow, and a run that lowers the drain share to
    // 0 (no drain analysis) gives neither, so no empty yellow bar blinks under "Uit meststoffen".
    void drainMelding_data() {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<bool>("melding");
        const QString rij4 = QStringLiteral("UPDATE History SET %1 WHERE Gewas = 'TOMAAT' AND SchermNummer = 4");
        const QString rij5 = QStringLiteral("UPDATE History SET %1 WHERE Gewas = 'TOMAAT' AND SchermNummer = 5");
        QTest::newRow("share lowered to 0")
            << QStringList{rij4.arg("EC = 0, DRAIN = 0"), rij5.arg("MAXDRAIN = 5, REGENWATER = 0")} << false;
        QTest::newRow("share lowered, not to 0") << QStringList{rij5.arg("MAXDRAIN = 95, REGENWATER = 0")} << true;
    }
    void drainMelding() {
        QFETCH(QStringList, sql);
        QFETCH(bool, melding);
        Omgeving o(sql);
        TfF6& s = *o.scherm;
        s.Voorbereiden();
        s.show();
        QVERIFY(o.rec.DrRek);
        QVERIFY(s.tmrKnipper->isActive());
        const QLabel* l = s.lblDrainProcMelding;
        QCOMPARE(l->text(), melding ? QStringLiteral("Drain-percentages komen niet overeen.") : QString());
        QCOMPARE(l->autoFillBackground() && l->palette().color(QPalette::Window) == QColor(Qt::yellow), melding);
        // Through the blinking: never in view without its text.
        bool gezien = false;
        for (int i = 0; i < 4; ++i) {
            s.Knipper();
            QVERIFY(l->text().isEmpty() ? l->isHidden() : true);
            gezien = gezien || !l->isHidden();
        }
        QCOMPARE(gezien, melding);
        s.reject();
    }

    // The colours the run chose: a cell and a warning take exactly the colours set last, a label
    // the run leaves alone keeps those of the dialog.
    void kleuren() {
        Omgeving o;
        TfF6& s = *o.scherm;
        s.Voorbereiden();
        const auto tekst = [](QWidget* w) { return w->palette().color(QPalette::WindowText); };
        const auto vlak = [](QWidget* w) {
            return w->autoFillBackground() ? w->palette().color(QPalette::Window) : QColor();
        };
        OverzichtGegevens g = s.gegevens();
        g.balans.uitMeststoffenKleur.fill(F6Kleur::Blauw);
        g.balans.uitMeststoffenKleur[3] = F6Kleur::Rood;
        g.weergave.drainCel.tekstkleur = F6Kleur::Rood;
        g.weergave.drainCel.achtergrond = F6Kleur::Wit;
        g.weergave.lblDrainProcMelding.tekstkleur.reset();
        g.weergave.lblDrainProcMelding.achtergrond = F6Kleur::Geel;
        g.weergave.lblSchema631vast.tekstkleur = F6Kleur::Rood;
        s.toon(g);
        const std::vector<QLabel*>& mest = s.celHoofd.back();
        QCOMPARE(tekst(mest[3]), QColor(Qt::red));
        QCOMPARE(tekst(mest[2]), QColor(Qt::blue));
        QCOMPARE(tekst(s.celHoofd[0][1]), QColor(Qt::blue));
        QCOMPARE(tekst(s.lblDrainCel), QColor(Qt::red));
        QCOMPARE(vlak(s.lblDrainCel), QColor(Qt::white));
        QCOMPARE(tekst(s.lblDrainProcMelding), tekst(&s)); // only a background: the text as the dialog's
        QCOMPARE(vlak(s.lblDrainProcMelding), QColor(Qt::yellow));
        QCOMPARE(tekst(s.lblSchema631vast), QColor(Qt::red));

        g.weergave.drainCel.tekstkleur = F6Kleur::Blauw;
        g.weergave.drainCel.achtergrond = F6Kleur::Paginakleur;
        g.weergave.lblSchema631vast.tekstkleur.reset();
        s.toon(g);
        QCOMPARE(tekst(s.lblDrainCel), QColor(Qt::blue));
        QCOMPARE(vlak(s.lblDrainCel).alpha(), 0);
        QCOMPARE(tekst(s.lblSchema631vast), tekst(&s)); // cleared at each showing
        QVERIFY(!s.lblSchema631vast->autoFillBackground());
    }

    // The column layout for the three targets.
    void kolomOpmaak_data() {
        QTest::addColumn<int>("doel");
        QTest::addColumn<int>("molX");
        QTest::addColumn<int>("dosX");
        QTest::addColumn<int>("eenheidX");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("g");
        QTest::newRow("scherm") << int(ReceptDoel::Scherm) << 240 << 310 << 240 << 18 << 12;
        QTest::newRow("print injectie") << int(ReceptDoel::PrintInjectieUnit) << 190 << 260 << 200 << 17 << 4;
        QTest::newRow("print bak") << int(ReceptDoel::PrintBakvulling) << 220 << 290 << 230 << 17 << 4;
    }
    void kolomOpmaak() {
        QFETCH(int, doel);
        QFETCH(int, molX);
        QFETCH(int, dosX);
        QFETCH(int, eenheidX);
        QFETCH(int, h);
        QFETCH(int, g);
        const TReceptTabel t = {
            Rij("Kalksalpeter vlb", 5.26, 12.34, TMengBak::BakB, TElementType::HoofdElement, TFase::Vloeibaar,
                TPH::Zuur),
            Rij("Salpeterzuur 38%", 0, -1, TMengBak::BakB, TElementType::HoofdElement, TFase::Vloeibaar,
                TPH::Base),
            Rij("Borax", 20, 345.6, TMengBak::BakB, TElementType::SpoorElement, TFase::Vast),
        };
        int yA = 13;
        QVERIFY(LegReceptKolomUit(t, int(TMengBak::BakA), ReceptDoel(doel), 10, yA).empty());
        QCOMPARE(yA, 13);
        int y = 13;
        const std::vector<ReceptItem> items =
            LegReceptKolomUit(t, int(TMengBak::BakB), ReceptDoel(doel), 345, y);
        // Header, 2 rows (one header despite the pH change), header, 1 row.
        QCOMPARE(items.size(), std::size_t(3 + 3 + 3 + 3 + 3));
        QCOMPARE(items[0].tekst, QStringLiteral("Vloeibare Meststoffen:"));
        QCOMPARE(items[0].y, 13 + g);
        QCOMPARE(items[1].tekst, QStringLiteral("Mmol"));
        QCOMPARE(items[1].x, 345 + eenheidX);
        QCOMPARE(items[2].tekst, QStringLiteral("Ltr"));
        QCOMPARE(items[3].tekst, QStringLiteral(" Kalksalpeter vlb"));
        QCOMPARE(items[3].y, 13 + g + h);
        QCOMPARE(items[4].tekst, QStringLiteral("5,3"));
        QCOMPARE(items[4].x, 345 + molX);
        QVERIFY(items[4].rechts);
        QCOMPARE(items[5].tekst, QStringLiteral("12,3"));
        QCOMPARE(items[5].x, 345 + dosX);
        QCOMPARE(items[7].tekst, QString()); // amount 0
        QCOMPARE(items[8].tekst, QString()); // quantity not above 0
        QCOMPARE(items[9].tekst, QStringLiteral("Vaste Sporen:"));
        QCOMPARE(items[11].tekst, QStringLiteral("Gr"));
        QCOMPARE(items[14].tekst, QStringLiteral("346")); // trace quantity without decimals
        QCOMPARE(y, 13 + g + h + 2 * h + g + h + h);
    }

    // A separately dosed product gets a header that names it, 72 high instead of one row. With the
    // gap of 12 and one row of 18, y ends at 102.
    void apartDoseren() {
        const TReceptTabel t = {
            Rij("Kalimetasilicaat", 1, 2, TMengBak::BakA, TElementType::ApartDoseren, TFase::Vast)};
        int y = 0;
        const auto items = LegReceptKolomUit(t, int(TMengBak::BakA), ReceptDoel::Scherm, 10, y);
        QCOMPARE(
            items[0].tekst,
            QStringLiteral("Kalimetasilicaat apart doseren in mengbak. Dosering is per 100m3 eindoplossing"));
        QCOMPARE(items[0].hoogte, 72);
        QCOMPARE(items[1].tekst, QStringLiteral("Umol"));
        QCOMPARE(items[2].tekst, QStringLiteral("Kg"));
        QCOMPARE(y, 12 + 72 + 18);
        // -0.25 is exactly halfway in binary; the expected result is the even neighbour, -0,2, not
        // -0,3.
        QCOMPARE(ReceptGetal(-0.25, 1), QStringLiteral("-0,2"));
    }
};

QTEST_MAIN(TstF6)
#include "tst_f6.moc"
