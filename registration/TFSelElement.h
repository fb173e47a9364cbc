#pragma once
// "Selecteer elementen voor de grafiek": up to five elements of the register to plot, converted to
// the reference EC in the spin field.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "ECOmrekening.h"

class QCheckBox;
class QDoubleSpinBox;
struct RegistratieContext;

class TFSelElement : public QDialog {
    Q_OBJECT
public:
    // rijen: the graph table, a copy of the filtered register rows.
    TFSelElement(const RegistratieContext& ctx, const std::vector<AnalyseRij>& rijen,
                 QWidget* parent = nullptr);
    // Reads the filtered register rows with only the columns asked (DATUM always); nullopt after a
    // message when the read failed.
    using GrafiekLezer = std::function<std::optional<AnalyseTabel>(const QStringList& kolommen)>;
    // When set, the graph table is read on "&Selecteer" (replacing rijen), with only the columns the
    // chosen lines and their conversion need, so the window opens at once on years of analyses.
    GrafiekLezer FLezer;

    // The elements in their order: Reg column and caption.
    static const std::vector<std::pair<QString, QString>>& Elementen();

    QDoubleSpinBox* spinECWaarde = nullptr;
    std::vector<QCheckBox*> cbElement;
    int iSelected = 0;
    QStringList aElementen;           // five names after "&Selecteer", the rest empty
    AnalyseTabel tGrafiek;            // converted after "&Selecteer"
    QString sOmschrijving;            // crop and period, handed to the graph for its print

    void Selecteer();

private:
    void Tel();
    const RegistratieContext& ctx;
};
