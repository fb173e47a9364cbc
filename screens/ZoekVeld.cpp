#include "ZoekVeld.h"

#include "Hoofdletters.h"

#include <QFocusEvent>

#include "Gewasbeheer.h"

ZoekVeld::ZoekVeld(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("dtZoekArtikel"));
    setValidator(new HoofdletterValidator(false, this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { emit zoekGewijzigd(t); });
    herstel();
}

void ZoekVeld::herstel() {
    lPlaatshouder = true;
    setMaxLength(32767); // the placeholder is longer than a search text may be
    setText(QString::fromLatin1(cZoekPlaatshouder));
    grijs(true);
}

QString ZoekVeld::zoekTekst() const {
    return lPlaatshouder ? QString() : text();
}

void ZoekVeld::leeg() {
    if (!lPlaatshouder)
        return;
    lPlaatshouder = false;
    clear();
    setMaxLength(iMaxZoekLengte);
}

void ZoekVeld::grijs(bool lGrijs) {
    QPalette p = palette();
    p.setColor(QPalette::Text, lGrijs ? QColor(Qt::gray) : palette().color(QPalette::WindowText));
    setPalette(p);
}

void ZoekVeld::focusInEvent(QFocusEvent* e) {
    // Also reached by Tab: typing must never add to the placeholder.
    leeg();
    grijs(false);
    QLineEdit::focusInEvent(e);
}

void ZoekVeld::focusOutEvent(QFocusEvent* e) {
    grijs(true);
    QLineEdit::focusOutEvent(e);
}

void ZoekVeld::mousePressEvent(QMouseEvent* e) {
    leeg();
    QLineEdit::mousePressEvent(e);
}

QValidator::State HoofdletterValidator::validate(QString& input, int& pos) const {
    if (FGewasNaam) {
        // Characters before the cursor that go, move the cursor back with them.
        const int weg = pos - ZuiverGewasNaam(input.left(pos)).size();
        const QString zuiver = ZuiverGewasNaam(input);
        if (zuiver.size() != input.size() && FTekensWeggelaten)
            FTekensWeggelaten();
        input = zuiver;
        pos -= weg;
    }
    // A crop name is upper-cased as everywhere else (as SQLite's upper() does), so the name typed
    // is the name stored, found and shown.
    input = FGewasNaam ? Hoofdletters(input) : input.toUpper();
    return Acceptable;
}
