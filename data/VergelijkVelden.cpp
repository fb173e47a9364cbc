/*
 * Builds the fixed list of fields that a comparison of two schemes walks through, and gives the
 * captions that go with a screen number. The list is made once, on the first request: first the
 * controls from the shared screen tables, screen by screen, then the settings columns of the
 * fertiliser selection. The order of the pushes is the order callers see. After the last push one
 * pass marks the settings whose stored 0 stands for another value, so that pass has to stay at the
 * end.
 */
#include "VergelijkVelden.h"

#include <span>

#include "SchermVelden.h"
#include "SelectieMeststoffen.h"

namespace {

using Soort = VergelijkVeld::Soort;

// Copies its UTF-8 texts into the field, so a caller may pass a temporary buffer. nulIs keeps its
// 0 here; only the closing pass of MeststofInstellingen sets it.
VergelijkVeld Veld(int scherm, const char* naam, const char* veld, const char* eenheid, int decimalen = 2,
                   Soort soort = Soort::Getal, const char* deel = "") {
    VergelijkVeld v;
    v.scherm = scherm;
    v.naam = QString::fromUtf8(naam);
    v.veld = QString::fromUtf8(veld);
    v.deel = QString::fromUtf8(deel);
    v.eenheid = QString::fromUtf8(eenheid);
    v.soort = soort;
    v.decimalen = decimalen;
    return v;
}

// The caption as a line of text: one line, without the closing colon.
QString Regel(const char* bijschrift) {
    // simplified() turns line breaks and runs of blanks inside a caption into one space. It also
    // trims the end, which lets the colon test below see the real last character.
    QString t = QString::fromUtf8(bijschrift).simplified();
    while (t.endsWith(u':'))
        t.chop(1);
    return t;
}

// The input screens' stored controls as their screens show them; the F1 EC is computed from the
// other fields and F2's copy of F1 is not an input of its own.
void Schermen(std::vector<VergelijkVeld>& v) {
    using namespace veldnaam;
    // Screen 3 appears twice because its two water tables share captions; the part text keeps such
    // fields apart in VolledigeNaam. The order of these rows is the order of the screens in the
    // list.
    const struct {
        int scherm;
        std::span<const SchermVeld> velden;
        const char* deel;
    } tabellen[] = {{1, schermvelden::F1(), ""},
                    {2, schermvelden::F2(), ""},
                    {3, schermvelden::F3Bron(), "bron- en leidingwater"},
                    {3, schermvelden::F3Opp(), "oppervlaktewater"},
                    {4, schermvelden::F4(), ""},
                    {5, schermvelden::F5(), ""}};
    // Compares the names by their characters, not by pointer, so it does not matter which copy of
    // a literal the table holds.
    const auto is = [](const SchermVeld& sv, std::initializer_list<const char*> namen) {
        for (const char* n : namen)
            if (QLatin1String(sv.control) == QLatin1String(n))
                return true;
        return false;
    };
    for (const auto& t : tabellen) {
        for (const SchermVeld& sv : t.velden) {
            if (is(sv, {EC_S1}))
                continue;
            Soort soort = Soort::Getal;
            if (is(sv, {Bakgrt_S1, dtOpmerking, dtOpmerkingVrij}))
                soort = Soort::Tekst;
            else if (is(sv, {VOORREGELING_KEUZE}))
                soort = Soort::Vinkje;
            // As the screen shows the number: whole numbers, and the water shares to one decimal.
            int decimalen = 2;
            // This test comes first so that texts and check boxes get 0 whatever their name; the
            // one-decimal names are looked at only for numbers, and the other numbers keep 2.
            if (soort != Soort::Getal || is(sv, {MultiSpor_S2}))
                decimalen = 0;
            else if (is(sv, {BRONWATER, OPPVLWATER, MAXDRAIN, ECWATER, REGENWATER}))
                decimalen = 1;
            const QString veld = Regel(sv.bijschrift);
            QString eenheid = QString::fromUtf8(sv.eenheid).trimmed();
            // Example: unit "%" with a caption ending in "(%)" leaves the unit empty, so the text
            // does not show it twice. A unit that stands in the caption without parentheses is
            // kept.
            if (veld.contains(QStringLiteral("(%1)").arg(eenheid)))
                eenheid.clear(); // the caption names it
            // The temporary UTF-8 buffer lives until the end of this statement, long enough for
            // Veld to copy it. The caption is already a QString and is set on the new last element
            // afterwards.
            v.push_back(
                Veld(t.scherm, sv.control, "", eenheid.toUtf8().constData(), decimalen, soort, t.deel));
            v.back().veld = veld;
        }
    }
}

// Appends to the list Schermen has filled. The names given here are the settings columns by which
// the stored values are looked up, so they must match those columns exactly.
void MeststofInstellingen(std::vector<VergelijkVeld>& v) {
    const int s = kSchermInstellingen;
    // The check boxes of the selection screen, in its closing order.
    const std::pair<const char*, const char*> vakjes[] = {
        {"Vandrel_gebruik", "Vandrel* vlb"},
        {"Kalksalpeter_gebruik", "Kalksalpeter vast"},
        {"Kalisalpeter_gebruik", "Kalisalpeter vast"},
        {"Bitterzout_gebruik", "Bitterzout vast"},
        {"Monokalifosfaat_gebruik", "Monokalifosfaat vast"},
        {"Kalisulfaat_gebruik", "Kaliumsulfaat vast"},
        {"MAP_gebruik", "MAP vast"},
        {"Mangaan_VLB", "Mangaansulfaat vloeibaar"},
        {"Zink_VLB", "Zinksulfaat vloeibaar"},
        {"Borax_VLB", "Borax vloeibaar"},
        {"Koper_VLB", "Kopersulfaat vloeibaar"},
        {"Natrium_VLB", "Natriummolybdaat vloeibaar"},
        {"Multispoor_Keuze", "Multispor"},
        {"Zink_EDTA_Keuze", "Zinkchelaat EDTA"},
        {"Mangaan_EDTA_Keuze", "Mangaanchelaat EDTA"}};
    for (const auto& [n, t] : vakjes)
        v.push_back(Veld(s, n, t, "", 0, Soort::Vinkje));
    // The choice groups with the captions the selection screen shows.
    for (const SelectieGroep& g : SelectieGroepen()) {
        // The caption is chosen in three steps: the group's title, else its message prefix, else
        // the fixed chloride text. A prefix "A-bak: " would become "A-bak".
        QString titel = g.titel.trimmed();
        if (titel.isEmpty())
            titel = g.prefix.trimmed();
        if (titel.endsWith(u':'))
            titel.chop(1);
        if (titel.isEmpty())
            titel = QStringLiteral("Keuze Chloridemeststof");
        // Veld takes plain C strings, so the column and caption, which are QStrings here, are
        // filled in after it.
        VergelijkVeld veld = Veld(s, "", "", "", 0, Soort::Keuze);
        veld.naam = g.kolom;
        veld.veld = titel.trimmed();
        v.push_back(veld);
    }
    v.push_back(Veld(s, "KaliVerdeling", "Zuur/Loog verdeling over de A en B bak", "", 0, Soort::Vinkje));
    v.push_back(Veld(s, "Sporengroep", "Vloeibare Spoorelementen (groep)", "", 0));
    v.push_back(Veld(s, "SalpeterFactor", "Salpeterzuur toevoeging in A-bak", "mmol/ltr", 2));
    v.push_back(Veld(s, "SalpeterMultiplier", "Salpeterzuur verdelingfactor", "%", 0));
    v.push_back(Veld(s, "BigBagKaliSalpeter", "Big Bags: Kalisalpeter", "", 0, Soort::Vinkje));
    v.push_back(Veld(s, "BigBagKaliSalpeter_grootte", "Big Bags: grootte Kalisalpeter", "", 0));
    v.push_back(Veld(s, "BigBagBitterzout", "Big Bags: Bitterzout", "", 0, Soort::Vinkje));
    v.push_back(Veld(s, "BigBagBitterzout_grootte", "Big Bags: grootte Bitterzout", "", 0));
    v.push_back(Veld(s, "AutoBakGrootte", "Big Bags: Automatisch verrekenen", "", 0, Soort::Vinkje));

    // Stored zeros read as another value (as the working set reads the settings).
    const std::pair<const char*, int> nul[] = {
        {"Salpeter_Keuze", 1},          {"Fosforzuur_Keuze", 2},        {"Bitterzout_Keuze_VLB", 27},
        {"Kalimeststoffen_Keuze", 12},  {"KalimetaSilicaat_Keuze", 10}, {"IJzermeststof_Keuze_VLB", 11},
        {"ZinkSporen_Keuze", 23},       {"SalpeterMultiplier", 75}};
    // Matches on screen as well as name, so a screen control with the same name as a column stays
    // untouched. Example: SalpeterMultiplier gets nulIs 75, so a stored 0 and a stored 75 mean the
    // same percentage. Columns that are not in the table keep nulIs 0, which means a stored 0 is
    // simply 0.
    for (VergelijkVeld& veld : v)
        for (const auto& [kolom, waarde] : nul)
            if (veld.scherm == s && veld.naam == QLatin1String(kolom))
                veld.nulIs = waarde;
}

} // namespace

