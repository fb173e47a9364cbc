/*
 * Flattens filled recipe tables into lists of printed lines, pairs the lines of several recipes
 * and splits each change into group effects and a remainder. Tables pass through ReceptPosten;
 * VergelijkRecepten then matches such lists by product, tank and occurrence. Rounding happens
 * once, in PrintStappen, and after that the differences are whole numbers.
 */
#include "ReceptVergelijking.h"

#include <cmath>
#include <map>
#include <tuple>

namespace {

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    // A name of only spaces must stop here, since substr would throw on npos.
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

void VoegToe(std::vector<ReceptPost>& uit, const TReceptTabel& tabel, bool lInjectieUnit) {
    for (const TReceptRij& r : tabel) {
        ReceptPost p;
        p.product = Trim(r.Product);
        // Any Bak other than 1 counts as tank A, the same rule by which ReceptPosten splits the
        // table.
        p.bak = lInjectieUnit ? VergelijkBak::InjectieUnit : VergelijkBak(r.Bak == 1 ? 1 : 0);
        p.elementType = r.ElementType;
        p.fase = r.Fase;
        p.decimalen = r.ElementType == int(TElementType::SpoorElement) ? 0 : 1;
        p.stappen = PrintStappen(r.Waarde, p.decimalen);
        uit.push_back(std::move(p));
    }
}

// A line's identity: name, tank and which occurrence of that pair it is.
using Sleutel = std::tuple<std::string, int, int>;

std::vector<Sleutel> Sleutels(const std::vector<ReceptPost>& posten) {
    std::map<std::pair<std::string, int>, int> teller;
    std::vector<Sleutel> s;
    s.reserve(posten.size());
    for (const ReceptPost& p : posten) {
        // The first line of a pair gets 0 and the next 1, so two equal names in one tank stay
        // separate lines.
        const int n = teller[{p.product, int(p.bak)}]++;
        s.emplace_back(p.product, int(p.bak), n);
    }
    return s;
}

} // namespace

long long PrintStappen(double waarde, int decimalen) {
    // Written as a negation so that NaN, for which waarde > 0 is false, also gives 0.
    if (!(waarde > 0) || !std::isfinite(waarde))
        return 0;
    // nearbyint does the rounding, halves to even in the default mode: 0.25 with one decimal
    // becomes 2.5 and then 2 steps. llround only converts.
    return std::llround(std::nearbyint(waarde * (decimalen == 0 ? 1.0 : 10.0)));
}

std::vector<ReceptPost> ReceptPosten(const TReceptTabellen& tabellen, bool lInjectieUnit) {
    std::vector<ReceptPost> uit;
    // Tank A first, then tank B, each in the table's sorted order.
    for (const int bak : {0, 1}) {
        TReceptTabel deel;
        for (const TReceptRij& r : tabellen.tBakvulling)
            if ((r.Bak == 1 ? 1 : 0) == bak)
                deel.push_back(r);
        VoegToe(uit, deel, false);
    }
    if (lInjectieUnit)
        VoegToe(uit, tabellen.tInjectieUnit, true);
    return uit;
}

bool ReceptVerschil::Procent(double& p) const {
    if (a == 0)
        return false;
    p = 100.0 * double(b - a) / double(a);
    return true;
}

bool ReceptVerschil::HeeftOorzaak() const {
    if (verschil() != 0 || samenspel != 0)
        return true;
    // Group effects can cancel out: +3 and -3 leave both the change and the interaction at 0, yet
    // the line still has causes.
    for (long long g : perGroep)
        if (g != 0)
            return true;
    return false;
}

std::vector<ReceptVerschil> VergelijkRecepten(const std::vector<ReceptPost>& a, const std::vector<ReceptPost>& b,
                                              const std::vector<std::vector<ReceptPost>>& groepRuns) {
    std::vector<ReceptVerschil> uit;
    std::map<Sleutel, std::size_t> plaats;
    const auto regel = [&](const Sleutel& k, const ReceptPost& p) -> ReceptVerschil& {
        // An index is stored because uit may reallocate as it grows; for the same reason a
        // returned reference holds only until the next call that adds a line.
        const auto [it, nieuw] = plaats.try_emplace(k, uit.size());
        if (nieuw) {
            ReceptVerschil v;
            v.product = p.product;
            v.bak = p.bak;
            v.elementType = p.elementType;
            v.fase = p.fase;
            v.decimalen = p.decimalen;
            v.perGroep.assign(groepRuns.size(), 0);
            uit.push_back(std::move(v));
        }
        return uit[it->second];
    };

    const std::vector<Sleutel> ka = Sleutels(a), kb = Sleutels(b);
    for (std::size_t i = 0; i < a.size(); ++i) {
        ReceptVerschil& v = regel(ka[i], a[i]);
        v.inA = true;
        v.a = a[i].stappen;
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        ReceptVerschil& v = regel(kb[i], b[i]);
        v.inB = true;
        v.b = b[i].stappen;
    }
    // A group's effect: its run against A, line by line (a line the run does not have counts 0).
    std::vector<std::vector<long long>> inRun(groepRuns.size());
    for (std::size_t g = 0; g < groepRuns.size(); ++g) {
        const std::vector<Sleutel> kg = Sleutels(groepRuns[g]);
        for (std::size_t i = 0; i < groepRuns[g].size(); ++i)
            regel(kg[i], groepRuns[g][i]).perGroep[g] += groepRuns[g][i].stappen;
    }
    for (ReceptVerschil& v : uit) {
        long long som = 0;
        for (long long& e : v.perGroep) {
            // Until here e holds the run's own steps. With a = 40, b = 55 and runs of 50 and 42,
            // the effects are 10 and 2, leaving 3 as interaction.
            e -= v.a;
            som += e;
        }
        v.samenspel = v.verschil() - som;
    }
    return uit;
}
