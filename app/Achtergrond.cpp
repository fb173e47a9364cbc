/*
 * Paints the widget's backdrop from back to front: a sky gradient, a translucent zigzag of gables,
 * thin vertical bars, a field gradient and two centred lines of text. The positions are worked out
 * from the current rectangle on every paint, so nothing is kept between calls. The order matters,
 * because the later layers are partly transparent and blend with what lies under them.
 */
#include "Achtergrond.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

Achtergrond::Achtergrond(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background before paintEvent, so the first fill there has to cover
    // the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Achtergrond::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();

    QLinearGradient lucht(r.topLeft(), r.bottomLeft());
    lucht.setColorAt(0.0, QColor(28, 62, 94));
    lucht.setColorAt(0.65, QColor(112, 160, 170));
    lucht.setColorAt(1.0, QColor(214, 226, 196));
    p.fillRect(r, lucht);

    // A row of greenhouse gables along the horizon.
    const qreal grond = r.height() * 0.78;
    // A ninth of the width, but at least 60: 900 wide gives gables of 100, while 360 wide gives 60
    // and so only six of them.
    const qreal kas = qMax<qreal>(r.width() / 9.0, 60.0);
    const qreal hoogte = kas * 0.55;
    QPainterPath daken;
    daken.moveTo(0, grond);
    // Runs one gable past the right edge so the outline never ends in view; at width 900 the last
    // point is x = 1000.
    for (qreal x = 0; x < r.width() + kas; x += kas) {
        daken.lineTo(x + kas / 2, grond - hoogte);
        daken.lineTo(x + kas, grond - hoogte * 0.45);
    }
    daken.lineTo(r.width() + kas, r.height());
    daken.lineTo(0, r.height());
    daken.closeSubpath();
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
    p.setBrush(QColor(235, 245, 240, 70));
    p.drawPath(daken);

    // Glazing bars.
    p.setPen(QPen(QColor(255, 255, 255, 45), 1));
    for (qreal x = 0; x < r.width(); x += kas / 6)
        p.drawLine(QPointF(x, grond - hoogte * 0.45), QPointF(x, r.height()));

    // Crop rows in the foreground.
    QLinearGradient veld(QPointF(0, grond), QPointF(0, r.height()));
    veld.setColorAt(0, QColor(70, 120, 60, 200));
    veld.setColorAt(1, QColor(30, 70, 35, 230));
    p.setPen(Qt::NoPen);
    p.setBrush(veld);
    p.drawRect(QRectF(0, grond, r.width(), r.height() - grond));

    QFont f = font();
    f.setPointSizeF(qMax<qreal>(14.0, r.height() / 22.0));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(r.adjusted(0, r.height() * 0.12, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Van Osdana B.V."));
    f.setBold(false);
    f.setPointSizeF(f.pointSizeF() * 0.45);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 170));
    p.drawText(r.adjusted(0, r.height() * 0.12 + f.pointSizeF() * 4.2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Meststof calculatie"));
}
