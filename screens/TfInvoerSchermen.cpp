/*
 * Creates the five input screens under one parent, links those that need each other and finds them
 * by number for opening.
 */
#include "TfInvoerSchermen.h"

#include "Werkset.h"

TfInvoerSchermen::TfInvoerSchermen(SchermContext& context, QWidget* parent)
    : F1(new TfF1(context, parent)), F2(new TfF2(context, parent)), F3(new TfF3(context, parent)),
      F4(new TfF4(context, parent)), F5(new TfF5(context, parent)) {
    F1->setF2(F2);
    F2->setF1(F1);
    F2->setF4(F4);
}

TfInvoerScherm* TfInvoerSchermen::scherm(int nummer) const {
    switch (nummer) {
    case 1:
        return F1;
    case 2:
        return F2;
    case 3:
        return F3;
    case 4:
        return F4;
    case 5:
        return F5;
    }
    return nullptr;
}

int OpenInvoerScherm(Werkset& werkset, TfInvoerScherm& scherm) {
    werkset.LaadGewas(2);
    // Taken after LaadGewas, so the snapshot holds the reloaded values and not those of an earlier
    // opening.
    scherm.neemSnapshot();
    return scherm.exec();
}
