#pragma once
// "Big Bags": work with whole big bags of potassium nitrate or of Epsom salt (at most one), their
// sizes, and whether the calculation may fit the tank size to whole bags. Changes are stored on
// closing, behind the history rule; "&Wijzigingen ongedaan maken" puts the opening values back.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class Werkset;

class TfBigBags : public QDialog {
    Q_OBJECT
public:
    explicit TfBigBags(Werkset& werkset, QWidget* parent = nullptr);

    // Reads the stored values (the opener calls this before each showing).
    void LeesWaarden();
    bool Bewaar();

    QCheckBox* chkKalisalpeter = nullptr;
    QCheckBox* chkBitterzout = nullptr;
    QCheckBox* chkAutomatisch = nullptr;
    QLineEdit* edtKalisalpeter = nullptr;
    QLineEdit* edtBitterzout = nullptr;
    QPushButton* btnOngedaan = nullptr;
    QPushButton* btnOpslaan = nullptr;

public slots:
    void reject() override;
    void accept() override;

private:
    struct Waarden {
        bool kali = false, bitter = false, automatisch = false;
        QString kaliGrootte, bitterGrootte;
        bool operator==(const Waarden&) const = default;
    };
    Waarden getoond() const;
    void toon(const Waarden& w);
    Werkset& ws;
    Waarden FOpgeslagen;
};
