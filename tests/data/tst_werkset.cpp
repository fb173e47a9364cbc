// The working set on a copy of the installation database: load and transfer of the six History
// rows, the settings with their stored-0 substitutes, rounding, copy-on-write of dated sets and the
// drain register row. Screens are SchermWaardenMap objects, messages GescripteMeldingen.
#include <QSqlQuery>
#include <QtTest>
#include <cmath>
#include <memory>
#include <variant>

#include "Database.h"
#include "Meldingen.h"
#include "RecordVelden.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "Werkset.h"
#include "helper_fixture.h"

namespace {

// The tests run on a fixed calendar: this date is handed to maakWerkset as today, so results do
// not depend on the day the tests are run. The three dates must stay in the order kDemoDatum,
// kGisteren, kVandaag, because the checks on older sets and on copies to today rest on it.
const QDate kVandaag(2026, 12, 15);
const QDate kGisteren(2026, 12, 14);
const QDate kDemoDatum(2026, 11, 24); // date of the demonstration crop's set as installed

// Reads one record field by its name so that data rows can name the field they check. An unknown
// name ends the run through qFatal; returning 0 instead would let the rows that expect 0.0 pass on
// a misspelt field.
double RecordWaarde(const TfBereken& r, const QString& naam) {
    const TRecordVeld* v = ZoekRecordVeld(naam.toStdString());
    if (!v)
        qFatal("onbekend recordveld %s", qPrintable(naam));
    // The variant holds pointers to members of different types, so the generic lambda is compiled
    // once for each. The cast gives them all the one return type that std::visit demands; a bool
    // such as lBigBagK comes out as 0 or 1.
    return std::visit([&r](auto lid) { return static_cast<double>(r.*lid); }, v->lid);
}

// The same lookup for the settings, with the same abort on an unknown name. Integer settings are
// compared as doubles, so iSalpeterMultiplier 75 matches an expected 75.0.
double InstellingWaarde(const Instellingen& i, const QString& naam) {
    const TInstellingVeld* v = ZoekInstellingVeld(naam.toStdString());
    if (!v)
        qFatal("onbekende instelling %s", qPrintable(naam));
    return std::visit([&i](auto lid) { return static_cast<double>(i.*lid); }, v->lid);
}

// Keeps the order in which the messages were given, so comparing the result with a list checks the
// number and the sequence of messages as well as their wording.
QStringList Teksten(const GescripteMeldingen& m) {
    QStringList l;
    for (const Melding& x : m.gezien)
        l << QString::fromStdString(x.tekst);
    return l;
}

// One program folder with its database, the record, the screens and the working set.
struct Omgeving : WerksetOmgeving {
    // The base must have set up its folder, database and screens before maakWerkset ties a working
    // set to them, hence the call in the body with the fixed date of today.
    Omgeving() : WerksetOmgeving(QStringLiteral("tst_werkset")) {
        maakWerkset(kVandaag);
    }

    // For preparing a test, not for the code under test: a statement that fails stops the run with
    // the SQL and the database's message, so no check is made on a half-prepared database.
    void sql(const QString& s, const QVariantList& w = {}) {
        if (!db->voerUit(s, w))
            qFatal("%s: %s", qPrintable(s), qPrintable(db->foutmelding()));
    }
    QVariant waarde(const QString& s, const QVariantList& w = {}) {
        const auto v = db->eersteWaarde(s, w);
        return v ? *v : QVariant();
    }
    // Reads one stored cell directly from the database, past the working set, so a test sees what
    // was really written and not what the record or a screen holds. The column name goes in as
    // text because SQL can bind values but not identifiers.
    QVariant kolom(const QDate& datum, int nr, const QString& k) {
        return waarde(QStringLiteral("SELECT \"%1\" FROM History WHERE Gewas = 'TOMAAT' AND Datum = ? "
                                     "AND SchermNummer = ?")
                          .arg(k),
                      {datum, nr});
    }
    // A whole set is six rows, SchermNummer 0 to 5. A lower count above 0 would mean that a copy
    // was left half done.
    int rijen(const QDate& datum) {
        return waarde(QStringLiteral("SELECT count(*) FROM History WHERE Gewas = 'TOMAAT' AND Datum = ?"),
                      {datum})
            .toInt();
    }
    // Moves the demonstration set to another date.
    void verplaatsDemo(const QDate& naar) {
        // Has no condition on the old date, so it moves every row of the crop. Call it before
        // kopieerDemo: afterwards it would put both sets on the same date.
        sql(QStringLiteral("UPDATE History SET Datum = ? WHERE Gewas = 'TOMAAT'"), {naar});
    }
    // A second set of the demonstration crop: a copy of the set at van, dated naar.
    void kopieerDemo(const QDate& van, const QDate& naar) {
        // The column list is read from the database, so the copy takes along columns added to
        // History later. Db_id is left out to let the database number the new rows, and Datum
        // because the INSERT supplies the new date itself.
        QStringList k;
        for (const auto& c : db->kolommen(QStringLiteral("History")))
            if (c.naam != QLatin1String("Db_id") && c.naam != QLatin1String("Datum"))
                k << c.naam;
        // The marker %1 occurs twice and arg fills both, which keeps the target and source columns
        // in the same order. The bound values follow the question marks: first the new date in the
        // SELECT list, then the date of the set to copy from. ORDER BY gives the new rows Db_id
        // values in the order of the old ones.
        sql(QStringLiteral("INSERT INTO History (%1, Datum) SELECT %1, ? FROM History WHERE Gewas = "
                           "'TOMAAT' AND Datum = ? ORDER BY Db_id")
                .arg(k.join(u',')),
            {naar, van});
    }
    // The demonstration crop made active and loaded in full, as after a change of crop.
    void laadDemo(const QDate& datum = QDate()) {
        // The flag must be set before loadHistory: without it the call settles the crop and date
        // but fills no screen, as actiefGewas checks. With the default null date the load finds
        // the date of the crop's set itself; laden checks that this gives 24-11-2026.
        ws->lConfigLoaded = true;
        ws->sActiefGewas = QStringLiteral("TOMAAT");
        ws->dActiveHistoryDate = datum;
        ws->loadHistory(true);
    }
};

} // namespace

// Qt Test runs each private slot, and a slot with a _data partner once for each row of that
// partner. Every test makes its own Omgeving, so changed rows, triggers and queued answers live no
// longer than one data row. A new test needs both its declaration here and, if it is driven by
// data, the partner with the exact name plus _data.
class TstWerkset : public QObject {
    Q_OBJECT

private slots:
    void laden_data();
    void laden();
    void ladenTeksten();
    void ontbrekendeRij_data();
    void ontbrekendeRij();
    void voorwaardelijk_data();
    void voorwaardelijk();
    void zonderPost();
    void berekenBewaartWatermenging_data();
    void berekenBewaartWatermenging();
    void actiefGewas_data();
    void actiefGewas();
    void instellingen_data();
    void instellingen();
    void afronding_data();
    void afronding();
    void bakgrootte_data();
    void bakgrootte();
    void kopieBijWijziging_data();
    void kopieBijWijziging();
    void drainanalyse_data();
    void drainanalyse();
    void eerdereSetNooitGeschreven_data();
    void eerdereSetNooitGeschreven();
    void opslaanHeelOfNiet_data();
    void opslaanHeelOfNiet();
};

