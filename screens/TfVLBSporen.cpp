/*
 * Lets the user choose a liquid trace group and stores that choice in two places when the window
 * closes. Laad reads the groups and products into memory and records the opening state; it must
 * succeed before the window is shown. Filter then refills the grid from memory when the list
 * changes. Sluit asks its questions and compares the list with the opening state to decide what to
 * write. The settings of the crop get the group number, MEST.INI the position in the list.
 */
#include "TfVLBSporen.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Database.h"
#include "IniBestand.h"
#include "InstellingenOpslag.h"
#include "Meldingen.h"
#include "Werkset.h"

const QString TfVLBSporen::kAlleGroepenVraag =
    QStringLiteral("U heeft geen sporen groep gekozen.\r\n"
                   "Kies 'JA' als u de Van Osdana sporen als standaard wilt instellen.\r\n"
                   "Kies 'NEE' als u een andere groep wilt instellen.\r\n"
                   "Kies bovenaan het scherm de sporengroep, die van toepassing is.");
const QString TfVLBSporen::kNietOpenen = QStringLiteral("Kan de sporen-tabel niet openen!");

TfVLBSporen::TfVLBSporen(Werkset& werkset, QWidget* parent) : QDialog(parent), ws(werkset) {
    setObjectName(QStringLiteral("fVLBSporen"));
    setWindowTitle(QStringLiteral("Vloeibare Spoorelementen"));
    setModal(true);
    resize(460, 360);
    auto* v = new QVBoxLayout(this);
    cmbGroep = new QComboBox(this);
    v->addWidget(cmbGroep);
    grdSporen = new QTableWidget(0, 3, this);
    grdSporen->setHorizontalHeaderLabels(
        {QStringLiteral("Nummer"), QStringLiteral("Factor"), QStringLiteral("Naam")});
    grdSporen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSporen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSporen->verticalHeader()->hide();
    grdSporen->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grdSporen, 1);
    auto* knoppen = new QHBoxLayout;
    auto* btnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    btnSluiten->setDefault(true);
    knoppen->addStretch(1);
    knoppen->addWidget(btnSluiten);
    v->addLayout(knoppen);
    connect(btnSluiten, &QPushButton::clicked, this, &TfVLBSporen::accept);
    connect(cmbGroep, &QComboBox::currentIndexChanged, this, &TfVLBSporen::Filter);
}

bool TfVLBSporen::Laad() {
    Database& db = ws.database();
    FProducten.clear();
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    // The product query runs only when the groups were read; a failure of either ends in the same
    // message.
    bool ok = LeesSporenGroepen(db, FGroepen) &&
              q.exec(QStringLiteral("SELECT Groepnummer, Nummer, Factor, Naam FROM Sporen "
                                    "ORDER BY Groepnummer, Nummer"));
    while (ok && q.next())
        FProducten.append(
            {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString()});
    // next returns false both after the last row and on an error, so lastError decides whether the
    // list is complete.
    ok = ok && q.lastError().type() == QSqlError::NoError;
    if (!ok) {
        ws.meldingenVan().fout(kNietOpenen.toStdString());
        return false;
    }

    // Filling the list would otherwise run Filter at changes of the index. Filter is called by
    // hand at the end, because the signals are still blocked there.
    const QSignalBlocker stil(cmbGroep);
    cmbGroep->clear();
    // Position 0 carries 0 and means no filter; the groups follow from position 1. With groups
    // numbered 3 and 7, position 2 carries 7.
    cmbGroep->addItem(QStringLiteral("Alle groepen"), 0);
    for (const SporenGroep& g : FGroepen)
        cmbGroep->addItem(g.omschrijving, g.nummer);

    // The crop's group as the calculation uses it (a stored 0 already follows MEST.INI).
    iSpoorBijGewas = ws.inst.iGetSporen_VLB_groep;
    cUsedSpoor.clear();
    for (const SporenGroep& g : FGroepen)
        if (g.nummer == iSpoorBijGewas)
            cUsedSpoor = g.omschrijving;

    FPositieBijOpenen =
        SporenPositie(LeesIniWaarde(ws.ProgrammaMap(), QStringLiteral("Sporengroep"), QStringLiteral("1")),
                      int(FGroepen.size()));
    // Without groups the list has only position 0, whatever SporenPositie returned.
    if (FGroepen.isEmpty())
        FPositieBijOpenen = 0;
    cmbGroep->setCurrentIndex(FPositieBijOpenen);
    // This name and lGelijkSpoor are fixed here and do not follow later choices: the question in
    // Sluit is about the default found at opening, not the item shown at closing.
    cDefaultSpoor = cmbGroep->currentText();
    lGelijkSpoor = cmbGroep->currentData().toInt() == iSpoorBijGewas;
    Filter();
    return true;
}

