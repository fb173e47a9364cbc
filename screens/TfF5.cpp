/*
 * Keeps the water shares, the pre-adjustment choice and the check boxes consistent, and
 * recalculates the mix when one of them changes. Without pre-adjustment the user types three
 * shares and rain water is the remainder. With it those shares are closed, and exactly two ticked
 * waters are mixed towards the entered value. Field exits and ticks both end in BerekenEC, the
 * ticks by way of TweeWaterRegel. FStil mutes the handlers while code sets the boxes, and
 * VOORREGELING_KEUZE_ORG holds the choice as it was when the screen was shown.
 */
#include "TfF5.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "Meldingen.h"
#include "SchermContext.h"
#include "SchermVelden.h"
#include "TcxControls.h"
#include "TfBereken.h"
#include "WaterMenging.h"

namespace {
const QString kPerc = QStringLiteral(",0.0;-,0.0");
}

TfF5::TfF5(SchermContext& context, QWidget* parent)
    : TfInvoerScherm(context, QStringLiteral("Gietwatersamenstelling in %"),
                     QStringLiteral("Gietwatersamenstelling in %"), parent) {
    setObjectName(QStringLiteral("fF5"));
    FWatcher.addWatch(wtCheckBox);

    QGridLayout* g = maakRooster(6);

    // naam must occur in the F5 table, because the result of Zoek is used without a null check.
    auto rij = [&](int r, const char* naam, const QString& masker) {
        const SchermVeld* veld = schermvelden::Zoek(schermvelden::F5(), naam);
        g->addWidget(maakLabel(QString::fromUtf8(veld->bijschrift)), r, 0);
        TcxCurrencyEdit* v = maakVeld(QLatin1String(naam), masker);
        g->addWidget(v, r, 1);
        g->addWidget(maakLabel(QString::fromUtf8(veld->eenheid)), r, 2);
        return v;
    };
    auto vinkje = [&](const QString& naam, int r) {
        auto* c = new TcxCheckBox(inhoud());
        c->setObjectName(naam);
        c->setToolTip(QStringLiteral("Rekenen met deze watersoort"));
        g->addWidget(c, r, 3);
        return c;
    };
    rij(0, veldnaam::BRONWATER, kPerc);
    cxchkbxBron = vinkje(QStringLiteral("cxchkbxBron"), 0);
    rij(1, veldnaam::OPPVLWATER, kPerc);
    cxchkbxOpp = vinkje(QStringLiteral("cxchkbxOpp"), 1);
    rij(2, veldnaam::MAXDRAIN, kPerc);
    cxchkbxDrain = vinkje(QStringLiteral("cxchkbxDrain"), 2);
    rij(3, veldnaam::ECWATER, kPerc);
    TcxCurrencyEdit* regen = rij(4, veldnaam::REGENWATER, kPerc);
    // Closed for good: ZetModus does not touch this field, as its value follows from the other
    // shares.
    regen->setEnabled(false);
    regen->setFocusPolicy(Qt::NoFocus);
    cxchkbxRegenwater = vinkje(QStringLiteral("cxchkbxRegenwater"), 4);
    g->setRowMinimumHeight(5, 10);
    TcxCurrencyEdit* voor = rij(6, veldnaam::VOORREGELING, QStringLiteral(",0.00;-,0.00"));
    voor->setFocusPolicy(Qt::ClickFocus);
    QFont f = voor->font();
    f.setBold(true);
    voor->setFont(f);
    cxchkbxVoorregeling = new TcxCheckBox(
        QString::fromUtf8(schermvelden::Zoek(schermvelden::F5(), veldnaam::VOORREGELING_KEUZE)->bijschrift),
        inhoud());
    cxchkbxVoorregeling->setObjectName(QStringLiteral("cxchkbxVoorregeling"));
    g->addWidget(cxchkbxVoorregeling, 7, 0, 1, 4);
    g->setColumnStretch(4, 1);
    g->setRowStretch(8, 1);

    // Derived figures (rain water, the mix's EC, the shares in pre-adjustment mode) are closed for
    // input but must read as well as the rest: dark text on a light field.
    inhoud()->setStyleSheet(
        QStringLiteral("TcxCurrencyEdit:disabled { color: #1a1a1a; background: #f4f4f4; }"));

    zetKeten(veldnaam::BRONWATER, {veldnaam::OPPVLWATER});
    zetKeten(veldnaam::OPPVLWATER, {veldnaam::MAXDRAIN});
    zetKeten(veldnaam::MAXDRAIN, {veldnaam::ECWATER});
    setTabOrder(veld(veldnaam::BRONWATER), veld(veldnaam::OPPVLWATER));
    setTabOrder(veld(veldnaam::OPPVLWATER), veld(veldnaam::MAXDRAIN));
    setTabOrder(veld(veldnaam::MAXDRAIN), veld(veldnaam::ECWATER));
    setTabOrder(veld(veldnaam::ECWATER), cxchkbxVoorregeling);

    for (const char* n : {veldnaam::BRONWATER, veldnaam::OPPVLWATER, veldnaam::MAXDRAIN, veldnaam::ECWATER,
                          veldnaam::VOORREGELING})
        connect(veld(QLatin1String(n)), &TcxCurrencyEdit::verlaten, this, &TfF5::BerekenEC);
    // toggled also fires when code changes the box, so the handlers test FStil or the caller
    // blocks the signal.
    connect(cxchkbxVoorregeling, &QCheckBox::toggled, this, &TfF5::VoorregelingGewijzigd);
    for (TcxCheckBox* c : {cxchkbxBron, cxchkbxOpp, cxchkbxDrain, cxchkbxRegenwater})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!FStil)
                TweeWaterRegel();
        });
    ZetModus(false);
    installeerToetsen();
}

