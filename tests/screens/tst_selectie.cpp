// The fertiliser selection window on a copy of the installation database: what it shows, the
// partner boxes, a brand-new crop's starting values, the closing rule with its "Data info" window
// (usable while the selection is modal), what a close stores, and a failing write.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>

#include "SelectieMeststoffen.h"
#include "TfF2.h"
#include "TfSelectieMeststoffen.h"
#include "TfdataInfo.h"
#include "helper_omgeving.h"

namespace {

QByteArray Bestand(SchermOmgeving& o) {
    QFile f(o.map.path() + QStringLiteral("/ADSData/Meststoffen.sqlite"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every History row as stored: a rolled-back write may touch the file's header, not its rows.
QStringList Rijen(SchermOmgeving& o) {
    QStringList uit;
    QSqlQuery q = o.db->createQuery();
    q.exec(QStringLiteral("SELECT * FROM History ORDER BY Db_id"));
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i).toString() + (q.value(i).isNull() ? QStringLiteral("(null)") : QString());
        uit << r.join(u'|');
    }
    return uit;
}

QString Kop() {
    return QStringLiteral(
        "\n\n                  ------------>>> LET OP   LET OP   LETOP <<<------------\n"
        "De onderstaande waarden konden niet worden weggeschreven in de DataBase. Mogelijk zijn de "
        "standaardwaarden nu ingevuld.\n"
        "Controleer de waarden en probeer opnieuw op te slaan.\n"
        "Na 3 pogingen zal het scherm toch afsluiten, maar kunnen de instellen niet juist meer zijn voor "
        "het schema\n"
        "waar u in werkt. Raadpleeg eventueel een recent scherma voor de juiste waarden en probeer deze "
        "opnieuw in te voeren\n"
        "BLIJF DIT PROBLEEM ZICH VOORDOEN. RAADPLEEG UW MESTSTOF SPECIALIST!\n\n");
}

enum class Sluit { Knop, Escape, Sluitvak };

void SluitOp(TfSelectieMeststoffen& v, Sluit hoe) {
    switch (hoe) {
    case Sluit::Knop:
        v.btnOpslaan->click();
        break;
    case Sluit::Escape:
        QTest::keyClick(&v, Qt::Key_Escape);
        break;
    case Sluit::Sluitvak:
        v.close();
        break;
    }
}

// The demonstration crop's row "S1" as the selection reads it.
int Kolom(SchermOmgeving& o, const char* k) {
    return o.kolom(kVandaag, 0, QLatin1String(k)).toInt();
}

// The chosen code of a group, -1 for none.
int W(const TfSelectieMeststoffen& v, const QString& kolom) {
    return v.groep(kolom)->waarde().value_or(-1);
}

} // namespace

Q_DECLARE_METATYPE(Sluit)

class TstSelectie : public QObject {
    Q_OBJECT
private slots:
    void init() { QApplication::clipboard()->clear(); }

