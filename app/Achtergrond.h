#pragma once
#include <QWidget>

// The background picture of the main window: a greenhouse at dusk, drawn to fit any size.
class Achtergrond : public QWidget {
    Q_OBJECT
public:
    explicit Achtergrond(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};
