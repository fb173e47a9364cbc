/*
 * Creates the actions for F1 to F5 and F7 and ties them to the screens and the working set. One
 * function, open, does the opening for the menu items and is also handed to the caller. The window
 * owns the actions.
 */
#include "InvoerActies.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "TfInvoerSchermen.h"
#include "Werkset.h"

InvoerActies VoegInvoerActiesToe(QWidget& venster, QMenu& menu, QAction* voor, Werkset& werkset,
                                 TfInvoerSchermen& schermen) {
    InvoerActies uit;
    // Holds references to werkset and schermen, so both must outlive the window's actions and each
    // copy of this function. A number without a screen does nothing.
    uit.open = [&werkset, &schermen](int n) {
        if (TfInvoerScherm* s = schermen.scherm(n))
            OpenInvoerScherm(werkset, *s);
    };
    static const char* const kTeksten[5] = {"Standaard voedingsoplossing", "Teeltaanpassing / DruppelEC",
                                            "Analyse Bron-/Leidingwater", "Drainwater analyse",
                                            "Gietwatersamenstelling in %"};
    static const Qt::Key kToetsen[5] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5};
    for (int i = 0; i < 5; ++i) {
        auto* a = new QAction(QString::fromUtf8(kTeksten[i]), &venster);
        a->setObjectName(QStringLiteral("actInvoerF%1").arg(i + 1));
        a->setShortcut(QKeySequence(kToetsen[i]));
        a->setShortcutContext(Qt::WindowShortcut);
        const auto open = uit.open;
        QObject::connect(a, &QAction::triggered, &venster, [open, i] { open(i + 1); });
        // Inserting each item before the same voor keeps them in the order F1 to F5.
        menu.insertAction(voor, a);
        venster.addAction(a);
        uit.scherm << a;
    }
    menu.insertSeparator(voor);

    uit.herlaad = new QAction(QStringLiteral("Herladen"), &venster);
    uit.herlaad->setObjectName(QStringLiteral("actHerladenF7"));
    uit.herlaad->setShortcut(QKeySequence(Qt::Key_F7));
    uit.herlaad->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(uit.herlaad, &QAction::triggered, &venster, [&werkset] { werkset.LaadGewas(2); });
    // This action is in no menu, so adding it to the window is what makes its key work.
    venster.addAction(uit.herlaad);
    return uit;
}
