#pragma once
// Converting a drain analysis to a reference EC: every scaled element is multiplied by
// reference EC / (measured EC - 0.1 x correction term), the term being the sodium or chloride
// figure of the analysis, or 0.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "AnalyseTabel.h"

enum class ECCorrectie { Geen, Na, Cl };

// "G" none, "C" chloride; every other stored value counts as sodium.
ECCorrectie ECCorrectieVan(const QString& sECAnalyse);
QString ECAnalyseTekst(ECCorrectie c);
// "ECAnalyse" of MEST.INI (default "G").
ECCorrectie LeesECCorrectie(const QString& sProgrammaMap);

// The divisor of every conversion to a reference or target EC: measured EC minus 0.1 x the
// correction term, and 0 when it is that but for a binary remainder (0,6 - 0,1 x 6).
double ECDeler(double dGemetenEC, double dCorrectieterm);
// ECDeler of a row.
double ECNoemer(const AnalyseRij& rij, ECCorrectie c);

// The rows of the conversion window, in order, with their captions.
struct OmrekenKolom {
    const char* sKolom;
    const char* sTitel;
    bool lGeschaald; // multiplied by the factor; the others are shown unchanged
};
const std::vector<OmrekenKolom>& OmrekenKolommen();

struct OmrekenRegel {
    QString sKolom;
    QString sTitel;
    double dGeanalyseerd = 0;
    std::optional<double> dOmgerekend; // empty when the divisor is 0
};
struct Omrekening {
    std::optional<double> dFactor; // empty when the divisor is exactly 0
    std::vector<OmrekenRegel> regels;
};
Omrekening RekenOm(const AnalyseRij& rij, double dReferentieEC, ECCorrectie c);

// The columns of the graph table that are scaled (Mo and Si stay as analysed there).
const QStringList& GrafiekGeschaaldeKolommen();
// Converts every row of the graph table, scaled values rounded to 2 decimals (halves to even).
// A row whose divisor is 0 (a new row without a measured EC) cannot be converted: it stays as
// analysed, so the graph still runs to the newest analysis, and its date goes into
// nietOmgerekend (when given) for the graph to name. Returns the number of such rows.
int RekenGrafiekTabelOm(AnalyseTabel& tabel, double dReferentieEC, ECCorrectie c,
                        std::vector<QDate>* nietOmgerekend = nullptr);
// The note the graph and its print carry for those rows: "Niet omgerekend naar de referentie-EC
// (geen gemeten EC): 15-12-2026, 16-12-2026"; empty without any. Long lists end in "en N andere".
QString NietOmgerekendTekst(const std::vector<QDate>& datums);

// "0.00" with a decimal comma, exact halves to the even neighbour.
QString TweeDecimalen(double d);
