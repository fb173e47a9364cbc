// Two schemes side by side through the command `meststof vergelijk` (a process, as a script runs
// it) and through the window "Schema's vergelijken": both show the same figures, the JSON adds up,
// bad input is refused with a Dutch message and exit status 2, and nothing is written or locked.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <map>

#include "Database.h"
#include "GewasLock.h"
#include "Meldingen.h"
#include "Rapport.h"
#include "TfVergelijk.h"
#include "VergelijkVelden.h"
#include "VergelijkingWeergave.h"
#include "helper_anderekopie.h"
#include "helper_commando.h"

namespace {

const QDate kDemo(2026, 11, 24);
const QDate kNieuw(2026, 12, 1);
const QDate kOnvolledig(2026, 12, 8);

void Sql(QSqlDatabase& d, const QString& s, const QVariantList& w = {}) {
    QSqlQuery q(d);
    q.prepare(s);
    for (const QVariant& v : w)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("%s", qPrintable(s));
}

// A copy of the demonstration set dated naar.
void Kopieer(QSqlDatabase& d, const QDate& naar) {
    Sql(d, QStringLiteral("DROP TABLE IF EXISTS temp.kopie"));
    Sql(d, QStringLiteral("CREATE TEMP TABLE kopie AS SELECT * FROM History WHERE Gewas = 'TOMAAT' AND Datum = ?"),
        {kDemo});
    Sql(d, QStringLiteral("UPDATE temp.kopie SET Db_id = NULL, Datum = ?"), {naar});
    Sql(d, QStringLiteral("INSERT INTO History SELECT * FROM temp.kopie"));
}

} // namespace

class TstVergelijk : public QObject {
    Q_OBJECT

