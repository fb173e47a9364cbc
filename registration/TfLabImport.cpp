/*
 * Reads a table of laboratory analyses from a file or the clipboard, lets the user correct which
 * column means what, and shows the converted samples before anything is stored. Reading fills
 * FTabel and ends in KiesProfiel, which lays out the column map; Vernieuw turns FTabel, that map,
 * the crop and the laboratory into FVoorbeeld, and ToonVoorbeeld paints it. Storing and taking
 * over work from FVoorbeeld, not from the cells of the preview table, so a change in the map has
 * to pass through Vernieuw first. Failures are reported through ctx.meldingen.
 */
#include "TfLabImport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Database.h"
#include "Meldingen.h"

namespace {

constexpr int cToonMonsters = 1000;  // rows of the preview table
constexpr int cToonMeldingen = 2000; // lines of the message list

// An empty form reads as "zelf", another one gets "als " in front, so NO3 shows as "als NO3". The
// boxes keep the bare form as item data; this text is for display.
QString VormNaam(const QString& vorm) {
    return vorm.isEmpty() ? QStringLiteral("zelf") : QStringLiteral("als ") + vorm;
}

// Four decimals at most, with a decimal comma. Trailing zeros go first and then a bare point:
// 1.2500 becomes 1,25 and 3.0000 becomes 3. The test for the point ends the loop once it has gone,
// so 100.0000 stops at 100 and keeps its own zeros.
QString Kort(double x) {
    QString s = QString::number(x, 'f', 4);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s.replace(u'.', u',');
}

// Reading and storing show their progress after half a second and can be stopped; stopped,
// nothing is kept.
class Afbreekbaar {
public:
    Afbreekbaar(QWidget* ouder, const QString& tekst)
        : dlg(tekst, QStringLiteral("Afbreken"), 0, 1000, ouder) {
        dlg.setWindowTitle(QStringLiteral("Analyses inlezen"));
        // Once on screen, the dialog blocks the window it belongs to while the work goes on.
        dlg.setWindowModality(Qt::WindowModal);
        dlg.setMinimumDuration(500);
        // The first setValue starts the clock from which QProgressDialog measures its minimum
        // duration.
        dlg.setValue(0);
    }
    // The callback holds this object by pointer, so the object has to outlive the call it is
    // handed to. A false answer tells the worker that the user pressed Afbreken.
    LabVoortgang voortgang() {
        return [this](int iPromille) {
            // The range runs to 1000 but the value stops at 999: a QProgressDialog that reaches
            // its maximum resets and hides itself, while here the destructor is the end. A report
            // of 1000 therefore shows as 999, one of -5 as 0.
            dlg.setValue(std::clamp(iPromille, 0, 999));
            // Pending events are handled here, so that a click on Afbreken is seen before
            // wasCanceled is asked.
            QCoreApplication::processEvents();
            return !dlg.wasCanceled();
        };
    }

private:
    QProgressDialog dlg;
};

} // namespace

