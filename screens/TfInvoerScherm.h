#pragma once
// What the input screens F1 to F5 share: the title band, the bottom band with the active crop, the
// history notice and the two buttons, the key rules (Escape closes, a full stop becomes a comma,
// Enter walks a chain of fields), the close protocol with its change watcher, and the control-name
// access the working set uses.
#include <QDialog>
#include <QHash>
#include <QSet>
#include <QStringList>

#include "SchermWaarden.h"
#include "uValueWatcher.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QTextEdit;
class QVBoxLayout;
class SchermContext;
class TcxCurrencyEdit;
class TcxCheckBox;

class TfInvoerScherm : public QDialog, public SchermWaarden {
    Q_OBJECT
public:
    TfInvoerScherm(SchermContext& context, const QString& caption, const QString& titel,
                   QWidget* parent = nullptr);

    // The change watcher of the screen; the opener takes its snapshot before each showing.
    TValueWatcher FWatcher;
    virtual void neemSnapshot();
    // True when a watched value differs from the snapshot. Without a snapshot (a wiring fault) the
    // watcher's text is shown and the screen counts as changed, so nothing is saved unasked.
    virtual bool verschilt();
    virtual void herstelSnapshot();

    // Runs the close checks and closes when they pass; false when the screen stays open.
    bool probeerSluiten();
    // Button "Opslaan en Sluiten".
    virtual void OpslaanEnSluitenClick();
    // Button "&Wijzigingen ongedaan maken".
    void btnOngedaanClick();

    // Escape and the close box come here: through the close checks.
    void reject() override;
    void done(int r) override;

    // SchermWaarden, by objectName.
    double getal(const QString& naam) const override;
    void zetGetal(const QString& naam, double waarde) override;
    QString tekst(const QString& naam) const override;
    void zetTekst(const QString& naam, const QString& waarde) override;
    int keuze(const QString& naam) const override;
    void zetKeuze(const QString& naam, int waarde) override;
    bool aangevinkt(const QString& naam) const override;
    void zetAangevinkt(const QString& naam, bool waarde) override;

    TcxCurrencyEdit* veld(const QString& naam) const;
    QLabel* label(const QString& naam) const;

    QLabel* lblTitel = nullptr;
    QLabel* lblGewas = nullptr;
    QLabel* lblHistorie = nullptr;
    QPushButton* btnOngedaan = nullptr;
    QPushButton* btnOpslaan = nullptr;

protected:
    // Close checks of the screen: true when it may close (values have been stored then).
    virtual bool FormCloseQuery() = 0;
    // The save at the end of the close checks: true when the screen may close. After the user
    // chose to undo, the opening values come back and the screen stays open.
    bool Bewaar(const QString& regel, bool gewijzigd);
    // Finishes the edit of the focused field as leaving it would; false when a value was refused
    // (its message shown, the last good value back): the close stops there.
    bool RondVeldAf();
    // A rule of the screen refused a value that the field itself accepted (the screen has put
    // the last good value back and said so); a close in progress stops.
    void MeldGeweigerd() { FGeweigerd = true; }
    virtual void FormShow() {}
    virtual void FormActivate() {}
    // Integer fields of a screen that are no control (F5's VOORREGELING_KEUZE).
    virtual bool leesKeuzeVeld(const QString&, int*) const { return false; }
    virtual bool zetKeuzeVeld(const QString&, int) { return false; }
    // After the undo button put the snapshot back.
    virtual void NaOngedaan() {}
    // Enter in a field with no chain entry; true when handled.
    virtual bool EnterZonderKeten(QWidget*) { return false; }

    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // Building blocks.
    QWidget* inhoud() const { return FInhoud; }
    // The two-column grid of the screen's fields on the content area.
    QGridLayout* maakRooster(int rijAfstand = 5);
    TcxCurrencyEdit* maakVeld(const QString& naam, const QString& masker = QStringLiteral(",0.00;-,0.00"));
    // A derived figure: no border, on the form colour, read-only, no Tab stop.
    TcxCurrencyEdit* maakAfgeleid(const QString& naam, const QString& masker);
    QLabel* maakLabel(const QString& tekst, const QString& naam = QString());
    QLabel* maakKop(const QString& tekst, const QString& naam = QString());
    // Enter in `van` moves to the first of `naar` that can take the focus.
    void zetKeten(const QString& van, const QStringList& naar);
    // Remark editors keep their full stops and their Enter.
    void zonderKomma(QWidget* w) { FZonderKomma.insert(w); }
    // Installs the key rules on every child; call at the end of a screen's constructor.
    void installeerToetsen();
    // Focus to a control when it can take it (visible, enabled); false otherwise.
    bool probeerFocus(const QString& naam);
    bool probeerFocus(QWidget* w);
    // Crop name and history notice.
    void ToonBand();
    // The warning for a value outside what a solution or water analysis can have: once per field
    // and value; the value stays.
    void MeldOnwaarschijnlijk(TcxCurrencyEdit* v);

    SchermContext& ctx;

private:
    // A name the screen does not have: a fault in the program, never in the data. Reported on the
    // category "meststof.schermveld", fatal in the test runs; the value reads as 0 or empty.
    void meldOnbekend(const QString& naam) const;

    QWidget* FInhoud = nullptr;
    QHash<QString, QStringList> FKetens;
    QSet<QWidget*> FZonderKomma;
    QSet<QString> FOnwaarschijnlijkGemeld; // "field=value" already warned about
    bool FNetGetoond = false;
    bool FSluiten = false;
    bool FGeweigerd = false;
};
