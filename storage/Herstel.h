#pragma once
// Rescue of a damaged SQLite database: every row that can still be read is copied into a fresh
// database beside it (one transaction, checked whole afterwards); the damaged file is kept under a
// dated name and the fresh one takes its place. Nothing of the damaged file is written or removed.
#include <QDateTime>
#include <QString>
#include <vector>

struct HerstelTabel {
    QString naam;
    qint64 iHersteld = 0;
    // Rows that could not be read: -1 when the number is not known (no readable count of the table).
    qint64 iVerloren = 0;
    bool lVolledig = true; // every page of the table could be read
};

struct HerstelVerslag {
    bool lGelukt = false;
    QString sFout;              // Dutch, when lGelukt is false (the damaged file is then untouched)
    QString sDatabase;          // the database the program goes on with (the original path)
    QString sBeschadigdBewaard; // where the damaged file is kept
    std::vector<HerstelTabel> tabellen;
    // What was recovered and what was lost per table, and where both files are, in Dutch.
    QString tekst() const;
};

// The name the damaged file gets: Meststoffen-beschadigd-yyyy-MM-dd-HHmmss.sqlite beside it.
QString BeschadigdBewaarPad(const QString& sBestand, const QDateTime& nu);

// Copies every readable row of every table of sBestand into a fresh database, with the same
// tables, indexes, triggers, views and user_version, then swaps the files. No connection may be
// writing to sBestand meanwhile (the caller closes its own). Runs on its own connections, so it
// may run on another thread.
HerstelVerslag HerstelDatabase(const QString& sBestand, const QDateTime& nu);
