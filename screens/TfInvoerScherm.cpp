/*
 * Gives input screens their frame, their key handling and one way to close. A derived screen fills
 * the content area, and a snapshot taken before showing is what later edits are compared with and
 * restored to. The save button, Escape and the close box all end in probeerSluiten(), which first
 * finishes the field being edited, then runs the screen's own FormCloseQuery(), and closes only
 * when both agree. Values are read and written by objectName, so those names are part of the
 * contract with the callers.
 */
#include "TfInvoerScherm.h"

#include <QGridLayout>

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include "InvoerBereiken.h"
#include "Meldingen.h"
#include "SchermContext.h"
#include "TcxControls.h"

// The context is held by reference, so it must outlive the screen.
TfInvoerScherm::TfInvoerScherm(SchermContext& context, const QString& caption, const QString& titel,
                               QWidget* parent)
    : QDialog(parent), FWatcher(this), ctx(context) {
    // Every input screen watches its edits, number fields and radio groups; F5 adds check boxes.
    FWatcher.addWatch(wtEdit);
    FWatcher.addWatch(wtCurrencyEdit);
    FWatcher.addWatch(wtRadioGroup);
    setWindowTitle(caption);
    // Fixed single border with only the system menu.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(0, 0, 0, 0);
    hoofd->setSpacing(0);

    lblTitel = new QLabel(titel, this);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    QFont f = lblTitel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    lblTitel->setFont(f);
    lblTitel->setStyleSheet(QStringLiteral("background:#2f5d50; color:white; padding:8px 12px;"));
    hoofd->addWidget(lblTitel);

    // The stretch factor gives spare height to the content area, while the two bands keep their
    // own height.
    FInhoud = new QWidget(this);
    FInhoud->setObjectName(QStringLiteral("pnlInhoud"));
    hoofd->addWidget(FInhoud, 1);

    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("pnlOnder"));
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("#pnlOnder { background:#3b4a45; }"));
    auto* bl = new QHBoxLayout(band);
    bl->setContentsMargins(12, 8, 12, 8);
    auto* lblActief = new QLabel(QStringLiteral("Actief gewas:"), band);
    lblActief->setStyleSheet(QStringLiteral("color:white;"));
    lblGewas = new QLabel(band);
    lblGewas->setObjectName(QStringLiteral("lblGewas"));
    lblGewas->setStyleSheet(QStringLiteral("color:#ffff00; font-weight:bold;"));
    lblHistorie = new QLabel(band);
    lblHistorie->setObjectName(QStringLiteral("lblHistorie"));
    lblHistorie->setStyleSheet(QStringLiteral("color:#ff4040; font-weight:bold;"));
    btnOngedaan = new QPushButton(QStringLiteral("&Wijzigingen ongedaan maken"), band);
    btnOngedaan->setObjectName(QStringLiteral("btnOngedaan"));
    btnOpslaan = new QPushButton(QStringLiteral("Opslaan en Sluiten"), band);
    btnOpslaan->setObjectName(QStringLiteral("btnOpslaan"));
    // Push buttons in a QDialog are auto-default, so Enter in a field could click one of them.
    // Both properties are switched off to leave Enter to the key filter.
    for (QPushButton* b : {btnOngedaan, btnOpslaan}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    bl->addWidget(lblActief);
    bl->addWidget(lblGewas);
    bl->addSpacing(16);
    bl->addWidget(lblHistorie, 1);
    bl->addWidget(btnOngedaan);
    bl->addWidget(btnOpslaan);
    hoofd->addWidget(band);

    connect(btnOngedaan, &QPushButton::clicked, this, &TfInvoerScherm::btnOngedaanClick);
    // The slot is virtual, so a click runs the override of a screen that has one, as F5 does.
    connect(btnOpslaan, &QPushButton::clicked, this, &TfInvoerScherm::OpslaanEnSluitenClick);
}

// --- snapshot protocol ---

void TfInvoerScherm::neemSnapshot() {
    FWatcher.takeSnapshot();
}

bool TfInvoerScherm::verschilt() {
    try {
        return FWatcher.differentCurrentValues();
    } catch (const EValueWatcher& e) {
        ctx.meldingen().fout(e.what());
        return true;
    }
}

// A watcher error is shown and not passed on, so the callers continue as after a normal restore.
void TfInvoerScherm::herstelSnapshot() {
    try {
        FWatcher.restoreSnapshotValues();
    } catch (const EValueWatcher& e) {
        ctx.meldingen().fout(e.what());
    }
}

