/*
 * Decides which database the program opens and turns a textual designation into a DatabaseKeuze.
 * BepaalDatabaseKeuze looks at the option set beforehand, then the environment variable, then
 * MEST.INI; a default-constructed choice stands for SQLite. PostgreSQL designations come as a URI
 * or as key=value pairs, and both forms pass their settings through Zet, which holds the rules on
 * ports, passwords and unknown keys. Failures come back as an empty optional with a Dutch sentence
 * in fout. The description for messages is built last, once all parts are known.
 */
#include "DatabaseKeuze.h"
#include "TProgrammaMap.h"

#include "ToonTekst.h"

#include <QDir>
#include <QUrl>
#include <QUrlQuery>

#include "IniBestand.h"

namespace {
// Filled by ZetDatabaseOptie, which must therefore run before BepaalDatabaseKeuze. Empty means no
// option was given, and the environment variable gets its turn.
QString gOptie;

// Keys a connection may carry besides host, port, database, user and password. Anything else is
// refused, so a typing error is told instead of ignored.
const QStringList& BekendeSleutels() {
    static const QStringList s{QStringLiteral("service"),         QStringLiteral("sslmode"),
                               QStringLiteral("sslrootcert"),     QStringLiteral("sslcert"),
                               QStringLiteral("sslkey"),          QStringLiteral("connect_timeout"),
                               QStringLiteral("application_name"), QStringLiteral("passfile"),
                               QStringLiteral("target_session_attrs")};
    return s;
}

// A password on the command line is readable by every user of the machine (the process list),
// and in an environment variable or MEST.INI it is stored in the clear: it belongs in ~/.pgpass.
QString WachtwoordFout() {
    return QStringLiteral("Een wachtwoord hoort niet in de database-aanduiding: daar is het voor anderen te lezen "
                          "(in de proceslijst). Zet het in ~/.pgpass (alleen voor u leesbaar, modus 0600) en noem "
                          "de database zonder wachtwoord, of gebruik een dienst uit het servicebestand "
                          "(service=NAAM); zie README.");
}

// Stores one key/value pair; false with fout for a key the program does not pass on.
bool Zet(DatabaseKeuze& k, const QString& sleutel, const QString& waarde, QString& fout) {
    // Host, port, database and user land in fields of their own, where a repeated key overwrites
    // the earlier value; the other accepted keys are appended to opties. Keys are compared
    // exactly, so callers pass them in lower case.
    if (sleutel == QLatin1String("host"))
        k.sHost = waarde;
    else if (sleutel == QLatin1String("port") || sleutel == QLatin1String("poort")) {
        bool ok = false;
        k.iPoort = waarde.toInt(&ok);
        // toInt gives 0 for text that is no number; 1 and 65535 are the outermost ports accepted.
        if (!ok || k.iPoort <= 0 || k.iPoort > 65535) {
            fout = QStringLiteral("Het poortnummer van de database is geen geldig getal.");
            return false;
        }
    } else if (sleutel == QLatin1String("dbname"))
        k.sDatabase = waarde;
    else if (sleutel == QLatin1String("user"))
        k.sGebruiker = waarde;
    else if (sleutel == QLatin1String("password")) {
        fout = WachtwoordFout();
        return false;
    }
    else if (BekendeSleutels().contains(sleutel)) {
        // The driver turns ';' into a separator; such a value cannot be passed on unchanged.
        if (waarde.contains(u';')) {
            fout = QStringLiteral("De waarde van %1 in de database-aanduiding bevat een puntkomma.").arg(sleutel);
            return false;
        }
        QString w = waarde;
        // Backslashes must be doubled before the quotes are escaped, or the backslash put before a
        // quote would itself be doubled and the quote would end the value. A value a'b is stored
        // as 'a\'b'.
        w.replace(u'\\', QStringLiteral("\\\\"));
        w.replace(u'\'', QStringLiteral("\\'"));
        k.opties << sleutel + QStringLiteral("='") + w + u'\'';
    } else {
        fout = QStringLiteral("Onbekende instelling in de database-aanduiding: %1.").arg(sleutel.left(40));
        return false;
    }
    return true;
}

// A service without host or database is described by its name alone, since the service file holds
// the rest. Otherwise the text is built from the parts, for example user@server:5433/mest, with
// the service around it if there is one.
QString Omschrijving(const DatabaseKeuze& k, const QString& sDienst) {
    if (!sDienst.isEmpty() && k.sHost.isEmpty() && k.sDatabase.isEmpty())
        return QStringLiteral("dienst %1").arg(ToonNaam(sDienst));
    QString s;
    if (!k.sGebruiker.isEmpty())
        s += k.sGebruiker + u'@';
    s += k.sHost.isEmpty() ? QStringLiteral("localhost") : k.sHost;
    // No port is shown for 0 or for the -1 that LeesPostgresUrl stores when the URI names none.
    if (k.iPoort > 0)
        s += u':' + QString::number(k.iPoort);
    s += u'/' + k.sDatabase;
    if (!sDienst.isEmpty())
        s = QStringLiteral("dienst %1 (%2)").arg(ToonNaam(sDienst), s);
    // Said in messages and on the status bar: never whole when huge, never raw.
    return ToonNaam(s, 120);
}

// key=value pairs separated by blanks; a value may be single-quoted with \' and \\ inside.
std::optional<DatabaseKeuze> LeesSleutelWaarden(const QString& tekst, QString& fout) {
    DatabaseKeuze k;
    k.motor = DatabaseMotor::PostgreSQL;
    // Zet stores the service in quoted form among the options; the bare name is kept here for
    // Omschrijving.
    QString sDienst;
    qsizetype i = 0;
    const qsizetype n = tekst.size();
    // Each round reads one pair and leaves i just past its value. Blanks around the equals sign
    // are allowed, so "host = server" equals "host=server".
    while (i < n) {
        while (i < n && tekst[i].isSpace())
            ++i;
        if (i >= n)
            break;
        const qsizetype begin = i;
        while (i < n && tekst[i] != u'=' && !tekst[i].isSpace())
            ++i;
        const QString sleutel = tekst.mid(begin, i - begin).trimmed().toLower();
        while (i < n && tekst[i].isSpace())
            ++i;
        // Catches a word without an equals sign, such as "host server", and a value with no key
        // before it.
        if (sleutel.isEmpty() || i >= n || tekst[i] != u'=') {
            fout = QStringLiteral("De database-aanduiding is geen geldige PostgreSQL-URI of dienst.");
            return std::nullopt;
        }
        ++i;
        while (i < n && tekst[i].isSpace())
            ++i;
        QString waarde;
        if (i < n && tekst[i] == u'\'') {
            ++i;
            bool gesloten = false;
            while (i < n) {
                // A backslash makes the next character literal, so \' does not close the value. As
                // the very last character it has nothing to escape and is added as it stands; the
                // value then fails for want of a closing quote.
                if (tekst[i] == u'\\' && i + 1 < n) {
                    waarde += tekst[i + 1];
                    i += 2;
                } else if (tekst[i] == u'\'') {
                    ++i;
                    gesloten = true;
                    break;
                } else {
                    waarde += tekst[i++];
                }
            }
            if (!gesloten) {
                fout = QStringLiteral("De database-aanduiding is geen geldige PostgreSQL-URI of dienst.");
                return std::nullopt;
            }
        } else {
            // An unquoted value runs to the next blank and keeps its backslashes; it may be empty,
            // as in "host=" at the end.
            while (i < n && !tekst[i].isSpace())
                waarde += tekst[i++];
        }
        if (sleutel == QLatin1String("service"))
            sDienst = waarde;
        if (!Zet(k, sleutel, waarde, fout))
            return std::nullopt;
    }
    if (k.opties.isEmpty() && k.sHost.isEmpty() && k.sDatabase.isEmpty()) {
        fout = QStringLiteral("De database-aanduiding noemt geen dienst en geen database.");
        return std::nullopt;
    }
    k.sOmschrijving = Omschrijving(k, sDienst);
    return k;
}
} // namespace

