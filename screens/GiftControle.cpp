/*
 * Checks the Vandrel, manganese chelate and zinc chelate gifts against their totals, in that
 * order. lMag runs through all the checks as a latch: once false, no later check shows a message,
 * so the user gets one refusal at a time. A ratio that Deling cannot form, such as one with a
 * total of 0, skips its check.
 */
#include "GiftControle.h"

#include <string>

#include "Meldingen.h"
#include "SchermHulp.h"
#include "TfBereken.h"

bool ControleerGiften(Meldingen& meldingen, const TfBereken& rec, const char* vandrelScherm, bool lMag) {
    const std::string vandrelSlot =
        std::string("Let op dit wordt mede berekend met de waarde van Vandrel in scherm ") + vandrelScherm + ".";
    if (const auto q = Deling(rec.IrVandrel, rec.EC_H2PO4); lMag && q && *q > 1) {
        meldingen.fout("De vandrel gift mag niet groter zijn dan de totale gift!(" + Bedrag(rec.EC_H2PO4) +
               ") Los dit op!\r\n" + vandrelSlot);
        lMag = false;
    }
    // Reached only for a ratio up to 1: 8 of 10 gives 0.8 and asks, 7.5 of 10 passes silently, 12
    // of 10 was already refused above.
    if (const auto q = Deling(rec.IrVandrel, rec.EC_H2PO4); lMag && q && *q > 0.75) {
        Melding v{"De vandrel gift mag in principe niet groter zijn dan 3/4 van de totale gift! (" +
                      Bedrag(rec.EC_H2PO4) + ")\r\n" + vandrelSlot + "\r\nWilt u toch doorgaan?",
                  "WAARSCHUWING", MeldIcoon::Fout, MeldKnoppen::YesNo, MeldAntwoord::No};
        if (meldingen.toon(v) != MeldAntwoord::Yes)
            lMag = false;
    }
    // For the chelates the Ir field is the total and the EC_ field the gift, the reverse of the
    // Vandrel checks.
    if (const auto q = Deling(rec.EC_Mn_EDTA, rec.IrMn_EDTA); lMag && q && *q > 1) {
        meldingen.fout("De Mangaanchelaat gift mag niet groter zijn dan de totale gift!(" + Bedrag(rec.IrMn_EDTA) +
               ") Los dit op!\r\nLet op dit wordt mede berekend met de waarde van Mangaanchelaat "
               "in scherm F2.");
        lMag = false;
    }
    if (const auto q = Deling(rec.EC_Zn_EDTA, rec.IrZn_EDTA); lMag && q && *q > 1) {
        meldingen.fout("De Zinkchelaat gift mag niet groter zijn dan de totale gift!(" + Bedrag(rec.IrZn_EDTA) +
               ") Los dit op!\r\nLet op dit wordt mede berekend met de waarde van Zinkchelaat in "
               "scherm F2.");
        lMag = false;
    }
    return lMag;
}