// --- integer field for the working set ---

bool TfF5::leesKeuzeVeld(const QString& naam, int* waarde) const {
    // The choice is a plain integer rather than an edit, so it is served by name here. For another
    // name the result is false and *waarde stays untouched.
    if (naam.compare(QLatin1String(veldnaam::VOORREGELING_KEUZE), Qt::CaseInsensitive) != 0)
        return false;
    *waarde = VOORREGELING_KEUZE;
    return true;
}

bool TfF5::zetKeuzeVeld(const QString& naam, int waarde) {
    if (naam.compare(QLatin1String(veldnaam::VOORREGELING_KEUZE), Qt::CaseInsensitive) != 0)
        return false;
    // Only the number changes here; the check box and the mode follow in neemSnapshot or FormShow.
    VOORREGELING_KEUZE = waarde;
    return true;
}

// --- mode and water rules ---

void TfF5::ZetModus(bool t) {
    // With t true the ticks appear and the three shares close; with false it is the reverse.
    // ECWATER stays open in both modes. All four ticks are enabled alike, so TweeWaterRegel has to
    // run afterwards to close the unticked ones again.
    for (TcxCheckBox* c : {cxchkbxBron, cxchkbxOpp, cxchkbxDrain, cxchkbxRegenwater}) {
        c->setVisible(t);
        c->setEnabled(t);
    }
    veld(veldnaam::VOORREGELING)->setEnabled(t);
    for (const char* n : {veldnaam::BRONWATER, veldnaam::OPPVLWATER, veldnaam::MAXDRAIN}) {
        veld(QLatin1String(n))->setReadOnly(t);
        veld(QLatin1String(n))->setEnabled(!t);
    }
}

void TfF5::ZetVinkjesStil(bool bron, bool opp, bool drain, bool regen) {
    // Putting back the old value instead of false keeps an enclosing muted stretch muted.
    const bool oud = FStil;
    FStil = true;
    cxchkbxBron->setChecked(bron);
    cxchkbxOpp->setChecked(opp);
    cxchkbxDrain->setChecked(drain);
    cxchkbxRegenwater->setChecked(regen);
    FStil = oud;
}

void TfF5::VoorregelingGewijzigd(bool t) {
    // Mode and number follow the box even while muted; only the rules below are held back.
    ZetModus(t);
    VOORREGELING_KEUZE = t ? 1 : 0;
    if (FStil)
        return;
    // Switching on from a screen that opened without pre-adjustment starts with drain plus rain
    // water. If it opened with the choice on, the existing ticks are kept.
    if (VOORREGELING_KEUZE_ORG == 0 && t) {
        ZetVinkjesStil(false, false, true, true);
        zetGetal(QLatin1String(veldnaam::BRONWATER), 0);
        zetGetal(QLatin1String(veldnaam::OPPVLWATER), 0);
    }
    TweeWaterRegel();
}

