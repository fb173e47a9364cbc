#pragma once
// "Aanpassingen uitrekenen.": per analysis the value, the adjustment of the control table and the
// target, with a navigator over the analyses of the selection.
#include <QDialog>
#include <vector>

#include "Aanpassingen.h"
#include "RegistratieVensters.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

class TFBerekenAanpas : public QDialog {
    Q_OBJECT
public:
    // rijen: the analyses of the selection in grid order; iPositie the one to show first.
    TFBerekenAanpas(const RegistratieContext& ctx, std::vector<Aanpasregel> rijen, int iPositie,
                    std::vector<CtrlRegel> tabel, Streefcijfers streef, QWidget* parent = nullptr);

    int positie() const { return iPositie; }
    void gaNaar(int i); // refills the columns
    // Prints the analysis shown, its three columns as they stand.
    void PrintenClick();

    QLabel* lblGewas = nullptr;
    QLabel* lblDatum = nullptr;
    QTableWidget* grid = nullptr;
    QToolButton* btnEerste = nullptr;
    QToolButton* btnVorige = nullptr;
    QToolButton* btnVolgende = nullptr;
    QToolButton* btnLaatste = nullptr;
    QPushButton* btnPrinten = nullptr;
    QPushButton* btnSluiten = nullptr;

private:
    void ToonAanpassingen();

    RegistratieContext ctx;
    std::vector<Aanpasregel> rijen;
    std::vector<CtrlRegel> tabel;
    Streefcijfers streef;
    int iPositie = 0;
};
