#include "TFGrfkAnalyse.h"

#include "RegisterAnalyses.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "Meldingen.h"
#include "RegistratieVensters.h"
#include "VeiligBestand.h"
#include "TProgrammaMap.h"

namespace {
// At most this many columns of points per line: finer than any screen, so years of analyses draw as
// fast as one season and look the same.
constexpr int iKolommen = 500;

// Keeps per column of the date axis the first, lowest, highest and last point, in their order: the
// line drawn through them covers the same pixels as the line through all points.
QList<QPointF> Dun(const QList<QPointF>& punten, double xMin, double xMax) {
    if (punten.size() <= 4 * iKolommen || xMax <= xMin)
        return punten;
    QList<QPointF> uit;
    uit.reserve(4 * iKolommen);
    const double schaal = iKolommen / (xMax - xMin);
    qsizetype i = 0;
    while (i < punten.size()) {
        const int kolom = std::min(iKolommen - 1, int((punten[i].x() - xMin) * schaal));
        qsizetype eerste = i, laag = i, hoog = i, laatste = i;
        for (; i < punten.size() && std::min(iKolommen - 1, int((punten[i].x() - xMin) * schaal)) == kolom; ++i) {
            if (punten[i].y() < punten[laag].y())
                laag = i;
            if (punten[i].y() > punten[hoog].y())
                hoog = i;
            laatste = i;
        }
        qsizetype volgorde[4] = {eerste, std::min(laag, hoog), std::max(laag, hoog), laatste};
        qsizetype vorige = -1;
        for (const qsizetype k : volgorde)
            if (k != vorige) {
                uit << punten[k];
                vorige = k;
            }
    }
    return uit;
}

// A wide line through many points is stroked as one outline, which is slow for a jagged course;
// drawn piece by piece it looks the same.
QList<QLineF> Stukken(const QPolygonF& lijn) {
    QList<QLineF> stukken;
    stukken.reserve(lijn.size());
    for (qsizetype i = 0; i + 1 < lijn.size(); ++i)
        stukken << QLineF(lijn[i], lijn[i + 1]);
    return stukken;
}
} // namespace

void GrafiekView::drawForeground(QPainter* p, const QRectF& rect) {
    QChartView::drawForeground(p, rect);
    if (iDiepte <= 0 || !chart())
        return;
    // Depth-offset drawing: every line becomes a ribbon from its front edge back by the depth, the
    // last series first so the first ones stand in front.
    const QRectF vlak = chart()->plotArea();
    const double stap = vlak.width() * iDiepte / 100.0 / 25.0;
    // The axes map values to the plot directly (mapToPosition per point is far too slow).
    auto* xAs = qobject_cast<QDateTimeAxis*>(chart()->axes(Qt::Horizontal).value(0));
    auto* yAs = qobject_cast<QValueAxis*>(chart()->axes(Qt::Vertical).value(0));
    if (!xAs || !yAs)
        return;
    const double x0 = double(xAs->min().toMSecsSinceEpoch());
    const double x1 = double(xAs->max().toMSecsSinceEpoch());
    const double y0 = yAs->min();
    const double y1 = yAs->max();
    if (x1 <= x0 || y1 <= y0)
        return;
    const double sx = vlak.width() / (x1 - x0);
    const double sy = vlak.height() / (y1 - y0);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setClipRect(vlak.adjusted(0, -stap, stap, 0));
    const int n = int(series.size());
    // The lines in plot coordinates, worked out once per plot size and range; a scroll step only
    // moves the ribbon's back edge.
    const std::array<double, 8> sleutel{vlak.left(), vlak.top(), vlak.width(), vlak.height(), x0, x1, y0, y1};
    if (sleutel != FSleutel || FVoor.size() != series.size()) {
        FSleutel = sleutel;
        FVoor.assign(series.size(), {});
        for (int k = 0; k < n; ++k) {
            QPolygonF& voor = FVoor[size_t(k)];
            const QList<QPointF> punten = series[size_t(k)]->points();
            voor.reserve(punten.size());
            for (const QPointF& pt : punten)
                voor << QPointF(vlak.left() + (pt.x() - x0) * sx, vlak.bottom() - (pt.y() - y0) * sy);
        }
    }
    for (int k = n - 1; k >= 0; --k) {
        QLineSeries* s = series[size_t(k)];
        if (!s->isVisible() || s->count() == 0)
            continue;
        const QPointF diep(stap, -stap);
        const QPolygonF& voor = FVoor[size_t(k)];
        const QColor kleur = s->color();
        // The ribbon piece by piece: small convex quads fill fast, unlike one jagged polygon.
        p->setPen(Qt::NoPen);
        p->setBrush(kleur.darker(130));
        p->setRenderHint(QPainter::Antialiasing, false);
        for (qsizetype i = 0; i + 1 < voor.size(); ++i) {
            const QPointF vlakje[4] = {voor[i], voor[i + 1], voor[i + 1] + diep, voor[i] + diep};
            p->drawConvexPolygon(vlakje, 4);
        }
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setPen(QPen(kleur.darker(160), 1));
        p->setBrush(Qt::NoBrush);
        p->drawLines(Stukken(voor.translated(diep)));
        p->setPen(QPen(kleur, 2));
        p->setBrush(Qt::NoBrush);
        p->drawLines(Stukken(voor));
    }
    p->restore();
}

