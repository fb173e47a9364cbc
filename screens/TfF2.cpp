/*
 * Builds the F2 entry screen from tables of adjustment rows and keeps its derived figures,
 * warnings and remarks in step with the calculation record. The constructor lays out the controls
 * by name, then sets the Enter and Tab order, then connects signals; these last two look the
 * controls up, so they must come after the layout. Leaving a field transfers the screen into the
 * record, runs the calculation and then reads the result for the row's warning. Closing checks the
 * gifts against the record and the screens before saving, and the snapshot functions add the two
 * remarks to what the base class tracks.
 */
#include "TfF2.h"

#include "GiftControle.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "GetalMasker.h"
#include "Instellingen.h"
#include "Meldingen.h"
#include "OverzichtRegels.h"
#include "SchermContext.h"
#include "SchermHulp.h"
#include "SchermVelden.h"
#include "TcxControls.h"
#include "TfBereken.h"

namespace {

// Unit texts that are swapped at run time: the kilogram text goes with the solid products, the
// litre text with urea choice 2 and iron chelate choice 4.
const QString kKgPer = QStringLiteral(" kg/1000 liter bakvulling");
const QString kLtrPer = QStringLiteral(" ltr/1000 liter bakvulling");

// One adjustment row: control, label, standard field, drain label (empty: none), warning label,
// and the arguments of the adjustment check.
struct Aanpassing {
    // Name of the entry control. It is also the key by which ZoekAanpassing finds the row, and
    // "lbl" plus this name is the object name of the caption.
    const char* veld;
    const char* standaard;
    // An empty string, not nullptr, means there is no drain figure: the code tests the first
    // character, so a null pointer here would crash.
    const char* drain;     // label on F2
    const char* drainBron; // field on F4
    const char* fout;
    const char* wat;
    // Column and row handed to CtrlpC, not positions in this screen's grid: NO3 has column 1 and
    // row 10 here but stands in grid row 1.
    int kol;
    int reg;
    // Member of the record that holds this row's figure. It is read through the pointer after a
    // run, so one piece of code serves all the rows.
    double TfBereken::*rec;
};

// The order of the entries is the order of the rows on screen. NO3 must stay first, because
// AanpassingVerlaten takes element 0 for the check after a standard field is left.
const Aanpassing kMacro[] = {
    {veldnaam::NO3_S2, veldnaam::NO3_S12, "NO3_F4", veldnaam::NO3_S4, "NO3_ERR", "NO3", 1, 10,
     &TfBereken::NO3_S2},
    {veldnaam::H2PO4_S2, veldnaam::H2PO4_S12, "H2PO4_F4", veldnaam::H2PO4_S4, "H2PO4_ERR", "H2PO4", 1, 11,
     &TfBereken::H2PO4_S2},
    {veldnaam::SO4_S2, veldnaam::SO4_S12, "SO4_F4", veldnaam::SO4_S4, "SO4_ERR", "SO4", 1, 12,
     &TfBereken::SO4_S2},
    {veldnaam::Cl_S2, veldnaam::CL_S12, "CL_F4", veldnaam::CL_S4, "CL_ERR", "CL", 2, 19, &TfBereken::CL_S2},
    {veldnaam::NH4_S2, veldnaam::NH4_S12, "NH4_F4", veldnaam::NH4_S4, "NH4_ERR", "NH4", 1, 13,
     &TfBereken::NH4_S2},
    {veldnaam::K_S2, veldnaam::K_S12, "K_F4", veldnaam::K_S4, "K_ERR", "K", 1, 14, &TfBereken::K_S2},
    {veldnaam::CA_S2, veldnaam::CA_S12, "CA_F4", veldnaam::CA_S4, "CA_ERR", "CA", 1, 15, &TfBereken::CA_S2},
    {veldnaam::MG_S2, veldnaam::MG_S12, "MG_F4", veldnaam::MG_S4, "MG_ERR", "MG", 1, 16, &TfBereken::MG_S2},
    {veldnaam::Si_S2, veldnaam::Si_S12, "SI_F4", veldnaam::Si_S4, "SI_ERR", "SI", 2, 20, &TfBereken::SI_S2},
    {veldnaam::cdtVandrel_S2, veldnaam::cdtVandrel_S12, "", "", "lblVandrelWarning", "OP", 1, 17,
     &TfBereken::OP_S2},
};
// Same layout as the macro table. Each row here has a drain label, which ToonDrainwater fills from
// F4.
const Aanpassing kSpoor[] = {
    {veldnaam::Fe_S2, veldnaam::FE_S12, "FE_F4", veldnaam::Fe_S4, "FE_ERR", "FE", 2, 10, &TfBereken::FE_S2},
    {veldnaam::Mn_S2, veldnaam::MN_S12, "MN_F4", veldnaam::Mn_S4, "MN_ERR", "MN", 2, 11, &TfBereken::MN_S2},
    {veldnaam::Zn_S2, veldnaam::ZN_S12, "ZN_F4", veldnaam::Zn_S4, "ZN_ERR", "ZN", 2, 12, &TfBereken::ZN_S2},
    {veldnaam::B_S2, veldnaam::B_S12, "B_F4", veldnaam::B_S4, "B_ERR", "B", 2, 13, &TfBereken::B_S2},
    {veldnaam::Cu_S2, veldnaam::CU_S12, "CU_F4", veldnaam::Cu_S4, "CU_ERR", "CU", 2, 14, &TfBereken::CU_S2},
    {veldnaam::Mo_S2, veldnaam::MO_S12, "MO_F4", veldnaam::Mo_S4, "MO_ERR", "MO", 2, 15, &TfBereken::MO_S2},
};
// These rows have no drain label, so ToonDrainwater does not go through this table.
// ZetZichtbaarheid shows or hides each row by its own setting.
const Aanpassing kChelaat[] = {
    {veldnaam::Mn_EDTA_S2, veldnaam::MN_EDTA_S12, "", "", "MN_EDTA_ERR", "MN_EDTA", 2, 21,
     &TfBereken::MN_EDTA_S2},
    {veldnaam::Zn_EDTA_S2, veldnaam::ZN_EDTA_S12, "", "", "ZN_EDTA_ERR", "ZN_EDTA", 2, 22,
     &TfBereken::ZN_EDTA_S2},
};

// Looks a row up by its entry control only. The standard fields, urea, iron chelate and Multispor
// give nullptr, and AanpassingVerlaten relies on that to tell them apart. The result points into
// the constant tables, so it stays valid and is not to be deleted.
const Aanpassing* ZoekAanpassing(const QString& naam) {
    for (const Aanpassing& a : kMacro)
        if (naam == QLatin1String(a.veld))
            return &a;
    for (const Aanpassing& a : kSpoor)
        if (naam == QLatin1String(a.veld))
            return &a;
    for (const Aanpassing& a : kChelaat)
        if (naam == QLatin1String(a.veld))
            return &a;
    return nullptr;
}

// Captions of the choices of the solid iron chelate (the selection screen's group), as the recipe
// lines carry them.
QString IJzerCaption(int keuze) {
    // The range test guards the array index. Choice 0 and any value outside 1 to 4 fall back to
    // the field's general caption, which is also what bouwExtra uses before a choice is known.
    if (keuze >= 1 && keuze <= 4)
        return QString::fromUtf8(kChelaatItems[keuze]);
    return schermvelden::Bijschrift(veldnaam::IJzerchelEDDHMA_S2);
}

// Warnings start hidden with a fixed minimum width. AanpassingVerlaten shows them when a check
// asks for it.
void MaakWaarschuwing(QLabel* l) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color:navy;"));
    l->setMinimumWidth(44);
    l->hide();
}

} // namespace

