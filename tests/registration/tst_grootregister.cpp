// A generated register of many crops over years (bench/GroteDatabase.h) on a real SQLite copy of
// the installation database: the adjustments read one crop through the index and give the figures
// of the full read, the crop lists come from the index, Ctrl+End and Ctrl+Home reach the ends of
// the selection, and a damaged page met while reading is said and never written over.
#include <QComboBox>
#include <QDateEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include "../../bench/GroteDatabase.h"
#include "Aanpassingen.h"
#include "Database.h"
#include "GetalMasker.h"
#include "Meldingen.h"
#include "RegisterAnalyses.h"
#include "RegisterModel.h"
#include "Streefcijfers.h"
#include "TFAanpas.h"
#include "TFAnalyseDrain.h"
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
        QCOMPARE(w.model->index(int(getoond.size()) - 1, 2).data().toString(),
                 QString::fromStdString(FormatMasker(getoond.back().waarde("NO3_ANL"), "0.00")));
        QVERIFY(m->gezien.empty());
    }

    // The register's crop list from the index equals the list of a full read: distinct ignoring
    // case, spelled and ordered as first met in date order.
    void registerGewasLijstUitIndex() {
        QStringList volledig{QStringLiteral("Alle gewassen")};
        QSqlQuery q = db->createQuery();
        QVERIFY(q.exec(QStringLiteral("SELECT SOORTGEWAS, min(DATUM || '#' || printf('%012d', NUMMER)) AS eerst "
                                      "FROM Reg GROUP BY upper(SOORTGEWAS) ORDER BY eerst")));
        while (q.next())
            volledig << q.value(0).toString();
        QCOMPARE(VulGewasLijst(*db), volledig);
        QCOMPARE(volledig.size(), 1 + 12 + 1 + 1); // generated, the demonstration crop, no date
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
