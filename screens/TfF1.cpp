/*
 * Builds the entry screen of the standard solution and keeps its computed figures in step with the
 * input. Each change of an entered value runs LiveBalans, which works out EC and NO3 from the
 * fields alone. Leaving a field runs VeldVerlaten, which has ctx transfer the screen and
 * calculate, and then reads the Vandrel share from the result. FormActivate refreshes the shares
 * and hides the fields that the settings switch off. FormCloseQuery runs the checks on a new
 * calculation and calls Bewaar only when they all pass.
 */
#include "TfF1.h"

#include "GiftControle.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "Instellingen.h"
#include "Meldingen.h"
#include "SchermContext.h"
#include "SchermHulp.h"
#include "SchermVelden.h"
#include "TcxControls.h"
#include "TfBereken.h"

namespace {
const QString kStd = QStringLiteral(",0.00;-,0.00");
} // namespace

// These names receive the change and leave handlers in the constructor, so a new input must be
// added here to take part in the balance. NO3 and EC are left out because LiveBalans sets them
// itself; with them in the list it would trigger itself.
const QStringList& TfF1::InvoerVelden() {
    static const QStringList v{veldnaam::H2PO4_S1, veldnaam::SO4_S1,        veldnaam::NH4_S1,
                               veldnaam::K_S1,     veldnaam::CA_S1,         veldnaam::MG_S1,
                               veldnaam::FE_S1,    veldnaam::MN_S1,         veldnaam::MN_EDTA_S1,
                               veldnaam::ZN_S1,    veldnaam::ZN_EDTA_S1,    veldnaam::B_S1,
                               veldnaam::CU_S1,    veldnaam::MO_S1,         veldnaam::CL_S1,
                               veldnaam::Si_S1,    veldnaam::cdtVandrel_S1, veldnaam::Bakgrt_S1};
    return v;
}

