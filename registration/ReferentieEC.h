#pragma once
// The reference EC a drain analysis is converted to: the stored setting "ECWaarde" when it holds a
// number other than 0, otherwise the EC of the target figures (table Streef).
#include <QString>
#include <optional>

class Database;

// EC of target figures: (2 x Ca + K + 2 x Mg) / 10.
double ReferentieEC(double dCa, double dK, double dMg);

// A number typed or stored with a decimal comma or point; nullopt when it is none.
std::optional<double> LeesGetal(const QString& sTekst);
// Two decimals with a decimal comma, as "ECWaarde" is written ("3,70").
QString ECTekst(double dEC);

// ECWaarde of MEST.INI when it is a number other than 0.
std::optional<double> OpgeslagenReferentieEC(const QString& sProgrammaMap);
// The EC of the current (first) Streef row; 0 when the table has no row.
double BerekendeReferentieEC(Database& db);
// The reference EC to start with. When none is stored, the computed one is used and, with
// lOpslaan, written to ECWaarde (two decimals).
double StartReferentieEC(Database& db, const QString& sProgrammaMap, bool lOpslaan = true);
// Stores dEC in ECWaarde with two decimals; false when the file cannot be written.
bool BewaarReferentieEC(const QString& sProgrammaMap, double dEC);
