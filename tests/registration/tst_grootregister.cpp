// A generated register of many crops over years (bench/GroteDatabase.h) on a real SQLite copy of
// the installation database: the adjustments read one crop through the index and give the figures
// of the full read, the crop lists come from the index, Ctrl+End and Ctrl+Home reach the ends of
// the selection, and a damaged page met while reading is said and never written over.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineSeries>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>
#include <algorithm>

#include "../../bench/GroteDatabase.h"
#include "Aanpassingen.h"
#include "Database.h"
#include "GetalMasker.h"
#include "Hoofdletters.h"
#include "IniBestand.h"
#include "Meldingen.h"
#include "RegisterAnalyses.h"
#include "RegisterModel.h"
#include "Rekenhulp.h"
#include "Streefcijfers.h"
#include "TFAanpas.h"
#include "TFAnalyseDrain.h"
#include "TFGrfkAnalyse.h"
#include "TFSelElement.h"
#include "helper_registermap.h"

namespace {
QByteArray Hash(const QString& pad) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
} // namespace

class TstGrootRegister : public QObject {
    Q_OBJECT

    RegisterMap* map = nullptr;
    Database* db = nullptr;
    GescripteMeldingen* m = nullptr;
    bool lControle = false;

    RegistratieContext Ctx(const QString& gewas) {
        RegistratieContext c(*db, *m, map->pad(), gewas, lControle);
        c.toonModaal = [](QDialog&) { return 0; };
        c.vandaag = [] { return QDate(2019, 6, 30); };
        return c;
    }

private slots:
    void init() {
        map = new RegisterMap;
        QVERIFY(map->metDatabase());
        db = new Database(QStringLiteral("tst_grootregister"));
        QVERIFY(db->open(map->pad()));
        GroteDatabaseOpzet o;
        o.iGewassen = 12;
        o.iDatums = 2;
        o.iAnalyses = 3000;
        o.iJaren = 3;
        QString fout;
        QVERIFY2(VulGroteDatabase(*db, o, fout), qPrintable(fout));
        // Spellings the index must group: lower case, and a crop whose rows have no date.
        QVERIFY(db->voerUit(QStringLiteral("UPDATE Reg SET SOORTGEWAS = 'gewas 0003' WHERE NUMMER IN "
                                           "(SELECT NUMMER FROM Reg WHERE SOORTGEWAS = 'GEWAS 0003' LIMIT 5)")));
        QVERIFY(db->voerUit(QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL, GEMETEN_EC) "
                                           "VALUES (NULL, 'ZONDER DATUM', 20, 2.5)")));
        m = new GescripteMeldingen;
    }
    void cleanup() {
        delete m;
        db->sluit();
        delete db;
        delete map;
    }

    void aanpassingenPerGewasAlsVolledig_data() {
        QTest::addColumn<QString>("gewas");
        QTest::addColumn<QString>("ecAnalyse");
        QTest::newRow("gewas, geen correctie") << "GEWAS 0007" << "G";
        QTest::newRow("twee spellingen, natrium") << "GEWAS 0003" << "N";
        QTest::newRow("kleine letters gekozen, chloor") << "gewas 0011" << "C";
        QTest::newRow("demonstratiegewas") << "TOMAAT" << "G";
        QTest::newRow("zonder datum") << "ZONDER DATUM" << "N";
        QTest::newRow("onbekend gewas") << "KOMKOMMER" << "G";
    }
    // One crop read through the index gives exactly the rows, scaled figures and adjustments of the
    // full read of the register narrowed to that crop.
    void aanpassingenPerGewasAlsVolledig() {
        QFETCH(QString, gewas);
        QFETCH(QString, ecAnalyse);
        Streefcijfers streef;
        std::vector<CtrlRegel> tabel;
        QString fout;
        QVERIFY(LeesStreef(*db, streef, fout));
        QVERIFY(LeesCtrltab(*db, tabel, fout));
        std::vector<Aanpasregel> alle, een;
        QVERIFY(BouwWerkkopie(*db, StreefEC(streef), ecAnalyse, alle, fout));
        QVERIFY(BouwWerkkopie(*db, StreefEC(streef), ecAnalyse, een, fout, gewas));
        const std::vector<int> selectie = Selectie(alle, gewas);
        QCOMPARE(een.size(), selectie.size());
        for (size_t i = 0; i < een.size(); ++i) {
            const Aanpasregel& a = alle[size_t(selectie[i])];
            QCOMPARE(een[i].nummer, a.nummer);
            QCOMPARE(een[i].datum, a.datum);
            QCOMPARE(een[i].gewas, a.gewas);
            QVERIFY(een[i].w == a.w);
            QCOMPARE(een[i].lGeschaald, a.lGeschaald);
            const auto x = ToonAanpassingen(een[i], tabel, streef);
            const auto y = ToonAanpassingen(a, tabel, streef);
            for (size_t k = 0; k < x.size(); ++k)
                QCOMPARE(x[k].aanpassing, y[k].aanpassing);
        }
        QStringList lijst;
        QVERIFY(LeesGewasLijst(*db, lijst, fout));
        QCOMPARE(lijst, GewasLijst(alle));

        // The window opened with that crop active shows its rows, and only them; a crop without
        // analyses opens on "Alle gewassen".
        const std::vector<Aanpasregel>& getoond = lijst.contains(gewas.toUpper()) ? een : alle;
        TFAanpas w(Ctx(gewas), ecAnalyse);
        QCOMPARE(w.model->rowCount(), int(getoond.size()));
        QVERIFY(!getoond.empty());
        // Newest first: the window's last row is the earliest analysis (first entered on its date).
        std::vector<Aanpasregel> volgorde = getoond;
        std::stable_sort(volgorde.begin(), volgorde.end(), [](const Aanpasregel& a, const Aanpasregel& b) {
            return a.datum != b.datum ? a.datum > b.datum : a.nummer > b.nummer;
        });
        for (int r : {0, int(volgorde.size()) - 1}) {
            QCOMPARE(w.model->index(r, 0).data().toString(), volgorde[size_t(r)].datum.toString("dd-MM-yyyy"));
            QCOMPARE(w.model->index(r, 2).data().toString(),
                     QString::fromStdString(FormatMasker(volgorde[size_t(r)].waarde("NO3_ANL"), "0.00")));
        }
        QVERIFY(m->gezien.empty());
    }

    void registerGewasLijstUitIndex_data() {
        QTest::addColumn<QStringList>("sql");   // changes to the generated register first
        QTest::addColumn<QStringList>("begin"); // the list starts so
        QTest::addColumn<QString>("eind");      // and ends so
        QTest::newRow("gegenereerd") << QStringList{}
                                     << QStringList{"Alle gewassen", "ZONDER DATUM", "GEWAS 0000"}
                                     << "TOMAAT";
        // A crop whose first row has no date is placed by its first dated row, spelled as there.
        QTest::newRow("eerste rij zonder datum")
            << QStringList{"INSERT INTO Reg (DATUM, SOORTGEWAS) VALUES (NULL, 'GEWAS 0005')",
                           "INSERT INTO Reg (DATUM, SOORTGEWAS) VALUES (NULL, 'nieuw')",
                           "INSERT INTO Reg (DATUM, SOORTGEWAS) VALUES ('2016-05-02', 'NIEUW')",
                           "INSERT INTO Reg (DATUM, SOORTGEWAS) VALUES ('2016-05-01', 'Nieuw')"}
            << QStringList{"Alle gewassen", "ZONDER DATUM", "Nieuw", "GEWAS 0000"} << "TOMAAT";
        QTest::newRow("lege gewassen en Alle gewassen")
            << QStringList{"INSERT INTO Reg (DATUM, SOORTGEWAS) VALUES ('2016-01-01', '')",
                           "INSERT INTO Reg (DATUM, SOORTGEWAS) VALUES ('2016-01-02', '  ')",
                           "INSERT INTO Reg (DATUM, SOORTGEWAS) VALUES ('2016-01-03', NULL)",
                           "INSERT INTO Reg (DATUM, SOORTGEWAS) VALUES ('2016-01-04', 'alle gewassen')"}
            << QStringList{"Alle gewassen", "ZONDER DATUM", "GEWAS 0000"} << "(zonder gewas)";
        QTest::newRow("alleen zonder gewas")
            << QStringList{"DELETE FROM Reg",
                           "INSERT INTO Reg (DATUM, SOORTGEWAS) VALUES ('2016-01-03', NULL)"}
            << QStringList{"Alle gewassen", "(zonder gewas)"} << "(zonder gewas)";
        QTest::newRow("leeg register") << QStringList{"DELETE FROM Reg"} << QStringList{} << "";
    }
    // The register's crop list from the index equals the list of a full read: distinct ignoring
    // case, each crop placed and spelled by its first row in date order (a crop without dates by its
    // first row, before the others), the rows without a crop as one entry at the end.
    void registerGewasLijstUitIndex() {
        QFETCH(QStringList, sql);
        QFETCH(QStringList, begin);
        QFETCH(QString, eind);
        for (const QString& s : sql)
            QVERIFY2(db->voerUit(s), qPrintable(db->foutmelding()));
        struct Eerst {
            bool lZonderDatum;
            QString sleutel; // "date#number", "#number" without a date
            QString spelling;
        };
        QHash<QString, Eerst> eerst;
        bool lRijen = false, lZonder = false;
        QSqlQuery q = db->createQuery();
        QVERIFY(q.exec(QStringLiteral("SELECT NUMMER, DATUM, SOORTGEWAS FROM Reg")));
        while (q.next()) {
            lRijen = true;
            if (q.value(2).isNull()) {
                lZonder = true;
                continue;
            }
            const Eerst e{q.value(1).isNull(),
                          (q.value(1).isNull() ? QString() : q.value(1).toString()) + u'#' +
                              QStringLiteral("%1").arg(q.value(0).toLongLong(), 12, 10, QLatin1Char('0')),
                          q.value(2).toString()};
            const QString k = Hoofdletters(e.spelling);
            const auto it = eerst.constFind(k);
            if (it == eerst.constEnd() ||
                std::pair(e.lZonderDatum, e.sleutel) < std::pair(it->lZonderDatum, it->sleutel))
                eerst.insert(k, e);
        }
        std::vector<Eerst> volgorde(eerst.cbegin(), eerst.cend());
        std::sort(volgorde.begin(), volgorde.end(),
                  [](const Eerst& a, const Eerst& b) { return a.sleutel < b.sleutel; });
        QStringList volledig;
        if (lRijen)
            volledig << QStringLiteral("Alle gewassen");
        for (const Eerst& e : volgorde) {
            if (e.spelling.trimmed().isEmpty())
                lZonder = true;
            else if (Hoofdletters(e.spelling) != QLatin1String("ALLE GEWASSEN"))
                volledig << e.spelling;
        }
        if (lZonder)
            volledig << QString::fromUtf8(cZonderGewas);

        QString fout;
        const QStringList lijst = VulGewasLijst(*db, &fout);
        QVERIFY(fout.isEmpty());
        QCOMPARE(lijst, volledig);
        QCOMPARE(lijst.mid(0, begin.size()), begin);
        QCOMPARE(lijst.value(lijst.size() - 1), eind);
    }

    void grafiekAlsPerAnalyse_data() {
        QTest::addColumn<QString>("gewas"); // the crop chosen in the register; empty: every crop
        QTest::addColumn<QString>("ecAnalyse");
        QTest::addColumn<QStringList>("elementen");
        QTest::newRow("een gewas, natrium")
            << "GEWAS 0003"
            << "N" << QStringList{"NO3_ANL", "K_ANL", "CA_ANL", "MG_ANL", "PH"};
        QTest::newRow("alle gewassen, chloor")
            << ""
            << "C" << QStringList{"GEMETEN_EC", "MN_ANL", "SI_ANL", "FE_ANL", "NA_ANL"};
        QTest::newRow("alle gewassen, geen correctie")
            << ""
            << "G" << QStringList{"PH", "HCO3_ANL", "CL_ANL", "B_ANL", "CU_ANL"};
    }
    // "&Grafiek" and "&Selecteer" through the windows draw exactly the figures of converting each
    // analysis of the selection on its own (the EC correction window's conversion, rounded to two
    // decimals where the graph scales): every date and value, in date order, none lost or added.
    void grafiekAlsPerAnalyse() {
        QFETCH(QString, gewas);
        QFETCH(QString, ecAnalyse);
        QFETCH(QStringList, elementen);
        // Rows the conversion leaves out (no EC; EC 0,6 with Na 6 or Cl 6), one without nitrate,
        // one whose figures show on a date shared with others.
        for (const char* sql :
             {"INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL, K_ANL, PH, GEMETEN_EC) VALUES "
              "('2018-03-05', 'GEWAS 0003', 20, 7, 5.8, NULL)",
              "INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL, NA_ANL, CL_ANL, GEMETEN_EC) VALUES "
              "('2018-03-05', 'gewas 0003', 21, 6, 6, 0.6)",
              "INSERT INTO Reg (DATUM, SOORTGEWAS, K_ANL, CA_ANL, GEMETEN_EC, MO_ANL) VALUES "
              "('2018-03-06', 'GEWAS 0003', 8.125, 9.375, 2.5, 0.35)"})
            QVERIFY2(db->voerUit(QString::fromLatin1(sql)), qPrintable(db->foutmelding()));
        const double dReferentie = 2.2;
        QVERIFY(SchrijfIniWaarde(map->pad(), QStringLiteral("ECAnalyse"), ecAnalyse));
        const QDate van(2018, 1, 1), tot(2018, 12, 31);

        QHash<QString, QList<QPointF>> getekend; // per element
        RegistratieContext ctx = Ctx(gewas);
        ctx.toonModaal = [&](QDialog& d) {
            if (auto* sel = qobject_cast<TFSelElement*>(&d)) {
                for (const QString& e : elementen)
                    if (auto* cb = sel->findChild<QCheckBox*>(QStringLiteral("cb") + e))
                        cb->setChecked(true);
                sel->spinECWaarde->setValue(dReferentie);
                sel->Selecteer();
            } else if (auto* g = qobject_cast<TFGrfkAnalyse*>(&d)) {
                for (int i = 0; i < 5; ++i)
                    if (!g->Element[i].isEmpty())
                        getekend.insert(g->Element[i], g->Series[i]->points());
            }
            return 0;
        };
        TFAnalyseDrain w(ctx);
        w.cmbGewas->setCurrentIndex(gewas.isEmpty() ? 0 : w.cmbGewas->findText(gewas));
        w.DateVanDatum->setDate(van);
        w.DateTotEnMet->setDate(tot);
        w.GrafiekClick();
        QVERIFY(m->gezien.empty());
        QCOMPARE(getekend.size(), 5);

        // Each analysis on its own, read whole.
        std::vector<QList<QPointF>> verwacht(5);
        QSqlQuery q = db->createQuery();
        q.prepare(QStringLiteral(
            "SELECT * FROM Reg WHERE DATUM BETWEEN ? AND ? AND (? = '' OR upper(SOORTGEWAS) = ?) "
            "ORDER BY DATUM, NUMMER"));
        for (const QVariant& v :
             QVariantList{van.toString(Qt::ISODate), tot.toString(Qt::ISODate), gewas, gewas})
            q.addBindValue(v);
        QVERIFY(q.exec());
        int iWeg = 0;
        while (q.next()) {
            AnalyseRij rij;
            for (int i = 0; i < q.record().count(); ++i)
                rij.insert(q.record().fieldName(i).toUpper(), q.value(i).toDouble());
            const Omrekening o = RekenOm(rij, dReferentie, ECCorrectieVan(ecAnalyse));
            // Without a factor (no measured EC) the analysis is drawn as analysed.
            iWeg += o.dFactor ? 0 : 1;
            const double dFactor = o.dFactor ? *o.dFactor : 1;
            const double x =
                double(QDateTime(QDate::fromString(q.value(QStringLiteral("DATUM")).toString(), Qt::ISODate),
                                 QTime(12, 0))
                           .toMSecsSinceEpoch());
            for (int e = 0; e < 5; ++e) {
                const QString& k = elementen[e];
                const double y = GrafiekGeschaaldeKolommen().contains(k) && o.dFactor
                                     ? RondHalfEven(rij.value(k) * dFactor * 100) / 100
                                     : rij.value(k);
                verwacht[size_t(e)] << QPointF(x, y);
            }
        }
        QVERIFY(iWeg >= (ecAnalyse == QLatin1String("G") ? 1 : 2));
        QVERIFY(verwacht[0].size() > 50 && verwacht[0].size() < 2000); // drawn as they are, not thinned
        for (int e = 0; e < 5; ++e) {
            const QList<QPointF> a = getekend.value(elementen[e]);
            const QList<QPointF>& b = verwacht[size_t(e)];
            QCOMPARE(a.size(), b.size());
            for (qsizetype i = 0; i < a.size(); ++i)
                QVERIFY2(a[i].x() == b[i].x() && a[i].y() == b[i].y(),
                         qPrintable(QStringLiteral("%1, punt %2: %3 in plaats van %4")
                                        .arg(elementen[e])
                                        .arg(i)
                                        .arg(a[i].y(), 0, 'g', 17)
                                        .arg(b[i].y(), 0, 'g', 17)));
        }
    }

    // Ctrl+End goes to the newest analysis of the selection, past the rows read so far; Ctrl+Home
    // back to the oldest; a new analysis stands where it was stored.
    void ctrlEndEnCtrlHome() {
        TFAnalyseDrain w(Ctx(QString()));
        w.cmbGewas->setCurrentIndex(0);
        w.DateVanDatum->setDate(QDate(2017, 1, 1));
        w.DateTotEnMet->setDate(QDate(2019, 12, 31));
        w.show();
        w.activateWindow(); // there may be no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(w.model->canFetchMore({}));
        w.grid->setFocus();
        w.grid->setCurrentIndex(w.model->index(0, 2));
        QTest::keyClick(w.grid, Qt::Key_End, Qt::ControlModifier);
        const int laatste = w.grid->currentIndex().row();
        QVERIFY(!w.model->canFetchMore({}));
        QCOMPARE(laatste, w.model->rowCount() - 1);
        const auto aantal = db->eersteWaarde(QStringLiteral(
            "SELECT count(*) FROM Reg WHERE DATUM BETWEEN '2017-01-01' AND '2019-12-31'"));
        QCOMPARE(w.model->rowCount(), aantal->toInt());
        const auto nieuwste = db->eersteWaarde(QStringLiteral(
            "SELECT NUMMER FROM Reg WHERE DATUM BETWEEN '2017-01-01' AND '2019-12-31' ORDER BY DATUM DESC, "
            "NUMMER DESC LIMIT 1"));
        QCOMPARE(w.model->Nummer(laatste), nieuwste->toLongLong());
        QCOMPARE(w.grid->currentIndex().column(), 2);
        QTest::keyClick(w.grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(w.grid->currentIndex().row(), 0);

        // A new row dated 30-06-2019 moves among the rows of that date once stored.
        m->antwoord(MeldAntwoord::Ok);
        w.NieuweRegelClick();
        const int nieuw = w.grid->currentIndex().row();
        QCOMPARE(nieuw, w.model->rowCount() - 1);
        QVERIFY(w.model->setData(w.model->index(nieuw, 1), QStringLiteral("GEWAS 0001")));
        QVERIFY(w.model->Post());
        const qint64 nummer = db->eersteWaarde(QStringLiteral("SELECT max(NUMMER) FROM Reg"))->toLongLong();
        int plaats = -1;
        for (int r = 0; r < w.model->rowCount(); ++r)
            if (w.model->Nummer(r) == nummer)
                plaats = r;
        QVERIFY(plaats >= 0 && plaats < w.model->rowCount() - 1);
        QCOMPARE(w.model->Datum(plaats), QDate(2019, 6, 30));
        QVERIFY(w.model->Datum(plaats + 1) > QDate(2019, 6, 30));
        QVERIFY(w.model->Datum(plaats - 1) <= QDate(2019, 6, 30));
    }

    // A page of the register damaged after the start: reading it says so with the message that names
    // the newest backup, the list is not cut short silently, and from then on nothing is written.
    void beschadigdePaginaTijdensWerk() {
        const int iRoot = db->eersteWaarde(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Reg'"))
                              ->toInt();
        db->sluit();
        {
            QFile f(map->databasePad());
            QVERIFY(f.open(QIODevice::ReadWrite));
            const QByteArray kop = f.read(100);
            const int iGrootte = (uchar(kop[16]) << 8) | uchar(kop[17]);
            QVERIFY(f.seek(qint64(iRoot - 1) * iGrootte));
            QCOMPARE(f.write(QByteArray(iGrootte, '\x5a')), qint64(iGrootte));
        }
        const QByteArray voor = Hash(map->databasePad());
        QVERIFY(db->open(map->pad())); // the start reads only what it needs

        RegisterModel model(*db, *m, lControle);
        model.ZetFilter({QString(), QDate(2000, 1, 1), QDate(2030, 1, 1)});
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.canFetchMore({}));
        QCOMPARE(m->gezien.size(), size_t(1));
        const QString melding = QString::fromStdString(m->gezien[0].tekst);
        QVERIFY2(melding.contains(QStringLiteral("is beschadigd en wordt niet gebruikt")), qPrintable(melding));
        QVERIFY(melding.contains(QStringLiteral("reservekopie")));
        QVERIFY(db->beschadigd());

        // Every way of writing is refused now.
        QVERIFY(!db->voerUit(QStringLiteral("UPDATE Adres SET BedrijfsNaam = 'X'")));
        QVERIFY(db->foutmelding().contains(QStringLiteral("is beschadigd")));
        {
            Transactie t(*db);
            QVERIFY(!t.actief());
        }
        QString fout;
        QVERIFY(!VerwijderAnalyses(*db, QStringLiteral("GEWAS 0001"), QDate(2017, 1, 2), fout));
        QCOMPARE(Hash(map->databasePad()), voor);
    }
};

QTEST_MAIN(TstGrootRegister)
#include "tst_grootregister.moc"
