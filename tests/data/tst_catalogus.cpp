// The product catalogue on a copy of the installation database (SQLite, and PostgreSQL in the
// second run): the installation rows, the upgrade step that makes them, dated grades and prices
// through the overview path, the checks of a stored version, and the CSV round trip.
#include <QtTest>
#include <cmath>
#include <memory>

#include "Catalogus.h"
#include "CatalogusCsv.h"
#include "Database.h"
#include "Meldingen.h"
#include "Opstarten.h"
#include "Overzicht.h"
#include "SchemaVergelijking.h"
#include "SchermWaarden.h"
#include "Tabellen.h"
#include "TfBereken.h"
#include "VergelijkVelden.h"
#include "Werkset.h"
#include "helper_fixture.h"

namespace {

const QDate kVandaag(2026, 12, 15);
const QDate kDemoDatum(2026, 11, 24);

struct Omgeving : WerksetOmgeving {
    Omgeving() : WerksetOmgeving(QStringLiteral("tst_catalogus")) {}
    // The demonstration crop's set of that date through the overview path.
    OverzichtGegevens Overzicht(const QDate& datum) {
        maakWerkset(kVandaag);
        ws->sActiefGewas = QStringLiteral("TOMAAT");
        ws->dActiveHistoryDate = datum;
        ws->lConfigLoaded = true;
        ws->loadHistory(true);
        return BerekenOverzicht(*ws);
    }
    int aantal() { return db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Producten"))->toInt(); }
    CatalogusProduct product(int nr, const QDate& datum = kVandaag) {
        const auto c = LeesCatalogus(*db, datum);
        for (const CatalogusVersie& v : c.value())
            if (v.product.nummer == nr)
                return v.product;
        qFatal("product %d ontbreekt", nr);
    }
};

double Waarde(const TReceptTabel& t, const char* product) {
    for (const TReceptRij& r : t)
        if (QString::fromStdString(r.Product).trimmed() == QLatin1String(product))
            return std::round(r.Waarde * 10) / 10; // as printed
    return -1;
}

} // namespace

class TstCatalogus : public QObject {
    Q_OBJECT
private slots:
    // Every installation row derives its record's KG and SG from its label (within 0,1 %), and
    // the step on a database without the table makes exactly those rows, once.
    void installatieEnStap() {
        Omgeving o;
        QVERIFY(o.db->gebruikersversie().value_or(-1) >= 2);
        SgTabel sg;
        QVERIFY(LaadSgTabel(*o.db, sg));
        const auto versies = LeesVersies(*o.db);
        QVERIFY(versies);
        QCOMPARE(int(versies->size()), 46);
        for (const CatalogusVersie& v : *versies) {
            const SgRij* r = sg.rij(v.product.nummer);
            QVERIFY(r);
            const Afleiding a = LeidAf(v.product);
            QVERIFY2(a.lGelukt, qPrintable(QString::number(v.product.nummer)));
            QVERIFY2(
                std::fabs(a.KG / r->KG - 1) <= 0.001,
                qPrintable(QStringLiteral("rij %1: %2 / %3").arg(v.product.nummer).arg(a.KG).arg(r->KG)));
            QCOMPARE(a.SG, r->SG);
            QCOMPARE(v.product.vloeibaar, r->VAST == 0);
            QVERIFY(v.product.installatie);
            QCOMPARE(v.vanaf, kInstallatieDatum);
        }

        // The plain data of every product: KNO3 brings as much K as NO3.
        const auto gegevens = LeesProductGegevens(*o.db, kVandaag);
        QVERIFY(gegevens && gegevens->size() == 46);
        const ProductGegevens& kno3 = (*gegevens)[13];
        QCOMPARE(kno3.nummer, 14);
        QVERIFY(std::fabs(kno3.perKg[Index(ControleElement::K)] - 1e6 / 101.10) < 1);
        QCOMPARE(kno3.perKg[Index(ControleElement::NO3)], kno3.perKg[Index(ControleElement::K)]);

        // An older database: step 1 done, no catalogue yet.
        QVERIFY(o.db->voerUit(QStringLiteral("DROP TABLE Producten")));
        QVERIFY(o.db->zetGebruikersversie(1));
        QVERIFY(CatalogusNodig(*o.db));
        QString fout;
        QVERIFY2(MaakCatalogus(*o.db, &fout), qPrintable(fout));
        QVERIFY(!CatalogusNodig(*o.db));
        QCOMPARE(o.db->gebruikersversie().value_or(-1), 2);
        QCOMPARE(LeesVersies(*o.db).value(), *versies); // the same rows as a fresh installation
        QVERIFY(MaakCatalogus(*o.db, &fout));           // again: nothing twice
        QCOMPARE(o.aantal(), 46);
        // A counter a later step raised, without the table: made, and the counter kept.
        QVERIFY(o.db->voerUit(QStringLiteral("DROP TABLE Producten")));
        QVERIFY(o.db->zetGebruikersversie(4));
        QVERIFY(CatalogusNodig(*o.db));
        QVERIFY2(MaakCatalogus(*o.db, &fout), qPrintable(fout));
        QCOMPARE(o.db->gebruikersversie().value_or(-1), 4);
        QCOMPARE(o.aantal(), 46);
        // Not before step 1.
        QVERIFY(o.db->zetGebruikersversie(0));
        QVERIFY(!CatalogusNodig(*o.db));
    }

