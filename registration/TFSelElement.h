#pragma once
// "Selecteer elementen voor de grafiek": up to five elements of the register to plot, converted to
// the reference EC in the spin field.
#include <QDialog>
#include <QStringList>
#include <vector>

#include "ECOmrekening.h"

class QCheckBox;
class QDoubleSpinBox;
struct RegistratieContext;

class TFSelElement : public QDialog {
    Q_OBJECT
public:
    // rijen: the graph table, a copy of the filtered register rows.
    TFSelElement(const RegistratieContext& ctx, std::vector<AnalyseRij> rijen, QWidget* parent = nullptr);

    // The elements in their order: Reg column and caption.
    static const std::vector<std::pair<QString, QString>>& Elementen();

    QDoubleSpinBox* spinECWaarde = nullptr;
    std::vector<QCheckBox*> cbElement;
    int iSelected = 0;
    QStringList aElementen;           // five names after "&Selecteer", the rest empty
    std::vector<AnalyseRij> tGrafiek; // converted after "&Selecteer"
    QString sOmschrijving;            // crop and period, handed to the graph for its print

    void Selecteer();

private:
    void Tel();
    const RegistratieContext& ctx;
};