TfF2::TfF2(SchermContext& context, QWidget* parent)
    : TfInvoerScherm(context, QStringLiteral("Teeltaanpassing / DruppelEC"),
                     QStringLiteral("Teeltaanpassing / Druppel EC"), parent) {
    setObjectName(QStringLiteral("fF2"));

    QGridLayout* g = maakRooster();
    // The row numbers pass from one builder to the next. Ten macro rows from row 1 leave row 11
    // free, six trace rows leave row 7. bouwExtra then skips a row, uses 8 to 10 and returns 11;
    // bouwVandrelEnEC uses 12 and 13 and returns 14. The remarks therefore start at max(14, 11) +
    // 1 = 15, clear of both columns however the tables grow.
    const auto [rElementen, rSporen] = bouwElementen(g);
    const int rRechts = bouwExtra(g, rSporen);
    const int rLinks = bouwVandrelEnEC(g, rElementen);
    bouwOpmerkingen(g, qMax(rLinks, rRechts) + 1);
    zetVolgorde();
    verbindSignalen();
    installeerToetsen();
}

// Macro ions on the left, trace elements on the right, chelates to the far right; the rows below
// each column that are free.
std::pair<int, int> TfF2::bouwElementen(QGridLayout* g) {
    auto standaardVeld = [&](const char* naam) {
        TcxCurrencyEdit* v = maakAfgeleid(QLatin1String(naam), QStringLiteral(",0.00;-,0.00"));
        // ClickFocus keeps these fields out of the Tab order while a mouse click can still enter
        // them.
        v->setFocusPolicy(Qt::ClickFocus); // read-only copy of F1; leaving it checks NO3
        return v;
    };
    auto drainLabel = [&](const char* naam) {
        QLabel* l = maakLabel(QString(), QLatin1String(naam));
        l->setStyleSheet(QStringLiteral("color:blue;"));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(56);
        return l;
    };
    // Lays out one table from the given column and row, using five columns: caption, standard
    // value, adjustment, warning and drain figure. It returns the first row below the block, so
    // adding a table entry moves what stands underneath by itself.
    auto blok = [&](const Aanpassing* begin, const Aanpassing* eind, int kolom, int rij) {
        for (const Aanpassing* a = begin; a != eind; ++a, ++rij) {
            QString lblNaam = QStringLiteral("lbl") + QLatin1String(a->veld);
            g->addWidget(maakLabel(schermvelden::Bijschrift(a->veld), lblNaam), rij, kolom);
            g->addWidget(standaardVeld(a->standaard), rij, kolom + 1);
            g->addWidget(maakVeld(QLatin1String(a->veld)), rij, kolom + 2);
            QLabel* fout = maakLabel(QString(), QLatin1String(a->fout));
            MaakWaarschuwing(fout);
            g->addWidget(fout, rij, kolom + 3);
            if (*a->drain)
                g->addWidget(drainLabel(a->drain), rij, kolom + 4);
        }
        return rij;
    };

    // Macro ions on the left.
    g->addWidget(maakKop(QStringLiteral("(mmol/l)")), 0, 0);
    g->addWidget(maakKop(QStringLiteral("standaard")), 0, 1, Qt::AlignRight);
    g->addWidget(maakKop(QStringLiteral("aanpassing")), 0, 2, Qt::AlignRight);
    QLabel* kopDrain1 = maakKop(QStringLiteral("drainwater"), QStringLiteral("lblDrainwater1"));
    kopDrain1->setStyleSheet(QStringLiteral("color:blue;"));
    g->addWidget(kopDrain1, 0, 4, Qt::AlignRight);
    const int rLinks = blok(std::begin(kMacro), std::end(kMacro), 0, 1);

    // Trace elements on the right.
    g->setColumnMinimumWidth(5, 24);
    g->addWidget(maakKop(QStringLiteral("Spoorelement (µmol/l)")), 0, 6);
    g->addWidget(maakKop(QStringLiteral("standaard")), 0, 7, Qt::AlignRight);
    g->addWidget(maakKop(QStringLiteral("aanpassing")), 0, 8, Qt::AlignRight);
    QLabel* kopDrain2 = maakKop(QStringLiteral("drainwater"), QStringLiteral("lblDrainwater2"));
    kopDrain2->setStyleSheet(QStringLiteral("color:blue;"));
    g->addWidget(kopDrain2, 0, 10, Qt::AlignRight);
    const int rRechts = blok(std::begin(kSpoor), std::end(kSpoor), 6, 1);

    // Chelates to the far right.
    g->setColumnMinimumWidth(11, 24);
    g->addWidget(maakKop(QStringLiteral("Gechelateerde sporen"), QStringLiteral("lblGechelateerd")), 0, 12, 1,
                 3);
    g->addWidget(maakKop(QStringLiteral("standaard"), QStringLiteral("lblChelStandaard")), 1, 13,
                 Qt::AlignRight);
    g->addWidget(maakKop(QStringLiteral("aanpassing"), QStringLiteral("lblChelAanpassing")), 1, 14,
                 Qt::AlignRight);
    // Starts at row 2 because this block has two heading rows. The returned row is not needed, as
    // nothing is placed below the chelates.
    blok(std::begin(kChelaat), std::end(kChelaat), 12, 2);
    // Must come after the block is built: MaakWaarschuwing has just given these labels the navy
    // style, and this replaces it.
    for (const char* n : {"MN_EDTA_ERR", "ZN_EDTA_ERR"})
        label(QLatin1String(n))->setStyleSheet(QStringLiteral("color:gray;"));
    return {rLinks, rRechts};
}

