#pragma once
// MEST.INI in the program folder, section "REKENPROG". A settings file is read once (at its first
// look-up, or again when LaadIniBestand is called at the start of the program) and its values are
// kept in memory; a file larger than iMaxIniGrootte, or one that is no plain file, is not read and
// gives the defaults. Values are kept verbatim ("2,35" stays "2,35"); every other section, line
// and comment survives a write unchanged; lines that are no "key=value" are tolerated. A write
// happens only when the content changes, and replaces the file whole (VeiligBestand.h).
#include <QByteArray>
#include <QString>

#include "TProgrammaMap.h"

inline constexpr qint64 iMaxIniGrootte = 1 << 20;

QString IniPad(const TProgrammaMap& map);

// The value of sSleutel (compared without regard to case), or sStandaard when the file, the
// section or the key is missing.
QString LeesIniWaarde(const TProgrammaMap& map, const QString& sSleutel, const QString& sStandaard);
// False when the file cannot be written, or when key or value would break the line format
// (line breaks, a key with "=" or starting with "[" or ";"); the old file then stays as it was and
// fout (when given) gets a Dutch message with the technical cause on its own line.
bool SchrijfIniWaarde(const TProgrammaMap& map, const QString& sSleutel, const QString& sWaarde,
                      QString* fout = nullptr);

// (Re)reads a settings file into memory, as the start of the program does. Empty when the file
// was read or is missing; otherwise the Dutch message for the user (the defaults are used).
QString LaadIniBestand(const QString& sBestand);

// The same for any section and file, for other settings files.
QString LeesIniSectieWaarde(const QString& sBestand, const QString& sSectie, const QString& sSleutel,
                            const QString& sStandaard);
// The same, read from the file now and kept nowhere (the choice of database, made before the
// settings of the program are read).
QString LeesIniSectieWaardeVers(const QString& sBestand, const QString& sSectie, const QString& sSleutel,
                                const QString& sStandaard);
bool SchrijfIniSectieWaarde(const QString& sBestand, const QString& sSectie, const QString& sSleutel,
                            const QString& sWaarde, QString* fout = nullptr);

// Holds the program folder, for callers that pass one object around.
class IniBestand {
public:
    explicit IniBestand(QString sProgrammaMap) : sMap(std::move(sProgrammaMap)) {}
    QString LeesIniWaarde(const QString& sSleutel, const QString& sStandaard) const {
        return ::LeesIniWaarde(sMap, sSleutel, sStandaard);
    }
    bool SchrijfIniWaarde(const QString& sSleutel, const QString& sWaarde, QString* fout = nullptr) const {
        return ::SchrijfIniWaarde(sMap, sSleutel, sWaarde, fout);
    }
    const QString& programmaMap() const { return sMap; }

private:
    QString sMap;
};