// The two-argument arg() fills both places in one pass, so a percent sign with a digit in a
// caption is not taken for a place to fill.
QString VergelijkVeld::VolledigeNaam() const {
    return deel.isEmpty() ? veld : QStringLiteral("%1 (%2)").arg(veld, deel);
}

const std::vector<VergelijkVeld>& VergelijkVelden() {
    // A local static is initialised once, even when threads arrive together, and is not changed
    // afterwards. References and pointers to its elements therefore stay valid until the program
    // ends.
    static const std::vector<VergelijkVeld> v = [] {
        std::vector<VergelijkVeld> uit;
        Schermen(uit);
        MeststofInstellingen(uit);
        return uit;
    }();
    return v;
}

// Any number outside 1 to 5 gets the settings title, including kSchermInstellingen (0) and
// kGroepMeststof (6); the group name below does tell those two apart.
QString VergelijkSchermTitel(int scherm) {
    switch (scherm) {
    case 1:
        return QStringLiteral("F1 Standaard voedingsoplossing");
    case 2:
        return QStringLiteral("F2 Teeltaanpassing / DruppelEC");
    case 3:
        return QStringLiteral("F3 Analyse Bron-, Leiding-, en Oppervlaktewater");
    case 4:
        return QStringLiteral("F4 Drainwater analyse");
    case 5:
        return QStringLiteral("F5 Gietwatersamenstelling in %");
    default:
        return QStringLiteral("Meststofinstellingen");
    }
}

QString VergelijkGroepNaam(int scherm) {
    switch (scherm) {
    case 1:
        return QStringLiteral("F1 standaardoplossing");
    case 2:
        return QStringLiteral("F2 teeltaanpassing/druppel-EC");
    case 3:
        return QStringLiteral("F3 wateranalyse");
    case 4:
        return QStringLiteral("F4 drainwater");
    case 5:
        return QStringLiteral("F5 gietwater");
    case kGroepMeststof:
        return QStringLiteral("meststof");
    default:
        return QStringLiteral("meststofinstellingen");
    }
}