    // What is stored is what is shown: codes of the groups, boxes and their read-only partners;
    // a code that is none of a group's items shows nothing chosen.
    void toont() {
        SchermOmgeving o;
        o.sql(QStringLiteral("UPDATE History SET Chloorstof = 3, Salpeter_Keuze = 38, ZinkSporen_Keuze = 43, "
                             "Ureum_Keuze = 7, IJzermeststof_Keuze_VAST = NULL, Kalisulfaat_gebruik = 1, "
                             "Zink_VLB = 1, Borax_AB_Keuze = 0, MAP_gebruik = NULL "
                             "WHERE Gewas = 'TOMAAT' AND SchermNummer = 0"));
        o.laadDemo();
        TfSelectieMeststoffen v(*o.ws);
        QVERIFY(v.Laad(false, false));
        v.show();
        QCOMPARE(v.windowTitle(), QStringLiteral("Selectie Meststoffen en elementen"));
        QCOMPARE(W(v, "Chloorstof"), 3);
        QVERIFY(v.groep("Chloorstof")->knop(3)->isChecked());
        QCOMPARE(v.groep("Chloorstof")->knop(3)->text(), QStringLiteral("Kaliumchloride vast"));
        QCOMPARE(W(v, "Salpeter_Keuze"), 38);
        QCOMPARE(v.groep("ZinkSporen_Keuze")->knop(43)->text(), QStringLiteral("35%"));
        QCOMPARE(W(v, "ZinkSporen_Keuze"), 43);
        QCOMPARE(W(v, "Borax_AB_Keuze"), 0);
        QCOMPARE(W(v, "MangnesiumNitr_AB_Keuze"), 1);
        QCOMPARE(W(v, "Ureum_Keuze"), -1);
        QCOMPARE(W(v, "IJzermeststof_Keuze_VAST"), -1);
        QCOMPARE(v.groep("Salpeter_Keuze")->kader->title(), QStringLiteral("Keuze salpeterzuur "));
        QCOMPARE(v.vakje("Kalisulfaat_gebruik")->text(), QStringLiteral("Kaliumsulfaat vast"));
        QVERIFY(v.vakje("Kalisulfaat_gebruik")->isChecked());
        QVERIFY(!v.chkZwavelzuurVlb->isChecked());
        QVERIFY(v.chkKalksalpeterVlb->isChecked());
        QCOMPARE(v.vakje("MAP_gebruik")->checkState(), Qt::PartiallyChecked);
        QVERIFY(v.vakje("Zink_VLB")->isChecked());
        QVERIFY(!v.chkVast["Zink_VLB"]->isChecked());
        QVERIFY(v.chkVast["Borax_VLB"]->isChecked());
        for (QCheckBox* c : {v.chkAmmoniumnitraat, v.chkSalpeterzuur, v.chkKaliloog, v.chkMagnesiumnitraat}) {
            QVERIFY(c->isChecked());
            QVERIFY(!c->isEnabled());
        }
        QCOMPARE(v.lblOpmerking->text(),
                 QStringLiteral(
                     "      *   Bij gebruik van vandrel gaan alle sporen en magnesiumnitraat in de A-bak"));
        QStringList koppen;
        for (const QLabel* l : v.findChildren<QLabel*>())
            koppen << l->text();
        for (const char* k : {"MESTSTOFFEN EN SPOREN SELECTIE", "Vaste Meststoffen", "Spoorelementen",
                              "UITGEBREIDE MESTSTOFFEN EN SPOREN SELECTIE", "Mangaansulfaat", "Zinksulfaat",
                              "Borax", "Kopersulfaat", "Natriummolybdaat", "Vast", "Vloeibaar", "Multispor"})
            QVERIFY2(koppen.contains(QLatin1String(k)), k);
        QStringList kaders;
        for (const QGroupBox* g : v.findChildren<QGroupBox*>())
            kaders << g->title();
        for (const char* k : {" Vloeibare meststoffen ", " Vaste Meststoffen ", " Sporen in chelaat vorm"})
            QVERIFY2(kaders.contains(QLatin1String(k)), k);

        // Fits a 1366 x 768 screen with room for the title bar.
        QVERIFY2(v.sizeHint().width() <= 1366 && v.sizeHint().height() <= 730,
                 qPrintable(QStringLiteral("%1 x %2").arg(v.sizeHint().width()).arg(v.sizeHint().height())));
        if (!qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK")) {
            v.resize(v.sizeHint());
            v.grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") + QStringLiteral("/selectie.png"));
        }
    }

