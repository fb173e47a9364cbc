/*
 * Prices the recipe lines a grower actually mixes and lays the result out as text. BerekenKosten
 * turns the visible lines into cost lines, adds them to separate totals for the injection unit,
 * tank A, tank B and separate dosing, and derives the cost per m3 of drip water. The text
 * functions only read that result, so it has to be filled first. A missing price is carried along
 * as unknown and never counted as zero.
 */
#include "ReceptKosten.h"

#include <algorithm>
#include <cmath>

#include "Etiket.h"
#include "ReceptControle.h"
#include "Tabellen.h"
#include "TfBereken.h"

namespace {

// Without a price, bedrag remains a partial sum and volledig turns false, so callers must test
// volledig before using the amount.
void Tel(KostenTotaal& t, const KostenRegel& r) {
    t.leeg = false;
    if (r.kosten)
        t.bedrag += *r.kosten;
    else
        t.volledig = false;
}

// Names of 30 characters or more are not cut, so they push the columns to the right.
std::string Regel(const KostenRegel& r) {
    std::string naam = r.product;
    if (naam.size() < 30)
        naam.resize(30, ' ');
    std::string hoeveelheid =
        KommaGetal(r.hoeveelheid, r.eenheid == "Ml" || r.eenheid == "Gr" ? 0 : 1) + " " + r.eenheid;
    // The price in the unit the line is dosed in: per litre for a liquid, per kg for a solid.
    const bool vloeibaar = r.eenheid == "Ltr" || r.eenheid == "Ml";
    // The stored price is per kg, so a liquid's is multiplied by its density: 1.20 per kg at 1.3
    // kg/l prints as 1.56/l.
    std::string prijs = r.prijsPerKg ? "EUR " + KommaGetal(*r.prijsPerKg * (vloeibaar ? r.dichtheid : 1), 2) +
                                           (vloeibaar ? "/l" : "/kg")
                                     : "prijs onbekend";
    std::string kosten = r.kosten ? "EUR " + Euro(r.kosten) : "";
    const auto rechts = [](std::string s, std::size_t n) {
        return s.size() < n ? std::string(n - s.size(), ' ') + s : s;
    };
    std::string uit = "  " + naam + rechts(hoeveelheid, 14) + rechts(prijs, 18) + rechts(kosten, 14);
    // An unknown cost is padded to 14 spaces, which would otherwise trail the line.
    while (!uit.empty() && uit.back() == ' ')
        uit.pop_back();
    return uit;
}

} // namespace

std::string Euro(std::optional<double> bedrag) {
    return bedrag && std::isfinite(*bedrag) ? KommaGetal(*bedrag, 2) : "onbekend";
}

ReceptKosten BerekenKosten(const std::vector<TMestStofRegel>& regels, const TfBereken& rec,
                           const SgTabel& sg) {
    ReceptKosten k;
    for (const TMestStofRegel& r : regels) {
        const double q = GedrukteHoeveelheid(r);
        // Written as !(q > 0) so that a NaN quantity is skipped too, along with zero and negative
        // ones.
        if (!r.Zichtbaar || !(q > 0))
            continue;
        KostenRegel kr;
        kr.product = r.Naam;
        kr.Tag = r.Tag;
        kr.Bak = r.Bak;
        kr.apart = r.ElementType == TElementType::ApartDoseren;
        kr.hoeveelheid = q;
        const bool vast = r.Fase == TFase::Vast;
        const bool spoor = r.ElementType == TElementType::SpoorElement;
        kr.eenheid = spoor ? (vast ? "Gr" : "Ml") : (vast ? "Kg" : "Ltr");
        const SgRij* rij = r.SgRecNo > 0 ? sg.rij(r.SgRecNo) : nullptr;
        // Solids, and liquids without a usable SG, count with density 1, which leaves the quantity
        // unchanged in the kg formula.
        const double dichtheid = !vast && rij && rij->SG > 0 ? rij->SG : 1;
        kr.dichtheid = dichtheid;
        // Trace elements are in Gr or Ml, hence the 0.001: 250 Ml at density 1.2 gives 0.3 kg.
        kr.kg = q * (spoor ? 0.001 : 1) * dichtheid;
        const SgCatalogus* c = rij ? sg.catalogusVan(r.SgRecNo) : nullptr;
        if (c && c->PrijsPerKg && std::isfinite(*c->PrijsPerKg)) {
            kr.prijsPerKg = c->PrijsPerKg;
            kr.kosten = kr.kg * *c->PrijsPerKg;
            k.ietsBekend = true;
        } else if (std::find(k.zonderPrijs.begin(), k.zonderPrijs.end(), r.Naam) == k.zonderPrijs.end()) {
            // A product can occur on several lines, but its name is listed once.
            k.zonderPrijs.push_back(r.Naam);
        }
        // Tag is tested first, so an injection line never reaches a tank total, even when it is
        // dosed apart.
        if (r.Tag == 1)
            Tel(k.injectie, kr);
        else if (kr.apart)
            Tel(k.bakApart, kr);
        else
            Tel(kr.Bak == TMengBak::BakA ? k.bakA : k.bakB, kr);
        k.regels.push_back(std::move(kr));
    }
    // One filling of the tanks serves 100 m3 for each m3 of tank at the concentration factor; what
    // is dosed apart is stated per 100 m3.
    const double t = rec.CorrBakgrt * rec.Conc_Fact / 100;
    // With CorrBakgrt 2 and Conc_Fact 100, t is 2 and one filling serves 200 m3. Zero stands for
    // no usable tank and guards the division below.
    k.druppelwaterBak = std::isfinite(t) && t > 0 ? 100 * t : 0;
    // Tanks A and B are costed per filling, separate dosing per 100 m3, so each has its own
    // divisor. For example, 300 over 200 m3 plus 10 over 100 m3 gives 1.60 per m3. One unpriced
    // line in these totals leaves the figure unset.
    if (k.druppelwaterBak > 0 && k.bakA.volledig && k.bakB.volledig && k.bakApart.volledig &&
        !(k.bakA.leeg && k.bakB.leeg && k.bakApart.leeg))
        k.perM3Bak = (k.bakA.bedrag + k.bakB.bedrag) / k.druppelwaterBak + k.bakApart.bedrag / 100;
    if (!k.injectie.leeg && k.injectie.volledig)
        k.perM3Injectie = k.injectie.bedrag / 100;
    return k;
}

