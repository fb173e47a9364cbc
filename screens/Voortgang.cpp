/*
 * Shows a wait cursor during long work and adds a progress window once the wait reaches iWachtMs;
 * stap serves work that reports its own progress, while OpAndereDraad runs the work on a second
 * thread.
 */
#include "Voortgang.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <algorithm>

Voortgang::Voortgang(QWidget* o, const QString& s, int n) : ouder(o), sTekst(s), iTotaal(n) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    klok.start();
}

Voortgang::~Voortgang() {
    delete venster;
    // Override cursors are stacked, so this undoes the one set by the constructor.
    QApplication::restoreOverrideCursor();
}

void Voortgang::toon() {
    venster = new QProgressDialog(sTekst, QString(), 0, iTotaal, ouder);
    venster->setWindowTitle(QStringLiteral("Een ogenblik aub."));
    venster->setWindowModality(Qt::ApplicationModal);
    venster->setCancelButton(nullptr);
    venster->setMinimumDuration(0);
    venster->setAutoClose(false);
    venster->setAutoReset(false);
    venster->show();
}

void Voortgang::stap(int iGedaan) {
    const qint64 ms = klok.elapsed();
    // Limits the updates: after one at 100 ms, a call at 149 returns and one at 150 goes on.
    if (ms - iLaatsteMs < 50)
        return;
    iLaatsteMs = ms;
    if (!venster && ms >= iWachtMs)
        toon();
    if (venster && iTotaal > 0)
        venster->setValue(std::min(iGedaan, iTotaal));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Voortgang::OpAndereDraad(QWidget* ouder, const QString& sTekst, const std::function<void()>& werk) {
    Voortgang v(ouder, sTekst);
    QThread* draad = QThread::create(werk);
    QEventLoop lus;
    QObject::connect(draad, &QThread::finished, &lus, &QEventLoop::quit);
    QTimer wacht;
    wacht.setSingleShot(true);
    QObject::connect(&wacht, &QTimer::timeout, &lus, [&v] {
        if (!v.getoond())
            v.toon();
    });
    wacht.start(iWachtMs);
    draad->start();
    // Should the thread end just after this test, its queued finished signal still stops the loop.
    if (!draad->isFinished())
        lus.exec(QEventLoop::ExcludeUserInputEvents);
    draad->wait();
    delete draad;
}
