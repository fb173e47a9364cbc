#pragma once
// "Streefcijfers": the target figures of the drain water, one row for the whole installation.
#include <QDialog>
#include <QMap>

#include "RegistratieVensters.h"
#include "Streefcijfers.h"

class Database;
class Meldingen;
class QLabel;
class QPushButton;
class TcxCurrencyEdit;

class TfStreefcijfers : public QDialog {
    Q_OBJECT
public:
    // Shows ctx.sActiefGewas; prints through ctx.
    explicit TfStreefcijfers(const RegistratieContext& ctx, QWidget* parent = nullptr);
    ~TfStreefcijfers() override;

    // The field of a Streef column ("NO3" is dbNO3, …); nullptr for an unknown column.
    TcxCurrencyEdit* veld(const QString& sKolom) const { return velden.value(sKolom.toUpper()); }
    TcxCurrencyEdit* editStreefEC = nullptr;
    QPushButton* btnPrinten = nullptr;
    QPushButton* btnOpslaan = nullptr;
    QLabel* lblGewas = nullptr;

    // Recomputes the derived figures and stores the row when it changed. False after a failed
    // store (the message has been shown, the figures stay on screen).
    bool Bewaar();
    // Stores, recomputes and prints the figures as shown.
    void PrintenClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void Herbereken();
    Streefcijfers Scherm() const;

    RegistratieContext ctx;
    Database& db;
    Meldingen& meldingen;
    QMap<QString, TcxCurrencyEdit*> velden;
    Streefcijfers opgeslagen; // as last stored
};