    // Ticking a solid product or a liquid trace element turns its read-only partner the other way.
    void partners_data() {
        QTest::addColumn<QString>("kolom");
        QTest::addColumn<QString>("partner");
        QTest::newRow("Kaliumsulfaat vast / Zwavelzuur vlb") << "Kalisulfaat_gebruik"
                                                             << "Zwavelzuur vlb";
        QTest::newRow("Kalksalpeter") << "Kalksalpeter_gebruik"
                                      << "Kalksalpeter vlb";
        QTest::newRow("Monokalifosfaat / Fosforzuur") << "Monokalifosfaat_gebruik"
                                                      << "Fosforzuur 59%";
        QTest::newRow("Bitterzout") << "Bitterzout_gebruik"
                                    << "Bitterzout vlb";
        QTest::newRow("Mangaan vloeibaar / vast") << "Mangaan_VLB"
                                                  << "Mangaan_VLB_vast";
        QTest::newRow("Natrium vloeibaar / vast") << "Natrium_VLB"
                                                  << "Natrium_VLB_vast";
    }
    void partners() {
        QFETCH(QString, kolom);
        QFETCH(QString, partner);
        SchermOmgeving o;
        o.laadDemo();
        TfSelectieMeststoffen v(*o.ws);
        QVERIFY(v.Laad(false, false));
        v.show();
        QCheckBox* p = nullptr;
        for (QCheckBox* c : v.findChildren<QCheckBox*>())
            if (c->text() == partner || c->objectName() == partner)
                p = c;
        QVERIFY(p);
        QVERIFY(!p->isEnabled());
        QVERIFY(!v.vakje(kolom)->isChecked());
        QVERIFY(p->isChecked());
        QTest::mouseClick(v.vakje(kolom), Qt::LeftButton, {}, QPoint(8, v.vakje(kolom)->height() / 2));
        QVERIFY(v.vakje(kolom)->isChecked());
        QVERIFY(!p->isChecked());
        v.vakje(kolom)->click();
        QVERIFY(p->isChecked());
    }

    // A brand-new crop starts from the standard choices (tank B for magnesium nitrate and every
    // trace element, the acid/lye split off); a copy keeps what it was copied with.
    void nieuwGewas_data() {
        QTest::addColumn<bool>("kopie");
        QTest::newRow("nieuw") << false;
        QTest::newRow("kopie") << true;
    }
    void nieuwGewas() {
        QFETCH(bool, kopie);
        SchermOmgeving o;
        o.sql(QStringLiteral(
            "UPDATE History SET MangnesiumNitr_AB_Keuze = 0, Mangaan_AB_Keuze = 0, Zink_AB_Keuze = 0, "
            "Borax_AB_Keuze = 0, Koper_AB_Keuze = 0, Natrium_AB_Keuze = 0, Salpeter_Keuze = 39, "
            "Chloorstof = 3, KaliVerdeling = 1, Multispoor_Keuze = 1, Ureum_Keuze = 2, Zink_VLB = 1, "
            "Kalksalpeter_gebruik = 1, ZinkSporen_Keuze = 43, Zink_EDTA_Keuze = 1, Sporengroep = 4 "
            "WHERE Gewas = 'TOMAAT' AND SchermNummer = 0"));
        o.laadDemo();
        const QVariantMap voor = LeesSelectie(*o.ws);
        TfSelectieMeststoffen v(*o.ws);
        QVERIFY(v.Laad(true, kopie));
        v.show();
        for (const auto& [k, w] : NieuwGewasWaarden()) {
            const int verwacht =
                kopie ? (k == QLatin1String("KaliVerdeling") ? 1 : voor.value(k).toInt()) : w.toInt();
            QCOMPARE(o.kolom(kVandaag, 0, k).toInt(), verwacht);
        }
        // Not part of the starting values.
        QCOMPARE(Kolom(o, "Zink_EDTA_Keuze"), 1);
        QCOMPARE(Kolom(o, "Sporengroep"), 4);
        QCOMPARE(o.ws->inst.iKaliVerdeling, kopie ? 1 : 0);
        QCOMPARE(o.ws->inst.iGetMagnesiumNitraat_AB, kopie ? 0 : 1);
        QCOMPARE(W(v, "Natrium_AB_Keuze"), kopie ? 0 : 1);
        QCOMPARE(W(v, "Salpeter_Keuze"), kopie ? 39 : 1);
        QVERIFY(v.lNieuwGewas);
        QCOMPARE(v.lKopieGewas, kopie);

        // Closing untouched stores nothing more and clears the flags.
        const QByteArray na = Bestand(o);
        SluitOp(v, Sluit::Escape);
        QVERIFY(!v.isVisible());
        QCOMPARE(Bestand(o), na);
        QVERIFY(!v.lNieuwGewas);
        QVERIFY(!v.lKopieGewas);
        QVERIFY(o.meldingen.gezien.empty());
    }

