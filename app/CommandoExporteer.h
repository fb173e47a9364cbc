#pragma once
// `meststof exporteer register|schema`: the drain register of a crop (optionally a date range), or
// one stored scheme's inputs with its recipe and the recipe's check, to CSV or xlsx.
#include <QString>
#include <QStringList>

int CommandoExporteer(const QStringList& args, const QString& programmaMap);
