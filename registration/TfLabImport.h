#pragma once
// "Analyses inlezen van laboratorium": a laboratory's file (CSV, xlsx) or a table from the
// clipboard; the column map proposed or taken from a stored profile and corrected here; the
// preview; then the drain samples into the register of a crop, or one sample into F3/F4 of the
// active set. The last import of today can be undone.
#include <QDialog>
#include <functional>

#include "LabImport.h"
#include "RegistratieVensters.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TfLabImport : public QDialog {
    Q_OBJECT
public:
    // neemOver: the take-over into F3/F4 (the main window's working set); empty hides it.
    using NeemOver = std::function<Bewaard(const LabMonster&, LabDoel, QStringList* ongewijzigd)>;
    TfLabImport(RegistratieContext ctx, NeemOver neemOver = {}, QWidget* parent = nullptr);

    // What the buttons do, callable from tests.
    bool LeesBestand(const QString& sPad);
    bool LeesKlembord(const QString& tekst);
    void KiesProfiel(const QString& naam); // empty: the proposal
    void BewaarProfielClick();
    void ImporteerClick();
    void NeemOverClick(LabDoel doel);
    void OngedaanClick();
    // Rebuilds the preview from the map as the table shows it.
    void Vernieuw();

    const LabVoorbeeld& voorbeeld() const { return FVoorbeeld; }
    std::vector<LabKoppeling> Koppelingen() const;

    QPushButton *btnBestand = nullptr, *btnPlakken = nullptr, *btnProfielBewaren = nullptr,
                *btnImporteren = nullptr, *btnF3Bron = nullptr, *btnF3Oppervlakte = nullptr, *btnF4 = nullptr,
                *btnOngedaan = nullptr, *btnSluiten = nullptr;
    QComboBox *cmbBlad = nullptr, *cmbProfiel = nullptr, *cmbGewas = nullptr;
    QLineEdit *edtLaboratorium = nullptr, *edtProfielNaam = nullptr;
    QCheckBox* chkVervang = nullptr;
    QTableWidget *tblKoppeling = nullptr, *tblVoorbeeld = nullptr;
    QPlainTextEdit* memMeldingen = nullptr;
    QLabel* lblBron = nullptr;
    // The clipboard's text; tests set their own.
    std::function<QString()> klembord;
    std::function<QString()> kiesBestand; // empty: a file dialog

private:
    void ToonKoppelingen(const std::vector<LabKoppeling>& k);
    void VulEenheden(int iRij);
    void ToonVoorbeeld();
    void VulProfielen();
    QString KeuzeVoorBestand();
    const LabMonster* GekozenMonster();

    RegistratieContext ctx;
    NeemOver FNeemOver;
    LabTabel FTabel;
    bool lTabel = false;
    QString sBestand, sPad;
    LabVoorbeeld FVoorbeeld;
    bool lBezig = false; // while the map table is filled: no preview per cell
};
