#pragma once
// The printed free recipe (A4 portrait, as many pages as it needs): the recipe per tank, the
// elements, cost and reasons, the recipe check, and the standard recipe of the same set.
#include "RapportKop.h"
#include "VrijReceptWeergave.h"

RapportDocument BouwVrijReceptRapport(const VrijReceptWeergave& w, RapportKop kop);
