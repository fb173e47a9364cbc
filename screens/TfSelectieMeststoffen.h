#pragma once
// "Selectie Meststoffen en elementen": which fertilisers, acids and trace products the calculation
// of the active crop may use, in which form and in which tank. The window shows the stored codes of
// row "S1"; closing checks that every choice group has a chosen item (refusing, with the "Data
// info" window, up to three times) and stores what changed, behind the history rule.
#include <QDialog>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QVariant>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TfdataInfo;
class Werkset;
struct SelectieGroep;

// A radio group showing a stored code; a code that is none of its items shows no item chosen.
class QVBoxLayout;

class KeuzeGroep : public QWidget {
    Q_OBJECT
public:
    // kolommen: items per row; kader: inside a frame with the group's caption.
    KeuzeGroep(const SelectieGroep& g, int kolommen, bool kader, QWidget* parent);

    std::optional<int> waarde() const;
    void zetWaarde(const QVariant& v);
    QRadioButton* knop(int waarde) const;
    QString titel() const;
    const SelectieGroep& groep() const { return FGroep; }
    // Offers one more item (a grower's own product of the group's compound) when not there yet.
    void voegOptieToe(int waarde, const QString& tekst);

    QGroupBox* kader = nullptr;

private:
    const SelectieGroep& FGroep;
    QButtonGroup* FKnoppen = nullptr;
    QGridLayout* FGrid = nullptr;
    QWidget* FDrager = nullptr;
    int FKolommen = 1;
    int FAantal = 0;
};

class TfSelectieMeststoffen : public QDialog {
    Q_OBJECT
public:
    explicit TfSelectieMeststoffen(Werkset& werkset, QWidget* parent = nullptr);

    // The opening: sets the flags, the counter to 0, writes a brand-new crop's starting values
    // and shows what is stored. False (after the message) when the crop's row "S1" is missing.
    bool Laad(bool lNieuwGewas, bool lKopieGewas);
    // Laad, then modally.
    int Open(bool lNieuwGewas, bool lKopieGewas);
    // The closing rule; false when the window stays open.
    bool FormCloseQuery();

    KeuzeGroep* groep(const QString& kolom) const { return FGroepen.value(kolom); }
    // The check box of a settings column (solid products, liquid traces, Vandrel, chelates).
    QCheckBox* vakje(const QString& kolom) const { return FVakjes.value(kolom); }

    bool lNieuwGewas = false;
    bool lKopieGewas = false;
    int FTeller = 0;
    QPointer<TfdataInfo> frmDataInfo;

    // Read-only: the fixed liquid products and the liquid partners of the solid products.
    QCheckBox* chkAmmoniumnitraat = nullptr;
    QCheckBox* chkSalpeterzuur = nullptr;
    QCheckBox* chkKaliloog = nullptr;
    QCheckBox* chkMagnesiumnitraat = nullptr;
    QCheckBox* chkKalksalpeterVlb = nullptr;
    QCheckBox* chkBitterzoutVlb = nullptr;
    QCheckBox* chkFosforzuurVlb = nullptr;
    QCheckBox* chkZwavelzuurVlb = nullptr;
    // Read-only "Vast" box of each trace row, by the column of its "Vloeibaar" box.
    QMap<QString, QCheckBox*> chkVast;
    QLabel* lblMultiSpor = nullptr;
    QLabel* lblOpmerking = nullptr;
    QPushButton* btnOpslaan = nullptr;

public slots:
    void accept() override;
    void reject() override;

private:
    KeuzeGroep* maakGroep(const char* kolom, int kolommen, bool kader, QWidget* ouder);
    void bouwProducten(QVBoxLayout* hoofd);
    void bouwSporen(QVBoxLayout* hoofd);
    void bouwUitgebreid(QVBoxLayout* hoofd);
    void bouwVoet(QVBoxLayout* hoofd);
    QCheckBox* maakVakje(const QString& kolom, const QString& tekst, QWidget* ouder);
    // doel, read-only, shows the opposite of bron.
    void tegendeel(QCheckBox* bron, QCheckBox* doel);
    void toon(const QVariantMap& w);
    void toonDataInfo(const QString& tekst);
    void Gesloten();

    Werkset& ws;
    QMap<QString, KeuzeGroep*> FGroepen;
    QMap<QString, QCheckBox*> FVakjes;
    QVariantMap FOpgeslagen;
    QList<QPair<QCheckBox*, QCheckBox*>> FPartners;
};
