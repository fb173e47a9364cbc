#pragma once
// The main window: owner of the shared state, status bar, menus and navigation bar, and the
// start-up and shutdown steps around it.
#include <QDate>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "Opstarten.h"
#include "PrintAanvraag.h"

class Meldingen;
class QAction;
class QDialog;
class QLabel;
class QMenu;
class QToolBar;
class TFRegVoor;
class TfBereken;
class TfF6;
class TfInvoerSchermen;
class TfKiesGewas;
class TfInfoblad;
class TfNieuwGewas;
class TfOver;
class TfPrintOpties;
class TfSelectieMeststoffen;
class TfStartpagina;
class Werkset;
class Database;
struct InvoerActies;

class QThread;
struct HerstelVerslag;
class TfMAIN : public QMainWindow {
    Q_OBJECT
    // First of all members: the state fields below refer into the working set it holds.
    struct Data;
    std::unique_ptr<Data> d;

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
    // The active crop, its date and the flags belong to the working set; these name its fields.
    bool& lConfigLoaded;
    bool& lRegControle;
    bool& lGewijzigd;
    QString& sActiefGewas;
    QDate& dActiveHistoryDate; // null stands for the newest set of the crop
    QString cBedrijfsNaam, cAdres, cPostcode, cWoonplaats;

    const QString& ProgrammaMap() const { return FProgrammaMap; }
    Meldingen& meldingen() const { return FMeldingen; }
    Database& database() const;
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
    QLabel* StatusPaneel(int i) const;

    // The working set of the active crop, the input screens and the calculation record.
    Werkset& werkset() const;
    TfInvoerSchermen& schermen() const;
    TfBereken& rec() const;
    // The "&Invoer" items F1 to F5 and the F7 reload; navF[0..4] are the navigation bar's F1 to F5.
    const InvoerActies& invoerActies() const;
    QList<QAction*> navF;

    // Shows the disclaimer for reading (Help, "&Disclaimer").
    void ToonDisclaimer();

    // --- printing ---
    // Hands a report to the one print options dialog of the program; windows that print get this.
    PrintAanvraag FPrintAanvraag;
    // The print options dialog FPrintAanvraag shows; lives as long as the main window.
    TfPrintOpties* fPrintOpties = nullptr;

    // --- start page ---
    // The active crop at a glance in the free area; refreshed after every command of the window
    // (a screen closed, another crop chosen) through the overview path, without messages of its own.
    TfStartpagina* fStartpagina = nullptr;
    void VernieuwStartpagina();

    // --- overview and fertiliser settings ---
    // F6: one run of the overview path, then the overview modally.
    void ToonOverzicht();
    void ToonVergelijk();
    // "Vrij recept": the free recipe of the active set, from one run of the overview path.
    void ToonVrijRecept();
    TfF6* fF6 = nullptr;
    // "Meststoffen selectie (F9)": the fertiliser selection, modally; lNieuwGewas (lKopieGewas) when
    // opened for a crop just made (as a copy).
    void ToonSelectie(bool lNieuwGewas, bool lKopieGewas);
    TfSelectieMeststoffen* fSelectie = nullptr;
    // "Meststoffen": the nitric-acid window (F8 with any modifier), big bags and the acid/lye split.
    void ToonSalpeter();
    void ToonBigBags();
    void ToonVloeibareSporen();
    void KaliVerdelingClick(bool lJa);

    // Chooser offered while the remembered crop is held by another copy, with the crops that are
    // free: returns the name picked, or an empty string when the user gives up (the program then
    // ends). Replaceable so tests can answer it.
    std::function<QString(const QStringList& gewassen)> FKiesGewasBijOpstart;
    // Runs the disclaimer modally and returns whether it was accepted. Replaceable for tests.
    std::function<bool(TFRegVoor&)> FToonRegVoor;

    // The upgrade steps run by the schema-version check (replaceable for tests).
    WerkbijFunctie FWerkbij;

    // --- crop management ---
    // Deletes a crop after asking (refused for "NIEUW", the active crop and a crop another copy
    // holds).
    void VerwijderGewas(const QString& gewas);
    // F10: offers to register the drain analysis, then the crop chooser.
    void KiesgewasExecute();
    // F11: the new-crop window, then for a crop made the fertiliser selection. True: a crop was made.
    bool NieuwgewasExecute();
    // The fertiliser selection opened after a new crop was made: lNieuwGewas true, lKopieGewas as
    // the new-crop window left it (counter 0, lActivate true). Set when that window exists.
    std::function<void(bool lNieuwGewas, bool lKopieGewas)> FSelectieNaNieuwGewas;
    // The two windows, made on first use.
    TfKiesGewas& kiesGewas();
    TfNieuwGewas& nieuwGewas();
    // The about window; replaceable so tests can look at it.
    std::function<void(TfOver&)> FToonOver;

