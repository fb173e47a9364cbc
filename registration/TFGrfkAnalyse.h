#pragma once
// "Grafische weergave van analyse.": the course of up to five elements of the graph table over time.
// Positions 1 to 4 of the scroll bar give a flat chart; a higher position draws the lines one
// behind the other, each shifted back by the depth (position %) as a ribbon.
#include <QChartView>
#include <QDialog>
#include <QImage>
#include <QLineSeries>
#include <QPolygonF>
#include <QScrollBar>
#include <array>
#include <vector>

#include "ECOmrekening.h"

class QLabel;
class QPushButton;
struct RegistratieContext;

class GrafiekView : public QChartView {
public:
    using QChartView::QChartView;
    int iDiepte = 0; // 0: 2D
    std::vector<QLineSeries*> series;

protected:
    void drawForeground(QPainter* p, const QRectF& rect) override;

private:
    std::array<double, 8> FSleutel{}; // plot area and axis ranges FVoor was worked out for
    std::vector<QPolygonF> FVoor;      // each line in plot coordinates
};

class TFGrfkAnalyse : public QDialog {
    Q_OBJECT
public:
    // tabel: the converted graph table (DATUM as Julian day); aElementen: five column names, the
    // names beyond the chosen ones empty.
    TFGrfkAnalyse(const AnalyseTabel& tabel, const QStringList& aElementen, QWidget* parent = nullptr);
    TFGrfkAnalyse(const std::vector<AnalyseRij>& rijen, const QStringList& aElementen,
                  QWidget* parent = nullptr);
    // The same with printing: "&Printen" writes "Grafiek.bmp" in the program folder and prints it.
    TFGrfkAnalyse(const RegistratieContext& ctx, const AnalyseTabel& tabel, const QStringList& aElementen,
                  QWidget* parent = nullptr);
    TFGrfkAnalyse(const RegistratieContext& ctx, const std::vector<AnalyseRij>& rijen,
                  const QStringList& aElementen, QWidget* parent = nullptr);

    QChart* ChartLijn = nullptr;
    GrafiekView* view = nullptr;
    QLineSeries* Series[5] = {};
    QString Element[5];
    QScrollBar* scbDiepte = nullptr;
    QPushButton* btnPrinten = nullptr;
    QPushButton* btnKopieren = nullptr;
    // Which crop and period the graph shows, printed with it ("Gewas: … Periode: …").
    QString sOmschrijving;
    // The analyses drawn as analysed because they have no measured EC (shown under the chart and
    // printed); empty: every analysis was converted.
    void ZetNietOmgerekend(const QString& tekst);
    QString sNietOmgerekend;
    QLabel* lblNietOmgerekend = nullptr;

    bool is3D() const { return view->iDiepte > 0; }
    // The chart drawn at a given size (copy, print, benchmark).
    QImage Afbeelding(const QSize& grootte);
    // Saves the chart as "Grafiek.bmp" (whole or not at all) and prints the graph report with that
    // picture; false after a message when the file cannot be written or read.
    bool PrintGrafiek();

private:
    void ZetDiepte(int iPositie);
    const RegistratieContext* FCtx = nullptr;
};