    QTemporaryDir map;
    QString database() const { return map.filePath(QStringLiteral("ADSData/Meststoffen.sqlite")); }
    Uitvoer Draai(const QStringList& args) {
        return DraaiProgramma(QStringList{QStringLiteral("--map"), map.path(), QStringLiteral("vergelijk")} + args);
    }

private slots:
    // The demonstration set (A) and a newer copy (B) with a higher drip EC and a changed drain
    // analysis; a third set, newer still, misses its drain row and is only compared on purpose.
    void initTestCase() {
        QVERIFY(QDir(map.path()).mkpath(QStringLiteral("ADSData")));
        QVERIFY(QFile::copy(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite"), database()));
        QVERIFY(QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner));
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("opzet"));
            d.setDatabaseName(database());
            QVERIFY(d.open());
            Kopieer(d, kNieuw);
            Sql(d, QStringLiteral("UPDATE History SET EC = 3.4 WHERE Datum = ? AND SchermNummer = 1"), {kNieuw});
            Sql(d, QStringLiteral("UPDATE History SET DRAIN = 4.6, K = 9.0 WHERE Datum = ? AND SchermNummer = 4"),
                {kNieuw});
            Kopieer(d, kOnvolledig);
            Sql(d, QStringLiteral("DELETE FROM History WHERE Datum = ? AND SchermNummer = 4"), {kOnvolledig});
            d.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("opzet"));
    }

    // The command and the window show the same comparison, text for text.
    void zelfdeAlsVenster() {
        const QByteArray voor = BestandHash(database());
        const Uitvoer u = Draai({"--gewas", "tomaat", "--datum", "24-11-2026", "--datum2", "2026-12-01"});
        QCOMPARE(u.status, 0);
        QVERIFY2(u.fout.isEmpty(), qPrintable(u.fout));
        QVERIFY(u.uit.contains(QStringLiteral("Schema A: TOMAAT, 24-11-2026\nSchema B: TOMAAT, 01-12-2026")));
        QVERIFY(u.uit.contains(QStringLiteral("Gewenste EC")));
        QVERIFY(u.uit.contains(QStringLiteral("EC drain nu")));
        QVERIFY(u.uit.contains(QStringLiteral("F2 teeltaanpassing/druppel-EC")));

        Database db(QStringLiteral("venster"));
        QVERIFY(db.open(map.path()));
        TfVergelijk venster(db, map.path(), QStringLiteral("TOMAAT"), QStringLiteral("test"));
        venster.Kies({QStringLiteral("TOMAAT"), kDemo}, {QStringLiteral("TOMAAT"), kNieuw});
        QVERIFY(venster.geldig());
        QCOMPARE(VergelijkingAlsTekst(venster.weergave()), u.uit);
        QCOMPARE(BestandHash(database()), voor);
    }

    // The JSON: the keys and kinds asked for, and per line the group parts and the interaction
    // add up to the change.
    void json() {
        const Uitvoer u = Draai({"--gewas", "TOMAAT", "--datum", "24-11-2026", "--datum2", "01-12-2026", "--json"});
        QCOMPARE(u.status, 0);
        QJsonParseError e;
        const QJsonObject o = QJsonDocument::fromJson(u.uit.toUtf8(), &e).object();
        QCOMPARE(e.error, QJsonParseError::NoError);
        for (const char* k : {"invoer", "recept", "oorzaken", "samenspel"})
            QVERIFY2(o.value(QLatin1String(k)).isArray(), k);
        const QJsonArray invoer = o.value(QStringLiteral("invoer")).toArray();
        QVERIFY(!invoer.isEmpty());
        QSet<int> schermen;
        for (const QJsonValue& v : invoer) {
            const QJsonObject r = v.toObject();
            QVERIFY(r.value(QStringLiteral("scherm")).isDouble());
            QVERIFY(r.value(QStringLiteral("veld")).isString());
            QVERIFY(r.contains(QStringLiteral("van")) && r.contains(QStringLiteral("naar")));
            schermen.insert(r.value(QStringLiteral("scherm")).toInt());
        }
        QCOMPARE(schermen, (QSet<int>{2, 4}));

        std::map<QString, double> rest; // product|bak -> change minus the parts
        int gewijzigd = 0;
        for (const QJsonValue& v : o.value(QStringLiteral("recept")).toArray()) {
            const QJsonObject r = v.toObject();
            QVERIFY(r.value(QStringLiteral("product")).isString());
            QVERIFY(QStringList({"A", "B", "injectieunit"}).contains(r.value(QStringLiteral("bak")).toString()));
            QVERIFY(r.value(QStringLiteral("van")).isDouble() || r.value(QStringLiteral("van")).isNull());
            QVERIFY(r.value(QStringLiteral("naar")).isDouble() || r.value(QStringLiteral("naar")).isNull());
            const double d = r.value(QStringLiteral("verschil")).toDouble();
            QCOMPARE(d, r.value(QStringLiteral("naar")).toDouble() - r.value(QStringLiteral("van")).toDouble());
            rest[r.value(QStringLiteral("product")).toString() + u'|' + r.value(QStringLiteral("bak")).toString()] += d;
            gewijzigd += d != 0;
        }
        QVERIFY(gewijzigd > 0);
        for (const char* deel : {"oorzaken", "samenspel"})
            for (const QJsonValue& v : o.value(QLatin1String(deel)).toArray()) {
                const QJsonObject r = v.toObject();
                if (QLatin1String(deel) == QLatin1String("oorzaken"))
                    QVERIFY(QStringList({"F2 teeltaanpassing/druppel-EC", "F4 drainwater"})
                                .contains(r.value(QStringLiteral("groep")).toString()));
                rest[r.value(QStringLiteral("product")).toString() + u'|' + r.value(QStringLiteral("bak")).toString()] -=
                    r.value(QStringLiteral("verschil")).toDouble();
            }
        for (const auto& [regel, over] : rest)
            QVERIFY2(std::abs(over) < 1e-9, qPrintable(regel)); // quantities have at most one decimal

        // The drip-water block carries the rows of the text, figure for figure.
        const Uitvoer tekst = Draai({"--gewas", "TOMAAT", "--datum", "24-11-2026", "--datum2", "01-12-2026"});
        const QString blok = tekst.uit.section(QStringLiteral("Druppelwater volgens de controle van het recept (A -> B)\n"), 1);
        const QStringList regels = blok.split(u'\n', Qt::SkipEmptyParts);
        const QJsonArray druppel = o.value(QStringLiteral("druppelwater")).toArray();
        QVERIFY(!druppel.isEmpty());
        QCOMPARE(druppel.size(), regels.size());
        const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
        for (qsizetype i = 0; i < druppel.size(); ++i) {
            const QJsonObject r = druppel.at(i).toObject();
            const QStringList woorden = regels.at(i).simplified().remove(QStringLiteral(" *")).split(u' ');
            QVERIFY2(regels.at(i).trimmed().startsWith(r.value(QStringLiteral("naam")).toString()), qPrintable(regels.at(i)));
            QCOMPARE(woorden.last(), r.value(QStringLiteral("eenheid")).toString());
            QCOMPARE(nl.toDouble(woorden.at(woorden.size() - 3)), r.value(QStringLiteral("van")).toDouble());
            QCOMPARE(nl.toDouble(woorden.at(woorden.size() - 2)), r.value(QStringLiteral("naar")).toDouble());
        }
        QCOMPARE(druppel.first().toObject().value(QStringLiteral("naam")).toString(), QStringLiteral("EC voorspeld"));
    }

    // Refusals: a Dutch message on standard error, exit status 2, nothing on standard output,
    // nothing written.
    void weigeringen_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("melding");
        QTest::newRow("onbekend gewas") << QStringList{"--gewas", "KOMKOMMER"} << "Onbekend gewas: KOMKOMMER";
        QTest::newRow("geen set op die datum") << QStringList{"--gewas", "TOMAAT", "--datum", "01-01-2026",
                                                              "--datum2", "24-11-2026"}
                                               << "Gewas TOMAAT heeft geen schema op 01-01-2026.";
        QTest::newRow("zelfde schema") << QStringList{"--gewas", "TOMAAT", "--datum", "24-11-2026", "--datum2",
                                                      "24-11-2026"}
                                       << "De schema's zijn gelijk.";
        QTest::newRow("maar één datum") << QStringList{"--gewas", "NIEUW"} << "Gewas NIEUW heeft maar één schema";
        QTest::newRow("rij ontbreekt") << QStringList{"--gewas", "TOMAAT", "--datum", "08-12-2026", "--datum2",
                                                      "24-11-2026"}
                                       << "ontbreekt een rij: S4 (drainwater)";
        QTest::newRow("datum geen datum") << QStringList{"--gewas", "TOMAAT", "--datum2", "gisteren"}
                                          << "Ongeldige datum \"gisteren\" bij --datum2";
        QTest::newRow("geen gewas") << QStringList{"--json"} << "Geef het gewas op met --gewas NAAM.";
        QTest::newRow("onbekende optie") << QStringList{"--gewas", "TOMAAT", "--pdf", "x"} << "Onbekende optie: --pdf";
    }
    void weigeringen() {
        QFETCH(QStringList, args);
        QFETCH(QString, melding);
        const QByteArray voor = BestandHash(database());
        const Uitvoer u = Draai(args);
        QCOMPARE(u.status, 2);
        QVERIFY2(u.fout.contains(melding), qPrintable(u.fout));
        QVERIFY(u.uit.isEmpty());
        QCOMPARE(BestandHash(database()), voor);
    }

    // A crop held by a running copy is compared all the same, and the window takes no lock: the
    // user can go on editing the crop meanwhile.
    void geenLock() {
        {
            GewasLock lock(map.path());
            StilleMeldingen m;
            QVERIFY(!lock.IsGewasInGebruik(QStringLiteral("TOMAAT"), m));
            QCOMPARE(Draai({"--gewas", "TOMAAT", "--datum", "24-11-2026", "--datum2", "01-12-2026"}).status, 0);
        }
        Database db(QStringLiteral("lock"));
        QVERIFY(db.open(map.path()));
        TfVergelijk venster(db, map.path(), QStringLiteral("TOMAAT"), QStringLiteral("test"));
        venster.Kies({QStringLiteral("TOMAAT"), kDemo}, {QStringLiteral("TOMAAT"), kNieuw});
        QVERIFY(venster.geldig());
        AndereKopie ander;
        QVERIFY(ander.start(map.path(), QStringLiteral("TOMAAT")));
    }

    // The window: the active crop's two newest schemes by default (a message, not a box, when one
    // of them cannot be compared), a product marks the fields whose group moved it and a field
    // the products its group moved; "Printen en mail" hands a report of the comparison shown.
    // A crop name with a letter outside a-z: the window upper-cases it as the command and the
    // database do, so it finds the crop the command finds.
    void nietAsciiGewas() {
        QTemporaryDir eigen;
        QVERIFY(QDir(eigen.path()).mkpath(QStringLiteral("ADSData")));
        const QString pad = eigen.filePath(QStringLiteral("ADSData/Meststoffen.sqlite"));
        QVERIFY(QFile::copy(database(), pad));
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("accent"));
            d.setDatabaseName(pad);
            QVERIFY(d.open());
            Sql(d, QStringLiteral("UPDATE Gewas SET Gewasnaam = 'tomaté' WHERE Upper(Gewasnaam) = 'TOMAAT'"));
            Sql(d, QStringLiteral("UPDATE History SET Gewas = 'tomaté' WHERE Upper(Gewas) = 'TOMAAT'"));
            d.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("accent"));
        const Uitvoer u = DraaiProgramma({"--map", eigen.path(), "vergelijk", "--gewas", "tomaté", "--datum",
                                          "24-11-2026", "--datum2", "2026-12-01"});
        QCOMPARE(u.status, 0);
        Database db(QStringLiteral("venster_accent"));
        QVERIFY(db.open(eigen.path()));
        TfVergelijk v(db, eigen.path(), QStringLiteral("tomaté"), QStringLiteral("test"));
        QVERIFY2(!v.lblMelding->text().contains(QStringLiteral("Onbekend gewas")),
                 qPrintable(v.lblMelding->text()));
        v.cmbDatumB->setCurrentIndex(v.cmbDatumB->findData(kNieuw));
        v.cmbDatumA->setCurrentIndex(v.cmbDatumA->findData(kDemo));
        QVERIFY2(v.geldig(), qPrintable(v.lblMelding->text()));
        QCOMPARE(VergelijkingAlsTekst(v.weergave()), u.uit);
    }

    void venster() {
        Database db(QStringLiteral("venster2"));
        QVERIFY(db.open(map.path()));
        TfVergelijk v(db, map.path(), QStringLiteral("tomaat"), QStringLiteral("test"));
        // The newest set misses a row: said in the window, which stays usable.
        QCOMPARE(v.cmbDatumB->currentData().toDate(), kOnvolledig);
        QVERIFY(!v.geldig());
        QVERIFY(v.lblMelding->text().contains(QStringLiteral("ontbreekt een rij")));
        QVERIFY(!v.btnPrinten->isEnabled());
        v.cmbDatumB->setCurrentIndex(v.cmbDatumB->findData(kNieuw));
        v.cmbDatumA->setCurrentIndex(v.cmbDatumA->findData(kDemo));
        QVERIFY(v.geldig());
        QVERIFY(v.grdInvoer->rowCount() >= 3);
        QVERIFY(v.grdRecept->rowCount() > 5);
        QVERIFY(v.grdOorzaken->rowCount() > 0);
        QVERIFY(v.grdDruppelwater->rowCount() > 2);

        // A product clicked: its rows on both product tabs, and the fields of the groups that moved
        // it; taking the focus on another tab changes none of that.
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // Fits a 1366 x 768 screen with room for a title bar and a panel.
        QVERIFY(v.width() <= 1366 && v.height() <= 700);
        QVERIFY(v.minimumSizeHint().width() <= 1366 && v.minimumSizeHint().height() <= 700);
        const OorzaakWeergaveRij& o = v.weergave().oorzaken.front();
        v.tabs->setCurrentWidget(v.grdOorzaken);
        QTest::mouseClick(v.grdOorzaken->viewport(), Qt::LeftButton, {},
                          v.grdOorzaken->visualItemRect(v.grdOorzaken->item(0, 0)).center());
        v.tabs->setCurrentWidget(v.grdInvoer);
        v.grdInvoer->setFocus();
        int velden = 0;
        for (int r = 0; r < v.grdInvoer->rowCount(); ++r)
            velden += v.IsGemarkeerd(v.grdInvoer, r);
        int verwacht = 0;
        for (const InvoerWeergaveRij& r : v.weergave().invoer)
            for (const OorzaakDeel& d : o.delen)
                verwacht += d.groep == VergelijkGroepNaam(r.scherm);
        QCOMPARE(velden, verwacht);
        QVERIFY(velden > 0);
        int recept = 0;
        for (int r = 0; r < v.grdRecept->rowCount(); ++r)
            if (v.IsGemarkeerd(v.grdRecept, r)) {
                ++recept;
                QCOMPARE(v.grdRecept->item(r, 1)->text(), o.product);
            }
        QCOMPARE(recept, 1);
        // A field of F2: the products F2 moved, none of the others.
        int f2 = -1;
        for (int r = 0; r < v.grdInvoer->rowCount(); ++r)
            if (v.weergave().invoer[r].naam == QLatin1String("GewensteEC"))
                f2 = r;
        QVERIFY(f2 >= 0);
        v.grdInvoer->setCurrentCell(f2 == 0 ? 1 : 0, 1);
        QTest::keyClick(v.grdInvoer, f2 == 0 ? Qt::Key_Up : Qt::Key_Down);
        QVERIFY(v.IsGemarkeerd(v.grdInvoer, f2));
        for (int r = 0; r < v.grdInvoer->rowCount(); ++r)
            QCOMPARE(v.IsGemarkeerd(v.grdInvoer, r), r == f2);

        RapportBouwer bouwer;
        QString caption;
        v.setPrintAanvraag([&](const RapportBouwer& b, const QString& c) {
            bouwer = b;
            caption = c;
        });
        QVERIFY(v.btnPrinten->isEnabled());
        QTest::mouseClick(v.btnPrinten, Qt::LeftButton);
        QVERIFY(bouwer);
        QCOMPARE(caption, QStringLiteral("Schema's vergelijken"));
        const RapportDocument doc = bouwer();
        QVERIFY(!doc.paginas.empty());
        QStringList teksten;
        for (const RapportPagina& p : doc.paginas)
            for (const RapportItem& i : p.items)
                teksten << i.tekst;
        QVERIFY(teksten.contains(QStringLiteral("Schema B: TOMAAT, 01-12-2026")));
        for (const OorzaakWeergaveRij& r : v.weergave().oorzaken)
            QVERIFY2(teksten.join(u' ').contains(r.product), qPrintable(r.product));
    }
};

int main(int argc, char** argv) {
    if (const QByteArray houd = qgetenv("MESTSTOF_HOUD_LOCK"); !houd.isEmpty())
        return HoudLockVast(houd);
    QApplication app(argc, argv);
    TstVergelijk t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_vergelijk.moc"
