#pragma once
// The water mix of screen F5 before a calculation run: the rain share, the pre-adjustment EC and,
// in pre-adjustment mode, the shares of the two chosen waters. One function for the screen (which
// passes its boxes as shown) and for the overview (which takes the stored mix), so both reach
// the same figures.
#include <array>
#include <functional>
#include <vector>

class Meldingen;
class SchermWaarden;
class TfBereken;

// The waters chosen for the pre-adjustment mode.
struct WaterKeuze {
    bool bron = false, opp = false, drain = false, regen = false;
    int aantal() const { return int(bron) + int(opp) + int(drain) + int(regen); }
};

// The waters of a stored mix: those with a share above 0.01, as the screen ticks them on show.
WaterKeuze WaterKeuzeVan(const SchermWaarden& f5);

// What the screen remembers of the blend's refusals, so that one refusal is said once: the
// combinations (EC 1, EC 2, pre-adjustment EC) already refused, and the last EC the blend accepted.
struct BlendGeheugen {
    std::vector<std::array<double, 3>> gemeld;
    double goed = 0;
};

// Recomputes the mix on f5 (controls BRONWATER, OPPVLWATER, MAXDRAIN, ECWATER, REGENWATER,
// VOORREGELING) and hands it to the record through regelS5 (the transfer of row "S5" without
// storing). Percentage mode: rain and the pre-adjustment EC follow. Pre-adjustment mode: with
// exactly two waters the two-water blend sets their shares; false when the blend refuses (it has
// shown its own message and the shares stay as they were). With a memory a refusal already said is
// not said again, and the refused EC gives way to the last accepted one. The calculation run is the
// caller's.
bool BerekenEC(SchermWaarden& f5, TfBereken& rec, Meldingen& meldingen, bool lVoorregeling,
               const WaterKeuze& keuze, const std::function<void()>& regelS5,
               BlendGeheugen* geheugen = nullptr);

// The EC the waters bring before fertilising, from the record's shares: BRONWATER x EC_S3A +
// OPPVLWATER x ECWATER + MAXDRAIN x DRAIN_S4, all over 100.
double VoorregelingVanRecord(const TfBereken& rec);