// Urea, iron chelate and Multispor below the trace elements; the next free row.
int TfF2::bouwExtra(QGridLayout* g, int rRechts) {
    ++rRechts;
    // Adds one row with an entry field, its unit and a derived figure, then moves on to the next
    // row. The row counter is captured by reference, so the calls below must stay in screen order.
    auto extra = [&](const QString& lbl, const QString& lblNaam, const QString& naam, const QString& eenheid,
                     const QString& eenheidNaam, const QString& afgeleid, const QString& afgEenheid,
                     const QString& masker) {
        g->addWidget(maakLabel(lbl, lblNaam), rRechts, 6, 1, 2);
        g->addWidget(maakVeld(naam, masker), rRechts, 8);
        g->addWidget(maakLabel(eenheid, eenheidNaam), rRechts, 9, 1, 3);
        TcxCurrencyEdit* a = maakAfgeleid(afgeleid, QStringLiteral(",0.00;-,0.00"));
        a->setEnabled(false);
        a->setStyleSheet(QStringLiteral("background:transparent; color:navy;"));
        g->addWidget(a, rRechts, 12, 1, 2);
        // The label's name is built from the derived field's name; ZetBlokken looks it up as
        // "lblcdtUreum_S2" and "lblcdtIjzer_S2", so renaming the field means changing those too.
        g->addWidget(maakLabel(afgEenheid, QStringLiteral("lbl") + afgeleid), rRechts, 14, 1, 2);
        ++rRechts;
    };
    using schermvelden::Bijschrift;
    using schermvelden::Eenheid;
    extra(Bijschrift(veldnaam::Ureum_S2), QStringLiteral("lblUreum"), QLatin1String(veldnaam::Ureum_S2),
          Eenheid(veldnaam::Ureum_S2), QStringLiteral("lblUreumEenheid"), QStringLiteral("cdtUreum_S2"),
          QStringLiteral("mmol/1000 liter 100x geconcentreerd"), QStringLiteral(",0.00;-,0.00"));
    extra(IJzerCaption(0), QStringLiteral("lblIJzer"), QLatin1String(veldnaam::IJzerchelEDDHMA_S2),
          Eenheid(veldnaam::IJzerchelEDDHMA_S2), QStringLiteral("lblIJzerEenheid"),
          QStringLiteral("cdtIjzer_S2"), QStringLiteral("Umol/1000 liter 100x geconcentreerd"),
          QStringLiteral(",0.00;-,0.00"));
    extra(Bijschrift(veldnaam::MultiSpor_S2), QStringLiteral("lblMultiSpor"),
          QLatin1String(veldnaam::MultiSpor_S2), Eenheid(veldnaam::MultiSpor_S2),
          QStringLiteral("lblMultiSporEenheid"), QStringLiteral("cdtMultiSpor_S2"), QStringLiteral("Umol"),
          QStringLiteral("0;-0"));
    // The derived Multispor figure is computed but not shown. ZetBlokken turns on only the entry
    // field, its caption and its unit, so these two stay hidden.
    veld("cdtMultiSpor_S2")->hide();
    label("lblcdtMultiSpor_S2")->hide();
    return rRechts;
}

