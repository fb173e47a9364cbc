#include "TfF1.h"

#include "GiftControle.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "Instellingen.h"
#include "Meldingen.h"
#include "SchermContext.h"
#include "SchermHulp.h"
#include "TcxControls.h"
#include "TfBereken.h"

namespace {
const QString kMmol = QStringLiteral("mmol/l");
const QString kUmol = QStringLiteral("µmol/l");
const QString kStd = QStringLiteral(",0.00;-,0.00");
} // namespace

const QStringList& TfF1::InvoerVelden() {
    static const QStringList v{"H2PO4_S1", "SO4_S1", "NH4_S1",     "K_S1",  "CA_S1",         "MG_S1",
                               "FE_S1",    "MN_S1",  "MN_EDTA_S1", "ZN_S1", "ZN_EDTA_S1",    "B_S1",
                               "CU_S1",    "MO_S1",  "CL_S1",      "Si_S1", "cdtVandrel_S1", "Bakgrt_S1"};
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
    const QList<QPair<QString, QString>> macro{
        {"NO3_S1", "NO3-"}, {"H2PO4_S1", "H2PO4-"}, {"SO4_S1", "SO4--"}, {"NH4_S1", "NH4+"},
        {"K_S1", "K+"},     {"CA_S1", "Ca++"},      {"MG_S1", "Mg++"}};
    int r = 1;
    for (const auto& [naam, tekst] : macro) {
        TcxCurrencyEdit* v = naam == QLatin1String("NO3_S1") ? maakAfgeleid(naam, kStd) : maakVeld(naam);
        if (naam == QLatin1String("NO3_S1"))
            v->setFocusPolicy(Qt::StrongFocus); // derived, but in the Tab order and Enter chain
        g->addWidget(maakLabel(tekst), r, 0);
        g->addWidget(v, r, 1);
        g->addWidget(maakLabel(kMmol), r, 2);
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
    auto spoor = [&](const QString& naam, const QString& tekst) {
        gs->addWidget(maakLabel(tekst), t, 0);
        gs->addWidget(maakVeld(naam), t, 1);
        gs->addWidget(maakLabel(kUmol), t, 2);
        ++t;
    };
    auto chelaat = [&](const QString& naam, const QString& tekst, const QString& sfx) {
        gs->addWidget(maakLabel(QStringLiteral("waarvan"), QStringLiteral("lblWaarvan") + sfx), t, 0,
                      Qt::AlignRight);
        gs->addWidget(maakVeld(naam), t, 1);
        gs->addWidget(maakLabel(kUmol + QStringLiteral("  ") + tekst,
                                QStringLiteral("lbl") + sfx + QStringLiteral("EDTA")),
                      t, 2);
        ++t;
    };
    spoor(QStringLiteral("FE_S1"), QStringLiteral("Fe"));
    spoor(QStringLiteral("MN_S1"), QStringLiteral("Mn"));
    const int rijMn = t;
    chelaat(QStringLiteral("MN_EDTA_S1"), QStringLiteral("Mn EDTA"), QStringLiteral("Mn"));
    spoor(QStringLiteral("ZN_S1"), QStringLiteral("Zn"));
    const int rijZn = t;
    chelaat(QStringLiteral("ZN_EDTA_S1"), QStringLiteral("Zn EDTA"), QStringLiteral("Zn"));
    spoor(QStringLiteral("B_S1"), QStringLiteral("B"));
    spoor(QStringLiteral("CU_S1"), QStringLiteral("Cu"));
    spoor(QStringLiteral("MO_S1"), QStringLiteral("Mo"));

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

    gs->setRowStretch(t, 1);
    g->addLayout(gs, 1, 4, t, 5, Qt::AlignTop);
    ++t;

    // Below: Cl and Si, then Vandrel, EC and tank size.
    r = qMax(r, t) + 1;
    g->addWidget(maakLabel(QStringLiteral("Cl-")), r, 0);
    g->addWidget(maakVeld(QStringLiteral("CL_S1")), r, 1);
    g->addWidget(maakLabel(kMmol), r, 2);
    g->addWidget(maakLabel(QStringLiteral("Si")), r, 4);
    g->addWidget(maakVeld(QStringLiteral("Si_S1")), r, 5);
    g->addWidget(maakLabel(kMmol), r, 6);
    ++r;
    g->addWidget(maakLabel(QStringLiteral("Vandrel"), QStringLiteral("lblVandrel")), r, 0);
    g->addWidget(maakVeld(QStringLiteral("cdtVandrel_S1")), r, 1);
    g->addWidget(maakLabel(QStringLiteral("mmol/l fosfaat"), QStringLiteral("lblVandrelEenheid")), r, 2);
    TcxCurrencyEdit* perc = maakAfgeleid(QStringLiteral("cdtVandrelperc_S1"), QStringLiteral(",0.0"));
    perc->setFocusPolicy(Qt::TabFocus);
    g->addWidget(perc, r, 5);
    g->addWidget(maakLabel(QStringLiteral("% van de fosfaatgift"), QStringLiteral("lblVandrelPerc")), r, 6, 1,
                 3);
    ++r;
    g->setRowMinimumHeight(r++, 8);
    g->addWidget(maakKop(QStringLiteral("EC van deze oplossing:")), r, 0, 1, 1);
    TcxCurrencyEdit* ec = maakAfgeleid(QStringLiteral("EC_S1"), kStd);
    QFont fe = ec->font();
    fe.setBold(true);
    ec->setFont(fe);
    g->addWidget(ec, r, 1);
    g->addWidget(maakLabel(QStringLiteral("mS/cm")), r, 2);
    g->addWidget(maakKop(QStringLiteral("Bakgrootte:")), r, 4);
    TcxCurrencyEdit* bak = maakVeld(QStringLiteral("Bakgrt_S1"), QStringLiteral("0"));
    bak->setHeelGetal(true);
    bak->setBereik(1, 2147483647,
                   QStringLiteral("De bakgrootte moet tussen 1 en 2.147.483.647 liter liggen."));
    g->addWidget(bak, r, 5);
    g->addWidget(maakLabel(QStringLiteral("liter")), r, 6);
    g->setColumnStretch(9, 1);
    g->setRowStretch(r + 1, 1);

    // Tab order: macro ions, trace elements, Cl, Si, Vandrel, its share, tank size, chelates.
    const QStringList tab{"NO3_S1",
                          "H2PO4_S1",
                          "SO4_S1",
                          "NH4_S1",
                          "K_S1",
                          "CA_S1",
                          "MG_S1",
                          "FE_S1",
                          "MN_S1",
                          "ZN_S1",
                          "B_S1",
                          "CU_S1",
                          "MO_S1",
                          "CL_S1",
                          "Si_S1",
                          "cdtVandrel_S1",
                          "cdtVandrelperc_S1",
                          "Bakgrt_S1",
                          "MN_EDTA_S1",
                          "ZN_EDTA_S1"};
    for (int i = 0; i + 1 < tab.size(); ++i)
        setTabOrder(veld(tab[i]), veld(tab[i + 1]));
    setTabOrder(veld(tab.last()), btnOngedaan);
    setTabOrder(btnOngedaan, btnOpslaan);

    zetKeten("NO3_S1", {"H2PO4_S1"});
    zetKeten("H2PO4_S1", {"SO4_S1"});
    zetKeten("SO4_S1", {"NH4_S1"});
    zetKeten("NH4_S1", {"K_S1"});
    zetKeten("K_S1", {"CA_S1"});
    zetKeten("CA_S1", {"MG_S1"});
    zetKeten("MG_S1", {"FE_S1"});
    zetKeten("FE_S1", {"MN_S1"});
    zetKeten("MN_S1", {"MN_EDTA_S1", "ZN_S1"});
    zetKeten("MN_EDTA_S1", {"ZN_S1"});
    zetKeten("ZN_S1", {"ZN_EDTA_S1", "B_S1"});
    zetKeten("ZN_EDTA_S1", {"B_S1"});
    zetKeten("B_S1", {"CU_S1"});
    zetKeten("CU_S1", {"MO_S1"});
    zetKeten("MO_S1", {"CL_S1"});
    zetKeten("CL_S1", {"Si_S1"});
    zetKeten("Si_S1", {"cdtVandrel_S1", "Bakgrt_S1"});
    zetKeten("cdtVandrel_S1", {"Bakgrt_S1"});
    zetKeten("Bakgrt_S1", {"H2PO4_S1"});

    for (const QString& naam : InvoerVelden()) {
        TcxCurrencyEdit* v = veld(naam);
        connect(v, &TcxCurrencyEdit::waardeGewijzigd, this, &TfF1::LiveBalans);
        connect(v, &TcxCurrencyEdit::verlaten, this, &TfF1::VeldVerlaten);
    }
    installeerToetsen();
    LiveBalans();
}

void TfF1::LiveBalans() {
    const double nh4 = getal("NH4_S1"), k = getal("K_S1"), ca = getal("CA_S1"), mg = getal("MG_S1");
    TcxCurrencyEdit* ec = veld("EC_S1");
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
    veld("NO3_S1")->setValue(2 * mg + 2 * ca + k + nh4 - 2 * getal("SO4_S1") - getal("H2PO4_S1") -
                             getal("CL_S1"));
    ZetNO3Stijl();
}

void TfF1::ZetNO3Stijl() {
    TcxCurrencyEdit* no3 = veld("NO3_S1");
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

void TfF1::ZetZichtbaarheid() {
    const Instellingen& inst = ctx.instellingen();
    const bool vandrel = inst.iGetVandrel == 1;
    for (const char* n : {"lblVandrel", "lblVandrelEenheid", "lblVandrelPerc"})
        label(QLatin1String(n))->setVisible(vandrel);
    veld("cdtVandrel_S1")->setVisible(vandrel);
    veld("cdtVandrelperc_S1")->setVisible(vandrel);
    const bool mn = inst.iGetMangaan_EDTA_Keuze == 1;
    label("lblWaarvanMn")->setVisible(mn);
    label("lblMnEDTA")->setVisible(mn);
    veld("MN_EDTA_S1")->setVisible(mn);
    const bool zn = inst.iGetZink_EDTA_Keuze == 1;
    label("lblWaarvanZn")->setVisible(zn);
    label("lblZnEDTA")->setVisible(zn);
    veld("ZN_EDTA_S1")->setVisible(zn);
}

void TfF1::FormShow() {
    probeerFocus(QStringLiteral("H2PO4_S1"));
    lblGewas->setText(ctx.actiefGewas());
}

void TfF1::FormActivate() {
    ToonVandrelAandeel();
    ToonChelaatAandeel();
    ZetZichtbaarheid();
    lblHistorie->setText(ctx.ToonHistoryMelding());
}

bool TfF1::FormCloseQuery() {
    Meldingen& m = ctx.meldingen();
    bool lMag = true;
    if (getal("NO3_S1") < 0) {
        m.fout("Nitraat is kleiner dan 0! Los dit op!");
        probeerFocus(QStringLiteral("H2PO4_S1"));
        lMag = false;
    }

    // Transfer and calculate for the checks; only the save below stores anything.
    const bool gewijzigd = verschilt();
    ctx.RegelVar(QStringLiteral("S1"), false);
    ctx.Bereken();
    const TfBereken& rec = ctx.rec();

    lMag = ControleerGiften(m, rec, "F2", lMag);
    const double nh4F2 = FF2 ? FF2->getal(QStringLiteral("NH4_S2")) : 0.0;
    if (lMag && getal("NH4_S1") + nh4F2 < 0) {
        m.toon({"De ammoniumgift wordt negatief. Dit mag niet. Los dit op.", "WAARSCHUWING", MeldIcoon::Fout,
                MeldKnoppen::Ok, MeldAntwoord::Ok});
        lMag = false;
    }
    if (!lMag)
        return false;
    return Bewaar(QStringLiteral("S1"), gewijzigd);
}
