/*
 * Builds the about dialog completely in its constructor and makes two plain labels act as links.
 * Each configurable text goes through one settings look-up that carries a built-in default, and
 * the logo falls back to a drawn picture. Clicks reach the dialog through an event filter on the
 * two labels, which matches the label to its stored address and passes that to the replaceable
 * opener.
 */
#include "TfOver.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "Achtergrond.h"
#include "IniBestand.h"

namespace {

// Only the looks of a link: the label opens nothing until the caller installs the dialog's event
// filter on it.
QLabel* KlikRegel(const QString& tekst, QWidget* ouder, const char* naam) {
    auto* l = new QLabel(tekst, ouder);
    l->setObjectName(QLatin1String(naam));
    l->setCursor(Qt::PointingHandCursor);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Link));
    l->setPalette(p);
    return l;
}

} // namespace

TfOver::TfOver(const QString& programmaMap, const QString& versie, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fOver"));
    setWindowTitle(QStringLiteral("Over meststofcalculatie"));
    setModal(true);
    // Trimmed, so a logo name of nothing but spaces counts as empty below.
    const auto ini = [&](const char* sleutel, const char* standaard) {
        return LeesIniWaarde(programmaMap, QLatin1String(sleutel), QString::fromUtf8(standaard)).trimmed();
    };

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    QPixmap logo;
    const QString logoBestand = ini("OverLogo", "");
    if (!logoBestand.isEmpty())
        logo.load(QDir(programmaMap).filePath(logoBestand));
    // Also reached when a named file cannot be loaded, since the pixmap then stays null.
    if (logo.isNull()) {
        // No logo file: a small copy of the main window's background picture.
        Achtergrond tekening;
        // The widget is never shown, so it needs its size before grab() renders it.
        tekening.resize(360, 150);
        logo = tekening.grab();
    }
    // Fits the box without distortion: 720 x 600 is scaled by 0.25 to 180 x 150, and a smaller
    // logo is enlarged.
    imgLogo->setPixmap(logo.scaled(360, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgLogo->setAlignment(Qt::AlignCenter);

    lblMaker = KlikRegel(ini("OverMakerTekst", "Een programma van Van Osdana B.V."), this, "lblMaker");
    urlMaker = QUrl(ini("OverMakerUrl", "https://www.vanosdana.example/"));
    lblOntwikkelaar =
        KlikRegel(ini("OverOntwikkelaarTekst", "Ontwikkeld door de afdeling software van Van Osdana B.V."),
                  this, "lblOntwikkelaar");
    urlOntwikkelaar = QUrl(ini("OverOntwikkelaarUrl", "https://software.vanosdana.example/"));
    lblVersie = new QLabel(versie, this);
    lblVersie->setObjectName(QStringLiteral("lblVersie"));
    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));
    btnSluiten->setDefault(true);
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);

    auto* lagen = new QVBoxLayout(this);
    lagen->addWidget(imgLogo);
    for (QLabel* l : {lblMaker, lblOntwikkelaar, lblVersie}) {
        l->setAlignment(Qt::AlignCenter);
        lagen->addWidget(l);
    }
    auto* knop = new QHBoxLayout;
    knop->addStretch(1);
    knop->addWidget(btnSluiten);
    knop->addStretch(1);
    lagen->addLayout(knop);
    lagen->setSizeConstraint(QLayout::SetFixedSize); // a fixed size, as laid out

    lblMaker->installEventFilter(this);
    lblOntwikkelaar->installEventFilter(this);
    // Set during construction, so a replacement has to be assigned afterwards.
    FOpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    // Centred on the window that opened it.
    adjustSize();
    // Needs the final size from adjustSize: with the parent's centre at (500, 400), a 380 x 300
    // dialog moves to (311, 251).
    if (parent) {
        const QRect r = parent->window()->frameGeometry();
        move(r.center() - rect().center());
    }
}

bool TfOver::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        const QUrl& url = o == lblMaker ? urlMaker : urlOntwikkelaar;
        // The choice above yields the second address for any other object, hence the renewed test
        // of the sender. An empty address is invalid and opens nothing, yet the release is still
        // consumed.
        if ((o == lblMaker || o == lblOntwikkelaar) && url.isValid() && FOpenUrl)
            FOpenUrl(url);
        return o == lblMaker || o == lblOntwikkelaar;
    }
    return QDialog::eventFilter(o, e);
}
