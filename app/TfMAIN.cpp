#include "TfMAIN.h"

#include "Achtergrond.h"
#include "Database.h"
#include "GewasLock.h"
#include "IniBestand.h"
#include "Meldingen.h"
#include "Opstarten.h"
#include "TFRegVoor.h"
#include "Tabel.h"
#include "TfUpdate.h"
#include "InvoerActies.h"
#include "SchermContext.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "InstellingenOpslag.h"
#include "TfBigBags.h"
#include "TfF6.h"
#include "TfSalpeterValues.h"
#include "TfInvoerSchermen.h"
#include "Werkset.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <exception>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolBar>

// Creation order: the calculation record, the screens (children of the main window), then the
// working set, which holds references to the record and the screens and is attached to the
// screens' context afterwards. All of it exists before FormCreate settles the active crop.
struct TfMAIN::Data {
    Data(TfMAIN* venster, const QString& map, Meldingen& meldingen)
        : lock(map), ctx(meldingen, rec, map), schermen(std::make_unique<TfInvoerSchermen>(ctx, venster)),
          ws(std::make_unique<Werkset>(
              dbOsdana, rec, meldingen,
              WerksetSchermen{*schermen->F1, *schermen->F2, *schermen->F3, *schermen->F4, *schermen->F5, f6},
              map)) {
        ctx.setWerkset(ws.get());
    }
    Database dbOsdana;
    std::unique_ptr<Tabel> tGewassen;
    std::unique_ptr<Tabel> tReg;
    GewasLock lock;
    TfBereken rec;
    WerksetContext ctx;
    SchermWaardenMap f6; // the overview's remark field, until the overview screen is wired
    std::unique_ptr<TfInvoerSchermen> schermen;
    std::unique_ptr<Werkset> ws;
    InvoerActies acties;
};

namespace {

std::string Std(const QString& s) { return s.toStdString(); }

} // namespace

TfMAIN::TfMAIN(const QString& programmaMap, Meldingen& meldingen, QWidget* parent)
    : QMainWindow(parent), d(std::make_unique<Data>(this, QDir(programmaMap).absolutePath(), meldingen)),
      lConfigLoaded(d->ws->lConfigLoaded), lRegControle(d->ws->lRegControle), lGewijzigd(d->ws->lGewijzigd),
      sActiefGewas(d->ws->sActiefGewas), dActiveHistoryDate(d->ws->dActiveHistoryDate),
      FProgrammaMap(QDir(programmaMap).absolutePath()), FMeldingen(meldingen) {
    setObjectName(QStringLiteral("fMAIN"));
    setWindowTitle(QStringLiteral("Meststof calculatie - Van Osdana B.V."));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1024, 720);

    Osdana = new Achtergrond(this);
    Osdana->setObjectName(QStringLiteral("Osdana"));
    auto* midden = new QWidget(this);
    midden->setObjectName(QStringLiteral("pnlMidden"));
    auto* lagen = new QGridLayout(midden);
    lagen->setContentsMargins(0, 0, 0, 0);
    lagen->addWidget(Osdana, 0, 0);
    setCentralWidget(midden);

    BouwMenus();
    BouwNavigatieBalk();
    BouwStatusBalk();
    BouwInvoer();
    BouwOverzichtEnMeststoffen();

    FWerkbij = [this](int iVersie) {
        QString fout;
        const bool ok = WerkbijMetVoortgang(d->dbOsdana, iVersie, {}, &fout, this);
        if (!ok)
            FWerkbijFout = fout;
        return ok;
    };

    FKiesGewasBijOpstart = [this](const QStringList& gewassen) -> QString {
        bool ok = false;
        const QString keuze = QInputDialog::getItem(this, QStringLiteral("Gewas"), QStringLiteral("Kies een gewas dat niet in gebruik is:"),
                                                    gewassen, 0, false, &ok);
        return ok ? keuze : QString();
    };
    FToonRegVoor = [](TFRegVoor& dlg) {
        dlg.exec();
        return dlg.lAKKOORD;
    };
}

