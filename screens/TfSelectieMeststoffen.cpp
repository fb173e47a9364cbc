/*
 * Lets the grower choose, per crop, which fertilisers and trace elements are used and which tank
 * they go to, and stores the choices as settings. Radio groups (FGroepen) and check boxes
 * (FVakjes) are both kept under the name of their settings column, so reading, showing and storing
 * run over the two maps instead of over separate controls. Laad reads the settings into
 * FOpgeslagen and toon puts them on screen; on closing, FormCloseQuery checks the choices and
 * stores those that differ from FOpgeslagen. Both accept and reject take that road. Open is the
 * entry that does the loading and then runs the window.
 */
#include "TfSelectieMeststoffen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Catalogus.h"
#include "InstellingenOpslag.h"
#include "Meldingen.h"
#include "OverzichtRegels.h"
#include "SelectieMeststoffen.h"
#include "TfdataInfo.h"
#include "Werkset.h"

namespace {

// A check box the user cannot change: a fixed product or the partner of another box.
void AlleenLezen(QCheckBox* c) {
    // Disabling stops the user, not the code: Volg can still set the state of a partner box.
    c->setEnabled(false);
    c->setFocusPolicy(Qt::NoFocus);
}

// 1 ticked, 0 not; anything else (an empty column) shows the box greyed, without a value.
void ZetVakje(QCheckBox* c, const QVariant& v) {
    // A null value skips toInt, so ok stays false and the box is greyed. A number such as 2
    // converts well but is no valid state, and ends in the same branch.
    bool ok = false;
    const int i = v.isNull() ? -1 : v.toInt(&ok);
    if (ok && (i == 0 || i == 1)) {
        // Without the third state a click goes between ticked and not ticked, and the user can't
        // bring the box back to having no value.
        c->setTristate(false);
        c->setCheckState(i == 1 ? Qt::Checked : Qt::Unchecked);
    } else {
        c->setTristate(true);
        c->setCheckState(Qt::PartiallyChecked);
    }
}

// The reverse of ZetVakje: a greyed box gives no value instead of 0, so the check on closing can
// tell "not chosen" from "no".
std::optional<int> VakjeWaarde(const QCheckBox* c) {
    switch (c->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::Unchecked:
        return 0;
    default:
        return std::nullopt;
    }
}

// The read-only partner shows the opposite of its box (no value when the box has none).
void Volg(Qt::CheckState st, QCheckBox* doel) {
    doel->setTristate(st == Qt::PartiallyChecked);
    doel->setCheckState(st == Qt::Checked     ? Qt::Unchecked
                        : st == Qt::Unchecked ? Qt::Checked
                                              : Qt::PartiallyChecked);
}

// punten is added to the size of the font the label got from its parent; 0 keeps that size and
// just makes it bold.
QLabel* Kop(const QString& tekst, QWidget* ouder, int punten = 0) {
    auto* l = new QLabel(tekst, ouder);
    QFont f = l->font();
    f.setBold(true);
    if (punten > 0)
        f.setPointSize(f.pointSize() + punten);
    l->setFont(f);
    return l;
}

QGroupBox* Kader(const QString& titel, QWidget* ouder) {
    auto* g = new QGroupBox(titel, ouder);
    return g;
}

} // namespace

// ---------------------------------------------------------------- KeuzeGroep

KeuzeGroep::KeuzeGroep(const SelectieGroep& g, int kolommen, bool metKader, QWidget* parent)
    : QWidget(parent), FGroep(g) {
    // The column name of the group doubles as object name and as prefix of the names of its
    // buttons.
    setObjectName(g.kolom);
    FKnoppen = new QButtonGroup(this);
    auto* buiten = new QVBoxLayout(this);
    buiten->setContentsMargins(0, 0, 0, 0);
    QWidget* drager = this;
    if (metKader) {
        kader = Kader(g.titel, this);
        buiten->addWidget(kader);
        drager = kader;
    }
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(14);
    if (metKader) {
        grid->setContentsMargins(8, 4, 8, 4);
        kader->setLayout(grid);
    } else {
        grid->setContentsMargins(0, 0, 0, 0);
        buiten->addLayout(grid);
    }
    // voegOptieToe uses these three members, so they have to be set before the loop that adds the
    // options.
    FGrid = grid;
    FDrager = drager;
    FKolommen = kolommen;
    for (const SelectieOptie& o : g.opties)
        voegOptieToe(o.waarde, o.tekst);
    // The empty column behind the last one takes the spare width, which keeps the buttons together
    // on the left.
    grid->setColumnStretch(kolommen, 1);
}