// Every row of the demonstration set reaches its controls and the record.
void TstWerkset::laden_data() {
    QTest::addColumn<QString>("scherm");
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("verwacht");
    QTest::addColumn<QString>("recordveld"); // empty: the control has no record field
    QTest::addColumn<double>("recordVerwacht");

    // Each row names a control, the value it must show and the matching record field with its
    // value. The two are compared apart, because some values reach only one of the two places.
    QTest::newRow("S1 NO3") << "F1"
                            << "NO3_S1" << 16.0 << "NO3_S1" << 16.0;
    QTest::newRow("S1 Si") << "F1"
                           << "Si_S1" << 0.0 << "SI_S1" << 0.0;
    QTest::newRow("S1 MO") << "F1"
                           << "MO_S1" << 0.5 << "MO_S1" << 0.5;
    // The tank size is a text on F1, not a number, so the control is left empty here and the row
    // checks the record alone. The text itself is checked in ladenTeksten.
    QTest::newRow("S1 tank size") << "F1"
                                  << "" << 0.0 << "BAKGRT_S1" << 1000.0;
    // Here the control must not have been filled at all. The 0.0 is what getal gives for a control
    // without a value, so laden also looks at whether the control is present.
    QTest::newRow("S1 EC not loaded") << "F1"
                                      << "EC_S1" << 0.0 << "EC_S1" << 0.0;
    // A value of row 0 is shown on F2 as well. This control has no record field, so the last 0.0
    // is a filler that is never compared.
    QTest::newRow("S1 copy on F2") << "F2"
                                   << "CU_S12" << 0.75 << "" << 0.0;
    QTest::newRow("S2 K") << "F2"
                          << "K_S2" << 1.0 << "K_S2" << 1.0;
    // A negative correction has to come through with its sign, both on the screen and in the
    // record.
    QTest::newRow("S2 Ca") << "F2"
                           << "CA_S2" << -0.5 << "CA_S2" << -0.5;
    QTest::newRow("S2 drip EC") << "F2"
                                << "GewensteEC" << 2.9 << "EC_S2" << 2.9;
    QTest::newRow("S3A HCO3") << "F3"
                              << "HCO3_S3A" << 2.5 << "HCO3_S3A" << 2.5;
    QTest::newRow("S3A Na") << "F3"
                            << "Na_S3A" << 1.0 << "NA_S3A" << 1.0;
    QTest::newRow("S3A pH") << "F3"
                            << "pH_S3A" << 7.9 << "" << 0.0;
    QTest::newRow("S3A B") << "F3"
                           << "B_S3A" << 2.0 << "B_S3A" << 2.0;
    QTest::newRow("S3O EC") << "F3"
                            << "Ec_S3O" << 0.7 << "EC_S3O" << 0.7;
    QTest::newRow("S3O Cl") << "F3"
                            << "Cl_S3O" << 2.6 << "CL_S3O" << 2.6;
    QTest::newRow("S4 NO3") << "F4"
                            << "NO3_S4" << 24.0 << "NO3_S4" << 24.0;
    QTest::newRow("S4 Fe") << "F4"
                           << "Fe_S4" << 22.0 << "FE_S4" << 22.0;
    QTest::newRow("S4 drain EC") << "F4"
                                 << "DRAIN_S4" << 4.0 << "DRAIN_S4" << 4.0;
    QTest::newRow("S4 pH") << "F4"
                           << "PH_S4" << 6.1 << "PH_S4" << 6.1;
    QTest::newRow("S5 source") << "F5"
                               << "BRONWATER" << 30.0 << "BRONWATER" << 30.0;
    QTest::newRow("S5 surface EC") << "F5"
                                   << "ECWATER" << 0.7 << "ECWATER" << 0.7;
    QTest::newRow("S5 drain share") << "F5"
                                    << "MAXDRAIN" << 30.0 << "MAXDRAIN" << 30.0;
}

// Loads the demonstration set afresh for each row and compares one control and one record field.
// The load must also find the date of the set and give no message.
void TstWerkset::laden() {
    QFETCH(QString, scherm);
    QFETCH(QString, control);
    QFETCH(double, verwacht);
    QFETCH(QString, recordveld);
    QFETCH(double, recordVerwacht);

    Omgeving o;
    o.laadDemo();
    QCOMPARE(o.ws->dActiveHistoryDate, kDemoDatum);
    QVERIFY2(o.meldingen.gezien.empty(), qPrintable(Teksten(o.meldingen).join(u'|')));

    const QMap<QString, SchermWaardenMap*> schermen{
        {"F1", &o.f1}, {"F2", &o.f2}, {"F3", &o.f3}, {"F4", &o.f4}, {"F5", &o.f5}};
    if (!control.isEmpty()) {
        SchermWaardenMap* s = schermen.value(scherm);
        // Presence is checked apart from the value because both can read as 0: Si_S1 is loaded
        // with a stored 0 and must be present, while EC_S1 also reads 0 but must be absent.
        QCOMPARE(s->getallen.contains(control), control != QLatin1String("EC_S1"));
        QCOMPARE(s->getal(control), verwacht);
    }
    if (!recordveld.isEmpty())
        QCOMPARE(RecordWaarde(o.rec, recordveld), recordVerwacht);
}

// The effects of a full load outside the numbers: texts on the screens, the status panels, the
// change flag and the date stored with the crop.
void TstWerkset::ladenTeksten() {
    Omgeving o;
    int statusMeldingen = 0;
    // Counts the notices to the status bar during the load. The counter is captured by reference,
    // so it has to outlive the last call made through this function.
    o.ws->statusGewijzigd = [&](int, const QString&) { ++statusMeldingen; };
    // Raised beforehand so that the check further down proves the load cleared it; a flag that was
    // down from the start would prove nothing.
    o.ws->lGewijzigd = true;
    o.laadDemo();

    QCOMPARE(o.f1.tekst("Bakgrt_S1"), QStringLiteral("1000"));
    QCOMPARE(o.f2.tekst("dtOpmerking"), QStringLiteral("Winterteelt, belicht"));
    QCOMPARE(o.f2.tekst("dtOpmerkingVrij"),
             QStringLiteral("Voorbeeldgewas: trostomaat op steenwol, plantdatum week 46."));
    QCOMPARE(o.f6.tekst("cdtOpmerking"), QStringLiteral("Winterteelt, belicht"));
    QCOMPARE(o.ws->cStatusPaneel3, QStringLiteral(" Actief gewas: TOMAAT (24-11-2026)"));
    QCOMPARE(o.ws->cStatusPaneel4, QStringLiteral(" Datum vandaag: 15-12-2026"));
    QCOMPARE(statusMeldingen, 2);
    // The notice appears because the active set is older than today. With a set dated today the
    // same call gives an empty text, as kopieBijWijziging checks.
    QCOMPARE(o.ws->ToonHistoryMelding(), QStringLiteral("U werkt met een historie gewas. d.d. 24-11-2026"));
    QVERIFY(!o.ws->lGewijzigd); // a full load clears the change flag
    // The load stores today's date with the crop.
    QCOMPARE(o.waarde("SELECT Datum FROM Gewas WHERE Gewasnaam = 'TOMAAT'").toString(),
             QStringLiteral("2026-12-15"));
}

// A missing row gives its own message and the load goes on with the next row.
void TstWerkset::ontbrekendeRij_data() {
    QTest::addColumn<int>("rij"); // -1: the crop has no rows at all
    QTest::addColumn<QStringList>("verwacht");

    // Row 0 feeds both F1 and the first part of F2, so losing it gives two messages.
    QTest::newRow("row 0") << 0
                           << QStringList{"Fout in database scherm 1", "Fout in database scherm 2 deel 1"};
    QTest::newRow("row 1") << 1 << QStringList{"Fout in database scherm 2 deel 2"};
    // Losing row 2 alone gives two messages, the second with its own wording. When the crop has no
    // rows at all that second text is not expected, so the last case is not simply the sum of the
    // others.
    QTest::newRow("row 2") << 2 << QStringList{"Fout in database scherm 3a", "Foutje in database scherm3.1"};
    QTest::newRow("row 3") << 3 << QStringList{"Fout in database scherm 3b"};
    QTest::newRow("row 4") << 4 << QStringList{"Fout in database scherm 4"};
    QTest::newRow("row 5") << 5 << QStringList{"Fout in database scherm 5"};
    QTest::newRow("no rows") << -1
                             << QStringList{
                                    "Fout in database scherm 1",        "Fout in database scherm 2 deel 1",
                                    "Fout in database scherm 2 deel 2", "Fout in database scherm 3a",
                                    "Fout in database scherm 3b",       "Fout in database scherm 4",
                                    "Fout in database scherm 5"};
}

