#pragma once
#include <QString>
#include <QStringList>

// `meststof optimaliseer --gewas NAAM [--datum D] [--producten N,N,...] [--json]`: the free
// recipe of a stored set. args holds what follows the command word; returns the exit status.
int CommandoOptimaliseer(const QStringList& args, const QString& programmaMap);