TfF1::TfF1(SchermContext& context, QWidget* parent)
    : TfInvoerScherm(context, QStringLiteral("Standaard voedingsoplossing"),
                     QStringLiteral("Standaard voedingsoplossing"), parent) {
    setObjectName(QStringLiteral("fF1"));

    QGridLayout* g = maakRooster();
    g->setColumnMinimumWidth(3, 36);

    // Left: macro ions. Creation order is the Tab order.
    g->addWidget(maakKop(QStringLiteral("Hoofdelementen")), 0, 0, 1, 3);
    using namespace veldnaam;
    using schermvelden::Bijschrift;
    using schermvelden::Eenheid;
    int r = 1;
    for (const char* naam : {NO3_S1, H2PO4_S1, SO4_S1, NH4_S1, K_S1, CA_S1, MG_S1}) {
        // Wrapping both in QLatin1String compares the characters; comparing the bare pointers
        // would depend on where the constants are stored.
        const bool no3 = QLatin1String(naam) == QLatin1String(NO3_S1);
        TcxCurrencyEdit* v = no3 ? maakAfgeleid(QLatin1String(naam), kStd) : maakVeld(QLatin1String(naam));
        if (no3)
            v->setFocusPolicy(Qt::StrongFocus); // derived, but in the Tab order and Enter chain
        g->addWidget(maakLabel(Bijschrift(naam)), r, 0);
        g->addWidget(v, r, 1);
        g->addWidget(maakLabel(Eenheid(naam)), r, 2);
        ++r;
    }

    // Right: trace elements with their chelate parts.
    g->addWidget(maakKop(QStringLiteral("Sporenelementen")), 0, 4, 1, 4);
    // In a grid of their own, so a hidden chelate row closes up instead of leaving a gap.
    auto* gs = new QGridLayout;
    gs->setContentsMargins(0, 0, 0, 0);
    gs->setHorizontalSpacing(g->horizontalSpacing());
    gs->setVerticalSpacing(g->verticalSpacing());
    int t = 0;
    auto spoor = [&](const char* naam) {
        gs->addWidget(maakLabel(Bijschrift(naam)), t, 0);
        gs->addWidget(maakVeld(QLatin1String(naam)), t, 1);
        gs->addWidget(maakLabel(Eenheid(naam)), t, 2);
        ++t;
    };
    // The labels get names built from sfx: "Mn" gives lblWaarvanMn and lblMnEDTA. ZetZichtbaarheid
    // looks them up by those names, so both places must change together.
    auto chelaat = [&](const char* naam, const QString& sfx) {
        gs->addWidget(maakLabel(QStringLiteral("waarvan"), QStringLiteral("lblWaarvan") + sfx), t, 0,
                      Qt::AlignRight);
        gs->addWidget(maakVeld(QLatin1String(naam)), t, 1);
        gs->addWidget(maakLabel(Eenheid(naam) + QStringLiteral("  ") + Bijschrift(naam),
                                QStringLiteral("lbl") + sfx + QStringLiteral("EDTA")),
                      t, 2);
        ++t;
    };
    spoor(FE_S1);
    spoor(MN_S1);
    // Remembers the row before chelaat moves t on, so the hidden share lands beside its chelate
    // field. Iron takes row 0 and manganese row 1, which makes rijMn 2; zinc then takes row 3 and
    // rijZn becomes 4.
    const int rijMn = t;
    chelaat(MN_EDTA_S1, QStringLiteral("Mn"));
    spoor(ZN_S1);
    const int rijZn = t;
    chelaat(ZN_EDTA_S1, QStringLiteral("Zn"));
    spoor(B_S1);
    spoor(CU_S1);
    spoor(MO_S1);

    // Chelate shares: computed, never shown.
    for (const auto& [naam, rij] : {std::pair{QStringLiteral("cdtMangaanChelaatperc_S1"), rijMn},
                                    std::pair{QStringLiteral("cdtZinkChelaatperc_S1"), rijZn}}) {
        TcxCurrencyEdit* v = maakAfgeleid(naam, QStringLiteral(",0.0"));
        v->hide();
        QLabel* l = maakLabel(QStringLiteral("% van de chelaatgift"), QStringLiteral("lbl") + naam);
        l->hide();
        gs->addWidget(v, rij, 3);
        gs->addWidget(l, rij, 4);
    }

    // The empty row after the last trace element takes the spare height, which keeps the rows
    // above it together. With eight rows filled, t is 8 here, and the nested grid spans rows 1 to
    // 8 of the outer grid.
    gs->setRowStretch(t, 1);
    g->addLayout(gs, 1, 4, t, 5, Qt::AlignTop);
    ++t;

    // Below: Cl and Si, then Vandrel, EC and tank size.
    r = qMax(r, t) + 1;
    g->addWidget(maakLabel(Bijschrift(CL_S1)), r, 0);
    g->addWidget(maakVeld(QLatin1String(CL_S1)), r, 1);
    g->addWidget(maakLabel(Eenheid(CL_S1)), r, 2);
    g->addWidget(maakLabel(Bijschrift(Si_S1)), r, 4);
    g->addWidget(maakVeld(QLatin1String(Si_S1)), r, 5);
    g->addWidget(maakLabel(Eenheid(Si_S1)), r, 6);
    ++r;
    g->addWidget(maakLabel(Bijschrift(cdtVandrel_S1), QStringLiteral("lblVandrel")), r, 0);
    g->addWidget(maakVeld(QLatin1String(cdtVandrel_S1)), r, 1);
    g->addWidget(maakLabel(Eenheid(cdtVandrel_S1), QStringLiteral("lblVandrelEenheid")), r, 2);
    TcxCurrencyEdit* perc = maakAfgeleid(QStringLiteral("cdtVandrelperc_S1"), QStringLiteral(",0.0"));
    // Reachable with the Tab key but not by a mouse click; the Tab list further down includes it.
    perc->setFocusPolicy(Qt::TabFocus);
    g->addWidget(perc, r, 5);
    g->addWidget(maakLabel(QStringLiteral("% van de fosfaatgift"), QStringLiteral("lblVandrelPerc")), r, 6, 1,
                 3);
    ++r;
    g->setRowMinimumHeight(r++, 8);
    g->addWidget(maakKop(Bijschrift(EC_S1)), r, 0, 1, 1);
    TcxCurrencyEdit* ec = maakAfgeleid(QLatin1String(EC_S1), kStd);
    QFont fe = ec->font();
    fe.setBold(true);
    ec->setFont(fe);
    g->addWidget(ec, r, 1);
    g->addWidget(maakLabel(Eenheid(EC_S1)), r, 2);
    g->addWidget(maakKop(Bijschrift(Bakgrt_S1)), r, 4);
    TcxCurrencyEdit* bak = maakVeld(QLatin1String(Bakgrt_S1), QStringLiteral("0"));
    bak->setHeelGetal(true);
    // The upper limit is the largest signed 32-bit integer. The message spells out both limits, so
    // it has to change along with them.
    bak->setBereik(1, 2147483647,
                   QStringLiteral("De bakgrootte moet tussen 1 en 2.147.483.647 liter liggen."));
    g->addWidget(bak, r, 5);
    g->addWidget(maakLabel(Eenheid(Bakgrt_S1)), r, 6);
    g->setColumnStretch(9, 1);
    g->setRowStretch(r + 1, 1);

    // Tab order: macro ions, trace elements, Cl, Si, Vandrel, its share, tank size, chelates.
    const QStringList tab{
        veldnaam::NO3_S1,    veldnaam::H2PO4_S1,  veldnaam::SO4_S1,     veldnaam::NH4_S1,
        veldnaam::K_S1,      veldnaam::CA_S1,     veldnaam::MG_S1,      veldnaam::FE_S1,
        veldnaam::MN_S1,     veldnaam::ZN_S1,     veldnaam::B_S1,       veldnaam::CU_S1,
        veldnaam::MO_S1,     veldnaam::CL_S1,     veldnaam::Si_S1,      veldnaam::cdtVandrel_S1,
        "cdtVandrelperc_S1", veldnaam::Bakgrt_S1, veldnaam::MN_EDTA_S1, veldnaam::ZN_EDTA_S1};
    // setTabOrder links two widgets at a time, so the list is walked in overlapping pairs: first
    // to second, second to third. The loop stops one short of the end because tab[i + 1] must
    // exist.
    for (int i = 0; i + 1 < tab.size(); ++i)
        setTabOrder(veld(tab[i]), veld(tab[i + 1]));
    setTabOrder(veld(tab.last()), btnOngedaan);
    setTabOrder(btnOngedaan, btnOpslaan);

    zetKeten(veldnaam::NO3_S1, {veldnaam::H2PO4_S1});
    zetKeten(veldnaam::H2PO4_S1, {veldnaam::SO4_S1});
    zetKeten(veldnaam::SO4_S1, {veldnaam::NH4_S1});
    zetKeten(veldnaam::NH4_S1, {veldnaam::K_S1});
    zetKeten(veldnaam::K_S1, {veldnaam::CA_S1});
    zetKeten(veldnaam::CA_S1, {veldnaam::MG_S1});
    zetKeten(veldnaam::MG_S1, {veldnaam::FE_S1});
    zetKeten(veldnaam::FE_S1, {veldnaam::MN_S1});
    // Where the next field can be hidden by ZetZichtbaarheid, the list also names the field after
    // it: manganese gives its chelate part and then zinc, and Si gives Vandrel and then the tank
    // size. The tank size leads back to H2PO4, which closes the circle without NO3.
    zetKeten(veldnaam::MN_S1, {veldnaam::MN_EDTA_S1, veldnaam::ZN_S1});
    zetKeten(veldnaam::MN_EDTA_S1, {veldnaam::ZN_S1});
    zetKeten(veldnaam::ZN_S1, {veldnaam::ZN_EDTA_S1, veldnaam::B_S1});
    zetKeten(veldnaam::ZN_EDTA_S1, {veldnaam::B_S1});
    zetKeten(veldnaam::B_S1, {veldnaam::CU_S1});
    zetKeten(veldnaam::CU_S1, {veldnaam::MO_S1});
    zetKeten(veldnaam::MO_S1, {veldnaam::CL_S1});
    zetKeten(veldnaam::CL_S1, {veldnaam::Si_S1});
    zetKeten(veldnaam::Si_S1, {veldnaam::cdtVandrel_S1, veldnaam::Bakgrt_S1});
    zetKeten(veldnaam::cdtVandrel_S1, {veldnaam::Bakgrt_S1});
    zetKeten(veldnaam::Bakgrt_S1, {veldnaam::H2PO4_S1});

    for (const QString& naam : InvoerVelden()) {
        TcxCurrencyEdit* v = veld(naam);
        connect(v, &TcxCurrencyEdit::waardeGewijzigd, this, &TfF1::LiveBalans);
        connect(v, &TcxCurrencyEdit::verlaten, this, &TfF1::VeldVerlaten);
    }
    installeerToetsen();
    // The handlers react only to later changes, so the first EC and NO3 are computed here. It must
    // come after all fields exist, since they are looked up by name.
    LiveBalans();
}

