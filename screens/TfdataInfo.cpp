/*
 * Builds a non-modal window that shows a read-only text and can copy it; its close button only
 * hides it, so the owner can fill the same object again with ZetTekst and show it once more.
 */
#include "TfdataInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfdataInfo::TfdataInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDataInfo"));
    setWindowTitle(QStringLiteral("Data info"));
    setModal(false);
    auto* v = new QVBoxLayout(this);
    lblTitel = new QLabel(QStringLiteral(" Data info"), this);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    lblTitel->setStyleSheet(QStringLiteral("font-weight:bold;"));
    v->addWidget(lblTitel);
    memInfo = new QPlainTextEdit(this);
    memInfo->setObjectName(QStringLiteral("memInfo"));
    memInfo->setReadOnly(true);
    memInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memInfo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    v->addWidget(memInfo, 1);
    auto* knoppen = new QHBoxLayout;
    btnKopieer = new QPushButton(QStringLiteral("Copy To ClipBoard"), this);
    btnKopieer->setObjectName(QStringLiteral("btnKopieer"));
    // Push buttons in a QDialog are auto-default, so with the focus here Enter would copy instead
    // of close.
    btnKopieer->setAutoDefault(false);
    btnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));
    btnSluiten->setDefault(true);
    knoppen->addWidget(btnKopieer);
    knoppen->addStretch(1);
    knoppen->addWidget(btnSluiten);
    v->addLayout(knoppen);
    connect(btnSluiten, &QPushButton::clicked, this, &QWidget::hide);
    connect(btnKopieer, &QPushButton::clicked, this, [this] {
        // copy takes only the selected part, so the whole text is selected first.
        memInfo->selectAll();
        memInfo->copy();
    });
    resize(860, 360);
}

void TfdataInfo::ZetTekst(const QString& tekst) {
    // Replaces the earlier text; markup in it appears as plain characters.
    memInfo->setPlainText(tekst);
}
