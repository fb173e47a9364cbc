#include "CommandoDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <cstdio>
#include <unistd.h>

#include "CommandoHulp.h"
#include "Database.h"
#include "DatabaseKeuze.h"
#include "GewasLock.h"
#include "Hoofdletters.h"
#include "Opstarten.h"
#include "PostgresOvername.h"
#include "Sporengroepen.h"
#include "Werkbij.h"

#include <QThread>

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

// One tab-separated line per table, then the sentence zin, whose %1 to %4 must stand for target,
// number of tables, total rows and version. Two tables of 10 and 5 rows give 2 and 15.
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

namespace {

// The shared database of this run, opened by a role that may change its schema (the owner).
bool OpenAlsEigenaar(Database& db, const QString& programmaMap, const QString& sWat) {
    QString fout;
    const auto keuze = Doel(QString(), programmaMap, fout);
    if (!keuze) {
        SchrijfFout(fout);
        return false;
    }
    if (!db.openPostgres(*keuze)) {
        SchrijfFout(db.foutmelding());
        return false;
    }
    const auto mag = db.magSchemaWijzigen();
    if (!mag) {
        SchrijfFout(db.foutmelding());
        return false;
    }
    if (!*mag) {
        const QString rol = db.eersteWaarde(QStringLiteral("SELECT current_user")).value_or(QVariant()).toString();
        SchrijfFout(QStringLiteral("De databasegebruiker %1 is niet de eigenaar van de database %2; %3 mag alleen de "
                                   "eigenaar (--database postgresql://EIGENAAR@SERVER/DATABASE). Er is niets gewijzigd.")
                        .arg(rol, db.bestand(), sWat));
        return false;
    }
    return true;
}

// `database bijwerken`: the upgrade of a shared database, by its owner, in one transaction.
int Bijwerken(const QString& programmaMap) {
    Database db(QStringLiteral("ms_database_bijwerken"));
    if (!OpenAlsEigenaar(db, programmaMap, QStringLiteral("bijwerken")))
        return kFoutStatus;
    const SchemaOordeel o = BeoordeelSchema(db);
    if (o.soort == SchemaOordeel::Soort::InOrde) {
        const QString tekst = QStringLiteral("De database %1 is bij: versie %2, stap %3.\n")
                                  .arg(db.bestand())
                                  .arg(o.iVersie)
                                  .arg(o.iStap);
        return SchrijfUitvoer(tekst.toUtf8()) ? 0 : kUitvoerFoutStatus;
    }
    if (o.soort != SchemaOordeel::Soort::Bijwerken) {
        SchrijfFout(o.sFout);
        return kFoutStatus;
    }
    QString fout;
    const int iGroep = WerkplekSporengroep(db, programmaMap);
    const VersieControle v = ControleerVersie(
        db, programmaMap, [&](int iVersie) { return WerkAllesBij(db, iVersie, iGroep, &fout); });
    if (!v.lGelukt) {
        SchrijfFout(v.sFout + (fout.isEmpty() ? QString() : u'\n' + fout));
        return kFoutStatus;
    }
    const SchemaOordeel na = BeoordeelSchema(db);
    const QString tekst = QStringLiteral("De database %1 is bijgewerkt van versie %2 (stap %3) naar versie %4 (stap "
                                         "%5). Start nu de werkplekken.\n")
                              .arg(db.bestand())
                              .arg(o.iVersie)
                              .arg(o.iStap)
                              .arg(na.iVersie)
                              .arg(na.iStap);
    return SchrijfUitvoer(tekst.toUtf8()) ? 0 : kUitvoerFoutStatus;
}

// `database vrijgeven --gewas NAAM [--ja]`: ends the session that holds a crop (a workstation
// that froze), after the owner confirmed it.
int Vrijgeven(const QStringList& args, const QString& programmaMap) {
    QMap<QString, QString> opties;
    QString fout;
    QStringList rest;
    bool lJa = false;
    for (const QString& a : args)
        if (a == QLatin1String("--ja"))
            lJa = true;
        else
            rest << a;
    if (!LeesOptieWaarden(rest, {QStringLiteral("--gewas")}, opties, fout)) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    const QString gewas = Hoofdletters(opties.value(QStringLiteral("--gewas")).trimmed());
    if (gewas.isEmpty()) {
        SchrijfFout(QStringLiteral("Noem het gewas met --gewas NAAM."));
        return kFoutStatus;
    }
    Database db(QStringLiteral("ms_database_vrijgeven"));
    if (!OpenAlsEigenaar(db, programmaMap, QStringLiteral("een gewas vrijgeven")))
        return kFoutStatus;
    const auto houder = ZoekGewasHouder(db, gewas);
    if (!houder) {
        if (db.foutSoort() != Database::FoutSoort::Geen && !db.foutmelding().isEmpty()) {
            SchrijfFout(db.foutmelding());
            return kFoutStatus;
        }
        return SchrijfUitvoer(QStringLiteral("Gewas %1 is op geen enkele werkplek in gebruik.\n").arg(ToonSleutel(gewas)).toUtf8())
                   ? 0
                   : kUitvoerFoutStatus;
    }
    const QString wie = QStringLiteral("werkplek %1, gebruiker %2, sinds %3, sessie %4")
                            .arg(houder->sWerkplek.isEmpty() ? QStringLiteral("?") : houder->sWerkplek,
                                 houder->sGebruiker.isEmpty() ? QStringLiteral("?") : houder->sGebruiker,
                                 houder->sSinds.isEmpty() ? QStringLiteral("?") : houder->sSinds)
                            .arg(houder->pid);
    if (!lJa) {
        if (isatty(fileno(stdin)) == 0) {
            SchrijfFout(QStringLiteral("Gewas %1 is in gebruik (%2). Bevestig het beëindigen van die sessie met --ja; "
                                       "er is niets gedaan.")
                            .arg(gewas, wie));
            return kFoutStatus;
        }
        std::fprintf(stderr, "Gewas %s is in gebruik (%s).\nDie sessie beëindigen? Wat daar niet is opgeslagen, "
                             "gaat verloren. Typ ja om te bevestigen: ",
                     gewas.toUtf8().constData(), wie.toUtf8().constData());
        std::fflush(stderr);
        char regel[64] = {};
        if (!std::fgets(regel, sizeof regel, stdin) || QString::fromLocal8Bit(regel).trimmed().toLower() != QLatin1String("ja")) {
            SchrijfFout(QStringLiteral("Er is niets gedaan."));
            return kFoutStatus;
        }
    }
    const auto beeindigd = db.eersteWaarde(QStringLiteral("SELECT pg_terminate_backend(?)"), {houder->pid});
    if (!beeindigd || !beeindigd->toBool()) {
        SchrijfFout(QStringLiteral("De sessie %1 kon niet worden beëindigd. De eigenaar heeft daarvoor het recht "
                                   "pg_signal_backend nodig (GRANT pg_signal_backend TO EIGENAAR; zie README).\n%2")
                        .arg(houder->pid)
                        .arg(db.foutmelding()));
        return kFoutStatus;
    }
    // The server frees the lock when the session has gone.
    for (int i = 0; i < 50 && ZoekGewasHouder(db, gewas); ++i)
        QThread::msleep(100);
    const QString tekst = QStringLiteral("Gewas %1 is vrijgegeven: de sessie van %2 is beëindigd.\n").arg(gewas, wie);
    return SchrijfUitvoer(tekst.toUtf8()) ? 0 : kUitvoerFoutStatus;
}

} // namespace

