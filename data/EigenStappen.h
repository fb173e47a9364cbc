#pragma once
// The program's own schema steps after 4.20 that add tables or columns, in the order they must run
// (the counter Database::gebruikersversie; step 1, the trace groups pinned, asks the workstation's
// group and runs apart, before these). Each step creates only what is missing and marks its number
// done, so the start runs every step that is due, one after the other, and a step that fails is
// tried again at the next start.
#include <QString>
#include <vector>

class Database;

struct EigenStap {
    int iNummer;
    bool (*nodig)(Database& db);
    bool (*uitvoeren)(Database& db, QString* pFout);
};

// Steps 2 and up, in order.
const std::vector<EigenStap>& EigenStappen();
// The highest step this program knows.
int HoogsteEigenStap();
// Whether any of them is due on this database.
bool EigenStapNodig(Database& db);
// Runs every step that is due, in order; each failure's Dutch message goes into *pWaarschuwing (one
// line each). False when one failed.
bool VoerEigenStappenUit(Database& db, QString* pWaarschuwing);