TfMAIN::~TfMAIN() {
    // The screens go before the working set and their context, which they refer to.
    d->acties = {};
    for (int i = 1; i <= 5; ++i)
        delete d->schermen->scherm(i);
    d->ws.reset();
}

Werkset& TfMAIN::werkset() const { return *d->ws; }
TfInvoerSchermen& TfMAIN::schermen() const { return *d->schermen; }
TfBereken& TfMAIN::rec() const { return d->rec; }
const InvoerActies& TfMAIN::invoerActies() const { return d->acties; }

QString TfMAIN::Bestand(const QString& naam) const { return QDir(FProgrammaMap).filePath(naam); }

// ---------------------------------------------------------------- window parts

void TfMAIN::BouwMenus() {
    QMenuBar* balk = menuBar();

    mnuInvoer = balk->addMenu(QStringLiteral("&Invoer"));
    mnuInvoer->setObjectName(QStringLiteral("mnuInvoer"));
    actEinde = new QAction(QStringLiteral("&Einde"), this);
    actEinde->setObjectName(QStringLiteral("actEinde"));
    actEinde->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    actEinde->setShortcutContext(Qt::WindowShortcut);
    connect(actEinde, &QAction::triggered, this, &TfMAIN::EindeClick);
    mnuInvoer->addAction(actEinde);

    mnuHelp = balk->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    actDisclaimer = new QAction(QStringLiteral("&Disclaimer"), this);
    actDisclaimer->setObjectName(QStringLiteral("actDisclaimer"));
    connect(actDisclaimer, &QAction::triggered, this, &TfMAIN::ToonDisclaimer);
    mnuHelp->addAction(actDisclaimer);
    mnuHelp->addSeparator();
}

void TfMAIN::BouwNavigatieBalk() {
    nbNavigatie = new QToolBar(QStringLiteral("Basisgroep"), this);
    nbNavigatie->setObjectName(QStringLiteral("nbNavigatie"));
    nbNavigatie->setOrientation(Qt::Vertical);
    nbNavigatie->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::LeftToolBarArea, nbNavigatie);

    actAfsluiten = new QAction(QStringLiteral("F12 Afsluiten programma"), this);
    actAfsluiten->setObjectName(QStringLiteral("actAfsluiten"));
    actAfsluiten->setShortcut(QKeySequence(Qt::Key_F12));
    actAfsluiten->setShortcutContext(Qt::WindowShortcut);
    connect(actAfsluiten, &QAction::triggered, this, &QWidget::close);
    nbNavigatie->addAction(actAfsluiten);
    // Also on the window itself, so F12 works while the bar is hidden.
    addAction(actAfsluiten);
    addAction(actEinde);
}

void TfMAIN::BouwStatusBalk() {
    QStatusBar* balk = statusBar();
    balk->setSizeGripEnabled(true);
    const int rek[5] = {0, 2, 0, 3, 0};
    for (int i = 0; i < 5; ++i) {
        auto* paneel = new QLabel(balk);
        paneel->setObjectName(QStringLiteral("paneel%1").arg(i));
        paneel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        paneel->setMinimumWidth(i == 0 ? 110 : 150);
        balk->addWidget(paneel, rek[i]);
        FPanelen[i] = paneel;
    }
    FPanelen[0]->setText(QStringLiteral("Van Osdana B.V."));
}

QLabel* TfMAIN::StatusPaneel(int i) const { return (i >= 0 && i < 5) ? FPanelen[i] : nullptr; }

