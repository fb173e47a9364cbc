/*
 * Derives the program's file and folder paths from one root folder, and remembers which database
 * was chosen. The path methods go through bestand and only compose names; heeftMarkering is the
 * one that looks on disk itself.
 */
#include "TProgrammaMap.h"

#include <QDir>
#include <QFileInfo>

// An empty path stays empty, since QDir would otherwise turn it into the current folder.
TProgrammaMap::TProgrammaMap(const QString& sPad) : sMap(sPad.isEmpty() ? QString() : QDir(sPad).absolutePath()) {}

QString TProgrammaMap::bestand(const QString& sNaam) const { return QDir(sMap).filePath(sNaam); }
QString TProgrammaMap::iniBestand() const { return bestand(QStringLiteral("MEST.INI")); }
QString TProgrammaMap::navbarBestand() const { return bestand(QStringLiteral("NAVBAR.INI")); }
QString TProgrammaMap::grafiekBestand() const { return bestand(QStringLiteral("Grafiek.bmp")); }
QString TProgrammaMap::foutrapportBestand() const { return bestand(QStringLiteral("pOsdana.elf")); }
QString TProgrammaMap::dataMap() const { return bestand(QStringLiteral("ADSData")); }
QString TProgrammaMap::installDataMap() const { return bestand(QStringLiteral("ADSDataInstall")); }
QString TProgrammaMap::databaseBestand() const { return bestand(QStringLiteral("ADSData/Meststoffen.sqlite")); }
QString TProgrammaMap::installDatabaseBestand() const {
    return bestand(QStringLiteral("ADSDataInstall/Meststoffen.sqlite"));
}
QString TProgrammaMap::locksMap() const { return bestand(QStringLiteral("locks")); }
// The name is inserted unchanged, so the caller must already have made it fit for a file name.
QString TProgrammaMap::lockBestand(const QString& sVeiligeNaam) const {
    return bestand(QStringLiteral("locks/") + sVeiligeNaam + QStringLiteral(".$$$"));
}
QString TProgrammaMap::informatieMap() const { return bestand(QStringLiteral("Informatie")); }

QString TProgrammaMap::MarkeringNaam(Markering m) {
    switch (m) {
    case Markering::Debug: return QStringLiteral("debug.$$$");
    case Markering::Werkbij: return QStringLiteral("WERKBIJ.$$$");
    case Markering::GeenAchtergrond: return QStringLiteral("NOBACKGROUND");
    case Markering::GeenWaarschuwing: return QStringLiteral("NOWARNING");
    case Markering::PrintRtf: return QStringLiteral("PRINTRTF.$$$");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

bool TProgrammaMap::heeftMarkering(Markering m) const { return QFileInfo::exists(bestand(MarkeringNaam(m))); }

std::optional<DatabaseKeuze> TProgrammaMap::databaseKeuze(QString& fout) const {
    // Determined at the first call and then kept, failure included: later calls return the same
    // result and message without trying again. fout is left alone on success.
    if (!keuze->lGelezen) {
        keuze->keuze = BepaalDatabaseKeuze(*this, keuze->sFout);
        keuze->lGelezen = true;
    }
    if (!keuze->keuze)
        fout = keuze->sFout;
    return keuze->keuze;
}
