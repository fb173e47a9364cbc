#pragma once
#include <QString>
#include <QStringList>

// `meststof aanpassingen --gewas NAME [--datum yyyy-mm-dd]`: the computed adjustments of the
// crop's registered analyses, as the computation window shows them; read-only.
int CommandoAanpassingen(const QStringList& args, const QString& programmaMap);