// Vandrel share and desired EC below the macro ions; the next free row.
int TfF2::bouwVandrelEnEC(QGridLayout* g, int rLinks) {
    using schermvelden::Bijschrift;
    using schermvelden::Eenheid;
    ++rLinks;
    g->addWidget(maakLabel(QStringLiteral("Vandrelgift schermen 1 en 2"), QStringLiteral("lblVandrelgift")),
                 rLinks, 0, 1, 2);
    // Derived field, filled by ToonVandrelAandeel; the share covers the gifts of both screens, so
    // it is not entered here.
    g->addWidget(maakAfgeleid(QStringLiteral("cdtVandrelperc_S2"), QStringLiteral(",0.0")), rLinks, 2);
    g->addWidget(maakLabel(QStringLiteral("% van de fosfaatgift"), QStringLiteral("lblVandrelPerc")), rLinks,
                 3, 1, 2);
    ++rLinks;
    g->addWidget(maakKop(Bijschrift(veldnaam::GewensteEC)), rLinks, 0, 1, 2);
    g->addWidget(maakVeld(QLatin1String(veldnaam::GewensteEC)), rLinks, 2);
    g->addWidget(maakLabel(Eenheid(veldnaam::GewensteEC)), rLinks, 3);
    ++rLinks;
    return rLinks;
}

// The two remarks at the bottom, from row rOpm.
void TfF2::bouwOpmerkingen(QGridLayout* g, int rOpm) {
    using schermvelden::Bijschrift;
    g->addWidget(maakLabel(Bijschrift(veldnaam::dtOpmerking)), rOpm, 0, 1, 2, Qt::AlignTop);
    dtOpmerking = new QTextEdit(inhoud());
    dtOpmerking->setObjectName(QLatin1String(veldnaam::dtOpmerking));
    // Plain text only, since the snapshot, the comparison and the restore all work on plain text
    // and would lose any formatting.
    dtOpmerking->setAcceptRichText(false);
    // Without this the Tab key would put a tab character in the text and the user could not tab on
    // to the next control.
    dtOpmerking->setTabChangesFocus(true);
    dtOpmerking->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for two lines and no scroll bar, matching the two-line limit that OpmerkingGewijzigd
    // enforces.
    dtOpmerking->setFixedHeight(dtOpmerking->fontMetrics().lineSpacing() * 2 + 14);
    g->addWidget(dtOpmerking, rOpm, 2, 1, 8);
    g->addWidget(maakLabel(Bijschrift(veldnaam::dtOpmerkingVrij)), rOpm + 1, 0, 1, 2, Qt::AlignTop);
    dtOpmerkingVrij = new QTextEdit(inhoud());
    dtOpmerkingVrij->setObjectName(QLatin1String(veldnaam::dtOpmerkingVrij));
    dtOpmerkingVrij->setAcceptRichText(false);
    dtOpmerkingVrij->setTabChangesFocus(true);
    dtOpmerkingVrij->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dtOpmerkingVrij->setFixedHeight(dtOpmerkingVrij->fontMetrics().lineSpacing() * 4 + 14);
    g->addWidget(dtOpmerkingVrij, rOpm + 1, 2, 1, 13);
    zonderKomma(dtOpmerking);
    zonderKomma(dtOpmerkingVrij);
    // The empty row and column after the last controls take up the spare space, so the fields stay
    // together at the top left when the window grows.
    g->setRowStretch(rOpm + 2, 1);
    g->setColumnStretch(15, 1);

}

