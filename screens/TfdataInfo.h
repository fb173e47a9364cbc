#pragma once
// "Data info": shows the selection window's message about values it could not store, beside that
// window and without blocking it. "Copy To ClipBoard" puts the whole text on the clipboard.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfdataInfo : public QDialog {
    Q_OBJECT
public:
    // parent: the window the message is about; being its child keeps this one usable while the
    // parent is shown modally.
    explicit TfdataInfo(QWidget* parent);

    void ZetTekst(const QString& tekst);

    QLabel* lblTitel = nullptr;
    QPlainTextEdit* memInfo = nullptr;
    QPushButton* btnSluiten = nullptr;
    QPushButton* btnKopieer = nullptr;
};
