/*
 * Copies the installation database into ADSData under the temporary folder, makes the copy
 * writable and hands it to PostgresLauf::Overzetten; the first step that fails ends it with false.
 */
#include "helper_registermap.h"

#include <QDir>
#include <QFile>

#include "PostgresLauf.h"

QString RegisterMap::databasePad() const {
    return QDir(pad()).filePath(QStringLiteral("ADSData/Meststoffen.sqlite"));
}

bool RegisterMap::metDatabase() {
    if (!dir.isValid() || !QDir(pad()).mkpath(QStringLiteral("ADSData")))
        return false;
    if (!QFile::copy(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite"), databasePad()))
        return false;
    return QFile::setPermissions(databasePad(), QFile::ReadOwner | QFile::WriteOwner) &&
           PostgresLauf::Overzetten(databasePad());
}
