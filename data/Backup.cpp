/*
 * Copies the open SQLite database into a backup folder beside it, finds those copies again by name
 * and removes the oldest. MaakDagelijkseBackup first looks for a copy of the same date and
 * otherwise hands over to MaakBackup, which writes, syncs and renames the copy and then lets
 * RuimOp clear the surplus. The name pattern ties these together: it checks a new name, filters
 * the folder listing and yields the date.
 */
#include "Backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "Database.h"

namespace {

// Capture 1 is the date. A name ending in .sqlite.tmp does not match, so an unfinished copy is
// neither listed nor counted.
const QRegularExpression& BackupNaam() {
    static const QRegularExpression re(
        QStringLiteral("^Meststoffen-(\\d{4}-\\d{2}-\\d{2})-\\d{6}(-[A-Za-z0-9-]+)?\\.sqlite$"));
    return re;
}

// Forces the copy onto the disk before it gets its final name, so a power cut leaves either
// nothing or a whole backup.
bool SchrijfNaarSchijf(const QString& pad) {
    // fsync acts on the file, not on the descriptor that wrote it, so a new read-only descriptor
    // also flushes what SQLite wrote.
    const int fd = ::open(QFile::encodeName(pad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void RuimOp(const QString& sDatabaseBestand) {
    // The list runs newest first, so with nine backups indexes 7 and 8, the two oldest, go.
    const QStringList alle = Backups(sDatabaseBestand);
    for (int i = iBewaardeBackups; i < alle.size(); ++i)
        QFile::remove(alle[i]);
}

} // namespace

QString BackupMap(const QString& sDatabaseBestand) {
    return QFileInfo(sDatabaseBestand).absoluteDir().filePath(QStringLiteral("backup"));
}

QStringList Backups(const QString& sDatabaseBestand) {
    // A folder that does not exist yet simply gives an empty list.
    const QDir map(BackupMap(sDatabaseBestand));
    QStringList namen;
    for (const QString& n : map.entryList(QDir::Files))
        if (BackupNaam().match(n).hasMatch())
            namen << n;
    // The name starts with the date and time, so the name order is the time order.
    std::sort(namen.begin(), namen.end(), std::greater<>());
    QStringList res;
    for (const QString& n : namen)
        res << map.filePath(n);
    return res;
}

QString NieuwsteBackup(const QString& sDatabaseBestand) {
    const QStringList alle = Backups(sDatabaseBestand);
    return alle.isEmpty() ? QString() : alle.first();
}

bool MaakBackup(Database& db, const QDateTime& nu, const QString& sReden, QString& fout) {
    const QString bron = db.bestand();
    const QString map = BackupMap(bron);
    const QString naam = QStringLiteral("Meststoffen-%1%2.sqlite")
                             .arg(nu.toString(QStringLiteral("yyyy-MM-dd-HHmmss")),
                                  sReden.isEmpty() ? QString() : u'-' + sReden);
    // Refuses a reason with other characters, such as a space or slash, and an invalid nu, whose
    // text is empty. Such a copy would not be found again by Backups.
    if (!BackupNaam().match(naam).hasMatch()) {
        fout = QStringLiteral("Ongeldige naam voor een reservekopie: %1").arg(naam);
        return false;
    }
    const auto mislukt = [&](const QString& technisch, const QString& tijdelijk) {
        if (!tijdelijk.isEmpty())
            QFile::remove(tijdelijk);
        fout = Database::MetTechniek(
            QStringLiteral("Er kon geen reservekopie van de database worden gemaakt in %1. Het programma "
                           "werkt gewoon verder; zorg voor ruimte op de schijf.")
                .arg(QDir::toNativeSeparators(map)),
            technisch);
        return false;
    };
    if (!QDir().mkpath(map))
        return mislukt(QStringLiteral("map niet aan te maken"), {});
    const QString doel = QDir(map).filePath(naam);
    const QString tijdelijk = doel + QStringLiteral(".tmp");
    // VACUUM INTO fails when its target already exists with content.
    QFile::remove(tijdelijk); // left by a copy that was cut off
    // SQLite refuses VACUUM inside a transaction, so the caller may not have a Transactie open on
    // this connection.
    QSqlQuery q = db.createQuery();
    if (!q.prepare(QStringLiteral("VACUUM INTO ?")))
        return mislukt(q.lastError().text(), {});
    q.addBindValue(tijdelijk);
    if (!q.exec())
        return mislukt(q.lastError().text(), tijdelijk);
    q.finish();
    if (!SchrijfNaarSchijf(tijdelijk))
        return mislukt(QStringLiteral("fsync mislukt"), tijdelijk);
    // The rename within one folder replaces a file of the same name in one step, where
    // QFile::rename would refuse.
    if (std::rename(QFile::encodeName(tijdelijk).constData(), QFile::encodeName(doel).constData()) != 0)
        return mislukt(QStringLiteral("hernoemen mislukt"), tijdelijk);
    // Clearing comes last, so a failed copy does not cost an older backup.
    RuimOp(bron);
    return true;
}

bool MaakDagelijkseBackup(Database& db, const QDateTime& nu, QString& fout, bool* lGemaakt) {
    if (lGemaakt)
        *lGemaakt = false;
    // A copy made for a reason also counts for the day. The result is then true with lGemaakt
    // false.
    const QString vandaag = nu.toString(QStringLiteral("yyyy-MM-dd"));
    for (const QString& pad : Backups(db.bestand()))
        if (BackupNaam().match(QFileInfo(pad).fileName()).captured(1) == vandaag)
            return true;
    if (!MaakBackup(db, nu, {}, fout))
        return false;
    if (lGemaakt)
        *lGemaakt = true;
    return true;
}
