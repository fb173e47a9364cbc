#pragma once
#include <QString>
#include <QStringList>

// `meststof recept --gewas NAME [--datum yyyy-mm-dd] [--pdf FILE]`: the recipe of a stored set.
// args holds what follows the command word; returns the process exit status.
int CommandoRecept(const QStringList& args, const QString& programmaMap);
