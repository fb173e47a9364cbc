#pragma once
// The input part of the main window's menu: the items of "&Invoer" for F1 to F5 with their keys,
// and the key F7 that reloads the working set without opening a screen. The main window calls
// VoegInvoerActiesToe once, after it made the screens and the working set.
#include <QList>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class TfInvoerSchermen;
class Werkset;

struct InvoerActies {
    QList<QAction*> scherm;     // F1 .. F5, in menu order
    QAction* herlaad = nullptr; // F7
    // Opens screen 1 to 5 as the menu items do (for the navigation bar's own actions).
    std::function<void(int)> open;
};

// Puts the five items into menu before `voor` (the "&Einde" item; nullptr: at the end) followed by
// a separator, and binds F1..F5 and F7 on the window. Each item reloads the working set
// (LaadGewas(2)), takes the screen's snapshot and shows it modally.
InvoerActies VoegInvoerActiesToe(QWidget& venster, QMenu& menu, QAction* voor, Werkset& werkset,
                                 TfInvoerSchermen& schermen);
