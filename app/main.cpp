// The program file: with a command it runs without a window, otherwise it starts the program.
#include "CommandoBereken.h"
#include "CommandoOmrekenen.h"
#include "CommandoRecept.h"
#include "Opstarten.h"
#include "Programma.h"
#include "ProgrammaMap.h"
#include "QtMeldingen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <cstdio>
#include <memory>

namespace {

constexpr const char* kGebruik =
    "Gebruik:\n"
    "  meststof [--map MAP]                       start het programma\n"
    "  meststof [--map MAP] bereken --invoer BESTAND|-\n"
    "  meststof [--map MAP] recept --gewas NAAM [--datum jjjj-mm-dd] [--pdf BESTAND]\n"
    "  meststof [--map MAP] omrekenen --gewas NAAM --datum jjjj-mm-dd [--ec GETAL]\n"
    "  meststof --help | --version\n";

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

// --help and --version answer without a display and without touching the program folder; -1 when
// the arguments ask for neither.
int AlgemeneOptie(const QStringList& rest) {
    if (rest.size() != 1)
        return -1;
    if (rest.first() == QLatin1String("--version")) {
        std::printf("meststof %s\n", cVersieString);
        return 0;
    }
    if (rest.first() == QLatin1String("--help") || rest.first() == QLatin1String("-h")) {
        std::fputs(kGebruik, stdout);
        return 0;
    }
    return -1;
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

    if (const int status = AlgemeneOptie(regel.rest); status >= 0)
        return status;

    // A word first is a command; options (such as Qt's -platform) belong to the windowed program.
    if (!regel.rest.isEmpty() && !regel.rest.first().startsWith(QLatin1Char('-'))) {
        QCoreApplication app(argc, argv);
        const QString opdracht = regel.rest.first();
        const QStringList rest = regel.rest.mid(1);
        if (opdracht != QLatin1String("bereken") && opdracht != QLatin1String("recept") &&
            opdracht != QLatin1String("omrekenen")) {
            Fout(QStringLiteral("Onbekende opdracht: %1").arg(opdracht));
            Fout(QString::fromLatin1(kGebruik));
            return 2;
        }
        QString fout;
        const QString map = BereidProgrammaMap(regel.map, exeMap, &fout);
        if (!fout.isEmpty()) {
            Fout(fout);
            return 1;
        }
        if (opdracht == QLatin1String("omrekenen"))
            return CommandoOmrekenen(rest, map);
        return opdracht == QLatin1String("bereken") ? CommandoBereken(rest, map) : CommandoRecept(rest, map);
    }

    QApplication app(argc, argv);
    // Ties the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("meststof"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("meststof")));
    QtMeldingen meldingen;
    QString fout;
    const QString map = BereidProgrammaMap(regel.map, exeMap, &fout);
    if (!fout.isEmpty()) {
        // Say why before the start-up message about the data folder ends the program.
        meldingen.fout(fout.toStdString());
    }
    return StartProgramma(map, meldingen);
}