void TfMAIN::BouwInvoer() {
    // Panels 3 and 4 follow the working set.
    d->ws->statusGewijzigd = [this](int paneel, const QString& tekst) {
        if (paneel == 3 || paneel == 4)
            FPanelen[paneel]->setText(tekst);
    };

    d->acties = VoegInvoerActiesToe(*this, *mnuInvoer, actEinde, *d->ws, *d->schermen);

    // The navigation bar's own actions share the handlers; the keys belong to the menu's actions
    // (one key on two actions of a window would make both of them dead).
    static const char* const kKnoppen[5] = {
        "F1 Standaard voedingsoplossing", "F2 Teeltaanpassing / Druppel-EC",
        "F3 Analyse Bron-,  Leiding- en Oppervlaktewater", "F4 Drainwater analyse", "F5 Gietwatersamenstelling in %"};
    for (int i = 0; i < 5; ++i) {
        auto* a = new QAction(QString::fromUtf8(kKnoppen[i]), this);
        a->setObjectName(QStringLiteral("actNavF%1").arg(i + 1));
        const auto open = d->acties.open;
        connect(a, &QAction::triggered, this, [open, i] { open(i + 1); });
        nbNavigatie->insertAction(actAfsluiten, a);
        navF << a;
    }
}

// ---------------------------------------------------------------- overview and fertiliser settings
// Kept apart so the menu and navigation bar can take these actions over as they are.

void TfMAIN::BouwOverzichtEnMeststoffen() {
    fF6 = new TfF6(*d->ws, FMeldingen, FProgrammaMap, this);

    auto* mnuOverzicht = new QMenu(QStringLiteral("&Overzicht"), this);
    menuBar()->insertMenu(mnuHelp->menuAction(), mnuOverzicht);
    mnuOverzicht->setObjectName(QStringLiteral("mnuOverzicht"));
    actOverzicht = mnuOverzicht->addAction(QStringLiteral("Berekening"));
    actOverzicht->setObjectName(QStringLiteral("actOverzicht"));
    actOverzicht->setShortcut(QKeySequence(Qt::Key_F6));
    connect(actOverzicht, &QAction::triggered, this, &TfMAIN::ToonOverzicht);

    actNavF6 = new QAction(QStringLiteral("F6 Overzicht/Printen berekening"), this);
    actNavF6->setObjectName(QStringLiteral("actNavF6"));
    connect(actNavF6, &QAction::triggered, this, &TfMAIN::ToonOverzicht);
    nbNavigatie->insertAction(actAfsluiten, actNavF6);

    mnuMeststoffen = new QMenu(QStringLiteral("Meststoffen"), this);
    mnuMeststoffen->setObjectName(QStringLiteral("mnuMeststoffen"));
    menuBar()->insertMenu(mnuHelp->menuAction(), mnuMeststoffen);
    actBigBags = mnuMeststoffen->addAction(QStringLiteral("Big Bag selectie"));
    actBigBags->setObjectName(QStringLiteral("actBigBags"));
    connect(actBigBags, &QAction::triggered, this, &TfMAIN::ToonBigBags);
    actSalpeter = mnuMeststoffen->addAction(QStringLiteral("Verdeling salpeterzuur over de mestbakken (F8)"));
    actSalpeter->setObjectName(QStringLiteral("actSalpeter"));
    // F8 opens the window whatever modifier is held.
    actSalpeter->setShortcuts({QKeySequence(Qt::Key_F8), QKeySequence(Qt::SHIFT | Qt::Key_F8),
                               QKeySequence(Qt::CTRL | Qt::Key_F8), QKeySequence(Qt::ALT | Qt::Key_F8)});
    connect(actSalpeter, &QAction::triggered, this, &TfMAIN::ToonSalpeter);
    QMenu* verdeling =
        mnuMeststoffen->addMenu(QStringLiteral("Zuur/Loog verdeling over de A en B bak. Ja/Nee"));
    auto* groep = new QActionGroup(this);
    actKaliJa = verdeling->addAction(QStringLiteral("JA"));
    actKaliNee = verdeling->addAction(QStringLiteral("NEE"));
    for (QAction* a : {actKaliJa, actKaliNee}) {
        a->setCheckable(true);
        groep->addAction(a);
    }
    actKaliNee->setChecked(true);
    connect(actKaliJa, &QAction::triggered, this, [this] { KaliVerdelingClick(true); });
    connect(actKaliNee, &QAction::triggered, this, [this] { KaliVerdelingClick(false); });
    // The marks follow the crop's stored setting whenever the settings are read.
    d->ws->kaliVerdelingGewijzigd = [this](bool lJa) { (lJa ? actKaliJa : actKaliNee)->setChecked(true); };
}

