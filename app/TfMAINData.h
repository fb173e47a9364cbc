#pragma once
// What the main window's two source files share: the state it owns and a message helper.
#include <QString>
#include <memory>
#include <string>

#include "Database.h"
#include "GewasLock.h"
#include "InvoerActies.h"
#include "SchermContext.h"
#include "SchermWaarden.h"
#include "StoringMeldingen.h"
#include "Tabel.h"
#include "TfBereken.h"
#include "TfInvoerSchermen.h"
#include "TfMAIN.h"
#include "Werkset.h"

// Creation order: the calculation record, the screens (children of the main window), then the
// working set, which holds references to the record and the screens and is attached to the
// screens' context afterwards. All of it exists before FormCreate settles the active crop.
struct TfMAIN::Data {
    Data(TfMAIN* venster, const TProgrammaMap& programmaMap, Meldingen& meldingen)
        : map(programmaMap), poort(meldingen, dbOsdana), lock(map), ctx(poort, rec, map.pad()),
          schermen(std::make_unique<TfInvoerSchermen>(ctx, venster)),
          ws(std::make_unique<Werkset>(
              dbOsdana, rec, poort,
              WerksetSchermen{*schermen->F1, *schermen->F2, *schermen->F3, *schermen->F4, *schermen->F5, f6},
              map.pad())) {
        ctx.setWerkset(ws.get());
    }
    // The program folder of this run, resolved once; every path and the database choice come from it.
    TProgrammaMap map;
    Database dbOsdana;
    // Every message of the window passes here: a database that cannot be used is said once.
    StoringMeldingen poort;
    std::unique_ptr<Tabel> tGewassen;
    GewasLock lock;
    TfBereken rec;
    WerksetContext ctx;
    SchermWaardenMap f6; // the overview's remark field, until the overview screen is wired
    std::unique_ptr<TfInvoerSchermen> schermen;
    std::unique_ptr<Werkset> ws;
    InvoerActies acties;
    TfKiesGewas* kies = nullptr;
    TfNieuwGewas* nieuw = nullptr;
};

inline std::string Std(const QString& s) {
    return s.toStdString();
}
