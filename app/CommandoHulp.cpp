#include "CommandoHulp.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>

#include "Database.h"
#include "DatabaseKeuze.h"
#include "Hoofdletters.h"
#include "Opstarten.h"
#include "ToonTekst.h"
#include "VeiligBestand.h"

QString DatabaseBestand(const TProgrammaMap& programmaMap) {
    const QString data = programmaMap.databaseBestand();
    if (QFileInfo::exists(data))
        return data;
    const QString install = programmaMap.installDatabaseBestand();
    if (!QFileInfo(programmaMap.dataMap()).isDir() && QFileInfo::exists(install))
        return install;
    return data;
}

bool OpenAlleenLezen(Database& db, const QString& bestand, QString& fout) {
    if (!db.openBestand(bestand)) {
        fout = db.foutmelding();
        return false;
    }
    QSqlDatabase verb = db.verbinding();
    verb.close();
    // Qt reads these options when a connection opens, hence the close before and the open after.
    // The call replaces the whole option string, so the busy timeout has to be given beside the
    // read-only flag.
    verb.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(Database::iWachttijdMs));
    if (!verb.open()) {
        fout = Database::MetTechniek(QStringLiteral("Kan de database %1 niet alleen-lezen openen.")
                                         .arg(QDir::toNativeSeparators(bestand)),
                                     verb.lastError().text());
        return false;
    }
    // An empty or foreign SQLite file opens fine; starting the program would not make it ours.
    if (!db.heeftTabel(QStringLiteral("Adres"))) {
        fout = QStringLiteral("Het bestand %1 is geen database van dit programma (de tabel Adres ontbreekt). "
                              "Zet een reservekopie terug of neem contact op met uw meststofspecialist.")
                   .arg(QDir::toNativeSeparators(bestand));
        return false;
    }
    return true;
}

bool OpenProgrammaDatabase(Database& db, const TProgrammaMap& programmaMap, QString& fout) {
    const auto keuze = programmaMap.databaseKeuze(fout);
    if (!keuze)
        return false;
    if (keuze->motor == DatabaseMotor::SQLite)
        return OpenAlleenLezen(db, DatabaseBestand(programmaMap), fout);
    if (!db.openPostgres(*keuze) || !db.alleenLezen()) {
        fout = db.foutmelding();
        return false;
    }
    // The rights, the version and the step counter, as the window's start checks them.
    const SchemaOordeel o = BeoordeelSchema(db);
    if (o.soort == SchemaOordeel::Soort::InOrde)
        return true;
    if (o.soort == SchemaOordeel::Soort::Bijwerken)
        fout = EigenaarMoetBijwerken(db, o);
    else if (!db.heeftTabel(QStringLiteral("Adres")) && o.soort == SchemaOordeel::Soort::Onleesbaar)
        fout = o.sFout + QStringLiteral(" Richt een lege database in met meststof database maken.");
    else
        fout = o.sFout;
    return false;
}

bool SchrijfUitvoer(const QByteArray& tekst) {
    // Cleared so that an error left by an earlier call is not reported as the reason for this one.
    errno = 0;
    // The length comes from size(), so a PDF with NUL bytes goes out whole. fwrite may only fill
    // the buffer; the fflush below brings a full disk or a closed pipe to light.
    const std::size_t n = std::fwrite(tekst.constData(), 1, static_cast<std::size_t>(tekst.size()), stdout);
    const bool ok =
        n == static_cast<std::size_t>(tekst.size()) && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!ok) {
        // Copied at once, since building the message may change errno.
        const int e = errno;
        SchrijfFout(QStringLiteral("De uitvoer kon niet worden geschreven%1")
                        .arg(e ? QStringLiteral(": ") + SysteemFoutTekst(e) : QStringLiteral(".")));
    }
    return ok;
}

QString ToonSleutel(const QString& sleutel) {
    return ToonNaam(sleutel);
}

bool MeldBeschadigd(const Database& db) {
    if (!db.beschadigd())
        return false;
    SchrijfFout(db.foutmelding());
    return true;
}

bool OpenDatabase(OpgeslagenSet& s, const QString& programmaMap) {
    QString fout;
    if (!OpenProgrammaDatabase(s.db, programmaMap, fout)) {
        SchrijfFout(fout);
        return false;
    }
    return true;
}