    // Opened and closed untouched, by each way of closing and on today's or an older set: nothing
    // stored, nothing asked.
    void ongewijzigd_data() {
        QTest::addColumn<Sluit>("hoe");
        QTest::addColumn<bool>("ouder");
        QTest::newRow("knop") << Sluit::Knop << false;
        QTest::newRow("escape") << Sluit::Escape << false;
        QTest::newRow("sluitvak, ouder schema") << Sluit::Sluitvak << true;
    }
    void ongewijzigd() {
        QFETCH(Sluit, hoe);
        QFETCH(bool, ouder);
        SchermOmgeving o;
        // An empty check box has no value and keeps its column as it is.
        o.sql(QStringLiteral("UPDATE History SET Borax_VLB = NULL WHERE SchermNummer = 0"));
        if (ouder)
            o.laadDemoOp(kDemoDatum);
        else
            o.laadDemo();
        const QByteArray voor = Bestand(o);
        TfSelectieMeststoffen v(*o.ws);
        QVERIFY(v.Laad(false, false));
        v.show();
        SluitOp(v, hoe);
        QVERIFY(!v.isVisible());
        QCOMPARE(Bestand(o), voor);
        QVERIFY(o.meldingen.gezien.empty());
    }

    // A change is stored (on an older set into today's copy) and read into the main window's
    // settings; F2 follows the new settings.
    void wijziging_data() {
        QTest::addColumn<bool>("ouder");
        QTest::newRow("vandaag") << false;
        QTest::newRow("ouder schema") << true;
    }
    void wijziging() {
        QFETCH(bool, ouder);
        SchermOmgeving o;
        if (ouder)
            o.laadDemoOp(kDemoDatum);
        else
            o.laadDemo();
        TfSelectieMeststoffen v(*o.ws);
        QVERIFY(v.Laad(false, false));
        v.show();
        v.groep("Chloorstof")->knop(1)->click();
        v.groep("Ureum_Keuze")->knop(2)->click();
        v.groep("Zink_AB_Keuze")->knop(0)->click();
        v.vakje("Vandrel_gebruik")->click();
        v.vakje("Kalksalpeter_gebruik")->click();
        v.vakje("Mangaan_EDTA_Keuze")->click();
        SluitOp(v, Sluit::Knop);
        QVERIFY(!v.isVisible());
        QVERIFY(o.meldingen.gezien.empty());
        QCOMPARE(o.ws->dActiveHistoryDate, kVandaag);
        QCOMPARE(Kolom(o, "Chloorstof"), 1);
        QCOMPARE(Kolom(o, "Ureum_Keuze"), 2);
        QCOMPARE(Kolom(o, "Zink_AB_Keuze"), 0);
        QCOMPARE(Kolom(o, "Vandrel_gebruik"), 1);
        QCOMPARE(Kolom(o, "Kalksalpeter_gebruik"), 1);
        QCOMPARE(Kolom(o, "Mangaan_EDTA_Keuze"), 1);
        QCOMPARE(Kolom(o, "Salpeter_Keuze"), 1); // untouched
        if (ouder) {
            QCOMPARE(o.kolom(kDemoDatum, 0, QStringLiteral("Chloorstof")).toInt(), 0);
            QCOMPARE(o.rijen(kVandaag), 6);
        }
        QCOMPARE(o.rec.CLSOORT, 1);
        QCOMPARE(o.ws->inst.iGetUreum_Keuze, 2);
        QCOMPARE(o.ws->inst.iGetZink_AB, 0);
        QCOMPARE(o.ws->inst.iGetKalksalpeter, 1);
        QCOMPARE(o.ws->inst.iSoortProgramma, 2);

        o.open(*o.s->F2);
        for (const char* n : {"lblVandrelgift", "Ureum_S2", "Mn_EDTA_S2"}) {
            auto* w = o.s->F2->findChild<QWidget*>(QLatin1String(n));
            QVERIFY2(w && w->isVisible(), n);
        }
    }

