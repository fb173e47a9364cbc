#pragma once
// Animates the wait text of the progress window while the upgrade keeps the user-interface
// thread busy. It never touches a widget: each text goes to FLabel through a queued signal, which
// the user-interface thread delivers when it handles events between two upgrade statements.
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

class QLabel;

class TMyThread : public QThread {
    Q_OBJECT
public:
    explicit TMyThread(QObject* parent = nullptr);
    // Stops the loop and waits for it, so the thread never outlives its object.
    ~TMyThread() override;

    // The label that shows the texts. Call from the label's thread, before start().
    void setLabel(QLabel* label);
    QLabel* label() const;

    // Asks the loop to end; returns at once (wait() waits for the end). Wakes a sleeping loop,
    // so the thread ends without sitting out its pause.
    void stop();

    // The cycle of texts, from the first to the last and then again.
    static const QStringList& Teksten();
    // Pause between two texts.
    static constexpr int iPauzeMs = 200;

signals:
    // The next text; connected to FLabel with a queued connection.
    void Melding(const QString& sTekst);

protected:
    void run() override;

private:
    QPointer<QLabel> FLabel;
    QString FMelding; // the next text; only the thread itself uses it
    QMutex mutex;
    QWaitCondition wekker;
    bool lStop = false;
};
