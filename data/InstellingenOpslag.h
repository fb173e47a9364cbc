#pragma once
// The fertiliser settings columns of the active set's row "S1", as the settings windows read and
// write them. A write on an older set first passes the history rule (copy to today); every write
// is one transaction and is followed by a fresh read of the settings into the main window.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Werkset;

using InstellingWaarden = QList<QPair<QString, QVariant>>;

// True for the names of the settings columns (the only columns these functions touch).
bool IsInstellingKolom(const QString& kolom);

// The stored value of a settings column of the active set (invalid when the row is missing).
QVariant LeesInstellingKolom(Werkset& ws, const QString& kolom);

// Writes the values into row "S1" of the active set. On a set not dated today the history rule
// runs first; false when the user cancelled it. False, with a Dutch error message, when the write
// failed: the stored settings are then as they were. The settings are read again in every case.
bool BewaarInstellingen(Werkset& ws, const InstellingWaarden& waarden);
