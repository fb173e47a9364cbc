/*
 * Edits two crop settings: the threshold for nitric acid in tank A and the percentage that goes to
 * tank B. LeesWaarden loads them into FFactor and FMultiplier and shows them; Bewaar checks the
 * fields, compares them with those two and stores only the differences. Both accept() and reject()
 * pass through Bewaar, so there is no way of closing that drops a change silently.
 */
#include "TfSalpeterValues.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "InstellingenOpslag.h"
#include "Meldingen.h"
#include "Werkset.h"

namespace {

const char* const kHelpFactor = "Helptekst: Salpeterzuur toevoeging in de A-bak\n"
                                "  Dit is de miniumwaarde waarboven pas zuur aan de\n"
                                "  A-bak wordt toegevoegd.\n"
                                "  Hoe hoger het getal des te minder salpeterzuur in de A-bak.";
const char* const kHelpMultiplier = "Helptekst: Salpeterzuur verdelingfactor\n"
                                    "  Bij invullen van 75 gaat 75% van het zuur, benodigd om het\n"
                                    "  schema aan te zuren naar de B-bak.\n"
                                    "  Bij 90 is dit 90%. Enz. (N.B. 75% is de grenswaarde) ";

// Two decimals as the display mask asks, more when the stored factor has them: 0,125 stays 0,125
// (read back it is the stored value exactly), 0,5 shows as 0,50.
QString Factor(double f) {
    // The shortest digits that read back as the same double, with a full stop whatever the
    // system's language.
    QString t = QString::number(f, 'f', QLocale::FloatingPointShortest);
    const qsizetype punt = t.indexOf(u'.');
    // For 0.125 the size is 5 and the stop is at 1, giving 3 decimals, so the text is kept. For 3
    // there is no stop, which counts as 0 decimals and gives 3,00.
    const qsizetype decimalen = punt < 0 ? 0 : t.size() - punt - 1;
    if (decimalen < 2)
        t = QString::number(f, 'f', 2);
    return t.replace(u'.', u',');
}

} // namespace

TfSalpeterValues::TfSalpeterValues(Werkset& werkset, QWidget* parent) : QDialog(parent), ws(werkset) {
    setObjectName(QStringLiteral("fSalpeterValues"));
    setWindowTitle(QStringLiteral("Verdeling salpeterzuur over de mestbakken"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    v->addLayout(g);

    edtSalpeterFactor = new QLineEdit(this);
    edtSalpeterFactor->setObjectName(QStringLiteral("edtSalpeterFactor"));
    edtSalpeterFactor->setAlignment(Qt::AlignRight);
    edtSalpeterMultiplier = new QLineEdit(this);
    edtSalpeterMultiplier->setObjectName(QStringLiteral("edtSalpeterMultiplier"));
    edtSalpeterMultiplier->setAlignment(Qt::AlignRight);
    // Three characters are enough for 100 but also let 999 through, so Bewaar still checks the
    // range.
    edtSalpeterMultiplier->setMaxLength(3);
    // A typed full stop is a decimal comma.
    connect(edtSalpeterFactor, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.contains(u'.')) {
            const int pos = edtSalpeterFactor->cursorPosition();
            edtSalpeterFactor->setText(QString(t).replace(u'.', u','));
            edtSalpeterFactor->setCursorPosition(pos);
        }
    });
    btnHelpFactor = new QPushButton(QStringLiteral("?"), this);
    // Keeps Enter on btnOpslaan even when a help button has the focus.
    btnHelpFactor->setAutoDefault(false);
    btnHelpMultiplier = new QPushButton(QStringLiteral("?"), this);
    btnHelpMultiplier->setAutoDefault(false);
    g->addWidget(new QLabel(QStringLiteral("Salpeterzuur toevoeging in A-bak"), this), 0, 0);
    g->addWidget(edtSalpeterFactor, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("mmol/ltr"), this), 0, 2);
    g->addWidget(btnHelpFactor, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Salpeterzuur verdelingfactor"), this), 1, 0);
    g->addWidget(edtSalpeterMultiplier, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("%"), this), 1, 2);
    g->addWidget(btnHelpMultiplier, 1, 3);
    connect(btnHelpFactor, &QPushButton::clicked, this, [this] { Help(1); });
    connect(btnHelpMultiplier, &QPushButton::clicked, this, [this] { Help(2); });

    pnlHelp = new QWidget(this);
    pnlHelp->setObjectName(QStringLiteral("pnlHelp"));
    auto* h = new QVBoxLayout(pnlHelp);
    lblHelp = new QLabel(pnlHelp);
    h->addWidget(lblHelp);
    pnlHelp->hide();
    v->addWidget(pnlHelp);

    btnOpslaan = new QPushButton(QStringLiteral("Opslaan en Sluiten"), this);
    btnOpslaan->setDefault(true);
    connect(btnOpslaan, &QPushButton::clicked, this, &TfSalpeterValues::accept);
    v->addWidget(btnOpslaan, 0, Qt::AlignRight);
    LeesWaarden();
}

