/*
 * Converts between analyses kept as one hash per row and a single block of numbers, filled row by
 * row in the order of kolommen, which is the order waarde computes its index from.
 */
#include "AnalyseTabel.h"

AnalyseRij AnalyseTabel::rij(size_t iRij) const {
    AnalyseRij r;
    r.reserve(kolommen.size());
    for (int k = 0; k < int(kolommen.size()); ++k)
        r.insert(kolommen[k], waarde(iRij, k));
    return r;
}

AnalyseTabel AnalyseTabel::VanRijen(const std::vector<AnalyseRij>& rijen) {
    AnalyseTabel t;
    for (const AnalyseRij& r : rijen)
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            if (!t.kolommen.contains(it.key()))
                t.kolommen << it.key();
    t.waarden.reserve(rijen.size() * size_t(t.kolommen.size()));
    // value(k) gives 0 for a missing column, so each row adds the same number of values and later
    // rows do not shift.
    for (const AnalyseRij& r : rijen)
        for (const QString& k : t.kolommen)
            t.waarden.push_back(r.value(k));
    return t;
}
