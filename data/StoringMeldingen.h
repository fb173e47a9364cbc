#pragma once
// The message service of a window that works on a database: a database that cannot be used now
// (a lost connection, another program's lock, a damaged file) is said once per spell, in the
// database's own words, however many reads and writes of one action (or of the actions that
// follow, such as a screen that reloads when it is activated again) fail because of it. Every
// other message, and every question, passes unchanged.
#include "Meldingen.h"

class Database;

class StoringMeldingen : public Meldingen {
public:
    StoringMeldingen(Meldingen& binnen, Database& db) : binnen(binnen), db(db) {}
    MeldAntwoord toon(const Melding& m) override;

private:
    Meldingen& binnen;
    Database& db;
};
