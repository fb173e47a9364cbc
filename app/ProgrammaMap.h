#pragma once
// Where the program keeps its files, and the first-start move of the data folder.
#include <QString>
#include <QStringList>

// The command line split into the program folder option and the rest.
struct Opdrachtregel {
    QString map;      // value of --map DIR (or --map=DIR); empty when not given
    QStringList rest; // everything else, the command word first
    QString fout;     // Dutch message when the options themselves are wrong
};

// Reads a leading `--map DIR` from the arguments (without the program name).
Opdrachtregel LeesOpdrachtregel(const QStringList& args);

// The first option of the window program's arguments (no command word) that is not one of the
// toolkit's own window options (-platform NAME, -style NAME, -reverse, ...), with one dash or two;
// empty when all are known. The value of a known option that takes one is skipped.
QString OnbekendeVensterOptie(const QStringList& rest);

// The program folder: --map, else MESTSTOF_MAP, else the executable's folder when it holds
// ADSData or ADSDataInstall, else the per-user data folder. Returns an absolute path.
QString BepaalProgrammaMap(const QString& optieMap, const QString& exeMap);

// Gives the per-user folder its own copy of the installed ADSDataInstall, so that the first
// start can move it into place there. The installed documents are not copied: the menus read them
// where they are installed, so an update's new documents show. Copies to a temporary name and
// renames, so an interrupted copy never looks like a data folder. Leaves a data folder (ADSData or
// ADSDataInstall) that exists alone.
bool ZaaiProgrammaMap(const QString& programmaMap, const QString& installBron, QString* fout = nullptr);

// Copies a folder tree; false (and nothing left behind) on any failure.
bool KopieerMap(const QString& van, const QString& naar);

// Where an installation keeps its pristine ADSDataInstall when the executable's own folder has
// none: <prefix>/share/meststof beside <prefix>/bin. Empty if there is none.
QString ZoekInstallatieBron(const QString& exeMap);

// The program folder of this run. The per-user folder is seeded at its first use; fout then holds
// a Dutch message when it could not be given its data (and the run cannot go on).
QString BereidProgrammaMap(const QString& optieMap, const QString& exeMap, QString* fout);
