/*
 * Replaces files as a whole and reads them up to a size limit, with failures put into Dutch
 * sentences. New content goes to a temporary file in the folder of the target, is forced to disk
 * and then renamed over it, so the target's name points at the old content or the new, not at a
 * half-written mix. Reading opens the file first and judges type and size on the open descriptor.
 * A write that was broken off can leave a temporary file behind; the last function recognises
 * those by the name pattern used when they are made, so the two must change together.
 */
#include "VeiligBestand.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Expects an errno value, which the caller must take before another system call overwrites it.
// Numbers without a sentence of their own are shown as they are.
QString SysteemFoutTekst(int iFout) {
    switch (iFout) {
    case ENOSPC:
        return QStringLiteral("De schijf is vol.");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("De schijfruimte voor deze gebruiker is op.");
#endif
    case EFBIG:
        return QStringLiteral("Het bestand wordt te groot voor de schijf.");
    case EACCES:
    case EPERM:
        return QStringLiteral("U hebt geen toestemming om hier te schrijven.");
    case EROFS:
        return QStringLiteral("De schijf is alleen-lezen.");
    case EIO:
        return QStringLiteral("De schijf meldt een lees- of schrijffout.");
    // The callers treat a missing file apart, so what remains is a create in a folder that is not
    // there.
    case ENOENT:
        return QStringLiteral("De map bestaat niet.");
    case ENOTDIR:
        return QStringLiteral("Een deel van het pad is geen map.");
    case EISDIR:
        return QStringLiteral("Er staat een map met die naam.");
    case ENAMETOOLONG:
        return QStringLiteral("De naam is te lang.");
    case EPIPE:
        return QStringLiteral("De ontvanger heeft de uitvoer gesloten.");
    case EBADF:
        return QStringLiteral("De uitvoer is niet geopend.");
    case ELOOP:
        return QStringLiteral("Het pad bevat te veel koppelingen.");
    default:
        return QStringLiteral("Systeemfout %1.").arg(iFout);
    }
}