// Ca and Mg count double as divalent ions. With NH4 1, K 6, Ca 4 and Mg 2 the positive side is 1 +
// 6 + 8 + 4 = 19, so EC shows 1.9. With SO4 1.5, H2PO4 1.5 and Cl 0.5, NO3 becomes 19 - 3 - 1.5 -
// 0.5 = 14.
void TfF1::LiveBalans() {
    const double nh4 = getal(veldnaam::NH4_S1), k = getal(veldnaam::K_S1), ca = getal(veldnaam::CA_S1),
                 mg = getal(veldnaam::MG_S1);
    TcxCurrencyEdit* ec = veld(veldnaam::EC_S1);
    const double e = (nh4 + k + 2 * ca + 2 * mg) / 10;
    if (e < 0) {
        ec->setValue(0);
    } else {
        ec->setValue(e);
        QFont f = ec->font();
        f.setUnderline(false);
        f.setItalic(false);
        ec->setFont(f);
    }
    // Unlike EC, a negative NO3 is not cut off at 0: the marking below and the refusal in
    // FormCloseQuery both need the negative figure.
    veld(veldnaam::NO3_S1)
        ->setValue(2 * mg + 2 * ca + k + nh4 - 2 * getal(veldnaam::SO4_S1) - getal(veldnaam::H2PO4_S1) -
                   getal(veldnaam::CL_S1));
    ZetNO3Stijl();
}

