#pragma once
#include <QString>
#include <QStringList>

// `meststof omrekenen --gewas NAAM --datum jjjj-mm-dd [--ec GETAL]`: the register rows of that crop
// and date converted to the reference EC, read-only. Returns the process exit status.
int CommandoOmrekenen(const QStringList& args, const QString& programmaMap);
