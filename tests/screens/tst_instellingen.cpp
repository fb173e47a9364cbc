// The settings columns of row "S1" as the settings windows write them, on a copy of the
// installation database: the history rule for an older set, a failing write, and the nitric-acid
// window's checks.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "Database.h"
#include "IniBestand.h"
#include "InstellingenOpslag.h"
#include "Meldingen.h"
#include "SchermWaarden.h"
#include "Sporengroepen.h"
#include "TfBereken.h"
#include "TfBigBags.h"
#include "TfSalpeterValues.h"
#include "TfVLBSporen.h"
#include "Werkset.h"
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>

namespace {

const QDate kDemoDatum(2026, 11, 24);

struct Omgeving {
    QTemporaryDir map;
    std::unique_ptr<Database> db;
    TfBereken rec;
    GescripteMeldingen meldingen;
    SchermWaardenMap f1, f2, f3, f4, f5, f6;
    std::unique_ptr<Werkset> ws;

    // vandaag: the date the clock gives (the demonstration set is "today" when equal to its date).
    explicit Omgeving(const QDate& vandaag) {
        static int teller = 0;
        QDir(map.path()).mkpath(QStringLiteral("ADSData"));
        const QString pad = map.filePath(QStringLiteral("ADSData/Meststoffen.sqlite"));
        if (!QFile::copy(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite"), pad))
            qFatal("kan de installatiedatabase niet kopiëren");
        QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
        db = std::make_unique<Database>(QStringLiteral("tst_instellingen_%1").arg(++teller));
        if (!db->open(map.path()))
            qFatal("%s", qPrintable(db->foutmelding()));
        ws = std::make_unique<Werkset>(*db, rec, meldingen, WerksetSchermen{f1, f2, f3, f4, f5, f6},
                                       map.path());
        ws->klok = [vandaag] { return QDateTime(vandaag, QTime(10, 30)); };
        ws->sActiefGewas = QStringLiteral("TOMAAT");
        ws->lConfigLoaded = true;
        ws->loadHistory(true);
    }
    QVariant kolom(const QDate& datum, const QString& k) {
        const auto w = db->eersteWaarde(
            QStringLiteral(
                "SELECT \"%1\" FROM History WHERE Gewas = 'TOMAAT' AND SchermNummer = 0 AND Datum = ?")
                .arg(k),
            {datum});
        return w ? *w : QVariant();
    }
    QByteArray bestand() const {
        QFile f(map.filePath(QStringLiteral("ADSData/Meststoffen.sqlite")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every History row, every column (a rolled-back write may still touch the file's header).
    QStringList history() {
        QStringList rijen;
        QSqlQuery q = db->createQuery();
        q.exec(QStringLiteral("SELECT * FROM History ORDER BY Db_id"));
        while (q.next()) {
            QStringList rij;
            for (int i = 0; i < q.record().count(); ++i)
                rij << q.value(i).toString();
            rijen << rij.join(u'|');
        }
        return rijen;
    }
    QByteArray ini() const {
        QFile f(IniPad(map.path()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A copy of the demonstration set dated naar, with a figure of its own (NO3 of row "S1" 99), so
    // it can be told from a copy of the older set. The older set stays the active one.
    void zetSetVan(const QDate& naar) {
        QStringList k;
        for (const auto& c : db->kolommen(QStringLiteral("History")))
            if (c.naam != QLatin1String("Db_id") && c.naam != QLatin1String("Datum"))
                k << c.naam;
        QVERIFY(db->voerUit(QStringLiteral("INSERT INTO History (%1, Datum) SELECT %1, ? FROM History WHERE "
                                           "Gewas = 'TOMAAT' AND Datum = ? ORDER BY Db_id")
                                .arg(k.join(u',')),
                            {naar, kDemoDatum}));
        QVERIFY(db->voerUit(QStringLiteral("UPDATE History SET NO3 = 99 WHERE Gewas = 'TOMAAT' AND Datum = ? "
                                           "AND SchermNummer = 0"),
                            {naar}));
    }
    int rijen(const QDate& datum) {
        return db
            ->eersteWaarde(
                QStringLiteral("SELECT count(*) FROM History WHERE Gewas = 'TOMAAT' AND Datum = ?"), {datum})
            ->toInt();
    }
};

} // namespace

class TstInstellingen : public QObject {
    Q_OBJECT
private slots:
    // On an older set a change goes into today's copy; the older set keeps its settings.
    void ouderSchemaKrijgtKopie() {
        const QDate vandaag(2026, 12, 15);
        Omgeving o(vandaag);
        QCOMPARE(BewaarInstellingen(*o.ws, {{QStringLiteral("KaliVerdeling"), 1}}), Bewaard::Ja);
        QCOMPARE(o.kolom(kDemoDatum, "KaliVerdeling").toInt(), 0);
        QCOMPARE(o.kolom(vandaag, "KaliVerdeling").toInt(), 1);
        QCOMPARE(o.rijen(vandaag), 6);
        QCOMPARE(o.ws->dActiveHistoryDate, vandaag);
        QCOMPARE(o.ws->inst.iKaliVerdeling, 1);
        QCOMPARE(BewaarInstellingen(*o.ws, {{QStringLiteral("Gewas"), QStringLiteral("X")}}),
                 Bewaard::Mislukt);
    }

    // A value equal to the stored one is no change: on an older set it neither asks the history
    // question nor copies the set to today; a stored NULL counts as the 0 it is read as.
    void zelfdeWaardeGeenVraag_data() {
        QTest::addColumn<bool>("metVandaag");
        QTest::addColumn<QVariant>("opgeslagen");
        QTest::newRow("beside today's set") << true << QVariant(0);
        QTest::newRow("no set of today") << false << QVariant(0);
        QTest::newRow("stored NULL") << true << QVariant();
    }
    void zelfdeWaardeGeenVraag() {
        QFETCH(bool, metVandaag);
        QFETCH(QVariant, opgeslagen);
        const QDate vandaag(2026, 12, 15);
        Omgeving o(vandaag);
        QVERIFY(o.db->voerUit(QStringLiteral("UPDATE History SET KaliVerdeling = ?"), {opgeslagen}));
        if (metVandaag)
            o.zetSetVan(vandaag);
        o.ws->dActiveHistoryDate = kDemoDatum;
        o.ws->LaadGewas(1);
        const QByteArray voor = o.bestand();
        QCOMPARE(BewaarInstellingen(*o.ws, {{QStringLiteral("KaliVerdeling"), 0}}), Bewaard::Ja);
        QVERIFY(o.meldingen.gezien.empty());
        QVERIFY(o.bestand() == voor);
        QCOMPARE(o.ws->dActiveHistoryDate, kDemoDatum);
    }

    // On an older set beside today's, the copy to today and the settings update are one
    // transaction: when the update fails, today's set is still there as it was, the older set
    // stays active, and the message that nothing changed is true.
    void kopieEnWijzigingSamen() {
        const QDate vandaag(2026, 12, 15);
        Omgeving o(vandaag);
        o.zetSetVan(vandaag);
        o.ws->dActiveHistoryDate = kDemoDatum;
        o.ws->LaadGewas(1);
        QVERIFY(o.db->voerUit(
            QStringLiteral("CREATE TRIGGER kapot BEFORE UPDATE OF SalpeterMultiplier ON History "
                           "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END")));
        const QStringList voor = o.history();
        o.meldingen.antwoord(MeldAntwoord::Ok); // overwrite today's set
        QCOMPARE(BewaarInstellingen(*o.ws, {{QStringLiteral("SalpeterMultiplier"), 90}}), Bewaard::Mislukt);
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(2));
        QCOMPARE(o.meldingen.gezien[0].titel, std::string("Vraag"));
        QVERIFY(o.meldingen.gezien[1].tekst.find("er is niets gewijzigd") != std::string::npos);
        QCOMPARE(o.history(), voor);
        QCOMPARE(o.kolom(vandaag, "NO3").toDouble(), 99.0);
        QCOMPARE(o.rijen(vandaag), 6);
        QCOMPARE(o.ws->dActiveHistoryDate, kDemoDatum);
        QCOMPARE(o.ws->inst.iSalpeterMultiplier, o.kolom(kDemoDatum, "SalpeterMultiplier").toInt());

        // Without the fault the same change lands in today's copy of the older set.
        QVERIFY(o.db->voerUit(QStringLiteral("DROP TRIGGER kapot")));
        o.meldingen.antwoord(MeldAntwoord::Ok);
        QCOMPARE(BewaarInstellingen(*o.ws, {{QStringLiteral("SalpeterMultiplier"), 90}}), Bewaard::Ja);
        QCOMPARE(o.kolom(vandaag, "SalpeterMultiplier").toInt(), 90);
        QCOMPARE(o.kolom(vandaag, "NO3").toDouble(), o.kolom(kDemoDatum, "NO3").toDouble());
        QCOMPARE(o.ws->dActiveHistoryDate, vandaag);
    }

    // A failing write: a Dutch error, nothing stored, the settings as stored.
    void schrijffout() {
        Omgeving o(kDemoDatum);
        QVERIFY(o.db->voerUit(
            QStringLiteral("CREATE TRIGGER kapot BEFORE UPDATE OF SalpeterMultiplier ON History "
                           "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END")));
        const double factor = o.kolom(kDemoDatum, "SalpeterFactor").toDouble();
        QCOMPARE(BewaarInstellingen(*o.ws, {{QStringLiteral("SalpeterFactor"), factor + 1},
                                            {QStringLiteral("SalpeterMultiplier"), 90}}),
                 Bewaard::Mislukt);
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(1));
        QVERIFY(o.meldingen.gezien[0].tekst.find("niet worden opgeslagen") != std::string::npos);
        QCOMPARE(o.kolom(kDemoDatum, "SalpeterFactor").toDouble(), factor); // the first column rolled back
        QCOMPARE(o.ws->inst.dSalpeterFactor, factor);
    }

    // The nitric-acid window: factor 0 and bad input keep it open; a change is stored and reaches
    // the main window's settings; opening and closing unchanged stores nothing.
    void salpeterVenster_data() {
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<bool>("sluit");
        QTest::addColumn<QString>("melding");
        QTest::newRow("verdelingfactor 0") << "0,00"
                                           << "0" << false << TfSalpeterValues::kFactorNul;
        QTest::newRow("leeg") << ""
                              << "75" << false << "Salpeterzuur toevoeging in A-bak";
        QTest::newRow("boven 100") << "0,5"
                                   << "101" << false << "1 tot en met 100";
        QTest::newRow("geldig met punt") << "0.5"
                                         << "80" << true << "";
    }
    void salpeterVenster() {
        QFETCH(QString, factor);
        QFETCH(QString, multiplier);
        QFETCH(bool, sluit);
        QFETCH(QString, melding);
        Omgeving o(kDemoDatum);
        TfSalpeterValues v(*o.ws);
        v.show();
        v.edtSalpeterFactor->clear();
        QTest::keyClicks(v.edtSalpeterFactor, factor);
        v.edtSalpeterMultiplier->setText(multiplier);
        QTest::keyClick(&v, Qt::Key_Escape);
        QCOMPARE(v.isVisible(), !sluit);
        if (!sluit) {
            QCOMPARE(o.meldingen.gezien.size(), std::size_t(1));
            QVERIFY(QString::fromStdString(o.meldingen.gezien[0].tekst).contains(melding));
            return;
        }
        QCOMPARE(v.edtSalpeterFactor->text(), QStringLiteral("0,5"));
        QCOMPARE(o.kolom(kDemoDatum, "SalpeterFactor").toDouble(), 0.5);
        QCOMPARE(o.ws->inst.dSalpeterFactor, 0.5);
        QCOMPARE(o.ws->inst.iSalpeterMultiplier, 80);
    }

    // The factor is shown with the decimals it has and stored only when the user changed it; a
    // stored distribution factor 0 (calculated as 75) shows 75 and an untouched close keeps it.
    void salpeterPrecisie_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QString>("getoond");
        QTest::addColumn<QString>("getoondMultiplier");
        QTest::newRow("0,125") << 0.125 << 75 << "0,125"
                               << "75";
        QTest::newRow("0,5 as 0,50") << 0.5 << 75 << "0,50"
                                     << "75";
        QTest::newRow("1/3") << 1.0 / 3 << 75 << "0,3333333333333333"
                             << "75";
        QTest::newRow("multiplier 0") << 0.25 << 0 << "0,25"
                                      << "75";
    }
    void salpeterPrecisie() {
        QFETCH(double, factor);
        QFETCH(int, multiplier);
        QFETCH(QString, getoond);
        QFETCH(QString, getoondMultiplier);
        Omgeving o(kDemoDatum);
        QVERIFY(o.db->voerUit(QStringLiteral("UPDATE History SET SalpeterFactor = ?, SalpeterMultiplier = ?"),
                              {factor, multiplier}));
        {
            TfSalpeterValues v(*o.ws);
            v.show();
            QCOMPARE(v.edtSalpeterFactor->text(), getoond);
            QCOMPARE(v.edtSalpeterMultiplier->text(), getoondMultiplier);
            const QByteArray voor = o.bestand();
            QTest::keyClick(&v, Qt::Key_Escape);
            QVERIFY(!v.isVisible());
            QVERIFY(o.bestand() == voor);
        }
        TfSalpeterValues v(*o.ws);
        v.show();
        v.edtSalpeterMultiplier->setText(QStringLiteral("80"));
        v.btnOpslaan->click();
        QVERIFY(!v.isVisible());
        QVERIFY(o.meldingen.gezien.empty());
        QCOMPARE(o.kolom(kDemoDatum, "SalpeterFactor").toDouble(), factor);
        QCOMPARE(o.kolom(kDemoDatum, "SalpeterMultiplier").toInt(), 80);
    }

    void salpeterOngewijzigd() {
        const QDate vandaag(2026, 12, 15);
        Omgeving o(vandaag);
        TfSalpeterValues v(*o.ws);
        v.show();
        v.btnHelpFactor->click();
        QVERIFY(!v.pnlHelp->isHidden());
        v.btnHelpFactor->click();
        QVERIFY(v.pnlHelp->isHidden());
        v.btnOpslaan->click();
        QVERIFY(!v.isVisible());
        QCOMPARE(o.rijen(vandaag), 0); // no copy of the older set
        QVERIFY(o.meldingen.gezien.empty());
    }

    // Big bags: one product at a time, sizes whole numbers of 0 or more, undo, and a stored change
    // that the next calculation takes (big bags count for a solid crop).
    void bigBags() {
        Omgeving o(kDemoDatum);
        QCOMPARE(BewaarInstellingen(*o.ws, {{QStringLiteral("Kalisalpeter_gebruik"), 1}}), Bewaard::Ja);
        TfBigBags v(*o.ws);
        v.show();
        v.chkKalisalpeter->setChecked(true);
        v.chkBitterzout->setChecked(true);
        QVERIFY(!v.chkKalisalpeter->isChecked());
        v.chkKalisalpeter->click();
        QVERIFY(!v.chkBitterzout->isChecked());
        v.edtBitterzout->setText(QStringLiteral("12,5"));
        QTest::keyClick(&v, Qt::Key_Escape);
        QVERIFY(v.isVisible());
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(1));
        QCOMPARE(v.edtBitterzout->text(), QStringLiteral("0"));
        v.edtKalisalpeter->setText(QStringLiteral("600"));
        v.chkAutomatisch->setChecked(true);
        o.meldingen.antwoord(MeldAntwoord::No);
        v.btnOngedaan->click();
        QVERIFY(v.chkAutomatisch->isChecked());
        v.btnOpslaan->click();
        QVERIFY(!v.isVisible());
        QCOMPARE(o.kolom(kDemoDatum, "BigBagKaliSalpeter").toInt(), 1);
        QCOMPARE(o.kolom(kDemoDatum, "BigBagBitterzout").toInt(), 0);
        QCOMPARE(o.kolom(kDemoDatum, "BigBagKaliSalpeter_grootte").toInt(), 600);
        QCOMPARE(o.kolom(kDemoDatum, "AutoBakGrootte").toInt(), 1);
        QVERIFY(o.rec.lBigBagK);
        QCOMPARE(o.rec.BigBag_Kali, 600.0);
        QVERIFY(o.ws->lBereken);

        // Undo puts the opening values back.
        TfBigBags w(*o.ws);
        w.show();
        w.chkAutomatisch->setChecked(false);
        o.meldingen.antwoord(MeldAntwoord::Yes);
        w.btnOngedaan->click();
        QVERIFY(w.chkAutomatisch->isChecked());
    }

    // MEST.INI "Sporengroep" is a position in the list without group 3.
    void sporenPositie_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<int>("groep");
        QTest::newRow("1 -> 1") << "1" << 1;
        QTest::newRow("2 -> 2") << "2" << 2;
        QTest::newRow("3 -> 4, never 3") << "3" << 4;
        QTest::newRow("5 -> 6") << " 5 " << 6;
        QTest::newRow("0 Alle groepen -> 1") << "0" << 1;
        QTest::newRow("past the list -> 1") << "6" << 1;
        QTest::newRow("negative -> 1") << "-2" << 1;
        QTest::newRow("no number -> 1") << "x" << 1;
        QTest::newRow("empty -> 1") << "" << 1;
    }
    void sporenPositie() {
        QFETCH(QString, ini);
        QFETCH(int, groep);
        Omgeving o(kDemoDatum);
        QList<SporenGroep> groepen;
        QVERIFY(LeesSporenGroepen(*o.db, groepen));
        QList<int> nummers;
        for (const auto& g : groepen)
            nummers << g.nummer;
        QCOMPARE(nummers, (QList<int>{1, 2, 4, 5, 6}));
        QVERIFY(SchrijfIniWaarde(o.map.path(), QStringLiteral("Sporengroep"), ini));
        QCOMPARE(IniSporengroep(o.map.path(), nummers), groep);
        QCOMPARE(SporengroepVoorPositie({}, 3), 1);
    }

    // The trace-group window: questions, what is stored in the crop and in MEST.INI.
    void vlbSporen_data() {
        QTest::addColumn<QString>("ini");           // MEST.INI position at opening
        QTest::addColumn<int>("opgeslagen");        // the crop's stored group
        QTest::addColumn<int>("kies");              // list position chosen (-1: unchanged)
        QTest::addColumn<QList<int>>("antwoorden"); // 1 = JA, 0 = NEE
        QTest::addColumn<bool>("sluit");
        QTest::addColumn<int>("groepNa");
        QTest::addColumn<QString>("iniNa");
        QTest::addColumn<QString>("vraag");
        QTest::newRow("unchanged: nothing asked or stored")
            << "1" << 1 << -1 << QList<int>{} << true << 1 << "1"
            << "";
        QTest::newRow("Alle groepen, NEE stays open") << "2" << 2 << 0 << QList<int>{0} << false << 2 << "2"
                                                      << "geen sporen groep";
        QTest::newRow("Alle groepen, JA takes the first")
            << "2" << 2 << 0 << QList<int>{1} << true << 1 << "1"
            << "Van Osdana";
        QTest::newRow("position 3 stores group 4") << "2" << 2 << 3 << QList<int>{} << true << 4 << "3"
                                                   << "";
        QTest::newRow("other default, NEE keeps the crop's")
            << "3" << 2 << -1 << QList<int>{0} << true << 2 << "3"
            << "(AGRIVLOEI)\r\ntot stand gekomen, dan de standaard "
               "sporengroep, die nu is ingesteld (HORTIVIT).";
        QTest::newRow("other default, JA") << "3" << 2 << -1 << QList<int>{1} << true << 4 << "3"
                                           << "aanpassen?";
    }
    void vlbSporen() {
        QFETCH(QString, ini);
        QFETCH(int, opgeslagen);
        QFETCH(int, kies);
        QFETCH(QList<int>, antwoorden);
        QFETCH(bool, sluit);
        QFETCH(int, groepNa);
        QFETCH(QString, iniNa);
        QFETCH(QString, vraag);
        Omgeving o(kDemoDatum);
        QVERIFY(SchrijfIniWaarde(o.map.path(), QStringLiteral("Sporengroep"), ini));
        QCOMPARE(BewaarInstellingen(*o.ws, {{QStringLiteral("Sporengroep"), opgeslagen}}), Bewaard::Ja);
        const QString iniVoor = QString::fromLatin1([&] {
            QFile f(IniPad(o.map.path()));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }());
        for (int a : antwoorden)
            o.meldingen.antwoord(a ? MeldAntwoord::Yes : MeldAntwoord::No);
        TfVLBSporen v(*o.ws);
        QVERIFY(v.Laad());
        v.show();
        QCOMPARE(v.cmbGroep->count(), 6);
        QCOMPARE(v.cmbGroep->itemText(0), QStringLiteral("Alle groepen"));
        if (kies >= 0)
            v.cmbGroep->setCurrentIndex(kies);
        QTest::keyClick(&v, Qt::Key_Escape);
        QCOMPARE(v.isVisible(), !sluit);
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(antwoorden.size()));
        QVERIFY(o.meldingen.script.empty());
        if (!vraag.isEmpty()) {
            QVERIFY(QString::fromStdString(o.meldingen.gezien[0].tekst).contains(vraag));
            QCOMPARE(o.meldingen.gezien[0].titel, std::string("WAARSCHUWING"));
        }
        QCOMPARE(o.kolom(kDemoDatum, "Sporengroep").toInt(), groepNa);
        QCOMPARE(o.ws->inst.iGetSporen_VLB_groep, groepNa);
        QCOMPARE(LeesIniWaarde(o.map.path(), QStringLiteral("Sporengroep"), QStringLiteral("?")), iniNa);
        if (iniNa == ini) { // an unchanged default is not written again
            QFile f(IniPad(o.map.path()));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromLatin1(f.readAll()), iniVoor);
        }
    }

    // Cancelling the history question writes nothing: not the crop's group, not MEST.INI.
    void vlbSporenAnnuleren() {
        const QDate vandaag(2026, 12, 15);
        Omgeving o(vandaag);
        QVERIFY(SchrijfIniWaarde(o.map.path(), QStringLiteral("Sporengroep"), QStringLiteral("1")));
        o.zetSetVan(vandaag);
        o.ws->dActiveHistoryDate = kDemoDatum;
        o.ws->LaadGewas(1);
        const QByteArray db = o.bestand(), ini = o.ini();
        TfVLBSporen v(*o.ws);
        QVERIFY(v.Laad());
        v.show();
        v.cmbGroep->setCurrentIndex(3);
        o.meldingen.antwoord(MeldAntwoord::Cancel);
        QTest::keyClick(&v, Qt::Key_Escape);
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(1));
        QCOMPARE(o.meldingen.gezien[0].titel, std::string("Vraag"));
        QVERIFY(o.bestand() == db);
        QVERIFY(o.ini() == ini);
        QCOMPARE(o.ws->dActiveHistoryDate, kDemoDatum);
    }

