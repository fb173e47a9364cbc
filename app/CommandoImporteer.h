#pragma once
// `meststof importeer`: a laboratory's file into the drain register of a crop (or, with --proef,
// only the preview as text or JSON).
#include <QString>
#include <QStringList>

int CommandoImporteer(const QStringList& args, const QString& programmaMap);
