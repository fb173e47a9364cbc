#pragma once
// The printed comparison of two schemes (A4 portrait, more pages when long): the inputs that
// differ, the recipes side by side, the causes per input group and the drip water, from the same
// rows the window shows.
#include "Rapport.h"
#include "RapportKop.h"
#include "VergelijkingWeergave.h"

RapportDocument BouwVergelijkingRapport(const VergelijkingWeergave& w, RapportKop kop);
