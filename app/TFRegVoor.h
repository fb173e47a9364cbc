#pragma once
// The disclaimer: asked once for acceptance at the first start, shown for reading from Help.
#include <QDialog>
#include <functional>

class QLabel;
class QPrinter;
class QPushButton;
class QTextEdit;

class TFRegVoor : public QDialog {
    Q_OBJECT
public:
    explicit TFRegVoor(QWidget* parent = nullptr);

    // Reading mode: no refusal possible, "&Sluiten" closes, nothing is stored.
    void ZetLeesModus();
    // Acceptance mode (the default): "&Akkoord" stores the acceptance through FOpslaanAkkoord.
    void ZetAkkoordModus();

    // Prints the text as the document "Algemene voorwaarden".
    void PrintVoorwaarden(QPrinter& printer) const;

    bool lAKKOORD = false;                      // the answer; closing any other way is "not accepted"
    std::function<void()> FOpslaanAkkoord;      // stores the acceptance (acceptance mode only)

    QLabel* lblKop;
    QTextEdit* reVoorW;
    QPushButton* btnAkkoord;
    QPushButton* btnPrint;
    QPushButton* btnNietGoed;

    // The fixed text, one entry per line.
    static QStringList VoorwaardenRegels();

public slots:
    int exec() override;

private slots:
    void btnAkkoordClick();
    void btnPrintClick();
    void btnNietGoedClick();
};
