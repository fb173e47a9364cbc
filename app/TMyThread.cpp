/*
 * Emits the wait texts in turn from a second thread, sleeping between them on a condition
 * variable. The mutex guards lStop, which the loop reads and stop() sets from another thread.
 * Destruction stops the loop first and then waits, as the wait alone would not end.
 */
#include "TMyThread.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QMutexLocker>

TMyThread::TMyThread(QObject* parent) : QThread(parent) {}

TMyThread::~TMyThread()
{
    stop();
    wait();
}

const QStringList& TMyThread::Teksten()
{
    static const QStringList teksten = {
        QStringLiteral("Een ogenblik aub."),    QStringLiteral("Een ogenblik aub.."),
        QStringLiteral("Een ogenblik aub..."),  QStringLiteral("Een ogenblik aub...."),
        QStringLiteral("Een ogenblik aub....."),
    };
    return teksten;
}

void TMyThread::setLabel(QLabel* label)
{
    if (FLabel)
        disconnect(this, &TMyThread::Melding, FLabel, nullptr);
    FLabel = label;
    if (label)
        connect(this, &TMyThread::Melding, label, &QLabel::setText, Qt::QueuedConnection);
}

QLabel* TMyThread::label() const { return FLabel; }

void TMyThread::stop()
{
    {
        // Set under the mutex, so the change cannot fall between the loop's test and its wait and
        // lose the wake-up.
        QMutexLocker lock(&mutex);
        lStop = true;
    }
    wekker.wakeAll();
}

void TMyThread::run()
{
    const QStringList& teksten = Teksten();
    int i = 0;
    QMutexLocker lock(&mutex);
    while (!lStop) {
        FMelding = teksten[i];
        i = (i + 1) % teksten.size();
        // Unlocked while emitting, so stop() need not wait for directly connected slots.
        lock.unlock();
        emit Melding(FMelding);
        lock.relock();
        // Sleeps the full pause unless stop() wakes it; a spurious wake-up sleeps on.
        const QDeadlineTimer pauze(iPauzeMs);
        while (!lStop && !pauze.hasExpired())
            wekker.wait(&mutex, pauze);
    }
}
