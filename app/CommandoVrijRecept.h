#pragma once
// The free recipe for scripts: the question as JSON (the "vrij_recept" block of bereken's input)
// and the answer as JSON or text, shared by `bereken` and `optimaliseer`.
#include <QJsonObject>
#include <QString>
#include <vector>

#include "MestStofRegel.h"
#include "VrijRecept.h"

class TfBereken;
struct Instellingen;
struct ControleUitkomst;

// {"producten": [N, ...], "prioriteiten": {"K": "moet", ...}, "toleranties": {"K": 1.5, ...},
//  "grenzen": [{"product": N, "vast": x, "maximum": y, "prijs": z}, ...]}; every key optional.
bool LeesVrijeKeuze(const QJsonObject& obj, VrijeKeuze& keuze, QString& fout);

// The whole answer of one run: the question made from the record, solved, its lines checked by
// the recipe check of the standard recipe. Without chosen products: those of the standard recipe.
struct VrijeUitkomst {
    VrijeVraag vraag;
    VrijAntwoord antwoord;
    std::vector<TMestStofRegel> regels;
    std::vector<ControleUitkomst> controle; // the tank check, empty without a valid answer
};
VrijeUitkomst BerekenVrijRecept(const TfBereken& rec, const Instellingen& inst, std::vector<VrijProduct> beschikbaar,
                                VrijeKeuze keuze, const std::vector<TMestStofRegel>& standaardRegels);

QJsonObject VrijReceptJson(const VrijeUitkomst& u);
QString VrijReceptTekst(const VrijeUitkomst& u);
