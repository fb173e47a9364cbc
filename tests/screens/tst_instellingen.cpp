// The settings columns of row "S1" as the settings windows write them, on a copy of the
// installation database: the history rule for an older set, a failing write, and the nitric-acid
// window's checks.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "Database.h"
#include "InstellingenOpslag.h"
#include "Meldingen.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "TfBigBags.h"
#include "TfSalpeterValues.h"
#include "Werkset.h"
#include <QCheckBox>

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
        QVERIFY(BewaarInstellingen(*o.ws, {{QStringLiteral("KaliVerdeling"), 1}}));
        QCOMPARE(o.kolom(kDemoDatum, "KaliVerdeling").toInt(), 0);
        QCOMPARE(o.kolom(vandaag, "KaliVerdeling").toInt(), 1);
        QCOMPARE(o.rijen(vandaag), 6);
        QCOMPARE(o.ws->dActiveHistoryDate, vandaag);
        QCOMPARE(o.ws->inst.iKaliVerdeling, 1);
        QVERIFY(!BewaarInstellingen(*o.ws, {{QStringLiteral("Gewas"), QStringLiteral("X")}}));
    }

    // A failing write: a Dutch error, nothing stored, the settings as stored.
    void schrijffout() {
        Omgeving o(kDemoDatum);
        QVERIFY(o.db->voerUit(
            QStringLiteral("CREATE TRIGGER kapot BEFORE UPDATE OF SalpeterMultiplier ON History "
                           "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END")));
        const double factor = o.kolom(kDemoDatum, "SalpeterFactor").toDouble();
        QVERIFY(!BewaarInstellingen(*o.ws, {{QStringLiteral("SalpeterFactor"), factor + 1},
                                            {QStringLiteral("SalpeterMultiplier"), 90}}));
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
        QVERIFY(BewaarInstellingen(*o.ws, {{QStringLiteral("Kalisalpeter_gebruik"), 1}}));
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
};

QTEST_MAIN(TstInstellingen)
#include "tst_instellingen.moc"
