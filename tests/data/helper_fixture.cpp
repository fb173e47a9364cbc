/*
 * Builds throwaway program folders around a copy of the installation database, and damages or
 * inspects SQLite files at page level. WerksetOmgeving goes through metDatabase, which copies the
 * file, makes it writable and hands it to PostgresLauf, before it opens a connection on the
 * folder. The working set comes later, from maakWerkset, and leans on that connection and the
 * other members.
 */
#include "helper_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "PostgresLauf.h"

QString ProgrammaMap::databasePad(const QString& sSubmap) const {
    return QDir(pad()).filePath(sSubmap + QStringLiteral("/Meststoffen.sqlite"));
}

// QFile::copy refuses an existing target, so a second call for the same sSubmap returns false.
bool ProgrammaMap::metDatabase(const QString& sSubmap) {
    if (!dir.isValid() || !QDir(pad()).mkpath(sSubmap))
        return false;
    const QString bron = QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite");
    if (!QFile::copy(bron, databasePad(sSubmap)))
        return false;
    // The build's copy may be read-only; the test copy must be writable.
    return QFile::setPermissions(databasePad(sSubmap), QFile::ReadOwner | QFile::WriteOwner) &&
           PostgresLauf::Overzetten(databasePad(sSubmap));
}

bool ProgrammaMap::schrijfBestand(const QString& sNaam, const QByteArray& inhoud) const {
    QFile f(QDir(pad()).filePath(sNaam));
    QDir().mkpath(QFileInfo(f).absolutePath());
    return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
}

// A missing file and an empty one both give an empty array.
QByteArray ProgrammaMap::leesBestand(const QString& sNaam) const {
    QFile f(QDir(pad()).filePath(sNaam));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool BederfPaginaWillekeurig(const QString& pad, int iPagina, bool lKopHouden) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray kop = f.read(100);
    // The page size is big-endian at offset 16: bytes 0x10 0x00 give 4096.
    const int iGrootte = (uchar(kop[16]) << 8) | uchar(kop[17]);
    if (iGrootte <= 0)
        return false;
    QByteArray rommel(iGrootte, Qt::Uninitialized);
    QRandomGenerator gen(quint32(iPagina) * 7919u);
    for (char& c : rommel)
        c = char(gen.generate() & 0xff);
    if (iPagina == 1 && lKopHouden)
        rommel.replace(0, 100, kop);
    // Pages count from 1: with 4096-byte pages, page 3 starts at byte 8192. The last seek goes to
    // the change counter.
    if (!f.seek(qint64(iPagina - 1) * iGrootte) || f.write(rommel) != iGrootte || !f.seek(24))
        return false;
    const QByteArray t = f.read(4);
    quint32 teller = (uchar(t[0]) << 24) | (uchar(t[1]) << 16) | (uchar(t[2]) << 8) | uchar(t[3]);
    ++teller;
    const char nieuw[4] = {char(teller >> 24), char(teller >> 16), char(teller >> 8), char(teller)};
    return f.seek(24) && f.write(nieuw, 4) == 4;
}

int WortelPagina(const QString& pad, const QString& naam) {
    const QString verbinding = QStringLiteral("helper_wortelpagina");
    int res = 0;
    {
        // The inner block destroys the query and the handle before removeDatabase, which otherwise
        // warns that the connection is still in use.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbinding);
        d.setDatabaseName(pad);
        if (d.open()) {
            QSqlQuery q(d);
            q.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"));
            q.addBindValue(naam);
            if (q.exec() && q.next())
                res = q.value(0).toInt();
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(verbinding);
    return res;
}

WerksetOmgeving::WerksetOmgeving(const QString& sNaam) {
    static int teller = 0;
    if (!map.metDatabase())
        qFatal("kan de installatiedatabase niet kopiëren");
    // The counter keeps connection names unique when one test process makes several environments.
    db = std::make_unique<Database>(QStringLiteral("%1_%2").arg(sNaam).arg(++teller));
    if (!db->open(map.pad()))
        qFatal("%s", qPrintable(db->foutmelding()));
}

void WerksetOmgeving::maakWerkset(const QDate& vandaag) {
    // Each call replaces the previous working set, while the database and screen values carry
    // over.
    ws = std::make_unique<Werkset>(*db, rec, meldingen, WerksetSchermen{f1, f2, f3, f4, f5, f6}, map.pad());
    ws->klok = [vandaag] { return QDateTime(vandaag, QTime(10, 30)); };
}
