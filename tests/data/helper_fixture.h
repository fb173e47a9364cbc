#pragma once
// A program folder in a temporary directory with a fresh copy of the built installation database.
#include <QString>
#include <QTemporaryDir>

struct ProgrammaMap {
    QTemporaryDir dir;
    QString pad() const { return dir.path(); }
    // Copies the installation database to <map>/<sSubmap>/Meststoffen.sqlite.
    bool metDatabase(const QString& sSubmap = QStringLiteral("ADSData"));
    QString databasePad(const QString& sSubmap = QStringLiteral("ADSData")) const;
    bool schrijfBestand(const QString& sNaam, const QByteArray& inhoud) const;
    QByteArray leesBestand(const QString& sNaam) const;
};