// Rebuilds the grid from FProducten, in the order of the query; group 0 lets every product
// through.
void TfVLBSporen::Filter() {
    const int groep = cmbGroep->currentData().toInt();
    grdSporen->setRowCount(0);
    for (const Product& p : FProducten) {
        if (groep != 0 && p.groep != groep)
            continue;
        const int r = grdSporen->rowCount();
        grdSporen->insertRow(r);
        auto* nummer = new QTableWidgetItem(QString::number(p.nummer));
        auto* factor = new QTableWidgetItem(QString::number(p.factor));
        nummer->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        factor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdSporen->setItem(r, 0, nummer);
        grdSporen->setItem(r, 1, factor);
        grdSporen->setItem(r, 2, new QTableWidgetItem(p.naam));
    }
}

bool TfVLBSporen::Sluit() {
    Meldingen& m = ws.meldingenVan();
    bool lMuteer = true;
    if (cmbGroep->currentIndex() == 0 && cmbGroep->count() > 1) {
        // No group chosen: "JA" takes the first group, "NEE" leaves the choice to the user.
        if (m.toon({kAlleGroepenVraag.toStdString(), "WAARSCHUWING", MeldIcoon::Waarschuwing,
                    MeldKnoppen::YesNo, MeldAntwoord::Yes}) != MeldAntwoord::Yes)
            return false;
        // The signals are on here, so Filter refills the grid as well. The second question is
        // skipped and lMuteer stays true.
        cmbGroep->setCurrentIndex(1);
    } else if (!lGelijkSpoor) {
        // Answering no clears lMuteer and so keeps the group of the crop, but a changed list
        // position can still go to MEST.INI below.
        const QString vraag =
            QStringLiteral("Het rekenschema van dit gewas is met een andere sporen groep (%1)\r\n"
                           "tot stand gekomen, dan de standaard sporengroep, die nu is ingesteld (%2).\r\n"
                           "Wilt u de sporengroep van dit gewas aanpassen?")
                .arg(cUsedSpoor.toUpper(), cDefaultSpoor.toUpper());
        if (m.toon({vraag.toStdString(), "WAARSCHUWING", MeldIcoon::Waarschuwing, MeldKnoppen::YesNo,
                    MeldAntwoord::No}) != MeldAntwoord::Yes)
            lMuteer = false;
    }
    const int positie = cmbGroep->currentIndex();
    const int groep = cmbGroep->currentData().toInt();
    // Only a real change is stored; a failed store has shown its message and the window closes,
    // so the user is never kept in it. Cancelling the history question, or a failed store, writes
    // nothing at all: not the workstation's default either.
    // The list left as it opened on the crop's own group is no choice: nothing to store.
    const bool lGekozen = positie != FPositieBijOpenen || !lGelijkSpoor;
    // Example: the list opened at position 1 on group 3, also the stored group of the crop, and
    // the user moved it to position 2, group 7. lGekozen is true and 7 differs from 3, so 7 goes
    // to the settings and, once stored, 2 goes to MEST.INI.
    if (lMuteer && lGekozen && groep > 0 &&
        LeesInstellingKolom(ws, QStringLiteral("Sporengroep")).toInt() != groep &&
        BewaarInstellingen(ws, {{QStringLiteral("Sporengroep"), groep}}) != Bewaard::Ja)
        return true;
    if (positie > 0 && positie != FPositieBijOpenen) {
        QString fout;
        // A failure here is only reported: what was stored for the crop stays, and the window
        // still closes.
        if (!SchrijfIniWaarde(ws.ProgrammaMap(), QStringLiteral("Sporengroep"), QString::number(positie),
                              &fout))
            m.fout(QStringLiteral("De standaard sporengroep kon niet worden opgeslagen.\n\n%1")
                       .arg(fout)
                       .toStdString());
    }
    return true;
}

void TfVLBSporen::accept() {
    if (Sluit())
        QDialog::accept();
}

// Escape and the close button of the title bar end here, so they lead to the same questions and
// stores as Sluiten.
void TfVLBSporen::reject() {
    if (Sluit())
        QDialog::reject();
}
