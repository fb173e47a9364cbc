#pragma once
// "Vloeibare Spoorelementen": chooses the liquid trace group. The list position is the program's
// default (MEST.INI "Sporengroep"); the group number goes into the active crop's settings, behind
// the history rule. The grid shows the products of the chosen group, read-only.
#include <QDialog>
#include <QList>

#include "Sporengroepen.h"

class QComboBox;
class QTableWidget;
class Werkset;

class TfVLBSporen : public QDialog {
    Q_OBJECT
public:
    explicit TfVLBSporen(Werkset& werkset, QWidget* parent = nullptr);

    // Reads the Sporen table and the stored choices; false (after the message) when the table
    // cannot be read: the window is then not shown.
    bool Laad();
    // The closing questions and the stores; false when the window stays open.
    bool Sluit();

    static const QString kAlleGroepenVraag;
    static const QString kNietOpenen;

    QComboBox* cmbGroep = nullptr;
    QTableWidget* grdSporen = nullptr;

public slots:
    void accept() override;
    void reject() override;

private:
    struct Product {
        int groep = 0, nummer = 0, factor = 0;
        QString naam;
    };
    void Filter();
    Werkset& ws;
    QList<SporenGroep> FGroepen;
    QList<Product> FProducten;
    QString cUsedSpoor, cDefaultSpoor;
    int iSpoorBijGewas = 0;
    int FPositieBijOpenen = 1;
    bool lGelijkSpoor = true;
};
