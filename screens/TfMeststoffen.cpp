/*
 * Shows the product catalogue valid on a chosen date in a filtered table and lets one product at a
 * time be edited, or a new one be derived from it. Laad reads the versions and fills the table; a
 * change of row goes through kiesRij to toonProduct, which fills the fields and keeps what they
 * then say in FOpgeslagen. Each field change runs werkAfleidingBij, which compares the fields with
 * that baseline, shows what the label gives, and locks the table, search and date while an edit is
 * open. Bewaar turns the fields back into a product through getoond, stores it and loads the
 * catalogue again. The constructor reads nothing, so Laad has to run before there is anything to
 * choose.
 */
#include "TfMeststoffen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "CatalogusCsv.h"
#include "Database.h"
#include "Meldingen.h"
#include "Opstarten.h"
#include "Tabellen.h"
#include "Werkset.h"

namespace {

// The order is shared by the header labels in the constructor and the cell array in Laad; a column
// added or moved here has to change in both. KAantal stays last because it serves as the number of
// columns.
enum Kolom {
    KNr,
    KNaam,
    KLeverancier,
    KVorm,
    KDichtheid,
    KEtiket,
    KKG,
    KSG,
    KPrijs,
    KVanaf,
    KHerkomst,
    KAantal
};

// A percentage of zero means the label doesn't state it, so it is left out. A content of 38 with
// one field at 8 gives two parts joined by "; ", and a label by volume gets " (w/v)" behind the
// whole.
QString EtiketTekst(const Etiket& e) {
    QStringList d;
    if (e.gehalte > 0)
        d << QStringLiteral("gehalte %1 %").arg(CatalogusGetal(e.gehalte));
    for (std::size_t v = 0; v < kAantalEtiketVelden; ++v)
        if (e.pct[v] > 0)
            d << QStringLiteral("%1 %2 %").arg(QLatin1String(EtiketInfo(v).naam), CatalogusGetal(e.pct[v]));
    if (!e.chelaat.empty())
        d << QString::fromStdString(e.chelaat);
    return d.join(QStringLiteral("; ")) + (e.perVolume ? QStringLiteral(" (w/v)") : QString());
}

// The package size has no unit of its own: it counts litres for a liquid and kilograms for a
// solid. An amount of 25 for a package of 20 reads as 25 euro per 20 l for a liquid and per 20 kg
// for a solid.
QString PrijsTekst(const Prijs& p, bool vloeibaar) {
    switch (p.eenheid) {
    case PrijsEenheid::Geen:
        return QStringLiteral("onbekend");
    case PrijsEenheid::PerKg:
        return QStringLiteral("€ %1 per kg").arg(CatalogusGetal(p.bedrag));
    case PrijsEenheid::PerLiter:
        return QStringLiteral("€ %1 per l").arg(CatalogusGetal(p.bedrag));
    case PrijsEenheid::PerVerpakking:
        return QStringLiteral("€ %1 per %2 %3")
            .arg(CatalogusGetal(p.bedrag), CatalogusGetal(p.verpakking),
                 vloeibaar ? QStringLiteral("l") : QStringLiteral("kg"));
    }
    // Reached when the unit holds a number outside the four cases; the cell then stays empty.
    return QString();
}

QLineEdit* Getalveld(QWidget* ouder) {
    auto* e = new QLineEdit(ouder);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(90);
    // A typed full stop is a comma, as in every number field.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        // textEdited reports the user's typing and not setText, so the replacement doesn't call
        // this handler again. setText does send textChanged, which keeps the derivation up to
        // date.
        if (t.contains(u'.')) {
            // setText puts the cursor at the end. One character replaces one character, so the old
            // position still fits and typing in the middle of a number goes on where it was.
            const int pos = e->cursorPosition();
            e->setText(QString(t).replace(u'.', u','));
            e->setCursorPosition(pos);
        }
    });
    return e;
}

// Zero is shown as an empty field, and getoond reads an empty field as 0, so a value not filled in
// survives the trip to the fields and back.
QString Getal(double x) {
    return x == 0 ? QString() : CatalogusGetal(x);
}

} // namespace

