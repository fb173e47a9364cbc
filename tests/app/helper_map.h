#pragma once
// A fresh program folder per test: a copy of the installed data folder in a temporary folder.
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// Copies the installed data as <tmp>/ADSDataInstall (as an installation brings it). With
// lVerplaatst it is moved to ADSData already; with lAkkoord the disclaimer counts as accepted.
QString MaakProgrammaMap(const QTemporaryDir& tmp, bool lVerplaatst = true, bool lAkkoord = true);

// The database file of a program folder, before or after the first-start move.
QString DatabaseBestand(const QString& map);

// One statement on the program folder's database through its own connection.
bool VoerUitOp(const QString& map, const QString& sql, const QVariantList& waarden = {});
QVariant EersteWaardeVan(const QString& map, const QString& sql, const QVariantList& waarden = {});

// Random bytes over the first page of a table (its root page), as a disk fault leaves it.
bool BederfTabel(const QString& map, const QString& tabel);
