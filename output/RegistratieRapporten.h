#pragma once
// The reports of the analysis register and its companions: per report a plain struct that the
// window fills with what it shows, and a builder that lays it out. Nothing here reads the database.
#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "Rapport.h"
#include "RapportKop.h"

// The list of drain analyses (A4 landscape), more pages when needed.
struct TfPrintAnalyses {
    // Reg columns of the 19 number columns, in print order.
    static const QStringList& kolommen();
    // The 21 column captions, "Datum" and "Gewas" first.
    static const QStringList& kolomTitels();
    struct Regel {
        QDate datum;
        QString gewas;
        std::array<double, 19> waarden{}; // in kolommen() order
    };
    RapportKop kop; // title set by the register
    QDate van, tot;
    std::vector<Regel> regels;
};

// The analysis graph (A4 landscape, Arial): one picture.
struct TFPrintGrafiek {
    RapportKop kop;
    QString omschrijving; // which crop and period the graph shows, above the picture
    QString opmerking;    // analyses drawn unconverted (no measured EC), under the description
    QImage grafiek;
};

// One drain analysis as analysed and converted to the reference EC (A4 portrait).
struct TFPrintCalcEC {
    static const QStringList& rijTitels(); // "NO3-" … "Ec "
    RapportKop kop;
    QString datum, gewas;
    QString correctie; // the correction chosen: "Geen correctie", "Na correctie", "CL correctie"
    std::array<QString, 19> geanalyseerd, omgerekend;
    QString referentieEC; // as the spin field shows it
};

// The target figures (A4 portrait).
struct TfPrintStreef {
    static const QStringList& rijTitels(); // "NO3-" … "Mo", in the order of table Streef's columns
    RapportKop kop;
    QString gewas;
    std::array<QString, 15> waarden;
    QString streefEC;
};

// One analysis with the adjustment found per element and the target (A4 portrait).
struct TFPrintAanpas {
    RapportKop kop;
    QString datum, gewas;
    std::array<QString, 19> analyse, aanpassing, streef; // rows as TFPrintCalcEC::rijTitels()
};

// The control table: 14 blocks of ranges 1 to 7 (A4 portrait).
struct TFPrintMuttab {
    // The elements with a block, in print order (three to a row).
    static const QStringList& elementen();
    struct Bereik {
        QString min, max, aanpas; // empty when the table has no such range
    };
    RapportKop kop;
    std::array<std::array<Bereik, 7>, 14> blokken;
    // Fills the cells of one row of the control table: its code matched without regard to case,
    // its range number 1 to 7; any other code or number fills nothing.
    void zetBereik(const QString& sProdukt, int iTabel, double dMin, double dMax, double dAanpassing);
};

RapportDocument BouwRapport(const TfPrintAnalyses& r);
RapportDocument BouwRapport(const TFPrintGrafiek& r);
RapportDocument BouwRapport(const TFPrintCalcEC& r);
RapportDocument BouwRapport(const TfPrintStreef& r);
RapportDocument BouwRapport(const TFPrintAanpas& r);
RapportDocument BouwRapport(const TFPrintMuttab& r);

// "0.00" with a decimal comma, exact halves to the even neighbour.
QString RapportGetal(double d);
