#pragma once
// Lock files of crops in use: locks/<crop>.$$$ in the program folder, held with an exclusive
// non-blocking OS lock while the crop is active. The file stays when the lock is released.
// Another running copy (another process) cannot take a crop that is held. The folder may be shared
// by several accounts: locks/ is made sticky and open to all (1777), each lock file 0666, set
// explicitly rather than left to the umask, so every account can take and test every lock.
//
// With a shared PostgreSQL database (DatabaseKeuze.h) the lock is a session advisory lock on a
// connection of the lock's own, keyed by GewasSleutel: workstations with different program folders
// exclude each other, and the server frees the crops of a workstation whose connection ends (a
// crash, or a vanished machine within a minute through TCP keepalive).
#include <QString>

#include "TProgrammaMap.h"
#include <memory>
#include <optional>

class Database;
class Meldingen;

class GewasLock {
public:
    explicit GewasLock(TProgrammaMap map);
    ~GewasLock(); // releases the lock held
    GewasLock(const GewasLock&) = delete;
    GewasLock& operator=(const GewasLock&) = delete;

    // True when another copy holds cGewas (after telling the user; the lock held before is kept).
    // False when this copy now holds the lock of cGewas (the lock held before is released).
    // sBezet, when given, is what the user is told when another copy holds it ("%1": the crop).
    bool IsGewasInGebruik(const QString& cGewas, Meldingen& meldingen, const QString& sBezet = {});
    // Releases the lock held, if any; errors ignored.
    void geefVrij();

    // The crop whose lock is held (upper case); empty when none.
    QString gewas() const { return sGewas; }
    bool houdtLock() const { return iLockFile >= 0 || lAdvies; }
    // Whether the lock is still held. PostgreSQL: after a lost connection the lock is taken again on
    // a new one; when that fails the user is told once (the crop is then not held: stop writing).
    // A file lock is always still held.
    bool nogGeldig(Meldingen& meldingen);

    // Key of a crop's advisory lock: the first 8 bytes of the SHA-256 of the trimmed, upper-cased
    // name (UTF-8), big-endian, as a signed 64-bit number. Stable across machines and versions.
    static qint64 GewasSleutel(const QString& cGewas);
    // Path of the lock file of a crop.
    QString lockPad(const QString& cGewas) const;

    // Crop name as a file name: upper case, ASCII letters and digits kept, every other byte
    // percent-encoded, so different crops never share a file ("A/B" is A%2FB, "A_B" is A%5FB).
    static QString VeiligeBestandsnaam(const QString& cGewas);

private:
    // The advisory lock of sNaam on the lock connection: true when taken, false when another
    // session holds it; nullopt (with sFout) when the server cannot be asked.
    std::optional<bool> neemAdvies(const QString& sNaam, QString& sFout);
    TProgrammaMap oMap;
    QString sGewas;
    int iLockFile = -1;
    bool lAdvies = false;
    std::unique_ptr<Database> lockDb;
};
