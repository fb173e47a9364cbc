/*
 * Runs the built program with a cleaned environment and collects its exit code and both output
 * streams, and hashes files so that a test can compare them before and after a run.
 */
#include "helper_commando.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

Uitvoer DraaiProgramma(const QStringList& args, bool zonderScherm) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("MESTSTOF_MAP"));
    if (zonderScherm)
        for (const char* n : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(n));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MESTSTOF_BIN), args);
    Uitvoer u;
    // On a timeout or a crash the untouched Uitvoer goes back, with status -1 and empty texts. A
    // process still running is killed when p is destroyed.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return u;
    u.status = p.exitCode();
    u.uit = QString::fromUtf8(p.readAllStandardOutput());
    u.fout = QString::fromUtf8(p.readAllStandardError());
    return u;
}

QByteArray BestandHash(const QString& pad) {
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}