// The Enter chain, and the tab order that follows it.
void TfF2::zetVolgorde() {
    // Enter in a standard field goes to the H2PO4 adjustment, just as it does from the NO3
    // adjustment.
    for (const Aanpassing& a : kMacro)
        zetKeten(QLatin1String(a.standaard), {veldnaam::H2PO4_S2});
    for (const Aanpassing& a : kSpoor)
        zetKeten(QLatin1String(a.standaard), {veldnaam::H2PO4_S2});
    for (const Aanpassing& a : kChelaat)
        zetKeten(QLatin1String(a.standaard), {veldnaam::H2PO4_S2});
    zetKeten(veldnaam::NO3_S2, {veldnaam::H2PO4_S2});
    zetKeten(veldnaam::H2PO4_S2, {veldnaam::SO4_S2});
    zetKeten(veldnaam::SO4_S2, {veldnaam::Cl_S2});
    zetKeten(veldnaam::Cl_S2, {veldnaam::NH4_S2});
    zetKeten(veldnaam::NH4_S2, {veldnaam::K_S2});
    zetKeten(veldnaam::K_S2, {veldnaam::CA_S2});
    zetKeten(veldnaam::CA_S2, {veldnaam::MG_S2});
    zetKeten(veldnaam::MG_S2, {veldnaam::Fe_S2});
    zetKeten(veldnaam::Fe_S2, {veldnaam::Mn_S2});
    // Where a list has more than one name, the later ones are alternatives for when a field is
    // hidden by the crop's settings. Each list ends in a field that ZetZichtbaarheid and
    // ZetBlokken leave alone, so the chain cannot end in a hidden one.
    zetKeten(veldnaam::Mn_S2, {veldnaam::Mn_EDTA_S2, veldnaam::Zn_S2});
    zetKeten(veldnaam::Mn_EDTA_S2, {veldnaam::Zn_S2});
    zetKeten(veldnaam::Zn_S2, {veldnaam::Zn_EDTA_S2, veldnaam::B_S2});
    zetKeten(veldnaam::Zn_EDTA_S2, {veldnaam::B_S2});
    zetKeten(veldnaam::B_S2, {veldnaam::Cu_S2});
    zetKeten(veldnaam::Cu_S2, {veldnaam::Mo_S2});
    zetKeten(veldnaam::Mo_S2,
             {veldnaam::Ureum_S2, veldnaam::IJzerchelEDDHMA_S2, veldnaam::MultiSpor_S2, veldnaam::Si_S2});
    zetKeten(veldnaam::Ureum_S2, {veldnaam::IJzerchelEDDHMA_S2, veldnaam::MultiSpor_S2, veldnaam::Si_S2});
    zetKeten(veldnaam::IJzerchelEDDHMA_S2, {veldnaam::MultiSpor_S2, veldnaam::Si_S2});
    zetKeten(veldnaam::MultiSpor_S2, {veldnaam::Si_S2});
    zetKeten(veldnaam::Si_S2, {veldnaam::cdtVandrel_S2, veldnaam::GewensteEC});
    zetKeten(veldnaam::cdtVandrel_S2, {veldnaam::GewensteEC, veldnaam::NO3_S2});
    // Closes the ring: after the desired EC, Enter starts again at the first adjustment.
    zetKeten(veldnaam::GewensteEC, {veldnaam::NO3_S2});

    // Tab order follows the Enter chain.
    const QStringList tab{veldnaam::NO3_S2,       veldnaam::H2PO4_S2,   veldnaam::SO4_S2,
                          veldnaam::Cl_S2,        veldnaam::NH4_S2,     veldnaam::K_S2,
                          veldnaam::CA_S2,        veldnaam::MG_S2,      veldnaam::Fe_S2,
                          veldnaam::Mn_S2,        veldnaam::Mn_EDTA_S2, veldnaam::Zn_S2,
                          veldnaam::Zn_EDTA_S2,   veldnaam::B_S2,       veldnaam::Cu_S2,
                          veldnaam::Mo_S2,        veldnaam::Ureum_S2,   veldnaam::IJzerchelEDDHMA_S2,
                          veldnaam::MultiSpor_S2, veldnaam::Si_S2,      veldnaam::cdtVandrel_S2,
                          veldnaam::GewensteEC};
    // Links each field to the next, so 22 names give 21 pairs, and the calls must run from first
    // to last. Qt skips hidden widgets when tabbing, which is why optional fields can stand in
    // this fixed list.
    for (int i = 0; i + 1 < tab.size(); ++i)
        setTabOrder(veld(tab[i]), veld(tab[i + 1]));
    setTabOrder(veld(tab.last()), dtOpmerking);
    setTabOrder(dtOpmerking, dtOpmerkingVrij);
    setTabOrder(dtOpmerkingVrij, btnOngedaan);
    setTabOrder(btnOngedaan, btnOpslaan);

}

