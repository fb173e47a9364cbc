// The command-line part shared by both executables; see Opdrachten.h.
#include "Opdrachten.h"

#include "CommandoAanpassingen.h"
#include "CommandoBereken.h"
#include "CommandoControleer.h"
#include "CommandoDatabase.h"
#include "CommandoExporteer.h"
#include "CommandoHulp.h"
#include "CommandoImporteer.h"
#include "CommandoInvoer.h"
#include "CommandoOmrekenen.h"
#include "CommandoProducten.h"
#include "CommandoRecept.h"
#include "CommandoOptimaliseer.h"
#include "CommandoVergelijk.h"
#include "DatabaseKeuze.h"
#include "IniBestand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

// The header's extern declaration gives this constant external linkage; without it a const at
// namespace scope would stay private to this source file. The text holds non-ASCII letters as
// UTF-8: help writes these bytes unchanged, while the error paths decode them with fromUtf8 so
// that Fout can convert them to the local encoding. A command added to the chain in
// VoerOpdrachtUit needs its lines here too.
const char* const kGebruik =
    "Gebruik:\n"
    "  meststof [--map MAP]                       start het programma\n"
    "  meststof [--map MAP] bereken --invoer BESTAND|-\n"
    "                                             rekent een invoer (JSON) door en geeft het\n"
    "                                             resultaat als JSON\n"
    "  meststof [--map MAP] recept --gewas NAAM [--datum dd-mm-jjjj] [--pdf BESTAND|-]\n"
    "                                             toont het recept van een opgeslagen set, of\n"
    "                                             schrijft het afgedrukte overzicht meststoffen\n"
    "                                             als PDF-bestand (- : naar de uitvoer)\n"
    "  meststof [--map MAP] invoer --gewas NAAM [--datum dd-mm-jjjj]\n"
    "                                             geeft een opgeslagen set als invoer voor bereken\n"
    "  meststof [--map MAP] vergelijk --gewas NAAM [--datum dd-mm-jjjj] [--gewas2 NAAM]\n"
    "                                 [--datum2 dd-mm-jjjj] [--json]\n"
    "                                             zet twee opgeslagen schema's naast elkaar: de\n"
    "                                             invoer, de recepten en welke invoer wat deed\n"
    "                                             (zonder datums: de twee nieuwste schema's)\n"
    "  meststof [--map MAP] optimaliseer --gewas NAAM [--datum dd-mm-jjjj] [--producten N,N,...]\n"
    "                                    [--json]\n"
    "                                             het vrije recept: de beste A/B-bakken uit de\n"
    "                                             gekozen producten (zonder --producten: die van\n"
    "                                             het standaardrecept)\n"
    "  meststof [--map MAP] omrekenen --gewas NAAM --datum dd-mm-jjjj [--ec GETAL]\n"
    "                                             een drainanalyse omgerekend naar de referentie-EC\n"
    "  meststof [--map MAP] aanpassingen --gewas NAAM [--datum dd-mm-jjjj]\n"
    "                                             toont de aanpassingen van de drainanalyses\n"
    "  meststof [--map MAP] producten [--datum dd-mm-jjjj] [--json]\n"
    "                                             de meststoffen met etiket, KG, SG en prijs zoals\n"
    "                                             de berekening ze op die datum gebruikt\n"
    "  meststof [--map MAP] producten exporteer --csv BESTAND [--datum dd-mm-jjjj]\n"
    "  meststof [--map MAP] producten importeer --csv BESTAND [--voorbeeld]\n"
    "                                             schrijft de catalogus als CSV, of leest een CSV\n"
    "                                             in (toont eerst wat er verandert)\n"
    "  meststof [--map MAP] controleer [--herstel|--json]\n"
    "                                             leest de hele database en meldt of die in orde is;\n"
    "                                             --herstel kopieert van een beschadigde database alles\n"
    "                                             wat nog te lezen is naar een nieuwe (de beschadigde\n"
    "                                             blijft bewaard onder een naam met de datum); een\n"
    "                                             gedeelde database: server, schema, rechten en de\n"
    "                                             gewassen in gebruik (--json: voor bewaking)\n"
    "  meststof [--map MAP] importeer --bestand BESTAND [--profiel NAAM] [--gewas NAAM]\n"
    "                                 [--blad NAAM] [--laboratorium NAAM] [--vervang] [--proef [--json]]\n"
    "                                             leest analyses van een laboratorium (CSV of xlsx)\n"
    "                                             in het drainregister; met --proef alleen het\n"
    "                                             voorbeeld, zonder iets op te slaan\n"
    "  meststof [--map MAP] exporteer register|schema --gewas NAAM [--van dd-mm-jjjj]\n"
    "                                 [--tot dd-mm-jjjj] [--datum dd-mm-jjjj] --csv BESTAND|--xlsx BESTAND\n"
    "                                             schrijft het register of een schema met recept\n"
    "  meststof database maken --database URL     zet de tabellen en de installatiegegevens in een\n"
    "                                             lege PostgreSQL-database\n"
    "  meststof database kopieer --van PAD/Meststoffen.sqlite --naar URL\n"
    "                                             kopieert een SQLite-database naar een lege\n"
    "                                             PostgreSQL-database\n"
    "  meststof database bijwerken --database URL werkt een gedeelde database bij (alleen de eigenaar)\n"
    "  meststof database vrijgeven --gewas NAAM [--ja] --database URL\n"
    "                                             beëindigt de sessie die een gewas vasthoudt (alleen\n"
    "                                             de eigenaar; vraagt eerst om bevestiging)\n"
    "  meststof --help | -h                       deze uitleg\n"
    "  meststof --version                         het versienummer\n"
    "\n"
    "Zonder --datum geldt de nieuwste set van het gewas. MAP is de programmamap (met ADSData);\n"
    "zonder --map geldt MESTSTOF_MAP of de eigen map van de gebruiker.\n"
    "--database URL (of MESTSTOF_DATABASE, of [DATABASE] in MEST.INI) kiest een gedeelde\n"
    "PostgreSQL-database (postgresql://gebruiker@server:poort/database of service=NAAM) in plaats\n"
    "van ADSData/Meststoffen.sqlite; het wachtwoord staat in ~/.pgpass, nooit in de opdracht.\n"
    "Voorbeeld: meststof invoer --gewas TOMAAT | meststof bereken --invoer -\n";

