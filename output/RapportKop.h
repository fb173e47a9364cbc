#pragma once
// The header and footer every report shares: the supplier's logo, the user's company data, the
// title and print date on top; the supplier's contact line, the check line and the version below.
#include <QDateTime>
#include <QImage>
#include <QString>

#include "Rapport.h"

// What the deployment sets (MEST.INI section "LEVERANCIER"), with neutral defaults: the contact
// line of the report footers, the logo file (relative to the program folder) and the two support
// addresses the error report is mailed to.
struct LeverancierInstellingen {
    QString contactRegel;
    QString logoBestand;
    QString supportEmail;
    QString supportEmailCc;
    QImage logo; // loaded from logoBestand; the program icon when that is missing or unreadable
};
LeverancierInstellingen LeesLeverancierInstellingen(const QString& sProgrammaMap);

struct RapportKop {
    QString bedrijfsNaam, adres, postcode, woonplaats; // first row of table Adres
    QString titel;
    QDateTime printDatum = QDateTime::currentDateTime();
    QImage logo;
    QString contactRegel;
    bool controleerRegel = false; // "===>>CONTROLEER UW BEREKENING<<===" in the footer
    double contactPunten = 10;    // 8 or 10
    QString versie;               // printed after "Versie "
};

// Reads table Adres's first row and the deployment settings; the title and check line stay to
// the caller. Missing data leaves fields empty.
class Database;
RapportKop StandaardRapportKop(Database& db, const QString& sProgrammaMap, const QString& cVersieString);

inline constexpr double cKopHoogte = 96;  // report pixels of the header box
inline constexpr double cVoetHoogte = 64; // report pixels of the footer box

// Adds the header box at the top of the page; returns the y below it.
double VoegRapportKopToe(RapportPagina& pagina, const RapportKop& kop, double breedte);
// Adds the footer box with its bottom at `onderkant`.
void VoegRapportVoetToe(RapportPagina& pagina, const RapportKop& kop, double breedte, double onderkant);
