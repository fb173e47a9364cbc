/*
 * Shows one analysis beside the same analysis converted to a reference EC that the user can
 * change. The constructor makes a row of labels per entry of OmrekenKolommen and fills the
 * analysed values once; RekenOm refills the converted ones on each change of the spin box. Labels
 * and result rows are matched by index, so both must keep the same order. The reference EC is
 * saved by its button, on printing and, when it differs from the value at opening, on closing.
 */
#include "TfBerekenEC.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ReferentieEC.h"
#include "RegistratieVensters.h"

TfBerekenEC::TfBerekenEC(const RegistratieContext& c, AnalyseRij rij, QWidget* parent)
    : QDialog(parent), ctx(c), FRij(std::move(rij)) {
    setObjectName(QStringLiteral("fBerekenEC"));
    setWindowTitle(QStringLiteral("Omrekenen naar nieuwe EC-Waarde."));
    auto* lay = new QVBoxLayout(this);
    lblTitel = new QLabel(this);
    QFont f = lblTitel->font();
    f.setBold(true);
    lblTitel->setFont(f);
    lay->addWidget(lblTitel);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Geanalyseerd"), this), 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("Omgerekend"), this), 0, 2, Qt::AlignRight);
    int r = 1;
    for (const OmrekenKolom& k : OmrekenKolommen()) {
        grid->addWidget(new QLabel(QString::fromLatin1(k.sTitel), this), r, 0);
        auto* a = new QLabel(this);
        auto* b = new QLabel(this);
        a->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        a->setMinimumWidth(90);
        b->setMinimumWidth(90);
        a->setObjectName(QStringLiteral("lblAnl_") + QLatin1String(k.sKolom));
        b->setObjectName(QStringLiteral("lblOmg_") + QLatin1String(k.sKolom));
        grid->addWidget(a, r, 1);
        grid->addWidget(b, r, 2);
        lblGeanalyseerd.push_back(a);
        lblOmgerekend.push_back(b);
        ++r;
    }
    lay->addLayout(grid);
    lay->addWidget(new QLabel(QStringLiteral("Met welke Referentie - EC moet er gerekend worden?"), this));
    spinECWaarde = new QDoubleSpinBox(this);
    spinECWaarde->setObjectName(QStringLiteral("spinECWaarde"));
    ZetECSpin(*spinECWaarde);
    lay->addWidget(spinECWaarde);

    auto* knoppen = new QHBoxLayout;
    btnReferentie = new QPushButton(QStringLiteral("Referentie &EC"), this);
    btnPrinten = new QPushButton(QStringLiteral("&Printen"), this);
    auto* sluit = new QPushButton(QStringLiteral("&Sluiten"), this);
    knoppen->addWidget(btnReferentie);
    knoppen->addStretch();
    knoppen->addWidget(btnPrinten);
    knoppen->addWidget(sluit);
    lay->addLayout(knoppen);
    connect(sluit, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPrinten, &QPushButton::clicked, this, &TfBerekenEC::PrintenClick);
    connect(btnReferentie, &QPushButton::clicked, this, [this] {
        // BerekendeECWaarde was worked out once, when the window opened. setValue refreshes the
        // second column through valueChanged, while the save takes the computed value itself and
        // not what the spin box made of it.
        spinECWaarde->setValue(BerekendeECWaarde);
        BewaarReferentieEC(ctx.sProgrammaMap, BerekendeECWaarde);
    });
    connect(spinECWaarde, &QDoubleSpinBox::valueChanged, this, [this] { RekenOm(); });

    // Activation: the reference EC to start with, the first column, then the second.
    BerekendeECWaarde = BerekendeReferentieEC(ctx.db);
    fECWaarde = StartReferentieEC(ctx.db, ctx.sProgrammaMap);
    const Omrekening o = ::RekenOm(FRij, fECWaarde, LeesECCorrectie(ctx.sProgrammaMap));
    for (size_t i = 0; i < o.regels.size(); ++i)
        lblGeanalyseerd[i]->setText(TweeDecimalen(o.regels[i].dGeanalyseerd));
    // Called directly because valueChanged stays silent when the spin box already holds fECWaarde;
    // the second column would then remain empty.
    RekenOm();
    spinECWaarde->setValue(fECWaarde);
    // Read back from the spin box, which rounds to its decimals and keeps within its range.
    // Compared with fECWaarde itself, an untouched field could look changed in done and overwrite
    // the stored text.
    FGeopendEC = spinECWaarde->value();
}

void TfBerekenEC::RekenOm() {
    const Omrekening o = ::RekenOm(FRij, spinECWaarde->value(), LeesECCorrectie(ctx.sProgrammaMap));
    if (!o.dFactor)
        return; // a divisor of 0 leaves the column as it was
    // The dereference counts on each row having a converted value once dFactor is set, so the test
    // above must come first.
    for (size_t i = 0; i < o.regels.size(); ++i)
        lblOmgerekend[i]->setText(TweeDecimalen(*o.regels[i].dOmgerekend));
}

void TfBerekenEC::PrintenClick() {
    BewaarReferentieEC(ctx.sProgrammaMap, spinECWaarde->value());
    TFPrintCalcEC r;
    r.kop = ctx.Kop(QStringLiteral("Naar referentie-EC omgerekende analyse \n") + ctx.SoortRegel());
    r.datum = FDatum.toString(QStringLiteral("dd-MM-yyyy"));
    r.gewas = FGewas;
    switch (LeesECCorrectie(ctx.sProgrammaMap)) {
    case ECCorrectie::Geen:
        r.correctie = QStringLiteral("Geen correctie");
        break;
    case ECCorrectie::Na:
        r.correctie = QStringLiteral("Na correctie");
        break;
    case ECCorrectie::Cl:
        r.correctie = QStringLiteral("CL correctie");
        break;
    }
    // The texts are copied from the labels, so the print shows the same figures as the window. The
    // loop stops at the shorter of the report's cells and the labels.
    for (size_t i = 0; i < r.geanalyseerd.size() && i < lblGeanalyseerd.size(); ++i) {
        r.geanalyseerd[i] = lblGeanalyseerd[i]->text();
        r.omgerekend[i] = lblOmgerekend[i]->text();
    }
    r.referentieEC = spinECWaarde->cleanText();
    ctx.PrintRapport(r, cRegistratiePdfTitel);
}

void TfBerekenEC::done(int r) {
    // The reference EC as it stands; left untouched, the stored text stays as it was written.
    if (spinECWaarde->value() != FGeopendEC)
        BewaarReferentieEC(ctx.sProgrammaMap, spinECWaarde->value());
    QDialog::done(r);
}