// The value of an option is the id of its button. A value already present is skipped, so Laad can
// offer the same added products at each opening without doubling them.
void KeuzeGroep::voegOptieToe(int waarde, const QString& tekst) {
    if (FKnoppen->button(waarde))
        return;
    auto* k = new QRadioButton(tekst, FDrager);
    k->setObjectName(QStringLiteral("%1_%2").arg(FGroep.kolom).arg(waarde));
    FKnoppen->addButton(k, waarde);
    // Options fill the grid row by row: with two columns the sixth one (FAantal = 5) comes in row
    // 2, column 1.
    FGrid->addWidget(k, FAantal / FKolommen, FAantal % FKolommen);
    ++FAantal;
}

// QButtonGroup answers -1 when no button is checked, so -1 can't serve as the value of an option.
std::optional<int> KeuzeGroep::waarde() const {
    const int id = FKnoppen->checkedId();
    if (id == -1)
        return std::nullopt;
    return id;
}

// Checks the button with this value. A null value, a text that is no number or a number without a
// button leaves the group with nothing chosen, which waarde() then reports as no value.
void KeuzeGroep::zetWaarde(const QVariant& v) {
    bool ok = false;
    const int w = v.isNull() ? -1 : v.toInt(&ok);
    QAbstractButton* k = ok ? FKnoppen->button(w) : nullptr;
    if (k) {
        k->setChecked(true);
        return;
    }
    // An exclusive group cannot be emptied directly.
    FKnoppen->setExclusive(false);
    for (QAbstractButton* b : FKnoppen->buttons())
        b->setChecked(false);
    // Without exclusiveness restored the user could have several options of one group checked at
    // once.
    FKnoppen->setExclusive(true);
}

// Null when the group has no option with this value.
QRadioButton* KeuzeGroep::knop(int w) const {
    return qobject_cast<QRadioButton*>(FKnoppen->button(w));
}

QString KeuzeGroep::titel() const {
    return FGroep.titel;
}

// ---------------------------------------------------------------- the window

void TfSelectieMeststoffen::tegendeel(QCheckBox* bron, QCheckBox* doel) {
    // The pair is kept besides the connection because toon has to set the partner itself when the
    // source box doesn't change. The link goes one way: doel never drives bron.
    FPartners.append(qMakePair(bron, doel));
    connect(bron, &QCheckBox::stateChanged, doel, [doel](int st) { Volg(Qt::CheckState(st), doel); });
}

QCheckBox* TfSelectieMeststoffen::maakVakje(const QString& kolom, const QString& tekst, QWidget* ouder) {
    auto* c = new QCheckBox(tekst, ouder);
    // The column name is also the key in FVakjes, by which toon finds the stored value and
    // FormCloseQuery returns the new one. A misspelt name would show a box without a value.
    c->setObjectName(kolom);
    // A box without a value gets one once the user clicks it.
    connect(c, &QCheckBox::clicked, c, [c] {
        // A click on a greyed box makes it ticked, as that state follows the partial one in Qt's
        // cycle. Taking the third state away here means further clicks just switch it on and off.
        if (c->checkState() != Qt::PartiallyChecked)
            c->setTristate(false);
    });
    FVakjes.insert(kolom, c);
    return c;
}

// Builds the controls and reads no settings; Laad has to fill them before the window is shown,
// which Open takes care of.
TfSelectieMeststoffen::TfSelectieMeststoffen(Werkset& werkset, QWidget* parent)
    : QDialog(parent), ws(werkset) {
    setObjectName(QStringLiteral("fSelectieMeststoffen"));
    setWindowTitle(QStringLiteral("Selectie Meststoffen en elementen"));
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    hoofd->setSpacing(6);
    auto* titel = Kop(QStringLiteral("MESTSTOFFEN EN SPOREN SELECTIE"), this, 2);
    titel->setAlignment(Qt::AlignCenter);
    hoofd->addWidget(titel);

    bouwProducten(hoofd);
    bouwSporen(hoofd);
    bouwUitgebreid(hoofd);
    bouwVoet(hoofd);
}

// The column has to be one that SelectieGroepVan knows, since its result is used without a test.
// The group is registered in FGroepen, and through that it takes part in loading, checking and
// storing.
KeuzeGroep* TfSelectieMeststoffen::maakGroep(const char* kolom, int kolommen, bool kader, QWidget* ouder) {
    auto* g = new KeuzeGroep(*SelectieGroepVan(QLatin1String(kolom)), kolommen, kader, ouder);
    FGroepen.insert(g->groep().kolom, g);
    return g;
}

