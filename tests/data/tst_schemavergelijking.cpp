// The comparison of two stored schemes on a copy of the installation database: the demonstration
// crop's set (A) against copies of it with chosen changes. Each input group is checked to carry
// the whole recipe change when it alone differs; with two groups, each group's part is what that
// group alone does, and the parts with their interaction add up to the change exactly.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>
#include <map>
#include <memory>

#include "Database.h"
#include "Meldingen.h"
#include "Overzicht.h"
#include "SchemaVergelijking.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "VergelijkVelden.h"
#include "Werkset.h"
#include "InstellingenOpslag.h"
#include "helper_fixture.h"

namespace {

const QDate kDemo(2026, 11, 24);

struct Omgeving {
    ProgrammaMap map;
    std::unique_ptr<Database> db;

    Omgeving() {
        static int teller = 0;
        if (!map.metDatabase())
            qFatal("kan de installatiedatabase niet kopiëren");
        db = std::make_unique<Database>(QStringLiteral("tst_schemavergelijking_%1").arg(++teller));
        if (!db->open(map.pad()))
            qFatal("%s", qPrintable(db->foutmelding()));
    }
    void sql(const QString& s, const QVariantList& w = {}) {
        if (!db->voerUit(s, w))
            qFatal("%s: %s", qPrintable(s), qPrintable(db->foutmelding()));
    }
    // A copy of a crop's set at van as crop naar (created when new) dated datum.
    void kopieer(const QDate& datum, const QString& naar = QStringLiteral("TOMAAT"),
                 const QString& van = QStringLiteral("TOMAAT"), const QDate& vanDatum = kDemo) {
        if (naar != van)
            sql(QStringLiteral("INSERT INTO Gewas (Gewasnaam, Datum) VALUES (?, ?)"), {naar, vanDatum});
        sql(QStringLiteral("DROP TABLE IF EXISTS temp.kopie"));
        sql(QStringLiteral("CREATE TEMP TABLE kopie AS SELECT * FROM History WHERE Gewas = ? AND Datum = ?"),
            {van, vanDatum});
        sql(QStringLiteral("UPDATE temp.kopie SET Db_id = NULL, Gewas = ?, Datum = ?"), {naar, datum});
        sql(QStringLiteral("INSERT INTO History SELECT * FROM temp.kopie"));
    }
    void zet(const QDate& datum, int rij, const QString& kolom, const QVariant& w,
             const QString& gewas = QStringLiteral("TOMAAT")) {
        sql(QStringLiteral("UPDATE History SET \"%1\" = ? WHERE Gewas = ? AND Datum = ? AND SchermNummer = ?")
                .arg(kolom),
            {w, gewas, datum, rij});
    }
    SchemaVergelijking vergelijk(const SchemaKeuze& a, const SchemaKeuze& b) {
        SchemaVergelijking v;
        QString fout;
        if (!VergelijkSchemas(*db, map.pad(), a, b, v, fout))
            qFatal("vergelijking mislukt: %s", qPrintable(fout));
        return v;
    }
    QString weigering(const SchemaKeuze& a, const SchemaKeuze& b) {
        SchemaVergelijking v;
        QString fout;
        if (VergelijkSchemas(*db, map.pad(), a, b, v, fout))
            return QStringLiteral("(geen weigering)");
        return fout;
    }
    // Everything in the program folder, file by file.
    QMap<QString, QByteArray> inhoud() const {
        QMap<QString, QByteArray> m;
        QDirIterator it(map.pad(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            m.insert(f.fileName(), f.open(QIODevice::ReadOnly)
                                       ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray("?"));
        }
        return m;
    }
};

SchemaKeuze Tomaat(const QDate& d) {
    return {QStringLiteral("tomaat"), d};
}

int Gewijzigd(const SchemaVergelijking& v) {
    int n = 0;
    for (const ReceptVerschil& r : v.recept)
        n += r.verschil() != 0;
    return n;
}

using Sleutel = std::pair<std::string, int>;
std::map<Sleutel, long long> Verschillen(const SchemaVergelijking& v) {
    std::map<Sleutel, long long> m;
    for (const ReceptVerschil& r : v.recept)
        m[{r.product, int(r.bak)}] = r.verschil();
    return m;
}

} // namespace

class TstSchemaVergelijking : public QObject {
    Q_OBJECT
private slots:
    // One group changed: it is the only group, every line's change is its own, nothing is left
    // for the interaction, and the changed field is named with its caption.
    void eenGroep_data() {
        QTest::addColumn<int>("rij");
        QTest::addColumn<QString>("kolom");
        QTest::addColumn<QVariant>("waarde");
        QTest::addColumn<int>("groep");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("veld");
        QTest::newRow("F1 kalium") << 0 << "K" << QVariant(8.5) << 1 << "K_S1" << "K+";
        QTest::newRow("F2 druppel-EC") << 1 << "EC" << QVariant(3.4) << 2 << "GewensteEC" << "Gewenste EC";
        QTest::newRow("F3 bicarbonaat") << 2 << "HCO3" << QVariant(4.0) << 3 << "HCO3_S3A"
                                        << "HCO3- (bron- en leidingwater)";
        QTest::newRow("F4 drain-EC") << 4 << "DRAIN" << QVariant(4.2) << 4 << "DRAIN_S4" << "EC drain nu";
        QTest::newRow("F5 drainaandeel") << 5 << "MAXDRAIN" << QVariant(15.0) << 5 << "MAXDRAIN"
                                         << "Maximaal % Drain?";
        QTest::newRow("salpeterzuur 53%") << 0 << "Salpeter_Keuze" << QVariant(37) << 0 << "Salpeter_Keuze"
                                          << "Keuze salpeterzuur";
    }
    void eenGroep() {
        QFETCH(int, rij);
        QFETCH(QString, kolom);
        QFETCH(QVariant, waarde);
        QFETCH(int, groep);
        QFETCH(QString, naam);
        QFETCH(QString, veld);
        Omgeving o;
        const QDate b(2026, 12, 1);
        o.kopieer(b);
        o.zet(b, rij, kolom, waarde);
        const SchemaVergelijking v = o.vergelijk(Tomaat(kDemo), Tomaat(b));
        QCOMPARE(v.groepen, std::vector<int>{groep});
        QVERIFY(!v.invoer.empty());
        bool gevonden = false;
        for (const InvoerVerschil& d : v.invoer) {
            QCOMPARE(d.scherm, groep);
            if (d.naam == naam) {
                gevonden = true;
                QCOMPARE(d.veld, veld);
                QVERIFY(d.vanTekst != d.naarTekst);
            }
        }
        QVERIFY2(gevonden, qPrintable(naam));
        QVERIFY(Gewijzigd(v) > 0);
        for (const ReceptVerschil& r : v.recept) {
            QCOMPARE(r.perGroep.size(), std::size_t(1));
            QCOMPARE(r.perGroep[0], r.verschil());
            QCOMPARE(r.samenspel, 0LL);
        }
    }