TfMeststoffen::TfMeststoffen(Werkset& werkset, QWidget* parent) : QDialog(parent), ws(werkset) {
    setObjectName(QStringLiteral("fMeststoffen"));
    setWindowTitle(QStringLiteral("Meststoffen en prijzen"));
    setModal(true);
    resize(1100, 720);
    auto* v = new QVBoxLayout(this);

    auto* boven = new QHBoxLayout;
    boven->addWidget(new QLabel(QStringLiteral("Zoeken:"), this));
    edtZoek = new QLineEdit(this);
    edtZoek->setObjectName(QStringLiteral("edtZoek"));
    edtZoek->setPlaceholderText(QStringLiteral("naam of leverancier"));
    edtZoek->setClearButtonEnabled(true);
    boven->addWidget(edtZoek, 1);
    boven->addWidget(new QLabel(QStringLiteral("Stand op en geldig vanaf:"), this));
    edtDatum = new QDateEdit(ws.klok().date(), this);
    edtDatum->setObjectName(QStringLiteral("edtDatum"));
    edtDatum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    edtDatum->setCalendarPopup(true);
    // The first date to choose is the day after the installation date. As Bewaar stores from this
    // date on, an own version made here starts later than the installation date.
    edtDatum->setMinimumDate(kInstallatieDatum.addDays(1));
    boven->addWidget(edtDatum);
    v->addLayout(boven);

    model = new QStandardItemModel(0, KAantal, this);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Nr"), QStringLiteral("Naam"), QStringLiteral("Leverancier"), QStringLiteral("Vorm"),
         QStringLiteral("Dichtheid"), QStringLiteral("Etiket"), QStringLiteral("KG"), QStringLiteral("SG"),
         QStringLiteral("Prijs"), QStringLiteral("Geldig vanaf"), QStringLiteral("Herkomst")});
    filter = new QSortFilterProxyModel(this);
    filter->setSourceModel(model);
    filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Column -1 makes the filter look in every column, so a row stays when any of its cells
    // contains the text.
    filter->setFilterKeyColumn(-1);
    grdProducten = new QTableView(this);
    grdProducten->setObjectName(QStringLiteral("grdProducten"));
    grdProducten->setModel(filter);
    grdProducten->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProducten->setSelectionMode(QAbstractItemView::SingleSelection);
    grdProducten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProducten->verticalHeader()->hide();
    grdProducten->horizontalHeader()->setStretchLastSection(true);
    grdProducten->setColumnWidth(KNr, 40);
    grdProducten->setColumnWidth(KNaam, 220);
    grdProducten->setColumnWidth(KEtiket, 260);
    v->addWidget(grdProducten, 1);

    // The chosen product.
    auto* vak = new QGridLayout;
    int r = 0;
    edtNaam = new QLineEdit(this);
    edtNaam->setMaxLength(40);
    edtLeverancier = new QLineEdit(this);
    edtLeverancier->setMaxLength(60);
    edtDichtheid = Getalveld(this);
    chkPerVolume = new QCheckBox(QStringLiteral("Etiket in % w/v (gram per 100 ml)"), this);
    edtGehalte = Getalveld(this);
    edtChelaat = new QLineEdit(this);
    edtChelaat->setMaxLength(10);
    edtChelaat->setMaximumWidth(90);
    vak->addWidget(new QLabel(QStringLiteral("Naam"), this), r, 0);
    vak->addWidget(edtNaam, r, 1, 1, 3);
    vak->addWidget(new QLabel(QStringLiteral("Leverancier"), this), r, 4);
    vak->addWidget(edtLeverancier, r++, 5, 1, 3);
    vak->addWidget(new QLabel(QStringLiteral("Dichtheid (kg/l)"), this), r, 0);
    vak->addWidget(edtDichtheid, r, 1);
    vak->addWidget(new QLabel(QStringLiteral("Gehalte verbinding (%)"), this), r, 2);
    vak->addWidget(edtGehalte, r, 3);
    vak->addWidget(chkPerVolume, r, 4, 1, 2);
    vak->addWidget(new QLabel(QStringLiteral("Chelaat"), this), r, 6);
    vak->addWidget(edtChelaat, r++, 7);
    auto* etiket = new QGridLayout;
    // Eight label-and-field pairs fit on a row: field 9 gets k = 1 and rij = 1, so its caption is
    // in column 2 and its input in column 3. The position in edtEtiket equals the index in
    // Etiket::pct, which toonProduct and getoond rely on.
    for (std::size_t e = 0; e < kAantalEtiketVelden; ++e) {
        QLineEdit* veld = Getalveld(this);
        veld->setObjectName(QStringLiteral("edtEtiket_%1").arg(QLatin1String(EtiketInfo(e).kolom)));
        edtEtiket.push_back(veld);
        const int k = int(e) % 8, rij = int(e) / 8;
        etiket->addWidget(new QLabel(QStringLiteral("%1 %").arg(QLatin1String(EtiketInfo(e).naam)), this),
                          rij, 2 * k);
        etiket->addWidget(veld, rij, 2 * k + 1);
    }
    vak->addLayout(etiket, r++, 0, 1, 8);
    cmbPrijsEenheid = new QComboBox(this);
    // The items stand in the numeric order of PrijsEenheid: toonProduct uses the unit as the index
    // and getoond casts the index back. Another order here would store a price under the wrong
    // unit.
    cmbPrijsEenheid->addItems({QStringLiteral("geen prijs"), QStringLiteral("per kg"),
                               QStringLiteral("per liter"), QStringLiteral("per verpakking")});
    edtPrijs = Getalveld(this);
    edtVerpakking = Getalveld(this);
    vak->addWidget(new QLabel(QStringLiteral("Prijs (€)"), this), r, 0);
    vak->addWidget(edtPrijs, r, 1);
    vak->addWidget(cmbPrijsEenheid, r, 2);
    vak->addWidget(new QLabel(QStringLiteral("Verpakking (kg of l)"), this), r, 3);
    vak->addWidget(edtVerpakking, r, 4);
    lblAfleiding = new QLabel(this);
    lblAfleiding->setObjectName(QStringLiteral("lblAfleiding"));
    lblAfleiding->setWordWrap(true);
    vak->addWidget(lblAfleiding, r++, 5, 1, 3);
    v->addLayout(vak);

    auto* knoppen = new QHBoxLayout;
    btnNieuw = new QPushButton(QStringLiteral("Eigen product voor deze keuze"), this);
    btnOngedaan = new QPushButton(QStringLiteral("Ongedaan maken"), this);
    btnOpslaan = new QPushButton(QStringLiteral("Opslaan"), this);
    auto* sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    knoppen->addWidget(btnNieuw);
    knoppen->addStretch(1);
    knoppen->addWidget(btnOngedaan);
    knoppen->addWidget(btnOpslaan);
    knoppen->addWidget(sluiten);
    v->addLayout(knoppen);

    connect(edtZoek, &QLineEdit::textChanged, filter, &QSortFilterProxyModel::setFilterFixedString);
    // Another date can mean other versions, so the catalogue is read again. Laad overwrites the
    // fields, hence the question first when there is an edit; after No nothing is reloaded and the
    // edit stays in the fields.
    connect(edtDatum, &QDateEdit::dateChanged, this, [this] {
        if (!Gewijzigd() || ws.meldingenVan().vraag("De wijziging is niet opgeslagen. Wilt u die vergeten?",
                                                    "Meststoffen en prijzen", MeldKnoppen::YesNo,
                                                    MeldAntwoord::No) == MeldAntwoord::Yes)
            Laad();
    });
    // setModel gives the view its selection model, so this connection has to come after it.
    // Swapping the source of the filter in Laad leaves that selection model in place, and the
    // connection with it.
    connect(grdProducten->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { kiesRij(); });
    connect(btnOpslaan, &QPushButton::clicked, this, [this] { Bewaar(); });
    connect(btnOngedaan, &QPushButton::clicked, this, [this] { Ongedaan(); });
    connect(btnNieuw, &QPushButton::clicked, this, [this] { NieuwProduct(); });
    connect(sluiten, &QPushButton::clicked, this, &TfMeststoffen::reject);
    // Every input ends in the same slot, also when code fills it; toonProduct holds the slot off
    // with lVullen while it sets the fields one by one.
    for (QLineEdit* e :
         {edtNaam, edtLeverancier, edtDichtheid, edtGehalte, edtChelaat, edtPrijs, edtVerpakking})
        connect(e, &QLineEdit::textChanged, this, [this] { werkAfleidingBij(); });
    for (QLineEdit* e : edtEtiket)
        connect(e, &QLineEdit::textChanged, this, [this] { werkAfleidingBij(); });
    connect(chkPerVolume, &QCheckBox::toggled, this, [this] { werkAfleidingBij(); });
    connect(cmbPrijsEenheid, &QComboBox::currentIndexChanged, this, [this] { werkAfleidingBij(); });
}

