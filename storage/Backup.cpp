#include "Backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Database.h"
#include "VeiligBestand.h"

namespace {

const QRegularExpression& BackupNaam() {
    static const QRegularExpression re(
        QStringLiteral("^Meststoffen-(\\d{4}-\\d{2}-\\d{2})-\\d{6}(-[A-Za-z0-9-]+)?\\.sqlite$"));
    return re;
}

// Forces the copy onto the disk before it gets its final name, so a power cut leaves either
// nothing or a whole backup.
bool SchrijfNaarSchijf(const QString& pad) {
    const int fd = ::open(QFile::encodeName(pad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int e = errno;
    ::close(fd);
    errno = e;
    return ok;
}

bool IsDagelijks(const QString& pad) {
    return BackupNaam().match(QFileInfo(pad).fileName()).captured(2).isEmpty();
}

// Each pool keeps its own newest copies; a copy of one pool never pushes out one of the other.
void RuimOp(const QString& sDatabaseBestand) {
    int iDagelijks = 0, iOverig = 0;
    for (const QString& pad : Backups(sDatabaseBestand)) {
        const bool lDagelijks = IsDagelijks(pad);
        const int n = lDagelijks ? ++iDagelijks : ++iOverig;
        if (n > (lDagelijks ? iBewaardeBackups : iBewaardeBackupsVoorBijwerken))
            QFile::remove(pad);
    }
}

// The tables every database of this program has; an empty or foreign file is not worth a copy.
bool IsEigenDatabase(const Database& db) {
    for (const char* tabel : {"Adres", "Gewas", "History", "Sg"})
        if (!db.heeftTabel(QLatin1String(tabel)))
            return false;
    return true;
}

const QRegularExpression& TijdelijkeNaam() {
    static const QRegularExpression re(
        QStringLiteral("^Meststoffen-.*\\.sqlite\\.tmp(-journal|-wal|-shm)?$"));
    return re;
}

} // namespace

QString BackupMap(const QString& sDatabaseBestand) {
    return QFileInfo(sDatabaseBestand).absoluteDir().filePath(QStringLiteral("backup"));
}

QStringList Backups(const QString& sDatabaseBestand) {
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
    if (!BackupNaam().match(naam).hasMatch()) {
        fout = QStringLiteral("Ongeldige naam voor een reservekopie: %1").arg(naam);
        return false;
    }
    const QString mapTekst = QDir::toNativeSeparators(map);
    // Says what really failed: no right to write in the folder, a full disk, or the engine's error.
    const auto mislukt = [&](const QString& waarom, const QString& tijdelijk) {
        if (!tijdelijk.isEmpty())
            QFile::remove(tijdelijk);
        fout = QStringLiteral("Er kon geen reservekopie van de database worden gemaakt in %1. Het programma "
                              "werkt gewoon verder.\n%2")
                   .arg(mapTekst, waarom);
        return false;
    };
    const auto geenSchrijfrecht = [&] {
        return QStringLiteral(
                   "U mag niet schrijven in de map %1 (die is van een andere gebruiker of alleen-lezen). "
                   "Vraag de eigenaar van de map die voor iedereen beschrijfbaar te maken.")
            .arg(mapTekst);
    };
    const auto sqlFout = [&](const QSqlError& e) {
        if (Database::Soort(e) == Database::FoutSoort::SchijfVol)
            return Database::MetTechniek(QStringLiteral("De schijf is vol; zorg voor ruimte op de schijf."),
                                         e.text());
        if (!QFileInfo(map).isWritable())
            return geenSchrijfrecht();
        return Database::MetTechniek(QStringLiteral("De database kon niet worden gekopieerd."), e.text());
    };
    if (!IsEigenDatabase(db)) {
        fout = QStringLiteral("Er is geen reservekopie gemaakt: het bestand %1 is geen database van dit "
                              "programma. De bestaande reservekopieën blijven bewaard.")
                   .arg(QDir::toNativeSeparators(bron));
        return false;
    }
    const bool lNieuweMap = !QFileInfo::exists(map);
    if (!QDir().mkpath(map))
        return mislukt(QFileInfo(QFileInfo(map).absolutePath()).isWritable()
                           ? QStringLiteral("De map kan niet worden aangemaakt.")
                           : QStringLiteral("U mag niet schrijven in de map %1.")
                                 .arg(QDir::toNativeSeparators(QFileInfo(map).absolutePath())),
                       {});
    // A program folder may be shared by several accounts: each must be able to add its copy and to
    // let the oldest go, whatever the umask of the one who made the folder (not sticky, or the
    // oldest copies of another account would stay forever). Only the owner can; others find it so.
    if (lNieuweMap || QFileInfo(map).ownerId() == ::geteuid())
        ::chmod(QFile::encodeName(map).constData(), 0777);
    if (!QFileInfo(map).isWritable() && ::access(QFile::encodeName(map).constData(), W_OK) != 0)
        return mislukt(geenSchrijfrecht(), {});
    const QString doel = QDir(map).filePath(naam);
    const QString tijdelijk = doel + QStringLiteral(".tmp");
    QFile::remove(tijdelijk); // left by a copy that was cut off
    QSqlQuery q = db.createQuery();
    if (!q.prepare(QStringLiteral("VACUUM INTO ?")))
        return mislukt(sqlFout(q.lastError()), {});
    q.addBindValue(tijdelijk);
    if (!q.exec())
        return mislukt(sqlFout(q.lastError()), tijdelijk);
    q.finish();
    if (!SchrijfNaarSchijf(tijdelijk))
        return mislukt(SysteemFoutTekst(errno), tijdelijk);
    if (std::rename(QFile::encodeName(tijdelijk).constData(), QFile::encodeName(doel).constData()) != 0)
        return mislukt(SysteemFoutTekst(errno), tijdelijk);
    RuimOp(bron);
    return true;
}

void RuimTijdelijkeBackupsOp(const QString& sDatabaseBestand) {
    const QDir map(BackupMap(sDatabaseBestand));
    const QDateTime grens = QDateTime::currentDateTimeUtc().addSecs(-iOudeTijdelijkeBackupSeconden);
    for (const QFileInfo& fi : map.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (TijdelijkeNaam().match(fi.fileName()).hasMatch() && !fi.isSymLink() &&
            fi.lastModified().toUTC() < grens)
            QFile::remove(fi.absoluteFilePath());
}

bool MaakDagelijkseBackup(Database& db, const QDateTime& nu, QString& fout, bool* lGemaakt) {
    if (lGemaakt)
        *lGemaakt = false;
    RuimTijdelijkeBackupsOp(db.bestand());
    const QString vandaag = nu.toString(QStringLiteral("yyyy-MM-dd"));
    for (const QString& pad : Backups(db.bestand()))
        if (IsDagelijks(pad) && BackupNaam().match(QFileInfo(pad).fileName()).captured(1) == vandaag)
            return true;
    if (!MaakBackup(db, nu, {}, fout))
        return false;
    if (lGemaakt)
        *lGemaakt = true;
    return true;
}

bool MaakBackupVoorBijwerken(Database& db, const QDateTime& nu, int iVanVersie, QString& fout,
                             bool* lGemaakt) {
    if (lGemaakt)
        *lGemaakt = false;
    const QString reden = QStringLiteral("voor-bijwerken-%1").arg(qMax(0, iVanVersie));
    for (const QString& pad : Backups(db.bestand()))
        if (BackupNaam().match(QFileInfo(pad).fileName()).captured(2) == u'-' + reden)
            return true;
    if (!MaakBackup(db, nu, reden, fout))
        return false;
    if (lGemaakt)
        *lGemaakt = true;
    return true;
}
