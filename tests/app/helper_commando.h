#pragma once
// Running the program's commands as a separate process, as a script would.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct Uitvoer {
    int status = -1; // -1: it did not finish normally within a minute
    QString uit;
    QString fout;
};

// Runs the built program with args. MESTSTOF_MAP is removed so --map decides; zonderScherm also
// removes DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM, as on a machine without a display.
Uitvoer DraaiProgramma(const QStringList& args, bool zonderScherm = false);

// SHA-256 of a file's contents (empty when it cannot be read): "nothing changed" checks.
QByteArray BestandHash(const QString& pad);