// Liquid products left, solid products and the chloride choice right.
void TfSelectieMeststoffen::bouwProducten(QVBoxLayout* hoofd) {
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);

    auto* vloeibaar = Kader(QStringLiteral(" Vloeibare meststoffen "), this);
    auto* vg = new QGridLayout(vloeibaar);
    vg->setVerticalSpacing(3);
    vg->setHorizontalSpacing(16);
    chkAmmoniumnitraat = new QCheckBox(QStringLiteral("Ammoniumnitraat vlb"), vloeibaar);
    chkSalpeterzuur = new QCheckBox(QStringLiteral("Salpeterzuur 38%"), vloeibaar);
    chkKaliloog = new QCheckBox(QStringLiteral("Kaliloog vlb"), vloeibaar);
    chkMagnesiumnitraat = new QCheckBox(QStringLiteral("Magnesiumnitraat vlb"), vloeibaar);
    // These four are shown ticked for information. They aren't in FVakjes, so they have no stored
    // value and the check on closing doesn't see them.
    for (QCheckBox* c : {chkAmmoniumnitraat, chkSalpeterzuur, chkKaliloog, chkMagnesiumnitraat}) {
        c->setChecked(true);
        AlleenLezen(c);
    }
    chkKalksalpeterVlb = new QCheckBox(QStringLiteral("Kalksalpeter vlb"), vloeibaar);
    chkBitterzoutVlb = new QCheckBox(QStringLiteral("Bitterzout vlb"), vloeibaar);
    chkFosforzuurVlb = new QCheckBox(QStringLiteral("Fosforzuur 59%"), vloeibaar);
    chkZwavelzuurVlb = new QCheckBox(QStringLiteral("Zwavelzuur vlb"), vloeibaar);
    // Their state comes from the boxes for the solid form, which are linked to them further down;
    // they are not stored themselves.
    for (QCheckBox* c : {chkKalksalpeterVlb, chkBitterzoutVlb, chkFosforzuurVlb, chkZwavelzuurVlb})
        AlleenLezen(c);
    QCheckBox* vandrel =
        maakVakje(QStringLiteral("Vandrel_gebruik"), QStringLiteral("Vandrel* vlb"), vloeibaar);
    vg->addWidget(chkAmmoniumnitraat, 0, 0);
    vg->addWidget(chkSalpeterzuur, 1, 0);
    vg->addWidget(chkKaliloog, 2, 0);
    vg->addWidget(chkMagnesiumnitraat, 3, 0);
    // Placed in row 3 next to the magnesium nitrate box it belongs to. The column name is a lookup
    // key and has to keep this exact spelling.
    vg->addWidget(maakGroep("MangnesiumNitr_AB_Keuze", 2, false, vloeibaar), 3, 1);
    vg->addWidget(chkKalksalpeterVlb, 0, 2);
    vg->addWidget(chkBitterzoutVlb, 1, 2);
    vg->addWidget(chkFosforzuurVlb, 2, 2);
    vg->addWidget(chkZwavelzuurVlb, 3, 2);
    vg->addWidget(vandrel, 4, 0);
    vg->setColumnStretch(3, 1);
    boven->addWidget(vloeibaar, 3);

    auto* rechts = new QVBoxLayout;
    rechts->setSpacing(4);
    rechts->addWidget(Kop(QStringLiteral("Vaste Meststoffen"), this));
    auto* vast = Kader(QStringLiteral(" Vaste Meststoffen "), this);
    auto* vs = new QGridLayout(vast);
    vs->setVerticalSpacing(3);
    vs->setHorizontalSpacing(16);
    // One solid product: its settings column, its caption, and the liquid box that shows the
    // opposite, or null when there is none.
    struct Vast {
        const char* kolom;
        const char* tekst;
        QCheckBox* partner;
    };
    // Unticking "Kalksalpeter vast" ticks "Kalksalpeter vlb" and the other way round. Kalisalpeter
    // and MAP have no liquid counterpart in this window, so their boxes stand alone.
    const Vast vaste[] = {{"Kalksalpeter_gebruik", "Kalksalpeter vast", chkKalksalpeterVlb},
                          {"Kalisalpeter_gebruik", "Kalisalpeter vast", nullptr},
                          {"Bitterzout_gebruik", "Bitterzout vast", chkBitterzoutVlb},
                          {"Monokalifosfaat_gebruik", "Monokalifosfaat vast", chkFosforzuurVlb},
                          {"Kalisulfaat_gebruik", "Kaliumsulfaat vast", chkZwavelzuurVlb},
                          {"MAP_gebruik", "MAP vast", nullptr}};
    int i = 0;
    for (const Vast& v : vaste) {
        QCheckBox* c = maakVakje(QLatin1String(v.kolom), QString::fromUtf8(v.tekst), vast);
        if (v.partner)
            tegendeel(c, v.partner);
        // Three boxes go under each other before the next column starts: i = 4 gives row 1, column
        // 1.
        vs->addWidget(c, i % 3, i / 3);
        ++i;
    }
    rechts->addWidget(vast);
    rechts->addWidget(maakGroep("Chloorstof", 2, true, this));
    rechts->addStretch(1);
    boven->addLayout(rechts, 2);

}

