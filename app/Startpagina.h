#pragma once
// The start page in the main window's free area: the active crop with the date of its set, the
// verdict of its recipe check, the drip EC, the tank size, the crop's last drain analysis beside
// the target figures, and buttons for the next steps. It computes nothing of its own: the figures
// come from the overview path (what F6 shows) and one indexed read of the register.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

struct OverzichtGegevens;
class Database;
class QAction;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

struct StartpaginaGegevens {
    QString gewas;
    QDate datum;             // date of the crop's set
    QString historieMelding; // empty for today's set

    // Per recipe (injection unit, then tank; the tank alone for solid products) its verdict as F6
    // shows it.
    struct Oordeel {
        QString recept; // "Recept injectie unit", "Recept A/B bak", ...
        QString tekst;  // the verdict line of the check
        bool klopt = false;
        QStringList uitspraken; // its two statements (recipe against calculation, drip water against target)
    };
    std::vector<Oordeel> oordelen;
    // What the grower's EC meter will read in the drip water of the tank recipe (none without a
    // tank), and the wanted EC.
    std::optional<double> ecMeter;
    double ecGewenst = 0;
    QString bakgrootte; // as F6's "Bakgrootte:" shows it
    QString melding;    // the first message of the run, which F6 shows when opened

    // The crop's last analysis in the register (date, then entry order), beside the target
    // figures; none when the crop has no analysis.
    struct DrainRij {
        QString element;
        QString eenheid;
        double analyse = 0;
        std::optional<double> streef; // none where the targets have no figure (pH, Na, HCO3)
    };
    QDate drainDatum;
    std::vector<DrainRij> drain;
    QString drainFout; // the register or the targets could not be read
};

// What the start page takes from one run of the overview path.
StartpaginaGegevens StartpaginaVan(const OverzichtGegevens& o);
// Adds the crop's last registered analysis and the target figures; reads only.
void LeesLaatsteDrainanalyse(Database& db, const QString& gewas, StartpaginaGegevens& g);

class TfStartpagina : public QWidget {
    Q_OBJECT
public:
    explicit TfStartpagina(QWidget* parent = nullptr);

    // Buttons for the next steps, in order; each triggers its action and follows whether it is
    // enabled.
    void zetKnoppen(const QList<QAction*>& acties);
    // Clears the page and shows one result.
    void toon(const StartpaginaGegevens& g);
    // Nothing to show (no crop loaded yet).
    void leeg();

    QLabel* lblGewas = nullptr;
    QLabel* lblSet = nullptr;
    QLabel* lblEC = nullptr;
    QLabel* lblBakgrootte = nullptr;
    QLabel* lblMelding = nullptr;
    QLabel* lblDrainKop = nullptr;
    QList<QLabel*> lblOordeel;
    QList<QPushButton*> knoppen;
    QWidget* grdDrain = nullptr;

private:
    QVBoxLayout* FOordelen = nullptr;
    QGridLayout* FDrain = nullptr;
    QWidget* FKnoppen = nullptr;
};
