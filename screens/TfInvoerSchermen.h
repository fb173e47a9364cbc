#pragma once
// The five input screens, created once and wired to each other (F1 and F2 read each other's NH4,
// F2 shows F4's drain analysis). The screens are owned by the parent window.
#include "TfF1.h"
#include "TfF2.h"
#include "TfF3.h"
#include "TfF4.h"
#include "TfF5.h"

class Werkset;

class TfInvoerSchermen {
public:
    TfInvoerSchermen(SchermContext& context, QWidget* parent);

    TfF1* F1;
    TfF2* F2;
    TfF3* F3;
    TfF4* F4;
    TfF5* F5;

    // Screen 1 to 5; nullptr otherwise.
    TfInvoerScherm* scherm(int nummer) const;
};

// What the main window does for F1 to F5: reload the working set into the screens, take the
// screen's snapshot, show it modally. Returns the dialog's result.
int OpenInvoerScherm(Werkset& werkset, TfInvoerScherm& scherm);