void TfMAIN::ToonSalpeter() {
    TfSalpeterValues venster(*d->ws, this);
    venster.exec();
}

void TfMAIN::ToonBigBags() {
    TfBigBags venster(*d->ws, this);
    venster.exec();
}

void TfMAIN::KaliVerdelingClick(bool lJa) {
    // A failed write leaves the stored value; the marks are set from it again either way.
    BewaarInstellingen(*d->ws, {{QStringLiteral("KaliVerdeling"), lJa ? 1 : 0}});
    (d->ws->inst.iKaliVerdeling == 1 ? actKaliJa : actKaliNee)->setChecked(true);
}

void TfMAIN::ToonOverzicht() {
    fF6->setDebug(lDebug);
    fF6->Open();
}

// ---------------------------------------------------------------- creation

bool TfMAIN::Stop(const QString& tekst) {
    FMeldingen.fout(Std(tekst + QStringLiteral("\nHet meststoffenprogramma wordt afgesloten.")));
    return false;
}

bool TfMAIN::FormCreate() {
    lConfigLoaded = false;
    // Decimal comma for all formatting and parsing; no thousands separators in number fields.
    QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    nl.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(nl);

    // Lock files, MEST.INI and the database all need a writable program folder.
    {
        QTemporaryFile proef(Bestand(QStringLiteral("schrijfproef.XXXXXX")));
        if (!proef.open())
            return Stop(QStringLiteral("De programmamap %1 is niet beschrijfbaar.")
                            .arg(QDir::toNativeSeparators(FProgrammaMap)));
    }

    d->dbOsdana.sluit();
    if (!d->dbOsdana.open(FProgrammaMap))
        return Stop(QStringLiteral("De database %1 kan niet worden geopend.\n%2")
                        .arg(QDir::toNativeSeparators(Database::DatabasePad(FProgrammaMap)),
                             d->dbOsdana.foutmelding()));
    if (!QFileInfo(Database::DatabasePad(FProgrammaMap)).isWritable())
        return Stop(QStringLiteral("De database %1 is alleen-lezen.")
                        .arg(QDir::toNativeSeparators(Database::DatabasePad(FProgrammaMap))));

    lRegControle = true;
    lDebug = MarkeringBestaat(FProgrammaMap, QStringLiteral("debug.$$$"));

    const VersieControle versie = ControleerVersie(d->dbOsdana, FProgrammaMap, FWerkbij);
    if (!versie.lGelukt) {
        QString tekst = versie.sFout.isEmpty() ? QStringLiteral("De versie van de database kan niet worden gecontroleerd.")
                                               : versie.sFout;
        if (!FWerkbijFout.isEmpty())
            tekst += QLatin1Char('\n') + FWerkbijFout;
        return Stop(tekst);
    }
    iCheckVersie = versie.iCheckVersie;

    d->tGewassen = std::make_unique<Tabel>(d->dbOsdana, QStringLiteral("Gewas"));
    if (!d->tGewassen->open()) {
        FMeldingen.fout("Kan de gewassen-tabel niet openen!");
        return false;
    }
    d->tReg = std::make_unique<Tabel>(d->dbOsdana, QStringLiteral("Reg"));
    if (!d->tReg->open()) {
        FMeldingen.fout("Kan de registratie-tabel niet openen!");
        return false;
    }

    // Decides the active crop and its newest date; the screens are loaded by LaadConfig.
    dActiveHistoryDate = QDate();
    d->ws->loadHistory(true);
    FGemaakt = true;
    return true;
}

