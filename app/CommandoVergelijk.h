#pragma once
// `meststof vergelijk --gewas NAAM [--datum A] [--gewas2 NAAM] [--datum2 B] [--json]`: two stored
// schemes side by side (inputs, recipes, and which input group caused what), as text like the
// window, or as JSON. Reads only. Without dates: the crop's two newest schemes.
#include <QString>
#include <QStringList>

int CommandoVergelijk(const QStringList& args, const QString& programmaMap);
