#pragma once
// The demonstration crop's working set on a fresh copy of the installation database, with a fixed
// clock and scripted messages; extra SQL shapes a case before the set is loaded.
#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "Database.h"
#include "Meldingen.h"
#include "MestStofRegel.h"
#include "ReceptTabel.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "Werkset.h"

struct DemoOmgeving {
    QTemporaryDir map;
    QString pad; // the database file
    std::unique_ptr<Database> db;
    TfBereken rec;
    GescripteMeldingen meldingen;
    SchermWaardenMap f1, f2, f3, f4, f5, f6;
    std::unique_ptr<Werkset> ws;

    explicit DemoOmgeving(const QStringList& sql = {});
    // SHA-256 of the database file: "nothing stored" checks.
    QByteArray hash() const;
};

// One recipe row, for layout cases built by hand.
TReceptRij Rij(const char* naam, double mol, double waarde, TMengBak bak, TElementType type, TFase fase,
               TPH ph = TPH::Neutraal);
