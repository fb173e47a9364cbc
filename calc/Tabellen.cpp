/*
 * Keeps fertiliser rows sorted by unique record number for binary search, while trace rows stay in
 * the order added and are scanned.
 */
#include "Tabellen.h"

#include <algorithm>

void SgTabel::zet(const SgRij& rij) {
    if (rij.RecNo < 1)
        return;
    // Rows mostly come in record-number order: then the row goes at the end.
    if (rijen.empty() || rijen.back().RecNo < rij.RecNo) {
        rijen.push_back(rij);
        return;
    }
    const auto it = std::lower_bound(rijen.begin(), rijen.end(), rij.RecNo,
                                     [](const SgRij& r, int recNo) { return r.RecNo < recNo; });
    // An equal number overwrites the row in place; otherwise the insert shifts later rows, so
    // pointers obtained earlier must not be kept.
    if (it != rijen.end() && it->RecNo == rij.RecNo)
        *it = rij;
    else
        rijen.insert(it, rij);
}

const SgRij* SgTabel::zoek(int recNo) const {
    // Needed once a gap breaks the direct index in rij(): with rows 1, 2 and 5, row 5 sits at
    // index 2, not 4.
    const auto it = std::lower_bound(rijen.begin(), rijen.end(), recNo,
                                     [](const SgRij& r, int n) { return r.RecNo < n; });
    return it != rijen.end() && it->RecNo == recNo ? &*it : nullptr;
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