TfLabImport::TfLabImport(RegistratieContext c, NeemOver neemOver, QWidget* parent)
    : QDialog(parent), ctx(std::move(c)), FNeemOver(std::move(neemOver)) {
    setObjectName(QStringLiteral("FLabImport"));
    setWindowTitle(QStringLiteral("Analyses inlezen van laboratorium"));
    // The default source. btnPlakken calls whatever klembord holds at the moment of the click, so
    // it can be replaced after construction.
    klembord = [] { return QApplication::clipboard()->text(); };

    auto* lay = new QVBoxLayout(this);
    auto* bron = new QHBoxLayout;
    btnBestand = new QPushButton(QStringLiteral("&Bestand..."), this);
    btnPlakken = new QPushButton(QStringLiteral("&Plakken van klembord"), this);
    lblBron = new QLabel(
        QStringLiteral("Kies een bestand van het laboratorium (CSV of xlsx) of plak een tabel."), this);
    cmbBlad = new QComboBox(this);
    cmbBlad->setObjectName(QStringLiteral("cmbBlad"));
    // Opened by LeesBestand when the file has more than one sheet.
    cmbBlad->setEnabled(false);
    bron->addWidget(btnBestand);
    bron->addWidget(btnPlakken);
    bron->addWidget(lblBron, 1);
    bron->addWidget(new QLabel(QStringLiteral("Werkblad:"), this));
    bron->addWidget(cmbBlad);
    lay->addLayout(bron);

    auto* keuze = new QHBoxLayout;
    cmbProfiel = new QComboBox(this);
    cmbProfiel->setObjectName(QStringLiteral("cmbProfiel"));
    cmbProfiel->setMinimumContentsLength(18);
    cmbGewas = new QComboBox(this);
    cmbGewas->setObjectName(QStringLiteral("cmbGewas"));
    cmbGewas->setMinimumContentsLength(16);
    edtLaboratorium = new QLineEdit(this);
    edtLaboratorium->setObjectName(QStringLiteral("edtLaboratorium"));
    edtLaboratorium->setMaxLength(60);
    keuze->addWidget(new QLabel(QStringLiteral("Profiel:"), this));
    keuze->addWidget(cmbProfiel);
    keuze->addWidget(new QLabel(QStringLiteral("Laboratorium:"), this));
    keuze->addWidget(edtLaboratorium);
    keuze->addWidget(new QLabel(QStringLiteral("Gewas:"), this));
    keuze->addWidget(cmbGewas);
    keuze->addStretch();
    lay->addLayout(keuze);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    // Column 0 holds the heading as an item, columns 1 to 3 hold combo boxes as cell widgets.
    // VulEenheden and Koppelingen address them by these numbers, so the order here and the numbers
    // used there belong together.
    tblKoppeling = new QTableWidget(0, 4, splitter);
    tblKoppeling->setObjectName(QStringLiteral("tblKoppeling"));
    tblKoppeling->setHorizontalHeaderLabels({QStringLiteral("Kolom in het bestand"),
                                             QStringLiteral("Koppelen aan"), QStringLiteral("Vorm"),
                                             QStringLiteral("Eenheid")});
    tblKoppeling->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tblVoorbeeld = new QTableWidget(0, 0, splitter);
    tblVoorbeeld->setObjectName(QStringLiteral("tblVoorbeeld"));
    tblVoorbeeld->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblVoorbeeld->setSelectionBehavior(QAbstractItemView::SelectRows);
    // GekozenMonster takes the current row as the sample to hand over, hence one whole row at a
    // time.
    tblVoorbeeld->setSelectionMode(QAbstractItemView::SingleSelection);
    memMeldingen = new QPlainTextEdit(splitter);
    memMeldingen->setObjectName(QStringLiteral("memMeldingen"));
    memMeldingen->setReadOnly(true);
    lay->addWidget(splitter, 1);

    auto* band = new QHBoxLayout;
    edtProfielNaam = new QLineEdit(this);
    edtProfielNaam->setObjectName(QStringLiteral("edtProfielNaam"));
    edtProfielNaam->setPlaceholderText(QStringLiteral("naam van het profiel"));
    edtProfielNaam->setMaxLength(60);
    edtProfielNaam->setMinimumWidth(
        edtProfielNaam->fontMetrics().horizontalAdvance(QStringLiteral("naam van het profiel")) + 24);
    btnProfielBewaren = new QPushButton(QStringLiteral("Profiel be&waren"), this);
    chkVervang = new QCheckBox(QStringLiteral("Monsters die al in het register staan &vervangen"), this);
    btnImporteren = new QPushButton(QStringLiteral("&Opslaan in register"), this);
    btnF3Bron = new QPushButton(QStringLiteral("Naar F3 &bronwater"), this);
    btnF3Oppervlakte = new QPushButton(QStringLiteral("Naar F3 &oppervlaktewater"), this);
    btnF4 = new QPushButton(QStringLiteral("Naar F&4"), this);
    btnOngedaan = new QPushButton(QStringLiteral("&Laatste import ongedaan maken"), this);
    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    band->addWidget(edtProfielNaam);
    band->addWidget(btnProfielBewaren);
    band->addWidget(chkVervang);
    band->addStretch();
    for (QPushButton* b : {btnImporteren, btnF3Bron, btnF3Oppervlakte, btnF4, btnOngedaan, btnSluiten}) {
        // A push button in a QDialog is auto-default, and Enter in one of the line edits would
        // press it. With that switched off, here and for the three buttons below, Enter merely
        // ends the editing.
        b->setAutoDefault(false);
        band->addWidget(b);
    }
    for (QPushButton* b : {btnBestand, btnPlakken, btnProfielBewaren})
        b->setAutoDefault(false);
    lay->addLayout(band);
    // Without a take-over function there is nowhere to send a sample, so the three buttons
    // disappear instead of doing nothing.
    for (QPushButton* b : {btnF3Bron, btnF3Oppervlakte, btnF4})
        b->setVisible(static_cast<bool>(FNeemOver));
    resize(1150, 680);

    // The crops of the register; the active one first chosen.
    if (const auto rijen =
            ctx.db.leesRijen(QStringLiteral("SELECT Gewasnaam FROM Gewas ORDER BY upper(Gewasnaam)"))) {
        for (const QSqlRecord& r : *rijen)
            cmbGewas->addItem(r.value(0).toString().trimmed().toUpper());
    } else {
        ctx.meldingen.fout(ctx.db.foutmelding().toStdString());
    }
    // Both sides are trimmed and in capitals, because findText compares exactly. An active crop
    // that is not in the list gives -1, which max turns into the first entry.
    cmbGewas->setCurrentIndex(std::max(0, cmbGewas->findText(ctx.sActiefGewas.trimmed().toUpper())));
    VulProfielen();

    connect(btnBestand, &QPushButton::clicked, this, [this] {
        const QString pad = kiesBestand
                                ? kiesBestand()
                                : QFileDialog::getOpenFileName(
                                      this, QStringLiteral("Bestand van het laboratorium"), QString(),
                                      QStringLiteral("Analyses (*.csv *.txt *.xlsx);;Alle bestanden (*)"));
        // An empty path means that nothing was chosen, and the present table stays. LeesBestand
        // reports its own failures, so its result is not needed here.
        if (!pad.isEmpty())
            LeesBestand(pad);
    });
    connect(btnPlakken, &QPushButton::clicked, this, [this] { LeesKlembord(klembord()); });
    // Another sheet means reading the same file again; LeesBestand sees that the path is unchanged
    // and takes the sheet from this box. activated comes from the user alone, so filling the box
    // in LeesBestand does not start another read. After a paste sPad is empty and nothing happens.
    connect(cmbBlad, &QComboBox::activated, this, [this] {
        if (!sPad.isEmpty())
            LeesBestand(sPad);
    });
    // Again activated, because KiesProfiel sets the index of this same box itself.
    connect(cmbProfiel, &QComboBox::activated, this,
            [this] { KiesProfiel(cmbProfiel->currentData().toString()); });
    // Connected after the crops were added and the active one chosen, so the filling above does
    // not run Vernieuw. currentIndexChanged also answers a crop set from code.
    connect(cmbGewas, &QComboBox::currentIndexChanged, this, [this] { Vernieuw(); });
    connect(edtLaboratorium, &QLineEdit::editingFinished, this, [this] { Vernieuw(); });
    connect(btnProfielBewaren, &QPushButton::clicked, this, &TfLabImport::BewaarProfielClick);
    connect(btnImporteren, &QPushButton::clicked, this, &TfLabImport::ImporteerClick);
    connect(btnF3Bron, &QPushButton::clicked, this, [this] { NeemOverClick(LabDoel::F3Bron); });
    connect(btnF3Oppervlakte, &QPushButton::clicked, this, [this] { NeemOverClick(LabDoel::F3Oppervlakte); });
    connect(btnF4, &QPushButton::clicked, this, [this] { NeemOverClick(LabDoel::F4); });
    connect(btnOngedaan, &QPushButton::clicked, this, &TfLabImport::OngedaanClick);
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);
    // There is no table yet: this sets up the headings and disables the buttons that need one.
    ToonVoorbeeld();
}