// Both reads finish before anything on screen changes, so after a failure the old table, versies
// and fields are still there and still belong together.
bool TfMeststoffen::Laad() {
    // Remembered as a number because the pointer from gekozen() goes into versies, which is
    // replaced below.
    const int vorigNr = gekozen() ? gekozen()->product.nummer : 0;
    const QDate datum = edtDatum->date();
    Database& db = ws.database();
    const auto c = LeesCatalogus(db, datum);
    SgTabel sg;
    if (!c || !LaadSgTabel(db, sg, datum)) {
        ws.meldingenVan().fout(db.foutmelding().toStdString());
        return false;
    }
    // From here on pointers obtained earlier from gekozen() are invalid. A new product that was
    // being entered is dropped as well.
    versies = *c;
    lNieuw = false;
    // Filled apart from the view and its filter: one reset instead of a signal per cell.
    filter->setSourceModel(nullptr);
    model->removeRows(0, model->rowCount());
    model->setRowCount(int(versies.size()));
    const QBrush eigen(QColor(255, 250, 215));
    QFont vet = font();
    vet.setBold(true);
    for (int i = 0; i < int(versies.size()); ++i) {
        const CatalogusVersie& v = versies[std::size_t(i)];
        const CatalogusProduct& p = v.product;
        // Null when the SG table has no row for this number; the KG and SG cells are then left
        // empty.
        const SgRij* rij = sg.rij(p.nummer);
        // One text per column, in the order of Kolom. For a row not from the installation the last
        // one depends on the compound: number 120 with compound 13 is an own product, while number
        // 13 with compound 13 is the grower's version of an existing row.
        const QString cellen[KAantal] = {QString::number(p.nummer),
                                         QString::fromStdString(p.naam),
                                         QString::fromStdString(p.leverancier),
                                         p.vloeibaar ? QStringLiteral("vloeibaar") : QStringLiteral("vast"),
                                         p.vloeibaar ? CatalogusGetal(p.dichtheid) : QString(),
                                         EtiketTekst(p.etiket),
                                         rij ? CatalogusGetal(rij->KG) : QString(),
                                         rij ? CatalogusGetal(rij->SG) : QString(),
                                         PrijsTekst(p.prijs, p.vloeibaar),
                                         v.vanaf.toString(QStringLiteral("dd-MM-yyyy")),
                                         p.installatie ? QStringLiteral("installatie")
                                                       : (p.nummer != p.verbinding
                                                              ? QStringLiteral("eigen product")
                                                              : QStringLiteral("eigen wijziging"))};
        for (int k = 0; k < KAantal; ++k) {
            auto* item = new QStandardItem(cellen[k]);
            // The index in versies travels with the cell, because the row numbers in the view
            // shift once the filter hides rows. It is set on every cell since any column can hold
            // the current index.
            item->setData(i, Qt::UserRole);
            if (k == KNr || k == KDichtheid || k == KKG || k == KSG)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!p.installatie) {
                item->setBackground(eigen);
                if (k == KHerkomst)
                    item->setFont(vet);
            }
            model->setItem(i, k, item);
        }
    }
    filter->setSourceModel(model);
    // The first visible row is the fallback when the earlier product is gone or hidden by the
    // search text.
    int kies = 0;
    for (int i = 0; i < filter->rowCount(); ++i)
        if (filter->index(i, KNr).data().toInt() == vorigNr)
            kies = i;
    // The reset left the view without a current row, so setting one sends currentRowChanged and
    // kiesRij fills the fields. With no visible rows no such signal comes, and kiesRij is called
    // directly to clear them.
    if (filter->rowCount() > 0)
        grdProducten->setCurrentIndex(filter->index(kies, KNaam));
    else
        kiesRij();
    return true;
}

