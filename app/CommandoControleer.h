#pragma once
#include <QString>
#include <QStringList>

// `meststof controleer`: reads the whole database of the program folder (PRAGMA quick_check),
// read-only. Prints that it is sound (exit 0), or the damaged-database message naming the newest
// backup on standard error (exit 2). Returns the process exit status.
int CommandoControleer(const QStringList& args, const QString& programmaMap);
