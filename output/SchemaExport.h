#pragma once
// A scheme as open tables: its inputs (every input field of the calculation record and every
// fertiliser setting, by the names `bereken` reads), its recipe lines as the printed overview has
// them (tank filling and, for liquid products, the injection unit) and the check of the recipe.
// Computed through the print path of the overview, so the file says what F6 and the print say.
#include <vector>

#include "TabelExport.h"

class Werkset;

std::vector<ExportTabel> SchemaExportTabellen(Werkset& ws);