// Gives a pointer into versies, valid until the next Laad, or null when no row is current. Callers
// have to test it.
const CatalogusVersie* TfMeststoffen::gekozen() const {
    const QModelIndex i = grdProducten->currentIndex();
    if (!i.isValid())
        return nullptr;
    const int r = i.data(Qt::UserRole).toInt();
    return r >= 0 && r < int(versies.size()) ? &versies[std::size_t(r)] : nullptr;
}

// lNieuw is cleared before toonProduct, which uses it for the baseline and for the button that
// starts a new product.
void TfMeststoffen::kiesRij() {
    const CatalogusVersie* v = gekozen();
    lNieuw = false;
    if (!v) {
        // Without a row there is no baseline, so Gewijzigd reports false and the empty fields
        // don't count as an edit.
        FOpgeslagen.reset();
        toonProduct({});
        return;
    }
    toonProduct(v->product);
}

void TfMeststoffen::toonProduct(const CatalogusProduct& p) {
    // Each setText below would otherwise run the derivation on a mix of the old and the new
    // product, and compare it with the old baseline.
    lVullen = true;
    edtNaam->setText(QString::fromStdString(p.naam));
    edtLeverancier->setText(QString::fromStdString(p.leverancier));
    edtDichtheid->setText(p.vloeibaar ? CatalogusGetal(p.dichtheid) : QString());
    // Density and the by-volume mark apply to liquids. For a solid getoond skips the density field
    // and sets perVolume to false.
    edtDichtheid->setEnabled(p.vloeibaar);
    chkPerVolume->setChecked(p.etiket.perVolume);
    chkPerVolume->setEnabled(p.vloeibaar);
    edtGehalte->setText(Getal(p.etiket.gehalte));
    for (std::size_t e = 0; e < kAantalEtiketVelden; ++e)
        edtEtiket[e]->setText(Getal(p.etiket.pct[e]));
    edtChelaat->setText(QString::fromStdString(p.etiket.chelaat));
    cmbPrijsEenheid->setCurrentIndex(int(p.prijs.eenheid));
    edtPrijs->setText(p.prijs.bekend() ? CatalogusGetal(p.prijs.bedrag) : QString());
    edtVerpakking->setText(p.prijs.eenheid == PrijsEenheid::PerVerpakking ? CatalogusGetal(p.prijs.verpakking)
                                                                          : QString());
    lVullen = false;
    // Read back from the fields instead of copied from p: whatever the conversion to text changes
    // in a number is then in both sides of the comparison and isn't taken for an edit. It has to
    // precede werkAfleidingBij, which asks Gewijzigd.
    FOpgeslagen = getoond(false);
    btnNieuw->setEnabled(!lNieuw && p.nummer > 0 && KeuzeRij(p.verbinding));
    werkAfleidingBij();
}

