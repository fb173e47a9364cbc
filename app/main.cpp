// The program file: with a command it runs without a window, otherwise it starts the program.
#include "CommandoBereken.h"
#include "CommandoRecept.h"
#include "Programma.h"
#include "ProgrammaMap.h"
#include "QtMeldingen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace {

constexpr const char* kGebruik =
    "Gebruik:\n"
    "  meststof [--map MAP]                       start het programma\n"
    "  meststof [--map MAP] bereken --invoer BESTAND|-\n"
    "  meststof [--map MAP] recept --gewas NAAM [--datum jjjj-mm-dd] [--pdf BESTAND]\n";

void Fout(const QString& tekst) {
    std::fputs(tekst.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

QString ExeMap(const char* argv0) {
    // The application object is not there yet; applicationDirPath needs it, so use /proc first.
    QFileInfo zelf(QStringLiteral("/proc/self/exe"));
    if (zelf.exists())
        return QFileInfo(zelf.canonicalFilePath()).absolutePath();
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

QString ProgrammaMapVoor(const Opdrachtregel& r, const QString& exeMap) {
    const QString map = BepaalProgrammaMap(r.map, exeMap);
    if (r.map.isEmpty() && qEnvironmentVariableIsEmpty("MESTSTOF_MAP") && QDir(map) != QDir(exeMap)) {
        // The per-user folder: give it its own copy of the installed data at the first start.
        QString fout;
        if (!ZaaiProgrammaMap(map, ZoekInstallatieBron(exeMap), &fout) && !fout.isEmpty())
            Fout(fout);
    }
    return map;
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const Opdrachtregel regel = LeesOpdrachtregel(args);
    const QString exeMap = ExeMap(argv[0]);

    QCoreApplication::setOrganizationName(QStringLiteral("Van Osdana"));
    QCoreApplication::setApplicationName(QStringLiteral("meststof"));

    if (!regel.fout.isEmpty()) {
        Fout(regel.fout);
        Fout(QString::fromLatin1(kGebruik));
        return 2;
    }

    // A word first is a command; options (such as Qt's -platform) belong to the windowed program.
    if (!regel.rest.isEmpty() && !regel.rest.first().startsWith(QLatin1Char('-'))) {
        QCoreApplication app(argc, argv);
        const QString opdracht = regel.rest.first();
        const QStringList rest = regel.rest.mid(1);
        if (opdracht == QLatin1String("bereken"))
            return CommandoBereken(rest, ProgrammaMapVoor(regel, exeMap));
        if (opdracht == QLatin1String("recept"))
            return CommandoRecept(rest, ProgrammaMapVoor(regel, exeMap));
        Fout(QStringLiteral("Onbekende opdracht: %1").arg(opdracht));
        Fout(QString::fromLatin1(kGebruik));
        return 2;
    }

    QApplication app(argc, argv);
    QtMeldingen meldingen;
    return StartProgramma(ProgrammaMapVoor(regel, exeMap), meldingen);
}