    // Two groups: each group's part equals what that group does alone (its own comparison), the
    // parts and the interaction add up to the change exactly, and the columns of set B are what
    // the overview path gives for set B itself.
    void tweeGroepen() {
        Omgeving o;
        const QDate beide(2026, 12, 1), alleenF2(2026, 12, 2), alleenF4(2026, 12, 3);
        for (const QDate& d : {beide, alleenF2, alleenF4})
            o.kopieer(d);
        for (const QDate& d : {beide, alleenF2})
            o.zet(d, 1, QStringLiteral("EC"), 3.6);
        for (const QDate& d : {beide, alleenF4}) {
            o.zet(d, 4, QStringLiteral("DRAIN"), 4.6);
            o.zet(d, 4, QStringLiteral("K"), 9.0);
        }
        const SchemaVergelijking v = o.vergelijk(Tomaat(kDemo), Tomaat(beide));
        QCOMPARE(v.groepen, (std::vector<int>{2, 4}));
        const auto f2 = Verschillen(o.vergelijk(Tomaat(kDemo), Tomaat(alleenF2)));
        const auto f4 = Verschillen(o.vergelijk(Tomaat(kDemo), Tomaat(alleenF4)));
        bool samenspel = false;
        for (const ReceptVerschil& r : v.recept) {
            const Sleutel k{r.product, int(r.bak)};
            QCOMPARE(r.perGroep.at(0), f2.count(k) ? f2.at(k) : 0LL);
            QCOMPARE(r.perGroep.at(1), f4.count(k) ? f4.at(k) : 0LL);
            QCOMPARE(r.perGroep[0] + r.perGroep[1] + r.samenspel, r.verschil());
            samenspel = samenspel || r.samenspel != 0;
        }
        QVERIFY(Gewijzigd(v) >= 3);
        Q_UNUSED(samenspel); // present or not, the sum holds; the case is about exactness

        // Set B through the program's own overview path on an ordinary working set.
        TfBereken rec;
        StilleMeldingen m;
        SchermWaardenMap f1, f2s, f3, f4s, f5, f6;
        Werkset ws(*o.db, rec, m, WerksetSchermen{f1, f2s, f3, f4s, f5, f6}, o.map.pad());
        ws.lAlleenLezen = true;
        ws.lConfigLoaded = true;
        ws.sActiefGewas = QStringLiteral("TOMAAT");
        ws.dActiveHistoryDate = beide;
        const OverzichtGegevens eigen = BerekenOverzicht(ws);
        const std::vector<ReceptPost> posten = ReceptPosten(eigen.tabellen, eigen.vloeibaar());
        std::size_t inB = 0;
        for (const ReceptVerschil& r : v.recept)
            inB += r.inB;
        QCOMPARE(inB, posten.size());
        for (const ReceptPost& p : posten) {
            bool ok = false;
            for (const ReceptVerschil& r : v.recept)
                if (r.product == p.product && r.bak == p.bak && r.inB)
                    ok = r.b == p.stappen;
            QVERIFY2(ok, p.product.c_str());
        }
    }

