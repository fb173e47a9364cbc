#include "TfF5.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "Meldingen.h"
#include "SchermContext.h"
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

    auto rij = [&](int r, const QString& tekst, const QString& naam, const QString& masker,
                   const QString& eenheid) {
        g->addWidget(maakLabel(tekst), r, 0);
        TcxCurrencyEdit* v = maakVeld(naam, masker);
        g->addWidget(v, r, 1);
        g->addWidget(maakLabel(eenheid), r, 2);
        return v;
    };
    auto vinkje = [&](const QString& naam, int r) {
        auto* c = new TcxCheckBox(inhoud());
        c->setObjectName(naam);
        c->setToolTip(QStringLiteral("Rekenen met deze watersoort"));
        g->addWidget(c, r, 3);
        return c;
    };
    rij(0, QStringLiteral("Bron - Leidingwater %"), QStringLiteral("BRONWATER"), kPerc, QStringLiteral("%"));
    cxchkbxBron = vinkje(QStringLiteral("cxchkbxBron"), 0);
    rij(1, QStringLiteral("Oppervlakte water %"), QStringLiteral("OPPVLWATER"), kPerc, QStringLiteral("%"));
    cxchkbxOpp = vinkje(QStringLiteral("cxchkbxOpp"), 1);
    rij(2, QStringLiteral("Maximaal % Drain?"), QStringLiteral("MAXDRAIN"), kPerc, QStringLiteral("%"));
    cxchkbxDrain = vinkje(QStringLiteral("cxchkbxDrain"), 2);
    rij(3, QStringLiteral("EC: oppervlaktewater"), QStringLiteral("ECWATER"), kPerc, QStringLiteral("mS/cm"));
    TcxCurrencyEdit* regen =
        rij(4, QStringLiteral("Regenwater %"), QStringLiteral("REGENWATER"), kPerc, QStringLiteral("%"));
    regen->setEnabled(false);
    regen->setFocusPolicy(Qt::NoFocus);
    cxchkbxRegenwater = vinkje(QStringLiteral("cxchkbxRegenwater"), 4);
    g->setRowMinimumHeight(5, 10);
    TcxCurrencyEdit* voor = rij(6, QStringLiteral("De EC voorregeling is"), QStringLiteral("VOORREGELING"),
                                QStringLiteral(",0.00;-,0.00"), QStringLiteral("mS/cm"));
    voor->setFocusPolicy(Qt::ClickFocus);
    QFont f = voor->font();
    f.setBold(true);
    voor->setFont(f);
    cxchkbxVoorregeling = new TcxCheckBox(
        QStringLiteral(" rekenen met EC voorregeling in plaats van percentage drain"), inhoud());
    cxchkbxVoorregeling->setObjectName(QStringLiteral("cxchkbxVoorregeling"));
    g->addWidget(cxchkbxVoorregeling, 7, 0, 1, 4);
    g->setColumnStretch(4, 1);
    g->setRowStretch(8, 1);

    // Derived figures (rain water, the mix's EC, the shares in pre-adjustment mode) are closed for
    // input but must read as well as the rest: dark text on a light field.
    inhoud()->setStyleSheet(
        QStringLiteral("TcxCurrencyEdit:disabled { color: #1a1a1a; background: #f4f4f4; }"));

    zetKeten("BRONWATER", {"OPPVLWATER"});
    zetKeten("OPPVLWATER", {"MAXDRAIN"});
    zetKeten("MAXDRAIN", {"ECWATER"});
    setTabOrder(veld("BRONWATER"), veld("OPPVLWATER"));
    setTabOrder(veld("OPPVLWATER"), veld("MAXDRAIN"));
    setTabOrder(veld("MAXDRAIN"), veld("ECWATER"));
    setTabOrder(veld("ECWATER"), cxchkbxVoorregeling);

    for (const char* n : {"BRONWATER", "OPPVLWATER", "MAXDRAIN", "ECWATER", "VOORREGELING"})
        connect(veld(QLatin1String(n)), &TcxCurrencyEdit::verlaten, this, &TfF5::BerekenEC);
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
    if (naam.compare(QLatin1String("VOORREGELING_KEUZE"), Qt::CaseInsensitive) != 0)
        return false;
    *waarde = VOORREGELING_KEUZE;
    return true;
}