// Bold and underline mark a value below 0; exactly 0 stays plain. Both are assigned on each call,
// so the marking also disappears once the balance is positive again.
void TfF1::ZetNO3Stijl() {
    TcxCurrencyEdit* no3 = veld(veldnaam::NO3_S1);
    QFont f = no3->font();
    const bool negatief = no3->value() < 0;
    f.setBold(negatief);
    f.setUnderline(negatief);
    no3->setFont(f);
}

void TfF1::VeldVerlaten() {
    ZetNO3Stijl();
    ToonVandrelAandeel();
}

// The order is fixed: RegelVar passes the screen values on, Bereken calculates with them, and only
// then does rec hold figures that match the screen. This full calculation runs on leaving a field
// and on activation, not on each keystroke as LiveBalans does.
void TfF1::ToonVandrelAandeel() {
    ctx.RegelVar(QStringLiteral("S1"), false);
    ctx.Bereken();
    const TfBereken& rec = ctx.rec();
    veld("cdtVandrelperc_S1")->setValue(Aandeel(rec.IrVandrel, rec.EC_H2PO4));
}

void TfF1::ToonChelaatAandeel() {
    ctx.RegelVar(QStringLiteral("S1"), false);
    ctx.Bereken();
    const TfBereken& rec = ctx.rec();
    veld("cdtMangaanChelaatperc_S1")->setValue(Aandeel(rec.IrMn_EDTA, rec.EC_Mn_EDTA));
    veld("cdtZinkChelaatperc_S1")->setValue(Aandeel(rec.IrZn_EDTA, rec.EC_Zn_EDTA));
}

