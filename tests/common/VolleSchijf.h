#pragma once
// A real full disk for tests: a small tmpfs mounted over a temporary folder and filled to the last
// byte. Mounting needs root (as in CI); elsewhere koppel() says why, for QSKIP. Unmounted when the
// object goes.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class VolleSchijf {
public:
    VolleSchijf() = default;
    VolleSchijf(const VolleSchijf&) = delete;
    VolleSchijf& operator=(const VolleSchijf&) = delete;
    ~VolleSchijf() {
        if (lGekoppeld)
            ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }

    // Mounts a tmpfs of the given size; false with the reason when that is not allowed here.
    bool koppel(QString& waarom, const char* grootte = "size=1m") {
        if (!dir.isValid()) {
            waarom = QStringLiteral("no temporary folder");
            return false;
        }
        if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    grootte) != 0) {
            waarom = QStringLiteral("mounting a tmpfs is not allowed here (%1); it needs root")
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        lGekoppeld = true;
        return true;
    }

    QString pad() const { return dir.path(); }
    QString bestand(const QString& naam) const { return QDir(dir.path()).filePath(naam); }

    // Fills the file system until a write fails for want of space; true when it is full.
    bool vul() {
        const int fd = ::open(QFile::encodeName(bestand(QStringLiteral(".vulling"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        static const char blok[4096] = {};
        while (::write(fd, blok, sizeof blok) > 0) {
        }
        while (::write(fd, blok, 1) > 0) {
        }
        const bool lVol = errno == ENOSPC;
        ::close(fd);
        return lVol;
    }

    // Makes room again (the filler removed).
    void maakRuimte() { ::unlink(QFile::encodeName(bestand(QStringLiteral(".vulling"))).constData()); }

private:
    QTemporaryDir dir;
    bool lGekoppeld = false;
};
