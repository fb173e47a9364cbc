#pragma once
// `meststof invoer --gewas NAAM [--datum dd-mm-jjjj]`: a stored set of a crop as the JSON input that
// `meststof bereken` accepts (every record input and every setting, as the transfer of the working
// set derives them), so `invoer | bereken` gives the record of that scheme. Reads only.
#include <QDate>
#include <QString>
#include <QStringList>

int CommandoInvoer(const QStringList& args, const QString& programmaMap);

// A date as the screens show it (dd-mm-jjjj) or in ISO form (jjjj-mm-dd); null when neither.
QDate LeesDatumOptie(const QString& tekst);
