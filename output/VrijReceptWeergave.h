#pragma once
// What the window "Vrij recept" shows and its printed page carry, as texts: the free recipe per
// tank in the units and steps of the standard recipe, per element wanted, delivered and the
// difference, the cost, the reasons, the recipe check, and the standard recipe beside it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "VrijRecept.h"

struct VrijReceptWeergave {
    struct ReceptRij {
        QString bak, product, hoeveelheid, dosering;
        bool groep = false; // a group heading ("Vloeibare Meststoffen:")
    };
    struct ElementRij {
        QString element, prioriteit, gewenst, geleverd, verschil, procent, eenheid;
        bool buiten = false;
    };
    QString gewas, datum, bakgrootte, concentratie;
    QString oordeel;
    bool geldig = false, moetGehaald = false;
    std::vector<ReceptRij> recept, standaard;
    std::vector<ElementRij> elementen;
    QStringList redenen;     // per element outside its tolerance
    QString kosten;          // empty without prices
    QStringList opmerkingen; // binding limits, products no tank takes, missing prices
    QStringList controle;    // the recipe check as text lines
};

VrijReceptWeergave MaakVrijReceptWeergave(const VrijeUitkomst& u,
                                          const std::vector<TMestStofRegel>& standaardRegels,
                                          const QString& gewas, const QDate& datum);
