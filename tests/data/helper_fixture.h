#pragma once
// A program folder in a temporary directory with a fresh copy of the built installation database.
#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "Database.h"
#include "Meldingen.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "Werkset.h"

struct ProgrammaMap {
    QTemporaryDir dir;
    QString pad() const { return dir.path(); }
    // Copies the installation database to <map>/<sSubmap>/Meststoffen.sqlite.
    bool metDatabase(const QString& sSubmap = QStringLiteral("ADSData"));
    QString databasePad(const QString& sSubmap = QStringLiteral("ADSData")) const;
    bool schrijfBestand(const QString& sNaam, const QByteArray& inhoud) const;
    QByteArray leesBestand(const QString& sNaam) const;
};

// A program folder with its database opened (connection sNaam_N), the record, the screens and the
// working set on them; maakWerkset gives the working set a clock standing on vandaag at 10:30.
struct WerksetOmgeving {
    ProgrammaMap map;
    std::unique_ptr<Database> db;
    TfBereken rec;
    GescripteMeldingen meldingen;
    SchermWaardenMap f1, f2, f3, f4, f5, f6;
    std::unique_ptr<Werkset> ws;

    explicit WerksetOmgeving(const QString& sNaam);
    void maakWerkset(const QDate& vandaag);
};

// Random bytes (seeded by the page number) over one page of an SQLite file, as a disk fault leaves
// it; with lKopHouden page 1 keeps its 100-byte file header. The change counter is bumped, so no
// connection keeps using a cached copy.
bool BederfPaginaWillekeurig(const QString& pad, int iPagina, bool lKopHouden = true);
// The root page of a table or index of an SQLite file; 0 when it has none.
int WortelPagina(const QString& pad, const QString& naam);
