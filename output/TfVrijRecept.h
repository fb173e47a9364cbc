#pragma once
// "Vrij recept" (menu Overzicht): the A/B tanks from the products the grower chooses. On the left
// the products (chosen, fixed amount, maximum, price) and per element the priority and tolerance;
// on the right the free recipe per tank, per element wanted and delivered, the cost, the reasons,
// the recipe check applied to it, and the standard recipe of the same set for comparison. Every
// edit recomputes at once. "Printen en mail" hands an A4 report to the print options.
#include <QDate>
#include <QDialog>
#include <functional>

#include "Instellingen.h"
#include "PrintAanvraag.h"
#include "RapportKop.h"
#include "TfBereken.h"
#include "VrijReceptWeergave.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TfVrijRecept : public QDialog {
    Q_OBJECT
public:
    // The run of the active set (record, settings, its standard recipe lines), the products to
    // choose from and the choice to start with (without products: those of the standard recipe).
    TfVrijRecept(const TfBereken& rec, const Instellingen& inst, std::vector<VrijProduct> beschikbaar,
                 std::vector<TMestStofRegel> standaardRegels, VrijeKeuze keuze, QString gewas, QDate datum,
                 QWidget* parent = nullptr);

    void setPrintAanvraag(PrintAanvraag aanvraag) {
        FPrintAanvraag = std::move(aanvraag);
        toon();
    }
    void setRapportKop(RapportKop kop) { FKop = std::move(kop); }

    // The choice as the window holds it now, and what it computed from it.
    const VrijeKeuze& keuze() const { return FKeuze; }
    // The choice the window opened with (the standard recipe's products filled in).
    const VrijeKeuze& beginKeuze() const { return FBeginKeuze; }
    const VrijeUitkomst& uitkomst() const { return FUitkomst; }
    const VrijReceptWeergave& weergave() const { return FWeergave; }
    RapportDocument Rapport() const;

    // Product rows: one per product to choose from, in that order.
    void KiesProduct(int nummer, bool gekozen);
    void ZetPrioriteit(std::size_t element, Prioriteit p);

    QTableWidget* grdProducten = nullptr; // Kies | Nr | Product | Vast | Maximum | Prijs
    QTableWidget* grdElementen = nullptr; // Element | Prioriteit | Tolerantie %
    QTableWidget* grdRecept = nullptr;
    QTableWidget* grdBalans = nullptr;
    QTableWidget* grdStandaard = nullptr;
    QLabel* lblOordeel = nullptr;
    QLabel* lblMelding = nullptr; // what an edit refused
    QLabel* lblKosten = nullptr;
    QPlainTextEdit* memControle = nullptr;
    QPushButton* btnStandaard = nullptr;
    QPushButton* btnPrinten = nullptr;
    QPushButton* btnSluiten = nullptr;

private:
    void vulInvoer();
    void invoerGewijzigd(int rij, int kolom);
    void herbereken();
    void toon();
    void btnPrintenClick();

    TfBereken FRec;
    Instellingen FInst;
    std::vector<VrijProduct> FBeschikbaar;
    std::vector<TMestStofRegel> FStandaardRegels;
    VrijeKeuze FKeuze;
    VrijeKeuze FBeginKeuze;
    QString FGewas;
    QDate FDatum;
    VrijeUitkomst FUitkomst;
    VrijReceptWeergave FWeergave;
    PrintAanvraag FPrintAanvraag;
    RapportKop FKop;
    bool FStil = false;
};
