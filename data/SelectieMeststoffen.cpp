/*
 * Holds the tables of the fertiliser choices and the functions that read, check and compare their
 * History columns. SelectieGroepen and SelectieVakjes name the columns, and LeesSelectie,
 * ToetsSelectie and GewijzigdeSelectie all walk these two lists, so a column added there takes
 * part in all three. Stored values come from row 0 of the active set, and only columns whose value
 * differs are passed on for saving. ZetNieuwGewasWaarden follows the same path for the starting
 * values of a crop, with KaliVerdeling read apart because it is in neither list.
 */
#include "SelectieMeststoffen.h"

#include <QSqlQuery>

#include "Database.h"
#include "OverzichtRegels.h"
#include "Werkset.h"
#include "OpgeslagenWaarde.h"

namespace {

std::vector<SelectieOptie> Tank() {
    // A-bak stands first, so it is what ToetsSelectie falls back on for an empty tank choice,
    // whereas NieuwGewasWaarden starts these groups at 1, B-bak.
    return {{0, QStringLiteral("A-bak")}, {1, QStringLiteral("B-bak")}};
}

SelectieGroep MetTitel(const char* kolom, const char* titel, std::vector<SelectieOptie> opties) {
    // The title serves twice, as heading and as start of the message line: "Keuze Ureum" gives
    // "Keuze Ureum: Geen" when that choice is empty.
    const QString t = QString::fromUtf8(titel);
    return {QLatin1String(kolom), t, t + QStringLiteral(": "), std::move(opties)};
}

SelectieGroep TankVan(const char* kolom, const char* product) {
    // These groups have no title of their own; the product name appears only in the prefix, as in
    // "Borax: A-bak".
    return {QLatin1String(kolom), QString(), QString::fromUtf8(product) + QStringLiteral(": "), Tank()};
}

std::vector<SelectieOptie> IJzerVast() {
    // The stored value is the position in kChelaatItems, so changing the order of that array would
    // change the meaning of values already stored. It must hold at least five texts.
    std::vector<SelectieOptie> o;
    for (int i = 0; i < 5; ++i)
        o.push_back({i, QString::fromUtf8(kChelaatItems[i])});
    return o;
}

} // namespace

// The number of an option is the code stored in History, not its position: "Fosforzuur 75%" is
// second in its group and stored as 40. The order matters too, because the first option is the
// fallback in ToetsSelectie. Column names must stay exactly as they are, since they go into the
// SQL and are looked up by the same spelling elsewhere.
const std::vector<SelectieGroep>& SelectieGroepen() {
    static const std::vector<SelectieGroep> g = {
        TankVan("MangnesiumNitr_AB_Keuze", "Magnesiumnitraat vlb"),
        {QStringLiteral("Chloorstof"),
         QString(),
         QStringLiteral(": "),
         {{0, QStringLiteral("Calciumchloride vlb")},
          {2, QStringLiteral("Calciumchloride vast")},
          {1, QStringLiteral("Kaliumchloride vlb")},
          {3, QStringLiteral("Kaliumchloride vast")}}},
        MetTitel("Fosforzuur_gebruik", "Zuur gebruik in verband met HCO3- in uitgangswater",
                 {{0, QStringLiteral("Salpeterzuur 38% vlb")}, {1, QStringLiteral("Fosforzuur 59% vlb")}}),
        TankVan("Mangaan_AB_Keuze", "Mangaansulfaat"),
        TankVan("Zink_AB_Keuze", "Zinksulfaat"),
        {QStringLiteral("ZinkSporen_Keuze"),
         QString(),
         QStringLiteral("Zinksulfaatkeuze: "),
         {{23, QStringLiteral("24%")}, {43, QStringLiteral("35%")}}},
        TankVan("Borax_AB_Keuze", "Borax"),
        TankVan("Koper_AB_Keuze", "Kopersulfaat"),
        TankVan("Natrium_AB_Keuze", "Natriummolybdaat"),
        MetTitel("Kalimeststoffen_Keuze", "Keuze vloeibare kali-meststof",
                 {{12, QStringLiteral("Kaliloog vlb")}, {41, QStringLiteral("Kalicarbonaat vlb")}}),
        MetTitel(
            "KalimetaSilicaat_Keuze", "Keuze siliciummeststof",
            {{10, QStringLiteral("Kalimetasilicaat 50%")}, {28, QStringLiteral("Kalimetasilicaat 35%")}}),
        MetTitel("Salpeter_Keuze", "Keuze salpeterzuur ",
                 {{1, QStringLiteral("Salpeterzuur 38%")},
                  {37, QStringLiteral("Salpeterzuur 53%")},
                  {38, QStringLiteral("Salpeterzuur 60%")},
                  {39, QStringLiteral("Salpeterzuur 69%")}}),
        MetTitel("Fosforzuur_Keuze", "Keuze fosforzuur ",
                 {{2, QStringLiteral("Fosforzuur 59%")}, {40, QStringLiteral("Fosforzuur 75%")}}),
        MetTitel("IJzermeststof_Keuze_VLB", "Keuze vloeibare ijzermeststof",
                 {{11, QStringLiteral("IJzerchelaat DTPA 3% Corvane")},
                  {42, QStringLiteral("IJzerchelaat DTPA 6% Corvane")}}),
        MetTitel("IJzermeststof_Keuze_VAST", "Keuze vaste ijzermeststof", IJzerVast()),
        MetTitel("Ureum_Keuze", "Keuze Ureum",
                 {{0, QStringLiteral("Geen")},
                  {2, QStringLiteral("Ureum vlb")},
                  {1, QStringLiteral("Ureum vast")}}),
        MetTitel("Bitterzout_Keuze_VLB", "Keuze vloeibaar bitterzout",
                 {{27, QStringLiteral("Bitterzout 43%")}, {44, QStringLiteral("Bitterzout 37%")}}),
    };
    return g;
}

