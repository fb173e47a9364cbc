/*
 * Both ends of a small handshake between two processes. The parent's start() runs the same binary
 * with the task in an environment variable; the child's HoudLockVast checks the crop, prints
 * "vast" and blocks on its standard input until the parent's destructor closes it.
 */
#include "helper_anderekopie.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <cstdio>
#include <iostream>

#include "GewasLock.h"
#include "Meldingen.h"

bool AndereKopie::start(const QString& map, const QString& gewas) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MESTSTOF_HOUD_LOCK"), map + QLatin1Char('|') + gewas);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {});
    // A child that finds the crop in use exits with 3 without printing, so start() returns false
    // then too.
    return p.waitForReadyRead(20000) && p.readLine().trimmed() == "vast";
}

AndereKopie::~AndereKopie() {
    // The child sees end of input and returns, which destroys its lock object; kill is for a child
    // that does not react within five seconds.
    p.closeWriteChannel();
    if (!p.waitForFinished(5000))
        p.kill();
}

int HoudLockVast(const QByteArray& opdracht) {
    const QList<QByteArray> delen = opdracht.split('|');
    GewasLock lock(QString::fromLocal8Bit(delen.value(0)));
    StilleMeldingen stil;
    if (lock.IsGewasInGebruik(QString::fromLocal8Bit(delen.value(1)), stil))
        return 3;
    // endl also flushes; without that the word would stay in the buffer of the pipe while the
    // parent waits for it.
    std::cout << "vast" << std::endl;
    while (std::getchar() != EOF) {
    }
    return 0;
}
