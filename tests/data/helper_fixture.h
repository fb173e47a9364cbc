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

// Random bytes (seeded by the page number) over one page of an SQLite file, as a disk fault leaves
// it; with lKopHouden page 1 keeps its 100-byte file header. The change counter is bumped, so no
// connection keeps using a cached copy.
bool BederfPaginaWillekeurig(const QString& pad, int iPagina, bool lKopHouden = true);
// The root page of a table or index of an SQLite file; 0 when it has none.
int WortelPagina(const QString& pad, const QString& naam);
