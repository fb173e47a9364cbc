#pragma once
// The crop chooser "Gewas": a searchable list of the crops, and per crop the list of its dated
// sets. Choosing takes the crop's lock first; a crop another running copy holds cannot be chosen.
// What it changes in the main window goes through the F... functions the main window sets.
#include <QDate>
#include <QDialog>
#include <functional>

class Database;
class Meldingen;
class QLabel;
class QListWidget;
class QPushButton;
class QSqlQueryModel;
class QStackedWidget;
class QTableView;
class ZoekVeld;

class TfKiesGewas : public QDialog {
    Q_OBJECT
public:
    TfKiesGewas(Database& db, Meldingen& meldingen, QWidget* parent = nullptr);

    // The active crop (upper case).
    std::function<QString()> FActiefGewas;
    // In-use check: true (after telling the user) when another copy holds the crop, false when
    // this copy now holds its lock.
    std::function<bool(const QString&)> FIsGewasInGebruik;
    // Makes the crop active with that date (null: its newest set) and loads it.
    std::function<void(const QString& gewas, const QDate& datum)> FMaakActief;
    // Deletes the crop after asking.
    std::function<void(const QString& gewas)> FVerwijderGewas;
    // The new-crop window; true when it made a crop (which is then active). Unset: no button.
    std::function<bool()> FNieuwGewas;

    // The crop selected in the list (as stored, trimmed); empty when none.
    QString GeselecteerdGewas() const;
    // Re-queries the list with the current search text.
    void VernieuwLijst();

    QStackedWidget* pcPaginas = nullptr;
    QWidget* tsKiesGewas = nullptr;
    QWidget* tsHistorie = nullptr;
    ZoekVeld* dtZoekArtikel = nullptr;
    QTableView* grdGewassen = nullptr;
    QSqlQueryModel* qrygewassen = nullptr;
    QPushButton* btnKiesGewas = nullptr;
    QPushButton* btnVerwijderGewas = nullptr;
    QPushButton* btnToonHistorie = nullptr;
    QPushButton* btnNieuwGewas = nullptr;
    QPushButton* btnAnnuleren = nullptr;
    QLabel* lblHistorie = nullptr;
    QListWidget* dbGewasHistorie = nullptr;
    QPushButton* btnGebruikHistorie = nullptr;
    QPushButton* btnTerug = nullptr;
    QPushButton* btnAnnuleren2 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void btnKiesGewasClick();
    void btnVerwijderGewasClick();
    void btnToonHistorieClick();
    void btnGebruikHistorieClick();
    void btnTerugClick();
    void btnNieuwGewasClick();
    void ToonPagina(int pagina);
    void SelecteerGewas(const QString& gewas);

    Database& db;
    Meldingen& meldingen;
    QString FHistorieGewas;
};
