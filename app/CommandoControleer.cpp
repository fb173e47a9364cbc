/*
 * Checks the health of the program's database and, on request, rescues a damaged database file.
 * The command first works out which engine is in use: a shared PostgreSQL database gets a report
 * on server, schema, table rights and held crops, while a local SQLite file gets an integrity
 * check. Rescue is a separate path that makes its own engine choice and goes on to replace the
 * file only after the damage has been established. Reports go out through SchrijfUitvoer and
 * refusals through SchrijfFout, and the exit status tells success, failure, failed output and an
 * unrescued file apart.
 */
#include "CommandoControleer.h"

#include <QDateTime>
#include <QDir>

#include "CommandoHulp.h"
#include "Database.h"
#include "DatabaseKeuze.h"
#include "GewasLock.h"
#include "Herstel.h"
#include "Opstarten.h"
#include "Werkbij.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlRecord>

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
    // Rescue works on a single database file, so the engine has to be known before a path is built
    // or anything is opened.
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
        // The inner block ends the life of this connection before HerstelDatabase starts on the
        // same file; the check must not still hold it open by then.
        Database db(QStringLiteral("controleer"));
        if (db.openBestand(bestand)) {
            // A file that passes the check ends the command here, so running --herstel on a sound
            // database changes nothing.
            if (db.controleerIntegriteit()) {
                const QString tekst =
                    QStringLiteral("De database %1 is gecontroleerd en in orde; er is niets "
                                   "hersteld.\n")
                        .arg(QDir::toNativeSeparators(db.bestand()));
                return SchrijfUitvoer(tekst.toUtf8()) ? 0 : kUitvoerFoutStatus;
            }
            // A check can also fail for a reason other than damage. Only Beschadigd may go on to
            // the rescue; with any other kind the message is shown and the file stays as it is.
            if (db.foutSoort() != Database::FoutSoort::Beschadigd) {
                SchrijfFout(db.foutmelding());
                return kFoutStatus;
            }
        } else if (db.foutSoort() != Database::FoutSoort::Beschadigd) {
            SchrijfFout(db.foutmelding());
            return kFoutStatus;
        }
    }
    // Reached in two cases only: the file opened but its check found damage, or damage kept it
    // from opening.
    const HerstelVerslag v = HerstelDatabase(bestand, QDateTime::currentDateTime());
    // A failed rescue has its own exit status, so a calling script can tell a database that is
    // still damaged from a refusal such as a crop being open.
    if (!v.lGelukt) {
        SchrijfFout(v.sFout);
        return kBeschadigdStatus;
    }
    return SchrijfUitvoer((v.tekst() + u'\n').toUtf8()) ? 0 : kUitvoerFoutStatus;
}

} // namespace