// ---------------------------------------------------------------- shown and active

void TfMAIN::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!FGetoond && FGemaakt) {
        FGetoond = true;
        // After the show has finished, so that the window is on screen before any chooser.
        QTimer::singleShot(0, this, &TfMAIN::NaTonen);
    }
}

void TfMAIN::NaTonen() {
    if (FGesloten)
        return;
    if (!LaadConfig()) {
        close();
        return;
    }
    LaadNavigatieLayout();
    FOpgestart = true;
    FormActivate();
}

QStringList TfMAIN::Gewassen() const {
    QStringList namen;
    QSqlQuery q = d->dbOsdana.createQuery();
    if (q.exec(QStringLiteral("SELECT Gewasnaam FROM Gewas ORDER BY Upper(Gewasnaam)")))
        while (q.next())
            namen << q.value(0).toString().trimmed().toUpper();
    return namen;
}

QStringList TfMAIN::VrijeGewassen() const {
    // A trial lock per crop, released at once; the chosen crop is checked again when it is taken.
    QStringList vrij;
    StilleMeldingen stil;
    for (const QString& gewas : Gewassen()) {
        if (gewas == d->lock.gewas()) {
            vrij << gewas;
            continue;
        }
        GewasLock proef(FProgrammaMap);
        if (!proef.IsGewasInGebruik(gewas, stil))
            vrij << gewas;
    }
    return vrij;
}

bool TfMAIN::IsGewasInGebruik(const QString& cGewas) { return d->lock.IsGewasInGebruik(cGewas, FMeldingen); }

bool TfMAIN::LaadConfig() {
    QString gewas = BepaalActiefGewas(d->dbOsdana, FProgrammaMap);
    if (!gewas.isEmpty()) {
        while (IsGewasInGebruik(gewas)) {
            lConfigLoaded = true;
            const QString keuze = FKiesGewasBijOpstart ? FKiesGewasBijOpstart(VrijeGewassen()) : QString();
            if (keuze.trimmed().isEmpty())
                return false;
            gewas = keuze.trimmed().toUpper();
        }
    }
    if (gewas != sActiefGewas) {
        // Another crop than the one settled at creation: its newest set becomes the active one.
        sActiefGewas = gewas;
        dActiveHistoryDate = QDate();
        d->ws->loadHistory(false);
    }
    d->ws->LaadGewas(1);
    lConfigLoaded = true;
    return true;
}

bool TfMAIN::event(QEvent* e) {
    const bool r = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate && FOpgestart)
        QTimer::singleShot(0, this, &TfMAIN::FormActivate);
    return r;
}

void TfMAIN::FormActivate() {
    if (!FOpgestart || FInActivate || FGesloten)
        return;
    FInActivate = true;
    Osdana->setVisible(!MarkeringBestaat(FProgrammaMap, QStringLiteral("NOBACKGROUND")));

    // The drain-analysis change flag is cleared at the first activation only, so that a change
    // made on F4 is still offered to the register when the crop is left or the program ends.
    if (FEersteActivering) {
        FEersteActivering = false;
        lGewijzigd = false;
    }

    if (!FDisclaimerGevraagd) {
        FDisclaimerGevraagd = true;
        if (!VraagDisclaimer()) {
            FInActivate = false;
            close();
            return;
        }
    }

    LeesAdres();
    FInActivate = false;
    if (!FGereedGemeld) {
        FGereedGemeld = true;
        emit Gereed();
    }
}