    // Groups without a chosen item: the message lists each with its first item, in the fixed
    // order; the group then shows that item, nothing is stored and the window stays open. The
    // second close stores what is shown.
    void leegGroep_data() {
        QTest::addColumn<QString>("zet");
        QTest::addColumn<QString>("regels");
        QTest::newRow("chloride leeg") << "Chloorstof = NULL"
                                       << ": Calciumchloride vlb\n";
        QTest::newRow("several, in order")
            << "Ureum_Keuze = 7, Salpeter_Keuze = 0, MangnesiumNitr_AB_Keuze = NULL, Zink_AB_Keuze = 5, "
               "ZinkSporen_Keuze = 0, Bitterzout_Keuze_VLB = 1, Fosforzuur_gebruik = NULL"
            << "Magnesiumnitraat vlb: A-bak\n"
               "Zuur gebruik in verband met HCO3- in uitgangswater: Salpeterzuur 38% vlb\n"
               "Zinksulfaat: A-bak\nZinksulfaatkeuze: 24%\n"
               "Keuze salpeterzuur : Salpeterzuur 38%\nKeuze Ureum: Geen\n"
               "Keuze vloeibaar bitterzout: Bitterzout 43%\n";
    }
    void leegGroep() {
        QFETCH(QString, zet);
        QFETCH(QString, regels);
        SchermOmgeving o;
        o.sql(QStringLiteral("UPDATE History SET %1 WHERE SchermNummer = 0").arg(zet));
        o.laadDemo();
        TfSelectieMeststoffen v(*o.ws);
        QVERIFY(v.Laad(false, false));
        v.show();
        v.vakje("Vandrel_gebruik")->click(); // a choice of the user, kept through the refusal
        const QByteArray voor = Bestand(o);
        SluitOp(v, Sluit::Escape);
        QVERIFY(v.isVisible());
        QCOMPARE(Bestand(o), voor);
        QVERIFY(v.frmDataInfo);
        QVERIFY(v.frmDataInfo->isVisible());
        QCOMPARE(v.frmDataInfo->memInfo->toPlainText(), Kop() + regels);
        QCOMPARE(v.FTeller, 1);
        if (!qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK"))
            v.frmDataInfo->grab().save(
                qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") +
                QStringLiteral("/datainfo-%1.png").arg(QTest::currentDataTag()).replace(u' ', u'_'));
        QVERIFY(v.vakje("Vandrel_gebruik")->isChecked());
        for (const SelectieGroep& g : SelectieGroepen())
            QVERIFY2(v.groep(g.kolom)->waarde().has_value(), qPrintable(g.kolom));
        if (zet.startsWith(QLatin1String("Chloorstof")))
            QVERIFY(v.groep("Chloorstof")->knop(0)->isChecked());

        SluitOp(v, Sluit::Knop);
        QVERIFY(!v.isVisible());
        QVERIFY(!v.frmDataInfo); // freed with a good close
        QCOMPARE(Kolom(o, "Vandrel_gebruik"), 1);
        for (const SelectieGroep& g : SelectieGroepen())
            QCOMPARE(Kolom(o, qPrintable(g.kolom)), W(v, g.kolom));
        QVERIFY(o.meldingen.gezien.empty());
    }

    // Three refusals in one opening; the fourth attempt stores the first items and closes. A new
    // opening counts from 0 again.
    void vierdePoging() {
        SchermOmgeving o;
        o.laadDemo();
        TfSelectieMeststoffen v(*o.ws);
        for (int opening = 0; opening < 2; ++opening) {
            QVERIFY(v.Laad(false, false));
            v.show();
            for (int poging = 1; poging <= 4; ++poging) {
                v.groep("Chloorstof")->zetWaarde(QVariant()); // as a group left without a choice
                SluitOp(v, Sluit::Escape);
                QCOMPARE(v.isVisible(), poging < 4);
                QCOMPARE(v.FTeller, std::min(poging, 3));
            }
            QCOMPARE(Kolom(o, "Chloorstof"), 0);
            o.sql(QStringLiteral("UPDATE History SET Chloorstof = 3 WHERE SchermNummer = 0"));
        }
    }

    // A write that fails: a Dutch message, nothing stored, the window shows what is stored and
    // stays open; closing again leaves without storing.
    void schrijffout() {
        SchermOmgeving o;
        o.laadDemo();
        o.sql(QStringLiteral("CREATE TRIGGER kapot BEFORE UPDATE OF Vandrel_gebruik ON History "
                             "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"));
        const QStringList voor = Rijen(o);
        TfSelectieMeststoffen v(*o.ws);
        QVERIFY(v.Laad(false, false));
        v.show();
        v.groep("Chloorstof")->knop(3)->click();
        v.vakje("Vandrel_gebruik")->click();
        SluitOp(v, Sluit::Knop);
        QVERIFY(v.isVisible());
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(1));
        QVERIFY(o.meldingen.gezien[0].tekst.find("niet worden opgeslagen") != std::string::npos);
        QCOMPARE(Rijen(o), voor);
        QCOMPARE(W(v, "Chloorstof"), 0);
        QVERIFY(!v.vakje("Vandrel_gebruik")->isChecked());
        QCOMPARE(o.rec.CLSOORT, 0);
        SluitOp(v, Sluit::Escape);
        QVERIFY(!v.isVisible());
        QCOMPARE(Rijen(o), voor);
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(1));
    }

