/*
 * Edits the target figures in a grid of fields and derives two values from them: nitrate and the
 * target EC. The fields are the working copy, while opgeslagen holds the figures as last taken
 * from the database; Bewaar compares the two and writes when they differ. Leaving a field saves
 * straight away, and printing and closing first confirm the field in use and then save. When the
 * store reports a conflict, the user chooses between the stored figures and further editing.
 */
#include "TfStreefcijfers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Database.h"
#include "Meldingen.h"
#include "TcxControls.h"

TfStreefcijfers::TfStreefcijfers(const RegistratieContext& c, QWidget* parent)
    : QDialog(parent), ctx(c), db(ctx.db), meldingen(ctx.meldingen) {
    const QString& sActiefGewas = ctx.sActiefGewas;
    setObjectName(QStringLiteral("TfStreefcijfers"));
    setWindowTitle(QStringLiteral("Streefcijfers"));
    // Per field the column key, the object name and the label. The position matters as well: entry
    // 0 is the derived NO3, entries 0 to 7 go left and 8 to 14 right, and entries 0 to 8 are in
    // mmol/l. SI, at 8, therefore stands on the right with mmol/l.
    static const char* const kVelden[15][3] = {{"NO3", "dbNO3", "NO3-"},  {"H2PO4", "dbH2PO4", "H2PO4-"},
                                               {"SO4", "dbSO4", "SO4--"}, {"NH4", "NH4", "NH4+"},
                                               {"K", "dbK", "K+"},        {"CA", "dbCa", "Ca++"},
                                               {"MG", "dbMg", "Mg++"},    {"CL", "dbCl", "Cl-"},
                                               {"SI", "dbSi", "Si"},      {"FE", "dbFe", "Fe"},
                                               {"MN", "dbMn", "Mn"},      {"ZN", "dbZn", "Zn"},
                                               {"B", "dbB", "B"},         {"CU", "dbCu", "Cu"},
                                               {"MO", "dbMo", "Mo"}};
    auto* rooster = new QGridLayout;
    for (int i = 0; i < 15; ++i) {
        auto* e = new TcxCurrencyEdit(meldingen, this);
        e->setObjectName(QString::fromLatin1(kVelden[i][1]));
        e->setDisplayFormat(QStringLiteral("0.00"));
        auto* l = new QLabel(QString::fromLatin1(kVelden[i][2]), this);
        l->setBuddy(e);
        const int kolom = i < 8 ? 0 : 3; // macro ions left, trace elements right, each with its unit
        const int rij = i < 8 ? i : i - 8;
        rooster->addWidget(l, rij, kolom);
        rooster->addWidget(e, rij, kolom + 1);
        auto* eenheid = new QLabel(i < 9 ? QStringLiteral("mmol/l") : QStringLiteral("µmol/l"), this);
        eenheid->setObjectName(QStringLiteral("lblEenheid") + QString::fromLatin1(kVelden[i][0]));
        rooster->addWidget(eenheid, rij, kolom + 2);
        velden.insert(QString::fromLatin1(kVelden[i][0]), e);
        // NO3 gets no filter and no connections. Herbereken writes this field, so a connection
        // could make it call itself.
        if (i == 0) {
            e->setEnabled(false); // derived
            continue;
        }
        e->installEventFilter(this);
        // Leaving a field saves; a changed value merely updates the derived figures.
        connect(e, &TcxCurrencyEdit::verlaten, this, [this] { Bewaar(); });
        connect(e, &TcxCurrencyEdit::waardeGewijzigd, this, [this] { Herbereken(); });
    }
    // Made before the fields get their values below, as Herbereken writes to it.
    editStreefEC = new TcxCurrencyEdit(meldingen, this);
    editStreefEC->setObjectName(QStringLiteral("editStreefEC"));
    editStreefEC->setDisplayFormat(QStringLiteral("0.00;"));
    editStreefEC->setEnabled(false);
    // The derived figures are closed for input but must read as well as the rest: dark text on a
    // light field, not the style's grey on grey.
    setStyleSheet(QStringLiteral("TcxCurrencyEdit:disabled { color: #1a1a1a; background: #f4f4f4; }"));
    auto* lblEC = new QLabel(QStringLiteral("Streef-EC"), this);
    // Row 7 is free on the right, since entries 8 to 14 take rows 0 to 6.
    rooster->addWidget(lblEC, 7, 3);
    rooster->addWidget(editStreefEC, 7, 4);
    rooster->addWidget(new QLabel(QStringLiteral("mS/cm"), this), 7, 5);
    rooster->setColumnMinimumWidth(2, 16);

    auto* onder = new QHBoxLayout;
    onder->addWidget(new QLabel(QStringLiteral("Actief gewas:"), this));
    lblGewas = new QLabel(sActiefGewas, this);
    lblGewas->setObjectName(QStringLiteral("lblGewas"));
    onder->addWidget(lblGewas);
    onder->addStretch();
    btnPrinten = new QPushButton(QStringLiteral("&Printen"), this);
    btnPrinten->setObjectName(QStringLiteral("btnPrinten"));
    btnOpslaan = new QPushButton(QStringLiteral("Opslaan en Sluiten"), this);
    btnOpslaan->setObjectName(QStringLiteral("btnOpslaan"));
    btnOpslaan->setAutoDefault(false);
    btnPrinten->setAutoDefault(false);
    connect(btnOpslaan, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPrinten, &QPushButton::clicked, this, &TfStreefcijfers::PrintenClick);
    onder->addWidget(btnPrinten);
    onder->addWidget(btnOpslaan);

    auto* hoofd = new QVBoxLayout(this);
    hoofd->addLayout(rooster);
    hoofd->addLayout(onder);

    QString fout;
    // A failed read is reported and the window still opens, with what opgeslagen then holds.
    if (!LeesStreef(db, opgeslagen, fout))
        meldingen.fout(fout.toStdString());
    for (auto it = velden.cbegin(); it != velden.cend(); ++it)
        it.value()->setValue(opgeslagen.waarde(it.key()));
    Herbereken();
}

