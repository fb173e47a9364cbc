#pragma once
// The drain register as an open table (TabelExport.h writes it to CSV or xlsx): the rows of a
// selection with units in the heads; it reads back with the proposed column map, row for row.
#include <optional>

#include "RegisterAnalyses.h"
#include "TabelExport.h"

class Database;

// The register's rows passing the filter, by date, with units in the heads ("NO3 (mmol/l)"); an
// empty cell where nothing is stored. nullopt with fout when the read fails.
std::optional<ExportTabel> RegisterExportTabel(Database& db, const RegisterFilter& f, QString& fout);
