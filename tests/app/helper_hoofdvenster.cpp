/*
 * Brings up the main window for a test by answering the registration dialog through a hook and
 * waiting for the Gereed signal.
 */
#include "helper_hoofdvenster.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "TFRegVoor.h"
#include "TfMAIN.h"

bool StartHoofdvenster(TfMAIN& w, bool wachtOpActief) {
    // The spy exists before FormCreate, so a signal sent during creation is counted too.
    QSignalSpy gereed(&w, &TfMAIN::Gereed);
    w.FToonRegVoor = [](TFRegVoor& dlg) {
        dlg.btnAkkoord->click();
        return dlg.lAKKOORD;
    };
    if (!w.FormCreate())
        return false;
    w.show();
    // wait() sees new signals only; the count catches one that came before it.
    if (!(gereed.wait(10000) || gereed.count() == 1))
        return false;
    if (!wachtOpActief)
        return true;
    w.activateWindow(); // there may be no window manager to do it
    return QTest::qWaitForWindowActive(&w);
}