// Trace elements: solid or liquid, tank; the chelates and Multispor beside them.
void TfSelectieMeststoffen::bouwSporen(QVBoxLayout* hoofd) {
    hoofd->addWidget(Kop(QStringLiteral("Spoorelementen"), this));
    auto* sporen = new QHBoxLayout;
    hoofd->addLayout(sporen);
    auto* sporenKader = new QGroupBox(this);
    auto* sg = new QGridLayout(sporenKader);
    sg->setVerticalSpacing(2);
    sg->setHorizontalSpacing(18);
    sg->addWidget(Kop(QStringLiteral("Vast"), sporenKader), 0, 1, Qt::AlignHCenter);
    sg->addWidget(Kop(QStringLiteral("Vloeibaar"), sporenKader), 0, 2, Qt::AlignHCenter);
    sg->addWidget(Kop(QStringLiteral("Mestbak"), sporenKader), 0, 3);
    // One trace element: the name shown, the settings column of its liquid box and that of its
    // tank choice.
    struct Spoor {
        const char* naam;
        const char* vlb;
        const char* tank;
    };
    const Spoor spoorRijen[] = {{"Mangaansulfaat", "Mangaan_VLB", "Mangaan_AB_Keuze"},
                                {"Zinksulfaat", "Zink_VLB", "Zink_AB_Keuze"},
                                {"Borax", "Borax_VLB", "Borax_AB_Keuze"},
                                {"Kopersulfaat", "Koper_VLB", "Koper_AB_Keuze"},
                                {"Natriummolybdaat", "Natrium_VLB", "Natrium_AB_Keuze"}};
    int rij = 1;
    for (const Spoor& s : spoorRijen) {
        sg->addWidget(new QLabel(QString::fromUtf8(s.naam), sporenKader), rij, 0);
        // The solid box has no column of its own. It mirrors the liquid box, so of the two forms
        // exactly one is ticked, or both are greyed when there is no stored value.
        auto* vastVak = new QCheckBox(sporenKader);
        vastVak->setObjectName(QStringLiteral("%1_vast").arg(QLatin1String(s.vlb)));
        AlleenLezen(vastVak);
        QCheckBox* vlb = maakVakje(QLatin1String(s.vlb), QString(), sporenKader);
        tegendeel(vlb, vastVak);
        chkVast.insert(QLatin1String(s.vlb), vastVak);
        sg->addWidget(vastVak, rij, 1, Qt::AlignHCenter);
        sg->addWidget(vlb, rij, 2, Qt::AlignHCenter);
        sg->addWidget(maakGroep(s.tank, 2, false, sporenKader), rij, 3);
        // Counting starts at 1 below the headings, so row 2 is Zinksulfaat. Changing the order of
        // spoorRijen would put this extra zinc choice beside another element.
        if (rij == 2)
            sg->addWidget(maakGroep("ZinkSporen_Keuze", 2, false, sporenKader), rij, 4);
        ++rij;
    }
    sg->setColumnStretch(5, 1);
    sporen->addWidget(sporenKader, 3);

    auto* sporenRechts = new QVBoxLayout;
    auto* chelaat = Kader(QStringLiteral(" Sporen in chelaat vorm"), this);
    auto* cl = new QVBoxLayout(chelaat);
    cl->setSpacing(3);
    cl->addWidget(maakVakje(QStringLiteral("Zink_EDTA_Keuze"), QStringLiteral("Zinkchelaat EDTA"), chelaat));
    cl->addWidget(
        maakVakje(QStringLiteral("Mangaan_EDTA_Keuze"), QStringLiteral("Mangaanchelaat EDTA"), chelaat));
    sporenRechts->addWidget(chelaat);
    // The caption of the Multispor line of the recipe is this label's.
    auto* multi = new QHBoxLayout;
    QCheckBox* chkMulti = maakVakje(QStringLiteral("Multispoor_Keuze"), QString(), this);
    lblMultiSpor = new QLabel(QString::fromUtf8(kLblMultiSpor), this);
    lblMultiSpor->setObjectName(QStringLiteral("lblMultiSpor"));
    lblMultiSpor->setBuddy(chkMulti);
    multi->addSpacing(8);
    multi->addWidget(chkMulti);
    multi->addWidget(lblMultiSpor);
    multi->addStretch(1);
    sporenRechts->addLayout(multi);
    sporenRechts->addStretch(1);
    sporen->addLayout(sporenRechts, 2);

}