void TstWerkset::ontbrekendeRij() {
    QFETCH(int, rij);
    QFETCH(QStringList, verwacht);

    Omgeving o;
    if (rij >= 0)
        o.sql("DELETE FROM History WHERE Gewas = 'TOMAAT' AND SchermNummer = ?", {rij});
    else
        o.sql("DELETE FROM History WHERE Gewas = 'TOMAAT'");
    // With every row gone there is no stored set left to take a date from, so that case names the
    // date itself. In the other cases the remaining five rows still supply it.
    o.laadDemo(rij >= 0 ? QDate() : kDemoDatum);

    // Compares the whole list, so an extra message, a missing one or a different order fails too.
    QCOMPARE(Teksten(o.meldingen), verwacht);
    for (const Melding& m : o.meldingen.gezien)
        QCOMPARE(m.icoon, MeldIcoon::Fout);
    // The rows after the missing one were loaded all the same.
    if (rij >= 0 && rij < 5)
        QCOMPARE(o.f5.getal("BRONWATER"), 30.0);
    // BRONWATER comes from row 5, so when that row is the missing one a value from row 4 shows
    // that the rows before it were loaded. Without any rows neither value is checked.
    if (rij == 5)
        QCOMPARE(o.f4.getal("NO3_S4"), 24.0);
}

// Record fields that stay 0 while their product is not in use; the control keeps the stored value.
void TstWerkset::voorwaardelijk_data() {
    QTest::addColumn<QString>("keuze"); // settings column of row 0
    QTest::addColumn<int>("aan");
    QTest::addColumn<QString>("scherm");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("recordveld");
    QTest::addColumn<double>("opgeslagen");
    QTest::addColumn<QString>("kolom");

    // The cases come in pairs that differ only in the switch. With Mangaan_EDTA_Keuze 0 the
    // control shows 3 and the record holds 0; with 1 both hold 3.
    QTest::newRow("Mn EDTA off") << "Mangaan_EDTA_Keuze" << 0 << "F1"
                                 << "MN_EDTA_S1"
                                 << "MN_EDTA_S1" << 3.0 << "Mn_EDTA";
    QTest::newRow("Mn EDTA on") << "Mangaan_EDTA_Keuze" << 1 << "F1"
                                << "MN_EDTA_S1"
                                << "MN_EDTA_S1" << 3.0 << "Mn_EDTA";
    QTest::newRow("Zn EDTA off") << "Zink_EDTA_Keuze" << 0 << "F1"
                                 << "ZN_EDTA_S1"
                                 << "ZN_EDTA_S1" << 2.0 << "Zn_EDTA";
    QTest::newRow("Zn EDTA on") << "Zink_EDTA_Keuze" << 1 << "F1"
                                << "ZN_EDTA_S1"
                                << "ZN_EDTA_S1" << 2.0 << "Zn_EDTA";
    QTest::newRow("Vandrel off, S1") << "Vandrel_gebruik" << 0 << "F1"
                                     << "cdtVandrel_S1"
                                     << "OP_S1" << 0.5 << "OP";
    QTest::newRow("Vandrel on, S1") << "Vandrel_gebruik" << 1 << "F1"
                                    << "cdtVandrel_S1"
                                    << "OP_S1" << 0.5 << "OP";
    QTest::newRow("Vandrel off, S2") << "Vandrel_gebruik" << 0 << "F2"
                                     << "cdtVandrel_S2"
                                     << "OP_S2" << 0.25 << "OP";
    QTest::newRow("Vandrel on, S2") << "Vandrel_gebruik" << 1 << "F2"
                                    << "cdtVandrel_S2"
                                    << "OP_S2" << 0.25 << "OP";
}

void TstWerkset::voorwaardelijk() {
    QFETCH(QString, keuze);
    QFETCH(int, aan);
    QFETCH(QString, scherm);
    QFETCH(QString, control);
    QFETCH(QString, recordveld);
    QFETCH(double, opgeslagen);
    QFETCH(QString, kolom);

    Omgeving o;
    // Fills all three quantities in one go, whichever product the case is about, so that a 0 in
    // the record can come only from the switch and not from an empty column.
    o.sql(QStringLiteral("UPDATE History SET \"%1\" = ?, Mn_EDTA = 3, Zn_EDTA = 2, OP = 0.5 "
                         "WHERE Gewas = 'TOMAAT' AND SchermNummer = 0")
              .arg(keuze),
          {aan});
    // Row 1 gets a different OP than row 0, 0.25 against 0.5, so a mix-up of the S1 and S2 values
    // would show.
    o.sql("UPDATE History SET OP = 0.25 WHERE Gewas = 'TOMAAT' AND SchermNummer = 1");
    o.laadDemo();
    SchermWaardenMap& s = scherm == QLatin1String("F1") ? o.f1 : o.f2;
    QCOMPARE(s.getal(control), opgeslagen);
    QCOMPARE(RecordWaarde(o.rec, recordveld), aan ? opgeslagen : 0.0);
    // Written back as it was, whether in use or not.
    QCOMPARE(o.kolom(kDemoDatum, scherm == QLatin1String("F1") ? 0 : 1, kolom).toDouble(), opgeslagen);
}

// A transfer without posting updates the record and the settings, never the row.
void TstWerkset::zonderPost() {
    Omgeving o;
    o.verplaatsDemo(kVandaag); // rows are written in place only in today's set
    o.laadDemo();
    // Raised so that the check after the two transfers can show they leave it alone; a full load,
    // by contrast, clears it.
    o.ws->ZetGewijzigd();
    o.f2.zetGetal("K_S2", 3.0);
    // The blanks around the text are there on purpose: posting must store it trimmed, as the check
    // after the second transfer of S2 shows.
    o.f2.zetTekst("dtOpmerking", "  nieuw  ");
    o.f1.zetGetal("NO3_S1", 18.0);
    // Changes the row behind the back of the working set. The settings can reach 60 only if the
    // transfer of S1 reads them from the row again, even when it does not post.
    o.sql("UPDATE History SET SalpeterMultiplier = 60 WHERE Gewas = 'TOMAAT' AND SchermNummer = 0");
    QVERIFY(o.ws->RegelVar("S2", false));
    QVERIFY(o.ws->RegelVar("S1", false));
    QCOMPARE(o.rec.K_S2, 3.0);
    QCOMPARE(o.rec.NO3_S1, 18.0);
    QCOMPARE(o.ws->inst.iSalpeterMultiplier, 60); // settings re-read from the row
    // The record already holds 3 here while the row still holds the 1 it was loaded with. The same
    // transfer with posting then brings the row to 3.
    QCOMPARE(o.kolom(kVandaag, 1, "K").toDouble(), 1.0);
    QCOMPARE(o.kolom(kVandaag, 1, "Opmerking").toString(), QStringLiteral("Winterteelt, belicht"));
    QCOMPARE(o.kolom(kVandaag, 0, "NO3").toDouble(), 16.0);
    QVERIFY(o.ws->lGewijzigd); // the transfer leaves the change flag as it found it

    QVERIFY(o.ws->RegelVar("S2", true));
    QCOMPARE(o.kolom(kVandaag, 1, "K").toDouble(), 3.0);
    QCOMPARE(o.kolom(kVandaag, 1, "Opmerking").toString(), QStringLiteral("nieuw"));
    // A name for which there is no transfer is reported by the result, even when posting is asked
    // for.
    QVERIFY(!o.ws->RegelVar("S6", true));
    // The query can do without a date because the demonstration crop has just one set here. After
    // kopieerDemo it would match two rows.
    QCOMPARE(o.ws->ActieveRijId(0),
             o.waarde("SELECT Db_id FROM History WHERE Gewas = 'TOMAAT' AND SchermNummer = 0").toLongLong());
}

// A run re-reads the water mix of F5 into the record; it is stored only when F5 is saved, so a
// run (on every field exit of every screen) never writes, whichever set is active.
void TstWerkset::berekenBewaartWatermenging_data() {
    QTest::addColumn<bool>("vandaag");
    QTest::newRow("historie") << false;
    QTest::newRow("vandaag") << true;
}