bool OpenVoorRecepten(OpgeslagenSet& s, const QString& programmaMap) {
    if (!OpenDatabase(s, programmaMap))
        return false;
    const auto versie = s.db.eersteWaarde(QStringLiteral("SELECT VersieInteger FROM Adres LIMIT 1"));
    if (!versie || versie->toInt() < 420) {
        SchrijfFout(QStringLiteral("De database is van een oudere versie; start het programma eerst één keer "
                                   "zodat de database wordt bijgewerkt."));
        return false;
    }
    // Loaded only to see whether the rows are accepted; both tables are dropped on return.
    SgTabel sg;
    SporenTabel sporen;
    if (!LaadSgTabel(s.db, sg) || !LaadSporenTabel(s.db, sporen)) {
        SchrijfFout(s.db.foutmelding());
        return false;
    }
    return true;
}

bool ZoekOpgeslagenSet(OpgeslagenSet& s, const QString& gewasOptie, const QDate& datumOptie,
                       const QString& programmaMap) {
    const QString gewas = Hoofdletters(gewasOptie.trimmed());
    const auto bekend = s.db.eersteWaarde(
        QStringLiteral("SELECT count(*) FROM Gewas WHERE Upper(Trim(Gewasnaam)) = ?"), {gewas});
    if (MeldBeschadigd(s.db))
        return false;
    if (!bekend) { // a failed read is no unknown crop
        SchrijfFout(s.db.foutmelding());
        return false;
    }
    if (bekend->toInt() == 0) {
        // Name the crops there are, so a typing error is put right at once.
        QStringList namen;
        QSqlQuery q = s.db.createQuery();
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT Trim(Gewasnaam) FROM Gewas ORDER BY Upper(Trim(Gewasnaam))")))
            while (q.next())
                namen << q.value(0).toString();
        QString tekst = QStringLiteral("Onbekend gewas: %1").arg(ToonSleutel(gewasOptie.trimmed()));
        if (!namen.isEmpty())
            tekst += QStringLiteral("\nBekende gewassen: %1").arg(ToonNamen(namen));
        SchrijfFout(tekst);
        return false;
    }
    s.ws = std::make_unique<Werkset>(s.db, s.rec, s.meldingen,
                                     WerksetSchermen{s.f1, s.f2, s.f3, s.f4, s.f5, s.f6}, programmaMap);
    Werkset& ws = *s.ws;
    ws.lAlleenLezen = true;
    ws.lConfigLoaded = true;
    ws.sActiefGewas = gewas;
    s.datum = datumOptie;
    if (s.datum.isValid()) {
        const auto aantal = ws.AantalRijen(gewas, s.datum);
        if (MeldBeschadigd(s.db))
            return false;
        if (!aantal) {
            SchrijfFout(s.db.foutmelding());
            return false;
        }
        if (*aantal == 0) {
            SchrijfFout(QStringLiteral("Gewas %1 heeft geen gegevens op %2.")
                            .arg(ToonSleutel(gewas), s.datum.toString(QStringLiteral("dd-MM-yyyy"))));
            return false;
        }
    } else {
        const auto nieuwste = ws.NieuwsteDatum(gewas);
        if (MeldBeschadigd(s.db))
            return false;
        if (!nieuwste) {
            SchrijfFout(s.db.foutmelding());
            return false;
        }
        s.datum = *nieuwste;
        if (!s.datum.isValid()) {
            SchrijfFout(QStringLiteral("Gewas %1 heeft geen opgeslagen gegevens.").arg(ToonSleutel(gewas)));
            return false;
        }
    }
    ws.dActiveHistoryDate = s.datum;
    return true;
}

bool LeesOptieWaarden(const QStringList& args, const QStringList& toegestaan, QMap<QString, QString>& waarden,
                      QString& fout) {
    for (int i = 0; i < args.size(); ++i) {
        QString naam = args[i];
        QString waarde;
        bool heeftWaarde = false;
        // The first '=' splits: "--ec=2,4" has it at 4 and gives --ec and 2,4, while a later '='
        // stays in the value. "--gewas=" gives an empty value, which passes here and is left to
        // the command to judge.
        const qsizetype is = naam.indexOf(u'=');
        if (naam.startsWith(QLatin1String("--")) && is > 0) {
            waarde = naam.mid(is + 1);
            naam = naam.left(is);
            heeftWaarde = true;
        }
        if (!toegestaan.contains(naam)) {
            fout = QStringLiteral("Onbekende optie: %1").arg(ToonSleutel(args[i]));
            return false;
        }
        if (!heeftWaarde) {
            if (i + 1 >= args.size()) {
                fout = QStringLiteral("Bij %1 hoort een waarde.").arg(ToonSleutel(naam));
                return false;
            }
            // Takes the next argument whatever it looks like, so "--gewas --datum" makes --datum
            // the crop name. The increment keeps it from being read as an option as well.
            waarde = args[++i];
        }
        waarden.insert(naam, waarde);
    }
    return true;
}
