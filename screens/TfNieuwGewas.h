#pragma once
// The new-crop window "Nieuw gewas": a name, and optionally the (crop, date) set whose values the
// new crop starts with. Making the crop is one transaction (MaakGewas); the main window then makes
// it the active crop through FMaakActief.
#include <QDate>
#include <QDialog>
#include <functional>

class Database;
class Meldingen;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class ZoekVeld;

class TfNieuwGewas : public QDialog {
    Q_OBJECT
public:
    TfNieuwGewas(Database& db, Meldingen& meldingen, QWidget* parent = nullptr);

    // Takes the new crop's lock and makes it active with its newest set, loaded; false when
    // another running copy took the crop first (the user has been told).
    std::function<bool(const QString& gewas)> FMaakActief;
    // Today's date (tests set a fixed one).
    std::function<QDate()> FVandaag = [] { return QDate::currentDate(); };
    // The workstation's default trace group (MEST.INI), stored in a crop made without one.
    std::function<int()> FSporengroep = [] { return 1; };

    // Results, read after the window closed: a crop was made (and is active), as a copy.
    bool lNieuwGewas = false;
    bool lKopieGewas = false;

    QLineEdit* edtGewas = nullptr;
    QCheckBox* cbKopie = nullptr;
    ZoekVeld* dtZoekArtikel = nullptr;
    QTableView* grdGewasDatum = nullptr;
    QSqlQueryModel* qryGewasDatum = nullptr;
    QPushButton* btnMaakGewas = nullptr;
    QPushButton* btnSluiten = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormShow();
    void VernieuwLijst();
    void edtGewasChange(const QString& tekst);
    void btnMaakGewasClick();
    // False when the user wants to stay: unsaved input and the answer No.
    bool MagSluiten();

    Database& db;
    Meldingen& meldingen;
    bool lGewijzigd = false; // unsaved input
    bool lTekensGemeld = false; // the allowed characters were told since the window was shown
    bool lGemaakt = false;
};
