#pragma once
// The search field above a crop list: shows " TYPE HIER OM EEN GEWAS TE ZOEKEN!" until it gets the
// focus, then starts empty; typed and pasted text becomes upper case, at most 20 characters; its
// text turns grey when the field is left. zoekTekst() is what the list filters on.
#include <QLineEdit>
#include <QValidator>
#include <functional>

// Turns what is typed or pasted into upper case; with lGewasNaam it also leaves out every
// character a crop name may not hold.
class HoofdletterValidator : public QValidator {
public:
    explicit HoofdletterValidator(bool lGewasNaam, QObject* parent = nullptr)
        : QValidator(parent), FGewasNaam(lGewasNaam) {}
    State validate(QString& input, int& pos) const override;
    // Called whenever a crop name loses characters it may not hold (after the edit is done).
    std::function<void()> FTekensWeggelaten;

private:
    bool FGewasNaam;
};

class ZoekVeld : public QLineEdit {
    Q_OBJECT
public:
    explicit ZoekVeld(QWidget* parent = nullptr);
    // Back to the placeholder (greyed), as when a window is shown.
    void herstel();
    // The text to search for; empty while the placeholder shows.
    QString zoekTekst() const;

signals:
    // Every change of the search text, placeholder shown included.
    void zoekGewijzigd(const QString& tekst);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void leeg();
    void grijs(bool lGrijs);
    bool lPlaatshouder = true;
};