void TstWerkset::berekenBewaartWatermenging() {
    QFETCH(bool, vandaag);
    Omgeving o;
    const QDate datum = vandaag ? kVandaag : kDemoDatum;
    // In the history case this sets the date the rows already have, so both cases follow the same
    // path and differ only in whether the active set is today's.
    o.verplaatsDemo(datum);
    o.laadDemo();
    const double opgeslagen = o.kolom(datum, 5, "BRONWATER").toDouble();
    // The added 7 makes the value on the screen differ from the stored one for sure, so the two
    // checks after the run cannot both pass by chance.
    o.f5.zetGetal("BRONWATER", opgeslagen + 7);
    o.ws->Bereken();
    QCOMPARE(o.rec.BRONWATER, opgeslagen + 7);                       // the run itself uses what F5 shows
    QCOMPARE(o.kolom(datum, 5, "BRONWATER").toDouble(), opgeslagen); // a run never writes
}

// The active crop before the first full load: MEST.INI, else the first crop; a crop that no longer
// exists gives way to the first crop by name when its set is loaded.
void TstWerkset::actiefGewas_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("gewas");
    QTest::addColumn<QDate>("datum");

    // The name is taken from the file without its blanks and in capitals: " tomaat " becomes
    // TOMAAT.
    QTest::newRow("from MEST.INI") << "[REKENPROG]\nAktiefGewas= tomaat \n"
                                   << "TOMAAT" << kDemoDatum;
    QTest::newRow("no MEST.INI: first crop") << ""
                                             << "NIEUW" << QDate(2026, 1, 5);
    // A key that holds nothing but blanks counts as no key, so the result is the same as without a
    // file.
    QTest::newRow("empty key: first crop") << "[REKENPROG]\nAktiefGewas=  \n"
                                           << "NIEUW" << QDate(2026, 1, 5);
    // The file names a crop that is not in the database. Crop and date must then both move to the
    // first crop; keeping the name would leave a working set without rows.
    QTest::newRow("deleted crop: first crop, its newest set") << "[REKENPROG]\nAktiefGewas=KOMKOMMER\n"
                                                              << "NIEUW" << QDate(2026, 1, 5);
}

void TstWerkset::actiefGewas() {
    QFETCH(QString, ini);
    QFETCH(QString, gewas);
    QFETCH(QDate, datum);

    Omgeving o;
    if (!ini.isEmpty())
        QVERIFY(o.map.schrijfBestand("MEST.INI", ini.toUtf8()));
    // Called without laadDemo, so lConfigLoaded has not been set: this call chooses the crop and
    // the date, and the screens stay empty.
    o.ws->loadHistory(true);
    QCOMPARE(o.ws->sActiefGewas, gewas);
    QCOMPARE(o.ws->dActiveHistoryDate, datum);
    QVERIFY(o.f1.getallen.isEmpty()); // before the first full load nothing is loaded

    // Simulates a crop deleted while it was active. In the first case the date still belongs to
    // TOMAAT, 24-11-2026, and must give way to the newest date of NIEUW, 05-01-2026. It all
    // happens without a message.
    o.ws->sActiefGewas = QStringLiteral("VERDWENEN");
    o.ws->LaadGewas(1);
    QCOMPARE(o.ws->sActiefGewas, QStringLiteral("NIEUW"));
    // The newest set of the crop that takes its place (the old date belongs to nothing).
    QCOMPARE(o.ws->dActiveHistoryDate, QDate(2026, 1, 5));
    QVERIFY(o.meldingen.gezien.empty());
}

// Settings of row 0: what a stored 0 stands for, the solid/liquid mode and the big bags.
void TstWerkset::instellingen_data() {
    QTest::addColumn<QString>("zet");  // "column=value;..." on row 0 before the load
    QTest::addColumn<QString>("ini");  // MEST.INI content, empty: no file
    QTest::addColumn<QString>("veld"); // settings field, or "rec:" record field, or "lBereken"
    QTest::addColumn<double>("verwacht");

    // The cases with an arrow store 0 and expect the substitute; where a second case stores
    // another number, that number must come through unchanged. Without this pair a load that
    // always used the substitute would pass.
    QTest::newRow("SalpeterMultiplier 0 -> 75") << "SalpeterMultiplier=0"
                                                << ""
                                                << "iSalpeterMultiplier" << 75.0;
    QTest::newRow("SalpeterMultiplier 60") << "SalpeterMultiplier=60"
                                           << ""
                                           << "iSalpeterMultiplier" << 60.0;
    QTest::newRow("Bitterzout_Keuze_VLB 0 -> 27") << "Bitterzout_Keuze_VLB=0"
                                                  << ""
                                                  << "iGetBitterzout_Keuze_VLB" << 27.0;
    QTest::newRow("Bitterzout_Keuze_VLB 44") << "Bitterzout_Keuze_VLB=44"
                                             << ""
                                             << "iGetBitterzout_Keuze_VLB" << 44.0;
    QTest::newRow("KalimetaSilicaat 0 -> 10") << "KalimetaSilicaat_Keuze=0"
                                              << ""
                                              << "iGetKalimetasilicaat_Keuze" << 10.0;
    QTest::newRow("Kalimeststoffen 0 -> 12") << "Kalimeststoffen_Keuze=0"
                                             << ""
                                             << "iGetKaliMeststoffen_Keuze" << 12.0;
    QTest::newRow("Salpeter 0 -> 1") << "Salpeter_Keuze=0"
                                     << ""
                                     << "iGetSalpeter_Keuze" << 1.0;
    QTest::newRow("Fosforzuur 0 -> 2") << "Fosforzuur_Keuze=0"
                                       << ""
                                       << "iGetFosforzuur_Keuze" << 2.0;
    QTest::newRow("IJzer VLB 0 -> 11") << "IJzermeststof_Keuze_VLB=0"
                                       << ""
                                       << "iGetIJzerchelaat_Keuze_VLB" << 11.0;
    QTest::newRow("ZinkSporen 0 -> 23") << "ZinkSporen_Keuze=0"
                                        << ""
                                        << "iGetZinkSporen_Keuze" << 23.0;
    QTest::newRow("Sporengroep 0, no MEST.INI -> 1") << "Sporengroep=0"
                                                     << ""
                                                     << "iGetSporen_VLB_groep" << 1.0;
    // MEST.INI holds a position in the list without group 3: position 3 is group 4.
    QTest::newRow("Sporengroep 0 -> MEST.INI position") << "Sporengroep=0"
                                                        << "[REKENPROG]\nSporengroep=3\n"
                                                        << "iGetSporen_VLB_groep" << 4.0;
    // A text that is not a number counts as no position, so the result is group 1, the same as
    // without a file.
    QTest::newRow("Sporengroep 0, MEST.INI invalid -> 1") << "Sporengroep=0"
                                                          << "[REKENPROG]\nSporengroep=x9\n"
                                                          << "iGetSporen_VLB_groep" << 1.0;
    // MEST.INI is consulted for a stored 0 alone. Here the row holds 2, so position 5 in the file
    // has no effect.
    QTest::newRow("Sporengroep stored wins") << "Sporengroep=2"
                                             << "[REKENPROG]\nSporengroep=5\n"
                                             << "iGetSporen_VLB_groep" << 2.0;
    QTest::newRow("Chloorstof to record") << "Chloorstof=3"
                                          << ""
                                          << "rec:CLSOORT" << 3.0;
    QTest::newRow("liquid crop") << ""
                                 << ""
                                 << "iSoortProgramma" << 1.0;
    QTest::newRow("MAP makes it solid") << "MAP_gebruik=1"
                                        << ""
                                        << "iSoortProgramma" << 2.0;
    // A big bag that is switched on but has size 0 does not count: the record flag stays off,
    // although the row has the switch set.
    QTest::newRow("big bag K without size")
        << "Kalisalpeter_gebruik=1;BigBagKaliSalpeter=1;BigBagKaliSalpeter_grootte=0"
        << ""
        << "rec:lBigBagK" << 0.0;
    QTest::newRow("big bag K with size")
        << "Kalisalpeter_gebruik=1;BigBagKaliSalpeter=1;BigBagKaliSalpeter_grootte=600"
        << ""
        << "rec:BigBag_Kali" << 600.0;
    QTest::newRow("big bag B with size")
        << "Bitterzout_gebruik=1;BigBagBitterzout=1;BigBagBitterzout_grootte=500"
        << ""
        << "rec:lBigBagB" << 1.0;
    // Differs from the case with size 600 above in one column: Kalisalpeter_gebruik is not set, so
    // the crop stays liquid and the size does not reach the record.
    QTest::newRow("big bag ignored on a liquid crop") << "BigBagKaliSalpeter=1;BigBagKaliSalpeter_grootte=600"
                                                      << ""
                                                      << "rec:BigBag_Kali" << 0.0;
    // The automatic tank size asks for a calculation on a solid crop only; the next case stores
    // the same switch on a liquid crop and expects none.
    QTest::newRow("auto tank size, solid") << "Kalisalpeter_gebruik=1;AutoBakGrootte=1"
                                           << ""
                                           << "lBereken" << 1.0;
    QTest::newRow("auto tank size, liquid") << "AutoBakGrootte=1"
                                            << ""
                                            << "lBereken" << 0.0;
}