// Converts to the local 8-bit encoding; the temporary byte array lives until fputs returns, so the
// pointer stays valid. The line end is added here, so messages are passed without one.
void Fout(const QString& tekst) {
    std::fputs(tekst.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

namespace {

// Gives the folder of the running executable. Resolving the /proc link to its canonical path means
// that a start through a symbolic link still finds the data beside the real file.
QString ExeMap(const char* argv0) {
    // The application object is not there yet; applicationDirPath needs it, so use /proc first.
    QFileInfo zelf(QStringLiteral("/proc/self/exe"));
    if (zelf.exists())
        return QFileInfo(zelf.canonicalFilePath()).absolutePath();
    // Without /proc the folder comes from argv[0]; a relative path is then taken from the current
    // directory, so this must run before anything changes that directory.
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

} // namespace

// Splits the line in two passes: LeesOpdrachtregel takes the leading --map, then the loop takes
// --database out of what is left. It creates no application object, so both executables can call
// it before choosing which kind they need.
Programmastart LeesProgrammastart(int argc, char** argv) {
    Programmastart start;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    Opdrachtregel& regel = start.regel;
    // When --map itself is wrong this returns with fout set and rest empty, so the loop below
    // finds nothing and cannot replace that message.
    regel = LeesOpdrachtregel(args);
    // --database URL, anywhere on the line, chooses the database of this run (window or command).
    for (int i = 0; i < regel.rest.size(); ++i) {
        const QString a = regel.rest[i];
        if (a == QLatin1String("--database") || a.startsWith(QLatin1String("--database="))) {
            const bool lLos = a == QLatin1String("--database");
            // As the last word, --database has no value to take. The option then stays in rest and
            // the error is kept for VoerOpdrachtUit to report.
            if (lLos && i + 1 >= regel.rest.size()) {
                regel.fout = QStringLiteral("Bij --database hoort een waarde.");
                break;
            }
            // 11 is the length of "--database=", so the remainder is the value.
            ZetDatabaseOptie(lLos ? regel.rest[i + 1] : a.mid(11));
            // Taking the option out keeps the command word first: "--database URL bereken" leaves
            // "bereken". The separate form removes two words, the joined form one. Only the first
            // occurrence is taken; a second stays in rest.
            regel.rest.remove(i, lLos ? 2 : 1);
            break;
        }
    }
    start.exeMap = ExeMap(argv[0]);

    // These names must be set before BereidProgrammaMap runs, because Qt builds the per-user data
    // location from them. Changing either one makes the program look in a different folder and
    // leaves existing user data behind.
    QCoreApplication::setOrganizationName(QStringLiteral("Van Osdana"));
    QCoreApplication::setApplicationName(QStringLiteral("meststof"));
    return start;
}

// Works in a fixed order: help and version, option errors, lines meant for the window program,
// then the application object, the program folder and the command. Status 2 means a wrong line, 1
// a program folder that could not be prepared; otherwise the command's own status is returned.
std::optional<int> VoerOpdrachtUit(const Programmastart& start, int& argc, char** argv,
                                   const ReceptAfdruk* afdruk) {
    const Opdrachtregel& regel = start.regel;
    const QString& exeMap = start.exeMap;
    // Help and version need no display and no data.
    if (!regel.rest.isEmpty()) {
        // Only the first word counts, so "bereken --help" goes to the command. Because this comes
        // before the error check, "--help --database" still prints the help although the database
        // value is missing.
        const QString eerste = regel.rest.first();
        if (eerste == QLatin1String("--help") || eerste == QLatin1String("-h") ||
            eerste == QLatin1String("help"))
            return SchrijfUitvoer(QByteArray(kGebruik)) ? 0 : kUitvoerFoutStatus;
        if (eerste == QLatin1String("--version")) {
            // MESTSTOF_VERSIE has to be a string literal, since it is joined to its neighbours at
            // compile time.
            const QByteArray versie = QByteArrayLiteral("meststof " MESTSTOF_VERSIE "\n");
            return SchrijfUitvoer(versie) ? 0 : kUitvoerFoutStatus;
        }
    }

    // Reported before the line can be passed to the window program, so a wrong option ends the run
    // here with status 2.
    if (!regel.fout.isEmpty()) {
        Fout(regel.fout);
        Fout(QString::fromUtf8(kGebruik));
        return 2;
    }

    // A word first is a command; options (such as Qt's -platform) belong to the windowed program.
    if (regel.rest.isEmpty() || regel.rest.first().startsWith(QLatin1Char('-')))
        return std::nullopt;
    const QString opdracht = regel.rest.first();
    const QStringList rest = regel.rest.mid(1);
    // Only a recipe printed as PDF lays out a report (fonts): that needs the GUI part of Qt, but
    // never a display. Every other command runs on Qt Core.
    const bool lPdf = opdracht == QLatin1String("recept") && ReceptVraagtPdf(rest);
    // Leaves before an application object exists and before the program folder is touched, so the
    // caller can still hand the run to the window program.
    if (lPdf && !afdruk)
        return std::nullopt;
    // Qt allows one application object at a time, so it is made only once this function is sure to
    // handle the line. It is held until the function returns, which keeps it alive while the
    // command runs. Qt keeps a reference to argc, so the caller's variable must outlive it.
    std::unique_ptr<QCoreApplication> app =
        lPdf ? afdruk->maakApp(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QString fout;
    // A failure is only stored in fout here and is reported by gereed. An unknown command
    // therefore gets its own message and status 2, even when the folder could not be prepared.
    const QString map = BereidProgrammaMap(regel.map, exeMap, &fout);
    // Each command branch calls this just before its command, so the settings are loaded by the
    // time the command starts. A folder error stops the run with status 1; a problem with MEST.INI
    // is printed and the run goes on.
    const auto gereed = [&]() {
        if (!fout.isEmpty()) {
            Fout(fout);
            return false;
        }
        // MEST.INI is read once; one that cannot be used is said, and its defaults serve.
        if (const QString ini = LaadIniBestand(IniPad(map)); !ini.isEmpty())
            Fout(ini);
        return true;
    };
    // The words are compared exactly, so "Bereken" is unknown. Each command receives the arguments
    // after its own word and its result becomes the exit status.
    if (opdracht == QLatin1String("bereken"))
        return gereed() ? CommandoBereken(rest, map) : 1;
    if (opdracht == QLatin1String("recept"))
        return gereed() ? CommandoRecept(rest, map, lPdf ? afdruk->maakPdf : nullptr) : 1;
    if (opdracht == QLatin1String("invoer"))
        return gereed() ? CommandoInvoer(rest, map) : 1;
    if (opdracht == QLatin1String("vergelijk"))
        return gereed() ? CommandoVergelijk(rest, map) : 1;
    if (opdracht == QLatin1String("producten"))
        return gereed() ? CommandoProducten(rest, map) : 1;
    if (opdracht == QLatin1String("optimaliseer"))
        return gereed() ? CommandoOptimaliseer(rest, map) : 1;
    if (opdracht == QLatin1String("omrekenen"))
        return gereed() ? CommandoOmrekenen(rest, map) : 1;
    if (opdracht == QLatin1String("aanpassingen"))
        return gereed() ? CommandoAanpassingen(rest, map) : 1;
    if (opdracht == QLatin1String("controleer"))
        return gereed() ? CommandoControleer(rest, map) : 1;
    if (opdracht == QLatin1String("importeer"))
        return gereed() ? CommandoImporteer(rest, map) : 1;
    if (opdracht == QLatin1String("exporteer"))
        return gereed() ? CommandoExporteer(rest, map) : 1;
    if (opdracht == QLatin1String("database")) {
        // A folder beside the executable goes before the shared one: for /usr/bin, first
        // /usr/bin/ADSDataInstall, then /usr/share/meststof/ADSDataInstall. The path is empty when
        // neither exists.
        const QString naastExe = QDir(exeMap).filePath(QStringLiteral("ADSDataInstall"));
        const QString installBron = QFileInfo(naastExe).isDir() ? naastExe : ZoekInstallatieBron(exeMap);
        return gereed() ? CommandoDatabase(rest, map, installBron) : 1;
    }
    // Reached only when no branch above matched. Message and usage go to standard error, so a
    // program reading the output receives no usage text as data.
    Fout(QStringLiteral("Onbekende opdracht: %1").arg(ToonSleutel(opdracht)));
    Fout(QString::fromUtf8(kGebruik));
    return 2;
}
