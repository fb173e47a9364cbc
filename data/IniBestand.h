#pragma once
// MEST.INI in the program folder, section "REKENPROG". Read and written anew on every call.
// Values are kept verbatim ("2,35" stays "2,35"); every other section, line and comment survives a
// write unchanged; lines that are no "key=value" are tolerated. A write replaces the file at once
// (temporary file + rename), so an interrupted write never leaves half a file.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

QString IniPad(const QString& sProgrammaMap);

// The value of sSleutel (compared without regard to case), or sStandaard when the file, the
// section or the key is missing.
QString LeesIniWaarde(const QString& sProgrammaMap, const QString& sSleutel, const QString& sStandaard);
// False when the file cannot be written, or when key or value would break the line format
// (line breaks, a key with "=" or starting with "[" or ";"); the old file then stays as it was and
// fout (when given) gets a Dutch message with the technical cause on its own line.
bool SchrijfIniWaarde(const QString& sProgrammaMap, const QString& sSleutel, const QString& sWaarde,
                      QString* fout = nullptr);

// Writes one block of the new file to the temporary file; false when it was not written whole.
// The default writes to the device and checks the count; tests pass one that fails part-way.
using BlokSchrijver = std::function<bool(QIODevice& doel, const QByteArray& blok)>;

// Replaces sBestand by inhoud: written to a temporary file, every block and the final flush
// checked, then renamed over the old file. On any failure the old file is untouched and fout gets
// a Dutch message naming the file.
bool SchrijfBestandVeilig(const QString& sBestand, const QList<QByteArray>& blokken, QString* fout = nullptr,
                          const BlokSchrijver& schrijf = {});

// The same for any section and file, for other settings files.
QString LeesIniSectieWaarde(const QString& sBestand, const QString& sSectie, const QString& sSleutel,
                            const QString& sStandaard);
bool SchrijfIniSectieWaarde(const QString& sBestand, const QString& sSectie, const QString& sSleutel,
                            const QString& sWaarde, QString* fout = nullptr,
                            const BlokSchrijver& schrijf = {});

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
