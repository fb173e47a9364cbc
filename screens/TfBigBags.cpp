/*
 * Lets the user edit two big-bag choices, their sizes and an automatic option, and writes the
 * differences to the settings when the dialog closes. LeesWaarden fills FOpgeslagen from the
 * settings and shows it; getoond reads the controls back into the same struct. Bewaar compares the
 * two, refuses a bad size, stores what differs and reloads. Both accept and reject pass through
 * Bewaar, so the dialog stays open when it returns false.
 */
#include "TfBigBags.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "InstellingenOpslag.h"
#include "Meldingen.h"
#include "Werkset.h"

namespace {

// A size as typed: a whole number of 0 or more; -1 otherwise.
int Grootte(const QString& tekst) {
    // A cleared field counts as size 0 instead of an error. Otherwise toInt decides: "25" gives
    // 25, while "12,5", "-3" and a number too large for an int all end as -1.
    if (tekst.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const int g = tekst.trimmed().toInt(&ok);
    return ok && g >= 0 ? g : -1;
}

} // namespace

TfBigBags::TfBigBags(Werkset& werkset, QWidget* parent) : QDialog(parent), ws(werkset) {
    setObjectName(QStringLiteral("fBigBags"));
    setWindowTitle(QStringLiteral("Big Bags"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    v->addLayout(g);
    chkKalisalpeter = new QCheckBox(QStringLiteral("Kalisalpeter"), this);
    chkBitterzout = new QCheckBox(QStringLiteral("Bitterzout"), this);
    edtKalisalpeter = new QLineEdit(this);
    edtBitterzout = new QLineEdit(this);
    for (QLineEdit* e : {edtKalisalpeter, edtBitterzout}) {
        e->setAlignment(Qt::AlignRight);
        // A typed full stop is a comma, as in every number field (a size with one is refused).
        connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
            // textEdited fires for user edits and not for setText, so this replacement does not
            // call itself again. "12.5" becomes "12,5", which Grootte later refuses.
            if (t.contains(u'.'))
                e->setText(QString(t).replace(u'.', u','));
        });
    }
    g->addWidget(chkKalisalpeter, 0, 0);
    g->addWidget(edtKalisalpeter, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("kg"), this), 0, 2);
    g->addWidget(chkBitterzout, 1, 0);
    g->addWidget(edtBitterzout, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("kg"), this), 1, 2);
    chkAutomatisch = new QCheckBox(QStringLiteral("Automatisch verrekenen"), this);
    g->addWidget(chkAutomatisch, 2, 0, 1, 3);
    // Only one product comes in whole bags.
    connect(chkKalisalpeter, &QCheckBox::toggled, this, [this](bool aan) {
        // Acts only on switching on, so both boxes may be off. Clearing the other box emits its
        // toggled with false, which does nothing, and the two handlers cannot keep triggering each
        // other.
        if (aan)
            chkBitterzout->setChecked(false);
    });
    connect(chkBitterzout, &QCheckBox::toggled, this, [this](bool aan) {
        if (aan)
            chkKalisalpeter->setChecked(false);
    });
    auto* knoppen = new QHBoxLayout;
    btnOngedaan = new QPushButton(QStringLiteral("&Wijzigingen ongedaan maken"), this);
    // Without this a push button in a dialog can take over the Enter key when it has focus; Enter
    // should go to the save button.
    btnOngedaan->setAutoDefault(false);
    btnOpslaan = new QPushButton(QStringLiteral("Opslaan en Sluiten"), this);
    btnOpslaan->setDefault(true);
    knoppen->addWidget(btnOngedaan);
    knoppen->addStretch(1);
    knoppen->addWidget(btnOpslaan);
    v->addLayout(knoppen);
    connect(btnOngedaan, &QPushButton::clicked, this, [this] {
        if (getoond() == FOpgeslagen)
            return;
        if (ws.meldingenVan().vraag("Weet u zeker dat u de wijzigingen in dit scherm ongedaan wilt maken?",
                                    "Waarschuwing", MeldKnoppen::YesNo,
                                    MeldAntwoord::No) == MeldAntwoord::Yes)
            toon(FOpgeslagen);
    });
    connect(btnOpslaan, &QPushButton::clicked, this, &TfBigBags::accept);
    LeesWaarden();
}

