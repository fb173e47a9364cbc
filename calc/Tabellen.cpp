#include "Tabellen.h"

void SgTabel::zet(const SgRij& rij) {
    if (rij.RecNo < 1)
        return;
    const auto n = static_cast<std::size_t>(rij.RecNo);
    if (rijen.size() < n)
        rijen.resize(n);
    rijen[n - 1] = rij;
}

const SgRij* SgTabel::rij(int recNo) const {
    if (recNo < 1 || static_cast<std::size_t>(recNo) > rijen.size())
        return nullptr;
    const SgRij& r = rijen[static_cast<std::size_t>(recNo) - 1];
    return r.RecNo == 0 ? nullptr : &r;
}

const SporenRij* SporenTabel::zoek(int groepnummer, int nummer) const {
    for (const SporenRij& r : rijen)
        if (r.Groepnummer == groepnummer && r.Nummer == nummer)
            return &r;
    return nullptr;
}
