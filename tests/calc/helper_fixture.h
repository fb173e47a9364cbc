#pragma once
// A realistic in-memory Sg (46 rows with their fixed numbers) and Sporen (groups 1 to 6) for the
// calculation tests and the benchmark, and small builders of calculation records.
#include "Instellingen.h"
#include "Tabellen.h"
#include "TfBereken.h"

SgTabel MaakSgFixture();
SporenTabel MaakSporenFixture();

// A standard solution whose anions and cations balance (the nitrate makes up the difference), so
// that both correction factors are 1; the wanted EC equals the standard EC (factor 1) and the
// tank holds 1000 litres. Without water analyses and drain, what the fertilisers must bring is
// then the standard solution itself.
void ZetGebalanceerd(TfBereken& b, double nh4, double k, double ca, double mg, double h2po4, double so4);

// The realistic tomato crop of the end-to-end scenarios: standard solution, crop adjustment,
// tap water with bicarbonate, surface water, and a drain analysis that allows about 68 % drain.
void ZetTomaat(TfBereken& b);
// The water mix of screen F5 for that crop, as the mid-run re-read hands it in.
void ZetTomaatWatermenging(TfBereken& b);
