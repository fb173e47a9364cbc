#pragma once
// Another running copy of the program holding a crop's lock: the test binary started again with
// MESTSTOF_HOUD_LOCK="<map>|<crop>"; it holds the lock until its standard input closes.
#include <QByteArray>
#include <QProcess>
#include <QString>

class AndereKopie {
public:
    // True once the other copy holds the lock.
    bool start(const QString& map, const QString& gewas);
    ~AndereKopie();

private:
    QProcess p;
};

// What the restarted test binary runs instead of its tests (main: when MESTSTOF_HOUD_LOCK is set).
int HoudLockVast(const QByteArray& opdracht);
