/*
 * Shows one PDF in a modal window, its pages fitted to the width. The caller sets cPDFFilename
 * before showing; showEvent() then has LaadBestand() fill FDocument, which the view displays.
 * FGeladen keeps the outcome, and a failed load is reported while the window stays open.
 */
#include "TfInfoblad.h"

#include "Meldingen.h"

#include <QHBoxLayout>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

TfInfoblad::TfInfoblad(Meldingen& meldingen, QWidget* parent) : QDialog(parent), FMeldingen(meldingen) {
    setObjectName(QStringLiteral("fInfoblad"));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // A page wide enough to read, never larger than the screen.
    QSize maat(860, 980);
    // Width and height are capped separately: with 1920 x 1000 available the limit is 1728 x 900,
    // so the window becomes 860 x 900.
    if (const QScreen* scherm = screen())
        maat = maat.boundedTo(scherm->availableGeometry().size() * 0.9);
    resize(maat);

    FDocument = new QPdfDocument(this);
    pdfBladen = new QPdfView(this);
    pdfBladen->setObjectName(QStringLiteral("pdfBladen"));
    pdfBladen->setDocument(FDocument);
    pdfBladen->setPageMode(QPdfView::PageMode::MultiPage);
    pdfBladen->setZoomMode(QPdfView::ZoomMode::FitToWidth);

    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));
    btnSluiten->setDefault(true);
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(btnSluiten);
    auto* lagen = new QVBoxLayout(this);
    lagen->addWidget(pdfBladen, 1);
    lagen->addLayout(knoppen);
}

void TfInfoblad::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, such as restoring a minimized window, and
    // does not reload the file.
    if (!e->spontaneous())
        LaadBestand();
}

void TfInfoblad::LaadBestand() {
    FDocument->close();
    // A file that opens but has no pages counts as failed too.
    FGeladen = FDocument->load(cPDFFilename) == QPdfDocument::Error::None && FDocument->pageCount() > 0;
    if (FGeladen)
        return;
    FDocument->close();
    // Told once the window is on screen; the empty viewer stays until the user closes it.
    QTimer::singleShot(0, this, [this] { FMeldingen.fout("Kan PDF niet laden"); });
}
