/*
 * Builds a dialog that shows a list of lines as one read-only text under a title strip, with its
 * own context menu and a close button. The constructor sets everything up; after that Qt's signals
 * drive it, and the close button ends the dialog through accept().
 */
#include "TfHelp.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The widgets, the menu and the nested layouts all end up with a Qt parent, so they go with the
// dialog and need no delete.
TfHelp::TfHelp(const QString& caption, const QStringList& regels, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fHelp"));
    setWindowTitle(caption);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 8);
    auto* titel = new QLabel(QStringLiteral("Help"), this);
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titel->setFont(f);
    titel->setStyleSheet(QStringLiteral("background:#2f5d50; color:white; padding:8px 12px;"));
    lay->addWidget(titel);

    mHelp = new QPlainTextEdit(this);
    mHelp->setObjectName(QStringLiteral("mHelp"));
    mHelp->setReadOnly(true);
    mHelp->setPlainText(regels.join(QLatin1Char('\n')));
    mHelp->setFrameShape(QFrame::NoFrame);
    mHelp->setStyleSheet(QStringLiteral("background:transparent;"));
    // The width is measured as 72 times the letter x. The height allows two lines more than the
    // list has, so 10 entries ask for 12 lines; entries that wrap need more, and the editor
    // scrolls then.
    mHelp->setMinimumSize(mHelp->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 72,
                          mHelp->fontMetrics().lineSpacing() * (regels.size() + 2));
    // Without this policy the editor shows its standard menu and never emits the signal connected
    // below.
    mHelp->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(this);
    QAction* knippen = menu->addAction(QStringLiteral("K&nippen"), mHelp, &QPlainTextEdit::cut);
    knippen->setEnabled(false); // read-only text
    menu->addAction(QStringLiteral("&Kopiëren"), mHelp, &QPlainTextEdit::copy);
    QAction* plakken = menu->addAction(QStringLiteral("&Plakken"), mHelp, &QPlainTextEdit::paste);
    plakken->setEnabled(false);
    QAction* alles = menu->addAction(QStringLiteral("&Alles selecteren"), mHelp, &QPlainTextEdit::selectAll);
    alles->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    QAction* printen = menu->addAction(QStringLiteral("P&rinten"));
    printen->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    // The signal gives a position inside the widget while exec() wants one on the screen, hence
    // the mapping.
    connect(mHelp, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->exec(mHelp->mapToGlobal(p)); });
    auto* tekstLay = new QVBoxLayout;
    tekstLay->setContentsMargins(12, 8, 12, 0);
    tekstLay->addWidget(mHelp);
    lay->addLayout(tekstLay);

    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));
    btnSluiten->setDefault(true);
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);
    auto* knop = new QHBoxLayout;
    knop->addStretch();
    knop->addWidget(btnSluiten);
    knop->setContentsMargins(12, 0, 12, 0);
    lay->addLayout(knop);
}
