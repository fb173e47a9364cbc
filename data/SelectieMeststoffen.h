#pragma once
// The fertiliser selection of a crop: its choice groups with their stored codes and captions, the
// values a brand-new crop starts with, and the rule that decides whether the selection may be
// stored as the user left it. No widgets: the selection window shows what these describe.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "InstellingenOpslag.h"

class Werkset;

struct SelectieOptie {
    int waarde;    // the stored code (a Sg record number for the product choices)
    QString tekst; // caption of the item
};

struct SelectieGroep {
    QString kolom;  // settings column of row "S1"
    QString titel;  // caption of the group (empty for the tank choices and the chloride choice)
    QString prefix; // starts the line of the message when the group has no chosen item
    std::vector<SelectieOptie> opties;
};

// The choice groups in the order the closing rule handles them.
const std::vector<SelectieGroep>& SelectieGroepen();
const SelectieGroep* SelectieGroepVan(const QString& kolom);

// The check boxes, in the order the closing rule handles them: Vandrel, the six solid products,
// the five liquid trace elements, Multispor; then the two chelate choices, which are stored with
// the row as they stand.
const QStringList& SelectieVakjes();

// What a brand-new crop (not a copy) starts with, every column with such a value.
const InstellingWaarden& NieuwGewasWaarden();

// The head of the message shown when the selection cannot be stored as left.
QString SelectieMeldingKop();

// The stored values of the selection's columns (groups and check boxes) of the active set; empty
// when its row "S1" is missing.
QVariantMap LeesSelectie(Werkset& ws);

struct SelectieToets {
    bool lGelukt = true; // every group has a chosen item
    QString melding;     // the head and one line per group without a chosen item
    // The value of every group (a group without a chosen item: its first item, urea its default
    // 0) and of every check box that has a value.
    QMap<QString, int> waarden;
    QStringList leeg; // the groups without a chosen item, in order
};

// The closing rule. groepen: the chosen code per group column (nullopt: nothing chosen); vakjes:
// 1 or 0 per check box column (nullopt: the box has no value and its column stays as it is).
SelectieToets ToetsSelectie(const QMap<QString, std::optional<int>>& groepen,
                            const QMap<QString, std::optional<int>>& vakjes);

// The values of waarden that differ from what is stored (a missing or empty stored value differs
// from every number), in the order of the settings columns; empty when nothing changed.
InstellingWaarden GewijzigdeSelectie(const QVariantMap& opgeslagen, const QMap<QString, int>& waarden);

// Writes the new-crop values into the active set's row "S1" (one transaction; only what differs).
// False with a Dutch message when that failed.
bool ZetNieuwGewasWaarden(Werkset& ws);
