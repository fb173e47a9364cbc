#pragma once
// "EC Analyse NA/CL corrigeren": the choice whether the measured EC of a drain analysis is reduced
// by sodium, by chloride or not at all. Stored in "ECAnalyse" when it changed, at the close; a
// store that fails is told and the window stays open.
#include <QDialog>

class Meldingen;
class QRadioButton;

class TfECAnalyseNACL : public QDialog {
    Q_OBJECT
public:
    TfECAnalyseNACL(QString sProgrammaMap, Meldingen& meldingen, QWidget* parent = nullptr);
    QRadioButton* rbKeuze[3] = {}; // "Geen correctie", "Na correctie", "CL correctie"
    void done(int r) override;

private:
    QString FProgrammaMap;
    Meldingen& FMeldingen;
    int FGeopend = 0; // the choice shown at opening
};
