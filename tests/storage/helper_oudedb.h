#pragma once
// Installation databases of older releases (schema 400 and 410), built from SQL, as the upgrade
// finds them at growers. Crop names are at most 20 characters, as the old columns allowed.
//
// Version 400: no Bitterzout_Keuze_VLB and none of the columns of 4.20 in History, Sg holds 43 rows
// (row 27 still under its old name), Sporen holds groups 1 to 4 with the old factors of group 2
// and 4, and History has stored values (Ureum_Keuze partly NULL).
// Version 410: as an installation left by 4.10: Bitterzout_Keuze_VLB present (27 or 44), Sg 44 rows
// ending in "Bitterzout 37%", Sporen with the 4.10 factors, crop-name columns char(70).
#include <QString>
#include <QStringList>
#include <QVariant>

namespace OudeDb {

// Name of the record-number column of Sg.
inline constexpr const char* cSgNummer = "RECNO";

// Creates the file sBestand (it must not exist yet) at schema version iVersie (400 or 410).
bool maak(const QString& sBestand, int iVersie, QString* pFout = nullptr);

// Runs statements on an existing database file in order; stops at the first failure.
bool voerUit(const QString& sBestand, const QStringList& statements, QString* pFout = nullptr);

// The first column of the first row of sSql; an invalid QVariant when there is no row or it fails.
QVariant waarde(const QString& sBestand, const QString& sSql);

} // namespace OudeDb