bool TfF5::zetKeuzeVeld(const QString& naam, int waarde) {
    if (naam.compare(QLatin1String("VOORREGELING_KEUZE"), Qt::CaseInsensitive) != 0)
        return false;
    VOORREGELING_KEUZE = waarde;
    return true;
}

// --- mode and water rules ---

void TfF5::ZetModus(bool t) {
    for (TcxCheckBox* c : {cxchkbxBron, cxchkbxOpp, cxchkbxDrain, cxchkbxRegenwater}) {
        c->setVisible(t);
        c->setEnabled(t);
    }
    veld("VOORREGELING")->setEnabled(t);
    for (const char* n : {"BRONWATER", "OPPVLWATER", "MAXDRAIN"}) {
        veld(QLatin1String(n))->setReadOnly(t);
        veld(QLatin1String(n))->setEnabled(!t);
    }
}

void TfF5::ZetVinkjesStil(bool bron, bool opp, bool drain, bool regen) {
    const bool oud = FStil;
    FStil = true;
    cxchkbxBron->setChecked(bron);
    cxchkbxOpp->setChecked(opp);
    cxchkbxDrain->setChecked(drain);
    cxchkbxRegenwater->setChecked(regen);
    FStil = oud;
}

void TfF5::VoorregelingGewijzigd(bool t) {
    ZetModus(t);
    VOORREGELING_KEUZE = t ? 1 : 0;
    if (FStil)
        return;
    if (VOORREGELING_KEUZE_ORG == 0 && t) {
        ZetVinkjesStil(false, false, true, true);
        zetGetal(QStringLiteral("BRONWATER"), 0);
        zetGetal(QStringLiteral("OPPVLWATER"), 0);
    }
    TweeWaterRegel();
}

void TfF5::ZetWaterKeuze() {
    if (VOORREGELING_KEUZE == 1)
        ZetVinkjesStil(getal("BRONWATER") > 0.01, getal("OPPVLWATER") > 0.01, getal("MAXDRAIN") > 0.01,
                       getal("REGENWATER") > 0.01);
    if (VOORREGELING_KEUZE_ORG == 0 && cxchkbxVoorregeling->isChecked())
        ZetVinkjesStil(false, false, true, true);
    TweeWaterRegel();
}

bool TfF5::TweeWaterRegel() {
    const bool b = cxchkbxBron->isChecked(), o = cxchkbxOpp->isChecked(), d = cxchkbxDrain->isChecked(),
               r = cxchkbxRegenwater->isChecked();
    if (cxchkbxVoorregeling->isChecked() && (b || o || d || r)) {
        auto nul = [this](std::initializer_list<const char*> namen) {
            for (const char* n : namen)
                zetGetal(QLatin1String(n), 0);
        };
        if (b && o)
            nul({"MAXDRAIN", "REGENWATER"});
        if (b && d)
            nul({"OPPVLWATER", "ECWATER", "REGENWATER"});
        if (b && r)
            nul({"OPPVLWATER", "MAXDRAIN", "ECWATER"});
        if (o && d)
            nul({"BRONWATER", "REGENWATER"});
        if (o && r)
            nul({"BRONWATER", "MAXDRAIN"});
        if (d && r)
            nul({"BRONWATER", "OPPVLWATER", "ECWATER"});
    }
    iSelected = int(b) + int(o) + int(d) + int(r);
    const bool twee = iSelected == 2;
    for (TcxCheckBox* c : {cxchkbxBron, cxchkbxOpp, cxchkbxDrain, cxchkbxRegenwater})
        if (!c->isChecked())
            c->setEnabled(!twee && cxchkbxVoorregeling->isChecked());
    if (twee)
        BerekenEC();
    return twee;
}

