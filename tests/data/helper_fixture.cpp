/*
 * Prepares a test's program folder: metDatabase() puts a writable copy of the installation
 * database in a subfolder and then hands it to Overzetten(), which loads it into a server database
 * in a PostgreSQL run. The file helpers take names relative to the same folder.
 */
#include "helper_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "PostgresLauf.h"

QString ProgrammaMap::databasePad(const QString& sSubmap) const {
    return QDir(pad()).filePath(sSubmap + QStringLiteral("/Meststoffen.sqlite"));
}

bool ProgrammaMap::metDatabase(const QString& sSubmap) {
    if (!dir.isValid() || !QDir(pad()).mkpath(sSubmap))
        return false;
    const QString bron = QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite");
    // QFile::copy does not overwrite, so a second call for the same subfolder returns false.
    if (!QFile::copy(bron, databasePad(sSubmap)))
        return false;
    // The build's copy may be read-only; the test copy must be writable.
    return QFile::setPermissions(databasePad(sSubmap), QFile::ReadOwner | QFile::WriteOwner) &&
           PostgresLauf::Overzetten(databasePad(sSubmap));
}

bool ProgrammaMap::schrijfBestand(const QString& sNaam, const QByteArray& inhoud) const {
    QFile f(QDir(pad()).filePath(sNaam));
    // Opening a file does not create its folders, so a name like "a/b.txt" needs "a" made first.
    QDir().mkpath(QFileInfo(f).absolutePath());
    return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
}

QByteArray ProgrammaMap::leesBestand(const QString& sNaam) const {
    QFile f(QDir(pad()).filePath(sNaam));
    // A file that cannot be opened gives the same empty result as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