// A part is shown only when its setting is exactly 1. Hiding a field leaves its value alone, so
// getal still returns it. The two chelate share fields are not touched here and stay hidden from
// the constructor on.
void TfF1::ZetZichtbaarheid() {
    const Instellingen& inst = ctx.instellingen();
    const bool vandrel = inst.iGetVandrel == 1;
    for (const char* n : {"lblVandrel", "lblVandrelEenheid", "lblVandrelPerc"})
        label(QLatin1String(n))->setVisible(vandrel);
    veld(veldnaam::cdtVandrel_S1)->setVisible(vandrel);
    veld("cdtVandrelperc_S1")->setVisible(vandrel);
    const bool mn = inst.iGetMangaan_EDTA_Keuze == 1;
    label("lblWaarvanMn")->setVisible(mn);
    label("lblMnEDTA")->setVisible(mn);
    veld(veldnaam::MN_EDTA_S1)->setVisible(mn);
    const bool zn = inst.iGetZink_EDTA_Keuze == 1;
    label("lblWaarvanZn")->setVisible(zn);
    label("lblZnEDTA")->setVisible(zn);
    veld(veldnaam::ZN_EDTA_S1)->setVisible(zn);
}

void TfF1::FormShow() {
    probeerFocus(QLatin1String(veldnaam::H2PO4_S1));
    lblGewas->setText(ctx.actiefGewas());
}

void TfF1::FormActivate() {
    ToonVandrelAandeel();
    ToonChelaatAandeel();
    ZetZichtbaarheid();
    lblHistorie->setText(ctx.ToonHistoryMelding());
}

// A negative NO3 does not end the method at once: ControleerGiften still runs and receives lMag,
// so the earlier refusal can be carried along. The NH4 check is skipped once something has failed,
// and Bewaar is reached only when lMag is still true.
bool TfF1::FormCloseQuery() {
    Meldingen& m = ctx.meldingen();
    bool lMag = true;
    if (getal(veldnaam::NO3_S1) < 0) {
        m.fout("Nitraat is kleiner dan 0! Los dit op!");
        probeerFocus(QLatin1String(veldnaam::H2PO4_S1));
        lMag = false;
    }

    // Transfer and calculate for the checks; only the save below stores anything.
    const bool gewijzigd = verschilt();
    // Done even when nothing was changed, because the checks below read rec and not the fields.
    ctx.RegelVar(QStringLiteral("S1"), false);
    ctx.Bereken();
    const TfBereken& rec = ctx.rec();

    lMag = ControleerGiften(m, rec, "F2", lMag);
    // The adjustment on the other screen is added to the standard value; without that screen it
    // counts as 0. A standard of 1 with an adjustment of -1.5 gives -0.5 and is refused, while -1
    // gives 0 and passes.
    const double nh4F2 = FF2 ? FF2->getal(QLatin1String(veldnaam::NH4_S2)) : 0.0;
    if (lMag && getal(veldnaam::NH4_S1) + nh4F2 < 0) {
        m.toon({"De ammoniumgift wordt negatief. Dit mag niet. Los dit op.", "WAARSCHUWING", MeldIcoon::Fout,
                MeldKnoppen::Ok, MeldAntwoord::Ok});
        lMag = false;
    }
    if (!lMag)
        return false;
    return Bewaar(QStringLiteral("S1"), gewijzigd);
}
