#pragma once
// The main window: owner of the shared state, status bar, menus and navigation bar, and the
// start-up and shutdown steps around it.
#include <QDate>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "Opstarten.h"

class Meldingen;
class QAction;
class QLabel;
class QMenu;
class QToolBar;
class TFRegVoor;

class TfMAIN : public QMainWindow {
    Q_OBJECT
public:
    TfMAIN(const QString& programmaMap, Meldingen& meldingen, QWidget* parent = nullptr);
    ~TfMAIN() override;

    // The creation steps: connect, schema-version check, open the tables, settle the active crop.
    // False when the program must end; the reason has been shown through Meldingen.
    bool FormCreate();

    // --- shared state ---
    const int iVersieInteger = ::iVersieInteger;
    const QString cVersieString = QString::fromLatin1(::cVersieString);
    const QString cVersieStringPanel = QString::fromLatin1(::cVersieStringPanel);
    int iCheckVersie = 0;
    bool lDebug = false;
    bool lConfigLoaded = false;
    bool lRegControle = false;
    bool lGewijzigd = false;
    QString sActiefGewas;
    QDate dActiveHistoryDate; // null stands for the newest set of the crop
    QString cBedrijfsNaam, cAdres, cPostcode, cWoonplaats;

    const QString& ProgrammaMap() const { return FProgrammaMap; }
    Meldingen& meldingen() const { return FMeldingen; }
    QString Bestand(const QString& naam) const; // a path in the program folder

    // In-use check of a crop; shows the in-use message and returns true when another running copy
    // holds it, otherwise this copy now holds its lock.
    bool IsGewasInGebruik(const QString& cGewas);
    // The remembered crop (or the first one), locked; false when the user gave up choosing.
    bool LaadConfig();
    // Crop names of Gewas, upper case, in name order.
    QStringList Gewassen() const;
    // The crops no other running copy holds.
    QStringList VrijeGewassen() const;
    // Date of the newest set of a crop; null when it has none.
    QDate NieuwsteDatum(const QString& gewas) const;

    // Fills panel 3 from the active crop and the date of its set, and panel 4 with today.
    void ZetPaneelGewas(const QString& gewas, const QDate& datum);
    void ZetPaneelDatumVandaag();
    QLabel* StatusPaneel(int i) const;

    // Shows the disclaimer for reading (Help, "&Disclaimer").
    void ToonDisclaimer();

    // Chooser offered while the remembered crop is held by another copy, with the crops that are
    // free: returns the name picked, or an empty string when the user gives up (the program then
    // ends). Replaceable so tests can answer it.
    std::function<QString(const QStringList& gewassen)> FKiesGewasBijOpstart;
    // Runs the disclaimer modally and returns whether it was accepted. Replaceable for tests.
    std::function<bool(TFRegVoor&)> FToonRegVoor;

    // The upgrade steps run by the schema-version check (replaceable for tests).
    WerkbijFunctie FWerkbij;

    QMenu* mnuInvoer = nullptr;
    QAction* actEinde = nullptr;
    QAction* actAfsluiten = nullptr;
    QAction* actDisclaimer = nullptr;
    QMenu* mnuHelp = nullptr;
    QToolBar* nbNavigatie = nullptr;

signals:
    // Emitted once, when the window is shown, loaded and its status bar filled.
    void Gereed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void BouwMenus();
    void BouwNavigatieBalk();
    void BouwStatusBalk();
    void NaTonen();
    void FormActivate();
    bool VraagDisclaimer();
    void LeesAdres();
    void SluitDatasets();
    void FormClose();
    void EindeClick();
    bool Stop(const QString& tekst);
    void LaadNavigatieLayout();
    void BewaarNavigatieLayout();

    QString FProgrammaMap;
    QString FWerkbijFout;
    Meldingen& FMeldingen;
    QWidget* Osdana = nullptr;
    QLabel* FPanelen[5] = {};
    bool FGemaakt = false;
    bool FGetoond = false;
    bool FOpgestart = false;
    bool FInActivate = false;
    bool FDisclaimerGevraagd = false;
    bool FGesloten = false;
    bool FGereedGemeld = false;

    struct Data;
    std::unique_ptr<Data> d;
};