std::optional<CatalogusProduct> TfMeststoffen::getoond(bool lMelden) const {
    const CatalogusVersie* v = gekozen();
    if (!v)
        return std::nullopt;
    // Starts from the chosen version, so that what has no field here, such as the compound and
    // whether it is liquid, is carried along. A new product gets number 0, as its row number is
    // given out when it is stored.
    CatalogusProduct p = v->product;
    if (lNieuw) {
        p.nummer = 0;
        p.installatie = false;
    }
    QString fout;
    // Reads one number field. Once an error is recorded the later calls return at once, so the
    // message names the first wrong field. An empty field counts as 0.
    const auto getal = [&](QLineEdit* e, const QString& naam, double& doel) {
        if (!fout.isEmpty())
            return;
        const QString t = e->text().trimmed();
        if (t.isEmpty()) {
            doel = 0;
            return;
        }
        bool ok = false;
        const double x = QString(t).replace(u',', u'.').toDouble(&ok);
        if (!ok || !std::isfinite(x) || t.count(u',') > 1)
            fout = QStringLiteral("%1: \"%2\" is geen getal.").arg(naam, t.left(20));
        else
            doel = x;
    };
    p.naam = edtNaam->text().trimmed().toStdString();
    p.leverancier = edtLeverancier->text().trimmed().toStdString();
    if (p.vloeibaar)
        getal(edtDichtheid, QStringLiteral("Dichtheid"), p.dichtheid);
    p.etiket.perVolume = p.vloeibaar && chkPerVolume->isChecked();
    getal(edtGehalte, QStringLiteral("Gehalte"), p.etiket.gehalte);
    for (std::size_t e = 0; e < kAantalEtiketVelden; ++e)
        getal(edtEtiket[e], QLatin1String(EtiketInfo(e).naam), p.etiket.pct[e]);
    p.etiket.chelaat = edtChelaat->text().trimmed().toStdString();
    // A combo box without a choice gives -1; the clamp keeps the cast within the four units.
    p.prijs.eenheid = PrijsEenheid(std::clamp(cmbPrijsEenheid->currentIndex(), 0, 3));
    // Both amounts start at zero and are read when the unit calls for them. Going from "per
    // verpakking" to "geen prijs" thus gives 0 and 0, whatever text is still in the two fields.
    p.prijs.bedrag = 0;
    p.prijs.verpakking = 0;
    if (p.prijs.bekend())
        getal(edtPrijs, QStringLiteral("Prijs"), p.prijs.bedrag);
    if (p.prijs.eenheid == PrijsEenheid::PerVerpakking)
        getal(edtVerpakking, QStringLiteral("Verpakking"), p.prijs.verpakking);
    if (!fout.isEmpty()) {
        if (lMelden)
            ws.meldingenVan().fout(fout.toStdString());
        return std::nullopt;
    }
    return p;
}

