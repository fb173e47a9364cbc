/*
 * Splits off the program folder option, settles which folder a run works in and fills the per-user
 * folder on first use. BereidProgrammaMap ties this together: BepaalProgrammaMap picks the folder,
 * and if it is the per-user one, ZaaiProgrammaMap copies in the data that ZoekInstallatieBron
 * finds. The copy is built under a temporary name and renamed when complete, so the presence of a
 * data folder can serve as the sign that seeding is done. Failures come back as false or as a
 * Dutch message in fout; nothing is printed here.
 */
#include "ProgrammaMap.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include "VeiligBestand.h"

// Reads options only until the first other word. A repeated --map replaces the earlier one; an
// empty value is an error, and rest then stays empty.
Opdrachtregel LeesOpdrachtregel(const QStringList& args) {
    Opdrachtregel r;
    int i = 0;
    while (i < args.size()) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--map")) {
            if (i + 1 >= args.size() || args.at(i + 1).isEmpty()) {
                r.fout = QStringLiteral("De optie --map verwacht een map.");
                return r;
            }
            r.map = args.at(i + 1);
            i += 2;
        } else if (a.startsWith(QLatin1String("--map="))) {
            r.map = a.mid(6);
            if (r.map.isEmpty()) {
                r.fout = QStringLiteral("De optie --map verwacht een map.");
                return r;
            }
            ++i;
        } else {
            // A --map after this point is left in rest.
            break;
        }
    }
    r.rest = args.mid(i);
    return r;
}

QString OnbekendeVensterOptie(const QStringList& rest) {
    static const QStringList kMetWaarde{"platform", "platformpluginpath", "platformtheme", "plugin",
                                        "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                        "style", "stylesheet", "display", "geometry", "name", "title",
                                        "visual", "ncols", "cmap", "qmljsdebugger"};
    static const QStringList kZonderWaarde{"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (int i = 0; i < rest.size(); ++i) {
        const QString& a = rest.at(i);
        if (!a.startsWith(QLatin1Char('-')))
            continue;
        // Strips one or two dashes and anything from "=" on: "--platform=xcb" gives "platform". A
        // lone "-" gives an empty name and is returned as unknown.
        const QString naam = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1).section(u'=', 0, 0);
        if (kZonderWaarde.contains(naam))
            continue;
        if (!kMetWaarde.contains(naam))
            return a;
        // "-style fusion" uses two words, so the second is skipped; "-style=fusion" already holds
        // its value.
        if (!a.contains(u'='))
            ++i; // its value
    }
    return QString();
}

// Either name counts, because a seeded folder holds only ADSDataInstall until the first start
// moves it into place.
static bool HeeftDataMap(const QString& map) {
    QDir d(map);
    return d.exists(QStringLiteral("ADSData")) || d.exists(QStringLiteral("ADSDataInstall"));
}

