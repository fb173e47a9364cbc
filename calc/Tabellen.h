#pragma once
// In-memory snapshots of the fertiliser tables the calculation reads. The data layer fills them
// from the database; tests fill them from a fixture. No Qt here.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One row of table Sg (fertiliser data).
struct SgRij {
    int RecNo = 0;    // record number: the 1-based stored position, never reordered
    std::string NAAM; // product name
    double KG = 0;    // mass factor: nutrient amount -> kilograms of product
    double SG = 0;    // specific gravity, kg per litre
    double IKG = 0;
    int VAST = 0; // 1 solid product, 0 liquid product
};

// What the catalogue adds to a row: the price (euros per kg of product) and the record whose
// compound a grower's own product has.
struct SgCatalogus {
    std::optional<double> PrijsPerKg;
    int Verbinding = 0;
};

// Table Sg addressed by record number (1, 2, 3 ...).
class SgTabel {
public:
    // Puts the row at its record number (RecNo >= 1); a gap in the numbering stays empty.
    void zet(const SgRij& rij);
    // The row with that record number; nullptr when there is none. A run looks rows up many
    // times: the usual numbering without gaps finds row n at place n - 1 at once.
    const SgRij* rij(int recNo) const {
        const std::size_t plaats = static_cast<std::size_t>(recNo) - 1;
        if (plaats < rijen.size() && rijen[plaats].RecNo == recNo)
            return &rijen[plaats];
        return zoek(recNo);
    }
    // Highest record number held.
    int aantal() const { return rijen.empty() ? 0 : rijen.back().RecNo; }
    bool leeg() const { return rijen.empty(); }
    void wis() {
        rijen.clear();
        catalogus.clear();
    }
    void zetCatalogus(int recNo, const SgCatalogus& c) { catalogus[recNo] = c; }
    // nullptr when the catalogue says nothing of the row.
    const SgCatalogus* catalogusVan(int recNo) const;

private:
    const SgRij* zoek(int recNo) const;
    // In record-number order, one entry per row, never sized by the number: a stray huge number
    // costs one entry.
    std::vector<SgRij> rijen;
    std::map<int, SgCatalogus> catalogus; // read by the cost and the check, not in the run's loop
};

// One row of table Sporen (liquid trace products by group).
struct SporenRij {
    int Groepnummer = 0;
    std::string Groepomschrijving;
    int Nummer = 0; // 1 boron, 2 manganese, 3 zinc, 4 copper, 5 molybdenum
    int Factor = 0; // ml of product per 100 g of the trace salt
    std::string Naam;
};

// Table Sporen with the lookup of index OPGROEPNR_NR on (Groepnummer, Nummer).
class SporenTabel {
public:
    void voegToe(const SporenRij& rij) { rijen.push_back(rij); }
    // The first row in stored order with that key; nullptr when there is none.
    const SporenRij* zoek(int groepnummer, int nummer) const;
    const std::vector<SporenRij>& alle() const { return rijen; }
    bool leeg() const { return rijen.empty(); }
    void wis() { rijen.clear(); }

private:
    std::vector<SporenRij> rijen;
};