// Without a difference nothing is asked. NaOngedaan() runs after the values are back, so a screen
// can recalculate from them, as F5 does with its EC; the undo inside Bewaar() does not call this
// hook.
void TfInvoerScherm::btnOngedaanClick() {
    if (!verschilt())
        return;
    Melding m{"Weet u zeker dat u de wijzigingen in dit scherm ongedaan wilt maken?", "Waarschuwing",
              MeldIcoon::Waarschuwing, MeldKnoppen::YesNo, MeldAntwoord::No};
    if (ctx.meldingen().toon(m) == MeldAntwoord::Yes) {
        herstelSnapshot();
        NaOngedaan();
    }
}

// --- closing ---

bool TfInvoerScherm::RondVeldAf() {
    // Cleared before the field is left, because leaving it can run screen rules that call
    // MeldGeweigerd(). A refusal from an earlier edit would otherwise still block this close.
    FGeweigerd = false;
    if (auto* v = qobject_cast<TcxCurrencyEdit*>(focusWidget()))
        if (!v->verlaat())
            return false;
    return !FGeweigerd;
}

bool TfInvoerScherm::probeerSluiten() {
    if (FSluiten) // a message of the checks may cause a second close request
        return false;
    // The flag covers both the field and the screen checks, since either can show a message that
    // lets a new close request in. The order matters too: FormCloseQuery() may store values, so it
    // runs only after the last edit has been accepted.
    FSluiten = true;
    // The field being edited counts: leave it the way a click elsewhere would (transfer and
    // calculation included), so Escape and the close box ask what the button asks.
    const bool mag = RondVeldAf() && FormCloseQuery();
    FSluiten = false;
    // accept() leads to done() and not to reject(), so closing does not start the checks again.
    if (mag)
        QDialog::accept();
    return mag;
}

// Only Ja lets the screen close. Ongedaan puts the opening values back, while Mislukt leaves the
// entries as they are so the user can try again; both keep the screen open.
bool TfInvoerScherm::Bewaar(const QString& regel, bool gewijzigd) {
    switch (ctx.BewaarScherm(regel, gewijzigd)) {
    case Bewaard::Ja:
        return true;
    case Bewaard::Ongedaan:
        herstelSnapshot();
        return false;
    case Bewaard::Mislukt:
        break;
    }
    return false;
}

void TfInvoerScherm::OpslaanEnSluitenClick() {
    probeerSluiten();
}

// The base reject() is not called, as it would close the dialog whatever the checks say. The flag
// is tested here as well because an override of OpslaanEnSluitenClick() may do work before it
// reaches probeerSluiten().
void TfInvoerScherm::reject() {
    // Escape and the close box do what the button does.
    if (!FSluiten)
        OpslaanEnSluitenClick();
}

void TfInvoerScherm::done(int r) {
    // The base call comes first because it hides the dialog; only then can the parent become the
    // active window.
    QDialog::done(r);
    // The main window takes the keyboard back, so its keys work without a click.
    if (QWidget* p = parentWidget()) {
        p->activateWindow();
        p->setFocus(Qt::ActiveWindowFocusReason);
    }
}

// --- showing ---

void TfInvoerScherm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not run FormShow() again over values being edited.
    if (e->spontaneous())
        return;
    FormShow();
    FormActivate();
    // The natural size for what is shown now (hidden rows and blocks take no room), the same at
    // every showing, and never larger than the screen.
    adjustSize();
    if (const QScreen* s = screen()) {
        const QSize ruimte = s->availableGeometry().size();
        // boundedTo() limits each dimension separately: a natural size of 900 by 1200 on a free
        // area of 1920 by 1040 becomes 900 by 1040.
        if (width() > ruimte.width() || height() > ruimte.height())
            resize(size().boundedTo(ruimte));
    }
    FNetGetoond = true;
}

bool TfInvoerScherm::event(QEvent* e) {
    // The flag swallows one activation, so FormActivate() runs once for a showing. When the user
    // later returns from another window the flag is down and FormActivate() runs again.
    if (e->type() == QEvent::WindowActivate) {
        // The activation that follows the showing has been handled in showEvent.
        if (FNetGetoond)
            FNetGetoond = false;
        else if (isVisible())
            FormActivate();
    }
    return QDialog::event(e);
}

// The labels do not follow the context by themselves; they show what it held at the last call.
void TfInvoerScherm::ToonBand() {
    lblGewas->setText(ctx.actiefGewas());
    lblHistorie->setText(ctx.ToonHistoryMelding());
}