void TstWerkset::instellingen() {
    QFETCH(QString, zet);
    QFETCH(QString, ini);
    QFETCH(QString, veld);
    QFETCH(double, verwacht);

    Omgeving o;
    o.verplaatsDemo(kVandaag); // rows are written in place only in today's set
    // Turns a text such as "MAP_gebruik=1;AutoBakGrootte=1" into one UPDATE for each pair. Empty
    // parts are skipped, so an empty text changes nothing. Each part must contain an equals sign,
    // as both halves are used without a check.
    for (const QString& paar : zet.split(u';', Qt::SkipEmptyParts)) {
        const QStringList kv = paar.split(u'=');
        o.sql(QStringLiteral("UPDATE History SET \"%1\" = ? WHERE Gewas = 'TOMAAT' AND SchermNummer = 0")
                  .arg(kv[0]),
              {kv[1].toDouble()});
    }
    if (!ini.isEmpty())
        QVERIFY(o.map.schrijfBestand("MEST.INI", ini.toUtf8()));
    // A leftover from a previous crop must not survive the load.
    o.ws->lBereken = true;
    o.rec.lBigBagK = true;
    o.rec.BigBag_Kali = 999;
    // Taken before the load, so the check at the end can show that the load itself did not store
    // the substitute.
    const int groepVoor = o.kolom(kVandaag, 0, "Sporengroep").toInt();
    o.laadDemo();

    // One column names three kinds of target: the flag of the working set as 0 or 1, a record
    // field after the four characters "rec:", and otherwise a settings field.
    double gevonden = 0;
    if (veld == QLatin1String("lBereken"))
        gevonden = o.ws->lBereken ? 1 : 0;
    else if (veld.startsWith(QLatin1String("rec:")))
        gevonden = RecordWaarde(o.rec, veld.mid(4));
    else
        gevonden = InstellingWaarde(o.ws->inst, veld);
    QCOMPARE(gevonden, verwacht);

    if (veld == QLatin1String("iGetSporen_VLB_groep")) {
        // Loading writes nothing; the group is stored with the row at the next save of F1.
        QCOMPARE(o.kolom(kVandaag, 0, "Sporengroep").toInt(), groepVoor);
        // With a stored 0 and position 3 in MEST.INI the row still holds 0 after the load,
        // although the settings say 4; this save brings the row to 4.
        QVERIFY(o.ws->RegelVar("S1", true));
        QCOMPARE(o.kolom(kVandaag, 0, "Sporengroep").toInt(), int(verwacht));
    }
}

// Values stored rounded, halves to the even neighbour; a load shows the stored value.
void TstWerkset::afronding_data() {
    QTest::addColumn<QString>("regel");
    QTest::addColumn<int>("rij");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("kolom");
    QTest::addColumn<double>("invoer");
    QTest::addColumn<double>("opgeslagen");

    QTest::newRow("Multispoor 2.6") << "S2" << 1 << "MultiSpor_S2"
                                    << "Multispoor" << 2.6 << 3.0;
    // A half goes to the even neighbour, so 2.5 is stored as 2 while 3.5 below becomes 4. Ordinary
    // rounding up would give 3 here.
    QTest::newRow("Multispoor 2.5") << "S2" << 1 << "MultiSpor_S2"
                                    << "Multispoor" << 2.5 << 2.0;
    QTest::newRow("Multispoor 3.5") << "S2" << 1 << "MultiSpor_S2"
                                    << "Multispoor" << 3.5 << 4.0;
    QTest::newRow("VOORREGELING 1.234") << "S5" << 5 << "VOORREGELING"
                                        << "VOORREGELING" << 1.234 << 1.23;
    // The value 1.125 is exact in binary, so it lies truly halfway and tests the rule rather than
    // a representation error: 112.5 hundredths go to the even 112. Likewise 1.375 is 137.5
    // hundredths and goes to 138.
    QTest::newRow("VOORREGELING 1.125") << "S5" << 5 << "VOORREGELING"
                                        << "VOORREGELING" << 1.125 << 1.12;
    QTest::newRow("VOORREGELING 1.375") << "S5" << 5 << "VOORREGELING"
                                        << "VOORREGELING" << 1.375 << 1.38;
}

void TstWerkset::afronding() {
    QFETCH(QString, regel);
    QFETCH(int, rij);
    QFETCH(QString, control);
    QFETCH(QString, kolom);
    QFETCH(double, invoer);
    QFETCH(double, opgeslagen);

    Omgeving o;
    o.verplaatsDemo(kVandaag); // rows are written in place only in today's set
    o.laadDemo();
    SchermWaardenMap& scherm = regel == QLatin1String("S2") ? o.f2 : o.f5;
    scherm.zetGetal(control, invoer);
    scherm.zetKeuze("VOORREGELING_KEUZE", 1); // the pre-adjustment is loaded only when in use
    QVERIFY(o.ws->RegelVar(regel, true));
    QCOMPARE(o.kolom(kVandaag, rij, kolom).toDouble(), opgeslagen);

    // Overwrites the control with a value that no case stores, so the next check can pass only if
    // the load has put the rounded value back on the screen.
    scherm.zetGetal(control, -1);
    o.ws->LaadGewas(2);
    QCOMPARE(scherm.getal(control), opgeslagen);
}

// The tank size must be a whole number; anything else changes neither record nor row.
void TstWerkset::bakgrootte_data() {
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("geldig");
    QTest::addColumn<int>("opgeslagen");

    // Blanks around the number are allowed, but neither a comma nor a point is. The refused cases
    // expect 1000, the size the demonstration set already has.
    QTest::newRow("whole") << "1200" << true << 1200;
    QTest::newRow("blanks around") << " 800 " << true << 800;
    QTest::newRow("decimal comma") << "12,5" << false << 1000;
    QTest::newRow("decimal point") << "12.5" << false << 1000;
    QTest::newRow("empty") << "" << false << 1000;
    QTest::newRow("text") << "groot" << false << 1000;
}

