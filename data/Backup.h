#pragma once
// Backups of the database: consistent copies (VACUUM INTO) in ADSData/backup/ named
// Meststoffen-yyyy-MM-dd-HHmmss[-reden].sqlite, written to a temporary name and renamed into place;
// only the newest seven are kept. A failed backup is a warning for the caller, never a stop.
#include <QDateTime>
#include <QString>
#include <QStringList>

class Database;

inline constexpr int iBewaardeBackups = 7;

// The backup folder next to a database file.
QString BackupMap(const QString& sDatabaseBestand);
// Backups of that database, newest first (by the date and time in their names).
QStringList Backups(const QString& sDatabaseBestand);
// Full path of the newest backup; empty when there is none.
QString NieuwsteBackup(const QString& sDatabaseBestand);

// Copies the open database now. sReden (letters, digits and "-") goes into the name, e.g.
// "voor-bijwerken". False with a Dutch fout when the copy could not be made; nothing partial is left.
bool MaakBackup(Database& db, const QDateTime& nu, const QString& sReden, QString& fout);
// The backup of the day: made only when no backup of that date exists yet. lGemaakt tells whether
// a copy was written.
bool MaakDagelijkseBackup(Database& db, const QDateTime& nu, QString& fout, bool* lGemaakt = nullptr);
