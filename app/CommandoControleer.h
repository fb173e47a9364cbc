#pragma once
#include <QString>
#include <QStringList>

// `meststof controleer`: reads the whole database of the program folder (PRAGMA quick_check),
// read-only. Prints that it is sound (exit 0), or the damaged-database message naming the newest
// backup on standard error (exit 2). On a shared PostgreSQL database: the server, the schema
// version and step counter against the program's, the role's rights on every table and the crops
// held and by whom; exit 2 on any problem; `--json` gives the same as one JSON object for
// monitoring. Returns the process exit status.
int CommandoControleer(const QStringList& args, const QString& programmaMap);