    // --- a damaged database ---
    // Asks, once per damage found (by the check of the whole file beside the window or by a read),
    // whether to rescue every readable row into a fresh database, and goes on with it when the user
    // agrees. Meanwhile the connection takes no writes.
    void BiedHerstelAan();
    // Whether the check of the whole file that runs beside the window is still going.
    bool ControleLoopt() const { return FControle != nullptr; }

    // --- information documents ---
    // Shows a PDF in the viewer, or says that it is missing. Also used to show an exported report.
    void ShowBladen(const QString& cBestandsNaam, const QString& cCaption);
    // Runs the viewer modally; replaceable so tests can look at it.
    std::function<void(TfInfoblad&)> FToonInfoblad;
    // The documents folders the menus were built from, the installed one first (none: empty).
    QStringList FInformatieMappen;

    // --- menus, in menu order ---
    QMenu* mnuInvoer = nullptr;
    QAction* actEinde = nullptr;
    QMenu* mnuOverzicht = nullptr;
    QAction* actOverzicht = nullptr; // "Berekening" (F6)
    QAction* actVergelijk = nullptr; // "Schema's vergelijken"
    QAction* actVrijRecept = nullptr; // "Vrij recept"
    QMenu* mnuMeststoffen = nullptr;
    QAction* actSelectie = nullptr;        // "Meststoffen selectie (F9)"
    QAction* actBigBags = nullptr;         // "Big Bag selectie"
    QAction* actMeststoffenPrijzen = nullptr; // "Meststoffen en prijzen"
    QAction* actVloeibareSporen = nullptr; // "Vloeibare sporen"
    QAction* actSalpeter = nullptr;        // "Verdeling salpeterzuur over de mestbakken (F8)"
    QMenu* mnuZuurLoog = nullptr;
    QAction* actKaliJa = nullptr;  // "JA"
    QAction* actKaliNee = nullptr; // "NEE"
    QMenu* mnuRegistratie = nullptr;
    QList<QAction*> actRegistratie; // items 1 to 5
    QAction* actLabImport = nullptr; // "6  Analyses inlezen van laboratorium"
    // Shows the register's modal windows; replaceable so tests can look at them.
    std::function<int(QDialog&)> FToonRegistratie;
    // Shows the comparison window (tests: without blocking); default exec().
    std::function<int(QDialog&)> FToonVergelijk;
    // Shows the free-recipe window (tests: without blocking); default exec().
    std::function<int(QDialog&)> FToonVrijRecept;
    QMenu* mnuVeiligheidsbladen = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* actDisclaimer = nullptr;
    QAction* actDocumenten = nullptr; // separator after "&Disclaimer"; document items go below it
    QAction* actOver = nullptr;
    QAction* actMailFout = nullptr;
    QAction* actEmailOutlook = nullptr;
    QAction* actEmailWindowsLive = nullptr;

    // Keys without a menu item of their own: F10, F11, and F7, F8, F9 with any of Shift/Ctrl/Alt.
    QAction* actKiesgewas = nullptr;
    QAction* actNieuwgewas = nullptr;
    QAction* actToetsF8 = nullptr;
    QAction* actToetsF9 = nullptr;

    // --- navigation bar "Basisgroep": F1-F5 (navF), F6, F9, F10, F11, F12 ---
    QToolBar* nbNavigatie = nullptr;
    QAction* navOverzicht = nullptr;
    QAction* navSelectie = nullptr;
    QAction* navKiesgewas = nullptr;
    QAction* navNieuwgewas = nullptr;
    QAction* actAfsluiten = nullptr;

signals:
    // Emitted once, when the window is shown, loaded and its status bar filled.
    void Gereed();
    // Emitted when the check of the whole file beside the window is done (sound or not).
    void ControleKlaar();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void BouwMenus();
    void BouwNavigatieBalk();
    void BouwStatusBalk();
    void BouwInvoer();
    void ZetEmail(bool lWindowsLive);
    void OverClick();
    void BouwOverzichtEnMeststoffen();
    void BouwDocumenten();
    void BouwStartpagina();
    void NaTonen();
    void FormActivate();
    bool VraagDisclaimer();
    void LeesAdres();
    void SluitDatasets();
    void FormClose();
    void EindeClick();
    bool Stop(const QString& tekst);
    void LaadNavigatieLayout();
    bool BewaarNavigatieLayout(QString& fout);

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
    bool FEersteActivering = true;
    QDate FOpstartDatum; // the date the start-up chooser picked (null: newest)
    void StartControle();
    bool HerstelNu();
    // The day's check found the file damaged before the window: recovery offered there; true when
    // the start may go on with the recovered file; false with fout empty when the user declined,
    // else fout says what failed.
    bool HerstelBijStart(const QString& sMelding, QString& fout);
    // Closes the connection, recovers the file beside the window, and opens it again.
    HerstelVerslag HerstelBestand();
    QThread* FControle = nullptr;
    bool FHerstelAangeboden = false;
};
