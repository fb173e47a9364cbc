#pragma once
// The free recipe for scripts: the question as JSON (the "vrij_recept" block of bereken's input)
// and the answer as JSON or text, shared by `bereken` and `optimaliseer`.
#include <QJsonObject>
#include <QString>
#include <vector>

#include "VrijRecept.h"
#include "VrijReceptOpslag.h"

QJsonObject VrijReceptJson(const VrijeUitkomst& u);
QString VrijReceptTekst(const VrijeUitkomst& u);
