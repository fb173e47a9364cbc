#pragma once
// Backups of the database: consistent copies (VACUUM INTO) in ADSData/backup/ named
// Meststoffen-yyyy-MM-dd-HHmmss[-reden].sqlite, written to a temporary name and renamed into place.
// Only a database of this program is copied (its tables present), so a refused start never turns an
// empty or foreign file into a "backup" that pushes a good one out. Two pools, kept apart: the
// daily copies (no reden), of which the newest seven stay, and the copies before an upgrade, one
// per database version upgraded from, of which the newest three stay. A failed backup is a warning
// for the caller, never a stop.
#include <QDateTime>
#include <QString>
#include <QStringList>

class Database;

inline constexpr int iBewaardeBackups = 7;
inline constexpr int iBewaardeBackupsVoorBijwerken = 3;
// A temporary backup file untouched this long is left by a copy that was cut off (a kill, a power
// cut) and is removed at the next start; a copy in progress writes to it all the time.
inline constexpr int iOudeTijdelijkeBackupSeconden = 600;

// The backup folder next to a database file.
QString BackupMap(const QString& sDatabaseBestand);
// Backups of that database, newest first (by the date and time in their names).
QStringList Backups(const QString& sDatabaseBestand);
// Full path of the newest backup; empty when there is none.
QString NieuwsteBackup(const QString& sDatabaseBestand);

// Copies the open database now. sReden (letters, digits and "-") goes into the name, e.g.
// "voor-bijwerken". False with a Dutch fout when the copy could not be made; nothing partial is left.
bool MaakBackup(Database& db, const QDateTime& nu, const QString& sReden, QString& fout);
// The backup of the day: made only when no daily backup of that date exists yet. Temporary files
// of copies that were cut off are removed first. lGemaakt tells whether a copy was written.
bool MaakDagelijkseBackup(Database& db, const QDateTime& nu, QString& fout, bool* lGemaakt = nullptr);
// The copy before an upgrade from iVanVersie: made only when there is none for that version yet, so
// a start repeated while the upgrade runs again (or the marker file stays) adds no copies.
bool MaakBackupVoorBijwerken(Database& db, const QDateTime& nu, int iVanVersie, QString& fout,
                             bool* lGemaakt = nullptr);
// Removes temporary backup files untouched for iOudeTijdelijkeBackupSeconden.
void RuimTijdelijkeBackupsOp(const QString& sDatabaseBestand);