namespace {

// The health of a shared database as IT wants to watch it: the server, the schema against this
// program, the role's rights on every table, and the crops held and by whom. Exit 0 only when
// every part is in order.
int ControleerGedeeld(Database& db, bool lJson) {
    // The report is built twice side by side, as JSON in uit and as plain text in tekst, so a new
    // item has to be added to both. What lands in problemen decides the closing verdict and the
    // exit status.
    QStringList problemen;
    QJsonObject uit;
    QString tekst;
    uit.insert(QStringLiteral("database"), db.bestand());
    // These two questions double as a test of the connection: without an answer to both, no report
    // is written, only the error.
    const auto server = db.eersteWaarde(QStringLiteral("SELECT current_setting('server_version')"));
    const auto rol = db.eersteWaarde(QStringLiteral("SELECT current_user"));
    if (!server || !rol) {
        SchrijfFout(db.foutmelding());
        return kFoutStatus;
    }
    uit.insert(QStringLiteral("server"), QStringLiteral("PostgreSQL %1").arg(server->toString()));
    uit.insert(QStringLiteral("gebruiker"), rol->toString());
    tekst += QStringLiteral("Database: %1\nServer: PostgreSQL %2\nGebruiker: %3\n")
                 .arg(db.bestand(), server->toString(), rol->toString());

    const SchemaOordeel o = BeoordeelSchema(db);
    // The program's own version and step stand next to those of the database, so the reader can
    // see which of the two is behind.
    QJsonObject schema{{QStringLiteral("versie"), o.iVersie},
                       {QStringLiteral("versieProgramma"), iVersieInteger},
                       {QStringLiteral("stap"), o.iStap},
                       {QStringLiteral("stapProgramma"), iGebruikersversieProgramma}};
    QString oordeel;
    // Each outcome sets oordeel, and each one except InOrde also adds a problem. A new outcome
    // needs both, or the report would show an empty verdict or still end as in order.
    switch (o.soort) {
    case SchemaOordeel::Soort::InOrde:
        oordeel = QStringLiteral("in orde");
        break;
    case SchemaOordeel::Soort::Bijwerken:
        oordeel = QStringLiteral("moet worden bijgewerkt door de eigenaar (meststof database bijwerken)");
        // Here the message is composed from the verdict by EigenaarMoetBijwerken; the cases below
        // take the text that is ready in sFout.
        problemen << EigenaarMoetBijwerken(db, o);
        break;
    case SchemaOordeel::Soort::Nieuwer:
        oordeel = QStringLiteral("nieuwer dan dit programma");
        problemen << o.sFout;
        break;
    case SchemaOordeel::Soort::GeenRechten:
        oordeel = QStringLiteral("niet te lezen: rechten ontbreken");
        problemen << o.sFout;
        break;
    case SchemaOordeel::Soort::Onleesbaar:
        oordeel = QStringLiteral("niet te lezen");
        problemen << o.sFout;
        break;
    }
    schema.insert(QStringLiteral("oordeel"), oordeel);
    uit.insert(QStringLiteral("schema"), schema);
    tekst += QStringLiteral("Schema: versie %1 (dit programma %2), stap %3 (dit programma %4): %5\n")
                 .arg(o.iVersie)
                 .arg(iVersieInteger)
                 .arg(o.iStap)
                 .arg(iGebruikersversieProgramma)
                 .arg(oordeel);

    QJsonArray rechten;
    tekst += QStringLiteral("Rechten per tabel (lezen, toevoegen, wijzigen, verwijderen):\n");
    // has_table_privilege reads its text argument as an SQL name and folds unquoted capitals to
    // lower case. quote_ident prevents that: a table created as "Gewas" would otherwise be looked
    // up as gewas. Only tables of the connection's current schema are listed.
    const auto tabellen = db.leesRijen(QStringLiteral(
        "SELECT tablename, has_table_privilege(quote_ident(tablename), 'SELECT'), "
        "has_table_privilege(quote_ident(tablename), 'INSERT'), has_table_privilege(quote_ident(tablename), 'UPDATE'), "
        "has_table_privilege(quote_ident(tablename), 'DELETE') FROM pg_tables WHERE schemaname = current_schema() "
        "ORDER BY tablename"));
    // A failed query becomes one more problem and the report goes on with an empty list of rights,
    // so the remaining parts are still shown.
    if (!tabellen) {
        problemen << db.foutmelding();
    } else {
        for (const QSqlRecord& r : *tabellen) {
            // Columns 1 to 4 follow the order of the SELECT: read, insert, update, delete. The
            // text reduces them to one word per table; with read granted but delete refused it
            // says ONTBREEKT, while the JSON shows which right it is.
            const bool alle = r.value(1).toBool() && r.value(2).toBool() && r.value(3).toBool() && r.value(4).toBool();
            rechten.append(QJsonObject{{QStringLiteral("tabel"), r.value(0).toString()},
                                       {QStringLiteral("lezen"), r.value(1).toBool()},
                                       {QStringLiteral("toevoegen"), r.value(2).toBool()},
                                       {QStringLiteral("wijzigen"), r.value(3).toBool()},
                                       {QStringLiteral("verwijderen"), r.value(4).toBool()}});
            tekst += QStringLiteral("  %1: %2\n").arg(r.value(0).toString(), alle ? QStringLiteral("in orde")
                                                                                  : QStringLiteral("ONTBREEKT"));
        }
    }
    uit.insert(QStringLiteral("rechten"), rechten);

    // The crops held: every crop's lock key asked of the server.
    QJsonArray inGebruik;
    tekst += QStringLiteral("Gewassen in gebruik:\n");
    // With missing rights or an unreadable schema the crop list is not queried. An older or newer
    // schema is still tried, and a query that fails there is reported as a problem.
    if (o.soort != SchemaOordeel::Soort::GeenRechten && o.soort != SchemaOordeel::Soort::Onleesbaar) {
        const auto gewassen = db.leesRijen(QStringLiteral("SELECT Gewasnaam FROM Gewas ORDER BY Upper(Gewasnaam)"));
        if (!gewassen)
            problemen << db.foutmelding();
        else
            for (const QSqlRecord& r : *gewassen) {
                // The lookup gets the name without outer spaces and in capitals, so " Tomaat " is
                // asked for as TOMAAT, and the report shows that same form.
                const QString gewas = r.value(0).toString().trimmed().toUpper();
                const auto h = ZoekGewasHouder(db, gewas);
                // A crop for which no holder is found is left out, so the list holds only crops in
                // use.
                if (!h)
                    continue;
                inGebruik.append(QJsonObject{{QStringLiteral("gewas"), gewas},
                                             {QStringLiteral("werkplek"), h->sWerkplek},
                                             {QStringLiteral("gebruiker"), h->sGebruiker},
                                             {QStringLiteral("sinds"), h->sSinds},
                                             {QStringLiteral("sessie"), h->pid}});
                tekst += QStringLiteral("  %1: werkplek %2, gebruiker %3, sinds %4 (sessie %5)\n")
                             .arg(gewas, h->sWerkplek, h->sGebruiker, h->sSinds)
                             .arg(h->pid);
            }
    }
    if (inGebruik.isEmpty())
        tekst += QStringLiteral("  geen\n");
    uit.insert(QStringLiteral("inGebruik"), inGebruik);
    uit.insert(QStringLiteral("problemen"), QJsonArray::fromStringList(problemen));
    // Taken from the same list as the exit status below, so the JSON verdict and the status cannot
    // disagree.
    uit.insert(QStringLiteral("inOrde"), problemen.isEmpty());
    tekst += problemen.isEmpty() ? QStringLiteral("De database is in orde.\n")
                                 : QStringLiteral("Problemen:\n- ") + problemen.join(QStringLiteral("\n- ")) + u'\n';
    const QByteArray uitvoer = lJson ? QJsonDocument(uit).toJson(QJsonDocument::Indented) : tekst.toUtf8();
    // Failed output goes before the verdict: a caller that did not receive the report gets that
    // status, even when the database is in order.
    if (!SchrijfUitvoer(uitvoer))
        return kUitvoerFoutStatus;
    return problemen.isEmpty() ? 0 : kFoutStatus;
}

} // namespace