void TfF2::verbindSignalen() {
    // The percentage field that the handler writes must stay out of this list; otherwise its own
    // change signal would call the handler again.
    const QStringList vandrelBronnen{
        veldnaam::H2PO4_S12, veldnaam::cdtVandrel_S12, veldnaam::NO3_S2,     veldnaam::H2PO4_S2,
        veldnaam::SO4_S2,    veldnaam::NH4_S2,         veldnaam::K_S2,       veldnaam::CA_S2,
        veldnaam::MG_S2,     veldnaam::Fe_S2,          veldnaam::Mn_S2,      veldnaam::Zn_S2,
        veldnaam::B_S2,      veldnaam::Cu_S2,          veldnaam::Mo_S2,      veldnaam::Cl_S2,
        veldnaam::Si_S2,     veldnaam::cdtVandrel_S2,  veldnaam::Mn_EDTA_S2, veldnaam::Zn_EDTA_S2};
    for (const QString& n : vandrelBronnen)
        connect(veld(n), &TcxCurrencyEdit::waardeGewijzigd, this, &TfF2::ToonVandrelAandeel);
    auto verlaten = [this](const QString& naam) {
        // The name is captured by value, because the inner function runs long after the loop's
        // string is gone.
        connect(veld(naam), &TcxCurrencyEdit::verlaten, this, [this, naam] { AanpassingVerlaten(naam); });
    };
    for (const Aanpassing& a : kMacro) {
        verlaten(QLatin1String(a.veld));
        verlaten(QLatin1String(a.standaard));
    }
    for (const Aanpassing& a : kSpoor) {
        verlaten(QLatin1String(a.veld));
        verlaten(QLatin1String(a.standaard));
    }
    for (const Aanpassing& a : kChelaat) {
        verlaten(QLatin1String(a.veld));
        verlaten(QLatin1String(a.standaard));
    }
    // These three have no table row, so leaving them brings a new calculation but no warning.
    for (const char* n : {veldnaam::Ureum_S2, veldnaam::IJzerchelEDDHMA_S2, veldnaam::MultiSpor_S2})
        verlaten(QLatin1String(n));
    connect(veld(veldnaam::Ureum_S2), &TcxCurrencyEdit::waardeGewijzigd, this, &TfF2::ToonUreum);
    connect(veld(veldnaam::IJzerchelEDDHMA_S2), &TcxCurrencyEdit::waardeGewijzigd, this,
            &TfF2::ToonIJzerchelaat);
    connect(veld(veldnaam::MultiSpor_S2), &TcxCurrencyEdit::waardeGewijzigd, this, &TfF2::ToonMultiSpor);
    // A change here only marks the set as changed; unlike the fields above, leaving this one
    // starts no calculation from this screen.
    connect(veld(veldnaam::GewensteEC), &TcxCurrencyEdit::waardeGewijzigd, this,
            [this] { ctx.ZetGewijzigd(); });
    connect(dtOpmerking, &QTextEdit::textChanged, this, &TfF2::OpmerkingGewijzigd);

}

// --- snapshot with the remarks ---

void TfF2::neemSnapshot() {
    // The change watcher works on the Tcx controls, and the remarks are plain QTextEdits, so their
    // texts are kept here beside it. The comparison and the restore below must cover the same two
    // texts.
    TfInvoerScherm::neemSnapshot();
    FOpmerkingSnap = dtOpmerking->toPlainText();
    FOpmerkingVrijSnap = dtOpmerkingVrij->toPlainText();
}

bool TfF2::verschilt() {
    if (TfInvoerScherm::verschilt())
        return true;
    // Without a snapshot the saved texts are still empty, and any remark would wrongly count as an
    // edit.
    return FWatcher.hasSnapshot() && (dtOpmerking->toPlainText() != FOpmerkingSnap ||
                                      dtOpmerkingVrij->toPlainText() != FOpmerkingVrijSnap);
}

void TfF2::herstelSnapshot() {
    TfInvoerScherm::herstelSnapshot();
    // The same guard as in verschilt: restoring before a snapshot was taken would wipe both
    // remarks.
    if (FWatcher.hasSnapshot()) {
        dtOpmerking->setPlainText(FOpmerkingSnap);
        dtOpmerkingVrij->setPlainText(FOpmerkingVrijSnap);
    }
}

// --- derived figures ---

void TfF2::ToonVandrelAandeel() {
    // Reads the results of the last run, not the fields, so RegelVar and Bereken must come first
    // for a new entry to count. For example, 0.5 Vandrel on a phosphate figure of 2 gives 25; a
    // phosphate figure of 0 gives 0 instead of a failed division.
    const TfBereken& rec = ctx.rec();
    veld("cdtVandrelperc_S2")->setValue(Aandeel(rec.IrVandrel, rec.EC_H2PO4));
}

void TfF2::ToonUreum() {
    const double ureum = getal(veldnaam::Ureum_S2);
    // The conversion depends on the urea product chosen: an entry of 12 shows 2 with choice 1, and
    // 14.99 shows 1.11 with choice 2. For another choice the old figure stays; with choice 0
    // ZetBlokken hides it.
    switch (ctx.instellingen().iGetUreum_Keuze) {
    case 1:
        veld("cdtUreum_S2")->setValue(ureum / 6);
        break;
    case 2:
        veld("cdtUreum_S2")->setValue(ureum / 14.99 * 1.11);
        break;
    default:
        break;
    }
}

void TfF2::ToonIJzerchelaat() {
    // Put back to kilograms first, because only choice 4 changes it to litres; otherwise the litre
    // text would remain after switching to a solid product. An entry of 2 gives 26 with choice 1
    // and 13.2 with choice 4.
    label("lblIJzerEenheid")->setText(kKgPer);
    const double ijzer = getal(veldnaam::IJzerchelEDDHMA_S2);
    TcxCurrencyEdit* uit = veld("cdtIjzer_S2");
    switch (ctx.instellingen().iGetIJzerchelaat_Keuze_VAST) {
    case 1:
        uit->setValue(ijzer * 13);
        break;
    case 2:
        uit->setValue(ijzer * 15.6);
        break;
    case 3:
        uit->setValue(ijzer * 10.4);
        break;
    case 4:
        uit->setValue(ijzer * 6.6);
        label("lblIJzerEenheid")->setText(kLtrPer);
        break;
    default:
        break;
    }
}

