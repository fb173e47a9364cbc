#pragma once
// Where the program keeps its files, and the first-start move of the data folder.
#include <QString>
#include <QStringList>

// The command line split into the program folder option and the rest.
struct Opdrachtregel {
    QString map;          // value of --map DIR (or --map=DIR); empty when not given
    QStringList rest;     // everything else, the command word first
    QString fout;         // Dutch message when the options themselves are wrong
};

// Reads a leading `--map DIR` from the arguments (without the program name).
Opdrachtregel LeesOpdrachtregel(const QStringList& args);

// The program folder: --map, else MESTSTOF_MAP, else the executable's folder when it holds
// ADSData or ADSDataInstall, else the per-user data folder. Returns an absolute path.
QString BepaalProgrammaMap(const QString& optieMap, const QString& exeMap);

// Gives the per-user folder its own copy of the installed ADSDataInstall, so that the first
// start can move it into place there. Copies to a temporary name and renames, so an interrupted
// copy never looks like a data folder. Does nothing when ADSData or ADSDataInstall exists.
bool ZaaiProgrammaMap(const QString& programmaMap, const QString& installBron, QString* fout = nullptr);

// Copies a folder tree; false (and nothing left behind) on any failure.
bool KopieerMap(const QString& van, const QString& naar);

// Where an installation keeps its pristine ADSDataInstall when the executable's own folder has
// none: <prefix>/share/meststof beside <prefix>/bin, or the system data folders. Empty if none.
QString ZoekInstallatieBron(const QString& exeMap);