TFGrfkAnalyse::TFGrfkAnalyse(const RegistratieContext& ctx, const AnalyseTabel& tabel,
                             const QStringList& aElementen, QWidget* parent)
    : TFGrfkAnalyse(tabel, aElementen, parent) {
    FCtx = &ctx;
    btnPrinten->setEnabled(true);
}

TFGrfkAnalyse::TFGrfkAnalyse(const RegistratieContext& ctx, const std::vector<AnalyseRij>& rijen,
                             const QStringList& aElementen, QWidget* parent)
    : TFGrfkAnalyse(ctx, AnalyseTabel::VanRijen(rijen), aElementen, parent) {}

TFGrfkAnalyse::TFGrfkAnalyse(const std::vector<AnalyseRij>& rijen, const QStringList& aElementen,
                             QWidget* parent)
    : TFGrfkAnalyse(AnalyseTabel::VanRijen(rijen), aElementen, parent) {}

TFGrfkAnalyse::TFGrfkAnalyse(const AnalyseTabel& tabel, const QStringList& aElementen, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FGrfkAnalyse"));
    setWindowTitle(QStringLiteral("Grafische weergave van analyse."));
    // By date; the register hands its rows in date order already, so usually nothing moves.
    const int iDatum = tabel.kolom(QStringLiteral("DATUM"));
    std::vector<size_t> volgorde(tabel.rijen());
    for (size_t r = 0; r < volgorde.size(); ++r)
        volgorde[r] = r;
    const auto opDatum = [&](size_t a, size_t b) {
        return tabel.waarde(a, iDatum) < tabel.waarde(b, iDatum);
    };
    if (!std::is_sorted(volgorde.begin(), volgorde.end(), opDatum))
        std::stable_sort(volgorde.begin(), volgorde.end(), opDatum);
    // Noon of each row's day, worked out once per date (many analyses share one).
    std::vector<double> xWaarden;
    xWaarden.reserve(volgorde.size());
    {
        qint64 iVorigeDag = std::numeric_limits<qint64>::min();
        double x = 0;
        for (const size_t r : volgorde) {
            const qint64 iDag = qint64(tabel.waarde(r, iDatum));
            if (iDag != iVorigeDag) {
                iVorigeDag = iDag;
                x = double(QDateTime(QDate::fromJulianDay(iDag), QTime(12, 0)).toMSecsSinceEpoch());
            }
            xWaarden.push_back(x);
        }
    }

    ChartLijn = new QChart;
    ChartLijn->setTitle(QStringLiteral("Grafiek analyse."));
    ChartLijn->legend()->setVisible(true);
    ChartLijn->legend()->setAlignment(Qt::AlignRight);
    // A mid-grey plot on which the yellow and white lines show as well as the blue ones.
    ChartLijn->setPlotAreaBackgroundBrush(QColor(0x6e, 0x74, 0x7c));
    ChartLijn->setPlotAreaBackgroundVisible(true);
    auto* xAs = new QDateTimeAxis;
    xAs->setFormat(QStringLiteral("dd-MM-yyyy"));
    xAs->setTitleText(QStringLiteral("Datum"));
    auto* yAs = new QValueAxis;
    ChartLijn->addAxis(xAs, Qt::AlignBottom);
    ChartLijn->addAxis(yAs, Qt::AlignLeft);
    const QColor kleuren[5] = {QColor(0x20, 0x9f, 0xdf), QColor(Qt::yellow), QColor(Qt::blue),
                               QColor(Qt::white), QColor(Qt::magenta)};
    double yMin = 0, yMax = 1;
    bool eerste = true;
    double xMin = 0, xMax = 0;
    QList<QPointF> alle[5];
    for (int i = 0; i < 5; ++i) {
        Element[i] = aElementen.value(i).left(20).toUpper();
        Series[i] = new QLineSeries;
        // The legend names the element as the element boxes do, with its unit.
        const QString eenheid = RegisterEenheid(Element[i]);
        Series[i]->setName(RegisterElementNaam(Element[i]) +
                           (eenheid.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(eenheid)));
        Series[i]->setPen(QPen(kleuren[i], 2));
        Series[i]->setPointsVisible(false);
        if (!Element[i].isEmpty()) {
            const int iKolom = tabel.kolom(Element[i]);
            QList<QPointF> punten;
            punten.reserve(qsizetype(volgorde.size()));
            for (size_t j = 0; j < volgorde.size(); ++j) {
                const double x = xWaarden[j];
                const double y = tabel.waarde(volgorde[j], iKolom);
                punten << QPointF(x, y);
                if (eerste) {
                    yMin = yMax = y;
                    xMin = xMax = x;
                    eerste = false;
                }
                yMin = std::min(yMin, y);
                yMax = std::max(yMax, y);
                xMin = std::min(xMin, x);
                xMax = std::max(xMax, x);
            }
            alle[i] = std::move(punten);
        }
        ChartLijn->addSeries(Series[i]);
        Series[i]->attachAxis(xAs);
        Series[i]->attachAxis(yAs);
        Series[i]->setVisible(!Element[i].isEmpty());
        if (Element[i].isEmpty())
            ChartLijn->legend()->markers(Series[i]).value(0)->setVisible(false);
    }
    if (yMin == yMax) {
        yMin -= 1;
        yMax += 1;
    }
    yAs->setRange(std::min(0.0, yMin), yMax + (yMax - std::min(0.0, yMin)) * 0.05);
    if (xMin == xMax) {
        xMin -= 86400000.0;
        xMax += 86400000.0;
    }
    for (int i = 0; i < 5; ++i)
        if (!alle[i].isEmpty())
            Series[i]->replace(Dun(alle[i], xMin, xMax));
    xAs->setRange(QDateTime::fromMSecsSinceEpoch(qint64(xMin)), QDateTime::fromMSecsSinceEpoch(qint64(xMax)));

    view = new GrafiekView(ChartLijn, this);
    view->setRenderHint(QPainter::Antialiasing);
    for (QLineSeries* s : Series)
        view->series.push_back(s);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(view, 1);
    lblNietOmgerekend = new QLabel(this);
    lblNietOmgerekend->setObjectName(QStringLiteral("lblNietOmgerekend"));
    lblNietOmgerekend->setWordWrap(true);
    lblNietOmgerekend->setStyleSheet(QStringLiteral("color: #a00000;"));
    lblNietOmgerekend->hide();
    lay->addWidget(lblNietOmgerekend);
    auto* band = new QHBoxLayout;
    band->addWidget(new QLabel(QStringLiteral("2D"), this));
    scbDiepte = new QScrollBar(Qt::Horizontal, this);
    scbDiepte->setObjectName(QStringLiteral("scbDiepte"));
    scbDiepte->setRange(1, 100);
    scbDiepte->setValue(1);
    scbDiepte->setMinimumWidth(200);
    band->addWidget(scbDiepte);
    band->addWidget(new QLabel(QStringLiteral("3D"), this));
    band->addStretch();
    btnPrinten = new QPushButton(QStringLiteral("&Printen"), this);
    btnPrinten->setObjectName(QStringLiteral("btnPrinten"));
    btnPrinten->setEnabled(false); // printing needs the program folder and the print options
    btnKopieren = new QPushButton(QStringLiteral("&Kopiëren"), this);
    auto* sluit = new QPushButton(QStringLiteral("&Sluiten"), this);
    band->addWidget(btnPrinten);
    band->addWidget(btnKopieren);
    band->addWidget(sluit);
    lay->addLayout(band);
    connect(scbDiepte, &QScrollBar::valueChanged, this, &TFGrfkAnalyse::ZetDiepte);
    connect(sluit, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPrinten, &QPushButton::clicked, this, &TFGrfkAnalyse::PrintGrafiek);
    connect(btnKopieren, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setImage(view->grab().toImage()); });
    resize(1016, 600);
}

