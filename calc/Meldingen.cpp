/*
 * The shorthands pack text, title and a fixed icon into a Melding and hand it to the virtual toon,
 * so the installed subclass decides on the answer; the scripted one records the message and
 * answers from its queue.
 */
#include "Meldingen.h"

void Meldingen::fout(const std::string& tekst, const std::string& titel) {
    toon({tekst, titel, MeldIcoon::Fout, MeldKnoppen::Ok, MeldAntwoord::Ok});
}

void Meldingen::informatie(const std::string& tekst, const std::string& titel) {
    toon({tekst, titel, MeldIcoon::Informatie, MeldKnoppen::Ok, MeldAntwoord::Ok});
}

void Meldingen::waarschuwing(const std::string& tekst, const std::string& titel) {
    toon({tekst, titel, MeldIcoon::Waarschuwing, MeldKnoppen::Ok, MeldAntwoord::Ok});
}

MeldAntwoord Meldingen::vraag(const std::string& tekst, const std::string& titel, MeldKnoppen knoppen,
                              MeldAntwoord standaard) {
    return toon({tekst, titel, MeldIcoon::Vraag, knoppen, standaard});
}

MeldAntwoord GescripteMeldingen::toon(const Melding& m) {
    gezien.push_back(m);
    // Tested first because front() on an empty deque is undefined.
    if (script.empty())
        return m.standaard;
    MeldAntwoord a = script.front();
    script.pop_front();
    return a;
}
