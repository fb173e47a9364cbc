#include "CommandoDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include "CommandoHulp.h"
#include "Database.h"
#include "DatabaseKeuze.h"
#include "PostgresOvername.h"

namespace {

// The PostgreSQL database named by --naar, else by the choice of this run (--database,
// MESTSTOF_DATABASE, MEST.INI).
std::optional<DatabaseKeuze> Doel(const QString& naar, const QString& programmaMap, QString& fout) {
    if (!naar.isEmpty())
        return LeesPostgresUrl(naar, fout);
    auto k = TProgrammaMap(programmaMap).databaseKeuze(fout);
    if (k && k->motor != DatabaseMotor::PostgreSQL) {
        fout = QStringLiteral("Noem de PostgreSQL-database met --database postgresql://gebruiker@server/database.");
        return std::nullopt;
    }
    return k;
}

QString Rapport(const Overname& o, const QString& doel, const QString& zin) {
    QString s = QStringLiteral("Tabel\tRijen\tControlegetal\n");
    qint64 totaal = 0;
    for (const TabelControle& t : o.tabellen) {
        s += QStringLiteral("%1\t%2\t%3\n").arg(t.sTabel).arg(t.iRijen).arg(t.sControlegetal);
        totaal += t.iRijen;
    }
    s += zin.arg(doel).arg(o.tabellen.size()).arg(totaal).arg(o.iVersie) + u'\n';
    return s;
}

} // namespace

int CommandoDatabase(const QStringList& args, const QString& programmaMap, const QString& installBron) {
    const QString opdracht = args.value(0);
    const bool lMaken = opdracht == QLatin1String("maken");
    const bool lKopieer = opdracht == QLatin1String("kopieer");
    if (!lMaken && !lKopieer) {
        SchrijfFout(QStringLiteral("Gebruik: meststof database maken --database URL, of meststof database kopieer "
                                   "--van PAD/Meststoffen.sqlite --naar URL"));
        return kFoutStatus;
    }
    QMap<QString, QString> opties;
    QString fout;
    const QStringList toegestaan = lMaken ? QStringList{QStringLiteral("--naar")}
                                          : QStringList{QStringLiteral("--van"), QStringLiteral("--naar")};
    if (!LeesOptieWaarden(args.mid(1), toegestaan, opties, fout)) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    QString bron;
    if (lMaken) {
        bron = QDir(installBron).filePath(QStringLiteral("Meststoffen.sqlite"));
        if (installBron.isEmpty() || !QFileInfo::exists(bron)) {
            SchrijfFout(QStringLiteral("De installatiedatabase (ADSDataInstall/Meststoffen.sqlite) is niet gevonden; "
                                       "installeer het programma opnieuw."));
            return kFoutStatus;
        }
    } else {
        bron = opties.value(QStringLiteral("--van"));
        if (bron.isEmpty()) {
            SchrijfFout(QStringLiteral("Noem de SQLite-database met --van PAD/Meststoffen.sqlite."));
            return kFoutStatus;
        }
    }
    const auto keuze = Doel(opties.value(QStringLiteral("--naar")), programmaMap, fout);
    if (!keuze) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    Database doel(QStringLiteral("ms_database_doel"));
    if (!doel.openPostgres(*keuze)) {
        SchrijfFout(doel.foutmelding());
        return kFoutStatus;
    }
    const Overname o = KopieerNaarPostgres(bron, doel);
    if (!o.lGelukt) {
        SchrijfFout(o.sFout);
        return kFoutStatus;
    }
    const QString zin = lMaken ? QStringLiteral("De database %1 is aangemaakt: %2 tabellen, %3 rijen, versie %4.")
                               : QStringLiteral("De database is gekopieerd naar %1: %2 tabellen, %3 rijen, versie %4; "
                                                "aantallen en controlegetallen kloppen.");
    return SchrijfUitvoer(Rapport(o, keuze->sOmschrijving, zin).toUtf8()) ? 0 : kUitvoerFoutStatus;
}