QString BepaalProgrammaMap(const QString& optieMap, const QString& exeMap) {
    if (!optieMap.isEmpty())
        return QDir(optieMap).absolutePath();
    const QString omgeving = qEnvironmentVariable("MESTSTOF_MAP");
    if (!omgeving.isEmpty())
        return QDir(omgeving).absolutePath();
    if (!exeMap.isEmpty() && HeeftDataMap(exeMap))
        return QDir(exeMap).absolutePath();
    // Depends on the organisation and application names, which must be set beforehand.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// One file, read whole and written through the safe writer: a full disk fails the copy instead of
// leaving a short file that looks whole.
static bool KopieerBestand(const QString& van, const QString& naar) {
    QFile f(van);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // readAll returns what it got even when reading breaks off, so only the error state below
    // tells a short read from a whole file.
    const QByteArray inhoud = f.readAll();
    return f.error() == QFileDevice::NoError && SchrijfBestandVeilig(naar, inhoud);
}

bool KopieerMap(const QString& van, const QString& naar) {
    QDir bron(van);
    if (!bron.exists() || !QDir().mkpath(naar))
        return false;
    QDirIterator it(van, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        // Keeps the tree's shape: x/y.txt under van becomes x/y.txt under naar.
        const QString doel = naar + QLatin1Char('/') + bron.relativeFilePath(fi.filePath());
        bool ok = fi.isDir() ? QDir().mkpath(doel) : KopieerBestand(fi.filePath(), doel);
        if (!ok) {
            // Removes the whole target, including what it held before the call, so pass a folder
            // of its own.
            QDir(naar).removeRecursively();
            return false;
        }
    }
    return true;
}

// Copies van to naar/<naam> under a temporary name first and renames it into place, so an
// interrupted copy never looks like the real folder.
static bool KopieerOpZijnPlaats(const QString& van, const QString& programmaMap, const QString& naam) {
    // Lies in the same folder as the final name, so the rename moves no contents. The unique part
    // keeps simultaneous copies apart, and HeeftDataMap does not recognise the name.
    const QString tijdelijk = programmaMap + QLatin1Char('/') + naam + QLatin1Char('.') +
                              QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp");
    if (!KopieerMap(van, tijdelijk))
        return false;
    if (!QDir().rename(tijdelijk, programmaMap + QLatin1Char('/') + naam)) {
        QDir(tijdelijk).removeRecursively();
        // A second copy started at the same moment may have won the race; that is fine.
        return QFileInfo(programmaMap + QLatin1Char('/') + naam).isDir();
    }
    return true;
}

// An existing data folder counts as success and is not touched, so repeated calls do no harm. fout
// may be null and is written only on failure.
bool ZaaiProgrammaMap(const QString& programmaMap, const QString& installBron, QString* fout) {
    auto mislukt = [&](const QString& tekst) {
        if (fout)
            *fout = tekst;
        return false;
    };
    if (HeeftDataMap(programmaMap))
        return true;
    if (installBron.isEmpty() || !QFileInfo(installBron).isDir())
        return mislukt(QStringLiteral(
            "Er is geen installatiemap ADSDataInstall gevonden. Installeer het programma opnieuw."));
    if (!QDir().mkpath(programmaMap))
        return mislukt(QStringLiteral("De programmamap %1 kan niet worden aangemaakt. "
                                      "Controleer of u in uw persoonlijke map mag schrijven.")
                           .arg(QDir::toNativeSeparators(programmaMap)));
    auto kopieerFout = [&](const QString& van) {
        // Both paths are filled in by one arg call, so a "%2" inside the first path is not taken
        // for a placeholder.
        return mislukt(
            QStringLiteral("De installatiegegevens %1 kunnen niet naar de programmamap %2 worden "
                           "gekopieerd. Controleer of de installatie leesbaar is en of er op de "
                           "schijf ruimte is.")
                .arg(QDir::toNativeSeparators(QDir::cleanPath(van)), QDir::toNativeSeparators(programmaMap)));
    };
    if (!KopieerOpZijnPlaats(installBron, programmaMap, QStringLiteral("ADSDataInstall")))
        return kopieerFout(installBron);
    return true;
}

QString ZoekInstallatieBron(const QString& exeMap) {
    // Only beside the executable: an unpacked or newer build never picks up another installation's data.
    const QString naastBin =
        QDir(exeMap).absoluteFilePath(QStringLiteral("../share/meststof/ADSDataInstall"));
    if (QFileInfo(naastBin).isDir())
        return QDir::cleanPath(naastBin);
    return QString();
}

// Seeds only the per-user folder, not one chosen by option, by environment or beside the
// executable. The path is returned even when seeding failed, so callers must check fout before
// using it.
QString BereidProgrammaMap(const QString& optieMap, const QString& exeMap, QString* fout) {
    const QString map = BepaalProgrammaMap(optieMap, exeMap);
    if (optieMap.isEmpty() && qEnvironmentVariableIsEmpty("MESTSTOF_MAP") && QDir(map) != QDir(exeMap)) {
        // The per-user folder: give it its own copy of the installed data at the first start.
        ZaaiProgrammaMap(map, ZoekInstallatieBron(exeMap), fout);
    }
    return map;
}
