// The window program: the main window, and the commands that print a report (recept --pdf).
// `meststof` starts it for those; it runs every other command itself as well.
#include "CommandoHulp.h"
#include "Opdrachten.h"
#include "Opstarten.h"
#include "OverzichtRapport.h"
#include "Programma.h"
#include "QtMeldingen.h"
#include "Rapport.h"
#include "Werkset.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <csignal>
#include <memory>

namespace {

// Without a session (a cron job, a container) the GUI part of Qt notes on standard error that it
// picked a runtime folder itself; a command's standard error is for its own messages only.
QtMessageHandler gVorigeMelder = nullptr;
void CommandoMelder(QtMsgType soort, const QMessageLogContext& context, const QString& tekst) {
    if (tekst.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    gVorigeMelder(soort, context, tekst);
}

// A command that lays out a report: the GUI part of Qt, never a display.
std::unique_ptr<QCoreApplication> AfdrukApp(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    gVorigeMelder = qInstallMessageHandler(CommandoMelder);
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The tank overview as "Printen en mail" prints it.
bool ReceptPdf(Werkset& ws, QByteArray& pdf, QString* waarom) {
    const OverzichtPrint print = OverzichtVoorPrint(ws, QString::fromLatin1(cVersieString));
    return RapportAlsPdf(TfPrintOverzichtAlgemeen(print), pdf, waarom);
}

} // namespace

int main(int argc, char** argv) {
    // A reader that went away (a closed pipe) is a failed write, told and ended with status 1 by
    // the command, not a silent death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    const Programmastart start = LeesProgrammastart(argc, argv);
    const Opdrachtregel& regel = start.regel;
    const QString& exeMap = start.exeMap;
    static const ReceptAfdruk afdruk{AfdrukApp, ReceptPdf};
    if (const std::optional<int> status = VoerOpdrachtUit(start, argc, argv, &afdruk))
        return *status;

    // Any other option is for the window program (Qt's own, such as -platform); an unknown one,
    // with one dash or two, is refused before a window is tried.
    if (const QString onbekend = OnbekendeVensterOptie(regel.rest); !onbekend.isEmpty()) {
        Fout(QStringLiteral("Onbekende optie: %1").arg(ToonSleutel(onbekend)));
        Fout(QString::fromUtf8(kGebruik));
        return 2;
    }
    // Without a display the window program cannot start: say so instead of aborting.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !regel.rest.contains(QLatin1String("-platform")) &&
        !regel.rest.contains(QLatin1String("--platform"))) {
        Fout(QStringLiteral("Er is geen beeldscherm beschikbaar om het programma te tonen. Gebruik een "
                            "opdracht (zie meststof --help) of start het programma op het bureaublad."));
        return 2;
    }

    QApplication app(argc, argv);
    // Ties the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("meststof"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("meststof")));
    // The toolkit's own texts (print dialog, the fields' context menu, standard buttons) in Dutch.
    QTranslator qtNl;
    if (qtNl.load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"),
                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtNl);
    QtMeldingen meldingen;
    QString fout;
    const QString map = BereidProgrammaMap(regel.map, exeMap, &fout);
    if (!fout.isEmpty()) {
        // Say why before the start-up message about the data folder ends the program.
        meldingen.fout(fout.toStdString());
    }
    return StartProgramma(map, meldingen);
}
