#pragma once
#include "Meldingen.h"

class QWidget;

// Shows every message as a real message box, over the active window.
class QtMeldingen : public Meldingen {
public:
    MeldAntwoord toon(const Melding& m) override;
};
