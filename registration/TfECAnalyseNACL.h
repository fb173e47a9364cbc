#pragma once
// "EC Analyse NA/CL corrigeren": the choice whether the measured EC of a drain analysis is reduced
// by sodium, by chloride or not at all. Stored in "ECAnalyse" on every close.
#include <QDialog>

class QRadioButton;

class TfECAnalyseNACL : public QDialog {
    Q_OBJECT
public:
    explicit TfECAnalyseNACL(QString sProgrammaMap, QWidget* parent = nullptr);
    QRadioButton* rbKeuze[3] = {}; // "Geen correctie", "Na correctie", "CL correctie"
    void done(int r) override;

private:
    QString FProgrammaMap;
    int FGeopend = 0; // the choice shown at opening
};
