#pragma once
// The water mix of screen F5 before a calculation run: the rain share, the pre-adjustment EC and,
// in pre-adjustment mode, the shares of the two chosen waters. One function for the screen (which
// passes its boxes as shown) and for the overview (which takes the stored mix), so both reach
// the same figures.
#include <functional>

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

// Recomputes the mix on f5 (controls BRONWATER, OPPVLWATER, MAXDRAIN, ECWATER, REGENWATER,
// VOORREGELING) and hands it to the record through regelS5 (the transfer of row "S5" without
// storing). Percentage mode: rain and the pre-adjustment EC follow. Pre-adjustment mode: with
// exactly two waters the two-water blend sets their shares; false when the blend refuses (it has
// shown its own message and the shares stay as they were). The calculation run is the caller's.
bool BerekenEC(SchermWaarden& f5, TfBereken& rec, Meldingen& meldingen, bool lVoorregeling,
               const WaterKeuze& keuze, const std::function<void()>& regelS5);

// The EC the waters bring before fertilising, from the record's shares: BRONWATER x EC_S3A +
// OPPVLWATER x ECWATER + MAXDRAIN x DRAIN_S4, all over 100.
double VoorregelingVanRecord(const TfBereken& rec);
