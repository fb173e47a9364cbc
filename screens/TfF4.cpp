#include "TfF4.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "Meldingen.h"
#include "SchermContext.h"
#include "TcxControls.h"
#include "TfBereken.h"
#include "TfHelp.h"

namespace {
struct Rij {
    const char* veld;
    const char* tekst;
    const char* label; // "op basis van EC drain nu:" label, empty for pH and the ECs
};
const Rij kMacro[] = {{"NO3_S4", "NO3-", "NO3_ERR"},    {"H2PO4_S4", "H2PO4-", "H2PO4_ERR"},
                      {"SO4_S4", "SO4--", "SO4_ERR"},   {"NH4_S4", "NH4+", "NH4_ERR"},
                      {"K_S4", "K+", "K_ERR"},          {"CA_S4", "Ca++", "CA_ERR"},
                      {"MG_S4", "Mg++", "MG_ERR"},      {"CL_S4", "Cl-", "CL_ERR"},
                      {"HCO3_S4", "HCO3-", "HCO3_ERR"}, {"NA_S4", "Na+", "NA_ERR"}};
// Each row names its own unit: Si is mmol/l like the macro ions, the trace elements µmol/l.
const Rij kSpoor[] = {{"Fe_S4", "Fe (µmol/l)", "FE_ERR"}, {"Mn_S4", "Mn (µmol/l)", "MN_ERR"},
                      {"Zn_S4", "Zn (µmol/l)", "ZN_ERR"}, {"B_S4", "B (µmol/l)", "B_ERR"},
                      {"Cu_S4", "Cu (µmol/l)", "CU_ERR"}, {"Mo_S4", "Mo (µmol/l)", "MO_ERR"},
                      {"Si_S4", "Si (mmol/l)", "SI_ERR"}};
const Rij kEC[] = {{"PH_S4", "Gemeten pH", ""}, {"EC_S4", "Gemeten EC", ""}, {"DRAIN_S4", "EC drain nu", ""}};
} // namespace

const QStringList& TfF4::Velden() {
    static const QStringList v{"NO3_S4", "H2PO4_S4", "SO4_S4", "NH4_S4", "K_S4",  "CA_S4",   "MG_S4",
                               "CL_S4",  "HCO3_S4",  "NA_S4",  "Fe_S4",  "Mn_S4", "Zn_S4",   "B_S4",
                               "Cu_S4",  "Mo_S4",    "Si_S4",  "PH_S4",  "EC_S4", "DRAIN_S4"};
    return v;
}

const QStringList& TfF4::HelpRegels() {
    static const QStringList r{
        QStringLiteral("Met EC Drain op tijdstip watergeven, kan nauwkeurig verrekend worden"),
        QStringLiteral("wat de invloed van het Drain water is op de gift van de elementen."),
        QStringLiteral("Bijv:   Stel, uw analyse Drainwater heeft een EC van 4."),
        QStringLiteral("1 week later gedaald tot 3, dan betekent dit (als constant 35%"),
        QStringLiteral("Drain bijgemengd wordt), dat de elementen inbreng van het Drain"),
        QStringLiteral("ook daalt. Dit wordt nu ook verrekend in het programma, als u"),
        QStringLiteral("het invult.")};
    return r;
}

