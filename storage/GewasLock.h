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

// Who holds a crop's lock on a shared database: the server session and how it named itself
// (program, workstation and user; the lock connection adds the moment the crop was taken).
struct GewasHouder {
    qint64 pid = 0;
    QString sWerkplek, sGebruiker, sSinds; // empty when the session did not say
};
// The holder of cGewas on db (a PostgreSQL connection); nullopt when no session holds it or the
// server cannot be asked.
std::optional<GewasHouder> ZoekGewasHouder(Database& db, const QString& cGewas);
// How a connection of this program names itself on the server (application_name): the program,
// this workstation and its user, and for a crop's lock connection the moment the lock was taken.
QString SessieNaam(bool lGewasLock);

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

    // True when any crop of the program folder is held by a running copy (a lock file of locks/
    // locked): the database is in use and must not be swapped underneath it. sEigenGewas: the crop
    // this copy holds itself, left out.
    static bool EenGewasInGebruik(const QString& sProgrammaMap, const QString& sEigenGewas = {});
    // What the user is told when another copy holds cGewas: sBezet ("%1": the crop) when given,
    // else the standard sentence. The one place this message is made.
    static QString InGebruikMelding(const QString& cGewas, const QString& sBezet = {});

    // Crop name as a file name: upper case, ASCII letters and digits kept, every other byte
    // percent-encoded, so different crops never share a file ("A/B" is A%2FB, "A_B" is A%5FB).
    static QString VeiligeBestandsnaam(const QString& cGewas);

private:
    // The advisory lock of sNaam on the lock connection: true when taken, false when another
    // session holds it; nullopt (with sFout) when the server cannot be asked.
    std::optional<bool> neemAdvies(const QString& sNaam, QString& sFout);
    // The lock of sNaam taken on the server (PostgreSQL) or in its lock file; false (with the
    // message shown) when it is held elsewhere or cannot be taken. The lock held before stays then.
    bool neemServerLock(const QString& sNaam, const QString& cGewas, Meldingen& meldingen, const QString& sBezet);
    bool neemLockBestand(const QString& sNaam, const QString& cGewas, Meldingen& meldingen, const QString& sBezet);
    // The lock file opened for writing (made when missing, open to every account); -1 with the
    // message shown when it cannot be, or another account holds it.
    int openLockBestand(const QString& sPad, const QString& cGewas, Meldingen& meldingen, const QString& sBezet);
    // "\nIn gebruik op ...": who holds sNaam's lock, as its session names itself; empty when
    // the server does not say.
    QString HouderZin(const QString& sNaam);
    TProgrammaMap oMap;
    QString sGewas;
    QString sVerloren; // the crop whose lock went with a lost connection, until taken again
    bool lVerliesGemeld = false;
    int iLockFile = -1;
    bool lAdvies = false;
    std::unique_ptr<Database> lockDb;
};