namespace {

std::vector<std::string> Blok(const ReceptKosten& k, int tag, const char* titel) {
    std::vector<std::string> uit;
    for (const KostenRegel& r : k.regels)
        if (r.Tag == tag) {
            if (uit.empty())
                uit.push_back(titel);
            uit.push_back(Regel(r));
        }
    return uit;
}

// zonderPrijs covers the whole recipe, so names are filtered down to those with an unpriced line
// under this tag.
std::string ZonderPrijs(const ReceptKosten& k, int tag) {
    std::string namen;
    for (const std::string& n : k.zonderPrijs) {
        bool inRecept = false;
        for (const KostenRegel& r : k.regels)
            inRecept = inRecept || (r.Tag == tag && r.product == n && !r.kosten);
        if (inRecept)
            namen += (namen.empty() ? "" : ", ") + n;
    }
    return namen.empty() ? std::string() : "  Geen prijs bekend (totaal onbekend): " + namen;
}

} // namespace

// ietsBekend also counts injection lines, so this block can appear with only unknown prices of its
// own.
std::vector<std::string> KostenBakRegels(const ReceptKosten& k) {
    std::vector<std::string> uit = Blok(k, 0, " Bakvulling:");
    if (!k.ietsBekend || uit.empty())
        return {};
    if (!k.bakA.leeg)
        uit.push_back("  Bak A: EUR " + Euro(k.bakA.waarde()));
    if (!k.bakB.leeg)
        uit.push_back("  Bak B: EUR " + Euro(k.bakB.waarde()));
    if (!k.bakApart.leeg)
        uit.push_back("  Apart doseren (per 100 m3): EUR " + Euro(k.bakApart.waarde()));
    if (k.druppelwaterBak > 0)
        uit.push_back("  Per m3 druppelwater (" + KommaGetal(k.druppelwaterBak, 1) +
                      " m3 per bakvulling): EUR " + Euro(k.perM3Bak));
    if (const std::string z = ZonderPrijs(k, 0); !z.empty())
        uit.push_back(z);
    return uit;
}

std::vector<std::string> KostenInjectieRegels(const ReceptKosten& k) {
    std::vector<std::string> uit = Blok(k, 1, " Injectie unit:");
    if (!k.ietsBekend || uit.empty())
        return {};
    uit.push_back("  Injectie unit per 100 m3: EUR " + Euro(k.injectie.waarde()));
    uit.push_back("  Injectie unit per m3 druppelwater: EUR " + Euro(k.perM3Injectie));
    if (const std::string z = ZonderPrijs(k, 1); !z.empty())
        uit.push_back(z);
    return uit;
}

std::vector<std::string> KostenTekstRegels(const ReceptKosten& k, bool vloeibaar) {
    std::vector<std::string> uit;
    // Checked before the heading is added, so a recipe without any price yields no lonely title.
    if (!k.ietsBekend)
        return uit;
    uit.push_back("Kosten recept (EUR)");
    for (const std::string& r : KostenBakRegels(k))
        uit.push_back(r);
    if (vloeibaar)
        for (const std::string& r : KostenInjectieRegels(k))
            uit.push_back(r);
    return uit;
}
