#include "TFAanpas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "Database.h"
#include "GetalMasker.h"
#include "Hoofdletters.h"
#include "Meldingen.h"
#include "TFBerekenAanpas.h"

namespace {

// Grid columns after "Datum" and "Gewas": column of the analysis, caption.
const QStringList& GridKolommen() {
    static const QStringList k{"NO3_ANL", "H2PO4_ANL", "SO4_ANL",  "NH4_ANL", "K_ANL",  "CA_ANL",
                               "MG_ANL",  "CL_ANL",    "HCO3_ANL", "NA_ANL",  "FE_ANL", "MN_ANL",
                               "ZN_ANL",  "B_ANL",     "MO_ANL",   "SI_ANL",  "PH",     "GEMETEN_EC"};
    return k;
}

const std::string kGeenSelectie = "Er zijn geen analyses in deze selectie.";

} // namespace

TFAanpas::TFAanpas(const RegistratieContext& c, const QString& sECAnalyse, QWidget* parent)
    : QDialog(parent), ctx(c), db(ctx.db), meldingen(ctx.meldingen) {
    const QString& sActiefGewas = ctx.sActiefGewas;
    setObjectName(QStringLiteral("TFAanpas"));
    setWindowTitle(QStringLiteral("Aanpassingen uitrekenen."));

    model = new QStandardItemModel(0, 2 + GridKolommen().size(), this);
    QStringList koppen{QStringLiteral("Datum"), QStringLiteral("Gewas")};
    for (const QString& k : GridKolommen())
        koppen << (k == QLatin1String("GEMETEN_EC") ? QStringLiteral("Gemeten ec") : k);
    model->setHorizontalHeaderLabels(koppen);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(model);
    // A scratch copy: nothing typed here could reach the register, so nothing is editable.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    cmbGewas = new QComboBox(this);
    cmbGewas->setObjectName(QStringLiteral("cmbGewas"));
    cmbGewas->setEditable(true);
    cmbGewas->setInsertPolicy(QComboBox::NoInsert);
    cmbGewas->setMinimumWidth(180);
    btnVerwijderen = new QPushButton(QStringLiteral("&Verwijderen"), this);
    btnVerwijderen->setObjectName(QStringLiteral("btnVerwijderen"));
    btnBereken = new QPushButton(QStringLiteral("&Bereken"), this);
    btnBereken->setObjectName(QStringLiteral("btnBereken"));
    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));
    for (QPushButton* b : {btnVerwijderen, btnBereken, btnSluiten})
        b->setAutoDefault(false);
    connect(btnVerwijderen, &QPushButton::clicked, this, &TFAanpas::VerwijderenClick);
    connect(btnBereken, &QPushButton::clicked, this, &TFAanpas::BerekenClick);
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);

    auto* onder = new QHBoxLayout;
    onder->addWidget(new QLabel(QStringLiteral("Gewas:"), this));
    onder->addWidget(cmbGewas);
    onder->addStretch();
    onder->addWidget(btnVerwijderen);
    onder->addWidget(btnBereken);
    onder->addWidget(btnSluiten);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(grid);
    hoofd->addLayout(onder);
    resize(1000, 500);

    QString fout;
    if (!LeesStreef(db, streef, fout) || !BouwWerkkopie(db, StreefEC(streef), sECAnalyse, rijen, fout) ||
        !LeesCtrltab(db, tabel, fout))
        meldingen.fout(fout.toStdString());

    const QStringList lijst = GewasLijst(rijen);
    cmbGewas->addItems(lijst);
    const qsizetype actief = lijst.indexOf(Hoofdletters(sActiefGewas));
    cmbGewas->setCurrentIndex(actief > 0 ? static_cast<int>(actief) : 0);
    connect(cmbGewas, &QComboBox::currentTextChanged, this, &TFAanpas::Filter);
    Filter(cmbGewas->currentText());
}

void TFAanpas::Filter(const QString& tekst) {
    // Typed text that names no crop shows no rows.
    selectie = Selectie(rijen, tekst);
    model->removeRows(0, model->rowCount());
    for (const int i : selectie) {
        const Aanpasregel& r = rijen[static_cast<size_t>(i)];
        QList<QStandardItem*> rij{new QStandardItem(r.datum.toString(QStringLiteral("dd-MM-yyyy"))),
                                  new QStandardItem(r.gewas)};
        for (const QString& k : GridKolommen()) {
            auto* cel = new QStandardItem(QString::fromStdString(FormatMasker(r.waarde(k), "0.00")));
            cel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            rij << cel;
        }
        model->appendRow(rij);
    }
    if (!selectie.empty())
        grid->selectRow(0);
}

std::vector<Aanpasregel> TFAanpas::getoond() const {
    std::vector<Aanpasregel> uit;
    for (const int i : selectie)
        uit.push_back(rijen[static_cast<size_t>(i)]);
    return uit;
}

void TFAanpas::VerwijderenClick() {
    const int rij = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    if (selectie.empty() || rij >= static_cast<int>(selectie.size())) {
        meldingen.informatie(kGeenSelectie);
        return;
    }
    const Aanpasregel huidig = rijen[static_cast<size_t>(selectie[static_cast<size_t>(rij)])];
    QString fout;
    const auto n = TelAnalyses(db, huidig.gewas, huidig.datum, fout);
    if (!n) {
        meldingen.fout(fout.toStdString());
        return;
    }
    const QString vraag =
        QStringLiteral("Alle %1 analyses van %2 op %3 uit het register verwijderen?")
            .arg(*n)
            .arg(Hoofdletters(huidig.gewas), huidig.datum.toString(QStringLiteral("dd-MM-yyyy")));
    if (meldingen.vraag(vraag.toStdString(), "Vraag", MeldKnoppen::YesNo, MeldAntwoord::No) !=
        MeldAntwoord::Yes)
        return;
    if (!VerwijderAnalyses(db, huidig.gewas, huidig.datum, fout)) {
        meldingen.fout(fout.toStdString());
        return;
    }
    std::erase_if(rijen, [&](const Aanpasregel& r) {
        return r.datum == huidig.datum && Hoofdletters(r.gewas) == Hoofdletters(huidig.gewas);
    });
    Filter(cmbGewas->currentText());
    if (!selectie.empty())
        grid->selectRow(std::min(rij, static_cast<int>(selectie.size()) - 1));
}

void TFAanpas::BerekenClick() {
    if (selectie.empty()) {
        meldingen.informatie(kGeenSelectie);
        return;
    }
    const int rij = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    TFBerekenAanpas dlg(ctx, getoond(), rij, tabel, streef, this);
    if (FToonBereken)
        FToonBereken(dlg);
    else
        dlg.exec();
}