    // A grade changed from a date: a set dated before it prints the old litres, one on or after it
    // the new.
    void gedateerdeGraad() {
        Omgeving o;
        const double oud = Waarde(o.Overzicht(kDemoDatum).tabellen.tBakvulling, "Kalksalpeter vlb");
        QCOMPARE(oud, 31.2);
        CatalogusProduct p = o.product(7);
        p.naam = "Kalksalpeter 8,2% N";
        p.etiket = {};
        p.etiket.pct[std::size_t(EtiketVeld::N_NO3)] = 8.2;
        p.etiket.pct[std::size_t(EtiketVeld::Ca)] = 11.7;
        p.dichtheid = 1.47;
        QString fout;
        std::vector<std::string> waarschuwingen;
        QVERIFY2(BewaarVersie(*o.db, p, kDemoDatum.addDays(1), std::nullopt, fout, &waarschuwingen),
                 qPrintable(fout));
        QVERIFY(waarschuwingen.empty());
        // Before the change: as it was.
        QCOMPARE(Waarde(o.Overzicht(kDemoDatum).tabellen.tBakvulling, "Kalksalpeter vlb"), oud);
        // From the set's own date: the new grade. 1,4 mmol x 40,078 / (10 x 0,117) / 1,47 per 1000 l.
        QVERIFY2(BewaarVersie(*o.db, p, kDemoDatum, std::nullopt, fout), qPrintable(fout));
        const OverzichtGegevens na = o.Overzicht(kDemoDatum);
        const double nieuw = Waarde(na.tabellen.tBakvulling, "Kalksalpeter vlb");
        QVERIFY2(nieuw > oud, qPrintable(QString::number(nieuw)));
        const SgRij* r = o.ws->sg().rij(7);
        QVERIFY(std::fabs(r->KG - 40.078 / 1.17) < 0.01);
        QCOMPARE(r->SG, 1.47);
        QVERIFY(na.controle.back().HeeftOordeel()); // the check knows the compound
        // Another scheme's date later on still reads its own grade.
        SgTabel sg;
        QVERIFY(LaadSgTabel(*o.db, sg, kDemoDatum.addDays(-1)));
        QCOMPARE(sg.rij(7)->KG, 32.817);
    }

