#pragma once
// The liquid trace groups as the trace-group window lists them: position 0 "Alle groepen", then
// every group of Sporen except the old assortment (group 3), by group number. MEST.INI
// "Sporengroep" holds a position in that list, so whoever reads the key maps it through the same
// list (position 3 is group 4).
#include <QList>
#include <QString>

class Database;
class SporenTabel;

struct SporenGroep {
    int nummer = 0;
    QString omschrijving;
};

inline constexpr int kOudeSporengroep = 3;

// The listed groups from the Sporen table; false (with the database's error) when it cannot be read.
bool LeesSporenGroepen(Database& db, QList<SporenGroep>& groepen);
// The same list from a snapshot of Sporen.
QList<int> SporenGroepNummers(const SporenTabel& sporen);

// The list position stored as text; anything but a whole number of 1 or more counts as 1.
int SporenPositie(const QString& tekst, int aantalGroepen);
// The group at list position positie (1 = first group); an invalid position gives the first group,
// an empty list group 1.
int SporengroepVoorPositie(const QList<int>& groepen, int positie);
// MEST.INI "Sporengroep" of the program folder mapped to a group number.
int IniSporengroep(const QString& programmaMap, const QList<int>& groepen);
// The same for the program folder's database: the group a crop without one of its own gets.
int WerkplekSporengroep(Database& db, const QString& programmaMap);
