#pragma once
// The overview path: everything the overview F6 shows, computed once, as plain data. The overview
// screen, the printed recipes and the command-line recipe all take this one result, so they
// cannot disagree.
#include <QDateTime>
#include <QString>
#include <string>
#include <vector>

#include "F6Weergave.h"
#include "ReceptControle.h"
#include "ReceptKosten.h"
#include "ReceptTabel.h"

class Werkset;

struct OverzichtGegevens {
    F6Weergave weergave;      // page titles, warning labels, drain cell, tank size and concentration
    F6Balans balans;          // the balance grid of page 1
    TReceptTabellen tabellen; // tBakvulling and tInjectieUnit, sorted
    // The recipes dissolved back against what was wanted: injection unit then tank (liquid), or the
    // tank alone (solid).
    std::vector<ControleUitkomst> controle;
    // What the recipes cost at the catalogue's prices of the set's date.
    ReceptKosten kosten;
    // Every result line of the run, in build order (the free recipe takes its products from them).
    std::vector<TMestStofRegel> regels;
    // The warnings on leaving page 1, in order (empty: none).
    std::vector<std::string> waarschuwingen;
    // What blinks while the timer runs (weergave.knipperTimerAan): the nitric-acid warning of page
    // 2, the two tank-page warnings, the drain cell with its message.
    bool knipperSalpeter = false, knipperNitraat = false, knipperDrain = false;

    // The water mix the run used (after the drain cap) and the EC it brings before fertilising.
    double VOORREGELING = 0;
    int VOORREGELING_KEUZE = 0;
    double BRONWATER = 0, OPPVLWATER = 0, MAXDRAIN = 0, REGENWATER = 0;

    int iSoortProgramma = 1; // 1 liquid products, 2 solid products present
    QDateTime moment;        // time of the calculation
    QString gewas;           // the active crop
    QDate datum;             // date of its set
    QString historieMelding; // empty for today's set
    QString opmerking;       // the crop-adjustment remark

    bool vloeibaar() const { return iSoortProgramma == 1; }
};

// Reloads the working set (LaadGewas(2)), hands the main window's big-bag request to the record,
// recomputes the water mix from the stored set (mode VOORREGELING_KEUZE, the waters above 0.01),
// runs the calculation once (with its big-bag repeat) and builds the overview from it.
// lLaden false skips the reload (the set is already on the screens). meldingen, when given, hears
// the run's messages instead of the working set's own (a page that refreshes on its own must not
// open a message box each time).
class Meldingen;
OverzichtGegevens BerekenOverzicht(Werkset& ws, bool lLaden = true, Meldingen* meldingen = nullptr);
