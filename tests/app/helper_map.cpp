/*
 * Builds a program folder from the installed data and runs SQL on its database. In a PostgreSQL
 * run the file is prepared first and then put on the server. Whether MESTSTOF_DATABASE is set
 * tells VoerUitOp and EersteWaardeVan which of the two to open, so the order inside
 * MaakProgrammaMap matters.
 */
#include "helper_map.h"

#include "Database.h"
#include "PostgresLauf.h"
#include "ProgrammaMap.h"

#include <QDir>
#include <QFileInfo>

QString MaakProgrammaMap(const QTemporaryDir& tmp, bool lVerplaatst, bool lAkkoord) {
    const QString map = tmp.path();
    // A value left by an earlier test would send the updates below to that test's database.
    if (PostgresLauf::Actief())
        qunsetenv("MESTSTOF_DATABASE"); // the new folder's file first; its own database follows

    const QString doel = map + (lVerplaatst ? QStringLiteral("/ADSData") : QStringLiteral("/ADSDataInstall"));
    if (!KopieerMap(QStringLiteral(MESTSTOF_INSTALL_DIR), doel))
        qFatal("Kan de installatiedata %s niet kopiëren", MESTSTOF_INSTALL_DIR);
    if (lAkkoord)
        VoerUitOp(map, QStringLiteral("UPDATE Adres SET IsAccoord = 1"));
    else
        VoerUitOp(map, QStringLiteral("UPDATE Adres SET IsAccoord = 0, RegistratieDatum = NULL"));
    // Comes after the updates, so that the server gets the rows as prepared here.
    if (!PostgresLauf::Overzetten(DatabaseBestand(map)))
        qFatal("Kan de testdatabase niet op PostgreSQL zetten");
    return map;
}

// Prefers the moved folder. The other path is returned without a check that the file exists.
QString DatabaseBestand(const QString& map) {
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
    // The statement runs only if the database opened; false covers failure of either.
    return lOpen && db.voerUit(sql, waarden);
}

// An invalid QVariant means that the database did not open or that the query gave no value; the
// caller cannot tell which.
QVariant EersteWaardeVan(const QString& map, const QString& sql, const QVariantList& waarden) {
    Database db(QStringLiteral("testhulp"));
    if (!(PostgresLauf::Actief() && qEnvironmentVariableIsSet("MESTSTOF_DATABASE") ? db.open(map)
                                                                                  : db.openBestand(DatabaseBestand(map))))
        return {};
    const auto w = db.eersteWaarde(sql, waarden);
    return w ? *w : QVariant();
}