void TstWerkset::bakgrootte() {
    QFETCH(QString, tekst);
    QFETCH(bool, geldig);
    QFETCH(int, opgeslagen);

    Omgeving o;
    o.verplaatsDemo(kVandaag); // rows are written in place only in today's set
    o.laadDemo();
    o.f1.zetTekst("Bakgrt_S1", tekst);
    // A second change on the same screen shows how far a refusal reaches: with a wrong tank size
    // NO3 must stay 16 in record and row, so nothing of the screen may be taken over before the
    // size has been approved.
    o.f1.zetGetal("NO3_S1", 17.5);
    QCOMPARE(o.ws->RegelVar("S1", true), geldig);

    QCOMPARE(o.kolom(kVandaag, 0, "BAKGROOTTE").toInt(), opgeslagen);
    QCOMPARE(o.rec.BAKGRT_S1, double(opgeslagen));
    QCOMPARE(o.kolom(kVandaag, 0, "NO3").toDouble(), geldig ? 17.5 : 16.0);
    QCOMPARE(o.rec.NO3_S1, geldig ? 17.5 : 16.0);
    if (geldig) {
        QVERIFY(o.meldingen.gezien.empty());
    } else {
        // One message for the whole refused screen, not one for each field that was left alone.
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(1));
        QCOMPARE(o.meldingen.gezien[0].icoon, MeldIcoon::Fout);
        QVERIFY(QString::fromStdString(o.meldingen.gezien[0].tekst).contains("geen geheel getal"));
    }
}

// Closing F4 after a change on a set not dated today: the change lands in today's set, the older
// set stays as it was.
void TstWerkset::kopieBijWijziging_data() {
    QTest::addColumn<bool>("vandaagBestaat"); // a set dated today exists (NO3 of row 4: 99, row 0: 50)
    QTest::addColumn<QDate>("actief");        // the set the user works on
    QTest::addColumn<bool>("gewijzigd");      // the screen holds changes
    QTest::addColumn<int>("antwoord");        // answer to the question; -1: none expected
    QTest::addColumn<bool>("kopieFaalt");     // the database refuses the copy part way
    QTest::addColumn<bool>("resultaat");
    QTest::addColumn<int>("rijenVandaag");
    QTest::addColumn<double>("no3Vandaag");  // row 4 of today's set (-1: none)
    QTest::addColumn<double>("s1Vandaag");   // NO3 of row 0 of today's set (-1: none)
    QTest::addColumn<double>("no3Gisteren"); // row 4 of yesterday's set
    QTest::addColumn<QDate>("actiefNa");

    // Answers are passed as plain numbers so that -1 can stand for "no question expected".
    const int ok = int(MeldAntwoord::Ok), cancel = int(MeldAntwoord::Cancel);
    // The user types 30 for NO3 on F4. Today's new set then has 30 in row 4 and yesterday's 16 in
    // row 0, while yesterday's own row 4 keeps 24.
    QTest::newRow("yesterday only: copied without a question")
        << false << kGisteren << true << -1 << false << true << 6 << 30.0 << 16.0 << 24.0 << kVandaag;
    // The 16 in row 0 is the telling value: the 50 that today's set had must be gone, so the set
    // is replaced as a whole and not just in the row of F4.
    QTest::newRow("today exists, OK: today's set replaced")
        << true << kGisteren << true << ok << false << true << 6 << 30.0 << 16.0 << 24.0 << kVandaag;
    QTest::newRow("today exists, Cancel: nothing stored")
        << true << kGisteren << true << cancel << false << false << 6 << 99.0 << 50.0 << 24.0 << kGisteren;
    // No copy is made, so row 0 keeps its 50 and only row 4 changes. There is no question either,
    // since nothing of another date is involved.
    QTest::newRow("working on today's set: written in place")
        << true << kVandaag << true << -1 << false << true << 6 << 30.0 << 50.0 << 24.0 << kVandaag;
    // Without changes no set for today comes into being and yesterday's stays the active one; the
    // -1 values are fillers for rows that do not exist.
    QTest::newRow("no changes: no copy, the history row is written as it was")
        << false << kGisteren << false << -1 << false << true << 0 << -1.0 << -1.0 << 24.0 << kGisteren;
    QTest::newRow("copy fails: no partial set")
        << false << kGisteren << true << -1 << true << false << 0 << -1.0 << -1.0 << 24.0 << kGisteren;
    // The values 99 and 50 must still be there after the failure, so removing the old set of today
    // and inserting the copy have to stand or fall together.
    QTest::newRow("copy fails after OK: today's set kept whole")
        << true << kGisteren << true << ok << true << false << 6 << 99.0 << 50.0 << 24.0 << kGisteren;
}

void TstWerkset::kopieBijWijziging() {
    QFETCH(bool, vandaagBestaat);
    QFETCH(QDate, actief);
    QFETCH(bool, gewijzigd);
    QFETCH(int, antwoord);
    QFETCH(bool, kopieFaalt);
    QFETCH(bool, resultaat);
    QFETCH(int, rijenVandaag);
    QFETCH(double, no3Vandaag);
    QFETCH(double, s1Vandaag);
    QFETCH(double, no3Gisteren);
    QFETCH(QDate, actiefNa);

    Omgeving o;
    // This must come before kopieerDemo, since it moves every set of the crop. The trigger further
    // down must come after it, because it would refuse the insert of that preparation too.
    o.verplaatsDemo(kGisteren);
    if (vandaagBestaat) {
        o.kopieerDemo(kGisteren, kVandaag);
        o.sql("UPDATE History SET NO3 = 99 WHERE Datum = ? AND SchermNummer = 4", {kVandaag});
        o.sql("UPDATE History SET NO3 = 50 WHERE Datum = ? AND SchermNummer = 0", {kVandaag});
    }
    if (kopieFaalt)
        o.sql("CREATE TRIGGER weiger_kopie BEFORE INSERT ON History WHEN NEW.SchermNummer = 3 "
              "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END");
    // The highest Db_id before the save is the mark by which newly inserted rows are recognised
    // later on.
    const qint64 hoogsteVoor = o.waarde("SELECT max(Db_id) FROM History").toLongLong();

    o.laadDemo(actief);
    QVERIFY(o.meldingen.gezien.empty());
    if (gewijzigd)
        o.f4.zetGetal("NO3_S4", 30);
    // An answer is queued only when a question is due; the count of messages below then shows
    // whether a question came uninvited.
    if (antwoord >= 0)
        o.meldingen.antwoord(MeldAntwoord(antwoord));

    // Each outcome other than Ja counts as not saved here, so a cancelled question and a failed
    // copy are both expected as false.
    QCOMPARE(o.ws->BewaarScherm("S4", gewijzigd) == Bewaard::Ja, resultaat);

    // The question, exactly when a set of today would be overwritten.
    const bool vraagVerwacht = antwoord >= 0;
    const auto& gezien = o.meldingen.gezien;
    // Compared in both directions: a missing question fails as well as a needless one. The test
    // for empty comes first, so the first element is not touched when there is none.
    QCOMPARE(!gezien.empty() && gezien[0].titel == "Vraag", vraagVerwacht);
    if (vraagVerwacht) {
        QCOMPARE(gezien[0].icoon, MeldIcoon::Vraag);
        QCOMPARE(gezien[0].knoppen, MeldKnoppen::OkCancel);
        QCOMPARE(QString::fromStdString(gezien[0].tekst),
                 QStringLiteral("U heeft iets gewijzigd in de historie, maar het is niet mogelijk om de "
                                "historie te wijzigen.\nU kunt deze gegevens wel opslaan voor vandaag, "
                                "maar voor vandaag zijn er al gegevens opgeslagen!\n\nDruk op 'Ok' om de "
                                "gewijzigde historie gegevens op te slaan voor vandaag en zo dus de "
                                "bestaande gegevens voor vandaag te overschrijven.\nDruk op 'Annuleren' "
                                "om de wijzigingen ongedaan te maken."));
    }
    // A failed copy is reported; nothing else is said.
    const std::size_t verwachtAantal = (vraagVerwacht ? 1 : 0) + (kopieFaalt ? 1 : 0);
    QCOMPARE(gezien.size(), verwachtAantal);
    if (kopieFaalt) {
        QCOMPARE(gezien.back().icoon, MeldIcoon::Fout);
        QVERIFY(QString::fromStdString(gezien.back().tekst).contains("schijf vol"));
    }

    QCOMPARE(o.rijen(kVandaag), rijenVandaag);
    QCOMPARE(o.rijen(kGisteren), 6);
    // When no set of today is expected there are no rows to read, and a missing cell would come
    // out as 0 instead of the filler -1.
    if (rijenVandaag > 0) {
        QCOMPARE(o.kolom(kVandaag, 4, "NO3").toDouble(), no3Vandaag);
        QCOMPARE(o.kolom(kVandaag, 0, "NO3").toDouble(), s1Vandaag);
    }
    QCOMPARE(o.kolom(kGisteren, 4, "NO3").toDouble(), no3Gisteren);
    QCOMPARE(o.ws->dActiveHistoryDate, actiefNa);
    QCOMPARE(o.ws->cStatusPaneel3,
             QStringLiteral(" Actief gewas: TOMAAT (%1)").arg(actiefNa.toString("dd-MM-yyyy")));

    // Applies to the cases in which a copy was made. Six rows in all, checked above, and six
    // different screen numbers together mean that each row was copied exactly once.
    if (resultaat && actief != kVandaag && gewijzigd) {
        // A fresh copy: every row of yesterday once, with higher Db_id values than any before.
        QCOMPARE(o.waarde("SELECT min(Db_id) FROM History WHERE Datum = ?", {kVandaag}).toLongLong() >
                     hoogsteVoor,
                 true);
        QCOMPARE(
            o.waarde("SELECT count(DISTINCT SchermNummer) FROM History WHERE Datum = ?", {kVandaag}).toInt(),
            6);
        QCOMPARE(o.kolom(kVandaag, 1, "Opmerking").toString(), QStringLiteral("Winterteelt, belicht"));
        // After the copy the active set is today's, so the notice about working in history has to
        // be gone.
        QVERIFY(o.ws->ToonHistoryMelding().isEmpty());
    }
}

