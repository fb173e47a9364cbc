#pragma once
// A program folder in a temporary directory with a fresh copy of the installation database, the
// working set on it and the five input screens, as the main window wires them.
#include <QDate>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "Database.h"
#include "Meldingen.h"
#include "SchermContext.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "TfInvoerSchermen.h"
#include "Werkset.h"

inline const QDate kVandaag(2026, 12, 15);
inline const QDate kDemoDatum(2026, 11, 24); // date of the demonstration crop's set as installed

struct SchermOmgeving {
    QTemporaryDir map;
    std::unique_ptr<Database> db;
    TfBereken rec;
    GescripteMeldingen meldingen;
    std::unique_ptr<WerksetContext> ctx;
    QWidget hoofd; // stands for the main window: parent of the screens
    std::unique_ptr<TfInvoerSchermen> s;
    SchermWaardenMap f6;
    std::unique_ptr<Werkset> ws;

    SchermOmgeving();
    ~SchermOmgeving();

    // The demonstration crop TOMAAT loaded in full. With opVandaag its set is first moved to
    // today, so saving writes into it without the history question.
    void laadDemo(bool opVandaag = true);
    // The demonstration crop with the set of that date active (a history set when not today).
    void laadDemoOp(const QDate& datum);
    // A copy of the demonstration set at van, dated naar.
    void kopieerDemo(const QDate& van, const QDate& naar);
    // Loads, snapshots and shows a screen (not modal), and makes it the active window.
    void open(TfInvoerScherm& scherm);
    QVariant kolom(const QDate& datum, int nr, const QString& k);
    int rijen(const QDate& datum);
    void sql(const QString& s, const QVariantList& w = {});
    QStringList teksten() const;
    QStringList titels() const;
};

// Types text into a control of a screen and leaves it the way a click elsewhere would.
void Typ(TfInvoerScherm& scherm, const QString& naam, const QString& tekst);
// Sets a setting column of the demonstration crop's row "S1" (before loading).
void ZetInstelling(SchermOmgeving& o, const QString& kolom, int waarde);
