/*
 * Keeps the schema steps in one table: a number, a test whether the step is due and a function
 * that does it. Asking and running both walk it from top to bottom, so the row order is the order
 * of execution.
 */
#include "EigenStappen.h"

#include "Catalogus.h"
#include "LabSchema.h"
#include "Werkbij.h"

const std::vector<EigenStap>& EigenStappen() {
    static const std::vector<EigenStap> stappen = {
        {iCatalogusStap, CatalogusNodig, MaakCatalogus},
        {cLabSchemaStap, LabSchemaNodig, MaakLabSchema},
        {iVrijReceptTabel, VrijReceptTabelNodig, LegVrijReceptTabelAan},
    };
    return stappen;
}

// Rows must stay in ascending order: the last one is taken as the highest.
int HoogsteEigenStap() {
    return EigenStappen().back().iNummer;
}

bool EigenStapNodig(Database& db) {
    for (const EigenStap& s : EigenStappen())
        if (s.nodig(db))
            return true;
    return false;
}

bool VoerEigenStappenUit(Database& db, QString* pWaarschuwing) {
    bool ok = true;
    for (const EigenStap& s : EigenStappen()) {
        if (!s.nodig(db))
            continue;
        QString fout;
        if (s.uitvoeren(db, &fout))
            continue;
        // No break here: the steps after a failed one still get their turn.
        ok = false;
        if (pWaarschuwing)
            *pWaarschuwing = pWaarschuwing->isEmpty() ? fout : *pWaarschuwing + u'\n' + fout;
    }
    return ok;
}
