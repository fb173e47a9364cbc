#pragma once
// The program folder of a run and every file and folder the program keeps in it, named in this one
// place: the settings files, the data folder with the database and its backups, the lock files, the
// marker files, the export folder. Resolved once (at start, or per command) and handed down; no
// other code derives a path from the folder's name. The database choice (DatabaseKeuze.h) is read
// once per folder object and shared by its copies, so the connection, the crop locks and the
// commands of one run cannot see different choices.
#include <QString>
#include <memory>
#include <optional>

#include "DatabaseKeuze.h"

class TProgrammaMap {
public:
    TProgrammaMap() = default;
    // A folder given by its path (made absolute). Not explicit: a path string still reaches the
    // functions that take the folder object.
    TProgrammaMap(const QString& sMap); // NOLINT(google-explicit-constructor)
    TProgrammaMap(const char*) = delete;

    const QString& pad() const { return sMap; }
    bool leeg() const { return sMap.isEmpty(); }

    // A file or folder directly in the program folder.
    QString bestand(const QString& sNaam) const;
    QString iniBestand() const;         // MEST.INI
    QString navbarBestand() const;      // NAVBAR.INI
    QString grafiekBestand() const;     // Grafiek.bmp
    QString foutrapportBestand() const; // pOsdana.elf
    QString dataMap() const;            // ADSData
    QString installDataMap() const;     // ADSDataInstall
    QString databaseBestand() const;    // ADSData/Meststoffen.sqlite
    QString installDatabaseBestand() const; // ADSDataInstall/Meststoffen.sqlite
    QString locksMap() const;           // locks
    QString lockBestand(const QString& sVeiligeNaam) const; // locks/<name>.$$$
    QString informatieMap() const;      // Informatie

    // The marker files that switch modes of the program.
    enum class Markering { Debug, Werkbij, GeenAchtergrond, GeenWaarschuwing, PrintRtf };
    static QString MarkeringNaam(Markering m);
    bool heeftMarkering(Markering m) const;

    // Which database this folder uses; read at the first call, then the same answer for this
    // object and every copy of it. nullopt with fout (Dutch) when the choice cannot be used.
    std::optional<DatabaseKeuze> databaseKeuze(QString& fout) const;

private:
    struct Keuze {
        bool lGelezen = false;
        std::optional<DatabaseKeuze> keuze;
        QString sFout;
    };
    QString sMap;
    std::shared_ptr<Keuze> keuze = std::make_shared<Keuze>();
};