void TfLabImport::VulProfielen() {
    // The list is rebuilt without losing the choice: the name is remembered before clear and
    // looked up afterwards. A profile that has disappeared gives -1 and falls back to entry 0, the
    // proposal.
    const QString huidig = cmbProfiel->currentData().toString();
    cmbProfiel->clear();
    // The empty data marks the proposal; KiesProfiel and KeuzeVoorBestand test for it.
    cmbProfiel->addItem(QStringLiteral("(voorstel uit de kolomnamen)"), QString());
    QString fout;
    if (const auto namen = LabProfielNamen(ctx.db, &fout)) {
        for (const QString& n : *namen)
            cmbProfiel->addItem(n, n);
    } else {
        ctx.meldingen.fout(fout.toStdString());
    }
    cmbProfiel->setCurrentIndex(std::max(0, cmbProfiel->findData(huidig)));
}

bool TfLabImport::LeesBestand(const QString& pad) {
    // Read into a local table: when reading fails or is stopped, FTabel, sPad and the map on
    // screen stay as they were.
    LabTabel t;
    QString fout;
    bool ok = false;
    {
        // The inner block takes the progress dialog away before a message can appear.
        Afbreekbaar voortgang(this, QStringLiteral("Het bestand wordt gelezen..."));
        // The box still lists the sheets of the previous source. Its text counts when that same
        // file is read again; for another path an empty name goes along. This has to happen before
        // cmbBlad is cleared below.
        const QString blad = sPad == pad ? cmbBlad->currentText() : QString();
        ok = LeesLabBestand(pad, blad, t, fout, voortgang.voortgang());
    }
    if (!ok) {
        ctx.meldingen.fout(fout.toStdString());
        return false;
    }
    FTabel = std::move(t);
    lTabel = true;
    sPad = pad;
    sBestand = QFileInfo(pad).fileName();
    lblBron->setText(QStringLiteral("%1: %2 regels").arg(sBestand).arg(FTabel.rijen.size()));
    cmbBlad->clear();
    cmbBlad->addItems(FTabel.bladen);
    // The name comes from the table itself, so the box also shows the right sheet when none was
    // asked for.
    cmbBlad->setCurrentText(FTabel.sBlad);
    cmbBlad->setEnabled(FTabel.bladen.size() > 1);
    // Comes last, because it builds the map from FTabel and then the preview.
    KiesProfiel(KeuzeVoorBestand());
    return true;
}

