#pragma once
// What the files of Database share: the sentences of its messages.
#include <QSqlError>
#include <QString>

namespace databaseintern {
// Where the user finds the newest backup of the file sPad, as a sentence starting on a new line.
QString BackupZin(const QString& sPad);
// The engine's own words (never translated), else the driver's.
QString Techniek(const QSqlError& fout);
// The damaged-database message for sPad, naming the newest backup, the technical text after it.
QString BeschadigdMelding(const QString& sPad, const QString& sTechnisch);
} // namespace databaseintern