// Looks for an exact match, case included. The pointer refers to the static table and stays valid;
// a tick box column has no group and gives nullptr, so callers must test for it.
const SelectieGroep* SelectieGroepVan(const QString& kolom) {
    for (const SelectieGroep& g : SelectieGroepen())
        if (g.kolom == kolom)
            return &g;
    return nullptr;
}

// Columns without a list of options. ToetsSelectie has no fallback for them: a box without a value
// is simply left out.
const QStringList& SelectieVakjes() {
    static const QStringList v = {QStringLiteral("Vandrel_gebruik"),
                                  QStringLiteral("Kalksalpeter_gebruik"),
                                  QStringLiteral("Kalisalpeter_gebruik"),
                                  QStringLiteral("Bitterzout_gebruik"),
                                  QStringLiteral("Monokalifosfaat_gebruik"),
                                  QStringLiteral("Kalisulfaat_gebruik"),
                                  QStringLiteral("MAP_gebruik"),
                                  QStringLiteral("Mangaan_VLB"),
                                  QStringLiteral("Zink_VLB"),
                                  QStringLiteral("Borax_VLB"),
                                  QStringLiteral("Koper_VLB"),
                                  QStringLiteral("Natrium_VLB"),
                                  QStringLiteral("Multispoor_Keuze"),
                                  QStringLiteral("Zink_EDTA_Keuze"),
                                  QStringLiteral("Mangaan_EDTA_Keuze")};
    return v;
}

// The numbers are the codes of SelectieGroepen, so ZinkSporen_Keuze 23 is the 24% option and
// Salpeter_Keuze 1 the 38% acid; a code changed there must change here as well. A column not
// listed here is left as stored by ZetNieuwGewasWaarden.
const InstellingWaarden& NieuwGewasWaarden() {
    static const InstellingWaarden w = {
        {QStringLiteral("Kalksalpeter_gebruik"), 0},
        {QStringLiteral("Kalisalpeter_gebruik"), 0},
        {QStringLiteral("Bitterzout_gebruik"), 0},
        {QStringLiteral("Monokalifosfaat_gebruik"), 0},
        {QStringLiteral("Kalisulfaat_gebruik"), 0},
        {QStringLiteral("MAP_gebruik"), 0},
        {QStringLiteral("Chloorstof"), 0},
        {QStringLiteral("Vandrel_gebruik"), 0},
        {QStringLiteral("MangnesiumNitr_AB_Keuze"), 1},
        {QStringLiteral("Mangaan_VLB"), 0},
        {QStringLiteral("Zink_VLB"), 0},
        {QStringLiteral("Borax_VLB"), 0},
        {QStringLiteral("Koper_VLB"), 0},
        {QStringLiteral("Natrium_VLB"), 0},
        {QStringLiteral("Mangaan_AB_Keuze"), 1},
        {QStringLiteral("Zink_AB_Keuze"), 1},
        {QStringLiteral("Borax_AB_Keuze"), 1},
        {QStringLiteral("Koper_AB_Keuze"), 1},
        {QStringLiteral("Natrium_AB_Keuze"), 1},
        {QStringLiteral("ZinkSporen_Keuze"), 23},
        {QStringLiteral("Fosforzuur_gebruik"), 0},
        {QStringLiteral("Salpeter_Keuze"), 1},
        {QStringLiteral("Fosforzuur_Keuze"), 2},
        {QStringLiteral("Bitterzout_Keuze_VLB"), 27},
        {QStringLiteral("Kalimeststoffen_Keuze"), 12},
        {QStringLiteral("KalimetaSilicaat_Keuze"), 10},
        {QStringLiteral("Ureum_Keuze"), 0},
        {QStringLiteral("IJzermeststof_Keuze_VLB"), 11},
        {QStringLiteral("IJzermeststof_Keuze_VAST"), 0},
        {QStringLiteral("Multispoor_Keuze"), 0},
        {QStringLiteral("KaliVerdeling"), 0},
    };
    return w;
}

