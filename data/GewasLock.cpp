#include "GewasLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include "Meldingen.h"

GewasLock::GewasLock(QString sProgrammaMap) : sMap(std::move(sProgrammaMap)) {}

GewasLock::~GewasLock() { geefVrij(); }

QString GewasLock::VeiligeBestandsnaam(const QString& cGewas) {
    // Letters and digits stay; every other byte becomes %XX (the "%" itself too), so two crop names
    // never share a lock file and nothing can lead out of the folder or hide the file.
    const QByteArray utf8 = cGewas.trimmed().toUpper().toUtf8();
    if (utf8.isEmpty())
        return QStringLiteral("_");
    QByteArray uit = utf8.toPercentEncoding(QByteArray(), QByteArray(), '%');
    // toPercentEncoding leaves "-._~" as they are; encode them as well.
    QByteArray res;
    res.reserve(uit.size());
    for (const char c : uit) {
        if (c == '-' || c == '.' || c == '_' || c == '~')
            res += '%' + QByteArray(1, c).toHex().toUpper();
        else
            res += c;
    }
    // Keep the name well below the file-name limit; the hash keeps long names apart.
    if (res.size() > 200)
        res = res.left(100) + '~' + QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(res);
}

QString GewasLock::lockPad(const QString& cGewas) const {
    return QDir(sMap).filePath(QStringLiteral("locks/") + VeiligeBestandsnaam(cGewas) + QStringLiteral(".$$$"));
}

void GewasLock::geefVrij() {
    if (iLockFile >= 0)
        ::close(iLockFile); // closing the descriptor releases its lock; the file stays
    iLockFile = -1;
    sGewas.clear();
}

bool GewasLock::IsGewasInGebruik(const QString& cGewas, Meldingen& meldingen, const QString& sBezet) {
    const QString sNaam = cGewas.trimmed().toUpper();
    if (iLockFile >= 0 && VeiligeBestandsnaam(sGewas) == VeiligeBestandsnaam(sNaam))
        return false;

    const QString sPad = lockPad(sNaam);
    const QString sTekstGewas = cGewas;
    if (!QDir().mkpath(QDir(sMap).filePath(QStringLiteral("locks")))) {
        meldingen.fout(QStringLiteral("Kan de map locks niet aanmaken in %1.")
                           .arg(QDir::toNativeSeparators(sMap))
                           .toStdString());
        return true;
    }
    const QByteArray pad = QFile::encodeName(sPad);
    const int fd = ::open(pad.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        meldingen.fout(QStringLiteral("Kan het lockbestand %1 niet aanmaken.")
                           .arg(QDir::toNativeSeparators(sPad))
                           .toStdString());
        return true;
    }
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0; // the whole file
#ifdef F_OFD_SETLK
    // Locks of the open file itself: also two handles in one process exclude each other.
    const int rc = ::fcntl(fd, F_OFD_SETLK, &fl);
#else
    const int rc = ::fcntl(fd, F_SETLK, &fl);
#endif
    if (rc != 0) {
        ::close(fd);
        meldingen.fout((sBezet.isEmpty() ? "Gewas " + sTekstGewas +
                                               " is reeds in gebruik door een andere gebruiker. Selecteer een ander gewas."
                                         : sBezet.arg(sTekstGewas))
                           .toStdString());
        return true;
    }
    geefVrij();
    iLockFile = fd;
    sGewas = sNaam;
    return false;
}
