/*
 * Builds the dialog with the conditions, which serves both for agreeing and for rereading. The
 * mode has no field of its own: ZetLeesModus and ZetAkkoordModus show or hide btnNietGoed, and
 * btnAkkoordClick looks at that to decide whether to call FOpslaanAkkoord. The answer is left in
 * lAKKOORD, which exec resets at the start of each run. Choose the mode before exec and read the
 * answer after it.
 */
#include "TFRegVoor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

// Each entry is one line of the text box; the constructor joins them with line feeds, so empty
// entries and single spaces show as blank lines.
QStringList TFRegVoor::VoorwaardenRegels() {
    return {QStringLiteral("Disclaimer voor het meststoffen programma"),
            QString(),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("programma. "),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("Het door dit programma berekende recept wordt door de gebruiker onder diens "),
            QStringLiteral("verantwoording gebruikt. ")};
}

// The dialog starts in agreeing mode, because btnNietGoed is visible as built. Qt's parent
// ownership deletes the widgets together with the dialog.
TFRegVoor::TFRegVoor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFRegVoor"));
    setWindowTitle(QStringLiteral("Registratievoorwaarden."));
    setModal(true);
    resize(620, 460);

    lblKop = new QLabel(QStringLiteral("Registratievoorwaarden."), this);
    QFont kopFont = lblKop->font();
    kopFont.setPointSizeF(kopFont.pointSizeF() * 1.5);
    kopFont.setBold(true);
    lblKop->setFont(kopFont);

    reVoorW = new QTextEdit(this);
    reVoorW->setObjectName(QStringLiteral("reVoorW"));
    reVoorW->setReadOnly(true);
    reVoorW->setAcceptRichText(true);
    reVoorW->setPlainText(VoorwaardenRegels().join(QLatin1Char('\n')));

    btnAkkoord = new QPushButton(QStringLiteral("&Akkoord"), this);
    btnAkkoord->setObjectName(QStringLiteral("btnAkkoord"));
    btnPrint = new QPushButton(QStringLiteral("&Printen"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnNietGoed = new QPushButton(QStringLiteral("&Niet akkoord"), this);
    btnNietGoed->setObjectName(QStringLiteral("btnNietGoed"));
    // Enter therefore agrees, or closes the dialog in reading mode, where this same button reads
    // "Sluiten".
    btnAkkoord->setDefault(true);

    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(btnPrint);
    knoppen->addStretch();
    knoppen->addWidget(btnAkkoord);
    knoppen->addWidget(btnNietGoed);

    auto* vak = new QVBoxLayout(this);
    vak->addWidget(lblKop);
    // The stretch of 1 gives extra height to the text rather than to the heading or the buttons.
    vak->addWidget(reVoorW, 1);
    vak->addLayout(knoppen);

    connect(btnAkkoord, &QPushButton::clicked, this, &TFRegVoor::btnAkkoordClick);
    connect(btnPrint, &QPushButton::clicked, this, &TFRegVoor::btnPrintClick);
    connect(btnNietGoed, &QPushButton::clicked, this, &TFRegVoor::btnNietGoedClick);
}

// Closing in this mode still runs btnAkkoordClick and sets lAKKOORD to true, but the hidden
// btnNietGoed keeps FOpslaanAkkoord from being called.
void TFRegVoor::ZetLeesModus() {
    btnNietGoed->setVisible(false);
    btnAkkoord->setText(QStringLiteral("&Sluiten"));
}

void TFRegVoor::ZetAkkoordModus() {
    btnNietGoed->setVisible(true);
    btnAkkoord->setText(QStringLiteral("&Akkoord"));
}

// Escape and the close box reach neither click handler. Without this reset, a dialog agreed to
// earlier and then dismissed that way would still report agreement.
int TFRegVoor::exec() {
    lAKKOORD = false;
    return QDialog::exec();
}

void TFRegVoor::btnAkkoordClick() {
    // isVisibleTo: the dialog itself may not be on screen (tests click without showing it).
    if (btnNietGoed->isVisibleTo(this) && FOpslaanAkkoord)
        FOpslaanAkkoord();
    // Set after the callback and before accept(), which ends exec, so the caller finds the answer
    // in place.
    lAKKOORD = true;
    accept();
}

void TFRegVoor::btnNietGoedClick() {
    lAKKOORD = false;
    reject();
}

// Takes a ready printer and shows no dialog, so the text can also be printed without asking the
// user. It sets the document name itself for that reason.
void TFRegVoor::PrintVoorwaarden(QPrinter& printer) const {
    printer.setDocName(QStringLiteral("Algemene voorwaarden"));
    reVoorW->document()->print(&printer);
}

void TFRegVoor::btnPrintClick() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Algemene voorwaarden"));
    QPrintDialog dlg(&printer, this);
    dlg.setWindowTitle(QStringLiteral("Algemene voorwaarden"));
    // Cancelling the print dialog prints nothing and leaves this dialog open with its answer
    // unchanged.
    if (dlg.exec() == QDialog::Accepted)
        PrintVoorwaarden(printer);
}
