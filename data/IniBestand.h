#pragma once
// MEST.INI in the program folder, section "REKENPROG". Read and written anew on every call.
// Values are kept verbatim ("2,35" stays "2,35"); every other section, line and comment survives a
// write unchanged; lines that are no "key=value" are tolerated. A write replaces the file at once
// (temporary file + rename), so an interrupted write never leaves half a file.
#include <QString>

QString IniPad(const QString& sProgrammaMap);

// The value of sSleutel (compared without regard to case), or sStandaard when the file, the
// section or the key is missing.
QString LeesIniWaarde(const QString& sProgrammaMap, const QString& sSleutel, const QString& sStandaard);
// False when the file cannot be written, or when key or value would break the line format
// (line breaks, a key with "=" or starting with "[" or ";").
bool SchrijfIniWaarde(const QString& sProgrammaMap, const QString& sSleutel, const QString& sWaarde);

// The same for any section and file, for other settings files.
QString LeesIniSectieWaarde(const QString& sBestand, const QString& sSectie, const QString& sSleutel,
                            const QString& sStandaard);
bool SchrijfIniSectieWaarde(const QString& sBestand, const QString& sSectie, const QString& sSleutel,
                            const QString& sWaarde);

// Holds the program folder, for callers that pass one object around.
class IniBestand {
public:
    explicit IniBestand(QString sProgrammaMap) : sMap(std::move(sProgrammaMap)) {}
    QString LeesIniWaarde(const QString& sSleutel, const QString& sStandaard) const {
        return ::LeesIniWaarde(sMap, sSleutel, sStandaard);
    }
    bool SchrijfIniWaarde(const QString& sSleutel, const QString& sWaarde) const {
        return ::SchrijfIniWaarde(sMap, sSleutel, sWaarde);
    }
    const QString& programmaMap() const { return sMap; }

private:
    QString sMap;
};
