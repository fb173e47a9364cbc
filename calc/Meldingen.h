#pragma once
// The one path for every message box and question of the program. The calculation, the data layer
// and the screens all take a Meldingen&; the window build installs one that shows real boxes,
// tests install GescripteMeldingen, which records what was said and answers from a script.
#include <deque>
#include <string>
#include <vector>

enum class MeldIcoon { Geen, Informatie, Waarschuwing, Fout, Vraag };
enum class MeldKnoppen { Ok, OkCancel, YesNo, YesNoCancel };
enum class MeldAntwoord { Ok, Cancel, Yes, No };

struct Melding {
    std::string tekst;
    std::string titel; // caption; empty means the application title
    MeldIcoon icoon = MeldIcoon::Informatie;
    MeldKnoppen knoppen = MeldKnoppen::Ok;
    MeldAntwoord standaard = MeldAntwoord::Ok; // the default button
};

class Meldingen {
public:
    virtual ~Meldingen() = default;
    virtual MeldAntwoord toon(const Melding& m) = 0;

    // Shorthands for the common kinds.
    void fout(const std::string& tekst, const std::string& titel = "Fout");
    void informatie(const std::string& tekst, const std::string& titel = "Informatie");
    void waarschuwing(const std::string& tekst, const std::string& titel = "Waarschuwing");
    MeldAntwoord vraag(const std::string& tekst, const std::string& titel, MeldKnoppen knoppen,
                       MeldAntwoord standaard);
};

// Records every message; answers from a queue, or with the default button when the queue is empty.
class GescripteMeldingen : public Meldingen {
public:
    MeldAntwoord toon(const Melding& m) override;
    void antwoord(MeldAntwoord a) { script.push_back(a); }

    std::vector<Melding> gezien;
    std::deque<MeldAntwoord> script;
};

// Says nothing and takes the default button: for runs without a user (command-line mode).
class StilleMeldingen : public Meldingen {
public:
    MeldAntwoord toon(const Melding& m) override { return m.standaard; }
};
