/*
 * Builds an entry form from two descriptor tables, one per analysis, and gives every field a
 * caption, an edit and, where there is one, a unit. Leaving a field runs the rules of set S3, and
 * closing passes that same set name to Bewaar with the outcome of verschilt(). The constructor
 * does nearly all the work; the show and close hooks only set the focus and hand over.
 */
#include "TfF3.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "SchermContext.h"
#include "SchermVelden.h"
#include "TcxControls.h"

TfF3::TfF3(SchermContext& context, QWidget* parent)
    : TfInvoerScherm(context, QStringLiteral("Analyse Bron-, Leiding-, en Oppervlaktewater"),
                     QStringLiteral("Analyse Bron-, Leiding-, en Oppervlaktewater"), parent) {
    setObjectName(QStringLiteral("fF3"));

    QGridLayout* g = maakRooster();

    // A field takes three grid columns (caption, edit, unit), hence the factor 3 in every column
    // passed in.
    auto plaats = [&](const SchermVeld& v, int rij, int kolom) {
        const QString naam = QLatin1String(v.control);
        TcxCurrencyEdit* e = maakVeld(naam);
        if (naam.startsWith(QLatin1String("Fe_"))) {
            // Iron is shown, not typed along the way: no border, navy, no Tab stop.
            e->setFrame(false);
            e->setFocusPolicy(Qt::ClickFocus);
            e->setStyleSheet(QStringLiteral("background:transparent; color:navy;"));
        }
        g->addWidget(maakLabel(QString::fromUtf8(v.bijschrift)), rij, kolom);
        g->addWidget(e, rij, kolom + 1);
        // Each field names its unit.
        if (*v.eenheid)
            g->addWidget(maakLabel(QString::fromUtf8(v.eenheid)), rij, kolom + 2);
    };

    // Source or tap water: four columns of four rows, then Mo, pH and EC.
    g->addWidget(maakKop(QStringLiteral("Analyse bron- leidingwater. Leidingwater inf.")), 0, 0, 1, 12);
    const auto bron = schermvelden::F3Bron();
    // Fills column by column: i = 5 lands in row 2, grid column 3.
    for (int i = 0; i < 16; ++i)
        plaats(bron[i], 1 + i % 4, 3 * (i / 4));
    for (int i = 16; i < int(bron.size()); ++i)
        plaats(bron[i], 5, 3 * (i - 16));

    // Surface water: two columns.
    g->setRowMinimumHeight(6, 16);
    g->addWidget(maakKop(QStringLiteral("Oppervlaktewater:")), 7, 0, 1, 12);
    const auto opp = schermvelden::F3Opp();
    // Nine fields per column from row 8, so i = 9 starts the second column at row 8, grid column
    // 3.
    for (int i = 0; i < int(opp.size()); ++i)
        plaats(opp[i], 8 + i % 9, 3 * (i / 9));
    g->setColumnStretch(12, 1);
    g->setRowStretch(17, 1);

    // Enter and Tab go through both analyses in screen order, past the iron fields.
    QStringList keten;
    for (const auto tabel : {bron, opp})
        for (const SchermVeld& v : tabel)
            if (!QLatin1String(v.control).startsWith(QLatin1String("Fe_")))
                keten << QLatin1String(v.control);
    for (int i = 0; i < keten.size(); ++i) {
        // The modulo sends Enter on the last field back to the first.
        zetKeten(keten[i], {keten[(i + 1) % keten.size()]});
        if (i + 1 < keten.size())
            setTabOrder(veld(keten[i]), veld(keten[i + 1]));
    }
    setTabOrder(veld(keten.last()), btnOngedaan);
    setTabOrder(btnOngedaan, btnOpslaan);
    // A click can still focus an iron field, so each needs its own way back into the chain.
    zetKeten(veldnaam::Fe_S3A, {veldnaam::Mn_S3A});
    zetKeten(veldnaam::Fe_S3O, {veldnaam::Mn_S3O});

    // findChildren sees only edits that already exist, so this must follow the last plaats call.
    for (TcxCurrencyEdit* v : inhoud()->findChildren<TcxCurrencyEdit*>())
        connect(v, &TcxCurrencyEdit::verlaten, this, [this] { ctx.RegelVar(QStringLiteral("S3"), false); });
    installeerToetsen();
}

void TfF3::FormShow() {
    probeerFocus(QLatin1String(veldnaam::HCO3_S3A));
    ToonBand();
}

bool TfF3::FormCloseQuery() {
    return Bewaar(QStringLiteral("S3"), verschilt());
}