    // The cost of the demonstration crop's tank A at prices per litre valid from before its set:
    // Kalksalpeter vlb 31,2 l x 0,50 + Ammoniumnitraat vlb 16,2 l x 0,40 + IJzerchelaat DTPA 3 %
    // 1,2 l x 3,00 (60,00 for 20 l) = 15,60 + 6,48 + 3,60 = 25,68. Tank B has products without a
    // price: its total is unknown and they are named.
    void kostenDemonstratiegewas() {
        Omgeving o;
        QVERIFY(!o.Overzicht(kDemoDatum).kosten.ietsBekend);
        QString fout;
        const auto prijs = [&](int nr, Prijs pr) {
            CatalogusProduct p = o.product(nr);
            p.prijs = pr;
            QVERIFY2(BewaarVersie(*o.db, p, QDate(2026, 11, 1), std::nullopt, fout), qPrintable(fout));
        };
        prijs(7, {PrijsEenheid::PerLiter, 0.5, 0});
        prijs(6, {PrijsEenheid::PerLiter, 0.4, 0});
        prijs(11, {PrijsEenheid::PerVerpakking, 60, 20});
        const OverzichtGegevens g = o.Overzicht(kDemoDatum);
        QVERIFY(std::fabs(g.kosten.bakA.waarde().value_or(-1) - 25.68) < 1e-9);
        QVERIFY(!g.kosten.bakB.waarde());
        QVERIFY(!g.kosten.perM3Bak);
        QVERIFY(std::find(g.kosten.zonderPrijs.begin(), g.kosten.zonderPrijs.end(), "Salpeterzuur 38%") !=
                g.kosten.zonderPrijs.end());
        // The grade did not change: the litres are the installation's.
        QCOMPARE(Waarde(g.tabellen.tBakvulling, "Kalksalpeter vlb"), 31.2);
    }

    // Two schemes with the same inputs on either side of a grade change: the change is the cause
    // "meststof", and all of it.
    void vergelijkingMeststof() {
        Omgeving o;
        QStringList k;
        for (const auto& c : o.db->kolommen(QStringLiteral("History")))
            if (c.naam.compare(QLatin1String("Db_id"), Qt::CaseInsensitive) != 0 &&
                c.naam.compare(QLatin1String("Datum"), Qt::CaseInsensitive) != 0)
                k << c.naam;
        const QDate later(2026, 12, 10);
        QVERIFY(o.db->voerUit(
            QStringLiteral("INSERT INTO History (%1, Datum) SELECT %1, ? FROM History WHERE Gewas = "
                           "'TOMAAT' AND Datum = ? ORDER BY Db_id")
                .arg(k.join(u',')),
            QVariantList{later, kDemoDatum}));
        SchemaVergelijking v;
        QString fout;
        QVERIFY(!VergelijkSchemas(*o.db, o.map.pad(), {QStringLiteral("TOMAAT"), kDemoDatum},
                                  {QStringLiteral("TOMAAT"), later}, v, fout));
        QCOMPARE(fout, cSchemasGelijk);

        CatalogusProduct p = o.product(7);
        p.dichtheid = 1.40; // the same grade, another density: 31,25 x 1,484 / 1,40 = 33,1 l
        QVERIFY2(BewaarVersie(*o.db, p, later, std::nullopt, fout), qPrintable(fout));
        QVERIFY2(VergelijkSchemas(*o.db, o.map.pad(), {QStringLiteral("TOMAAT"), kDemoDatum},
                                  {QStringLiteral("TOMAAT"), later}, v, fout),
                 qPrintable(fout));
        QCOMPARE(v.groepen, std::vector<int>{kGroepMeststof});
        bool gezien = false;
        for (const ReceptVerschil& r : v.recept)
            if (r.product == "Kalksalpeter vlb" && r.bak == VergelijkBak::A) {
                gezien = true;
                QCOMPARE(r.a, 312LL);
                QCOMPARE(r.b, 331LL);
                QCOMPARE(r.perGroep, std::vector<long long>{19});
                QCOMPARE(r.samenspel, 0LL);
            }
        QVERIFY(gezien);

        // A price alone is a cause as well: the recipes are the same, the cost is not.
        p.dichtheid = 1.484;
        p.prijs = {PrijsEenheid::PerLiter, 0.5, 0};
        QVERIFY(BewaarVersie(*o.db, p, later, o.product(7, later), fout));
        QVERIFY2(VergelijkSchemas(*o.db, o.map.pad(), {QStringLiteral("TOMAAT"), kDemoDatum},
                                  {QStringLiteral("TOMAAT"), later}, v, fout),
                 qPrintable(fout));
        QCOMPARE(v.groepen, std::vector<int>{kGroepMeststof});
        QVERIFY(v.kostenMeststof && v.overzichtB.kosten.ietsBekend && !v.overzichtA.kosten.ietsBekend);
    }

