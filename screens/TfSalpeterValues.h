#pragma once
// "Verdeling salpeterzuur over de mestbakken": the nitric acid added to tank A and the share of the
// acid that goes to tank B. Created for one opening; the values go to the crop's settings and the
// main window on closing.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class Werkset;

class TfSalpeterValues : public QDialog {
    Q_OBJECT
public:
    explicit TfSalpeterValues(Werkset& werkset, QWidget* parent = nullptr);

    QLineEdit* edtSalpeterFactor = nullptr;
    QLineEdit* edtSalpeterMultiplier = nullptr;
    QPushButton* btnHelpFactor = nullptr;
    QPushButton* btnHelpMultiplier = nullptr;
    QPushButton* btnOpslaan = nullptr;
    QWidget* pnlHelp = nullptr;
    QLabel* lblHelp = nullptr;
    int iHelpOpen = 0; // 0 closed, 1 or 2 the button whose text is shown

    static constexpr const char* kFactorNul = "De Salpeter verdelingfactor (%) mag niet 0 zijn.";

    // Checks and stores; false keeps the window open.
    bool Bewaar();

public slots:
    void reject() override; // Escape closes through the same checks
    void accept() override;

private:
    void Help(int knop);
    void LeesWaarden();
    Werkset& ws;
    double FFactor = 0;
    int FMultiplier = 0;
};
