#pragma once
// Two stored schemes side by side, read-only: what differs in their inputs, how their recipes
// differ, and why — each input group that differs (a screen, or the fertiliser settings) is run
// on its own on top of the first scheme. Every run is the overview path (as F6 and `recept`),
// on a working set of its own that reads the stored rows once and writes nothing; no crop lock
// is taken, so the user may go on editing.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "Overzicht.h"
#include "ReceptVergelijking.h"

class Database;

struct SchemaKeuze {
    QString gewas; // any case; compared upper case
    QDate datum;
};

struct InvoerVerschil {
    int scherm = 1;                  // 1 .. 5, or kSchermInstellingen (0)
    QString naam;                    // control or settings column
    QString veld;                    // caption as on the screen, with its part when it has one
    QString eenheid;                 // may be empty
    QVariant van, naar;              // a number (double), or a text for texts and choices
    QString vanTekst, naarTekst;     // as shown, decimal comma
};

struct SchemaVergelijking {
    SchemaKeuze a, b;                   // crop names upper case
    std::vector<InvoerVerschil> invoer; // in screen order
    std::vector<int> groepen;           // the groups that differ: screens 1 .. 5, then settings (0)
    std::vector<ReceptVerschil> recept; // perGroep follows groepen
    OverzichtGegevens overzichtA, overzichtB;
    // Scheme A at the catalogue of B's date, when that is a cause ("meststof"); the costs of A and
    // B are in their overviews.
    std::optional<ReceptKosten> kostenMeststof;
};

// The same lines at the same cost (a price or a quantity changed otherwise).
bool ZelfdeKosten(const ReceptKosten& x, const ReceptKosten& y);

// The first and the second scheme of a crop by default: its two newest dates. False with a Dutch
// message when the crop is unknown or has fewer than two stored schemes.
bool StandaardSchemas(const Database& db, const QString& gewas, SchemaKeuze& a, SchemaKeuze& b, QString& fout);

// Compares scheme a with scheme b. False with a Dutch message in fout: an unknown crop, a set that
// does not exist or misses rows, a set that cannot be calculated, or two sets that are the same
// ("De schema's zijn gelijk."). Reads only; MEST.INI in programmaMap is read for a crop whose
// trace group is not stored, as the working set does.
bool VergelijkSchemas(Database& db, const QString& programmaMap, const SchemaKeuze& a, const SchemaKeuze& b,
                      SchemaVergelijking& uit, QString& fout);

inline const QString cSchemasGelijk = QStringLiteral("De schema's zijn gelijk.");
