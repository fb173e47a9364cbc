// "Vrij recept" from the main window's Overzicht menu: closed without an edit it stores nothing;
// a swapped product is kept with the crop's set (copied to today as every input), the window
// reopens with it, and `optimaliseer` uses the same choice.
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableWidget>
#include <QtTest>

#include "IniBestand.h"
#include "Meldingen.h"
#include "TfMAIN.h"
#include "TfVrijRecept.h"
#include "helper_commando.h"
#include "helper_hoofdvenster.h"
#include "helper_map.h"

// Drives the main window's menu action in process, with a callback in FToonVrijRecept standing in
// for the user at the dialog. Three triggers on one window build on each other: look only, swap a
// product, then read back what the dialog starts with. After the window is gone, the database and
// a separate `optimaliseer` process must agree with that swap.
class TstVrijReceptMenu : public QObject {
    Q_OBJECT

private slots:
    void bewaardMetDeSet() {
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        // Written before the window is constructed; the check on sActiefGewas below shows that it
        // started with this crop.
        QVERIFY(SchrijfIniWaarde(map, QStringLiteral("AktiefGewas"), QStringLiteral("TOMAAT")));
        GescripteMeldingen m;
        {
            TfMAIN w(map, m);
            QVERIFY(StartHoofdvenster(w));
            QCOMPARE(w.sActiefGewas, QStringLiteral("TOMAAT"));
            // Hashed after start-up, so only what the menu action writes can make the comparison
            // fail.
            const QByteArray voor = BestandHash(DatabaseBestand(map));
            bool geopend = false;
            w.FToonVrijRecept = [&](QDialog& d) {
                geopend = static_cast<TfVrijRecept&>(d).weergave().geldig;
                return 0;
            };
            w.actVrijRecept->trigger();
            QVERIFY(geopend);
            QCOMPARE(BestandHash(DatabaseBestand(map)), voor);

            // Product 12 goes out and 16 comes in. The callback returns 0 as in the untouched
            // visit, so that result alone does not discard the choice.
            w.FToonVrijRecept = [](QDialog& d) {
                auto& v = static_cast<TfVrijRecept&>(d);
                v.KiesProduct(12, false);
                v.KiesProduct(16, true);
                return 0;
            };
            w.actVrijRecept->trigger();
            QVERIFY2(m.gezien.empty(), m.gezien.empty() ? "" : m.gezien.front().tekst.c_str());
            QCOMPARE(w.dActiveHistoryDate, QDate::currentDate());

            std::vector<int> terug;
            // beginKeuze is copied out inside the callback, while the dialog is certain to exist.
            w.FToonVrijRecept = [&terug](QDialog& d) {
                terug = static_cast<TfVrijRecept&>(d).beginKeuze().producten;
                return 0;
            };
            w.actVrijRecept->trigger();
            QVERIFY(std::find(terug.begin(), terug.end(), 16) != terug.end());
            QVERIFY(std::find(terug.begin(), terug.end(), 12) == terug.end());
        }
        // Still one row after the third visit, and none under another date, so the older set
        // gained no choice.
        QCOMPARE(EersteWaardeVan(map, QStringLiteral("SELECT count(*) FROM VrijRecept WHERE Datum = ?"),
                                 {QDate::currentDate()})
                     .toInt(),
                 1);
        QCOMPARE(EersteWaardeVan(map, QStringLiteral("SELECT count(*) FROM VrijRecept WHERE Datum <> ?"),
                                 {QDate::currentDate()})
                     .toInt(),
                 0);
        const Uitvoer o = DraaiProgramma({"--map", map, "optimaliseer", "--gewas", "TOMAAT", "--json"});
        QCOMPARE(o.status, 0);
        bool k2so4 = false;
        for (const QJsonValue& p :
             QJsonDocument::fromJson(o.uit.toUtf8()).object().value("producten").toArray()) {
            // An empty product list would pass this check unnoticed; the k2so4 flag, set by one
            // match on 16, catches that.
            QVERIFY(p.toObject().value("product").toInt() != 12);
            k2so4 |= p.toObject().value("product").toInt() == 16;
        }
        QVERIFY(k2so4);
    }
};

QTEST_MAIN(TstVrijReceptMenu)
#include "tst_vrijreceptmenu.moc"
