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
