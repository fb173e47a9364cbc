#pragma once
// The command-line part of the program, shared by its two executables: `meststof` (the commands
// that print text or JSON, Qt Core and Sql only, so a command starts in a few milliseconds) and
// `meststof-venster` (the window and the printed reports, started by `meststof` when a run needs
// them). QtCore only.
#include <QString>
#include <memory>
#include <optional>

#include "CommandoRecept.h"
#include "ProgrammaMap.h"

class QCoreApplication;

extern const char* const kGebruik;

// Writes a message and a line end on standard error.
void Fout(const QString& tekst);

// The command line as both executables read it: the program folder option, the database option
// (taken here: it chooses the database of this run, window or command), the executable's folder.
// Also gives the application its names.
struct Programmastart {
    Opdrachtregel regel;
    QString exeMap;
};
Programmastart LeesProgrammastart(int argc, char** argv);

// What only the window program can do for a command: the recipe printed as a PDF file.
struct ReceptAfdruk {
    // The application object of a run that lays out a report (fonts), without a display.
    std::unique_ptr<QCoreApplication> (*maakApp)(int& argc, char** argv);
    ReceptPdfMaker maakPdf;
};

// Runs the command of the line (help and version included) and returns its exit status. Nothing
// (std::nullopt) when the line is for the window program: no command word, Qt's options, or a
// recipe as PDF while afdruk is null.
std::optional<int> VoerOpdrachtUit(const Programmastart& start, int& argc, char** argv,
                                   const ReceptAfdruk* afdruk);

// The name of the window program's executable, beside `meststof`.
inline constexpr const char* kVensterProgramma = "meststof-venster";
