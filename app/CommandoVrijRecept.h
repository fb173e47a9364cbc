#pragma once
// The free recipe for scripts: the question as JSON (the "vrij_recept" block of bereken's input)
// and the answer as JSON or text, shared by `bereken` and `optimaliseer`.
#include <QJsonObject>
#include <QString>
#include <vector>

#include "VrijRecept.h"

// {"producten": [N, ...], "prioriteiten": {"K": "moet", ...}, "toleranties": {"K": 1.5, ...},
//  "grenzen": [{"product": N, "vast": x, "maximum": y, "prijs": z}, ...]}; every key optional.
bool LeesVrijeKeuze(const QJsonObject& obj, VrijeKeuze& keuze, QString& fout);

QJsonObject VrijReceptJson(const VrijeUitkomst& u);
QString VrijReceptTekst(const VrijeUitkomst& u);