// The other product choices in three columns.
void TfSelectieMeststoffen::bouwUitgebreid(QVBoxLayout* hoofd) {
    hoofd->addWidget(Kop(QStringLiteral("UITGEBREIDE MESTSTOFFEN EN SPOREN SELECTIE"), this));
    auto* onder = new QHBoxLayout;
    hoofd->addLayout(onder);
    // Makes one column of framed groups. The number after each name is how many options stand side
    // by side in that group, so 1 puts them all under each other.
    const auto kolom = [&](std::initializer_list<std::pair<const char*, int>> groepen) {
        auto* k = new QVBoxLayout;
        k->setSpacing(4);
        for (const auto& [naam, kolommen] : groepen)
            k->addWidget(maakGroep(naam, kolommen, true, this));
        k->addStretch(1);
        onder->addLayout(k, 1);
    };
    kolom({{"Fosforzuur_gebruik", 1}, {"Salpeter_Keuze", 2}, {"Fosforzuur_Keuze", 2}});
    kolom({{"Bitterzout_Keuze_VLB", 2},
           {"Kalimeststoffen_Keuze", 2},
           {"KalimetaSilicaat_Keuze", 2},
           {"Ureum_Keuze", 3}});
    kolom({{"IJzermeststof_Keuze_VLB", 1}, {"IJzermeststof_Keuze_VAST", 2}});

}

// The note and the button.
void TfSelectieMeststoffen::bouwVoet(QVBoxLayout* hoofd) {
    auto* voet = new QHBoxLayout;
    lblOpmerking = new QLabel(
        QStringLiteral("      *   Bij gebruik van vandrel gaan alle sporen en magnesiumnitraat in de A-bak"),
        this);
    lblOpmerking->setObjectName(QStringLiteral("lblOpmerking"));
    voet->addWidget(lblOpmerking, 1);
    btnOpslaan = new QPushButton(QStringLiteral("Opslaan en Sluiten"), this);
    btnOpslaan->setObjectName(QStringLiteral("btnOpslaan"));
    // Enter thus saves and closes, through the same accept as a click.
    btnOpslaan->setDefault(true);
    voet->addWidget(btnOpslaan);
    hoofd->addLayout(voet);
    connect(btnOpslaan, &QPushButton::clicked, this, &TfSelectieMeststoffen::accept);
}

// A column that is missing from the map gives a null value: a group is then shown without a choice
// and a box greyed, and nothing of an earlier crop stays visible.
void TfSelectieMeststoffen::toon(const QVariantMap& w) {
    for (KeuzeGroep* g : std::as_const(FGroepen))
        g->zetWaarde(w.value(g->groep().kolom));
    for (auto it = FVakjes.cbegin(); it != FVakjes.cend(); ++it) {
        ZetVakje(it.value(), w.value(it.key()));
    }
    // A box set to the state it had sends no change, so the partners are set here as well.
    for (const auto& [bron, doel] : std::as_const(FPartners))
        Volg(bron->checkState(), doel);
}