void TfMeststoffen::werkAfleidingBij() {
    if (lVullen)
        return;
    // An unreadable number counts as a change too, so the table stays locked until the field is
    // corrected or the edit undone.
    const bool gewijzigd = Gewijzigd();
    btnOpslaan->setEnabled(gewijzigd || lNieuw);
    btnOngedaan->setEnabled(gewijzigd || lNieuw);
    // An edit not stored keeps its product: store it or undo it first.
    for (QWidget* w : std::initializer_list<QWidget*>{grdProducten, edtZoek, edtDatum})
        w->setEnabled(!gewijzigd && !lNieuw);
    // No product means either no chosen row or a field that isn't a number; the text tells the two
    // apart. Nothing is reported in a message box here, as this runs at every keystroke.
    const auto p = getoond(false);
    if (!p) {
        lblAfleiding->setText(gekozen() ? QStringLiteral("Een veld bevat geen getal.") : QString());
        return;
    }
    const Afleiding a = LeidAf(*p);
    QStringList t;
    if (a.KG > 0)
        t << QStringLiteral("Volgens het etiket: KG %1, SG %2")
                 .arg(CatalogusGetal(a.KG), CatalogusGetal(a.SG));
    for (const std::string& f : a.fouten)
        t << QString::fromStdString(f);
    for (const std::string& w : a.waarschuwingen)
        t << QString::fromStdString(w);
    lblAfleiding->setText(t.join(u'\n'));
    // Errors colour the whole text red, including the KG and SG line above them; warnings alone
    // keep the normal colour.
    lblAfleiding->setStyleSheet(a.fouten.empty() ? QString() : QStringLiteral("color: red;"));
}

