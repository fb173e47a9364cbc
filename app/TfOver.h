#pragma once
// The about window "Over meststofcalculatie": the logo, a line naming the maker and a line naming
// the developer of the program; a click on a line opens its web site in the default browser.
// Texts, addresses and logo come from MEST.INI (keys Over...), with neutral defaults.
#include <QDialog>
#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;

class TfOver : public QDialog {
    Q_OBJECT
public:
    TfOver(const QString& programmaMap, const QString& versie, QWidget* parent = nullptr);

    QLabel* imgLogo = nullptr;
    QLabel* lblMaker = nullptr;
    QLabel* lblOntwikkelaar = nullptr;
    QLabel* lblVersie = nullptr;
    QPushButton* btnSluiten = nullptr;
    QUrl urlMaker, urlOntwikkelaar;

    // Opens an address in the browser; replaceable for tests.
    std::function<bool(const QUrl&)> FOpenUrl;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
