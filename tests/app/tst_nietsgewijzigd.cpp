// Every window of the main window that writes, opened from its menu item and closed untouched by
// its button, Escape or the close box, on today's set, on an older set and on an older set while
// today's set exists: the database, MEST.INI and NAVBAR.INI stay byte-identical and nothing is
// asked. The acid/lye items "JA" and "NEE": choosing the item already marked is no change either.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "helper_hoofdvenster.h"
#include "Database.h"
#include "IniBestand.h"
#include "Meldingen.h"
#include "TFRegVoor.h"
#include "TfMAIN.h"
#include "Werkset.h"
#include "helper_map.h"

namespace {

const QDate kDemoDatum(2026, 11, 24); // the demonstration crop's set as installed

enum class Set { Vandaag, Ouder, OuderMetVandaag };
enum class Sluit { Knop, Escape, Sluitvak };

QByteArray Inhoud(const QString& pad) {
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ontbreekt)");
}

struct Bestanden {
    QByteArray db, mest, navbar;
    bool operator==(const Bestanden&) const = default;
};

Bestanden Lees(const QString& map) {
    return {Inhoud(DatabaseBestand(map)), Inhoud(IniPad(map)), Inhoud(map + QStringLiteral("/NAVBAR.INI"))};
}

// The window's closing button: "Opslaan en Sluiten", "&Sluiten" or "Sluiten".
QPushButton* SluitKnop(QDialog* d) {
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->isVisible() && b->text().remove(u'&').endsWith(QLatin1String("Sluiten")))
            return b;
    return nullptr;
}

void SluitOp(QDialog* d, Sluit hoe) {
    switch (hoe) {
    case Sluit::Knop:
        if (QPushButton* b = SluitKnop(d))
            b->click();
        break;
    case Sluit::Escape: {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && d->isAncestorOf(f) ? f : d, Qt::Key_Escape);
        break;
    }
    case Sluit::Sluitvak:
        d->close();
        break;
    }
}

} // namespace

class TstNietsGewijzigd : public QObject {
    Q_OBJECT

    // A program folder with the demonstration crop active on the chosen set, its main window
    // started; false when the start failed.
    bool Start(TfMAIN& w, Set set) {
        if (!StartHoofdvenster(w))
            return false;
        if (set == Set::OuderMetVandaag) {
            // As the crop chooser's history page does: the older set becomes the active one.
            w.dActiveHistoryDate = kDemoDatum;
            w.werkset().LaadGewas(1);
        }
        return w.werkset().dActiveHistoryDate == (set == Set::Vandaag ? QDate::currentDate() : kDemoDatum);
    }