bool TfLabImport::LeesKlembord(const QString& tekst) {
    LabTabel t;
    QString fout;
    if (!LeesLabKlembord(tekst, t, fout)) {
        ctx.meldingen.fout(fout.toStdString());
        return false;
    }
    FTabel = std::move(t);
    lTabel = true;
    // Without a path the sheet box has no file to reread, and a later read of the previous file
    // starts without a sheet name.
    sPad.clear();
    // Goes along to SlaLabImportOp as the name of the source.
    sBestand = QStringLiteral("klembord");
    lblBron->setText(QStringLiteral("Klembord: %1 regels").arg(FTabel.rijen.size()));
    cmbBlad->clear();
    cmbBlad->setEnabled(false);
    KiesProfiel(KeuzeVoorBestand());
    return true;
}

QString TfLabImport::KeuzeVoorBestand() {
    // A profile chosen stays; otherwise the one profile that knows every column of this file.
    const QString gekozen = cmbProfiel->currentData().toString();
    // An empty answer makes KiesProfiel use the proposal.
    return gekozen.isEmpty() ? PassendLabProfiel(ctx.db, FTabel) : gekozen;
}

// The map is filled in one of three ways: the proposal for an empty name, the stored profile
// fitted to this table, or the proposal again when the profile cannot be read. Each way ends in
// one Vernieuw, after the map is complete. Before a table has been read, just the box changes.
void TfLabImport::KiesProfiel(const QString& naam) {
    cmbProfiel->setCurrentIndex(std::max(0, cmbProfiel->findData(naam)));
    if (!lTabel)
        return;
    if (naam.isEmpty()) {
        ToonKoppelingen(StelLabProfielVoor(FTabel).kolommen);
        Vernieuw();
        return;
    }
    QString fout;
    const auto p = LeesLabProfiel(ctx.db, naam, fout);
    if (!p) {
        ctx.meldingen.fout(fout.toStdString());
        // Entry 0, so that the box agrees with the proposal now shown and the next file does not
        // ask for the unreadable profile again.
        cmbProfiel->setCurrentIndex(0);
        ToonKoppelingen(StelLabProfielVoor(FTabel).kolommen);
    } else {
        edtProfielNaam->setText(p->naam);
        // A profile without a laboratory leaves what the user typed.
        if (!p->laboratorium.isEmpty())
            edtLaboratorium->setText(p->laboratorium);
        ToonKoppelingen(PasLabProfielToe(*p, FTabel));
    }
    Vernieuw();
}

void TfLabImport::ToonKoppelingen(const std::vector<LabKoppeling>& koppelingen) {
    // Vernieuw returns at once while this is set, since a table with half its rows filled would
    // give a map that nobody chose.
    lBezig = true;
    // Down to zero first, so that the old boxes and their connections go with their rows and each
    // row starts with new ones.
    tblKoppeling->setRowCount(0);
    tblKoppeling->setRowCount(static_cast<int>(koppelingen.size()));
    for (int i = 0; i < static_cast<int>(koppelingen.size()); ++i) {
        const LabKoppeling& k = koppelingen[size_t(i)];
        auto* kop = new QTableWidgetItem(k.kop);
        // Koppelingen reads the heading back from this item, so it must not be edited.
        kop->setFlags(kop->flags() & ~Qt::ItemIsEditable);
        tblKoppeling->setItem(i, 0, kop);
        auto* doel = new QComboBox(tblKoppeling);
        doel->addItem(QStringLiteral("(niet inlezen)"), QString());
        for (const QString& d : LabDoelen())
            doel->addItem(LabDoelNaam(d), d);
        // A target that LabDoelen does not offer becomes "(niet inlezen)".
        doel->setCurrentIndex(std::max(0, doel->findData(k.doel)));
        auto* vorm = new QComboBox(tblKoppeling);
        auto* eenheid = new QComboBox(tblKoppeling);
        tblKoppeling->setCellWidget(i, 1, doel);
        tblKoppeling->setCellWidget(i, 2, vorm);
        tblKoppeling->setCellWidget(i, 3, eenheid);
        // Two passes, because each list depends on the choice before it: the first fills the forms
        // for the target, then the form is chosen, and the second fills the units that belong to
        // that form. With one pass the units would be those of the first form, and a unit that
        // exists for k.vorm alone could not be found.
        VulEenheden(i);
        vorm->setCurrentIndex(std::max(0, vorm->findData(k.vorm)));
        VulEenheden(i);
        eenheid->setCurrentIndex(std::max(0, eenheid->findData(k.eenheid)));
        // The row number is captured by value. It stays right because this method rebuilds the
        // rows as a whole and nothing here moves them.
        connect(doel, &QComboBox::activated, this, [this, i] {
            VulEenheden(i);
            Vernieuw();
        });
        connect(vorm, &QComboBox::activated, this, [this, i] {
            VulEenheden(i);
            Vernieuw();
        });
        // No list depends on the unit, so a new preview is enough.
        connect(eenheid, &QComboBox::activated, this, [this] { Vernieuw(); });
    }
    tblKoppeling->resizeColumnsToContents();
    lBezig = false;
}