QString SelectieMeldingKop() {
    static const char* const kRegels[] = {
        "                  ------------>>> LET OP   LET OP   LETOP <<<------------",
        "De onderstaande waarden konden niet worden weggeschreven in de DataBase. Mogelijk zijn de "
        "standaardwaarden nu ingevuld.",
        "Controleer de waarden en probeer opnieuw op te slaan.",
        "Na 3 pogingen zal het scherm toch afsluiten, maar kunnen de instellen niet juist meer zijn voor "
        "het schema",
        "waar u in werkt. Raadpleeg eventueel een recent scherma voor de juiste waarden en probeer deze "
        "opnieuw in te voeren",
        "BLIJF DIT PROBLEEM ZICH VOORDOEN. RAADPLEEG UW MESTSTOF SPECIALIST!"};
    // The text ends with an empty line, so ToetsSelectie can add its lines for the empty groups
    // directly behind it. In the array above, literals without a comma between them form one line.
    QString m = QStringLiteral("\n\n");
    for (const char* r : kRegels)
        m += QString::fromUtf8(r) + QLatin1Char('\n');
    return m + QLatin1Char('\n');
}

// Returns the stored values by column name. The map is empty when there is no row 0, when the
// query fails and when the row is gone; a caller cannot tell these apart.
QVariantMap LeesSelectie(Werkset& ws) {
    QVariantMap uit;
    const qint64 id = ws.ActieveRijId(0);
    if (id == 0)
        return uit;
    // The order of this list is also the order of the selected columns, which the loop at the end
    // relies on to match value i with name i.
    QStringList kolommen;
    for (const SelectieGroep& g : SelectieGroepen())
        kolommen << g.kolom;
    kolommen << SelectieVakjes();
    QStringList lijst;
    for (const QString& k : kolommen)
        lijst << ws.database().dialect().naam(k); // fixed names from the tables above
    QSqlQuery q = ws.database().createQuery();
    // Column names cannot be bound as parameters, so they are quoted by the dialect and put in the
    // text; the id is bound.
    q.prepare(QStringLiteral("SELECT %1 FROM History WHERE Db_id = ?").arg(lijst.join(u',')));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return uit;
    for (int i = 0; i < kolommen.size(); ++i)
        uit.insert(kolommen[i], q.value(i));
    return uit;
}

SelectieToets ToetsSelectie(const QMap<QString, std::optional<int>>& groepen,
                            const QMap<QString, std::optional<int>>& vakjes) {
    SelectieToets t;
    // The heading is set even when nothing is missing, so the text is never empty and says nothing
    // about the outcome; leeg names the groups without a choice.
    t.melding = SelectieMeldingKop();
    for (const SelectieGroep& g : SelectieGroepen()) {
        // A group missing from the map gives an empty optional, just like a group without a
        // choice. The test below asks whether there is a value, so a chosen 0 is accepted as a
        // real choice.
        const std::optional<int> w = groepen.value(g.kolom);
        if (w) {
            t.waarden.insert(g.kolom, *w);
            continue;
        }
        // The check does not stop at the first empty group: each one is named in the message and
        // still gets a value, so waarden ends up with an entry for every group.
        t.lGelukt = false;
        t.leeg << g.kolom;
        t.melding += g.prefix + g.opties.front().tekst + QLatin1Char('\n');
        // The urea choice falls back on "Geen".
        t.waarden.insert(g.kolom, g.kolom == QLatin1String("Ureum_Keuze") ? 0 : g.opties.front().waarde);
    }
    for (const QString& k : SelectieVakjes())
        if (const std::optional<int> w = vakjes.value(k))
            t.waarden.insert(k, *w);
    return t;
}

// Gives the columns to be written, in table order. A column missing from waarden is left alone,
// and a name in waarden that is in neither table is ignored.
InstellingWaarden GewijzigdeSelectie(const QVariantMap& opgeslagen, const QMap<QString, int>& waarden) {
    InstellingWaarden uit;
    QStringList kolommen;
    for (const SelectieGroep& g : SelectieGroepen())
        kolommen << g.kolom;
    kolommen << SelectieVakjes();
    for (const QString& k : kolommen) {
        if (!waarden.contains(k))
            continue;
        // A column that was not read gives an invalid QVariant here, so ZelfdeOpgeslagenWaarde
        // decides whether that equals the new value.
        if (!ZelfdeOpgeslagenWaarde(opgeslagen.value(k), waarden.value(k)))
            uit.append({k, waarden.value(k)});
    }
    return uit;
}

bool ZetNieuwGewasWaarden(Werkset& ws) {
    QVariantMap opgeslagen = LeesSelectie(ws);
    // Read on its own because LeesSelectie covers only the groups and the tick boxes; without this
    // the loop would compare KaliVerdeling with nothing.
    const QVariant kali = LeesInstellingKolom(ws, QStringLiteral("KaliVerdeling"));
    InstellingWaarden wijzig;
    for (const auto& [k, w] : NieuwGewasWaarden()) {
        const QVariant oud = k == QLatin1String("KaliVerdeling") ? kali : opgeslagen.value(k);
        if (!ZelfdeOpgeslagenWaarde(oud, w.toInt()))
            wijzig.append({k, w});
    }
    // When every value is already stored, nothing is written and the result is true. Otherwise
    // only Bewaard::Ja counts as success.
    return wijzig.isEmpty() || BewaarInstellingen(ws, wijzig) == Bewaard::Ja;
}
