#pragma once
#include <QString>
#include <QStringList>

#include "ReceptTabel.h"

// `meststof recept --gewas NAME [--datum yyyy-mm-dd] [--pdf FILE]`: the recipe of a stored set.
// args holds what follows the command word; returns the process exit status.
int CommandoRecept(const QStringList& args, const QString& programmaMap);

// One recipe table as text, per tank with the overview's groups (lBakken false: the injection
// unit's two columns without tank headings).
QString ReceptAlsTekst(const TReceptTabel& tabel, bool lBakken = true);