    // The grid shows the chosen group's products at once, "Alle groepen" all of them, read-only.
    void vlbSporenRaster() {
        Omgeving o(kDemoDatum);
        TfVLBSporen v(*o.ws);
        QVERIFY(v.Laad());
        const auto aantal = [&](const QString& waar) {
            return o.db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Sporen ") + waar)->toInt();
        };
        v.cmbGroep->setCurrentIndex(3);
        QCOMPARE(v.grdSporen->rowCount(), aantal(QStringLiteral("WHERE Groepnummer = 4")));
        QVERIFY(v.grdSporen->rowCount() > 0);
        v.cmbGroep->setCurrentIndex(0);
        QCOMPARE(v.grdSporen->rowCount(), aantal(QString()));
        QCOMPARE(v.grdSporen->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(v.grdSporen->horizontalHeaderItem(2)->text(), QStringLiteral("Naam"));
    }

    // An unreadable Sporen table: the message, and the window is not shown.
    void vlbSporenOnleesbaar() {
        Omgeving o(kDemoDatum);
        QVERIFY(o.db->voerUit(QStringLiteral("ALTER TABLE Sporen RENAME TO Weg")));
        TfVLBSporen v(*o.ws);
        QVERIFY(!v.Laad());
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(o.meldingen.gezien[0].tekst), TfVLBSporen::kNietOpenen);
    }
};

QTEST_MAIN(TstInstellingen)
#include "tst_instellingen.moc"