// Appending the drain analysis of F4 to the register: asked only for a real change.
void TstWerkset::drainanalyse_data() {
    QTest::addColumn<QString>("wijziging");
    QTest::addColumn<int>("antwoord");
    QTest::addColumn<bool>("schrijfFaalt");
    QTest::addColumn<bool>("gevraagd");
    QTest::addColumn<int>("nieuweRijen");

    // The cases walk through the conditions for asking: the change flag must be up, the analysis
    // on F4 must differ from the stored one and not be empty, and it must not be in the register
    // for today yet.
    const int ja = int(MeldAntwoord::Yes);
    QTest::newRow("F4 change kept, yes") << "F4" << ja << false << true << 1;
    QTest::newRow("F4 change kept, no") << "F4" << int(MeldAntwoord::No) << false << true << 0;
    QTest::newRow("F4 change kept, write fails") << "F4" << ja << true << true << 0;
    QTest::newRow("no change flagged") << "geen" << ja << false << false << 0;
    // A change on F2 raises the same flag as one on F4, so the flag alone cannot be the reason to
    // ask.
    QTest::newRow("F2 drip-EC change") << "F2" << ja << false << false << 0;
    // The flag stays up after the old value has been typed back, so the values themselves have to
    // be compared.
    QTest::newRow("F4 change undone") << "F4 ongedaan" << ja << false << false << 0;
    QTest::newRow("F4 analysis emptied") << "F4 leeg" << ja << false << false << 0;
    QTest::newRow("already registered today") << "F4 al in register" << ja << false << false << 0;
}

void TstWerkset::drainanalyse() {
    QFETCH(QString, wijziging);
    QFETCH(int, antwoord);
    QFETCH(bool, schrijfFaalt);
    QFETCH(bool, gevraagd);
    QFETCH(int, nieuweRijen);

    Omgeving o;
    o.laadDemo();
    // Kept to be able to undo the change with exactly the loaded value.
    const double no3 = o.f4.getal("NO3_S4");
    if (wijziging == "F2") {
        o.f2.zetGetal("GewensteEC", o.f2.getal("GewensteEC") + 0.3);
        o.ws->ZetGewijzigd();
    } else if (wijziging.startsWith("F4")) {
        o.f4.zetGetal("NO3_S4", 25.5);
        o.ws->ZetGewijzigd();
        if (wijziging == "F4 ongedaan")
            o.f4.zetGetal("NO3_S4", no3);
        // Every figure of the analysis goes to 0, pH and EC included. This does differ from the
        // stored set, yet there is nothing to register.
        if (wijziging == "F4 leeg")
            for (const char* c : {"NO3_S4", "H2PO4_S4", "SO4_S4", "NH4_S4", "K_S4", "CA_S4", "MG_S4", "CL_S4",
                                  "HCO3_S4", "NA_S4", "Fe_S4", "Mn_S4", "Zn_S4", "B_S4", "Cu_S4", "Mo_S4",
                                  "Si_S4", "PH_S4", "EC_S4", "DRAIN_S4"})
                o.f4.zetGetal(c, 0);
        // Registers the analysis once for real, clears the messages of that round and raises the
        // flag again. The rows are counted after this block, so the first registration is not
        // taken for a new row.
        if (wijziging == "F4 al in register") {
            o.meldingen.antwoord(MeldAntwoord::Yes);
            o.ws->RegistreerDrainanalyse();
            QCOMPARE(o.meldingen.gezien.size(), std::size_t(1));
            o.meldingen.gezien.clear();
            o.ws->ZetGewijzigd(); // the same analysis offered again (F10 twice)
        }
    }
    if (schrijfFaalt)
        o.sql("CREATE TRIGGER weiger_reg BEFORE INSERT ON Reg BEGIN SELECT RAISE(ABORT, 'schijf vol'); END");
    const int voor = o.waarde("SELECT count(*) FROM Reg").toInt();
    // Queued even where no question is expected. Should one come all the same, it is answered and
    // then shows up in the count of messages.
    o.meldingen.antwoord(MeldAntwoord(antwoord));
    o.ws->RegistreerDrainanalyse();

    // Holds for every case, also after the answer no and after a failed write: the change flag is
    // down and the check counts as done.
    QVERIFY(!o.ws->lGewijzigd);
    QVERIFY(o.ws->lRegControle);
    QCOMPARE(o.waarde("SELECT count(*) FROM Reg").toInt(), voor + nieuweRijen);
    if (gevraagd) {
        QVERIFY(!o.meldingen.gezien.empty());
        const Melding& m = o.meldingen.gezien[0];
        QCOMPARE(m.tekst, std::string("De drainanalyse van F4 van 15-12-2026 in het drainregister opnemen?"));
        QCOMPARE(m.titel, std::string("Opmerking"));
        QCOMPARE(m.icoon, MeldIcoon::Waarschuwing);
        QCOMPARE(m.knoppen, MeldKnoppen::YesNo);
    } else {
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(0));
    }
    // The question comes first, the error second. The user was asked and said yes, so the failure
    // must be told together with the reason given by the database.
    if (schrijfFaalt) {
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(2));
        QCOMPARE(o.meldingen.gezien[1].icoon, MeldIcoon::Fout);
        const QString tekst = QString::fromStdString(o.meldingen.gezien[1].tekst);
        QVERIFY2(tekst.startsWith("Probleem met wegschrijven gegevens.\n\n") && tekst.contains("schijf vol"),
                 qPrintable(tekst));
    }
    if (nieuweRijen == 0)
        return;

    QSqlQuery q = o.db->createQuery();
    // The newest entry is the one with the highest NUMMER. The call to next belongs in the check,
    // because a query that ran well may still have no row to stand on.
    QVERIFY(q.exec("SELECT * FROM Reg ORDER BY NUMMER DESC LIMIT 1") && q.next());
    QCOMPARE(q.value("DATUM").toString(), QStringLiteral("2026-12-15"));
    QCOMPARE(q.value("SOORTGEWAS").toString(), QStringLiteral("TOMAAT"));
    QCOMPARE(q.value("NO3_ANL").toDouble(), 25.5); // the screen's value, not the stored one
    QCOMPARE(q.value("FE_ANL").toDouble(), 22.0);
    QCOMPARE(q.value("PH").toDouble(), 6.1);
    QCOMPARE(q.value("GEMETEN_EC").toDouble(), 4.0);
    QCOMPARE(q.value("H30").toDouble(), 0.0);
    QCOMPARE(q.value("NO3").toDouble(), 0.0);
    QCOMPARE(q.value("BLANKO").toDouble(), 1.0);
    // This is the drip EC of F2, 2.9 in the demonstration set, and not the drain EC of 4.0 that is
    // stored as GEMETEN_EC.
    QCOMPARE(q.value("EC").toDouble(), 2.9);
    // The reference figures of the run, rounded to 3 decimals.
    const std::pair<const char*, double> referentie[] = {{"K", o.rec.EC_K},     {"CA", o.rec.EC_CA},
                                                         {"SO4", o.rec.EC_SO4}, {"MN", o.rec.EC_Mn},
                                                         {"NH4", o.rec.EC_NH4}, {"B", o.rec.EC_B}};
    for (const auto& [kolom, waarde] : referentie) {
        // Guards the comparison below: had the run left these fields at 0, then 0 would equal 0
        // and the check would prove nothing.
        QVERIFY2(waarde != 0, kolom);
        // The same rounding as expected of the register: times 1000, to a whole number, and back.
        // So 1.23456 becomes 1234.56, then 1235, then 1.235.
        QCOMPARE(q.value(kolom).toDouble(), std::nearbyint(waarde * 1000) / 1000);
    }
}

