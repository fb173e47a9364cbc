#pragma once
// "Schema's vergelijken": two stored schemes side by side. Two choosers (crop and date each; by
// default the active crop's two newest schemes), and the comparison on tabs: the inputs that
// differ, the recipes, the causes per input group, and the drip water of the recipe check. A row
// chosen on one tab marks what belongs to it on the others. Reads only; "Printen en mail" hands
// the report to the print options.
#include <QDialog>
#include <QString>
#include <memory>

#include "PrintAanvraag.h"
#include "SchemaVergelijking.h"
#include "VergelijkingWeergave.h"

class Database;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TfVergelijk : public QDialog {
    Q_OBJECT
public:
    TfVergelijk(Database& db, QString programmaMap, const QString& actiefGewas, QString cVersieString,
                QWidget* parent = nullptr);

    // Where "Printen en mail" hands its report; without one the button cannot be pressed.
    void setPrintAanvraag(PrintAanvraag aanvraag);
    // Chooses both schemes and compares them.
    void Kies(const SchemaKeuze& a, const SchemaKeuze& b);
    // The comparison shown (valid only when lGeldig).
    const SchemaVergelijking& vergelijking() const { return FVergelijking; }
    const VergelijkingWeergave& weergave() const { return FWeergave; }
    bool geldig() const { return lGeldig; }
    // The report "Printen en mail" prints.
    RapportDocument Rapport() const;

    QComboBox* cmbGewasA = nullptr;
    QComboBox* cmbDatumA = nullptr;
    QComboBox* cmbGewasB = nullptr;
    QComboBox* cmbDatumB = nullptr;
    QLabel* lblMelding = nullptr; // what the comparison refused, or the changed groups
    QTabWidget* tabs = nullptr;
    QTableWidget* grdInvoer = nullptr;
    QTableWidget* grdRecept = nullptr;
    QTableWidget* grdOorzaken = nullptr;
    QTableWidget* grdDruppelwater = nullptr;
    QLabel* lblKosten = nullptr;
    QPushButton* btnPrinten = nullptr;
    QPushButton* btnSluiten = nullptr;

    // A row chosen on one tab: the product (recipe, causes) or the field (inputs), and what belongs
    // to it on the other tabs gets the mark colour.
    void MarkeerInvoer(int rij);
    void MarkeerProduct(const QString& product, const QString& bak);
    bool IsGemarkeerd(const QTableWidget* grid, int rij) const;
    void btnPrintenClick();

private:
    void vulGewassen();
    void vulDatums(QComboBox* gewas, QComboBox* datum);
    void keuzeGewijzigd();
    void vergelijk();
    void toon();
    void wisMarkering();
    void markeer(QTableWidget* grid, int rij);
    SchemaKeuze keuze(QComboBox* gewas, QComboBox* datum) const;

    Database& db;
    QString FProgrammaMap;
    QString FVersie;
    PrintAanvraag FPrintAanvraag;
    SchemaVergelijking FVergelijking;
    VergelijkingWeergave FWeergave;
    bool lGeldig = false;
    bool FStil = false; // filling the choosers: no comparison per change
};