namespace {

// The bytes live until the end of the full expression, so constData() may be used inside the
// system call but not kept in a pointer.
QByteArray Naam(const QString& pad) {
    return QFile::encodeName(pad);
}

// Returns false so that a caller can report and leave in one statement; waarom may be null.
bool Mislukt(QString* waarom, const QString& tekst) {
    if (waarom)
        *waarom = tekst;
    return false;
}

// Opens a new, unique file beside the target; -1 with errno set on failure.
int MaakTijdelijk(const QString& map, const QString& naam, QString& pad) {
    for (int poging = 0; poging < 20; ++poging) {
        // For MEST.INI and the number 255 the name is .MEST.INI.00000000000000ff.tmp. It must be
        // in the target's folder, because rename() cannot cross file systems.
        pad =
            QDir(map).filePath(QStringLiteral(".%1.%2.tmp")
                                   .arg(naam)
                                   .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        // O_EXCL refuses a name that exists, so no other file is overwritten; only that refusal
        // leads to another try. The mode 0666 is narrowed by the umask, which settles the
        // permissions of a file that is new.
        const int fd = ::open(Naam(pad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool SchrijfAlles(int fd, const QByteArray& inhoud) {
    const char* p = inhoud.constData();
    qint64 rest = inhoud.size();
    while (rest > 0) {
        // write() may take less than offered: of 10000 bytes with 4096 taken, the loop goes on
        // with the remaining 5904. An interrupted call is repeated, and empty content succeeds
        // without a call.
        const ssize_t n = ::write(fd, p, size_t(rest));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC; // nothing taken and no reason: the disk is full
            return false;
        }
        p += n;
        rest -= n;
    }
    return true;
}

} // namespace

// An empty result means there is no objection, which includes a file that does not exist yet.
// lstat() looks at the link itself, so a link is noticed before it is followed.
QString DoelBezwaar(const QString& sBestand, bool lKoppelingVolgen) {
    struct stat st {};
    const QByteArray pad = Naam(sBestand);
    if (::lstat(pad.constData(), &st) != 0)
        return errno == ENOENT ? QString() : SysteemFoutTekst(errno);
    if (S_ISLNK(st.st_mode)) {
        if (!lKoppelingVolgen)
            return QStringLiteral("Het is een koppeling naar een andere plaats, geen gewoon bestand.");
        if (::stat(pad.constData(), &st) != 0)
            return errno == ENOENT ? QString() : SysteemFoutTekst(errno);
    }
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("Er staat een map met die naam.");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("Het is geen gewoon bestand (maar bijvoorbeeld een apparaat of een pijp).");
    // The mode bits are tested as well because access() grants root writing even on a file with
    // mode 0444.
    if ((st.st_mode & 0222) == 0 || ::access(pad.constData(), W_OK) != 0)
        return QStringLiteral("Het bestand is alleen-lezen.");
    return {};
}

bool SchrijfBestandVeilig(const QString& sBestand, const QByteArray& inhoud, QString* waarom,
                          const SchrijfOpties& opties) {
    QString doel = QFileInfo(sBestand).absoluteFilePath();
    struct stat st {};
    bool lBestaat = false;
    if (::lstat(Naam(doel).constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            if (!opties.lKoppelingVolgen)
                return Mislukt(
                    waarom,
                    QStringLiteral("Het is een koppeling naar een andere plaats, geen gewoon bestand."));
            // The link is resolved first; renaming onto the link's own name would replace the link
            // and leave the file it points to unchanged.
            const QString naar = QFileInfo(doel).canonicalFilePath();
            if (naar.isEmpty())
                return Mislukt(waarom,
                               QStringLiteral("Het is een koppeling naar een bestand dat niet bestaat."));
            doel = naar;
            if (::stat(Naam(doel).constData(), &st) != 0)
                return Mislukt(waarom, SysteemFoutTekst(errno));
        }
        if (S_ISDIR(st.st_mode))
            return Mislukt(waarom, QStringLiteral("Er staat een map met die naam."));
        if (!S_ISREG(st.st_mode))
            return Mislukt(
                waarom,
                QStringLiteral("Het is geen gewoon bestand (maar bijvoorbeeld een apparaat of een pijp)."));
        // rename() needs write permission on the folder, not on the file, so without this test a
        // read-only file would simply be replaced.
        if (!opties.lAlleenLezenVervangen &&
            ((st.st_mode & 0222) == 0 || ::access(Naam(doel).constData(), W_OK) != 0))
            return Mislukt(waarom, QStringLiteral("Het bestand is alleen-lezen."));
        lBestaat = true;
    } else if (errno != ENOENT) {
        return Mislukt(waarom, SysteemFoutTekst(errno));
    }

    const QFileInfo fi(doel);
    const QString map = fi.absolutePath();
    QString tijdelijk;
    const int fd = MaakTijdelijk(map, fi.fileName(), tijdelijk);
    if (fd < 0)
        return Mislukt(waarom, SysteemFoutTekst(errno));
    // Takes the error number as an argument because close() and unlink() may change errno. lOpen
    // is false once close() has been called, since the number could by then belong to another open
    // file.
    const auto afbreken = [&](int iFout, bool lOpen) {
        if (lOpen)
            ::close(fd);
        ::unlink(Naam(tijdelijk).constData());
        return Mislukt(waarom, SysteemFoutTekst(iFout));
    };
    if (lBestaat) {
        // The new file takes the place of the old one: same permissions, and (for root) the same
        // owner, so that other accounts keep the access they had.
        if (::geteuid() == 0 && ::fchown(fd, st.st_uid, st.st_gid) != 0)
            return afbreken(errno, true);
        // Comes after fchown(), which can clear the setuid and setgid bits. The mask drops the
        // file type: 0100640 becomes 0640.
        if (::fchmod(fd, st.st_mode & 07777) != 0)
            return afbreken(errno, true);
    }
    if (!SchrijfAlles(fd, inhoud))
        return afbreken(errno, true);
    // The data must be on the disk before the name points at it; a full disk or a failing network
    // share may only tell here or at close.
    if (::fsync(fd) != 0)
        return afbreken(errno, true);
    if (::close(fd) != 0)
        return afbreken(errno, false);
    // On success the old content is replaced in one step and the temporary name is gone; on
    // failure the target is untouched.
    if (::rename(Naam(tijdelijk).constData(), Naam(doel).constData()) != 0)
        return afbreken(errno, false);
    // The rename itself reaches the disk with the folder; a failure here changes nothing anymore.
    const int dir = ::open(Naam(map).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

LeesUitkomst LeesBestandBegrensd(const QString& sBestand, qint64 iMaxGrootte, QByteArray& inhoud,
                                 QString* waarom) {
    // Emptied at the start, so outcomes other than Gelezen leave no content from an earlier call.
    inhoud.clear();
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type is checked right after.
    const int fd = ::open(Naam(sBestand).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file is an outcome of its own and leaves waarom unset.
        if (errno == ENOENT || errno == ENOTDIR)
            return LeesUitkomst::Ontbreekt;
        if (waarom)
            *waarom = SysteemFoutTekst(errno);
        return LeesUitkomst::Fout;
    }
    struct stat st {};
    // fstat() describes the file that was opened, even if the path has since come to point at
    // another one.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (waarom)
            *waarom = QStringLiteral("Het is geen gewoon bestand.");
        return LeesUitkomst::GeenGewoonBestand;
    }
    // Refuses a file already too large before memory is set aside for it. A size equal to the
    // limit is allowed.
    if (st.st_size > iMaxGrootte) {
        ::close(fd);
        if (waarom)
            *waarom = QStringLiteral("Het bestand is groter dan %1 kB.").arg(iMaxGrootte / 1024);
        return LeesUitkomst::TeGroot;
    }
    // Read at most one byte more than allowed: a file that grows meanwhile is still caught.
    inhoud.resize(qsizetype(std::min<qint64>(st.st_size, iMaxGrootte) + 1));
    qint64 gelezen = 0;
    // For a file of 100 bytes and a limit of 1000 the buffer is 101: one read gives 100, and the
    // next finds room for one byte and returns 0, the end. If the file grew, the buffer doubles to
    // 202 and onward, but not beyond 1001.
    while (gelezen < iMaxGrootte + 1) {
        if (gelezen == inhoud.size()) // grown since fstat
            inhoud.resize(qsizetype(std::min<qint64>(inhoud.size() * 2, iMaxGrootte + 1)));
        const ssize_t n = ::read(fd, inhoud.data() + gelezen, size_t(inhoud.size() - gelezen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved before close(), which may overwrite errno.
            const int e = errno;
            ::close(fd);
            inhoud.clear();
            if (waarom)
                *waarom = SysteemFoutTekst(e);
            return LeesUitkomst::Fout;
        }
        if (n == 0)
            break;
        gelezen += n;
    }
    ::close(fd);
    // Only the extra byte can bring the count above the limit, so the file grew after its size was
    // checked.
    if (gelezen > iMaxGrootte) {
        inhoud.clear();
        if (waarom)
            *waarom = QStringLiteral("Het bestand is groter dan %1 kB.").arg(iMaxGrootte / 1024);
        return LeesUitkomst::TeGroot;
    }
    // Cuts off the spare room, at least the one byte added to detect growth.
    inhoud.resize(qsizetype(gelezen));
    return LeesUitkomst::Gelezen;
}

bool SchrijfBestandAlsGewijzigd(const QString& sBestand, const QByteArray& inhoud, QString* waarom,
                                qint64 iMaxGrootte) {
    QByteArray oud;
    // Only a complete read with equal bytes skips the write, which also leaves the modification
    // time alone. A missing, unreadable or too large file goes on to the write, and waarom then
    // comes from there.
    if (LeesBestandBegrensd(sBestand, iMaxGrootte, oud) == LeesUitkomst::Gelezen && oud == inhoud)
        return true;
    return SchrijfBestandVeilig(sBestand, inhoud, waarom);
}

void RuimOudeTijdelijkeBestandenOp(const QString& sMap, int iOuderDanSeconden) {
    // Asks for a leading dot, a name, sixteen lower-case hex digits and .tmp, just as
    // MaakTijdelijk() builds them.
    static const QRegularExpression naam(QStringLiteral("^\\..+\\.[0-9a-f]{16}\\.tmp$"));
    // The age limit spares a temporary file that another process may still be writing: with 3600,
    // only files last changed more than an hour ago qualify.
    const QDateTime grens = QDateTime::currentDateTimeUtc().addSecs(-iOuderDanSeconden);
    // QDir::Hidden is needed because the names start with a dot. A file that cannot be removed is
    // passed over without a message.
    for (const QFileInfo& fi : QDir(sMap).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (naam.match(fi.fileName()).hasMatch() && !fi.isSymLink() && fi.lastModified().toUTC() < grens)
            QFile::remove(fi.absoluteFilePath());
}
