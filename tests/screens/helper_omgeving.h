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
    // Loads, snapshots and shows a screen (not modal), and makes it the active window.
    void open(TfInvoerScherm& scherm);
    QVariant kolom(const QDate& datum, int nr, const QString& k);
    int rijen(const QDate& datum);
    void sql(const QString& s, const QVariantList& w = {});
    QStringList teksten() const;
};
