/*
 * Lets the user tick up to five analysis elements and opens their graph, converted to the
 * reference EC in the spin field. A checkbox and its column name belong together by position: the
 * constructor fills cbElement in the order of Elementen(), and Selecteer looks the names up by the
 * same index. Ticking runs Tel, which guards the limit. Selecteer stores the EC, fetches the rows
 * through FLezer when that is set, converts tGrafiek in place, shows the graph and closes the
 * window.
 */
#include "TFSelElement.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ReferentieEC.h"
#include "RegistratieVensters.h"
#include "TFGrfkAnalyse.h"
#include "Voortgang.h"

const std::vector<std::pair<QString, QString>>& TFSelElement::Elementen() {
    static const std::vector<std::pair<QString, QString>> e = {
        {"PH", "PH"},          {"HCO3_ANL", "HCO3 -"}, {"NO3_ANL", "NO3 -"}, {"H2PO4_ANL", "H2PO4 -"},
        {"SO4_ANL", "SO4 --"}, {"NH4_ANL", "NH4 +"},   {"K_ANL", "K +"},     {"CA_ANL", "Ca ++"},
        {"CU_ANL", "Cu"},      {"MG_ANL", "Mg ++"},    {"GEMETEN_EC", "EC"}, {"FE_ANL", "Fe"},
        {"MN_ANL", "Mn"},      {"ZN_ANL", "Zn"},       {"B_ANL", "B"},       {"NA_ANL", "Na +"},
        {"CL_ANL", "Cl -"},    {"SI_ANL", "Si"}};
    return e;
}

TFSelElement::TFSelElement(const RegistratieContext& c, const std::vector<AnalyseRij>& rijen, QWidget* parent)
    : QDialog(parent), tGrafiek(AnalyseTabel::VanRijen(rijen)), ctx(c) {
    setObjectName(QStringLiteral("FSelElement"));
    setWindowTitle(QStringLiteral("Selecteer elementen voor de grafiek"));
    auto* lay = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int i = 0;
    for (const auto& [kolom, titel] : Elementen()) {
        auto* cb = new QCheckBox(titel, this);
        cb->setObjectName(QStringLiteral("cb") + kolom);
        // Fills downwards, six to a column: counted from 0, element 7 (CA_ANL) comes in row 1 of
        // column 1.
        grid->addWidget(cb, i % 6, i / 6);
        cbElement.push_back(cb);
        connect(cb, &QCheckBox::toggled, this, [this] { Tel(); });
        ++i;
    }
    lay->addLayout(grid);
    auto* ec = new QHBoxLayout;
    ec->addWidget(new QLabel(QStringLiteral("Welke referentie-EC:"), this));
    spinECWaarde = new QDoubleSpinBox(this);
    spinECWaarde->setObjectName(QStringLiteral("spinECWaarde"));
    ZetECSpin(*spinECWaarde);
    ec->addWidget(spinECWaarde);
    auto* referentie = new QPushButton(QStringLiteral("Referentie &EC"), this);
    ec->addWidget(referentie);
    ec->addStretch();
    lay->addLayout(ec);
    auto* selecteer = new QPushButton(QStringLiteral("&Selecteer"), this);
    selecteer->setObjectName(QStringLiteral("btnSelecteer"));
    lay->addWidget(selecteer, 0, Qt::AlignRight);
    // The calculated EC is stored at once, so it stays stored when the window is cancelled.
    connect(referentie, &QPushButton::clicked, this, [this] {
        const double d = BerekendeReferentieEC(ctx.db);
        spinECWaarde->setValue(d);
        BewaarReferentieEC(ctx.sProgrammaMap, d);
    });
    connect(selecteer, &QPushButton::clicked, this, &TFSelElement::Selecteer);
    // Wide enough for its caption in the title bar, which is not shortened to "Selecteer eleme…".
    QFont titel = font();
    titel.setBold(true);
    setMinimumWidth(QFontMetrics(titel).horizontalAdvance(windowTitle()) + 160);
    spinECWaarde->setValue(StartReferentieEC(ctx.db, ctx.sProgrammaMap));
    Tel();
}

// Counts first, then locks: at five ticks the 13 open boxes are disabled while the ticked ones
// stay usable, so one can be cleared and the count of four frees the rest.
void TFSelElement::Tel() {
    iSelected = 0;
    for (QCheckBox* cb : cbElement)
        iSelected += cb->isChecked() ? 1 : 0;
    for (QCheckBox* cb : cbElement)
        if (!cb->isChecked())
            cb->setEnabled(iSelected < 5);
}

void TFSelElement::Selecteer() {
    BewaarReferentieEC(ctx.sProgrammaMap, spinECWaarde->value());
    aElementen.clear();
    for (size_t i = 0; i < cbElement.size(); ++i)
        if (cbElement[i]->isChecked())
            aElementen << Elementen()[i].first;
    // Declared outside the block so that the graph is built while voortgang exists but shown after
    // it has gone. emplace builds it in place, as a dialog cannot be copied or moved.
    std::optional<TFGrfkAnalyse> grafiek;
    {
        Voortgang voortgang(this, QStringLiteral("De grafiek wordt opgebouwd."));
        if (FLezer) {
            // The chosen lines and what their conversion needs: the measured EC, Na and Cl.
            QStringList kolommen = aElementen;
            // Added to a copy, since the names in aElementen are the lines to draw. A column that
            // is ticked as well is named twice here.
            kolommen << QStringLiteral("GEMETEN_EC") << QStringLiteral("NA_ANL") << QStringLiteral("CL_ANL");
            auto rijen = FLezer(kolommen);
            // The window stays open with its ticks, so the user can try again.
            if (!rijen)
                return;
            tGrafiek = std::move(*rijen);
        }
        std::vector<QDate> nietOmgerekend;
        RekenGrafiekTabelOm(tGrafiek, spinECWaarde->value(), LeesECCorrectie(ctx.sProgrammaMap),
                            &nietOmgerekend);
        // Padded after the read, so no empty name is asked as a column. Three ticks give two empty
        // names.
        while (aElementen.size() < 5)
            aElementen << QString();
        grafiek.emplace(ctx, tGrafiek, aElementen, this);
        grafiek->sOmschrijving = sOmschrijving;
        grafiek->ZetNietOmgerekend(NietOmgerekendTekst(nietOmgerekend));
    }
    ctx.Toon(*grafiek);
    accept();
}
