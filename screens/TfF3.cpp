#include "TfF3.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "SchermContext.h"
#include "TcxControls.h"

namespace {
struct Element {
    const char* basis; // control name without suffix
    const char* tekst;
};
} // namespace

TfF3::TfF3(SchermContext& context, QWidget* parent)
    : TfInvoerScherm(context, QStringLiteral("Analyse Bron-, Leiding-, en Oppervlaktewater"),
                     QStringLiteral("Analyse Bron-, Leiding-, en Oppervlaktewater"), parent) {
    setObjectName(QStringLiteral("fF3"));

    QGridLayout* g = maakRooster();

    auto plaats = [&](const QString& naam, const QString& tekst, int rij, int kolom) {
        TcxCurrencyEdit* v = maakVeld(naam);
        if (naam.startsWith(QLatin1String("Fe_"))) {
            // Iron is shown, not typed along the way: no border, navy, no Tab stop.
            v->setFrame(false);
            v->setFocusPolicy(Qt::ClickFocus);
            v->setStyleSheet(QStringLiteral("background:transparent; color:navy;"));
        }
        g->addWidget(maakLabel(tekst), rij, kolom);
        g->addWidget(v, rij, kolom + 1);
        // Each field names its unit: the trace elements are µmol/l, the rest mmol/l.
        static const QStringList spoor{"Fe", "Mn", "Zn", "B", "Cu", "Mo"};
        const QString basis = naam.section(u'_', 0, 0);
        QString eenheid = spoor.contains(basis) ? QStringLiteral("µmol/l") : QStringLiteral("mmol/l");
        if (basis.compare(QLatin1String("pH"), Qt::CaseInsensitive) == 0)
            eenheid.clear();
        else if (basis.compare(QLatin1String("EC"), Qt::CaseInsensitive) == 0)
            eenheid = QStringLiteral("mS/cm");
        if (!eenheid.isEmpty())
            g->addWidget(maakLabel(eenheid), rij, kolom + 2);
    };

    // Source or tap water: four columns of four rows, then Mo, pH and EC.
    g->addWidget(maakKop(QStringLiteral("Analyse bron- leidingwater. Leidingwater inf.")), 0, 0, 1, 12);
    const Element bron[] = {{"HCO3", "HCO3-"}, {"NO3", "NO3-"}, {"H2PO4", "H2PO4-"}, {"SO4", "SO4--"},
                            {"NH4", "NH4+"},   {"K", "K+"},     {"Ca", "Ca++"},      {"Mg", "Mg++"},
                            {"Na", "Na+"},     {"Cl", "Cl-"},   {"Si", "Si"},        {"Fe", "Fe"},
                            {"Mn", "Mn"},      {"Zn", "Zn"},    {"B", "B"},          {"Cu", "Cu"}};
    for (int i = 0; i < 16; ++i)
        plaats(QLatin1String(bron[i].basis) + QStringLiteral("_S3A"), QLatin1String(bron[i].tekst), 1 + i % 4,
               3 * (i / 4));
    plaats(QStringLiteral("Mo_S3A"), QStringLiteral("Mo"), 5, 0);
    plaats(QStringLiteral("pH_S3A"), QStringLiteral("pH"), 5, 3);
    plaats(QStringLiteral("EC_S3A"), QStringLiteral("EC:"), 5, 6);

    // Surface water: two columns.
    g->setRowMinimumHeight(6, 16);
    g->addWidget(maakKop(QStringLiteral("Oppervlaktewater:")), 7, 0, 1, 12);
    const Element opp[] = {{"HCO3", "HCO3-"}, {"NO3", "NO3-"}, {"H2PO4", "H2PO4-"}, {"SO4", "SO4--"},
                           {"NH4", "NH4+"},   {"K", "K+"},     {"Ca", "Ca++"},      {"Mg", "Mg++"},
                           {"Ec", "EC:"},     {"Na", "Na+"},   {"Cl", "Cl-"},       {"Si", "Si"},
                           {"Fe", "Fe"},      {"Mn", "Mn"},    {"Zn", "Zn"},        {"B", "B"},
                           {"Cu", "Cu"},      {"Mo", "Mo"}};
    for (int i = 0; i < 18; ++i)
        plaats(QLatin1String(opp[i].basis) + QStringLiteral("_S3O"), QLatin1String(opp[i].tekst), 8 + i % 9,
               3 * (i / 9));
    g->setColumnStretch(12, 1);
    g->setRowStretch(17, 1);

    const QStringList keten{"HCO3_S3A", "NO3_S3A", "H2PO4_S3A", "SO4_S3A", "NH4_S3A",  "K_S3A",   "Ca_S3A",
                            "Mg_S3A",   "Na_S3A",  "Cl_S3A",    "Si_S3A",  "Mn_S3A",   "Zn_S3A",  "B_S3A",
                            "Cu_S3A",   "Mo_S3A",  "pH_S3A",    "EC_S3A",  "HCO3_S3O", "NO3_S3O", "H2PO4_S3O",
                            "SO4_S3O",  "NH4_S3O", "K_S3O",     "Ca_S3O",  "Mg_S3O",   "Ec_S3O",  "Na_S3O",
                            "Cl_S3O",   "Si_S3O",  "Mn_S3O",    "Zn_S3O",  "B_S3O",    "Cu_S3O",  "Mo_S3O"};
    for (int i = 0; i < keten.size(); ++i) {
        zetKeten(keten[i], {keten[(i + 1) % keten.size()]});
        if (i + 1 < keten.size())
            setTabOrder(veld(keten[i]), veld(keten[i + 1]));
    }
    setTabOrder(veld(keten.last()), btnOngedaan);
    setTabOrder(btnOngedaan, btnOpslaan);
    zetKeten("Fe_S3A", {"Mn_S3A"});
    zetKeten("Fe_S3O", {"Mn_S3O"});

    for (TcxCurrencyEdit* v : inhoud()->findChildren<TcxCurrencyEdit*>())
        connect(v, &TcxCurrencyEdit::verlaten, this, [this] { ctx.RegelVar(QStringLiteral("S3"), false); });
    installeerToetsen();
}

void TfF3::FormShow() {
    probeerFocus(QStringLiteral("HCO3_S3A"));
    ToonBand();
}

bool TfF3::FormCloseQuery() {
    return Bewaar(QStringLiteral("S3"), verschilt());
}
