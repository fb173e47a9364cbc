#pragma once
// The overview F6: the balance of every nutrient, the injection-unit recipe and the tank recipe of
// the active crop. One opening runs the overview path once; the screen computes nothing itself,
// it only shows what the path returned.
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "Overzicht.h"
#include "PrintAanvraag.h"

class Meldingen;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class Werkset;

class TfF6 : public QDialog {
    Q_OBJECT
public:
    TfF6(Werkset& werkset, Meldingen& meldingen, QString programmaMap, QWidget* parent = nullptr);

    // The debug buttons ("Vloeibaar T", "Vast F") show only in debug mode.
    void setDebug(bool lDebug);
    // Where "Printen en mail" hands its report (the main window's print options); without one the
    // buttons cannot be pressed.
    void setPrintAanvraag(PrintAanvraag aanvraag);
    // Runs the overview path and shows its result on page 1, without the event loop.
    void Voorbereiden();
    // One opening: Voorbereiden, then modal.
    int Open();
    // Clears the screen and sets it from one result.
    void toon(const OverzichtGegevens& g);
    const OverzichtGegevens& gegevens() const { return FGegevens; }
    double VOORREGELING() const { return FGegevens.VOORREGELING; }

    QTabWidget* pgOverzicht = nullptr;
    QWidget* tbshtScherm61 = nullptr;
    QWidget* tbshtScherm62 = nullptr;
    QWidget* tbshtScherm63Vast = nullptr;
    QWidget* pnlInjectieUnit = nullptr;
    QWidget* pnlCalculation = nullptr;
    QLabel* lblSchema = nullptr;
    QLabel* lblSalpWarning = nullptr;
    QLabel* lblSchema631vast = nullptr;
    QLabel* lblSchema632vast = nullptr;
    QLabel* lblDrainProcMelding = nullptr;
    QLabel* lblDrainCel = nullptr;
    // Page 1, below the drain message: the main elements the waters already bring beyond the
    // target, for which no drain water can be used.
    QLabel* lblWaterOvermaat = nullptr;
    // Under each recipe: the note that some quantities are printed with an extra decimal.
    QLabel* lblExtraDecimaalInj = nullptr;
    QLabel* lblExtraDecimaalBak = nullptr;
    QLabel* lblTitel63 = nullptr;
    QLabel* lblBakgrootte = nullptr;
    QLabel* lblConcentratie = nullptr;
    QPlainTextEdit* dtOpmerkingOver = nullptr;
    QPlainTextEdit* dtOpmerkingInj = nullptr;
    QPlainTextEdit* dtOpmerkingVast = nullptr;
    QPushButton* btnPrint62Inj = nullptr;
    QPushButton* btnPrinten = nullptr;
    QPushButton* btnExporteren = nullptr;
    // The scheme (inputs, recipe lines, check) to a CSV or, by its name, xlsx file; false after the message.
    bool ExporteerNaar(const QString& sPad);
    std::function<QString()> kiesExportBestand; // empty: a file dialog
    QTimer* tmrKnipper = nullptr;
    QList<QPushButton*> debugKnoppen;
    QList<QLabel*> lblDatum, lblGewas, lblHistorie;
    // The recipe check blocks: [0] below the injection-unit recipe, [1] below the tank recipe.
    QList<QWidget*> pnlControle;
    // The recipes' cost at the catalogue's prices: injection unit (page 2) and tank (page 3);
    // hidden while no price is known.
    QLabel* lblKosten62 = nullptr;
    QLabel* lblKosten63 = nullptr;
    // Value cells of the balance grid, row by row (macro part, then trace part).
    std::vector<std::vector<QLabel*>> celHoofd, celSpoor;

    // The leaving-page-1 check (also run by a page change).
    void PaginaGewijzigd(int pagina);
    // One tick of the blink timer.
    void Knipper();
    // "Printen en mail" of page 2 (the injection-unit recipe) and page 3 (the tank recipe).
    void btnPrint62InjClick();
    void btnPrintenClick();

protected:
    void done(int r) override;

private:
    void bouwBalansPagina();
    void bouwInjectiePagina();
    void bouwBakPagina();
    void bouwControleEnKosten();
    QWidget* maakPagina(const QString& titel, QLabel** titelLabel, QPushButton** print);
    QWidget* maakBalans();
    void vulPaneel(QWidget* paneel, const TReceptTabel& tabel, int y0);
    void toonControle(QWidget* paneel, const ControleWeergave* blok);
    void debugModus(int iSoortProgramma);
    void Printen(bool lInjectieUnit);

    Werkset& ws;
    Meldingen& FMeldingen;
    QString FProgrammaMap;
    OverzichtGegevens FGegevens;
    bool FStil = false; // setting the page by program: no warnings
    PrintAanvraag FPrintAanvraag;
};
