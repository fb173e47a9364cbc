#pragma once
// The fields of the calculation record by name: for the command-line mode (record in and out as
// JSON), for tests that sweep the whole record, and for the run's own guard against NaN.
#include <span>

class TfBereken;

struct GetalVeld {
    const char* naam;
    double TfBereken::*veld;
};
struct VlagVeld {
    const char* naam;
    bool TfBereken::*veld;
};
struct HeelVeld {
    const char* naam;
    int TfBereken::*veld;
};

std::span<const GetalVeld> GetalVelden(); // every floating-point field
std::span<const VlagVeld> VlagVelden();   // every Boolean
std::span<const HeelVeld> HeelVelden();   // the iRecNo fields and CLSOORT

// Every floating-point field that is infinite or NaN set to 0 (the run's guard). The fields are
// read as the few runs of neighbours they form in the object, and written only when one of them
// is not finite: a run checks hundreds of fields and nearly always finds nothing.
void ZetNietEindigOpNul(TfBereken& r);