bool TfMAIN::VraagDisclaimer() {
    Tabel tAdres(d->dbOsdana, QStringLiteral("Adres"));
    if (tAdres.open() && !tAdres.leeg() && tAdres.value(QStringLiteral("IsAccoord")).toBool())
        return true;
    tAdres.sluit();

    TFRegVoor dlg(this);
    dlg.ZetAkkoordModus();
    dlg.FOpslaanAkkoord = [this] {
        Tabel t(d->dbOsdana, QStringLiteral("Adres"));
        const bool ok = t.open() && !t.leeg() && t.edit()
                        && t.setValue(QStringLiteral("RegistratieDatum"), QDate::currentDate())
                        && t.setValue(QStringLiteral("IsAccoord"), true) && t.post();
        if (!ok) {
            t.cancel();
            FMeldingen.fout(Std(QStringLiteral("De acceptatie van de voorwaarden kan niet worden opgeslagen.\n")
                                + (t.foutmelding().isEmpty() ? d->dbOsdana.foutmelding() : t.foutmelding())));
        }
    };
    return FToonRegVoor && FToonRegVoor(dlg);
}

void TfMAIN::ToonDisclaimer() {
    TFRegVoor dlg(this);
    dlg.ZetLeesModus();
    if (FToonRegVoor)
        FToonRegVoor(dlg);
}

void TfMAIN::LeesAdres() {
    Tabel tAdres(d->dbOsdana, QStringLiteral("Adres"));
    QString versie;
    if (tAdres.open() && !tAdres.leeg()) {
        cBedrijfsNaam = tAdres.value(QStringLiteral("BedrijfsNaam")).toString();
        cAdres = tAdres.value(QStringLiteral("Adres")).toString();
        cPostcode = tAdres.value(QStringLiteral("Postcode")).toString();
        cWoonplaats = tAdres.value(QStringLiteral("Woonplaats")).toString();
        versie = tAdres.value(QStringLiteral("VersieString")).toString();
    }
    FPanelen[1]->setText(QStringLiteral(" ") + cBedrijfsNaam);
    FPanelen[2]->setText(QStringLiteral(" ") + cVersieStringPanel.trimmed() + QStringLiteral(" ") + versie.trimmed());
}

// ---------------------------------------------------------------- navigation bar layout

void TfMAIN::LaadNavigatieLayout() {
    const QString pad = Bestand(QStringLiteral("NAVBAR.INI"));
    if (!QFileInfo::exists(pad))
        return;
    QSettings ini(pad, QSettings::IniFormat);
    // A foreign or damaged file is refused by restoreState and leaves the default layout.
    restoreState(ini.value(QStringLiteral("Navigatiebalk/Layout")).toByteArray());
}

void TfMAIN::BewaarNavigatieLayout() {
    QSettings ini(Bestand(QStringLiteral("NAVBAR.INI")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Navigatiebalk/Layout"), saveState());
    ini.sync();
}

// ---------------------------------------------------------------- shutdown

void TfMAIN::SluitDatasets() {
    if (d->tGewassen)
        d->tGewassen->sluit();
}

void TfMAIN::EindeClick() {
    SluitDatasets();
    close();
}

void TfMAIN::closeEvent(QCloseEvent* e) {
    if (!FGesloten) {
        FGesloten = true;
        FormClose();
    }
    e->accept();
}

void TfMAIN::FormClose() {
    if (FGemaakt && lConfigLoaded) {
        // A failure here is reported and does not keep the program from closing.
        try {
            d->ws->RegistreerDrainanalyse();
        } catch (const std::exception& e) {
            FMeldingen.fout(Std(QStringLiteral("Probleem met wegschrijven gegevens.\n\n")
                                + QString::fromLocal8Bit(e.what())));
        } catch (...) {
            FMeldingen.fout("Probleem met wegschrijven gegevens.");
        }
    }
    SluitDatasets();
    if (FGemaakt && !sActiefGewas.isEmpty() && lConfigLoaded)
        SchrijfIniWaarde(FProgrammaMap, QStringLiteral("AktiefGewas"), sActiefGewas);
    if (FOpgestart)
        BewaarNavigatieLayout();
    d->lock.geefVrij();
}
