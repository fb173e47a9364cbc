/*
 * Shows the adjustments for one analysis at a time in a read-only grid, with buttons to step
 * through the analyses handed in. Each change of position goes through gaNaar, which keeps the
 * index in range and has ToonAanpassingen refill labels, cells and button states. Printing copies
 * the texts from the window instead of working them out again, so paper and screen agree.
 */
#include "TFBerekenAanpas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Hoofdletters.h"

TFBerekenAanpas::TFBerekenAanpas(const RegistratieContext& c, std::vector<Aanpasregel> rijen_, int iPositie_,
                                 std::vector<CtrlRegel> tabel_, Streefcijfers streef_, QWidget* parent)
    : QDialog(parent), ctx(c), rijen(std::move(rijen_)), tabel(std::move(tabel_)), streef(streef_) {
    setObjectName(QStringLiteral("TFBerekenAanpas"));
    setWindowTitle(QStringLiteral("Aanpassingen uitrekenen."));

    auto* kop = new QHBoxLayout;
    kop->addWidget(new QLabel(QStringLiteral("Gewas:"), this));
    lblGewas = new QLabel(this);
    lblGewas->setObjectName(QStringLiteral("lblGewas"));
    kop->addWidget(lblGewas);
    kop->addSpacing(20);
    kop->addWidget(new QLabel(QStringLiteral("Datum:"), this));
    lblDatum = new QLabel(this);
    lblDatum->setObjectName(QStringLiteral("lblDatum"));
    kop->addWidget(lblDatum);
    kop->addStretch();

    // No rows are added later, so the lines that ToonAanpassingen gets have to fit in these 19.
    grid = new QTableWidget(19, 3, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Analyse"), QStringLiteral("Aanpassing"), QStringLiteral("Streef")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(24);
    // 19 rows of 24 pixels make 456; with 30 extra for the column heads the minimum is 486, enough
    // to show the rows without scrolling.
    grid->setMinimumHeight(19 * 24 + 30);

    auto knop = [this](const QString& naam, const QString& tekst, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(naam);
        b->setText(tekst);
        b->setToolTip(tip);
        return b;
    };
    btnEerste = knop(QStringLiteral("btnEerste"), QStringLiteral("|<"), QStringLiteral("Eerste"));
    btnVorige = knop(QStringLiteral("btnVorige"), QStringLiteral("<"), QStringLiteral("Vorige"));
    btnVolgende = knop(QStringLiteral("btnVolgende"), QStringLiteral(">"), QStringLiteral("Volgende"));
    btnLaatste = knop(QStringLiteral("btnLaatste"), QStringLiteral(">|"), QStringLiteral("Laatste"));
    connect(btnEerste, &QToolButton::clicked, this, [this] { gaNaar(0); });
    connect(btnVorige, &QToolButton::clicked, this, [this] { gaNaar(iPositie - 1); });
    connect(btnVolgende, &QToolButton::clicked, this, [this] { gaNaar(iPositie + 1); });
    // The size is read at the click, not when connecting. With an empty list this passes -1, which
    // gaNaar ignores.
    connect(btnLaatste, &QToolButton::clicked, this, [this] { gaNaar(static_cast<int>(rijen.size()) - 1); });

    btnPrinten = new QPushButton(QStringLiteral("&Printen"), this);
    btnPrinten->setObjectName(QStringLiteral("btnPrinten"));
    connect(btnPrinten, &QPushButton::clicked, this, &TFBerekenAanpas::PrintenClick);
    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);

    auto* onder = new QHBoxLayout;
    for (QToolButton* b : {btnEerste, btnVorige, btnVolgende, btnLaatste})
        onder->addWidget(b);
    onder->addStretch();
    onder->addWidget(btnPrinten);
    onder->addWidget(btnSluiten);

    auto* hoofd = new QVBoxLayout(this);
    hoofd->addLayout(kop);
    hoofd->addWidget(grid);
    hoofd->addLayout(onder);
    resize(460, 620);
    // Comes last because it fills the labels, the grid and the buttons made above. A start
    // position out of range is brought back by gaNaar.
    gaNaar(iPositie_);
}

// With five analyses, 7 becomes 4 and -1 becomes 0. An empty list has to return first: std::clamp
// is undefined when its upper bound, here -1, lies below the lower one, and there would be no
// analysis to show.
void TFBerekenAanpas::gaNaar(int i) {
    if (rijen.empty())
        return;
    iPositie = std::clamp(i, 0, static_cast<int>(rijen.size()) - 1);
    ToonAanpassingen();
}

// Relies on gaNaar for a valid iPositie and a list that is not empty.
void TFBerekenAanpas::ToonAanpassingen() {
    const Aanpasregel& r = rijen[static_cast<size_t>(iPositie)];
    lblGewas->setText(r.gewas);
    lblDatum->setText(r.datum.toString(QStringLiteral("dd-MM-yyyy")));
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no arguments.
    const auto regels = ::ToonAanpassingen(r, tabel, streef);
    QStringList namen;
    for (int i = 0; i < static_cast<int>(regels.size()); ++i) {
        const AanpasRij& a = regels[static_cast<size_t>(i)];
        namen << a.naam;
        const QString teksten[3] = {a.analyse, a.aanpassing, a.streef};
        for (int k = 0; k < 3; ++k) {
            auto* cel = new QTableWidgetItem(teksten[k]);
            cel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the cell and deletes the one it replaces, so making new
            // cells at each step leaks nothing.
            grid->setItem(i, k, cel);
        }
    }
    grid->setVerticalHeaderLabels(namen);
    // At the first analysis the two back buttons are off, at the last the two forward ones; with a
    // single analysis all four are off.
    btnEerste->setEnabled(iPositie > 0);
    btnVorige->setEnabled(iPositie > 0);
    btnVolgende->setEnabled(iPositie + 1 < static_cast<int>(rijen.size()));
    btnLaatste->setEnabled(iPositie + 1 < static_cast<int>(rijen.size()));
}

void TFBerekenAanpas::PrintenClick() {
    if (rijen.empty())
        return;
    TFPrintAanpas r;
    r.kop = ctx.Kop(QStringLiteral("Overzicht teelt aanpassing van\n") + ctx.SoortRegel());
    r.datum = lblDatum->text();
    r.gewas = Hoofdletters(lblGewas->text());
    // Stops at the shorter of the grid and the report's fixed columns, so neither is read or
    // written past its end.
    for (int i = 0; i < grid->rowCount() && i < int(r.analyse.size()); ++i) {
        // item() is null for a cell that was never filled; such a cell prints as an empty text.
        auto tekst = [this, i](int k) { return grid->item(i, k) ? grid->item(i, k)->text() : QString(); };
        r.analyse[size_t(i)] = tekst(0);
        r.aanpassing[size_t(i)] = tekst(1);
        r.streef[size_t(i)] = tekst(2);
    }
    ctx.PrintRapport(r, cRegistratiePdfTitel);
}