void TFGrfkAnalyse::ZetNietOmgerekend(const QString& tekst) {
    sNietOmgerekend = tekst;
    lblNietOmgerekend->setText(tekst);
    lblNietOmgerekend->setVisible(!tekst.isEmpty());
}

void TFGrfkAnalyse::ZetDiepte(int iPositie) {
    view->iDiepte = iPositie <= 4 ? 0 : iPositie;
    view->viewport()->update();
}

QImage TFGrfkAnalyse::Afbeelding(const QSize& grootte) {
    view->resize(grootte);
    ChartLijn->resize(grootte);
    QImage beeld(grootte, QImage::Format_ARGB32_Premultiplied);
    beeld.fill(Qt::white);
    QPainter p(&beeld);
    view->render(&p, QRectF(QPointF(0, 0), grootte), QRect(QPoint(0, 0), grootte));
    return beeld;
}

bool TFGrfkAnalyse::PrintGrafiek() {
    if (!FCtx)
        return false;
    const RegistratieContext& ctx = *FCtx;
    // The picture fills 1016 x 527 of the report; drawn at that size the texts keep their size.
    const QSize oud = view->size();
    const QImage beeld = Afbeelding(QSize(1016, 527)).convertToFormat(QImage::Format_RGB888);
    view->resize(oud);
    const QString pad = TProgrammaMap(ctx.sProgrammaMap).grafiekBestand();
    // Written whole through the safe writer, so a failure (a full disk) leaves the old file whole.
    QByteArray inhoud;
    QBuffer buffer(&inhoud);
    buffer.open(QIODevice::WriteOnly);
    QString waarom = QStringLiteral("De afbeelding kon niet worden gemaakt.");
    bool gelukt = beeld.save(&buffer, "BMP") && SchrijfBestandVeilig(pad, inhoud, &waarom);
    QImage geladen;
    if (gelukt && !geladen.load(pad, "BMP")) {
        gelukt = false;
        waarom = QStringLiteral("Het bestand kon niet worden teruggelezen.");
    }
    if (!gelukt) {
        ctx.meldingen.fout(QStringLiteral("De grafiek kon niet worden opgeslagen als \"%1\"; er is niets "
                                          "afgedrukt.\n%2")
                               .arg(QDir::toNativeSeparators(pad), waarom)
                               .toStdString());
        return false;
    }
    TFPrintGrafiek r;
    r.kop = ctx.Kop(QStringLiteral("Grafisch overzicht van elementen uit analyse voor\n") + ctx.SoortRegel());
    r.omschrijving = sOmschrijving;
    r.opmerking = sNietOmgerekend;
    r.grafiek = geladen;
    ctx.PrintRapport(r, cRegistratiePdfTitel);
    return true;
}