TfBigBags::Waarden TfBigBags::getoond() const {
    return {chkKalisalpeter->isChecked(), chkBitterzout->isChecked(), chkAutomatisch->isChecked(),
            edtKalisalpeter->text().trimmed(), edtBitterzout->text().trimmed()};
}

// Setting the boxes runs their toggled handlers, so the order counts: if both flags are set in w,
// bitter is applied last and clears kali.
void TfBigBags::toon(const Waarden& w) {
    chkKalisalpeter->setChecked(w.kali);
    chkBitterzout->setChecked(w.bitter);
    chkAutomatisch->setChecked(w.automatisch);
    edtKalisalpeter->setText(w.kaliGrootte);
    edtBitterzout->setText(w.bitterGrootte);
}

void TfBigBags::LeesWaarden() {
    const auto lees = [this](const char* k) { return LeesInstellingKolom(ws, QLatin1String(k)); };
    FOpgeslagen.kali = lees("BigBagKaliSalpeter").toInt() == 1;
    FOpgeslagen.bitter = lees("BigBagBitterzout").toInt() == 1;
    FOpgeslagen.automatisch = lees("AutoBakGrootte").toInt() == 1;
    FOpgeslagen.kaliGrootte = QString::number(lees("BigBagKaliSalpeter_grootte").toInt());
    FOpgeslagen.bitterGrootte = QString::number(lees("BigBagBitterzout_grootte").toInt());
    toon(FOpgeslagen);
}

bool TfBigBags::Bewaar() {
    const Waarden w = getoond();
    // Both sizes are checked before anything is written. The first bad one gets its stored text
    // and the focus back, and the false result keeps the dialog open.
    for (auto [veld, opgeslagen] : {std::pair{edtKalisalpeter, FOpgeslagen.kaliGrootte},
                                    std::pair{edtBitterzout, FOpgeslagen.bitterGrootte}}) {
        if (Grootte(veld->text()) < 0) {
            ws.meldingenVan().fout(
                QStringLiteral("\"%1\" is geen geldige big-bag grootte.\nVul een geheel getal "
                               "van 0 of meer in.")
                    .arg(veld->text())
                    .toStdString());
            veld->setText(opgeslagen);
            veld->setFocus();
            return false;
        }
    }
    if (w == FOpgeslagen)
        return true;
    // Only the fields the user changed: a value shown rounded (a stored size 12,5 shows as 12) is
    // never written back because another field changed.
    InstellingWaarden wijzig;
    if (w.kali != FOpgeslagen.kali)
        wijzig.append({QStringLiteral("BigBagKaliSalpeter"), int(w.kali)});
    if (w.bitter != FOpgeslagen.bitter)
        wijzig.append({QStringLiteral("BigBagBitterzout"), int(w.bitter)});
    if (w.automatisch != FOpgeslagen.automatisch)
        wijzig.append({QStringLiteral("AutoBakGrootte"), int(w.automatisch)});
    // Sizes are compared as numbers, not as text: "025" against "25", or a cleared field against
    // "0", is no change and adds nothing to the list.
    if (Grootte(w.kaliGrootte) != Grootte(FOpgeslagen.kaliGrootte))
        wijzig.append({QStringLiteral("BigBagKaliSalpeter_grootte"), Grootte(w.kaliGrootte)});
    if (Grootte(w.bitterGrootte) != Grootte(FOpgeslagen.bitterGrootte))
        wijzig.append({QStringLiteral("BigBagBitterzout_grootte"), Grootte(w.bitterGrootte)});
    // An empty list counts as success without calling the store. Any outcome other than
    // Bewaard::Ja gives false, yet the reload below still runs, so after a failed save the
    // controls return to the stored values.
    const bool ok = wijzig.isEmpty() || BewaarInstellingen(ws, wijzig) == Bewaard::Ja;
    LeesWaarden(); // what is shown is what is stored
    return ok;
}

void TfBigBags::accept() {
    if (Bewaar())
        QDialog::accept();
}

// Cancelling, for example with Esc, also saves; it differs from accept only in the dialog result.
void TfBigBags::reject() {
    if (Bewaar())
        QDialog::reject();
}