void TfSalpeterValues::LeesWaarden() {
    // A value that cannot be read as a number becomes 0, shown as 0,00 here and as 75 for the
    // percentage.
    FFactor = LeesInstellingKolom(ws, QStringLiteral("SalpeterFactor")).toDouble();
    // A stored 0 is calculated as 75: that is what is shown, and closing untouched keeps the 0.
    FMultiplier = LeesInstellingKolom(ws, QStringLiteral("SalpeterMultiplier")).toInt();
    // Bewaar compares with this 75 and not with the stored 0, so an untouched field shows no
    // difference.
    if (FMultiplier == 0)
        FMultiplier = 75;
    edtSalpeterFactor->setText(Factor(FFactor));
    edtSalpeterMultiplier->setText(QString::number(FMultiplier));
}

// Pressing the open text's own button closes the panel; pressing the other one swaps the text. The
// window is resized to fit in both cases.
void TfSalpeterValues::Help(int knop) {
    if (iHelpOpen == knop) {
        iHelpOpen = 0;
        pnlHelp->hide();
    } else {
        iHelpOpen = knop;
        lblHelp->setText(QString::fromUtf8(knop == 1 ? kHelpFactor : kHelpMultiplier));
        pnlHelp->show();
    }
    adjustSize();
}

// Both fields are checked before anything is stored, and the first bad one gets the message and
// the focus.
bool TfSalpeterValues::Bewaar() {
    Meldingen& m = ws.meldingenVan();
    const QString factorTekst = edtSalpeterFactor->text().trimmed();
    bool okF = false;
    // Dutch notation, so the comma is the decimal sign. An empty field leaves okF false and is
    // refused, not read as 0.
    const double factor = factorTekst.isEmpty() ? 0 : QLocale(QLocale::Dutch).toDouble(factorTekst, &okF);
    if (!okF) {
        m.fout("Vul bij \"Salpeterzuur toevoeging in A-bak\" een getal in, bijvoorbeeld 0,50.");
        edtSalpeterFactor->setText(Factor(FFactor));
        edtSalpeterFactor->setFocus();
        return false;
    }
    const QString multTekst = edtSalpeterMultiplier->text().trimmed();
    bool okM = false;
    const int mult = multTekst.toInt(&okM);
    // Zero has its own warning, so it is tested before the range. There the typed 0 stays in the
    // field, while 101, an empty field or 7,5 is replaced by the last loaded value.
    if (okM && mult == 0) {
        m.waarschuwing(kFactorNul, "Waarschuwing");
        edtSalpeterMultiplier->setFocus();
        return false;
    }
    if (!okM || mult < 1 || mult > 100) {
        m.fout("De Salpeter verdelingfactor (%) moet een geheel getal van 1 tot en met 100 zijn.");
        edtSalpeterMultiplier->setText(QString::number(FMultiplier));
        edtSalpeterMultiplier->setFocus();
        return false;
    }
    // Only a field the user changed is stored; closing without a change stores nothing. The
    // factor compares by value, so a factor shown with all its decimals is never rounded.
    InstellingWaarden wijzig;
    if (factor != FFactor)
        wijzig.append({QStringLiteral("SalpeterFactor"), factor});
    if (mult != FMultiplier)
        wijzig.append({QStringLiteral("SalpeterMultiplier"), mult});
    if (wijzig.isEmpty())
        return true;
    // Anything but Bewaard::Ja keeps the window open. Reading again replaces the typed values and
    // also renews FFactor and FMultiplier, against which the next attempt is compared.
    if (BewaarInstellingen(ws, wijzig) != Bewaard::Ja) {
        LeesWaarden(); // what is shown is what is stored
        return false;
    }
    return true;
}

void TfSalpeterValues::accept() {
    if (Bewaar())
        QDialog::accept();
}

// Differs from accept() only in the dialog's result: changed values are stored here too, and a bad
// one keeps the window open.
void TfSalpeterValues::reject() {
    if (Bewaar())
        QDialog::reject();
}
