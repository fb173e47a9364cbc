#include "ProgrammaMap.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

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
            break;
        }
    }
    r.rest = args.mid(i);
    return r;
}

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
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool KopieerMap(const QString& van, const QString& naar) {
    QDir bron(van);
    if (!bron.exists() || !QDir().mkpath(naar))
        return false;
    QDirIterator it(van, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString doel = naar + QLatin1Char('/') + bron.relativeFilePath(fi.filePath());
        bool ok = fi.isDir() ? QDir().mkpath(doel) : QFile::copy(fi.filePath(), doel);
        if (!ok) {
            QDir(naar).removeRecursively();
            return false;
        }
    }
    return true;
}

bool ZaaiProgrammaMap(const QString& programmaMap, const QString& installBron, QString* fout) {
    if (HeeftDataMap(programmaMap))
        return true;
    auto mislukt = [&](const QString& tekst) {
        if (fout)
            *fout = tekst;
        return false;
    };
    if (installBron.isEmpty() || !QFileInfo(installBron).isDir())
        return mislukt(QStringLiteral("Er is geen installatiemap ADSDataInstall gevonden."));
    if (!QDir().mkpath(programmaMap))
        return mislukt(QStringLiteral("De programmamap %1 kan niet worden aangemaakt.").arg(programmaMap));
    const QString tijdelijk = programmaMap + QStringLiteral("/ADSDataInstall.")
                              + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp");
    if (!KopieerMap(installBron, tijdelijk))
        return mislukt(QStringLiteral("De installatiegegevens kunnen niet naar %1 worden gekopieerd.").arg(programmaMap));
    if (!QDir().rename(tijdelijk, programmaMap + QStringLiteral("/ADSDataInstall"))) {
        QDir(tijdelijk).removeRecursively();
        // A second copy started at the same moment may have won the race; that is fine.
        if (HeeftDataMap(programmaMap))
            return true;
        return mislukt(QStringLiteral("De installatiegegevens kunnen niet naar %1 worden gekopieerd.").arg(programmaMap));
    }
    return true;
}

QString ZoekInstallatieBron(const QString& exeMap) {
    const QString naastBin = QDir(exeMap).absoluteFilePath(QStringLiteral("../share/meststof/ADSDataInstall"));
    if (QFileInfo(naastBin).isDir())
        return QDir::cleanPath(naastBin);
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("meststof/ADSDataInstall"),
                                  QStandardPaths::LocateDirectory);
}