void TfF2::ToonMultiSpor() {
    veld("cdtMultiSpor_S2")->setValue(getal(veldnaam::MultiSpor_S2) / 1);
}

void TfF2::ToonDrainwater() {
    // Read again at each call, so a changed setting takes effect the next time the screen is
    // shown. When the key is absent the default "0" leaves the drain figures off.
    const bool tonen = ctx.LeesIniWaarde(QStringLiteral("F4inF2"), QStringLiteral("0")) == QLatin1String("1");
    auto vul = [&](const Aanpassing& a) {
        if (!*a.drain)
            return;
        QLabel* l = label(QLatin1String(a.drain));
        // Takes the value from the fields of F4 itself, not from the record. While F4 is not
        // linked the figure is 0.
        const double w = FF4 ? FF4->getal(QLatin1String(a.drainBron)) : 0.0;
        l->setText(tonen ? QString::fromStdString(FormatMasker(w, "##0.00")) : QString());
    };
    for (const Aanpassing& a : kMacro)
        vul(a);
    for (const Aanpassing& a : kSpoor)
        vul(a);
    label("lblDrainwater1")->setVisible(tonen);
    label("lblDrainwater2")->setVisible(tonen);
}

void TfF2::ZetZichtbaarheid() {
    const Instellingen& inst = ctx.instellingen();
    const bool vandrel = inst.iGetVandrel == 1;
    for (const char* n : {"lblcdtVandrel_S2", "lblVandrelgift", "lblVandrelPerc"})
        label(QLatin1String(n))->setVisible(vandrel);
    for (const char* n : {veldnaam::cdtVandrel_S12, veldnaam::cdtVandrel_S2, "cdtVandrelperc_S2"})
        veld(QLatin1String(n))->setVisible(vandrel);
    // Warnings are only hidden here, never shown: turning the option on does not mean there is
    // something to warn about. Showing them is left to the check in AanpassingVerlaten.
    if (!vandrel)
        label("lblVandrelWarning")->hide();

    const bool mn = inst.iGetMangaan_EDTA_Keuze == 1;
    label("lblMn_EDTA_S2")->setVisible(mn);
    veld(veldnaam::Mn_EDTA_S2)->setVisible(mn);
    veld(veldnaam::MN_EDTA_S12)->setVisible(mn);
    if (!mn)
        label("MN_EDTA_ERR")->hide();
    const bool zn = inst.iGetZink_EDTA_Keuze == 1;
    label("lblZn_EDTA_S2")->setVisible(zn);
    veld(veldnaam::Zn_EDTA_S2)->setVisible(zn);
    veld(veldnaam::ZN_EDTA_S12)->setVisible(zn);
    if (!zn)
        label("ZN_EDTA_ERR")->hide();
    // The shared headings stay as long as at least one of the two chelates is in use.
    for (const char* n : {"lblGechelateerd", "lblChelStandaard", "lblChelAanpassing"})
        label(QLatin1String(n))->setVisible(mn || zn);
}

void TfF2::ZetBlokken() {
    const Instellingen& inst = ctx.instellingen();
    const bool ijzer = inst.iGetIJzerchelaat_Keuze_VAST != 0;
    label("lblIJzer")->setText(IJzerCaption(inst.iGetIJzerchelaat_Keuze_VAST));
    for (const char* n : {"lblIJzer", "lblIJzerEenheid", "lblcdtIjzer_S2"})
        label(QLatin1String(n))->setVisible(ijzer);
    veld(veldnaam::IJzerchelEDDHMA_S2)->setVisible(ijzer);
    veld("cdtIjzer_S2")->setVisible(ijzer);
    // Computed again even if the entry did not change: another product choice alters the factor
    // and the unit, but no change signal comes from the field for that. The same holds for urea
    // below.
    if (ijzer)
        ToonIJzerchelaat();

    const bool ureum = inst.iGetUreum_Keuze != 0;
    if (inst.iGetUreum_Keuze == 1) {
        label("lblUreum")->setText(QStringLiteral("Ureum vast"));
        label("lblUreumEenheid")->setText(kKgPer);
    } else if (inst.iGetUreum_Keuze == 2) {
        label("lblUreum")->setText(QStringLiteral("Ureum vlb"));
        label("lblUreumEenheid")->setText(kLtrPer);
    }
    for (const char* n : {"lblUreum", "lblUreumEenheid", "lblcdtUreum_S2"})
        label(QLatin1String(n))->setVisible(ureum);
    veld(veldnaam::Ureum_S2)->setVisible(ureum);
    veld("cdtUreum_S2")->setVisible(ureum);
    if (ureum)
        ToonUreum();

    const bool multi = inst.iGetMultiSpor_Keuze != 0;
    label("lblMultiSpor")->setVisible(multi);
    label("lblMultiSporEenheid")->setVisible(multi);
    veld(veldnaam::MultiSpor_S2)->setVisible(multi);
    if (multi)
        ToonMultiSpor();
}