TfF4::TfF4(SchermContext& context, QWidget* parent)
    : TfInvoerScherm(context, QStringLiteral("Drainwater analyse"), QStringLiteral("Drainwater analyse"),
                     parent) {
    setObjectName(QStringLiteral("fF4"));

    QGridLayout* g = maakRooster();

    auto kolom = [&](const Rij* begin, const Rij* eind, int k, int rij) {
        for (const Rij* r = begin; r != eind; ++r, ++rij) {
            g->addWidget(maakLabel(QString::fromUtf8(r->tekst)), rij, k);
            g->addWidget(maakVeld(QLatin1String(r->veld)), rij, k + 1);
            if (*r->label) {
                QLabel* l = maakLabel(QStringLiteral("????.??"), QLatin1String(r->label));
                l->setStyleSheet(QStringLiteral("color:blue;"));
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                l->setMinimumWidth(64);
                g->addWidget(l, rij, k + 2);
            }
        }
        return rij;
    };
    g->addWidget(maakKop(QStringLiteral("Inbreng Drain (mmol/l)")), 0, 0, 1, 2);
    QLabel* kop1 = maakKop(QStringLiteral("op basis van EC drain nu:"));
    kop1->setStyleSheet(QStringLiteral("color:blue;"));
    g->addWidget(kop1, 0, 2);
    int rLinks = kolom(std::begin(kMacro), std::end(kMacro), 0, 1);

    g->setColumnMinimumWidth(3, 28);
    g->addWidget(maakKop(QStringLiteral("Sporenelementen en Si")), 0, 4, 1, 2);
    QLabel* kop2 = maakKop(QStringLiteral("op basis van EC drain nu:"));
    kop2->setStyleSheet(QStringLiteral("color:blue;"));
    g->addWidget(kop2, 0, 6);
    int rRechts = kolom(std::begin(kSpoor), std::end(kSpoor), 4, 1);
    rRechts = kolom(std::begin(kEC), std::end(kEC), 4, rRechts);

    const int rOnder = qMax(rLinks, rRechts) + 1;
    cxchkbxF4inF2 = new TcxCheckBox(QStringLiteral(" Inbreng Drain <mmol> weergeven in F2"), inhoud());
    cxchkbxF4inF2->setObjectName(QStringLiteral("cxchkbxF4inF2"));
    g->addWidget(cxchkbxF4inF2, rOnder, 0, 1, 4);
    btnHelp = new QPushButton(QStringLiteral("&Help"), inhoud());
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setAutoDefault(false);
    g->addWidget(btnHelp, rOnder, 6, Qt::AlignRight);
    g->setColumnStretch(7, 1);
    g->setRowStretch(rOnder + 1, 1);

    const QStringList& keten = Velden();
    for (int i = 0; i < keten.size(); ++i) {
        zetKeten(keten[i], {keten[(i + 1) % keten.size()]});
        if (i + 1 < keten.size())
            setTabOrder(veld(keten[i]), veld(keten[i + 1]));
    }
    setTabOrder(veld(keten.last()), cxchkbxF4inF2);

    for (const QString& n : keten) {
        connect(veld(n), &TcxCurrencyEdit::waardeGewijzigd, this, [this] { ctx.ZetGewijzigd(); });
        connect(veld(n), &TcxCurrencyEdit::verlaten, this, [this] {
            ctx.RegelVar(QStringLiteral("S4"), false);
            ToonCtrlS4();
        });
    }
    connect(cxchkbxF4inF2, &QCheckBox::clicked, this, &TfF4::cxchkbxF4inF2Click);
    connect(btnHelp, &QPushButton::clicked, this, &TfF4::btnHelpClick);
    installeerToetsen();
}

void TfF4::ToonCtrlS4() {
    for (const LabelTekst& l : ctx.rec().CtrlS4())
        if (QLabel* lbl = label(QString::fromStdString(l.label)))
            lbl->setText(QString::fromStdString(l.tekst));
}

void TfF4::cxchkbxF4inF2Click() {
    const QString waarde = cxchkbxF4inF2->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // A setting that silently did not stick would show the wrong column on F2 later.
    if (!ctx.SchrijfIniWaarde(QStringLiteral("F4inF2"), waarde))
        ctx.meldingen().fout("De instelling kon niet worden opgeslagen in MEST.INI. Controleer of "
                             "het bestand beschreven mag worden.");
}

void TfF4::btnHelpClick() {
    TfHelp help(QStringLiteral("Info ANALYSE DRAIN"), HelpRegels(), this);
    if (FToonHelp)
        FToonHelp(help);
    else
        help.exec();
}

void TfF4::FormShow() {
    probeerFocus(QStringLiteral("NO3_S4"));
    ToonCtrlS4();
    ToonBand();
    cxchkbxF4inF2->setChecked(ctx.LeesIniWaarde(QStringLiteral("F4inF2"), QStringLiteral("0")) ==
                              QLatin1String("1"));
}

bool TfF4::FormCloseQuery() {
    return Bewaar(QStringLiteral("S4"), verschilt());
}
