#include "CommandoHulp.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>

#include "Database.h"

QString DatabaseBestand(const QString& programmaMap) {
    const QString data = Database::DatabasePad(programmaMap);
    if (QFileInfo::exists(data))
        return data;
    const QString install = QDir(programmaMap).filePath(QStringLiteral("ADSDataInstall/Meststoffen.sqlite"));
    if (!QDir(programmaMap).exists(QStringLiteral("ADSData")) && QFileInfo::exists(install))
        return install;
    return data;
}

bool OpenAlleenLezen(Database& db, const QString& bestand, QString& fout) {
    if (!db.openBestand(bestand)) {
        fout = db.foutmelding();
        return false;
    }
    QSqlDatabase verb = db.verbinding();
    verb.close();
    verb.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!verb.open()) {
        fout = QStringLiteral("Kan de database %1 niet alleen-lezen openen.")
                   .arg(QDir::toNativeSeparators(bestand));
        return false;
    }
    return true;
}
