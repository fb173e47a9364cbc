/*
 * A number field and a radio group with change signals. The number field keeps its value in
 * FWaarde and shows it in two ways: in full while being edited, through the display mask
 * otherwise. Typing updates FWaarde at once through tekstGetypt; bevestig then accepts the text or
 * returns to FVorige, the last good value. verlaten follows only a successful confirmation, so a
 * listener can store on it.
 */
#include "TcxControls.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "GetalMasker.h"
#include "Meldingen.h"

TcxCurrencyEdit::TcxCurrencyEdit(Meldingen& meldingen, QWidget* parent)
    : QLineEdit(parent), FMeldingen(meldingen) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // textEdited fires for the user's typing only, so the setText calls in toon do not come back
    // as input.
    connect(this, &QLineEdit::textEdited, this, &TcxCurrencyEdit::tekstGetypt);
    connect(this, &QLineEdit::returnPressed, this, [this] { bevestig(); });
    toon();
}

// Reads "12,5" and "12.5" alike and an empty text as 0. There are no thousands separators:
// "1.234,5" becomes "1,234,5" and is refused. On failure *uit keeps its value.
bool TcxCurrencyEdit::leesGetal(const QString& tekst, bool heelGetal, double* uit) {
    QString t = tekst.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (t.isEmpty()) {
        *uit = 0;
        return true;
    }
    static const QRegularExpression reGetal(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    static const QRegularExpression reHeel(QStringLiteral("^[+-]?\\d+$"));
    if (!(heelGetal ? reHeel : reGetal).match(t).hasMatch())
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok); // C locale: QString::toDouble ignores the default locale
    if (!ok || !std::isfinite(d))
        return false;
    *uit = d;
    return true;
}

QString TcxCurrencyEdit::getalTekst(double waarde) {
    // Shortest text that reads back as the same double.
    QString t = QString::number(waarde, 'g', 17);
    for (int p = 1; p <= 17; ++p) {
        const QString k = QString::number(waarde, 'g', p);
        if (k.toDouble() == waarde) {
            t = k;
            break;
        }
    }
    // 100 is first found as "1e+02"; it is written out as "100.0000000000" and the pattern strips
    // the point and the zeros after it, giving "100".
    if (t.contains(QLatin1Char('e'))) // no exponents in a field a grower edits
        t = QString::number(waarde, 'f', 10).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString TcxCurrencyEdit::editTekst() const {
    return getalTekst(FWaarde);
}

bool TcxCurrencyEdit::setEditTekst(const QString& tekst) {
    double d = 0;
    if (!leesGetal(tekst, FHeelGetal, &d))
        return false;
    setValue(d);
    return true;
}

QString TcxCurrencyEdit::weergave(double waarde) const {
    const std::string masker = FMasker.toStdString();
    // A negative value that rounds to zero shows as zero, not through the negative section.
    static const QRegularExpression reNietNul(QStringLiteral("[1-9]"));
    // With mask "0.00", -0.004 is tried as 0.004; that gives no digit from 1 to 9, so 0 is shown.
    // -0.25 does and keeps its sign.
    if (waarde < 0 && !QString::fromStdString(FormatMasker(-waarde, masker)).contains(reNietNul))
        waarde = 0;
    return QString::fromStdString(FormatMasker(waarde, masker));
}

void TcxCurrencyEdit::setValue(double waarde) {
    const bool anders = waarde != FWaarde;
    FWaarde = waarde;
    // While the field has the focus FVorige stays put, because a refused entry must return to it.
    if (!hasFocus())
        FVorige = waarde;
    // Runs for an unchanged value too, as the text may still differ from it, for example "12,50"
    // typed for 12,5.
    toon();
    if (anders)
        emit waardeGewijzigd(FWaarde);
}

void TcxCurrencyEdit::setDisplayFormat(const QString& masker) {
    FMasker = masker;
    toon();
}

void TcxCurrencyEdit::toon() {
    const QString t = hasFocus() && !isReadOnly() ? editTekst() : weergave(FWaarde);
    // Setting the same text again would move the cursor and drop the selection.
    if (text() != t)
        setText(t);
}

void TcxCurrencyEdit::setBereik(double min, double max, const QString& melding) {
    FMetBereik = true;
    FMin = min;
    FMax = max;
    FBereikMelding = melding;
}

void TcxCurrencyEdit::tekstGetypt(const QString& tekst) {
    // Live value while typing, so derived figures follow; an unfinished text ("-") waits, and so
    // does a value out of range (it is refused on leaving).
    double d = 0;
    if (!leesGetal(tekst, FHeelGetal, &d) || d == FWaarde)
        return;
    if (FMetBereik && (d < FMin || d > FMax))
        return;
    // FVorige and the text are left alone. Typing 12 over 5 reports 1 and then 12, while a refusal
    // still goes back to 5.
    FWaarde = d;
    emit waardeGewijzigd(FWaarde);
}

// Returns false only after a refusal, when the message has been shown and the old value is back.
// Both limits of the range are allowed values.
bool TcxCurrencyEdit::bevestig() {
    if (FBezig || isReadOnly())
        return true;
    double d = 0;
    const bool getal = leesGetal(text(), FHeelGetal, &d);
    const bool binnen = !FMetBereik || (d >= FMin && d <= FMax);
    if (getal && binnen) {
        setValue(d);
        // setValue skips FVorige while the field has the focus. Without this line a later refusal
        // would go back past the value just accepted.
        FVorige = FWaarde;
        return true;
    }
    // The message box takes the focus, which brings focusOutEvent in while this call is still
    // running. The flag stops a second confirmation and an early verlaten.
    FBezig = true;
    // Kept for the message, because setValue replaces the text.
    const QString getypt = text().trimmed();
    // Put the last good value back first: the message may take the focus away.
    setValue(FVorige);
    toon();
    if (getal) {
        FMeldingen.fout(QStringLiteral("%1\nDe vorige waarde (%2) blijft staan.")
                            .arg(FBereikMelding, weergave(FWaarde))
                            .toStdString(),
                        "Ongeldige invoer");
        FBezig = false;
        return false;
    }
    FMeldingen.fout((FHeelGetal ? QStringLiteral("\"%1\" is geen geheel getal. De vorige waarde (%2) "
                                                 "blijft staan.")
                                : QStringLiteral("\"%1\" is geen geldig getal. Gebruik cijfers en "
                                                 "een komma, bijvoorbeeld 12,5. De vorige waarde "
                                                 "(%2) blijft staan."))
                        .arg(getypt, editTekst())
                        .toStdString(),
                    "Ongeldige invoer");
    FBezig = false;
    return false;
}

// Does what leaving the field does, without moving the focus.
bool TcxCurrencyEdit::verlaat() {
    if (!bevestig())
        return false;
    toon();
    emit verlaten();
    return true;
}

void TcxCurrencyEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    FVorige = FWaarde;
    if (!isReadOnly()) {
        // Switches from the masked text to the full value: a field showing 0,33 may open as 0,333.
        setText(editTekst());
        if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
            e->reason() == Qt::OtherFocusReason || e->reason() == Qt::ShortcutFocusReason)
            selectAll();
        // A click would put the cursor inside the old value (typing 5 before "0" gives 50): the
        // whole value is selected once the button is released, as Tab does.
        FSelecteerNaKlik = e->reason() == Qt::MouseFocusReason;
    }
}

