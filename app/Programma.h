#pragma once
// The program entry with a window: data folder, main window, message loop.
#include <QString>

class Meldingen;

inline const char* const kApplicatieTitel = "Calculatieprogramma Van Osdana B.V.";

// Runs the windowed program on a program folder until the main window closes; returns the exit
// status. Needs a QApplication. When the environment holds MESTSTOF_METEN=1 the program prints
// "hoofdvenster getoond" on standard output and ends as soon as the main window is ready.
int StartProgramma(const QString& programmaMap, Meldingen& meldingen);