void TfF5::BerekenEC() {
    const WaterKeuze keuze{cxchkbxBron->isChecked(), cxchkbxOpp->isChecked(), cxchkbxDrain->isChecked(),
                           cxchkbxRegenwater->isChecked()};
    if (!::BerekenEC(
            *this, ctx.rec(), ctx.meldingen(), cxchkbxVoorregeling->isChecked(), keuze,
            [this] { ctx.RegelVar(QStringLiteral("S5"), false); }, &FBlend))
        MeldGeweigerd();
    ctx.Bereken();
}

// --- snapshot ---

void TfF5::neemSnapshot() {
    {
        const QSignalBlocker blok(cxchkbxVoorregeling);
        cxchkbxVoorregeling->setChecked(VOORREGELING_KEUZE == 1);
    }
    ZetModus(VOORREGELING_KEUZE == 1);
    if (VOORREGELING_KEUZE == 1)
        ZetVinkjesStil(getal("BRONWATER") > 0.01, getal("OPPVLWATER") > 0.01, getal("MAXDRAIN") > 0.01,
                       getal("REGENWATER") > 0.01);
    else
        ZetVinkjesStil(false, false, false, false);
    TfInvoerScherm::neemSnapshot();
}

void TfF5::herstelSnapshot() {
    FStil = true;
    TfInvoerScherm::herstelSnapshot();
    FStil = false;
    ZetModus(cxchkbxVoorregeling->isChecked());
    VOORREGELING_KEUZE = cxchkbxVoorregeling->isChecked() ? 1 : 0;
    FBlend.goed = getal("VOORREGELING");
    TweeWaterRegel();
}

// --- keys, show, close ---

bool TfF5::EnterZonderKeten(QWidget* w) {
    if (w->objectName() == QLatin1String("ECWATER")) {
        if (cxchkbxVoorregeling->isChecked())
            probeerFocus(QStringLiteral("VOORREGELING"));
        else
            probeerFocus(QStringLiteral("BRONWATER"));
        return true;
    }
    if (w->objectName() == QLatin1String("VOORREGELING")) {
        if (!probeerFocus(QStringLiteral("BRONWATER"))) {
            veld("VOORREGELING")->bevestig();
            BerekenEC();
        }
        return true;
    }
    return false;
}

void TfF5::FormShow() {
    ToonBand();
    VOORREGELING_KEUZE_ORG = VOORREGELING_KEUZE;
    cxchkbxVoorregeling->setChecked(VOORREGELING_KEUZE == 1);
    FBlend.goed = getal("VOORREGELING");
    ZetWaterKeuze();
    // The derived figures (rain water, the EC of the mix) are right from the first showing.
    if (!cxchkbxVoorregeling->isChecked())
        BerekenEC();
    if (!probeerFocus(QStringLiteral("BRONWATER")))
        probeerFocus(cxchkbxVoorregeling);
}

void TfF5::OpslaanEnSluitenClick() {
    if (!RondVeldAf())
        return;
    if (!ctx.rec().CtrlWater(ctx.meldingen()))
        return;
    probeerSluiten();
}

bool TfF5::FormCloseQuery() {
    zetGetal(QStringLiteral("REGENWATER"),
             100 - getal("BRONWATER") - getal("OPPVLWATER") - getal("MAXDRAIN"));
    if (getal("REGENWATER") < -0.001 || getal("BRONWATER") > 100 || getal("OPPVLWATER") > 100 ||
        getal("MAXDRAIN") > 100) {
        ctx.meldingen().fout(kBuitenGrenzen);
        return false;
    }
    if (!TweeWaterRegel() && cxchkbxVoorregeling->isChecked()) {
        ctx.meldingen().waarschuwing(kTweeWater);
        return false;
    }
    return Bewaar(QStringLiteral("S5"), verschilt());
}
