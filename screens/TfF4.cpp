/*
 * Builds the drain analysis form from a field table and puts a calculated figure beside the
 * elements that have one. Every edit marks the data as changed; leaving a field runs the rules of
 * set S4 and then refreshes the blue figures from the record. The figures are found by object
 * name, so the names in kDrainLabels tie the layout to what CtrlS4 returns. The F2 switch stands
 * apart from the set: it is read from the ini settings on show and written there on each click.
 */
#include "TfF4.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "Meldingen.h"
#include "SchermContext.h"
#include "SchermVelden.h"
#include "TcxControls.h"
#include "TfBereken.h"
#include "TfHelp.h"

namespace {
// The blue "op basis van EC drain nu:" figure beside each analysed element (none beside pH and the
// ECs), in the order of the screen's fields.
const char* const kDrainLabels[] = {"NO3_ERR", "H2PO4_ERR", "SO4_ERR", "NH4_ERR",  "K_ERR",
                                    "CA_ERR",  "MG_ERR",    "CL_ERR",  "HCO3_ERR", "NA_ERR",
                                    "FE_ERR",  "MN_ERR",    "ZN_ERR",  "B_ERR",    "CU_ERR",
                                    "MO_ERR",  "SI_ERR",    "",        "",         ""};
// The empty entries keep this array index for index in step with the field table, so a field added
// there needs an entry here at the same position, even if it has no figure.
static_assert(std::size(kDrainLabels) == 20);
constexpr int kAantalMacro = 10; // left column; the trace elements, Si, pH and ECs on the right
} // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The constructor takes both the Enter chain and the signal connections from this list.
const QStringList& TfF4::Velden() {
    static const QStringList v = [] {
        QStringList l;
        for (const SchermVeld& veld : schermvelden::F4())
            l << QLatin1String(veld.control);
        return l;
    }();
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

    const auto velden = schermvelden::F4();
    Q_ASSERT(velden.size() == std::size(kDrainLabels));
    // Places fields van up to but not including tot, from row rij down, and returns the first free
    // row. Ten fields from row 1 give 11.
    auto kolom = [&](int van, int tot, int k, int rij) {
        for (int i = van; i < tot; ++i, ++rij) {
            g->addWidget(maakLabel(QString::fromUtf8(velden[i].bijschrift)), rij, k);
            g->addWidget(maakVeld(QLatin1String(velden[i].control)), rij, k + 1);
            // An empty name means no figure label is made for that field.
            if (*kDrainLabels[i]) {
                QLabel* l = maakLabel(QStringLiteral("????.??"), QLatin1String(kDrainLabels[i]));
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
    int rLinks = kolom(0, kAantalMacro, 0, 1);

    g->setColumnMinimumWidth(3, 28);
    g->addWidget(maakKop(QStringLiteral("Sporenelementen en Si")), 0, 4, 1, 2);
    QLabel* kop2 = maakKop(QStringLiteral("op basis van EC drain nu:"));
    kop2->setStyleSheet(QStringLiteral("color:blue;"));
    g->addWidget(kop2, 0, 6);
    int rRechts = kolom(kAantalMacro, int(velden.size()), 4, 1);

    // The lower row clears the longer of the two columns: with both returning 11, it becomes row
    // 12.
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
        // Enter on the last field wraps round to the first, while Tab goes on to the check box.
        zetKeten(keten[i], {keten[(i + 1) % keten.size()]});
        if (i + 1 < keten.size())
            setTabOrder(veld(keten[i]), veld(keten[i + 1]));
    }
    setTabOrder(veld(keten.last()), cxchkbxF4inF2);

    // The order in the leave handler matters: ToonCtrlS4 reads the record, so the S4 rules have to
    // run before it.
    for (const QString& n : keten) {
        connect(veld(n), &TcxCurrencyEdit::waardeGewijzigd, this, [this] { ctx.ZetGewijzigd(); });
        connect(veld(n), &TcxCurrencyEdit::verlaten, this, [this] {
            ctx.RegelVar(QStringLiteral("S4"), false);
            ToonCtrlS4();
        });
    }
    // clicked fires on user action only. With toggled, the setChecked in FormShow would write the
    // setting back to the ini file each time the loaded value changed the box.
    connect(cxchkbxF4inF2, &QCheckBox::clicked, this, &TfF4::cxchkbxF4inF2Click);
    connect(btnHelp, &QPushButton::clicked, this, &TfF4::btnHelpClick);
    installeerToetsen();
}

// A name without a matching label on this screen is skipped, so the record may return more entries
// than are shown here.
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

// The window lives on the stack and exec() blocks until it closes. A FToonHelp hook gets a
// reference that ends with this call and must not keep it.
void TfF4::btnHelpClick() {
    TfHelp help(QStringLiteral("Info ANALYSE DRAIN"), HelpRegels(), this);
    if (FToonHelp)
        FToonHelp(help);
    else
        help.exec();
}

// A missing setting reads as "0", and any value other than "1" leaves the box unticked.
void TfF4::FormShow() {
    probeerFocus(QLatin1String(veldnaam::NO3_S4));
    ToonCtrlS4();
    ToonBand();
    cxchkbxF4inF2->setChecked(ctx.LeesIniWaarde(QStringLiteral("F4inF2"), QStringLiteral("0")) ==
                              QLatin1String("1"));
}

bool TfF4::FormCloseQuery() {
    return Bewaar(QStringLiteral("S4"), verschilt());
}