// This body runs before the base destructors, while velden still exists. A connection left in
// place could start Bewaar on a window half taken down.
TfStreefcijfers::~TfStreefcijfers() {
    // Hiding the window while it is destroyed takes the focus from a field; that is no edit.
    for (TcxCurrencyEdit* e : std::as_const(velden))
        disconnect(e, nullptr, this, nullptr);
}

Streefcijfers TfStreefcijfers::Scherm() const {
    Streefcijfers s;
    for (auto it = velden.cbegin(); it != velden.cend(); ++it)
        s.zet(it.key(), it.value()->value());
    // Set after the loop, when s holds the other figures; the value just read from the NO3 field
    // is overwritten.
    s.zet(QStringLiteral("NO3"), StreefNO3(s));
    return s;
}

void TfStreefcijfers::Herbereken() {
    const Streefcijfers s = Scherm();
    editStreefEC->setValue(StreefEC(s));
    velden.value(QStringLiteral("NO3"))->setValue(s.waarde(QStringLiteral("NO3")));
}

// True means that nothing is left to store. False stops PrintenClick and makes done ask, also
// after the user has reloaded the stored figures.
bool TfStreefcijfers::Bewaar() {
    Herbereken();
    Streefcijfers s = Scherm();
    // The stored set gets the same derivation as the screen, so a stored NO3 that differs from it
    // is no edit. With 12.0 stored and 12.3 derived, both sides hold 12.3 and nothing is written.
    Streefcijfers afgeleid = opgeslagen;
    afgeleid.zet(QStringLiteral("NO3"), StreefNO3(afgeleid));
    if (s.w == afgeleid.w)
        return true; // nothing edited: nothing written
    QString fout;
    bool lConflict = false;
    Streefcijfers nu;
    // opgeslagen goes along as the figures the edit started from. lConflict separates a clash from
    // another fault, and nu brings the figures to reload.
    if (!BewaarStreef(db, s, opgeslagen, fout, &lConflict, &nu)) {
        if (!lConflict) {
            meldingen.fout(fout.toStdString());
            return false;
        }
        // Both values are shown; the user takes the stored figures or goes on editing.
        if (meldingen.vraag((fout + QStringLiteral("\n\nWilt u de streefcijfers opnieuw laden? Uw wijziging vervalt "
                                                   "dan; kies Nee om verder te bewerken."))
                                .toStdString(),
                            "Waarschuwing", MeldKnoppen::YesNo, MeldAntwoord::Yes) == MeldAntwoord::Yes) {
            // The baseline and the fields both take nu; against the old baseline the reloaded
            // figures would look like an edit at the next Bewaar.
            opgeslagen = nu;
            for (auto it = velden.cbegin(); it != velden.cend(); ++it)
                it.value()->setValue(opgeslagen.waarde(it.key()));
            Herbereken();
        }
        return false;
    }
    LeesStreef(db, opgeslagen, fout, false); // with what another workstation stored meanwhile
    // The fields follow the baseline, otherwise a figure stored elsewhere would differ from the
    // screen and the next Bewaar would take the old one for an edit.
    for (auto it = velden.cbegin(); it != velden.cend(); ++it)
        it.value()->setValue(opgeslagen.waarde(it.key()));
    Herbereken();
    return true;
}

void TfStreefcijfers::PrintenClick() {
    // The field in use may hold typed text that is not yet its value. bevestig settles that, and a
    // refusal ends the print.
    if (auto* e = qobject_cast<TcxCurrencyEdit*>(focusWidget()); e && !e->bevestig())
        return;
    if (!Bewaar())
        return; // the message has been shown; nothing printed that is not stored
    TfPrintStreef r;
    r.kop = ctx.Kop(QStringLiteral("STREEFCIJFERS"));
    r.gewas = lblGewas->text();
    // The place in kolommen is the place in r.waarden. A new column needs an entry in kVelden too,
    // because the loop expects a field for its name.
    const QStringList& kolommen = Streefcijfers::kolommen();
    for (qsizetype i = 0; i < kolommen.size(); ++i) {
        const TcxCurrencyEdit* e = veld(kolommen[i]);
        // The field formats its own value, so the report follows the display format of the screen.
        r.waarden[size_t(i)] = e->weergave(e->value());
    }
    r.streefEC = RapportGetal(editStreefEC->value());
    ctx.PrintRapport(r, cRegistratiePdfTitel);
}

bool TfStreefcijfers::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // The main key and the one on the keypad. Moving on leaves the field, which saves it, and
        // true keeps the key from going further.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild(); // Enter acts as Tab
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// In a QDialog accept, reject and the close button of the window end here, so these ways out share
// the check. An early return keeps the window open.
void TfStreefcijfers::done(int r) {
    // A typed figure not yet confirmed counts as well; a refused one has its old value back.
    if (auto* e = qobject_cast<TcxCurrencyEdit*>(focusWidget()); e && !e->bevestig())
        return;
    if (!Bewaar() && meldingen.vraag("De streefcijfers zijn niet opgeslagen. Toch sluiten?", "Vraag",
                                     MeldKnoppen::YesNo, MeldAntwoord::No) != MeldAntwoord::Yes)
        return;
    QDialog::done(r);
}
