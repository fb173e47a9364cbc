/*
 * Opens the program folder's database, checks it and turns the outcome into one line of text and
 * an exit status. On PostgreSQL a successful opening is the whole check; otherwise
 * controleerIntegriteit decides. Failures to open or check give kFoutStatus, a failed write of the
 * result kUitvoerFoutStatus.
 */
#include "CommandoControleer.h"

#include <QDir>

#include "CommandoHulp.h"
#include "Database.h"

int CommandoControleer(const QStringList& args, const QString& programmaMap) {
    // Refused before the database is opened; only the first argument is named in the message.
    if (!args.isEmpty()) {
        SchrijfFout(QStringLiteral("controleer kent geen opties: %1").arg(ToonSleutel(args.first())));
        return kFoutStatus;
    }
    Database db(QStringLiteral("controleer"));
    QString fout;
    if (!OpenProgrammaDatabase(db, programmaMap, fout)) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    if (db.isPostgres()) {
        // There is no file to read through: the server keeps its own guarantees.
        const QString tekst = QStringLiteral("De database %1 is bereikbaar en van dit programma; PostgreSQL bewaakt "
                                             "zelf de samenhang van de gegevens (reservekopie: pg_dump).\n")
                                  .arg(db.bestand());
        return SchrijfUitvoer(tekst.toUtf8()) ? 0 : kUitvoerFoutStatus;
    }
    if (!db.controleerIntegriteit()) {
        SchrijfFout(db.foutmelding());
        return kFoutStatus;
    }
    const QString tekst =
        QStringLiteral("De database %1 is gecontroleerd en in orde.\n").arg(QDir::toNativeSeparators(db.bestand()));
    return SchrijfUitvoer(tekst.toUtf8()) ? 0 : kUitvoerFoutStatus;
}
