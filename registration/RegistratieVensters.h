#pragma once
// What the register's windows share: the database, the message service, the program folder and
// the main window's state they read. Modal windows are shown through toonModaal, so tests can
// look at a window instead of waiting for a user.
#include <QDate>
#include <QString>
#include <functional>

#include "Opstarten.h"
#include "PrintAanvraag.h"
#include "RapportKop.h"
#include "RegistratieRapporten.h"

class Database;
class Meldingen;
class QDialog;

struct RegistratieContext {
    RegistratieContext(Database& d, Meldingen& m, QString map, QString gewas, const bool& lControle,
                       bool lVloeibaarProgramma = false)
        : db(d), meldingen(m), sProgrammaMap(std::move(map)), sActiefGewas(std::move(gewas)),
          lRegControle(lControle), lVloeibaar(lVloeibaarProgramma) {}
    Database& db;
    Meldingen& meldingen;
    QString sProgrammaMap;
    QString sActiefGewas;
    const bool& lRegControle;
    bool lVloeibaar = false; // the program works with liquid products
    std::function<QDate()> vandaag = [] { return QDate::currentDate(); };
    std::function<int(QDialog&)> toonModaal; // empty: QDialog::exec
    int Toon(QDialog& d) const;

    // The main window's print options; reports go there with their PDF caption.
    PrintAanvraag FPrintAanvraag;
    QString cVersieString = QString::fromLatin1(::cVersieString);
    // "Vloeibare Meststoffen." or "Vaste Meststoffen.", the second title line of the reports.
    QString SoortRegel() const;
    // The common report header: the user's company data (table Adres), the supplier's logo and
    // contact line, the version, and this title.
    RapportKop Kop(const QString& sTitel) const;
    // Hands the report to the print options. The report is built afresh each time it is output,
    // with the print date of that moment, from data taken now.
    void Print(std::function<RapportDocument(const QDateTime&)> bouw, const QString& FReportPDFCaption) const;
    // One of the register's reports, filled by a window with what it shows.
    template <class R> void PrintRapport(R rapport, const QString& FReportPDFCaption) const {
        Print(
            [rapport](const QDateTime& nu) mutable {
                rapport.kop.printDatum = nu;
                return BouwRapport(rapport);
            },
            FReportPDFCaption);
    }
};

// Every report of the register goes to the viewer under this caption, for either kind of product.
inline const QString cRegistratiePdfTitel = QStringLiteral("Overzicht vaste meststoffen");

// Spin fields with a decimal comma: a typed full stop becomes a comma.
class QDoubleSpinBox;
void ZetECSpin(QDoubleSpinBox& spin);
