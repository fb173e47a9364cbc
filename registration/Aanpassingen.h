#pragma once
// Registered drain analyses scaled to the target EC, and the adjustment the control table gives
// for each element. The working copy lives in memory, private to one running program, so two
// copies never rebuild or scale each other's rows.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "Streefcijfers.h"

class Database;

// One register row as the adjustment windows see it.
struct Aanpasregel {
    // Value columns in grid and computation order.
    static const QStringList& kolommen();
    qint64 nummer = 0; // NUMMER in Reg
    QDate datum;
    QString gewas;
    std::array<double, 19> w{};
    // False when the analysis could not be scaled (no measured EC, or a divisor of 0): its scaled
    // elements then get no adjustment.
    bool lGeschaald = true;
    double waarde(const QString& sKolom) const;
    void zet(const QString& sKolom, double d);
};

// Columns that are scaled to the target EC; the others stay as registered.
const QStringList& GeschaaldeKolommen();

// x rounded to 2 decimals, exact halves to the even neighbour (the scaled values).
double RondAf2(double x);

// Correction term by the setting "ECAnalyse": "G" none, "C" chloride, "N" (and any other value,
// as the choice window treats it) sodium.
double Correctieterm(const Aanpasregel& r, const QString& sECAnalyse);
// dStreefEC / ECDeler(GEMETEN_EC, term); 0,000001 when the divisor is 0.
double Schaalfactor(const Aanpasregel& r, double dStreefEC, const QString& sECAnalyse);
// Scales one row in place.
void Schaal(Aanpasregel& r, double dStreefEC, const QString& sECAnalyse);

// The register rows of one crop (compared in capitals, read through the index; no crop: every row),
// of one date when datum is given, in register order, scaled. False with fout (and no rows) on a
// database failure, never a shortened list. stap, when given, hears the number of rows read now
// and then.
bool BouwWerkkopie(Database& db, double dStreefEC, const QString& sECAnalyse, std::vector<Aanpasregel>& rijen,
                   QString& fout, const std::optional<QString>& gewas = std::nullopt,
                   const std::function<void(int)>& stap = {}, const std::optional<QDate>& datum = std::nullopt);

// "Alle gewassen", then every distinct crop of rijen in capitals, in order of appearance.
QStringList GewasLijst(const std::vector<Aanpasregel>& rijen);
// The same list read from the index, one look-up per crop, without reading the analyses.
bool LeesGewasLijst(Database& db, QStringList& lijst, QString& fout);
// Indexes of the rows shown for a crop-list text: all for "Alle gewassen", else the rows whose crop
// equals the text in capitals.
std::vector<int> Selectie(const std::vector<Aanpasregel>& rijen, const QString& sGewasTekst);

// One range of the control table.
struct CtrlRegel {
    QString produkt;
    QString produktnaam;
    int tabel = 0;
    double min = 0;
    double max = 0;
    double aanpassing = 0;
    qint64 rowid = 0;
};
// Every Ctrltab row in display order (OpTellerTabel).
bool LeesCtrltab(Database& db, std::vector<CtrlRegel>& regels, QString& fout);

// The control table by element code (upper case), each code's ranges in their stored order: a
// look-up reads the few ranges of its element, not the whole table.
class CtrlIndex {
public:
    explicit CtrlIndex(const std::vector<CtrlRegel>& tabel);
    // The ranges of a code, compared without regard to case; empty when it has none.
    const std::vector<CtrlRegel>& bereiken(const QString& sCode) const;

private:
    std::vector<std::pair<QString, std::vector<CtrlRegel>>> codes;
};

// The adjustment text for value v of an element: among the ranges of that code (ignoring case)
// with MIN ≤ v ≤ MAX, v rounded to 2 decimals as shown, the lowest TABEL; its AANPASSING as
// "0.00", or " _ " when none matches or it is 0.
QString ZoekAanpassing(const CtrlIndex& tabel, const QString& sCode, double v);
QString ZoekAanpassing(const std::vector<CtrlRegel>& tabel, const QString& sCode, double v);

// One line of the computation window.
struct AanpasRij {
    QString naam; // caption of the row ("NO3 -", … "Gem EC")
    QString code; // code on the command line ("NO3", … "PH", "EC")
    QString analyse;
    QString aanpassing;
    QString streef;
};
// The 19 lines for one analysis.
std::vector<AanpasRij> ToonAanpassingen(const Aanpasregel& r, const CtrlIndex& tabel, const Streefcijfers& streef);
std::vector<AanpasRij> ToonAanpassingen(const Aanpasregel& r, const std::vector<CtrlRegel>& tabel,
                                        const Streefcijfers& streef);

// Number of register rows of that crop (ignoring case) and date.
std::optional<int> TelAnalyses(Database& db, const QString& sGewas, const QDate& datum, QString& fout);
// Deletes them in one transaction; returns how many went, or nullopt (nothing deleted) on failure.
std::optional<int> VerwijderAnalyses(Database& db, const QString& sGewas, const QDate& datum, QString& fout);
