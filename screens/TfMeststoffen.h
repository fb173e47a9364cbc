#pragma once
// "Meststoffen en prijzen": the product catalogue as a table with a search field; below it the
// label, density and price of the chosen product, stored from the chosen date on (today by
// default). The installation's rows and the grower's own versions are marked; an edit not yet
// stored can be undone. For a row the settings offer a choice of (nitric acid, ...) a product of
// the same compound with its own grade can be added.
#include <QDialog>
#include <optional>
#include <vector>

#include "Catalogus.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class Werkset;

class TfMeststoffen : public QDialog {
    Q_OBJECT
public:
    explicit TfMeststoffen(Werkset& werkset, QWidget* parent = nullptr);

    // Reads the catalogue valid on the chosen date into the table; false (after one message) when
    // it cannot be read.
    bool Laad();
    // Stores the edit of the chosen product (or the new product); false when it was refused.
    bool Bewaar();
    // Puts the chosen product's stored values back in the fields.
    void Ongedaan();
    // Starts a new product of the chosen row's compound (only for a row with a choice).
    bool NieuwProduct();
    bool Gewijzigd() const;

    QLineEdit* edtZoek = nullptr;
    QDateEdit* edtDatum = nullptr;
    QTableView* grdProducten = nullptr;
    QLineEdit* edtNaam = nullptr;
    QLineEdit* edtLeverancier = nullptr;
    QLineEdit* edtDichtheid = nullptr;
    QCheckBox* chkPerVolume = nullptr;
    QLineEdit* edtGehalte = nullptr;
    std::vector<QLineEdit*> edtEtiket; // one per label field, in EtiketVeld order
    QLineEdit* edtChelaat = nullptr;
    QComboBox* cmbPrijsEenheid = nullptr;
    QLineEdit* edtPrijs = nullptr;
    QLineEdit* edtVerpakking = nullptr;
    QLabel* lblAfleiding = nullptr; // KG and SG the label gives
    QPushButton* btnOpslaan = nullptr;
    QPushButton* btnOngedaan = nullptr;
    QPushButton* btnNieuw = nullptr;
    QStandardItemModel* model = nullptr;
    QSortFilterProxyModel* filter = nullptr;

public slots:
    void reject() override;

private:
    void toonProduct(const CatalogusProduct& p);
    // The fields as a product; nullopt (after one message naming the field) when a number is not one.
    std::optional<CatalogusProduct> getoond(bool lMelden) const;
    void kiesRij();
    void werkAfleidingBij();
    const CatalogusVersie* gekozen() const;

    Werkset& ws;
    std::vector<CatalogusVersie> versies;
    std::optional<CatalogusProduct> FOpgeslagen; // what the fields showed when filled
    bool lNieuw = false;
    bool lVullen = false;
};