int CommandoDatabase(const QStringList& args, const QString& programmaMap, const QString& installBron) {
    const QString opdracht = args.value(0);
    const bool lMaken = opdracht == QLatin1String("maken");
    const bool lKopieer = opdracht == QLatin1String("kopieer");
    if (opdracht == QLatin1String("bijwerken")) {
        if (args.size() > 1) {
            SchrijfFout(QStringLiteral("database bijwerken kent geen opties: %1").arg(ToonSleutel(args[1])));
            return kFoutStatus;
        }
        return Bijwerken(programmaMap);
    }
    if (opdracht == QLatin1String("vrijgeven"))
        return Vrijgeven(args.mid(1), programmaMap);
    if (!lMaken && !lKopieer) {
        SchrijfFout(QStringLiteral("Gebruik: meststof database maken --database URL, meststof database kopieer "
                                   "--van PAD/Meststoffen.sqlite --naar URL, meststof database bijwerken --database "
                                   "URL, of meststof database vrijgeven --gewas NAAM [--ja]"));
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
    const QString model = QDir(installBron).filePath(QStringLiteral("Meststoffen.sqlite"));
    if (installBron.isEmpty() || !QFileInfo::exists(model)) {
        SchrijfFout(QStringLiteral("De installatiedatabase (ADSDataInstall/Meststoffen.sqlite) is niet gevonden; "
                                   "installeer het programma opnieuw."));
        return kFoutStatus;
    }
    // Per table on a terminal; a log or a pipe gets only the report.
    const bool lTerminal = isatty(fileno(stderr)) != 0;
    const auto voortgang = [lTerminal](const QString& tabel, qint64 iRijen) {
        if (!lTerminal)
            return;
        const bool lKlaar = iRijen < 0;
        std::fprintf(stderr, "\r%-12s %10lld rijen%s", qPrintable(tabel), static_cast<long long>(lKlaar ? -iRijen - 1 : iRijen),
                     lKlaar ? "\n" : "");
        std::fflush(stderr);
    };
    const Overname o = KopieerNaarPostgres(bron, doel, model, voortgang);
    if (!o.lGelukt) {
        SchrijfFout(o.sFout);
        return kFoutStatus;
    }
    const QString zin = lMaken ? QStringLiteral("De database %1 is aangemaakt: %2 tabellen, %3 rijen, versie %4.")
                               : QStringLiteral("De database is gekopieerd naar %1: %2 tabellen, %3 rijen, versie %4; "
                                                "aantallen en controlegetallen kloppen.");
    return SchrijfUitvoer(Rapport(o, keuze->sOmschrijving, zin).toUtf8()) ? 0 : kUitvoerFoutStatus;
}
