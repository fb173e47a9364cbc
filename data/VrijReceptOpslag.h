#pragma once
// The free recipe's choice (products, priorities, tolerances, limits) kept per crop and set in
// table VrijRecept, one row per (Gewas, Datum), the choice as JSON text. It goes with the set:
// copy-on-write copies it with the set (Werkset::kopieerNaarVandaag), and a change is written only
// into the set of today.
#include <QDate>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "VrijRecept.h"

class Database;

inline constexpr const char* cVrijReceptTabel = "VrijRecept";

// The choice as JSON, and back: {"producten": [N, ...], "prioriteiten": {"K": "moet", ...},
// "toleranties": {"K": 1.5, ...}, "grenzen": [{"product": N, "vast": x, "maximum": y, "prijs": z}]};
// every key optional. False with a Dutch reason on anything else.
QJsonObject VrijeKeuzeJson(const VrijeKeuze& keuze);
bool LeesVrijeKeuze(const QJsonObject& obj, VrijeKeuze& keuze, QString& fout);

struct OpgeslagenVrijeKeuze {
    bool gelezen = false;            // false: the read failed (fout says why)
    std::optional<VrijeKeuze> keuze; // nothing stored for this set
    QString fout;
};
OpgeslagenVrijeKeuze LeesOpgeslagenVrijeKeuze(Database& db, const QString& gewas, const QDate& datum);

// Writes the choice of one set (replacing what was there); one statement pair in the caller's
// transaction. False with db.foutmelding() on failure.
bool SchrijfVrijeKeuze(Database& db, const QString& gewas, const QDate& datum, const VrijeKeuze& keuze);

// The copy of a set to another date takes its free-recipe row along (inside the copy's
// transaction). Without the table (an older database before its upgrade step) nothing to copy.
bool KopieerVrijeKeuze(Database& db, const QString& gewas, const QDate& van, const QDate& naar);
