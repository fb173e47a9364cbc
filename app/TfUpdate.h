#pragma once
// The small window that asks the user to wait while the database is upgraded at start-up.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class Database;
class QLabel;
class TMyThread;

class TfUpdate : public QDialog {
    Q_OBJECT
public:
    explicit TfUpdate(QWidget* parent = nullptr);
    ~TfUpdate() override;

    QLabel* Label1 = nullptr;
    QLabel* lblVarTekst = nullptr;
    // The note of the one-time step that pins the trace group of older schemes (hidden otherwise).
    QLabel* lblSporengroep = nullptr;

    // Creates the animation thread on lblVarTekst, starts it and shows the window (not modal).
    void Start();
    // Asks the thread to stop, waits until it has ended and frees it; hides the window.
    void Stop();
    // Repaints the wait text and handles pending events; called before every upgrade statement.
    void Verwerk();
    // Waits iMs milliseconds while the window keeps handling events.
    void Wacht(int iMs);

    TMyThread* Thread() const { return FThread.get(); }

private:
    std::unique_ptr<TMyThread> FThread;
};

// Runs the upgrade steps for iCheckVersie, then the one-time step that pins the trace group of
// sets without one to the group MEST.INI of sProgrammaMap names (when it is due); while they run
// the progress window is shown when the version is below 420 and Adres holds a row, or when sets
// are pinned, and it names the pinned group. herlaadSporen reopens an open Sporen table (may be
// empty). The window and its thread are gone when this returns. False, with the message for the
// user in *pFout, when the upgrade had to stop. A failed pinning does not stop the start (the sets
// keep following MEST.INI until the next start tries again): its message goes to *pWaarschuwing.
// How long the note of the pinned trace group stays on screen at least.
inline constexpr int kSporengroepLeestijdMs = 2000;

bool WerkbijMetVoortgang(Database& db, int iCheckVersie, const std::function<void()>& herlaadSporen,
                         QString* pFout, QWidget* parent = nullptr, const QString& sProgrammaMap = {},
                         QString* pWaarschuwing = nullptr);