// Refills form and unit of one row for its target, keeping a choice that still occurs in the new
// list and otherwise taking the first entry. The three boxes must be in place already, and the
// preview is left to the caller.
void TfLabImport::VulEenheden(int iRij) {
    auto* doel = qobject_cast<QComboBox*>(tblKoppeling->cellWidget(iRij, 1));
    auto* vorm = qobject_cast<QComboBox*>(tblKoppeling->cellWidget(iRij, 2));
    auto* eenheid = qobject_cast<QComboBox*>(tblKoppeling->cellWidget(iRij, 3));
    if (!doel || !vorm || !eenheid)
        return;
    const std::string d = doel->currentData().toString().toStdString();
    // Both choices are remembered before clear, which drops the current data.
    const QString vormNu = vorm->currentData().toString();
    const QString eenheidNu = eenheid->currentData().toString();
    vorm->clear();
    eenheid->clear();
    // For a target that ZoekLabElement does not know, both boxes stay empty and disabled, and
    // Koppelingen then gives empty strings for form and unit.
    const bool lElement = ZoekLabElement(d) != nullptr;
    vorm->setEnabled(lElement);
    eenheid->setEnabled(lElement && d != "PH");
    if (!lElement)
        return;
    for (const std::string& v : LabVormen(d))
        vorm->addItem(VormNaam(QString::fromStdString(v)), QString::fromStdString(v));
    vorm->setCurrentIndex(std::max(0, vorm->findData(vormNu)));
    // PH gets no "(onbekend)" and its box is disabled, so the user cannot choose a unit for it.
    // For the other elements the empty data of this entry says that the unit is not known.
    if (d != "PH")
        eenheid->addItem(QStringLiteral("(onbekend)"), QString());
    // The units follow the form set just above, so this order matters. Empty units are left out,
    // since empty data already means "(onbekend)".
    for (const std::string& e : LabEenheden(d, vorm->currentData().toString().toStdString()))
        if (!e.empty())
            eenheid->addItem(QString::fromStdString(e), QString::fromStdString(e));
    eenheid->setCurrentIndex(std::max(0, eenheid->findData(eenheidNu)));
}

// The widgets are where the corrected map lives, so it is read from them afresh at each call. A
// column that is not read in comes along with an empty target, which keeps one entry per row in
// the order of the table.
std::vector<LabKoppeling> TfLabImport::Koppelingen() const {
    std::vector<LabKoppeling> k;
    for (int i = 0; i < tblKoppeling->rowCount(); ++i) {
        const auto* doel = qobject_cast<QComboBox*>(tblKoppeling->cellWidget(i, 1));
        const auto* vorm = qobject_cast<QComboBox*>(tblKoppeling->cellWidget(i, 2));
        const auto* eenheid = qobject_cast<QComboBox*>(tblKoppeling->cellWidget(i, 3));
        k.push_back({tblKoppeling->item(i, 0) ? tblKoppeling->item(i, 0)->text() : QString(),
                     doel ? doel->currentData().toString() : QString(),
                     vorm ? vorm->currentData().toString() : QString(),
                     eenheid ? eenheid->currentData().toString() : QString()});
    }
    return k;
}

void TfLabImport::Vernieuw() {
    if (lBezig)
        return;
    // Without a table the preview is emptied, and ToonVoorbeeld then disables the buttons.
    if (!lTabel) {
        FVoorbeeld = LabVoorbeeld{};
    } else if (FTabel.rijen.size() < 2000) {
        // No dialog below 2000 rows: 1999 are converted straight away, 2000 go through the branch
        // with progress.
        FVoorbeeld =
            MaakLabVoorbeeld(ctx.db, FTabel, Koppelingen(), cmbGewas->currentText(), edtLaboratorium->text());
    } else {
        // A large file takes seconds: the window shows progress and the user may stop.
        Afbreekbaar voortgang(this, QStringLiteral("De analyses worden omgerekend..."));
        FVoorbeeld = MaakLabVoorbeeld(ctx.db, FTabel, Koppelingen(), cmbGewas->currentText(),
                                      edtLaboratorium->text(), voortgang.voortgang());
    }
    ToonVoorbeeld();
}