    // Nothing is stored on an error; a version changed elsewhere since it was read is not
    // overwritten.
    void bewaarFouten() {
        Omgeving o;
        CatalogusProduct p = o.product(38);
        QString fout;
        p.dichtheid = 2.7;
        QVERIFY(!BewaarVersie(*o.db, p, kVandaag, std::nullopt, fout));
        QVERIFY(fout.contains(QLatin1String("Dichtheid")));
        p.dichtheid = 1.367;
        p.prijs = {PrijsEenheid::PerKg, -2, 0};
        QVERIFY(!BewaarVersie(*o.db, p, kVandaag, std::nullopt, fout));
        QVERIFY(fout.contains(QLatin1String("Prijs")));
        QCOMPARE(o.aantal(), 46);

        p.prijs = {PrijsEenheid::PerKg, 0.3, 0};
        QVERIFY(BewaarVersie(*o.db, p, kVandaag, std::nullopt, fout));
        CatalogusProduct q = p;
        q.prijs.bedrag = 0.35;
        QVERIFY(!BewaarVersie(*o.db, q, kVandaag, std::nullopt, fout)); // read before the first save
        QVERIFY(fout.contains(QLatin1String("andere werkplek")));
        QVERIFY2(BewaarVersie(*o.db, q, kVandaag, p, fout), qPrintable(fout));
        QCOMPARE(o.aantal(), 47);
        QCOMPARE(o.product(38).prijs.bedrag, 0.35);

        // A product of the same compound for a choice row: the next record, offered for its choice.
        CatalogusProduct eigen = o.product(1);
        eigen.naam = "Salpeterzuur 60% Leverancier";
        eigen.etiket = {};
        eigen.etiket.gehalte = 60;
        eigen.dichtheid = 1.367;
        const auto nr = VoegProductToe(*o.db, eigen, kVandaag, fout);
        QVERIFY2(nr, qPrintable(fout));
        QCOMPARE(*nr, 47);
        QCOMPARE(ToegevoegdeKeuzes(*o.db, QStringLiteral("Salpeter_Keuze")).size(), std::size_t(1));
        SgTabel sg;
        QVERIFY(LaadSgTabel(*o.db, sg, kVandaag));
        QVERIFY(std::fabs(sg.rij(47)->KG / sg.rij(38)->KG - 1) < 0.001);
        eigen.verbinding = 7; // no choice row
        QVERIFY(!VoegProductToe(*o.db, eigen, kVandaag, fout));
    }

    // Export, import of the same file (no change), a price list, and files that are refused whole.
    void csv() {
        Omgeving o;
        const QByteArray uit = CatalogusNaarCsv(LeesCatalogus(*o.db, kVandaag).value());
        QVERIFY(uit.startsWith("nummer;verbinding;naam;leverancier;vorm;dichtheid;etiket;gehalte;N-NO3;"));
        QVERIFY(uit.contains("\n7;7;Kalksalpeter vlb;;vloeibaar;1,484;w/w;;8,536;"));
        CsvInlees in = LeesCatalogusCsv(*o.db, uit, kVandaag);
        QVERIFY2(in.lGelukt, qPrintable(in.fout));
        QCOMPARE(in.wijzigingen.size(), std::size_t(0));

        // One line changed, its date left empty (today); the installation's date of the other
        // lines is no change.
        QList<QByteArray> regels = uit.split('\n');
        for (QByteArray& r : regels)
            if (r.startsWith("7;7;")) {
                r.replace("vloeibaar;1,484;", "vloeibaar;1,47;");
                r.chop(QByteArray("01-01-2000").size());
            }
        const QByteArray gewijzigd = regels.join('\n');
        in = LeesCatalogusCsv(*o.db, gewijzigd, kVandaag);
        QVERIFY2(in.lGelukt, qPrintable(in.fout));
        QCOMPARE(in.wijzigingen.size(), std::size_t(1));
        QCOMPARE(in.wijzigingen[0].verschillen, QStringList{QStringLiteral("dichtheid: 1,484 -> 1,47")});

        const QByteArray prijslijst = "nummer;prijs;prijseenheid;verpakking;geldig vanaf\n"
                                      "7;0,45;l;;01-12-2026\n"
                                      "11;60;verpakking;20;\n";
        in = LeesCatalogusCsv(*o.db, prijslijst, kVandaag);
        QVERIFY2(in.lGelukt, qPrintable(in.fout));
        QCOMPARE(in.wijzigingen.size(), std::size_t(2));
        QCOMPARE(in.wijzigingen[1].vanaf, kVandaag); // without a date: today
        QString fout;
        QVERIFY2(SchrijfCatalogusCsv(*o.db, in, fout), qPrintable(fout));
        QCOMPARE(o.product(7).prijs, (Prijs{PrijsEenheid::PerLiter, 0.45, 0}));
        QCOMPARE(o.product(7, QDate(2026, 11, 30)).prijs, Prijs{});
        QCOMPARE(o.product(11).etiket, o.product(11, kDemoDatum).etiket); // the label stays
        // The round trip: what is exported now reads back without a change.
        in = LeesCatalogusCsv(*o.db, CatalogusNaarCsv(LeesCatalogus(*o.db, kVandaag).value()), kVandaag);
        QVERIFY(in.lGelukt && in.wijzigingen.empty());
    }