void ZetDatabaseOptie(const QString& sUrl) { gOptie = sUrl; }
QString DatabaseOptie() { return gOptie; }

DatabaseKeuze PostgresDienst(const QString& sDienst) {
    DatabaseKeuze k;
    QString fout;
    // The service is the only setting made. BepaalDatabaseKeuze has already refused names with a
    // semicolon, the one thing Zet turns down for this key, so fout is not looked at.
    Zet(k, QStringLiteral("service"), sDienst, fout);
    k.motor = DatabaseMotor::PostgreSQL;
    k.sOmschrijving = Omschrijving(k, sDienst);
    return k;
}

// Text without one of the two URI prefixes is read as key=value pairs if it contains an equals
// sign, and is refused otherwise.
std::optional<DatabaseKeuze> LeesPostgresUrl(const QString& sUrl, QString& fout) {
    const QString tekst = sUrl.trimmed();
    if (!tekst.startsWith(QLatin1String("postgresql://")) && !tekst.startsWith(QLatin1String("postgres://")))
        return tekst.contains(u'=') ? LeesSleutelWaarden(tekst, fout) : [&]() -> std::optional<DatabaseKeuze> {
            fout = QStringLiteral("De database-aanduiding is geen geldige PostgreSQL-URI "
                                  "(postgresql://gebruiker@server:poort/database) of dienst (service=NAAM).");
            return std::nullopt;
        }();
    const QUrl url(tekst, QUrl::StrictMode);
    if (!url.isValid()) {
        fout = QStringLiteral("De database-aanduiding is geen geldige PostgreSQL-URI "
                              "(postgresql://gebruiker@server:poort/database).");
        return std::nullopt;
    }
    DatabaseKeuze k;
    k.motor = DatabaseMotor::PostgreSQL;
    k.sHost = url.host(QUrl::FullyDecoded);
    k.iPoort = url.port(-1);
    k.sGebruiker = url.userName(QUrl::FullyDecoded);
    // The second test looks for a colon before the last @, so "user:@server" is refused although
    // its password is empty. Without an @ that section is empty, and the colon before a port is
    // not mistaken for one.
    if (!url.password(QUrl::FullyDecoded).isEmpty() || url.authority().section(u'@', 0, -2).contains(u':')) {
        fout = WachtwoordFout();
        return std::nullopt;
    }
    QString pad = url.path(QUrl::FullyDecoded);
    if (pad.startsWith(u'/'))
        pad.remove(0, 1);
    k.sDatabase = pad;
    QString sDienst;
    // Query items come after the parts of the URI itself, so ?port=5433 replaces a port given
    // behind the host. A password given here is refused by Zet.
    for (const auto& [sleutel, waarde] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (sleutel == QLatin1String("service"))
            sDienst = waarde;
        if (!Zet(k, sleutel.toLower(), waarde, fout))
            return std::nullopt;
    }
    if (k.sDatabase.isEmpty() && sDienst.isEmpty()) {
        fout = QStringLiteral("De database-aanduiding noemt geen database.");
        return std::nullopt;
    }
    k.sOmschrijving = Omschrijving(k, sDienst);
    return k;
}