// Picks the path by option and engine. Without options, nothing is repaired.
int CommandoControleer(const QStringList& args, const QString& programmaMap) {
    // The whole argument list is compared, so an option counts only when it stands alone:
    // --herstel followed by --json matches neither test and is refused below.
    if (args == QStringList{QStringLiteral("--herstel")})
        return Herstel(programmaMap);
    const bool lJson = args == QStringList{QStringLiteral("--json")};
    if (!args.isEmpty() && !lJson) {
        SchrijfFout(QStringLiteral("controleer kent alleen de opties --herstel en --json: %1").arg(ToonSleutel(args.first())));
        return kFoutStatus;
    }
    QString fout;
    const auto keuze = BepaalDatabaseKeuze(programmaMap, fout);
    if (!keuze) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    Database db(QStringLiteral("controleer"));
    if (keuze->motor == DatabaseMotor::PostgreSQL) {
        // Opened as it is, read-only, so that every problem is reported rather than the first.
        if (!db.openPostgres(*keuze) || !db.alleenLezen()) {
            SchrijfFout(db.foutmelding());
            return kFoutStatus;
        }
        return ControleerGedeeld(db, lJson);
    }
    // This can only be refused once the engine is known, because --json is valid for a shared
    // database and the choice comes from the program folder.
    if (lJson) {
        SchrijfFout(QStringLiteral("controleer --json is er voor een gedeelde PostgreSQL-database."));
        return kFoutStatus;
    }
    // The local file goes through the program's shared opening routine, unlike the shared database
    // above, so a problem found while opening ends the command with that one message.
    if (!OpenProgrammaDatabase(db, programmaMap, fout)) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    // A failed check only reports and points to --herstel; the rescue itself has to be asked for
    // explicitly.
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
