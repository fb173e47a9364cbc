#include "VergelijkVelden.h"

#include "SelectieMeststoffen.h"

namespace {

using Soort = VergelijkVeld::Soort;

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

const char* const kMmol = "mmol/l";
const char* const kUmol = "µmol/l";

void F1(std::vector<VergelijkVeld>& v) {
    const std::pair<const char*, const char*> macro[] = {{"NO3_S1", "NO3-"}, {"H2PO4_S1", "H2PO4-"},
                                                         {"SO4_S1", "SO4--"}, {"NH4_S1", "NH4+"},
                                                         {"K_S1", "K+"},     {"CA_S1", "Ca++"},
                                                         {"MG_S1", "Mg++"}};
    for (const auto& [n, t] : macro)
        v.push_back(Veld(1, n, t, kMmol));
    const std::pair<const char*, const char*> spoor[] = {{"FE_S1", "Fe"},      {"MN_S1", "Mn"},
                                                         {"MN_EDTA_S1", "Mn EDTA"}, {"ZN_S1", "Zn"},
                                                         {"ZN_EDTA_S1", "Zn EDTA"}, {"B_S1", "B"},
                                                         {"CU_S1", "Cu"},      {"MO_S1", "Mo"}};
    for (const auto& [n, t] : spoor)
        v.push_back(Veld(1, n, t, kUmol));
    v.push_back(Veld(1, "CL_S1", "Cl-", kMmol));
    v.push_back(Veld(1, "Si_S1", "Si", kMmol));
    v.push_back(Veld(1, "cdtVandrel_S1", "Vandrel", "mmol/l fosfaat"));
    v.push_back(Veld(1, "Bakgrt_S1", "Bakgrootte", "liter", 0, Soort::Tekst));
}

void F2(std::vector<VergelijkVeld>& v) {
    const std::pair<const char*, const char*> macro[] = {
        {"NO3_S2", "NO3-"}, {"H2PO4_S2", "H2PO4-"}, {"SO4_S2", "SO4--"}, {"Cl_S2", "Cl-"},
        {"NH4_S2", "NH4+"}, {"K_S2", "K+"},         {"CA_S2", "Ca++"},   {"MG_S2", "Mg++"},
        {"Si_S2", "Si"},    {"cdtVandrel_S2", "Vandrel"}};
    for (const auto& [n, t] : macro)
        v.push_back(Veld(2, n, t, kMmol));
    const std::pair<const char*, const char*> spoor[] = {{"Fe_S2", "Fe"}, {"Mn_S2", "Mn"}, {"Zn_S2", "Zn"},
                                                         {"B_S2", "B"},   {"Cu_S2", "Cu"}, {"Mo_S2", "Mo"},
                                                         {"Mn_EDTA_S2", "Mn EDTA"},
                                                         {"Zn_EDTA_S2", "Zn EDTA"}};
    for (const auto& [n, t] : spoor)
        v.push_back(Veld(2, n, t, kUmol));
    v.push_back(Veld(2, "GewensteEC", "Gewenste EC", "mS/cm"));
    v.push_back(Veld(2, "Ureum_S2", "Ureum vast", "kg/1000 liter bakvulling"));
    v.push_back(Veld(2, "IJzerchelEDDHMA_S2", "IJzerchelaat Fe EDDH(M)A", "kg/1000 liter bakvulling"));
    v.push_back(Veld(2, "MultiSpor_S2", "Multispor", "ml/1000 liter bakvulling", 0));
    v.push_back(Veld(2, "dtOpmerking", "Opmerking voor op de print", "", 0, Soort::Tekst));
    v.push_back(Veld(2, "dtOpmerkingVrij", "Vrije opmerking", "", 0, Soort::Tekst));
}

void F3(std::vector<VergelijkVeld>& v) {
    const std::pair<const char*, const char*> elementen[] = {
        {"HCO3", "HCO3-"}, {"NO3", "NO3-"}, {"H2PO4", "H2PO4-"}, {"SO4", "SO4--"}, {"NH4", "NH4+"},
        {"K", "K+"},       {"Ca", "Ca++"},  {"Mg", "Mg++"},      {"Na", "Na+"},    {"Cl", "Cl-"},
        {"Si", "Si"},      {"Fe", "Fe"},    {"Mn", "Mn"},        {"Zn", "Zn"},     {"B", "B"},
        {"Cu", "Cu"},      {"Mo", "Mo"}};
    const std::pair<const char*, const char*> delen[] = {{"_S3A", "bron- en leidingwater"},
                                                         {"_S3O", "oppervlaktewater"}};
    for (const auto& [sfx, deel] : delen) {
        const bool bron = QLatin1String(sfx) == QLatin1String("_S3A");
        for (const auto& [basis, tekst] : elementen) {
            const QString b = QLatin1String(basis);
            const bool spoor = b == "Fe" || b == "Mn" || b == "Zn" || b == "B" || b == "Cu" || b == "Mo";
            const QByteArray naam = (b + QLatin1String(sfx)).toLatin1();
            v.push_back(Veld(3, naam.constData(), tekst, spoor ? kUmol : kMmol, 2, Soort::Getal, deel));
        }
        if (bron) {
            v.push_back(Veld(3, "pH_S3A", "pH", "", 2, Soort::Getal, deel));
            v.push_back(Veld(3, "EC_S3A", "EC", "mS/cm", 2, Soort::Getal, deel));
        } else {
            v.push_back(Veld(3, "Ec_S3O", "EC", "mS/cm", 2, Soort::Getal, deel));
        }
    }
}

void F4(std::vector<VergelijkVeld>& v) {
    const std::pair<const char*, const char*> macro[] = {
        {"NO3_S4", "NO3-"}, {"H2PO4_S4", "H2PO4-"}, {"SO4_S4", "SO4--"}, {"NH4_S4", "NH4+"},
        {"K_S4", "K+"},     {"CA_S4", "Ca++"},      {"MG_S4", "Mg++"},   {"CL_S4", "Cl-"},
        {"HCO3_S4", "HCO3-"}, {"NA_S4", "Na+"}};
    for (const auto& [n, t] : macro)
        v.push_back(Veld(4, n, t, kMmol));
    // The caption of these rows names the unit.
    const std::pair<const char*, const char*> spoor[] = {
        {"Fe_S4", "Fe (µmol/l)"}, {"Mn_S4", "Mn (µmol/l)"}, {"Zn_S4", "Zn (µmol/l)"}, {"B_S4", "B (µmol/l)"},
        {"Cu_S4", "Cu (µmol/l)"}, {"Mo_S4", "Mo (µmol/l)"}, {"Si_S4", "Si (mmol/l)"}};
    for (const auto& [n, t] : spoor)
        v.push_back(Veld(4, n, t, ""));
    v.push_back(Veld(4, "PH_S4", "Gemeten pH", ""));
    v.push_back(Veld(4, "EC_S4", "Gemeten EC", "mS/cm"));
    v.push_back(Veld(4, "DRAIN_S4", "EC drain nu", "mS/cm"));
}

void F5(std::vector<VergelijkVeld>& v) {
    v.push_back(Veld(5, "BRONWATER", "Bron - Leidingwater %", "%", 1));
    v.push_back(Veld(5, "OPPVLWATER", "Oppervlakte water %", "%", 1));
    v.push_back(Veld(5, "MAXDRAIN", "Maximaal % Drain?", "%", 1));
    v.push_back(Veld(5, "ECWATER", "EC: oppervlaktewater", "mS/cm", 1));
    v.push_back(Veld(5, "REGENWATER", "Regenwater %", "%", 1));
    v.push_back(Veld(5, "VOORREGELING_KEUZE", "rekenen met EC voorregeling in plaats van percentage drain", "",
                     0, Soort::Vinkje));
    v.push_back(Veld(5, "VOORREGELING", "De EC voorregeling is", "mS/cm"));
}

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
        QString titel = g.titel.trimmed();
        if (titel.isEmpty())
            titel = g.prefix.trimmed();
        if (titel.endsWith(u':'))
            titel.chop(1);
        if (titel.isEmpty())
            titel = QStringLiteral("Keuze Chloridemeststof");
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
    for (VergelijkVeld& veld : v)
        for (const auto& [kolom, waarde] : nul)
            if (veld.scherm == s && veld.naam == QLatin1String(kolom))
                veld.nulIs = waarde;
}

} // namespace

QString VergelijkVeld::VolledigeNaam() const {
    return deel.isEmpty() ? veld : QStringLiteral("%1 (%2)").arg(veld, deel);
}

const std::vector<VergelijkVeld>& VergelijkVelden() {
    static const std::vector<VergelijkVeld> v = [] {
        std::vector<VergelijkVeld> uit;
        F1(uit);
        F2(uit);
        F3(uit);
        F4(uit);
        F5(uit);
        MeststofInstellingen(uit);
        return uit;
    }();
    return v;
}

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
    default:
        return QStringLiteral("meststofinstellingen");
    }
}
