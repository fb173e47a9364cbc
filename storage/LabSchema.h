#pragma once
// The program's own schema step 3 (the counter of Database::gebruikersversie): what the import of
// laboratory analyses keeps.
//  - Reg gets MONSTERNUMMER (the laboratory's sample number), LABORATORIUM and LABIMPORT (the
//    import that wrote the row, so an import can be undone as a whole);
//  - Labprofiel: a laboratory's column map under a name;
//  - Labimport: one row per import (date, crop, file, counts, undone or not);
//  - Labvervangen: the register rows an import replaced, as they were, to put back on undo.
// Every part is created only when missing, so the step can run again on a database that has some
// of it; the whole step is one transaction.
#include <QString>

class Database;

inline constexpr int cLabSchemaStap = 3;

// The step has not been marked done on this database.
bool LabSchemaNodig(Database& db);
// Runs the step and marks it done (the counter is never lowered); false with a Dutch message in
// *pFout, nothing changed, the next start tries again.
bool MaakLabSchema(Database& db, QString* pFout = nullptr);
// Whether the database holds what the import writes (the step has run); false also when the
// catalog cannot be read.
bool HeeftLabSchema(Database& db);
