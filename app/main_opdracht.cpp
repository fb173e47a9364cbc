// The program file `meststof`: with a command it runs without a window, on Qt Core and Sql only;
// the window and a recipe printed as PDF are for the window program beside it, which takes over
// the process with the same command line.
#include "Opdrachten.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    // A reader that went away (a closed pipe) is a failed write, told and ended with status 1 by
    // the command, not a silent death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    const Programmastart start = LeesProgrammastart(argc, argv);
    if (const std::optional<int> status = VoerOpdrachtUit(start, argc, argv, nullptr))
        return *status;

    const QString venster = QDir(start.exeMap).filePath(QLatin1String(kVensterProgramma));
    const QByteArray pad = QFile::encodeName(venster);
    ::execv(pad.constData(), argv);
    const int fout = errno;
    Fout(QStringLiteral("Het programma voor het venster en het afdrukken (%1) kan niet worden gestart.\n%2")
             .arg(QDir::toNativeSeparators(venster), QString::fromLocal8Bit(std::strerror(fout))));
    return 1;
}