// False, after a message, when the active crop has no row to work on; the controls are then left
// as they were. Otherwise the steps below depend on their order: standard values first, then the
// extra options, then reading and showing.
bool TfSelectieMeststoffen::Laad(bool lNieuw, bool lKopie) {
    lNieuwGewas = lNieuw;
    lKopieGewas = lKopie;
    // Counts the closes refused by the check since this opening, so each opening starts with the
    // full number of attempts.
    FTeller = 0;
    if (ws.ActieveRijId(0) == 0) {
        ws.meldingenVan().fout("De gegevens van scherm 1 van dit gewas ontbreken.");
        return false;
    }
    // A brand-new crop starts from the standard choices; a copy keeps those of its source.
    if (lNieuwGewas && !lKopieGewas)
        ZetNieuwGewasWaarden(ws);
    // The grower's own products of a choice's compound are offered beside the installation's.
    for (KeuzeGroep* g : std::as_const(FGroepen))
        for (const auto& [nr, naam] : ToegevoegdeKeuzes(ws.database(), g->groep().kolom))
            g->voegOptieToe(nr, naam);
    // Read after the standard values were set, so those belong to the baseline. The added options
    // have to exist by now: zetWaarde can't choose a product without a button and would leave its
    // group empty.
    FOpgeslagen = LeesSelectie(ws);
    toon(FOpgeslagen);
    return true;
}

// When loading fails the window doesn't appear and the caller gets the same result as after a
// close through reject.
int TfSelectieMeststoffen::Open(bool lNieuw, bool lKopie) {
    if (!Laad(lNieuw, lKopie))
        return QDialog::Rejected;
    return exec();
}

// The message window is made at the first need and reused after that, so a second refusal replaces
// its text instead of opening another one.
void TfSelectieMeststoffen::toonDataInfo(const QString& tekst) {
    if (!frmDataInfo) {
        // Placed 40 pixels right of and below the corner of this window when it is made; later
        // messages leave it where the user has moved it.
        frmDataInfo = new TfdataInfo(this);
        // Beside this window, so both can be read.
        frmDataInfo->move(frameGeometry().topLeft() + QPoint(40, 40));
    }
    frmDataInfo->ZetTekst(tekst);
    frmDataInfo->show();
    frmDataInfo->raise();
}

void TfSelectieMeststoffen::Gesloten() {
    lNieuwGewas = false;
    lKopieGewas = false;
    delete frmDataInfo;
}

// Decides whether the window may close and stores on the way. Collects the choices as shown, has
// them checked, fills empty groups, and writes the differences. True means the caller may close,
// false keeps the window open.
bool TfSelectieMeststoffen::FormCloseQuery() {
    QMap<QString, std::optional<int>> groepen, vakjes;
    for (KeuzeGroep* g : std::as_const(FGroepen))
        groepen.insert(g->groep().kolom, g->waarde());
    for (auto it = FVakjes.cbegin(); it != FVakjes.cend(); ++it)
        vakjes.insert(it.key(), VakjeWaarde(it.value()));
    const SelectieToets t = ToetsSelectie(groepen, vakjes);

    // A group without a chosen item now shows its first item; the user's other choices stay.
    for (const QString& k : t.leeg)
        FGroepen.value(k)->zetWaarde(SelectieGroepVan(k)->opties.front().waarde);

    // FTeller lets the check refuse at 0, 1 and 2, which is three times. At the fourth close it is
    // 3, and the code goes on to storing even though the check still fails.
    if (!t.lGelukt && FTeller <= 2) {
        toonDataInfo(t.melding);
        ++FTeller;
        return false;
    }
    // Compared with what was read at loading or after the last attempt to store, so columns the
    // user left alone aren't written again.
    const InstellingWaarden wijzig = GewijzigdeSelectie(FOpgeslagen, t.waarden);
    // Opening and closing without a change stores nothing.
    const bool opgeslagen = wijzig.isEmpty() || BewaarInstellingen(ws, wijzig) == Bewaard::Ja;
    if (!opgeslagen) {
        // What is shown is what is stored; the next close leaves without storing.
        FOpgeslagen = LeesSelectie(ws);
        // The user's choices that couldn't be stored are replaced on screen by the stored ones, so
        // the next comparison starts from equal sides.
        toon(FOpgeslagen);
        // From the fourth attempt the window closes whatever happened (the failure was told).
        if (FTeller <= 2)
            return false;
    }
    // Keeps the baseline equal to the settings as they now are, also when the window closes after
    // a failed store.
    FOpgeslagen = LeesSelectie(ws);
    return true;
}

// Gesloten runs after the check has agreed and before the dialog ends, so a refused close keeps
// the message window and the new-crop flags.
void TfSelectieMeststoffen::accept() {
    if (!FormCloseQuery())
        return;
    Gesloten();
    QDialog::accept();
}

// Escape and the close button of the window come here and also check and store; leaving this way
// doesn't drop the changes. The difference with accept is the result that exec gives back.
void TfSelectieMeststoffen::reject() {
    if (!FormCloseQuery())
        return;
    Gesloten();
    QDialog::reject();
}
