#include "CommandoControleer.h"

#include <QDateTime>
#include <QDir>

#include "CommandoHulp.h"
#include "Database.h"
#include "DatabaseKeuze.h"
#include "GewasLock.h"
#include "Herstel.h"

namespace {

// `--herstel`: the command is the consent. A sound file is left alone; a damaged one is rescued
// into a fresh file in its place, the damaged one kept under a dated name.
int Herstel(const QString& programmaMap) {
    QString fout;
    const auto keuze = BepaalDatabaseKeuze(programmaMap, fout);
    if (!keuze) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    if (keuze->motor != DatabaseMotor::SQLite) {
        SchrijfFout(QStringLiteral("Herstellen gaat alleen voor het databasebestand van deze computer; een "
                                   "PostgreSQL-database zet u terug met pg_restore."));
        return kFoutStatus;
    }
    // A running copy keeps the file open: swapping it underneath would lose what it writes.
    if (GewasLock::EenGewasInGebruik(programmaMap)) {
        SchrijfFout(
            QStringLiteral("Het programma is nog in gebruik (een gewas is geopend). Sluit het op elke "
                           "werkplek en probeer het opnieuw; er is niets gewijzigd."));
        return kFoutStatus;
    }
    const QString bestand = Database::DatabasePad(programmaMap);
    {
        Database db(QStringLiteral("controleer"));
        if (db.openBestand(bestand)) {
            if (db.controleerIntegriteit()) {
                const QString tekst =
                    QStringLiteral("De database %1 is gecontroleerd en in orde; er is niets "
                                   "hersteld.\n")
                        .arg(QDir::toNativeSeparators(db.bestand()));
                return SchrijfUitvoer(tekst.toUtf8()) ? 0 : kUitvoerFoutStatus;
            }
            if (db.foutSoort() != Database::FoutSoort::Beschadigd) {
                SchrijfFout(db.foutmelding());
                return kFoutStatus;
            }
        } else if (db.foutSoort() != Database::FoutSoort::Beschadigd) {
            SchrijfFout(db.foutmelding());
            return kFoutStatus;
        }
    }
    const HerstelVerslag v = HerstelDatabase(bestand, QDateTime::currentDateTime());
    if (!v.lGelukt) {
        SchrijfFout(v.sFout);
        return kBeschadigdStatus;
    }
    return SchrijfUitvoer((v.tekst() + u'\n').toUtf8()) ? 0 : kUitvoerFoutStatus;
}

} // namespace

int CommandoControleer(const QStringList& args, const QString& programmaMap) {
    if (args == QStringList{QStringLiteral("--herstel")})
        return Herstel(programmaMap);
    if (!args.isEmpty()) {
        SchrijfFout(
            QStringLiteral("controleer kent alleen de optie --herstel: %1").arg(ToonSleutel(args.first())));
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
        SchrijfFout(db.foutmelding() +
                    QStringLiteral("\nMet meststof controleer --herstel worden alle gegevens die "
                                   "nog te lezen zijn naar een nieuwe database gekopieerd."));
        return kFoutStatus;
    }
    const QString tekst =
        QStringLiteral("De database %1 is gecontroleerd en in orde.\n").arg(QDir::toNativeSeparators(db.bestand()));
    return SchrijfUitvoer(tekst.toUtf8()) ? 0 : kUitvoerFoutStatus;
}