void TfF5::ZetWaterKeuze() {
    // Ticks are derived from the stored shares: 65 source and 35 drain tick those two. The 0.01
    // threshold keeps a tiny rounding remainder from counting as a water in use.
    if (VOORREGELING_KEUZE == 1)
        ZetVinkjesStil(getal(veldnaam::BRONWATER) > 0.01, getal(veldnaam::OPPVLWATER) > 0.01,
                       getal(veldnaam::MAXDRAIN) > 0.01, getal(veldnaam::REGENWATER) > 0.01);
    if (VOORREGELING_KEUZE_ORG == 0 && cxchkbxVoorregeling->isChecked())
        ZetVinkjesStil(false, false, true, true);
    TweeWaterRegel();
}

bool TfF5::TweeWaterRegel() {
    const bool b = cxchkbxBron->isChecked(), o = cxchkbxOpp->isChecked(), d = cxchkbxDrain->isChecked(),
               r = cxchkbxRegenwater->isChecked();
    // The shares of waters outside the chosen pair are cleared. ECWATER survives in every pair
    // with surface water and is cleared in the others: source plus drain zeroes it, surface plus
    // drain keeps it.
    if (cxchkbxVoorregeling->isChecked() && (b || o || d || r)) {
        auto nul = [this](std::initializer_list<const char*> namen) {
            for (const char* n : namen)
                zetGetal(QLatin1String(n), 0);
        };
        if (b && o)
            nul({veldnaam::MAXDRAIN, veldnaam::REGENWATER});
        if (b && d)
            nul({veldnaam::OPPVLWATER, veldnaam::ECWATER, veldnaam::REGENWATER});
        if (b && r)
            nul({veldnaam::OPPVLWATER, veldnaam::MAXDRAIN, veldnaam::ECWATER});
        if (o && d)
            nul({veldnaam::BRONWATER, veldnaam::REGENWATER});
        if (o && r)
            nul({veldnaam::BRONWATER, veldnaam::MAXDRAIN});
        if (d && r)
            nul({veldnaam::BRONWATER, veldnaam::OPPVLWATER, veldnaam::ECWATER});
    }
    iSelected = int(b) + int(o) + int(d) + int(r);
    const bool twee = iSelected == 2;
    // At two ticks the unticked boxes close, so a third cannot be added. The ticked ones stay
    // open, because unticking one is the way to another pair.
    for (TcxCheckBox* c : {cxchkbxBron, cxchkbxOpp, cxchkbxDrain, cxchkbxRegenwater})
        if (!c->isChecked())
            c->setEnabled(!twee && cxchkbxVoorregeling->isChecked());
    // A mix is recalculated only for a complete pair; FormCloseQuery relies on the returned value.
    if (twee)
        BerekenEC();
    return twee;
}

void TfF5::BerekenEC() {
    const WaterKeuze keuze{cxchkbxBron->isChecked(), cxchkbxOpp->isChecked(), cxchkbxDrain->isChecked(),
                           cxchkbxRegenwater->isChecked()};
    // The leading :: is required, since this method hides the free function of the same name. The
    // callback lets that function run the S5 rules at its own moment. A refusal is reported, but
    // ctx.Bereken() still follows.
    if (!::BerekenEC(
            *this, ctx.rec(), ctx.meldingen(), cxchkbxVoorregeling->isChecked(), keuze,
            [this] { ctx.RegelVar(QStringLiteral("S5"), false); }, &FBlend))
        MeldGeweigerd();
    ctx.Bereken();
}

// --- snapshot ---

void TfF5::neemSnapshot() {
    {
        // Without the blocker, VoorregelingGewijzigd could zero the source and surface shares
        // before they are recorded.
        const QSignalBlocker blok(cxchkbxVoorregeling);
        cxchkbxVoorregeling->setChecked(VOORREGELING_KEUZE == 1);
    }
    // The blocked signal would have set the mode, so it is done by hand.
    ZetModus(VOORREGELING_KEUZE == 1);
    if (VOORREGELING_KEUZE == 1)
        ZetVinkjesStil(getal(veldnaam::BRONWATER) > 0.01, getal(veldnaam::OPPVLWATER) > 0.01,
                       getal(veldnaam::MAXDRAIN) > 0.01, getal(veldnaam::REGENWATER) > 0.01);
    else
        ZetVinkjesStil(false, false, false, false);
    // Comes last, so that the boxes already match the values when the base class takes its
    // snapshot.
    TfInvoerScherm::neemSnapshot();
}