    // Two crops: another crop's set is compared as well; a product that only one recipe has is
    // new or gone.
    void tweeGewassen() {
        Omgeving o;
        o.kopieer(kDemo, QStringLiteral("PAPRIKA"));
        o.zet(kDemo, 0, QStringLiteral("Kalisulfaat_gebruik"), 1, QStringLiteral("PAPRIKA"));
        const SchemaVergelijking v = o.vergelijk(Tomaat(kDemo), {QStringLiteral(" paprika "), kDemo});
        QCOMPARE(v.a.gewas, QStringLiteral("TOMAAT"));
        QCOMPARE(v.b.gewas, QStringLiteral("PAPRIKA"));
        QCOMPARE(v.groepen, std::vector<int>{kSchermInstellingen});
        bool nieuw = false, weg = false;
        for (const ReceptVerschil& r : v.recept) {
            nieuw = nieuw || (r.inB && !r.inA);
            weg = weg || (r.inA && !r.inB);
            QCOMPARE(r.perGroep.at(0) + r.samenspel, r.verschil());
        }
        QVERIFY(nieuw);
        QVERIFY(weg);
    }

    // What cannot be compared is refused with a message, and nothing is run.
    void weigeringen() {
        Omgeving o;
        const QDate b(2026, 12, 1), leeg(2026, 12, 5);
        o.kopieer(b);
        o.kopieer(leeg);
        o.sql(QStringLiteral("DELETE FROM History WHERE Datum = ? AND SchermNummer = 4"), {leeg});
        QCOMPARE(o.weigering(Tomaat(kDemo), Tomaat(kDemo)), cSchemasGelijk);
        QCOMPARE(o.weigering(Tomaat(kDemo), Tomaat(b)), cSchemasGelijk); // a copy without changes
        QCOMPARE(o.weigering(Tomaat(kDemo), {QStringLiteral("KOMKOMMER"), kDemo}),
                 QStringLiteral("Onbekend gewas: KOMKOMMER"));
        QCOMPARE(o.weigering(Tomaat(kDemo), Tomaat(QDate(2026, 1, 1))),
                 QStringLiteral("Gewas TOMAAT heeft geen schema op 01-01-2026."));
        QCOMPARE(o.weigering(Tomaat(leeg), Tomaat(kDemo)),
                 QStringLiteral("Het schema TOMAAT van 05-12-2026 is niet compleet; er ontbreekt een rij: "
                                "S4 (drainwater)."));
        SchemaKeuze a, bk;
        QString fout;
        QVERIFY(StandaardSchemas(*o.db, QStringLiteral("tomaat"), a, bk, fout));
        QCOMPARE(a.datum, b);
        QCOMPARE(bk.datum, leeg);
        QVERIFY(!StandaardSchemas(*o.db, QStringLiteral("NIEUW"), a, bk, fout));
        QCOMPARE(fout, QStringLiteral("Gewas NIEUW heeft maar één schema (05-01-2026); er is geen tweede om "
                                      "mee te vergelijken."));
    }

    // Every settings column of row "S1" is named once, so a changed setting is never missed.
    void alleInstellingen() {
        QSet<QString> namen;
        for (const VergelijkVeld& v : VergelijkVelden())
            if (v.scherm == kSchermInstellingen) {
                QVERIFY2(IsInstellingKolom(v.naam), qPrintable(v.naam));
                QVERIFY2(!v.veld.isEmpty(), qPrintable(v.naam));
                namen.insert(v.naam);
            }
        QCOMPARE(namen.size(), 41);
    }

    // A comparison reads only: every file of the program folder is the same afterwards, and no
    // lock file was made.
    void leestAlleen() {
        Omgeving o;
        const QDate b(2026, 12, 1);
        o.kopieer(b);
        o.zet(b, 4, QStringLiteral("DRAIN"), 4.4);
        o.zet(b, 0, QStringLiteral("Sporengroep"), 0); // reads MEST.INI as the working set does
        const auto voor = o.inhoud();
        const SchemaVergelijking v = o.vergelijk(Tomaat(kDemo), Tomaat(b));
        QVERIFY(!v.groepen.empty());
        QCOMPARE(o.inhoud(), voor);
        QVERIFY(!QDir(o.map.pad()).exists(QStringLiteral("locks")) ||
                QDir(o.map.pad() + QStringLiteral("/locks")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstSchemaVergelijking)
#include "tst_schemavergelijking.moc"
