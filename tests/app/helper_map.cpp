/*
 * Builds a throwaway program folder for a test and works on its database from outside the program.
 * MaakProgrammaMap copies the data, sets the acceptance state in the SQLite file and only then
 * passes that file to PostgresLauf. The SQL helpers choose between file and server at each call,
 * by whether MESTSTOF_DATABASE is set at that moment.
 */
#include "helper_map.h"
#include <QFile>
#include <QRandomGenerator>

#include "Database.h"
#include "PostgresLauf.h"
#include "ProgrammaMap.h"

#include <QDir>
#include <QFileInfo>

// The folder lives only as long as tmp, so the caller must keep tmp while using the returned path.
QString MaakProgrammaMap(const QTemporaryDir& tmp, bool lVerplaatst, bool lAkkoord) {
    const QString map = tmp.path();
    if (PostgresLauf::Actief())
        qunsetenv("MESTSTOF_DATABASE"); // the new folder's file first; its own database follows

    const QString doel = map + (lVerplaatst ? QStringLiteral("/ADSData") : QStringLiteral("/ADSDataInstall"));
    if (!KopieerMap(QStringLiteral(MESTSTOF_INSTALL_DIR), doel))
        qFatal("Kan de installatiedata %s niet kopiëren", MESTSTOF_INSTALL_DIR);
    if (lAkkoord)
        VoerUitOp(map, QStringLiteral("UPDATE Adres SET IsAccoord = 1"));
    else
        VoerUitOp(map, QStringLiteral("UPDATE Adres SET IsAccoord = 0, RegistratieDatum = NULL"));
    if (!PostgresLauf::Overzetten(DatabaseBestand(map)))
        qFatal("Kan de testdatabase niet op PostgreSQL zetten");
    return map;
}

QString DatabaseBestand(const QString& map) {
    // ADSData wins when both exist; with neither, the ADSDataInstall path is returned unchecked.
    const QString na = QDir(map).filePath(QStringLiteral("ADSData/Meststoffen.sqlite"));
    return QFileInfo::exists(na) ? na
                                 : QDir(map).filePath(QStringLiteral("ADSDataInstall/Meststoffen.sqlite"));
}

bool VoerUitOp(const QString& map, const QString& sql, const QVariantList& waarden) {
    Database db(QStringLiteral("testhulp"));
    // Before the copy to the test server (MaakProgrammaMap) the file is meant.
    const bool lOpen = PostgresLauf::Actief() && qEnvironmentVariableIsSet("MESTSTOF_DATABASE")
                           ? db.open(map)
                           : db.openBestand(DatabaseBestand(map));
    return lOpen && db.voerUit(sql, waarden);
}

// A failed open and a query without a value both give an invalid QVariant.
QVariant EersteWaardeVan(const QString& map, const QString& sql, const QVariantList& waarden) {
    Database db(QStringLiteral("testhulp"));
    if (!(PostgresLauf::Actief() && qEnvironmentVariableIsSet("MESTSTOF_DATABASE") ? db.open(map)
                                                                                  : db.openBestand(DatabaseBestand(map))))
        return {};
    const auto w = db.eersteWaarde(sql, waarden);
    return w ? *w : QVariant();
}

bool BederfTabel(const QString& map, const QString& tabel) {
    const int iPagina =
        EersteWaardeVan(map, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {tabel})
            .toInt();
    QFile f(DatabaseBestand(map));
    // An unknown table gives 0 here, and page 1 also carries the file header, so both are refused.
    if (iPagina < 2 || !f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray kop = f.read(100);
    // The page size is big-endian at offset 16: bytes 0x10 0x00 give 4096.
    const int iGrootte = (uchar(kop[16]) << 8) | uchar(kop[17]);
    QByteArray rommel(iGrootte, Qt::Uninitialized);
    // The fixed seed repeats the same damage on every run.
    QRandomGenerator gen(42);
    for (char& c : rommel)
        c = char(gen.generate() & 0xff);
    // Pages count from 1: with 4096-byte pages, root page 5 starts at byte 16384.
    return f.seek(qint64(iPagina - 1) * iGrootte) && f.write(rommel) == iGrootte;
}
