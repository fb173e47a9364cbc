#pragma once
// The demonstration crop's working set on a copy of the installation database on disk, loaded
// as the program does at start-up; shared by the benchmarks of the overview and its print.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "Database.h"
#include "Meldingen.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "Werkset.h"

// A copy of the installation database in map's ADSData folder, opened on db.
inline bool KopieerInstallatieDatabase(const QTemporaryDir& map, Database& db) {
    QDir(map.path()).mkpath(QStringLiteral("ADSData"));
    const QString pad = map.filePath(QStringLiteral("ADSData/Meststoffen.sqlite"));
    if (!QFile::copy(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite"), pad))
        return false;
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    return db.open(map.path());
}

struct DemoWerkset {
    QTemporaryDir map;
    Database db;
    TfBereken rec;
    StilleMeldingen meldingen;
    SchermWaardenMap f1, f2, f3, f4, f5, f6;
    std::unique_ptr<Werkset> ws;
    bool ok = false;

    explicit DemoWerkset(const QString& verbinding) : db(verbinding) {
        if (!KopieerInstallatieDatabase(map, db))
            return;
        ws = std::make_unique<Werkset>(db, rec, meldingen, WerksetSchermen{f1, f2, f3, f4, f5, f6},
                                       map.path());
        ws->sActiefGewas = QStringLiteral("TOMAAT");
        ws->lConfigLoaded = true;
        ws->loadHistory(true);
        ok = true;
    }
};
