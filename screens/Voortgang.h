#pragma once
// Long work shows that it works: a wait cursor at once and, when it lasts longer than half a
// second, a Dutch progress window with a bar; meanwhile the windows keep repainting (user input
// waits until the work is done).
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <functional>

#include <QProgressDialog>
class QWidget;

class Voortgang {
public:
    static constexpr int iWachtMs = 500;

    // Work on this thread: call stap() now and then. iTotaal 0: a bar without an end.
    Voortgang(QWidget* ouder, const QString& sTekst, int iTotaal = 0);
    ~Voortgang();
    Voortgang(const Voortgang&) = delete;
    Voortgang& operator=(const Voortgang&) = delete;

    // iGedaan of the total done; shows the window once the half second has passed and lets the
    // windows repaint (at most every 50 ms, so calling it per row costs nothing).
    void stap(int iGedaan = 0);
    // Whether the progress window has been shown.
    bool getoond() const { return venster != nullptr; }

    // Work that touches no window and no connection of this thread, run on a thread of its own
    // while this one keeps the windows painted; returns when it is done.
    static void OpAndereDraad(QWidget* ouder, const QString& sTekst, const std::function<void()>& werk);

private:
    void toon();
    QWidget* ouder;
    QString sTekst;
    int iTotaal;
    QElapsedTimer klok;
    qint64 iLaatsteMs = 0;
    QPointer<QProgressDialog> venster;
};