void TfLabImport::ToonVoorbeeld() {
    const LabVoorbeeld& v = FVoorbeeld;
    // The elements the file gives, in the register's order.
    QStringList elementen;
    // The outer loop runs over LabElementen, so the columns keep that order whatever the order in
    // the file. The break adds an element once, at the first sample that has it; an element
    // without a value in this table gets no column.
    for (const LabElement& e : LabElementen())
        for (const LabMonster& m : v.monsters)
            if (m.waarde(QString::fromLatin1(e.sleutel))) {
                elementen << QString::fromLatin1(e.sleutel);
                break;
            }
    QStringList koppen{QStringLiteral("Regel"),          QStringLiteral("Monster"),
                       QStringLiteral("Datum"),          QStringLiteral("Soort"),
                       QStringLiteral("Status"),         QStringLiteral("Kationen\nmeq/l"),
                       QStringLiteral("Anionen\nmeq/l"), QStringLiteral("Verschil\n%")};
    for (const QString& e : elementen) {
        const LabElement* el = ZoekLabElement(e.toStdString());
        // An element with an empty unit shows "-", so its heading keeps two lines.
        koppen << QStringLiteral("%1\n%2").arg(
            QString::fromUtf8(el->naam), *el->eenheid ? QString::fromUtf8(el->eenheid) : QStringLiteral("-"));
    }
    // clear also removes the headings, so they are set again after the column count.
    tblVoorbeeld->clear();
    tblVoorbeeld->setColumnCount(koppen.size());
    tblVoorbeeld->setHorizontalHeaderLabels(koppen);
    // A table of a hundred thousand rows would hold the window for seconds: the first rows are shown,
    // every sample counts and every message is listed.
    const int nTonen = std::min(static_cast<int>(v.monsters.size()), cToonMonsters);
    tblVoorbeeld->setRowCount(nTonen);
    const QColor rood(0xB0, 0x00, 0x00), oranje(0xB0, 0x60, 0x00), grijs(0x70, 0x70, 0x70);
    for (int r = 0; r < nTonen; ++r) {
        const LabMonster& m = v.monsters[size_t(r)];
        // The first condition that holds decides: a refused sample that is also in the register
        // reads "geweigerd", and a sample of another kind than Drain reads "niet voor register"
        // even when it has warnings. Those warnings still reach the tooltip.
        const QString status = m.geweigerd()                 ? QStringLiteral("geweigerd")
                               : m.lDubbel                   ? QStringLiteral("al in register")
                               : m.soort != LabSoort::Drain  ? QStringLiteral("niet voor register")
                               : !m.waarschuwingen.isEmpty() ? QStringLiteral("let op")
                                                             : QStringLiteral("goed");
        // Eight fixed cells in the order of koppen. The tests on k below count on these positions:
        // 4 is the status, 5 and higher are figures, 7 is the difference.
        QStringList cellen{QString::number(m.iRegel),
                           m.sMonster,
                           m.datum.isValid() ? m.datum.toString(QStringLiteral("dd-MM-yyyy"))
                                             : QStringLiteral("?"),
                           LabSoortNaam(m.soort),
                           status,
                           Kort(m.balans.dKationen),
                           Kort(m.balans.dAnionen),
                           QString::number(m.balans.dVerschilProcent, 'f', 1).replace(u'.', u',')};
        for (const QString& e : elementen) {
            QString cel;
            // The text as read, then the converted value: 12,5 without a unit that converts to 3
            // gives "12,5 → 3", where simplified takes out the double space. The loop does not
            // stop at a match, so of two values with the same key the later one is shown.
            for (const LabWaarde& w : m.waarden)
                if (w.sleutel == e)
                    cel = QStringLiteral("%1 %2 → %3").arg(w.tekst, w.eenheid, Kort(w.dWaarde)).simplified();
            cellen << cel;
        }
        for (int k = 0; k < cellen.size(); ++k) {
            auto* item = new QTableWidgetItem(cellen[k]);
            if (k >= 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Red and grey colour the whole row, orange just the cell that needs attention: the
            // difference when the balance warns, the status when there are warnings. Refusal goes
            // before the register and the kind, as in the status text.
            if (m.geweigerd())
                item->setForeground(rood);
            else if (m.lDubbel || m.soort != LabSoort::Drain)
                item->setForeground(grijs);
            else if ((k == 7 && m.balans.lWaarschuwing) || (k == 4 && !m.waarschuwingen.isEmpty()))
                item->setForeground(oranje);
            // Set on each cell of the row, so the reason is found wherever the mouse is.
            QStringList tip = m.fouten + m.waarschuwingen;
            if (!tip.isEmpty())
                item->setToolTip(tip.join(u'\n'));
            tblVoorbeeld->setItem(r, k, item);
        }
    }
    tblVoorbeeld->resizeColumnsToContents();
    QStringList meldingen;
    // The general fault comes first, then the messages about columns, then those per sample.
    if (!v.fout.isEmpty())
        meldingen << v.fout;
    meldingen << v.kolomMeldingen;
    int nMeldingen = 0;
    for (const LabMonster& m : v.monsters)
        nMeldingen += static_cast<int>(m.fouten.size() + m.waarschuwingen.size());
    for (const LabMonster& m : v.monsters) {
        if (meldingen.size() >= cToonMeldingen) {
            meldingen << QStringLiteral("... en nog %1 meldingen.").arg(nMeldingen - cToonMeldingen);
            break;
        }
        meldingen << m.fouten << m.waarschuwingen;
    }
    if (nTonen < static_cast<int>(v.monsters.size()))
        meldingen << QStringLiteral(
                         "Het voorbeeld toont de eerste %1 van %2 monsters; alle monsters worden opgeslagen.")
                         .arg(nTonen)
                         .arg(v.monsters.size());
    // A summary over the complete preview, not over the rows shown.
    if (lTabel && v.fout.isEmpty())
        meldingen << QStringLiteral("%1 monsters, %2 geweigerd, %3 al in het register.")
                         .arg(v.monsters.size())
                         .arg(v.aantalGeweigerd())
                         .arg(v.aantalDubbel());
    memMeldingen->setPlainText(meldingen.join(u'\n'));
    // Refused samples do not close the buttons: ImporteerClick leaves them out of its count and
    // NeemOverClick turns them down. A profile needs just a table, so its map can be kept even
    // when the preview has a fault.
    const bool lBruikbaar = lTabel && v.fout.isEmpty() && !v.monsters.empty();
    btnImporteren->setEnabled(lBruikbaar);
    for (QPushButton* b : {btnF3Bron, btnF3Oppervlakte, btnF4})
        b->setEnabled(lBruikbaar);
    btnProfielBewaren->setEnabled(lTabel);
}

void TfLabImport::BewaarProfielClick() {
    LabProfiel p;
    p.naam = edtProfielNaam->text().trimmed();
    p.laboratorium = edtLaboratorium->text().trimmed();
    // The map as corrected on screen, not the profile as it was loaded.
    p.kolommen = Koppelingen();
    QString fout;
    if (!BewaarLabProfiel(ctx.db, p, ctx.vandaag(), fout)) {
        ctx.meldingen.fout(fout.toStdString());
        return;
    }
    VulProfielen();
    // VulProfielen restores the earlier choice, so the saved name is selected afterwards. Setting
    // the index from code does not emit activated, and the map stays as it is.
    cmbProfiel->setCurrentIndex(std::max(0, cmbProfiel->findData(p.naam)));
    ctx.meldingen.informatie(QStringLiteral("Het profiel \"%1\" is bewaard.").arg(p.naam).toStdString());
}

void TfLabImport::ImporteerClick() {
    Vernieuw(); // the register as it is now
    const LabVoorbeeld& v = FVoorbeeld;
    if (!v.fout.isEmpty()) {
        ctx.meldingen.fout(v.fout.toStdString());
        return;
    }
    // Counts accepted drain samples; one already in the register counts when chkVervang is ticked.
    // Of ten accepted drain samples with two already present the question names 8, or 10 with the
    // tick.
    const int nDrain =
        static_cast<int>(std::count_if(v.monsters.begin(), v.monsters.end(), [&](const LabMonster& m) {
            return !m.geweigerd() && m.soort == LabSoort::Drain && (!m.lDubbel || chkVervang->isChecked());
        }));
    const QString vraag =
        QStringLiteral("Wilt u %1 drainanalyses opslaan in het register van %2?%3")
            .arg(nDrain)
            .arg(v.sGewas,
                 v.aantalDubbel() && chkVervang->isChecked()
                     ? QStringLiteral("\n%1 analyses in het register worden vervangen.").arg(v.aantalDubbel())
                     : QString());
    // No is the default, so a stray Enter stores nothing.
    if (ctx.meldingen.toon({vraag.toStdString(), "Vraag", MeldIcoon::Vraag, MeldKnoppen::YesNo,
                            MeldAntwoord::No}) != MeldAntwoord::Yes)
        return;
    LabOpslag uit;
    QString fout;
    bool ok = false;
    {
        Afbreekbaar voortgang(this, QStringLiteral("De analyses worden opgeslagen..."));
        // The moment of the import joins the date from ctx to the time of the clock.
        ok =
            SlaLabImportOp(ctx.db, v, chkVervang->isChecked(), sBestand, cmbProfiel->currentData().toString(),
                           QDateTime(ctx.vandaag(), QTime::currentTime()), uit, fout, voortgang.voortgang());
    }
    if (!ok) {
        ctx.meldingen.fout(fout.toStdString());
        return;
    }
    ctx.meldingen.informatie(uit.Samenvatting().toStdString());
    // The register has changed, so the statuses are worked out anew. v refers to FVoorbeeld and
    // shows the new preview from here on.
    Vernieuw();
}

// The row number is the index in FVoorbeeld.monsters, as ToonVoorbeeld fills the rows in that
// order and sorting stays off. The pointer lasts until Vernieuw replaces FVoorbeeld. With no row
// chosen, a single sample is taken without asking; otherwise the user gets a message and the
// caller nullptr.
const LabMonster* TfLabImport::GekozenMonster() {
    const int r = tblVoorbeeld->currentRow();
    if (r < 0 || r >= static_cast<int>(FVoorbeeld.monsters.size())) {
        if (FVoorbeeld.monsters.size() == 1)
            return &FVoorbeeld.monsters.front();
        ctx.meldingen.informatie("Kies eerst het monster in het voorbeeld.");
        return nullptr;
    }
    return &FVoorbeeld.monsters[size_t(r)];
}

void TfLabImport::NeemOverClick(LabDoel doel) {
    if (!FNeemOver)
        return;
    const LabMonster* m = GekozenMonster();
    if (!m)
        return;
    // A sample without a name is called by its line number.
    const QString sWie = m->sMonster.isEmpty() ? QStringLiteral("regel %1").arg(m->iRegel)
                                               : QStringLiteral("monster %1").arg(m->sMonster);
    if (m->geweigerd()) {
        ctx.meldingen.fout(QStringLiteral("Het %1 is geweigerd en kan niet worden overgenomen:\n%2")
                               .arg(sWie, m->fouten.join(u'\n'))
                               .toStdString());
        return;
    }
    const QString scherm = doel == LabDoel::F4       ? QStringLiteral("F4 (drainwater)")
                           : doel == LabDoel::F3Bron ? QStringLiteral("F3 (bron-/leidingwater)")
                                                     : QStringLiteral("F3 (oppervlaktewater)");
    // Handed to FNeemOver to be filled with what the sample did not hold; the names are listed in
    // the confirmation.
    QStringList ongewijzigd;
    const Bewaard b = FNeemOver(*m, doel, &ongewijzigd);
    // Another answer than Ja gives no message here.
    if (b == Bewaard::Ja)
        ctx.meldingen.informatie(QStringLiteral("De analyse van %1 staat nu in %2.%3")
                                     .arg(sWie, scherm,
                                          ongewijzigd.isEmpty()
                                              ? QString()
                                              : QStringLiteral("\nNiet in het monster, ongewijzigd: %1.")
                                                    .arg(ongewijzigd.join(QStringLiteral(", "))))
                                     .toStdString());
}

void TfLabImport::OngedaanClick() {
    QString fout;
    // An empty result has two meanings: with fout empty there is no import to undo, otherwise the
    // lookup failed.
    const auto laatste = LaatsteLabImport(ctx.db, &fout);
    if (!laatste) {
        if (fout.isEmpty())
            ctx.meldingen.informatie("Er is geen import om ongedaan te maken.");
        else
            ctx.meldingen.fout(fout.toStdString());
        return;
    }
    const QString vraag =
        QStringLiteral("Wilt u de import van %1 (%2, gewas %3, %4 analyses) ongedaan maken?%5")
            .arg(laatste->sTijdstip, laatste->sBestand, laatste->sGewas)
            .arg(laatste->iOpgeslagen)
            .arg(laatste->iVervangen
                     ? QStringLiteral("\nDe %1 vervangen analyses komen terug.").arg(laatste->iVervangen)
                     : QString());
    if (ctx.meldingen.toon({vraag.toStdString(), "Vraag", MeldIcoon::Vraag, MeldKnoppen::YesNo,
                            MeldAntwoord::No}) != MeldAntwoord::Yes)
        return;
    // The number comes from the import named in the question, so what is undone is what the user
    // confirmed.
    if (!MaakLabImportOngedaan(ctx.db, laatste->iNummer, ctx.vandaag(), fout)) {
        ctx.meldingen.fout(fout.toStdString());
        return;
    }
    ctx.meldingen.informatie("De import is ongedaan gemaakt.");
    // The statuses depend on the register, so the preview is built again; without a table it stays
    // empty.
    Vernieuw();
}