    void csvFouten_data() {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("melding");
        QTest::newRow("onbekende kolom")
            << QByteArray("nummer;prijs;kleur\n7;1;rood\n") << "Regel 1, kolom 3: onbekende kolom \"kleur\"";
        QTest::newRow("product twee keer")
            << QByteArray("nummer;prijs;prijseenheid\n7;1;kg\n6;1;kg\n7;2;kg\n")
            << "Regel 4, kolom 1 (nummer): product 7 staat twee keer in het bestand (ook op regel 2)";
        QTest::newRow("decimale punt")
            << QByteArray("nummer;dichtheid\n7;1.47\n")
            << "Regel 2, kolom 2 (dichtheid): \"1.47\" heeft een punt; gebruik een decimale komma";
        QTest::newRow("geen getal") << QByteArray("nummer;prijs;prijseenheid\n7;duur;kg\n")
                                    << "Regel 2, kolom 2 (prijs): \"duur\" is geen getal";
        QTest::newRow("controle als venster")
            << QByteArray("nummer;dichtheid\n7;1,2\n6;3,5\n")
            << "Regel 3 (Ammoniumnitraat vlb): Dichtheid: moet voor een vloeibaar product tussen 0,8 en 2,5";
        QTest::newRow("prijseenheid")
            << QByteArray("nummer;prijs;prijseenheid\n7;1;ton\n") << "Regel 2, kolom 3 (prijseenheid)";
        QTest::newRow("onbekend product")
            << QByteArray("nummer;prijs\n99;1\n") << "product 99 staat niet in de catalogus";
    }
    void csvFouten() {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, melding);
        Omgeving o;
        const CsvInlees in = LeesCatalogusCsv(*o.db, inhoud, kVandaag);
        QVERIFY(!in.lGelukt);
        QVERIFY2(in.fout.contains(melding), qPrintable(in.fout));
        QVERIFY(in.wijzigingen.empty());
        QString fout;
        QVERIFY(!SchrijfCatalogusCsv(*o.db, in, fout));
        QCOMPARE(o.aantal(), 46);
    }

    // One failing line of a checked file leaves every line unwritten.
    void csvEenTransactie() {
        Omgeving o;
        CsvInlees in = LeesCatalogusCsv(*o.db, "nummer;prijs;prijseenheid\n7;1;kg\n6;1;kg\n", kVandaag);
        QVERIFY(in.lGelukt);
        in.wijzigingen[1].zoalsGelezen = o.product(6); // as if it had been stored meanwhile
        QString fout;
        QVERIFY(!SchrijfCatalogusCsv(*o.db, in, fout));
        QVERIFY(fout.contains(QLatin1String("Regel 3")));
        QCOMPARE(o.aantal(), 46);
    }
};

QTEST_GUILESS_MAIN(TstCatalogus)
#include "tst_catalogus.moc"
