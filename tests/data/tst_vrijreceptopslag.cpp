// The free recipe's choice kept with the set: stored and read back whole, copied with a dated set
// to today in the copy's transaction (the older set untouched), nothing partial when the write
// fails part-way, and a damaged or missing row told apart from "nothing stored".
#include <QJsonDocument>
#include <QtTest>
#include <memory>

#include "Database.h"
#include "Gewasbeheer.h"
#include "Meldingen.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "VrijReceptOpslag.h"
#include "Werkset.h"
#include "helper_fixture.h"

namespace {

const QDate kVandaag(2026, 12, 15);
const QDate kGisteren(2026, 12, 14);

struct Omgeving : WerksetOmgeving {
    Omgeving() : WerksetOmgeving(QStringLiteral("tst_vrijrecept")) {
        maakWerkset(kVandaag);
        // The demonstration set dated yesterday.
        if (!db->voerUit(QStringLiteral("UPDATE History SET Datum = ? WHERE Gewas = 'TOMAAT'"), {kGisteren}))
            qFatal("%s", qPrintable(db->foutmelding()));
    }
    int aantal(const QString& tabel, const QDate& datum) {
        const auto v = db->eersteWaarde(
            QStringLiteral("SELECT count(*) FROM %1 WHERE Gewas = 'TOMAAT' AND Datum = ?").arg(tabel),
            {datum});
        return v ? v->toInt() : -1;
    }
    void laad() {
        ws->lConfigLoaded = true;
        ws->sActiefGewas = QStringLiteral("TOMAAT");
        ws->dActiveHistoryDate = kGisteren;
        ws->loadHistory(true);
    }
};

VrijeKeuze Keuze(int extra) {
    VrijeKeuze k;
    k.producten = {7, 6, 11, 1, 2, 3, 16, 27, extra};
    k.prioriteit[Index(ControleElement::NO3)] = Prioriteit::Mag;
    k.tolerantie[Index(ControleElement::K)] = 3.5;
    k.grenzen.push_back({16, {}, 90.0, 0.85});
    k.grenzen.push_back({7, 30.0, {}, {}});
    return k;
}

QByteArray Tekst(const VrijeKeuze& k) {
    return QJsonDocument(VrijeKeuzeJson(k)).toJson(QJsonDocument::Compact);
}

} // namespace

class TstVrijReceptOpslag : public QObject {
    Q_OBJECT

private slots:
    void heenEnWeer() {
        Omgeving o;
        const OpgeslagenVrijeKeuze leeg =
            LeesOpgeslagenVrijeKeuze(*o.db, QStringLiteral("tomaat"), kGisteren);
        QVERIFY(leeg.gelezen);
        QVERIFY(!leeg.keuze);
        QVERIFY(SchrijfVrijeKeuze(*o.db, QStringLiteral("tomaat "), kGisteren, Keuze(22)));
        QVERIFY(SchrijfVrijeKeuze(*o.db, QStringLiteral("TOMAAT"), kGisteren, Keuze(23))); // replaces
        QCOMPARE(o.aantal(QStringLiteral("VrijRecept"), kGisteren), 1);
        const OpgeslagenVrijeKeuze terug =
            LeesOpgeslagenVrijeKeuze(*o.db, QStringLiteral("TOMAAT"), kGisteren);
        QVERIFY(terug.gelezen && terug.keuze);
        QCOMPARE(Tekst(*terug.keuze), Tekst(Keuze(23)));

        // A damaged row is said, never read as "nothing stored".
        QVERIFY(o.db->voerUit(QStringLiteral("UPDATE VrijRecept SET Keuze = '{\"producten\": \"veel\"}'")));
        const OpgeslagenVrijeKeuze kapot =
            LeesOpgeslagenVrijeKeuze(*o.db, QStringLiteral("TOMAAT"), kGisteren);
        QVERIFY(!kapot.gelezen);
        QVERIFY(kapot.fout.contains(QStringLiteral("beschadigd")));

        // Deleting the crop takes its choices along: a new crop of that name starts clean.
        o.meldingen.antwoord(MeldAntwoord::Yes);
        QCOMPARE(VerwijderGewas(*o.db, o.meldingen, o.map.pad(), QStringLiteral("TOMAAT"),
                                QStringLiteral("NIEUW")),
                 VerwijderUitkomst::Verwijderd);
        QCOMPARE(o.aantal(QStringLiteral("VrijRecept"), kGisteren), 0);
    }

    // A change to yesterday's choice lands in a copy of the whole set dated today; yesterday's
    // stays as it was. When the write fails part-way nothing of the copy remains.
    void kopieBijWijziging_data() {
        QTest::addColumn<bool>("faalt");
        QTest::newRow("gelukt") << false;
        QTest::newRow("faalt halverwege") << true;
    }
    void kopieBijWijziging() {
        QFETCH(bool, faalt);
        Omgeving o;
        QVERIFY(SchrijfVrijeKeuze(*o.db, QStringLiteral("TOMAAT"), kGisteren, Keuze(22)));
        o.laad();
        const VrijeKeuze nieuw = Keuze(25);
        const Bewaard b = o.ws->SchrijfInActieveSet([&] {
            // The copy has taken yesterday's choice along before the new one is written.
            const OpgeslagenVrijeKeuze mee =
                LeesOpgeslagenVrijeKeuze(*o.db, QStringLiteral("TOMAAT"), kVandaag);
            if (!mee.keuze || Tekst(*mee.keuze) != Tekst(Keuze(22)))
                return false;
            return SchrijfVrijeKeuze(*o.db, o.ws->sActiefGewas, o.ws->dActiveHistoryDate, nieuw) && !faalt;
        });
        QCOMPARE(b == Bewaard::Ja, !faalt);
        QCOMPARE(Tekst(*LeesOpgeslagenVrijeKeuze(*o.db, QStringLiteral("TOMAAT"), kGisteren).keuze),
                 Tekst(Keuze(22)));
        QCOMPARE(o.aantal(QStringLiteral("History"), kGisteren), 6);
        if (faalt) {
            QCOMPARE(o.aantal(QStringLiteral("History"), kVandaag), 0);
            QCOMPARE(o.aantal(QStringLiteral("VrijRecept"), kVandaag), 0);
            QCOMPARE(o.ws->dActiveHistoryDate, kGisteren);
        } else {
            QCOMPARE(o.aantal(QStringLiteral("History"), kVandaag), 6);
            QCOMPARE(Tekst(*LeesOpgeslagenVrijeKeuze(*o.db, QStringLiteral("TOMAAT"), kVandaag).keuze),
                     Tekst(nieuw));
            QCOMPARE(o.ws->dActiveHistoryDate, kVandaag);
        }
    }
};

QTEST_GUILESS_MAIN(TstVrijReceptOpslag)
#include "tst_vrijreceptopslag.moc"