    // While the selection runs modally, "Data info" takes clicks: copy to the clipboard and close.
    void dataInfoBijModaal() {
        SchermOmgeving o;
        o.sql(QStringLiteral("UPDATE History SET Chloorstof = NULL WHERE SchermNummer = 0"));
        o.laadDemo();
        o.hoofd.show();
        TfSelectieMeststoffen v(*o.ws, &o.hoofd);
        QString klembord, titel, kop;
        bool zichtbaarNaSluiten = true, standaard = false;
        const auto stappen = [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() == &v);
            v.btnOpslaan->click();
            TfdataInfo* d = v.frmDataInfo;
            QVERIFY(d);
            QVERIFY(QTest::qWaitForWindowExposed(d));
            titel = d->windowTitle();
            kop = d->lblTitel->text();
            standaard = d->btnSluiten->isDefault();
            // Through the window system, where a window blocked by a modal one gets no input.
            const auto klik = [d](QWidget* knop) {
                QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {},
                                  knop->mapTo(d, knop->rect().center()));
            };
            klik(d->btnKopieer);
            klembord = QApplication::clipboard()->text();
            klik(d->btnSluiten);
            zichtbaarNaSluiten = d->isVisible();
            QTest::keyClick(&v, Qt::Key_Escape);
        };
        QTimer::singleShot(0, &v, [&] {
            stappen();
            if (v.isVisible()) // a failed step must not leave the test waiting
                v.done(QDialog::Rejected);
        });
        v.Open(false, false);
        QVERIFY(!v.isVisible());
        QCOMPARE(titel, QStringLiteral("Data info"));
        QCOMPARE(kop, QStringLiteral(" Data info"));
        QVERIFY(standaard);
        QCOMPARE(klembord, Kop() + QStringLiteral(": Calciumchloride vlb\n"));
        QVERIFY(!zichtbaarNaSluiten);
        QCOMPARE(Kolom(o, "Chloorstof"), 0);
    }
};

QTEST_MAIN(TstSelectie)
#include "tst_selectie.moc"