void TfF2::AanpassingVerlaten(const QString& naam) {
    // The order matters: first the screen goes into the record, without posting the History row,
    // then the run, then the check on its results. Swapping them would judge the previous entry.
    ctx.RegelVar(QStringLiteral("S2"), false);
    ctx.Bereken();
    const Aanpassing* a = ZoekAanpassing(naam);
    if (!a) {
        // A standard field counts as NO3; urea, iron chelate and Multispor only calculate.
        if (!naam.endsWith(QLatin1String("_S12")))
            return;
        a = &kMacro[0];
    }
    const TfBereken& rec = ctx.rec();
    const CtrlpCUitkomst u = rec.CtrlpC(a->wat, rec.*(a->rec), a->reg, a->kol, 0);
    // The check itself names the label that belongs to its result; an unknown name is passed over.
    // The text is replaced only when the warning is to be seen.
    if (QLabel* l = label(QString::fromStdString(u.label))) {
        l->setVisible(u.zichtbaar);
        if (u.zichtbaar)
            l->setText(QString::fromStdString(u.tekst));
    }
    // Comes after the run above, since the share is taken from the record.
    if (naam == QLatin1String(veldnaam::H2PO4_S2) || naam == QLatin1String(veldnaam::cdtVandrel_S2))
        ToonVandrelAandeel();
}

// --- print remark ---

void TfF2::OpmerkingGewijzigd() {
    // Putting the shortened text back below fires textChanged again; the flag stops that nested
    // call, and any other that arrives while the message is open.
    if (FOpmerkingBezig)
        return;
    QString t = dtOpmerking->toPlainText();
    // One line break still means two lines, so "a", break, "b" is accepted and the second break,
    // which opens a third line, brings the warning.
    if (t.count(QLatin1Char('\n')) < 2)
        return;
    FOpmerkingBezig = true;
    ctx.meldingen().toon(
        {kTweeRegels, "WAARSCHUWING", MeldIcoon::Waarschuwing, MeldKnoppen::Ok, MeldAntwoord::Ok});
    t.chop(3);
    // Pasted text may still hold more lines: keep the first two.
    const QStringList regels = t.split(QLatin1Char('\n'));
    if (regels.size() > 2)
        t = regels[0] + QLatin1Char('\n') + regels[1];
    dtOpmerking->setPlainText(t);
    // setPlainText puts the cursor at the start; moving it to the end lets the user type on where
    // they were.
    QTextCursor c = dtOpmerking->textCursor();
    c.movePosition(QTextCursor::End);
    dtOpmerking->setTextCursor(c);
    FOpmerkingBezig = false;
}

// --- show, activate, close ---

void TfF2::FormShow() {
    probeerFocus(QLatin1String(veldnaam::NO3_S2));
    lblGewas->setText(ctx.actiefGewas());
    // The shares are computed for what is on the screen now, not left from an earlier run.
    ctx.RegelVar(QStringLiteral("S2"), false);
    ctx.Bereken();
    ToonVandrelAandeel();
    // Needs the crop's current settings, and fills the urea, iron and Multispor figures for the
    // blocks that are in use.
    ZetBlokken();
    ToonDrainwater();
}

void TfF2::FormActivate() {
    ZetZichtbaarheid();
    lblHistorie->setText(ctx.ToonHistoryMelding());
}

bool TfF2::FormCloseQuery() {
    Meldingen& m = ctx.meldingen();
    const TfBereken& rec = ctx.rec();
    bool lMag = true;
    // Judges the results of the last run; no new calculation is made here. "F1" tells the user on
    // which other screen the Vandrel amount can be changed.
    lMag = ControleerGiften(m, rec, "F1", lMag);
    // The adjustment may be negative, but not the sum with F1: 1.0 there and -1.2 here gives -0.2
    // and is refused, while -1.0 gives exactly 0 and passes. Without a linked F1 its share counts
    // as 0, so any negative adjustment is refused.
    const double nh4F1 = FF1 ? FF1->getal(QLatin1String(veldnaam::NH4_S1)) : 0.0;
    if (lMag && nh4F1 + getal(veldnaam::NH4_S2) < 0) {
        m.toon({"De ammoniumgift wordt negatief. Dit mag niet. Los dit op.", "WAARSCHUWING", MeldIcoon::Fout,
                MeldKnoppen::Ok, MeldAntwoord::Ok});
        lMag = false;
    }
    if (!lMag)
        return false;
    // Determined before the default remarks are filled in, because those would themselves make the
    // screen differ from the snapshot. An untouched screen with empty remarks thus stays
    // unchanged, and an edited one has the defaults in place when Bewaar runs.
    const bool gewijzigd = verschilt();
    if (gewijzigd) {
        if (dtOpmerking->toPlainText().isEmpty())
            dtOpmerking->setPlainText(QStringLiteral("Geen opmerking"));
        if (dtOpmerkingVrij->toPlainText().isEmpty())
            dtOpmerkingVrij->setPlainText(QStringLiteral("Geen vrije opmerking"));
    }
    return Bewaar(QStringLiteral("S2"), gewijzigd);
}
