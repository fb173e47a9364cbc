#pragma once
// Lock files of crops in use: locks/<crop>.$$$ in the program folder, held with an exclusive
// non-blocking OS lock while the crop is active. The file stays when the lock is released.
// Another running copy (another process) cannot take a crop that is held.
#include <QString>

class Meldingen;

class GewasLock {
public:
    explicit GewasLock(QString sProgrammaMap);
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
    bool houdtLock() const { return iLockFile >= 0; }
    // Path of the lock file of a crop.
    QString lockPad(const QString& cGewas) const;

    // Crop name as a file name: upper case, ASCII letters and digits kept, every other byte
    // percent-encoded, so different crops never share a file ("A/B" is A%2FB, "A_B" is A%5FB).
    static QString VeiligeBestandsnaam(const QString& cGewas);

private:
    QString sMap;
    QString sGewas;
    int iLockFile = -1;
};
