#include "Tabellen.h"

void SgTabel::zet(const SgRij& rij) {
    if (rij.RecNo < 1)
        return;
    rijen[rij.RecNo] = rij;
}

const SgRij* SgTabel::rij(int recNo) const {
    const auto it = rijen.find(recNo);
    return it == rijen.end() ? nullptr : &it->second;
}

const SgCatalogus* SgTabel::catalogusVan(int recNo) const {
    const auto it = catalogus.find(recNo);
    return it == catalogus.end() ? nullptr : &it->second;
}

const SporenRij* SporenTabel::zoek(int groepnummer, int nummer) const {
    for (const SporenRij& r : rijen)
        if (r.Groepnummer == groepnummer && r.Nummer == nummer)
            return &r;
    return nullptr;
}