void TcxCurrencyEdit::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (FSelecteerNaKlik) {
        FSelecteerNaKlik = false;
        // A drag that selected part of the value is the user's own choice.
        if (!hasSelectedText())
            selectAll();
    }
}

void TcxCurrencyEdit::focusOutEvent(QFocusEvent* e) {
    // A popup (context menu) or the refusal box is no real leaving.
    if (e->reason() != Qt::PopupFocusReason && !FBezig) {
        // Confirms before the base class handles the event; after a refusal verlaten is withheld,
        // so nothing is stored on it.
        const bool goed = bevestig();
        QLineEdit::focusOutEvent(e);
        toon();
        if (goed)
            emit verlaten();
        return;
    }
    QLineEdit::focusOutEvent(e);
}

// Turns a typed point into a comma, also from the numeric keypad. The accepted state is copied
// back so that the original event is passed on, or not, as the comma would be.
void TcxCurrencyEdit::keyPressEvent(QKeyEvent* e) {
    if (e->text() == QLatin1String(".")) {
        QKeyEvent komma(e->type(), Qt::Key_Comma, e->modifiers(), QStringLiteral(","), e->isAutoRepeat(),
                        static_cast<ushort>(e->count()));
        QLineEdit::keyPressEvent(&komma);
        e->setAccepted(komma.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// --- TcxRadioGroup ---

TcxRadioGroup::TcxRadioGroup(const QString& titel, const QStringList& items, QWidget* parent)
    : QGroupBox(titel, parent) {
    auto* lay = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* rb = new QRadioButton(items[i], this);
        FGroep.addButton(rb, i);
        lay->addWidget(rb);
    }
    // A switch toggles two buttons, one off and one on; reacting only to the one going on gives
    // one signal per change.
    connect(&FGroep, &QButtonGroup::idToggled, this, [this](int id, bool aan) {
        if (aan)
            emit itemIndexGewijzigd(id);
    });
}

int TcxRadioGroup::itemIndex() const {
    return FGroep.checkedId();
}

// Selecting an existing item signals through idToggled. Clearing signals by hand, since buttons
// going off are ignored there.
void TcxRadioGroup::setItemIndex(int index) {
    if (index == itemIndex())
        return;
    if (QAbstractButton* b = FGroep.button(index)) {
        b->setChecked(true);
        return;
    }
    // -1 (or an unknown index): no item checked.
    FGroep.setExclusive(false);
    for (QAbstractButton* b : FGroep.buttons())
        b->setChecked(false);
    FGroep.setExclusive(true);
    emit itemIndexGewijzigd(-1);
}

// Empty for -1 or an index without a button.
QString TcxRadioGroup::itemTekst(int index) const {
    QAbstractButton* b = FGroep.button(index);
    return b ? b->text() : QString();
}