// A new product counts as changed from the start, even with untouched fields. Otherwise the fields
// are compared with FOpgeslagen, so typing a value and then typing the old one back leaves no
// edit.
bool TfMeststoffen::Gewijzigd() const {
    if (lNieuw)
        return true;
    const auto p = getoond(false);
    return FOpgeslagen.has_value() && (!p || !(*p == *FOpgeslagen));
}

void TfMeststoffen::Ongedaan() {
    const CatalogusVersie* v = gekozen();
    // Cleared first, so that the baseline made in toonProduct is that of the existing row again
    // and not of a product numbered 0.
    lNieuw = false;
    if (v)
        toonProduct(v->product);
}

// The label, density and form of the chosen row stay as starting values; name, supplier and price
// are emptied. The row itself remains the current one, because getoond takes the compound from it.
bool TfMeststoffen::NieuwProduct() {
    const CatalogusVersie* v = gekozen();
    if (!v || !KeuzeRij(v->product.verbinding))
        return false;
    CatalogusProduct p = v->product;
    p.naam.clear();
    p.leverancier.clear();
    p.prijs = {};
    p.installatie = false;
    // Has to be set before toonProduct, whose baseline and button states depend on it.
    lNieuw = true;
    toonProduct(p);
    lNieuw = true;
    btnNieuw->setEnabled(false);
    btnOpslaan->setEnabled(true);
    btnOngedaan->setEnabled(true);
    edtNaam->setFocus();
    // Written after toonProduct, which fills this label with the derivation. The first change of a
    // field replaces the note by the derivation again.
    lblAfleiding->setText(
        QStringLiteral("Nieuw product met de verbinding van rij %1; het krijgt het volgende "
                       "rijnummer en is daarna te kiezen in de meststoffenselectie.")
            .arg(v->product.verbinding));
    return true;
}

// False means nothing was stored: no row, no change, an unreadable number or a refusal by the
// catalogue. In the last two cases the user gets a message, and the fields keep the input.
bool TfMeststoffen::Bewaar() {
    const CatalogusVersie* v = gekozen();
    if (!v || (!lNieuw && !Gewijzigd()))
        return false;
    const auto p = getoond(true);
    if (!p)
        return false;
    const QDate vanaf = edtDatum->date();
    QString fout;
    std::vector<std::string> waarschuwingen;
    bool ok = false;
    if (lNieuw) {
        ok = VoegProductToe(ws.database(), *p, vanaf, fout, &waarschuwingen).has_value();
    } else {
        // The version of that very date as read (the one shown when it is of that date).
        std::optional<CatalogusProduct> zoalsGelezen;
        // With a version valid from 1 March and the date field on 1 March, the product as read
        // goes along. With the field on 15 March the shown version is an earlier one, and
        // zoalsGelezen stays empty.
        if (v->vanaf == vanaf)
            zoalsGelezen = v->product;
        ok = BewaarVersie(ws.database(), *p, vanaf, zoalsGelezen, fout, &waarschuwingen);
    }
    if (!ok) {
        ws.meldingenVan().fout(fout.toStdString());
        return false;
    }
    ws.VergeetProducten();
    // Warnings come after a successful store and don't undo it, so they are told together in one
    // message.
    if (!waarschuwingen.empty()) {
        std::string t;
        for (const std::string& w : waarschuwingen)
            t += (t.empty() ? "" : "\n") + w;
        ws.meldingenVan().waarschuwing(t);
    }
    lNieuw = false;
    // Laad chooses the number that was current, so after adding a product the row it was derived
    // from is selected again. Its result doesn't change the answer, since the store has already
    // succeeded. v must not be used after this call.
    Laad();
    return true;
}

// Escape, the close button of the window and "Sluiten" all arrive here, so the question about an
// unsaved edit can't be passed by. No is the default answer and keeps the window open.
void TfMeststoffen::reject() {
    if (Gewijzigd() && ws.meldingenVan().vraag("De wijziging is niet opgeslagen. Wilt u die vergeten?",
                                               "Meststoffen en prijzen", MeldKnoppen::YesNo,
                                               MeldAntwoord::No) != MeldAntwoord::Yes)
        return;
    QDialog::reject();
}
