#pragma once
// A program folder in a temporary directory with a fresh copy of the built installation database.
#include <QString>
#include <QTemporaryDir>

struct RegisterMap {
    QTemporaryDir dir;
    QString pad() const { return dir.path(); }
    bool metDatabase();
    QString databasePad() const;
};