// --- keys ---

void TfInvoerScherm::installeerToetsen() {
    // findChildren() includes nested widgets but only those that exist now, so a control added
    // later misses the key rules.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool TfInvoerScherm::probeerFocus(QWidget* w) {
    // isVisibleTo(this) is also true before the dialog itself is on screen, as long as neither the
    // control nor a container around it is hidden.
    if (!w || !w->isVisibleTo(this) || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
        return false;
    w->setFocus(Qt::OtherFocusReason);
    return true;
}

// An unknown name gives a null widget and so false, without the report that the value functions
// make.
bool TfInvoerScherm::probeerFocus(const QString& naam) {
    return probeerFocus(findChild<QWidget*>(naam));
}

void TfInvoerScherm::zetKeten(const QString& van, const QStringList& naar) {
    // A second call for the same field replaces its earlier chain.
    FKetens.insert(van, naar);
}

bool TfInvoerScherm::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    auto* w = qobject_cast<QWidget*>(o);
    // Escape is consumed here, so the focused control does not see it. With a modifier it passes
    // on as an ordinary key.
    if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
        reject();
        return true;
    }
    if (w && !FZonderKomma.contains(w) && k->text() == QLatin1String(".") && qobject_cast<QLineEdit*>(w) &&
        !qobject_cast<TcxCurrencyEdit*>(w)) {
        // The replacement passes through this filter again, but its text is a comma, so it is not
        // replaced a second time. Returning true drops the original full stop.
        QKeyEvent komma(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), QStringLiteral(","));
        QApplication::sendEvent(w, &komma);
        return true;
    }
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && w && !FZonderKomma.contains(w)) {
        // The first target that can take the focus wins: with A disabled in the chain A, B, the
        // focus goes to B. When none can, the focus stays but Enter is still consumed. A chain
        // goes before EnterZonderKeten().
        const auto it = FKetens.constFind(w->objectName());
        if (it != FKetens.constEnd()) {
            for (const QString& naar : *it)
                if (probeerFocus(naar))
                    break;
            return true;
        }
        if (EnterZonderKeten(w))
            return true;
        // Enter never closes an input screen by accident.
        if (qobject_cast<QLineEdit*>(w))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// --- building blocks ---

TcxCurrencyEdit* TfInvoerScherm::maakVeld(const QString& naam, const QString& masker) {
    // The content area is the parent and the name is the key: veld() finds the field through
    // findChild(), which returns one match, so names must be unique within a screen.
    auto* v = new TcxCurrencyEdit(ctx.meldingen(), FInhoud);
    v->setObjectName(naam);
    v->setDisplayFormat(masker);
    // A value no solution or analysis can have is named once per field and value; it is kept.
    connect(v, &TcxCurrencyEdit::verlaten, this, [this, v] { MeldOnwaarschijnlijk(v); });
    v->setMinimumWidth(90);
    v->setMaximumWidth(110);
    return v;
}

void TfInvoerScherm::MeldOnwaarschijnlijk(TcxCurrencyEdit* v) {
    const std::optional<std::string> m = OnwaarschijnlijkeWaarde(v->objectName().toStdString(), v->value());
    if (!m)
        return;
    // The key joins name and edit text: 12,5 in field X gives "X=12,5". Entering 12,5 there again
    // stays silent, while another unlikely value warns once more. Keys are not removed, so this
    // holds for the life of the screen.
    const QString sleutel = v->objectName() + u'=' + v->editTekst();
    if (FOnwaarschijnlijkGemeld.contains(sleutel))
        return;
    FOnwaarschijnlijkGemeld.insert(sleutel);
    ctx.meldingen().waarschuwing(*m, "Onwaarschijnlijke waarde");
}

TcxCurrencyEdit* TfInvoerScherm::maakAfgeleid(const QString& naam, const QString& masker) {
    // It remains a TcxCurrencyEdit with a name, so getal() and zetGetal() reach it like a typed
    // field. The missing focus policy also makes probeerFocus() refuse it, so an Enter chain skips
    // it.
    TcxCurrencyEdit* v = maakVeld(naam, masker);
    v->setReadOnly(true);
    v->setFrame(false);
    v->setFocusPolicy(Qt::NoFocus);
    v->setStyleSheet(QStringLiteral("background:transparent;"));
    return v;
}

QLabel* TfInvoerScherm::maakLabel(const QString& tekst, const QString& naam) {
    auto* l = new QLabel(tekst, FInhoud);
    if (!naam.isEmpty())
        l->setObjectName(naam);
    return l;
}

QLabel* TfInvoerScherm::maakKop(const QString& tekst, const QString& naam) {
    QLabel* l = maakLabel(tekst, naam);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// --- SchermWaarden ---

Q_LOGGING_CATEGORY(lcSchermveld, "meststof.schermveld")

void TfInvoerScherm::meldOnbekend(const QString& naam) const {
    // The test runs set the variable, so that any such name stops them at once.
    static const bool fataal = qEnvironmentVariableIsSet("MESTSTOF_STRIKTE_SCHERMVELDEN");
    // The variable is read once, at the first unknown name in the process. qFatal() ends the
    // program; otherwise the caller continues with its fallback value.
    if (fataal)
        qFatal("%s heeft geen veld %s", qPrintable(objectName()), qPrintable(naam));
    qCCritical(lcSchermveld).noquote() << objectName() << "heeft geen veld" << naam;
}

TcxCurrencyEdit* TfInvoerScherm::veld(const QString& naam) const {
    return findChild<TcxCurrencyEdit*>(naam);
}

QLabel* TfInvoerScherm::label(const QString& naam) const {
    return findChild<QLabel*>(naam);
}

// An unknown name returns 0.0, which the caller cannot tell from a real zero; only the log shows
// the difference.
double TfInvoerScherm::getal(const QString& naam) const {
    if (const TcxCurrencyEdit* v = veld(naam))
        return v->value();
    meldOnbekend(naam);
    return 0.0;
}

void TfInvoerScherm::zetGetal(const QString& naam, double waarde) {
    if (TcxCurrencyEdit* v = veld(naam))
        v->setValue(waarde);
    else
        meldOnbekend(naam);
}

QString TfInvoerScherm::tekst(const QString& naam) const {
    QObject* o = findChild<QObject*>(naam);
    // The currency edit is tested before QLineEdit, because the more general test could match it
    // too and bypass its own edit text. A control of another type, such as a label, is reported as
    // unknown.
    if (auto* v = qobject_cast<TcxCurrencyEdit*>(o))
        return v->editTekst();
    if (auto* l = qobject_cast<QLineEdit*>(o))
        return l->text();
    if (auto* t = qobject_cast<QTextEdit*>(o))
        return t->toPlainText();
    meldOnbekend(naam);
    return QString();
}

void TfInvoerScherm::zetTekst(const QString& naam, const QString& waarde) {
    QObject* o = findChild<QObject*>(naam);
    // The same order of types as in tekst(), so reading and writing a name use the same kind of
    // access.
    if (auto* v = qobject_cast<TcxCurrencyEdit*>(o))
        v->setEditTekst(waarde);
    else if (auto* l = qobject_cast<QLineEdit*>(o))
        l->setText(waarde);
    else if (auto* t = qobject_cast<QTextEdit*>(o))
        t->setPlainText(waarde);
    else
        meldOnbekend(naam);
}

int TfInvoerScherm::keuze(const QString& naam) const {
    int i = 0;
    // A screen's own integer fields come before the radio groups, which lets F5 offer
    // VOORREGELING_KEUZE by name although it is no control. zetKeuze() asks in the same order, so
    // both reach the same target.
    if (leesKeuzeVeld(naam, &i))
        return i;
    if (auto* r = findChild<TcxRadioGroup*>(naam))
        return r->itemIndex();
    meldOnbekend(naam);
    return 0;
}

void TfInvoerScherm::zetKeuze(const QString& naam, int waarde) {
    if (zetKeuzeVeld(naam, waarde))
        return;
    if (auto* r = findChild<TcxRadioGroup*>(naam))
        r->setItemIndex(waarde);
    else
        meldOnbekend(naam);
}

bool TfInvoerScherm::aangevinkt(const QString& naam) const {
    if (auto* c = findChild<QCheckBox*>(naam))
        return c->isChecked();
    meldOnbekend(naam);
    return false;
}

void TfInvoerScherm::zetAangevinkt(const QString& naam, bool waarde) {
    if (auto* c = findChild<QCheckBox*>(naam))
        c->setChecked(waarde);
    else
        meldOnbekend(naam);
}

QGridLayout* TfInvoerScherm::maakRooster(int rijAfstand) {
    // The constructor installs the grid on the content area. A widget holds one layout, so call
    // this once per screen.
    auto* g = new QGridLayout(inhoud());
    g->setContentsMargins(16, 12, 16, 12);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(rijAfstand);
    return g;
}
