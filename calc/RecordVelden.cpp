#include "RecordVelden.h"

#include <algorithm>
#include <array>
#include <string>

#include "Instellingen.h"
#include "TfBereken.h"
#include "TfBerekenVelden.h"

namespace {

// Inputs that carry no screen suffix: the water shares, the chloride product and the big bags.
constexpr std::array<std::string_view, 11> kInvoerZonderSuffix{
    "BRONWATER", "OPPVLWATER", "MAXDRAIN",    "REGENWATER",    "ECWATER", "CLSOORT",
    "lBigBagK",  "lBigBagB",   "BigBag_Kali", "BigBag_Bitter", "lBereken"};

// The inputs of the screens F1 to F4 end in their row suffix; no computed field does.
bool IsInvoer(std::string_view naam) {
    // The size test keeps the subtraction from wrapping below zero and rejects a name that is only
    // a suffix.
    for (std::string_view suffix : {"_S1", "_S2", "_S3A", "_S3O", "_S4"})
        if (naam.size() > suffix.size() && naam.substr(naam.size() - suffix.size()) == suffix)
            return true;
    return std::find(kInvoerZonderSuffix.begin(), kInvoerZonderSuffix.end(), naam) !=
           kInvoerZonderSuffix.end();
}

// The fields in name order (the first of equal names first), for look-ups by halving: an input of
// the command line names hundreds of fields.
template <class T> std::vector<const TVeld<T>*> OpNaam(const std::vector<TVeld<T>>& velden) {
    std::vector<const TVeld<T>*> index;
    for (const TVeld<T>& v : velden)
        index.push_back(&v);
    std::stable_sort(index.begin(), index.end(), [](const TVeld<T>* a, const TVeld<T>* b) {
        return std::string_view(a->naam) < std::string_view(b->naam);
    });
    return index;
}

template <class T> const TVeld<T>* Zoek(const std::vector<const TVeld<T>*>& index, std::string_view naam) {
    auto it = std::lower_bound(index.begin(), index.end(), naam, [](const TVeld<T>* v, std::string_view n) {
        return std::string_view(v->naam) < n;
    });
    return it != index.end() && std::string_view((*it)->naam) == naam ? *it : nullptr;
}

std::vector<TRecordVeld> MaakRecordVelden() {
    std::vector<TRecordVeld> v;
    for (const GetalVeld& g : GetalVelden())
        v.push_back({g.naam, g.veld, IsInvoer(g.naam)});
    for (const VlagVeld& g : VlagVelden())
        v.push_back({g.naam, g.veld, IsInvoer(g.naam)});
    for (const HeelVeld& g : HeelVelden())
        v.push_back({g.naam, g.veld, IsInvoer(g.naam)});
    return v;
}

} // namespace

const std::vector<TRecordVeld>& RecordVelden() {
    static const std::vector<TRecordVeld> velden = MaakRecordVelden();
    return velden;
}

const std::vector<TInstellingVeld>& InstellingVelden() {
// X(iGetMAP, int) yields the name "iGetMAP" with an int member pointer. The cast stops compilation
// when the listed type differs from the declared one.
#define X(naam, type) TInstellingVeld{#naam, static_cast<type Instellingen::*>(&Instellingen::naam), true},
    static const std::vector<TInstellingVeld> velden{MESTSTOF_INSTELLINGVELDEN(X)};
#undef X
    return velden;
}

const TRecordVeld* ZoekRecordVeld(std::string_view naam) {
    static const std::vector<const TRecordVeld*> index = OpNaam(RecordVelden());
    return Zoek(index, naam);
}

const TInstellingVeld* ZoekInstellingVeld(std::string_view naam) {
    static const std::vector<const TInstellingVeld*> index = OpNaam(InstellingVelden());
    return Zoek(index, naam);
}
