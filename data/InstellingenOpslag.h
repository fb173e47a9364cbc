#pragma once
// The fertiliser settings columns of the active set's row "S1", as the settings windows read and
// write them. A write on an older set first passes the history rule (copy to today); every write
// is one transaction and is followed by a fresh read of the settings into the main window.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "Werkset.h"

using InstellingWaarden = QList<QPair<QString, QVariant>>;

// True for the names of the settings columns (the only columns these functions touch).
bool IsInstellingKolom(const QString& kolom);

// The stored value of a settings column of the active set (invalid when the row is missing).
QVariant LeesInstellingKolom(Werkset& ws, const QString& kolom);

// Writes the values into row "S1" of the active set; only the columns whose value differs from
// the stored one count (a stored NULL reads as 0, as everywhere the settings are read). Nothing
// differs: nothing is asked or written (Bewaard::Ja). On a set not dated today the history rule
// comes first (Bewaard::Ongedaan when the user cancels it: nothing written); the copy to today and
// the update are one transaction, so a failure (Bewaard::Mislukt, after a Dutch message) leaves
// every set and the active date as they were. The settings are read again in every case.
Bewaard BewaarInstellingen(Werkset& ws, const InstellingWaarden& waarden);