// Every History write goes through one place: a set not dated today is never written in place,
// and a save that changes nothing does not touch the file (not even its change counter).
void TstWerkset::eerdereSetNooitGeschreven_data() {
    QTest::addColumn<QString>("regel");
    QTest::addColumn<QString>("scherm");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("vandaag");

    // Makes each screen appear twice, once for a set of today and once for an older one; addRow
    // puts the word into the name, as in "S3 older", to keep the names apart.
    for (bool vandaag : {false, true}) {
        const char* d = vandaag ? "today" : "older";
        QTest::addRow("S1 %s", d) << "S1"
                                  << "F1"
                                  << "K_S1" << vandaag;
        QTest::addRow("S2 %s", d) << "S2"
                                  << "F2"
                                  << "K_S2" << vandaag;
        QTest::addRow("S3 %s", d) << "S3"
                                  << "F3"
                                  << "Cl_S3O" << vandaag;
        QTest::addRow("S4 %s", d) << "S4"
                                  << "F4"
                                  << "NO3_S4" << vandaag;
        QTest::addRow("S5 %s", d) << "S5"
                                  << "F5"
                                  << "ECWATER" << vandaag;
    }
}

void TstWerkset::eerdereSetNooitGeschreven() {
    QFETCH(QString, regel);
    QFETCH(QString, scherm);
    QFETCH(QString, control);
    QFETCH(bool, vandaag);

    Omgeving o;
    // A stored 0 makes the load use a substitute group, so settings and row differ from the start.
    // A save that wrote this difference back without a change by the user would show in the file.
    o.sql("UPDATE History SET Sporengroep = 0 WHERE Gewas = 'TOMAAT' AND SchermNummer = 0");
    const QDate datum = vandaag ? kVandaag : kDemoDatum;
    o.verplaatsDemo(datum);
    o.laadDemo();
    SchermWaardenMap* schermen[] = {&o.f1, &o.f2, &o.f3, &o.f4, &o.f5};
    // The digit in the name gives the place in the array: "F3" becomes 3 and then index 2.
    SchermWaardenMap& s = *schermen[scherm.mid(1).toInt() - 1];
    // The bytes of the whole database file serve as the measure, so any write counts, also one
    // that puts the same values back.
    const QByteArray voor = o.map.leesBestand("ADSData/Meststoffen.sqlite");

    // Nothing changed on the screen: nothing written, today's set or not (the stored 0 of the
    // trace group stays; it is only written with a real save).
    QCOMPARE(o.ws->BewaarScherm(regel, false), Bewaard::Ja);
    QCOMPARE(o.map.leesBestand("ADSData/Meststoffen.sqlite"), voor);
    QVERIFY(o.meldingen.gezien.empty());

    // A change: written in today's set, refused with one message in an older one.
    const double oud = s.getal(control);
    s.zetGetal(control, oud + 1);
    // Goes straight to the transfer instead of through BewaarScherm, which would first make a copy
    // for today. A posting aimed directly at an older set must be refused.
    QCOMPARE(o.ws->RegelVar(regel, true), vandaag);
    if (vandaag) {
        QVERIFY(o.meldingen.gezien.empty());
        QVERIFY(o.map.leesBestand("ADSData/Meststoffen.sqlite") != voor);
    } else {
        QCOMPARE(o.meldingen.gezien.size(), std::size_t(1));
        // The message names the date of the set that was refused, so the user can see which one is
        // meant.
        QVERIFY(Teksten(o.meldingen).first().contains("24-11-2026"));
        QCOMPARE(o.map.leesBestand("ADSData/Meststoffen.sqlite"), voor);
        // The refusal does not make a copy on its own account either.
        QCOMPARE(o.rijen(kVandaag), 0);
    }
}

// A screen's save is all or nothing: the copy to today and every row of the screen stand or fall
// together, and after a failure the older set stays the active one.
void TstWerkset::opslaanHeelOfNiet_data() {
    QTest::addColumn<QDate>("actief");
    // In this case the copy for today succeeds first, because the trigger reacts to updates and
    // not to inserts; the failure comes after it and must take the whole copy back.
    QTest::newRow("older set: copy and rows") << kDemoDatum;
    QTest::newRow("today's set: both rows of F3") << kVandaag;
}

void TstWerkset::opslaanHeelOfNiet() {
    QFETCH(QDate, actief);

    Omgeving o;
    // Must come before the trigger is made: this is itself an update of all six rows and would be
    // refused at row 3.
    o.verplaatsDemo(actief);
    o.laadDemo();
    // The second row of F3 cannot be written.
    o.sql("CREATE TRIGGER weiger_rij BEFORE UPDATE ON History WHEN NEW.SchermNummer = 3 "
          "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END");
    // The stored value of the row that is written before the failing one; it shows afterwards
    // whether that first write was undone.
    const double bron = o.kolom(actief, 2, "NO3").toDouble();
    o.f3.zetGetal("NO3_S3A", bron + 2);
    o.f3.zetGetal("NO3_S3O", 9);

    QCOMPARE(o.ws->BewaarScherm("S3", true), Bewaard::Mislukt);
    QCOMPARE(o.meldingen.gezien.size(), std::size_t(1));
    QVERIFY(Teksten(o.meldingen).first().contains("schijf vol"));
    QCOMPARE(o.kolom(actief, 2, "NO3").toDouble(), bron); // the first row is back as it was
    QCOMPARE(o.rijen(actief), 6);
    if (actief != kVandaag)
        QCOMPARE(o.rijen(kVandaag), 0); // no copy left behind
    // The copy had to be made active for the rows to be written into it, so after the failure the
    // date and the status text have to be put back as well.
    QCOMPARE(o.ws->dActiveHistoryDate, actief);
    QCOMPARE(o.ws->cStatusPaneel3,
             QStringLiteral(" Actief gewas: TOMAAT (%1)").arg(actief.toString("dd-MM-yyyy")));

    // Once the disk has room again the same save goes through whole.
    o.sql("DROP TRIGGER weiger_rij");
    // The screen still holds the typed values, so the save can be repeated without entering
    // anything again. Both the first row and the row that failed must now be in today's set.
    QCOMPARE(o.ws->BewaarScherm("S3", true), Bewaard::Ja);
    QCOMPARE(o.kolom(kVandaag, 2, "NO3").toDouble(), bron + 2);
    QCOMPARE(o.kolom(kVandaag, 3, "NO3").toDouble(), 9.0);
    // When the demonstration set was moved to today there is no row left on its old date, and the
    // missing cell reads as 0.0. In the other case the older set must still hold its own value.
    QCOMPARE(o.kolom(kDemoDatum, 2, "NO3").toDouble(), actief == kVandaag ? 0.0 : bron);
}

// Runs without a graphical application, which is enough because the screens are plain value maps
// and the messages are scripted.
QTEST_GUILESS_MAIN(TstWerkset)
#include "tst_werkset.moc"