void TfF5::herstelSnapshot() {
    // Muted so that no rule runs on half-restored values.
    FStil = true;
    TfInvoerScherm::herstelSnapshot();
    FStil = false;
    // An unchanged box sends no toggled, so mode and number are set explicitly. FBlend is brought
    // in line before TweeWaterRegel, which may recalculate with it.
    ZetModus(cxchkbxVoorregeling->isChecked());
    VOORREGELING_KEUZE = cxchkbxVoorregeling->isChecked() ? 1 : 0;
    FBlend.goed = getal(veldnaam::VOORREGELING);
    TweeWaterRegel();
}

// --- keys, show, close ---

bool TfF5::EnterZonderKeten(QWidget* w) {
    // ECWATER has no fixed chain because its next field depends on the mode.
    if (w->objectName() == QLatin1String(veldnaam::ECWATER)) {
        if (cxchkbxVoorregeling->isChecked())
            probeerFocus(QLatin1String(veldnaam::VOORREGELING));
        else
            probeerFocus(QLatin1String(veldnaam::BRONWATER));
        return true;
    }
    if (w->objectName() == QLatin1String(veldnaam::VOORREGELING)) {
        // In pre-adjustment mode BRONWATER is disabled and refuses focus. The cursor then stays
        // here and no leave signal comes, so the input is confirmed and calculated directly.
        if (!probeerFocus(QLatin1String(veldnaam::BRONWATER))) {
            veld(veldnaam::VOORREGELING)->bevestig();
            BerekenEC();
        }
        return true;
    }
    return false;
}

void TfF5::FormShow() {
    ToonBand();
    // Must precede setChecked, whose handler reads it. A stored 1 gives ORG = 1, so the drain and
    // rain start values do not overwrite the stored shares.
    VOORREGELING_KEUZE_ORG = VOORREGELING_KEUZE;
    cxchkbxVoorregeling->setChecked(VOORREGELING_KEUZE == 1);
    FBlend.goed = getal(veldnaam::VOORREGELING);
    ZetWaterKeuze();
    // The derived figures (rain water, the EC of the mix) are right from the first showing.
    if (!cxchkbxVoorregeling->isChecked())
        BerekenEC();
    if (!probeerFocus(QLatin1String(veldnaam::BRONWATER)))
        probeerFocus(cxchkbxVoorregeling);
}

// Each step can stop the close: first the field being edited is finished, then the water check
// runs on the record, and only then is closing attempted.
void TfF5::OpslaanEnSluitenClick() {
    if (!RondVeldAf())
        return;
    if (!ctx.rec().CtrlWater(ctx.meldingen()))
        return;
    probeerSluiten();
}

bool TfF5::FormCloseQuery() {
    // Rain water is set again from the final shares: 40, 30 and 20 leave 10, while 60 and 50 give
    // -10 and are refused. The margin of 0.001 absorbs floating-point error.
    zetGetal(QLatin1String(veldnaam::REGENWATER),
             100 - getal(veldnaam::BRONWATER) - getal(veldnaam::OPPVLWATER) - getal(veldnaam::MAXDRAIN));
    if (getal(veldnaam::REGENWATER) < -0.001 || getal(veldnaam::BRONWATER) > 100 ||
        getal(veldnaam::OPPVLWATER) > 100 || getal(veldnaam::MAXDRAIN) > 100) {
        ctx.meldingen().fout(kBuitenGrenzen);
        return false;
    }
    // TweeWaterRegel stands first in the condition, so it runs in both modes, before verschilt()
    // compares the values.
    if (!TweeWaterRegel() && cxchkbxVoorregeling->isChecked()) {
        ctx.meldingen().waarschuwing(kTweeWater);
        return false;
    }
    return Bewaar(QStringLiteral("S5"), verschilt());
}
