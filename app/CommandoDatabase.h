#pragma once
#include <QString>
#include <QStringList>

// `meststof database maken --database URL`: the schema and the install data in an empty
// PostgreSQL database (from the installed database, found beside the program or in installBron).
// `meststof database kopieer --van PAD/Meststoffen.sqlite --naar URL`: an SQLite database copied
// whole into an empty PostgreSQL database. Both in one transaction; both print per table the rows
// and the checksum, which are checked against the source before anything is kept. Refused (exit 2,
// nothing changed) for a database that already holds tables, a wrong URI or password, a file that
// is no database of this program. Returns the process exit status.
int CommandoDatabase(const QStringList& args, const QString& programmaMap, const QString& installBron);