std::optional<DatabaseKeuze> BepaalDatabaseKeuze(const TProgrammaMap& map, QString& fout) {
    QString url = gOptie;
    if (url.isEmpty())
        url = qEnvironmentVariable("MESTSTOF_DATABASE");
    // An explicit designation settles the matter: if it is faulty the error is reported and
    // MEST.INI is not tried. The word sqlite thus overrules an Engine=postgresql in the file.
    if (!url.trimmed().isEmpty()) {
        const QString u = url.trimmed();
        if (u.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0)
            return DatabaseKeuze{};
        return LeesPostgresUrl(u, fout);
    }
    const QString ini = map.iniBestand();
    const QString motor =
        LeesIniSectieWaardeVers(ini, QStringLiteral("DATABASE"), QStringLiteral("Engine"), QString()).trimmed();
    // Without an Engine the choice is SQLite, so an installation that sets nothing needs no
    // [DATABASE] section.
    if (motor.isEmpty() || motor.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0)
        return DatabaseKeuze{};
    if (motor.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) != 0) {
        fout = QStringLiteral("MEST.INI noemt in [DATABASE] een onbekende database: Engine=%1. "
                              "Gebruik sqlite of postgresql.")
                   .arg(motor.left(40));
        return std::nullopt;
    }
    const QString dienst =
        LeesIniSectieWaardeVers(ini, QStringLiteral("DATABASE"), QStringLiteral("Service"), QString()).trimmed();
    // Checked here because PostgresDienst has no way to report an error to its caller.
    if (dienst.isEmpty() || dienst.contains(u'\'') || dienst.contains(u';') || dienst.contains(u' ')) {
        fout = QStringLiteral("MEST.INI noemt in [DATABASE] geen geldige dienst (Service=NAAM) voor PostgreSQL.");
        return std::nullopt;
    }
    return PostgresDienst(dienst);
}
