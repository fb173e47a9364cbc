#pragma once
// The input controls of the screens. Their class names are what the change watcher matches on
// (exactly: a subclass of one of these is not watched), so each carries its own Q_OBJECT.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QString>

class Meldingen;

// The number field: right-aligned; shows its value through its display mask while it has no
// focus; edits with a decimal comma whatever the locale; a typed full stop becomes a comma. Text
// that is no number is refused with a message when the user leaves the field (or presses Enter),
// and the value from before the edit comes back.
class TcxCurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TcxCurrencyEdit(Meldingen& meldingen, QWidget* parent = nullptr);

    double value() const { return FWaarde; }
    // Sets the value and shows it; emits waardeGewijzigd when it differs.
    void setValue(double waarde);

    // Display mask such as ",0.00;-,0.00", ",0.0", "0" or "0;-0".
    void setDisplayFormat(const QString& masker);
    QString displayFormat() const { return FMasker; }
    // Accept whole numbers only (the tank size).
    void setHeelGetal(bool heel) { FHeelGetal = heel; }
    bool heelGetal() const { return FHeelGetal; }
    // Values outside [min, max] are refused on leaving with this message (the last good value
    // comes back); while typing they are not taken over.
    void setBereik(double min, double max, const QString& melding);

    // The value as edit text: full precision, decimal comma, no grouping ("1234,5", "-0,25").
    // The change watcher keeps and compares this, so an undo gives back exactly what was there.
    QString editTekst() const;
    // Takes an edit text (or a text with full stops) as the new value; false, and nothing
    // changed, when it is no number.
    bool setEditTekst(const QString& tekst);

    // The text shown without focus for a value.
    QString weergave(double waarde) const;

    // Parses a typed number with a decimal comma (a full stop is read as a comma); false when the
    // text is no number. An empty text reads as 0.
    static bool leesGetal(const QString& tekst, bool heelGetal, double* uit);
    static QString getalTekst(double waarde);

    // Checks the typed text as leaving the field does; false after a refusal (the message has
    // been shown and the last good value is back).
    bool bevestig();
    // Finishes the edit as leaving the field does (check, then verlaten); false after a refusal.
    bool verlaat();

signals:
    // Every change of the value: while typing (as soon as the text is a number), on a set, on an
    // undo. The screens recompute their derived figures from it.
    void waardeGewijzigd(double waarde);
    // The user left the field with a good value (after a refusal the old value stands).
    void verlaten();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void tekstGetypt(const QString& tekst);
    void toon();

    Meldingen& FMeldingen;
    double FWaarde = 0;
    double FVorige = 0; // the value before the current edit: what a refusal puts back
    QString FMasker = QStringLiteral(",0.00;-,0.00");
    bool FHeelGetal = false;
    bool FMetBereik = false;
    double FMin = 0, FMax = 0;
    QString FBereikMelding;
    bool FSelecteerNaKlik = false; // focus came by a mouse click: select the value once released
    bool FBezig = false;           // guards against the focus change that the refusal message itself causes
};

// Plain one-line text field.
class TcxTextEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

// A group of radio buttons with an item index (-1 for none).
class TcxRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TcxRadioGroup(const QString& titel, const QStringList& items, QWidget* parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);
    QString itemTekst(int index) const;

signals:
    void itemIndexGewijzigd(int index);

private:
    QButtonGroup FGroep;
};

class TcxCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
};
