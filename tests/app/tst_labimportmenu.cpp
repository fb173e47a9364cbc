// The whole way through the main window: "Registratie" item 6 reads a laboratory file in mg/l,
// stores its drain samples in the register and takes one into F4 of the active crop's older set,
// which is copied to today; the overview then computes with the laboratory's drain analysis.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include "IniBestand.h"
#include "Meldingen.h"
#include "Overzicht.h"
#include "TFRegVoor.h"
#include "TfBereken.h"
#include "TfLabImport.h"
#include "TfMAIN.h"
#include "Werkset.h"
#include "helper_map.h"

class TstLabImportMenu : public QObject {
    Q_OBJECT
private slots:
    void registerEnF4() {
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        // The demonstration crop mixes drain water in (30 %), so its drain analysis counts.
        QVERIFY(SchrijfIniWaarde(map, QStringLiteral("AktiefGewas"), QStringLiteral("TOMAAT")));
        GescripteMeldingen m;
        TfMAIN w(map, m);
        QSignalSpy gereed(&w, &TfMAIN::Gereed);
        w.FToonRegVoor = [](TFRegVoor& dlg) {
            dlg.btnAkkoord->click();
            return dlg.lAKKOORD;
        };
        QVERIFY(w.FormCreate());
        w.show();
        QVERIFY(gereed.wait(10000) || gereed.count() == 1);
        Werkset& ws = w.werkset();
        const QString gewas = ws.sActiefGewas;
        QCOMPARE(gewas, QStringLiteral("TOMAAT"));
        const QDate oud = ws.dActiveHistoryDate;
        const QDate vandaag = ws.klok().date();
        QVERIFY(oud.isValid() && oud < vandaag);
        const OverzichtGegevens voor = BerekenOverzicht(ws);

        bool lGetoond = false;
        w.FToonRegistratie = [&](QDialog& d) {
            auto* v = qobject_cast<TfLabImport*>(&d);
            if (!v)
                return 0;
            lGetoond = true;
            v->kiesBestand = [] {
                return QDir::cleanPath(
                    QStringLiteral(MESTSTOF_TESTDATA "/../../registration/data/lab_mgl_punt.csv"));
            };
            v->btnBestand->click();
            v->cmbGewas->setCurrentIndex(v->cmbGewas->findText(gewas));
            m.antwoord(MeldAntwoord::Yes);
            v->btnImporteren->click();
            v->tblVoorbeeld->selectRow(0);
            v->btnF4->click();
            return 0;
        };
        w.actLabImport->trigger();
        QVERIFY(lGetoond);
        QStringList teksten;
        for (const Melding& x : m.gezien)
            teksten << QString::fromStdString(x.tekst);
        QVERIFY2(teksten.join(u'\n').contains(QStringLiteral("2 monsters opgeslagen")),
                 qPrintable(teksten.join(u'\n')));
        QVERIFY2(teksten.join(u'\n').contains(QStringLiteral("De analyse van monster A1 staat nu in F4")),
                 qPrintable(teksten.join(u'\n')));
        QCOMPARE(EersteWaardeVan(map,
                                 QStringLiteral("SELECT count(*) FROM Reg WHERE upper(SOORTGEWAS) = ? AND "
                                                "MONSTERNUMMER IN ('A1', 'A2')"),
                                 {gewas})
                     .toInt(),
                 2);
        // The older set was copied to today with the drain analysis in it; the old one is unchanged.
        QCOMPARE(ws.dActiveHistoryDate, vandaag);
        const QString no3 = QStringLiteral(
            "SELECT NO3 FROM History WHERE upper(Gewas) = ? AND Datum = ? AND SchermNummer = 4");
        QCOMPARE(EersteWaardeVan(map, no3, {gewas, vandaag.toString(Qt::ISODate)}).toDouble(), 16.9915);
        QVERIFY(EersteWaardeVan(map, no3, {gewas, oud.toString(Qt::ISODate)}).toDouble() != 16.9915);
        // The overview (F6) computes from it.
        const OverzichtGegevens na = BerekenOverzicht(ws);
        QCOMPARE(ws.record().NO3_S4, 16.9915);
        QCOMPARE(ws.record().HCO3_S4, 0.9991);
        QVERIFY(!na.tabellen.tBakvulling.empty());
        bool lAnders = na.tabellen.tBakvulling.size() != voor.tabellen.tBakvulling.size();
        for (size_t i = 0; !lAnders && i < na.tabellen.tBakvulling.size(); ++i)
            lAnders = na.tabellen.tBakvulling[i].Waarde != voor.tabellen.tBakvulling[i].Waarde;
        QVERIFY(lAnders);
    }
};

QTEST_MAIN(TstLabImportMenu)
#include "tst_labimportmenu.moc"
