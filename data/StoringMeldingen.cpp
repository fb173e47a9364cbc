#include "StoringMeldingen.h"

#include "Database.h"

MeldAntwoord StoringMeldingen::toon(const Melding& m) {
    // Questions are the user's choice and always asked; only the reports of a failure are gated.
    const bool lMelding = m.knoppen == MeldKnoppen::Ok &&
                          (m.icoon == MeldIcoon::Fout || m.icoon == MeldIcoon::Waarschuwing);
    if (!lMelding)
        return binnen.toon(m);
    // A failure of a statement that did not report its kind: a lost connection is noticed here.
    if (db.storing() == Database::FoutSoort::Geen && db.isPostgres())
        db.verbindingLeeft();
    const Database::FoutSoort soort = db.storing();
    if (soort == Database::FoutSoort::Geen)
        return binnen.toon(m);
    // Another program's lock is said again only after a while: a later action of the user's deserves
    // to hear it, the reads of one action (or a window reloading on activation) do not.
    if (db.storingGemeld() && (soort != Database::FoutSoort::Bezet || db.storingGemeldSindsMs() < 30000))
        return m.standaard;
    db.zetStoringGemeld();
    // A lost connection is said in the database's words (what went wrong is the same whichever
    // read met it first); a busy or damaged file in the words of the step that met it.
    if (soort != Database::FoutSoort::Verbroken)
        return binnen.toon(m);
    Melding eigen = m;
    eigen.icoon = MeldIcoon::Fout;
    eigen.titel = "Fout";
    eigen.tekst = db.storingTekst().toStdString();
    return binnen.toon(eigen);
}