    static QString MaakMap(const QTemporaryDir& tmp, Set set) {
        const QString map = MaakProgrammaMap(tmp);
        SchrijfIniWaarde(map, QStringLiteral("AktiefGewas"), QStringLiteral("TOMAAT"));
        SchrijfIniWaarde(map, QStringLiteral("Sporengroep"), QStringLiteral("1"));
        const QDate vandaag = QDate::currentDate();
        if (set == Set::Vandaag)
            VoerUitOp(map, QStringLiteral("UPDATE History SET Datum = ? WHERE Gewas = 'TOMAAT'"), {vandaag});
        if (set == Set::OuderMetVandaag) {
            QStringList k;
            Database db(QStringLiteral("kolommen"));
            db.openBestand(DatabaseBestand(map));
            for (const auto& c : db.kolommen(QStringLiteral("History")))
                if (c.naam != QLatin1String("Db_id") && c.naam != QLatin1String("Datum"))
                    k << c.naam;
            db.voerUit(QStringLiteral("INSERT INTO History (%1, Datum) SELECT %1, ? FROM History WHERE "
                                      "Gewas = 'TOMAAT' AND Datum = ? ORDER BY Db_id")
                           .arg(k.join(u',')),
                       {vandaag, kDemoDatum});
        }
        return map;
    }

private slots:
    void vensters_data() {
        QTest::addColumn<QString>("actie");
        QTest::addColumn<int>("hoe");
        QTest::addColumn<int>("set");
        const char* const sets[] = {"today's set", "older set", "older set beside today's"};
        const char* const wijzen[] = {"button", "Escape", "close box"};
        // The settings windows write into the crop's set: every kind of set.
        for (const char* actie : {"actSelectie", "actBigBags", "actVloeibareSporen", "actSalpeter"})
            for (int h = 0; h < 3; ++h)
                for (int s = 0; s < 3; ++s)
                    QTest::addRow("%s, %s, %s", actie, wijzen[h], sets[s]) << actie << h << s;
        // The register's windows write tables of the whole installation and MEST.INI.
        for (int i = 1; i <= 5; ++i)
            for (int h = 0; h < 3; ++h)
                QTest::addRow("actRegistratie%d, %s", i, wijzen[h])
                    << QStringLiteral("actRegistratie%1").arg(i) << h << int(Set::Ouder);
        for (int h = 0; h < 3; ++h)
            QTest::addRow("actLabImport, %s", wijzen[h])
                << QStringLiteral("actLabImport") << h << int(Set::Ouder);
    }
    void vensters() {
        QFETCH(QString, actie);
        QFETCH(int, hoe);
        QFETCH(int, set);
        QTemporaryDir tmp;
        const QString map = MaakMap(tmp, Set(set));
        GescripteMeldingen m;
        TfMAIN w(map, m);
        QVERIFY(Start(w, Set(set)));
        QAction* a = w.findChild<QAction*>(actie);
        QVERIFY2(a && a->isEnabled(), qPrintable(actie));
        const Bestanden voor = Lees(map);

        int geopend = 0;
        QTimer sluiter;
        connect(&sluiter, &QTimer::timeout, this, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || geopend > 0)
                return;
            ++geopend;
            QTest::qWait(50); // the window's own first events (activation, editors) have run
            SluitOp(d, Sluit(hoe));
            if (d->isVisible()) // still open: a message kept it, which the test reports below
                d->hide();
        });
        sluiter.start(20);
        a->trigger();
        QTest::qWait(50);
        sluiter.stop();
        QCOMPARE(geopend, 1);
        QVERIFY2(m.gezien.empty(), m.gezien.empty() ? "" : m.gezien.front().tekst.c_str());
        QVERIFY(Lees(map) == voor);
        QCOMPARE(w.werkset().dActiveHistoryDate,
                 Set(set) == Set::Vandaag ? QDate::currentDate() : kDemoDatum);
        w.close();
    }

    void kaliVerdeling_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("opgeslagen");
        QTest::newRow("today's set, NEE") << int(Set::Vandaag) << 0;
        QTest::newRow("older set, NEE") << int(Set::Ouder) << 0;
        QTest::newRow("older set beside today's, NEE") << int(Set::OuderMetVandaag) << 0;
        QTest::newRow("older set beside today's, JA") << int(Set::OuderMetVandaag) << 1;
    }
    // The item already marked changes nothing and asks nothing; the other one passes the history
    // rule as a change (Cancel: nothing written, the marks back).
    void kaliVerdeling() {
        QFETCH(int, set);
        QFETCH(int, opgeslagen);
        QTemporaryDir tmp;
        const QString map = MaakMap(tmp, Set(set));
        VoerUitOp(map, QStringLiteral("UPDATE History SET KaliVerdeling = ? WHERE Gewas = 'TOMAAT'"),
                  {opgeslagen});
        GescripteMeldingen m;
        TfMAIN w(map, m);
        QVERIFY(Start(w, Set(set)));
        QAction* gemarkeerd = opgeslagen ? w.actKaliJa : w.actKaliNee;
        QAction* ander = opgeslagen ? w.actKaliNee : w.actKaliJa;
        QVERIFY(gemarkeerd->isChecked());
        const Bestanden voor = Lees(map);
        gemarkeerd->trigger();
        QVERIFY2(m.gezien.empty(), m.gezien.empty() ? "" : m.gezien.front().tekst.c_str());
        QVERIFY(Lees(map) == voor);
        QVERIFY(gemarkeerd->isChecked());

        if (Set(set) != Set::OuderMetVandaag)
            return;
        m.antwoord(MeldAntwoord::Cancel);
        ander->trigger();
        QCOMPARE(m.gezien.size(), std::size_t(1));
        QCOMPARE(m.gezien[0].titel, std::string("Vraag"));
        QVERIFY(Lees(map) == voor);
        QVERIFY(gemarkeerd->isChecked());
        QCOMPARE(w.werkset().dActiveHistoryDate, kDemoDatum);
        w.close();
    }
};

QTEST_MAIN(TstNietsGewijzigd)
#include "tst_nietsgewijzigd.moc"
