#include "TfMAIN.h"

#include <QThread>

#include "Achtergrond.h"
#include "Gewasbeheer.h"
#include "InformatieDocumenten.h"
#include "IniBestand.h"
#include "InstellingenOpslag.h"
#include "Mail.h"
#include "Meldingen.h"
#include "Opstarten.h"
#include "Overzicht.h"
#include "Sporengroepen.h"
#include "TFAanpas.h"
#include "TFAnalyseDrain.h"
#include "TfLabImport.h"
#include "TFMutTab.h"
#include "TFRegVoor.h"
#include "TfBigBags.h"
#include "TfECAnalyseNACL.h"
#include "TfF6.h"
#include "TfInfoblad.h"
#include "TfKiesGewas.h"
#include "TfMAINData.h"
#include "TfMeststoffen.h"
#include "TfNieuwGewas.h"
#include "TfOver.h"
#include "TfPrintOpties.h"
#include "TfSalpeterValues.h"
#include "TfSelectieMeststoffen.h"
#include "Startpagina.h"
#include "TfStreefcijfers.h"
#include "TfUpdate.h"
#include "TfVergelijk.h"
#include "TfVrijRecept.h"
#include "VrijReceptOpslag.h"
#include "TfVLBSporen.h"
#include "TfVergelijk.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

TfMAIN::TfMAIN(const QString& programmaMap, Meldingen& meldingen, QWidget* parent)
    : QMainWindow(parent), d(std::make_unique<Data>(this, TProgrammaMap(programmaMap), meldingen)),
      lConfigLoaded(d->ws->lConfigLoaded), lRegControle(d->ws->lRegControle), lGewijzigd(d->ws->lGewijzigd),
      sActiefGewas(d->ws->sActiefGewas), dActiveHistoryDate(d->ws->dActiveHistoryDate),
      FProgrammaMap(d->map.pad()), FMeldingen(d->poort) {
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
    // The page scrolls on a small screen rather than widening the window; the picture shows
    // around it.
    auto* rol = new QScrollArea(midden);
    rol->setObjectName(QStringLiteral("rolStartpagina"));
    rol->setFrameShape(QFrame::NoFrame);
    rol->setWidgetResizable(true);
    fStartpagina = new TfStartpagina;
    rol->setWidget(fStartpagina);
    rol->setStyleSheet(QStringLiteral("#rolStartpagina, #rolStartpagina > QWidget, #Startpagina "
                                      "{ background: transparent; }"));
    lagen->addWidget(rol, 0, 0);
    setCentralWidget(midden);

    BouwMenus();
    BouwNavigatieBalk();
    BouwStatusBalk();
    BouwInvoer();
    BouwOverzichtEnMeststoffen();
    BouwDocumenten();
    BouwStartpagina();

    // The one print options dialog; every window that prints hands its report to it.
    fPrintOpties = new TfPrintOpties(
        FMeldingen, FProgrammaMap, [this] { return sActiefGewas; }, this);
    fPrintOpties->ShowBladen = [this](const QString& bestand, const QString& caption) {
        ShowBladen(bestand, caption);
    };
    FPrintAanvraag = [this](const RapportBouwer& FReport, const QString& FReportPDFCaption) {
        fPrintOpties->FReport = FReport;
        fPrintOpties->FReportPDFCaption = FReportPDFCaption;
        fPrintOpties->exec();
    };
    actMailFout->setEnabled(true);
    connect(actMailFout, &QAction::triggered, this,
            [this] { MailFoutRapportage(FProgrammaMap, cVersieString, FMeldingen); });

    FWerkbij = [this](int iVersie) {
        QString fout;
        QString waarschuwing;
        const bool ok =
            WerkbijMetVoortgang(d->dbOsdana, iVersie, {}, &fout, this, FProgrammaMap, &waarschuwing);
        if (!ok)
            FWerkbijFout = fout;
        if (!waarschuwing.isEmpty())
            FMeldingen.waarschuwing(waarschuwing.toStdString());
        return ok;
    };

    // At start-up the chooser stays until a free crop is chosen or the user gives up; it takes the
    // chosen crop's lock itself, and the date picked on its history page is kept for the load.
    FKiesGewasBijOpstart = [this](const QStringList&) -> QString {
        TfKiesGewas dlg(d->dbOsdana, FMeldingen, this);
        QString gekozen;
        dlg.FIsGewasInGebruik = [this](const QString& g) { return IsGewasInGebruik(g); };
        dlg.FMaakActief = [&](const QString& g, const QDate& datum) {
            gekozen = g;
            FOpstartDatum = datum;
        };
        if (dlg.exec() != QDialog::Accepted)
            return QString();
        return gekozen;
    };
    FToonRegVoor = [](TFRegVoor& dlg) {
        dlg.exec();
        return dlg.lAKKOORD;
    };
}

TfMAIN::~TfMAIN() {
    // The check beside the window has a connection of its own; it is let finish first.
    if (FControle)
        FControle->wait();
    // The screens go before the working set and their context, which they refer to.
    d->acties = {};
    // Their lists hold queries on the connection the working set's database closes.
    delete d->kies;
    delete d->nieuw;
    for (int i = 1; i <= 5; ++i)
        delete d->schermen->scherm(i);
    d->ws.reset();
}

Werkset& TfMAIN::werkset() const {
    return *d->ws;
}
TfInvoerSchermen& TfMAIN::schermen() const {
    return *d->schermen;
}
TfBereken& TfMAIN::rec() const {
    return d->rec;
}
const InvoerActies& TfMAIN::invoerActies() const {
    return d->acties;
}

QString TfMAIN::Bestand(const QString& naam) const {
    return d->map.bestand(naam);
}

// ---------------------------------------------------------------- window parts

namespace {

QAction* Actie(QObject* ouder, const QString& tekst, const char* naam, bool lAan = true) {
    auto* a = new QAction(tekst, ouder);
    a->setObjectName(QLatin1String(naam));
    a->setEnabled(lAan);
    return a;
}

// A key with every combination of Shift, Ctrl and Alt.
QList<QKeySequence> MetElkeModifier(Qt::Key toets) {
    QList<QKeySequence> lijst;
    for (int m = 0; m < 8; ++m) {
        Qt::KeyboardModifiers mods;
        if (m & 1)
            mods |= Qt::ShiftModifier;
        if (m & 2)
            mods |= Qt::ControlModifier;
        if (m & 4)
            mods |= Qt::AltModifier;
        lijst << QKeySequence(QKeyCombination(mods, toets));
    }
    return lijst;
}

// A navigation-bar button: as wide as the bar, tall, in a larger font.
void GrooteKnop(QWidget* knop) {
    if (!knop)
        return;
    knop->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    knop->setMinimumHeight(44);
    // Raised like a push button, so it reads as something to press rather than as plain text.
    if (auto* t = qobject_cast<QToolButton*>(knop))
        t->setAutoRaise(false);
    QFont f = knop->font();
    f.setPointSizeF(f.pointSizeF() * 1.1);
    knop->setFont(f);
}

} // namespace

void TfMAIN::BouwMenus() {
    QMenuBar* balk = menuBar();

    mnuInvoer = balk->addMenu(QStringLiteral("&Invoer"));
    mnuInvoer->setObjectName(QStringLiteral("mnuInvoer"));
    actEinde = Actie(this, QStringLiteral("&Einde"), "actEinde");
    actEinde->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    actEinde->setShortcutContext(Qt::WindowShortcut);
    connect(actEinde, &QAction::triggered, this, &TfMAIN::EindeClick);
    mnuInvoer->addAction(actEinde);

    // Items whose windows are wired elsewhere start disabled; enabling one enables its
    // navigation-bar twin and its key as well.
    mnuOverzicht = balk->addMenu(QStringLiteral("&Overzicht"));
    mnuOverzicht->setObjectName(QStringLiteral("mnuOverzicht"));
    actOverzicht = Actie(this, QStringLiteral("Berekening"), "actOverzicht", false);
    actOverzicht->setShortcut(QKeySequence(Qt::Key_F6));
    actOverzicht->setShortcutContext(Qt::WindowShortcut);
    mnuOverzicht->addAction(actOverzicht);
    actVergelijk = Actie(this, QStringLiteral("Schema's vergelijken"), "actVergelijk", false);
    mnuOverzicht->addAction(actVergelijk);
    actVrijRecept = Actie(this, QStringLiteral("Vrij recept"), "actVrijRecept", false);
    mnuOverzicht->addAction(actVrijRecept);

    mnuMeststoffen = balk->addMenu(QStringLiteral("Meststoffen"));
    mnuMeststoffen->setObjectName(QStringLiteral("mnuMeststoffen"));
    actSelectie = Actie(this, QStringLiteral("Meststoffen selectie (F9)"), "actSelectie", false);
    actBigBags = Actie(this, QStringLiteral("Big Bag selectie"), "actBigBags", false);
    actVloeibareSporen = Actie(this, QStringLiteral("Vloeibare sporen"), "actVloeibareSporen", false);
    actSalpeter =
        Actie(this, QStringLiteral("Verdeling salpeterzuur over de mestbakken (F8)"), "actSalpeter", false);
    actMeststoffenPrijzen =
        Actie(this, QStringLiteral("Meststoffen en prijzen"), "actMeststoffenPrijzen", false);
    mnuMeststoffen->addActions(
        {actSelectie, actBigBags, actVloeibareSporen, actSalpeter, actMeststoffenPrijzen});
    mnuZuurLoog = mnuMeststoffen->addMenu(QStringLiteral("Zuur/Loog verdeling over de A en B bak. Ja/Nee"));
    mnuZuurLoog->setObjectName(QStringLiteral("mnuZuurLoog"));
    actKaliJa = Actie(this, QStringLiteral("JA"), "actKaliJa", false);
    actKaliNee = Actie(this, QStringLiteral("NEE"), "actKaliNee", false);
    auto* kali = new QActionGroup(this);
    for (QAction* a : {actKaliJa, actKaliNee}) {
        a->setCheckable(true);
        kali->addAction(a);
        mnuZuurLoog->addAction(a);
    }
    actKaliNee->setChecked(true); // until a crop is loaded

    mnuRegistratie = balk->addMenu(QStringLiteral("&Registratie"));
    mnuRegistratie->setObjectName(QStringLiteral("mnuRegistratie"));
    static const char* const kRegistratie[5] = {
        "1  &Analyses drainwater overzicht/wijzigen", "2  &EC analysecijfers corrigeren op Na/Cl",
        "3  &Streefcijfers invullen", "4  Aan&passingen uitrekenen", "5  &Invullen data voor berekening"};
    for (int i = 0; i < 5; ++i) {
        QAction* a = Actie(this, QString::fromUtf8(kRegistratie[i]), "", false);
        a->setObjectName(QStringLiteral("actRegistratie%1").arg(i + 1));
        mnuRegistratie->addAction(a);
        actRegistratie << a;
    }
    actRegistratie[0]->setEnabled(true);
    actRegistratie[1]->setEnabled(true);
    // What the register's windows read of the main window, taken when one opens; their reports go
    // to the print options.
    auto registratieContext = [this] {
        RegistratieContext ctx(d->dbOsdana, FMeldingen, FProgrammaMap, sActiefGewas, lRegControle,
                               werkset().inst.iSoortProgramma == 1);
        ctx.toonModaal = FToonRegistratie;
        ctx.FPrintAanvraag = FPrintAanvraag;
        ctx.cVersieString = cVersieString;
        return ctx;
    };
    connect(actRegistratie[0], &QAction::triggered, this, [this, registratieContext] {
        TFAnalyseDrain venster(registratieContext(), this);
        FToonRegistratie ? FToonRegistratie(venster) : venster.exec();
    });
    connect(actRegistratie[1], &QAction::triggered, this, [this] {
        TfECAnalyseNACL venster(FProgrammaMap, FMeldingen, this);
        FToonRegistratie ? FToonRegistratie(venster) : venster.exec();
    });
    // 3 to 5: targets, adjustments, control table; each window made for one opening.
    actRegistratie[2]->setEnabled(true);
    connect(actRegistratie[2], &QAction::triggered, this, [this, registratieContext] {
        TfStreefcijfers dlg(registratieContext(), this);
        dlg.exec();
    });
    actRegistratie[3]->setEnabled(true);
    connect(actRegistratie[3], &QAction::triggered, this, [this, registratieContext] {
        TFAanpas dlg(registratieContext(),
                     LeesIniWaarde(FProgrammaMap, QStringLiteral("ECAnalyse"), QStringLiteral("G")), this);
        dlg.exec();
    });
    actRegistratie[4]->setEnabled(true);
    connect(actRegistratie[4], &QAction::triggered, this, [this, registratieContext] {
        TFMutTab dlg(registratieContext(), this);
        dlg.exec();
    });

    // Laboratory files into the register, or one sample into F3/F4 through the screens' save path.
    actLabImport = Actie(this, QStringLiteral("6  Analyses &inlezen van laboratorium"), "actLabImport");
    mnuRegistratie->addAction(actLabImport);
    connect(actLabImport, &QAction::triggered, this, [this, registratieContext] {
        TfLabImport venster(
            registratieContext(),
            [this](const LabMonster& m, LabDoel doel, QStringList* ongewijzigd) {
                return NeemLabMonsterOver(werkset(), m, doel, ongewijzigd);
            },
            this);
        FToonRegistratie ? FToonRegistratie(venster) : venster.exec();
    });

    mnuVeiligheidsbladen = balk->addMenu(QStringLiteral("&Veiligheidsbladen"));
    mnuVeiligheidsbladen->setObjectName(QStringLiteral("mnuVeiligheidsbladen"));
    // Filled from the documents folder by BouwDocumenten.

    mnuHelp = balk->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    actDisclaimer = Actie(this, QStringLiteral("&Disclaimer"), "actDisclaimer");
    connect(actDisclaimer, &QAction::triggered, this, &TfMAIN::ToonDisclaimer);
    mnuHelp->addAction(actDisclaimer);
    actDocumenten = mnuHelp->addSeparator();
    actOver = Actie(this, QStringLiteral("&Over..."), "actOver");
    connect(actOver, &QAction::triggered, this, &TfMAIN::OverClick);
    actMailFout = Actie(this, QStringLiteral("Mail fout rapportage"), "actMailFout", false);
    mnuHelp->addActions({actOver, actMailFout});
    mnuHelp->addSeparator();
    actEmailOutlook = Actie(this, QStringLiteral("Email Outlook"), "actEmailOutlook");
    actEmailWindowsLive =
        Actie(this, QStringLiteral("Email Outlook Express/Windows Live"), "actEmailWindowsLive");
    auto* email = new QActionGroup(this);
    for (QAction* a : {actEmailOutlook, actEmailWindowsLive}) {
        a->setCheckable(true);
        email->addAction(a);
        mnuHelp->addAction(a);
    }
    const bool lWindowsLive =
        LeesIniWaarde(FProgrammaMap, QStringLiteral("Email"), QStringLiteral("0")).trimmed() !=
        QLatin1String("0");
    (lWindowsLive ? actEmailWindowsLive : actEmailOutlook)->setChecked(true);
    connect(actEmailOutlook, &QAction::triggered, this, [this] { ZetEmail(false); });
    connect(actEmailWindowsLive, &QAction::triggered, this, [this] { ZetEmail(true); });

    // Keys of the window itself: they work whatever has the focus and wherever the bar is.
    actKiesgewas = Actie(this, QStringLiteral("Kies gewas"), "actKiesgewas");
    actKiesgewas->setShortcut(QKeySequence(Qt::Key_F10));
    connect(actKiesgewas, &QAction::triggered, this, &TfMAIN::KiesgewasExecute);
    actNieuwgewas = Actie(this, QStringLiteral("Nieuw gewas"), "actNieuwgewas");
    actNieuwgewas->setShortcut(QKeySequence(Qt::Key_F11));
    connect(actNieuwgewas, &QAction::triggered, this, [this] { NieuwgewasExecute(); });
    // F8 and F9 whatever Shift, Ctrl or Alt: one key action each, running its menu item, so a key
    // press opens a window once.
    actToetsF8 = Actie(this, QStringLiteral("F8"), "actToetsF8");
    actToetsF8->setShortcuts(MetElkeModifier(Qt::Key_F8));
    connect(actToetsF8, &QAction::triggered, this, [this] {
        if (actSalpeter->isEnabled())
            actSalpeter->trigger();
    });
    actToetsF9 = Actie(this, QStringLiteral("F9"), "actToetsF9");
    actToetsF9->setShortcuts(MetElkeModifier(Qt::Key_F9));
    connect(actToetsF9, &QAction::triggered, this, [this] {
        if (actSelectie->isEnabled())
            actSelectie->trigger();
    });
    for (QAction* a : {actOverzicht, actKiesgewas, actNieuwgewas, actToetsF8, actToetsF9}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
}

void TfMAIN::ZetEmail(bool lWindowsLive) {
    if (SchrijfIniWaarde(FProgrammaMap, QStringLiteral("Email"),
                         lWindowsLive ? QStringLiteral("1") : QStringLiteral("0")))
        return;
    // Not stored: the mark goes back to what MEST.INI still says.
    (lWindowsLive ? actEmailOutlook : actEmailWindowsLive)->setChecked(true);
    FMeldingen.fout(Std(QStringLiteral("De keuze voor het e-mailprogramma kan niet worden opgeslagen in %1.")
                            .arg(QDir::toNativeSeparators(d->map.iniBestand()))));
}

void TfMAIN::OverClick() {
    TfOver dlg(FProgrammaMap, cVersieString, this);
    if (FToonOver)
        FToonOver(dlg);
    else
        dlg.exec();
}

void TfMAIN::BouwNavigatieBalk() {
    nbNavigatie = new QToolBar(QStringLiteral("Basisgroep"), this);
    nbNavigatie->setObjectName(QStringLiteral("nbNavigatie"));
    nbNavigatie->setOrientation(Qt::Vertical);
    nbNavigatie->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::LeftToolBarArea, nbNavigatie);

    // The bar's own actions, without keys, sharing the handlers of the menu's actions and
    // following whether those are enabled.
    const auto tweeling = [this](QAction* origineel, const QString& tekst, const char* naam) {
        QAction* a = Actie(this, tekst, naam, origineel->isEnabled());
        connect(a, &QAction::triggered, origineel, &QAction::trigger);
        connect(origineel, &QAction::changed, a, [a, origineel] { a->setEnabled(origineel->isEnabled()); });
        nbNavigatie->addAction(a);
        return a;
    };
    navOverzicht = tweeling(actOverzicht, QStringLiteral("F6 Overzicht/Printen berekening"), "navOverzicht");
    navSelectie = tweeling(actSelectie, QStringLiteral("F9 SelectieMeststoffen"), "navSelectie");
    navKiesgewas = tweeling(actKiesgewas, QStringLiteral("F10 Kies gewas"), "navKiesgewas");
    navNieuwgewas = tweeling(actNieuwgewas, QStringLiteral("F11 Nieuw gewas"), "navNieuwgewas");

    actAfsluiten = new QAction(QStringLiteral("F12 Afsluiten programma"), this);
    actAfsluiten->setObjectName(QStringLiteral("actAfsluiten"));
    actAfsluiten->setShortcut(QKeySequence(Qt::Key_F12));
    actAfsluiten->setShortcutContext(Qt::WindowShortcut);
    connect(actAfsluiten, &QAction::triggered, this, &QWidget::close);
    nbNavigatie->addAction(actAfsluiten);
    // Also on the window itself, so F12 works while the bar is hidden.
    addAction(actAfsluiten);
    addAction(actEinde);
    // Large buttons as wide as the bar.
    for (QAction* a : nbNavigatie->actions())
        GrooteKnop(nbNavigatie->widgetForAction(a));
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

QLabel* TfMAIN::StatusPaneel(int i) const {
    return (i >= 0 && i < 5) ? FPanelen[i] : nullptr;
}

void TfMAIN::BouwInvoer() {
    // A shared database: a lost connection is made again and the crop's lock taken again before
    // anything is written; when either fails the user is told and nothing is written.
    d->ws->magSchrijven = [this]() {
        Database& db = d->dbOsdana;
        if (!db.isPostgres())
            return true;
        if (!db.verbindingLeeft() && !db.herverbind()) {
            FMeldingen.fout(Std(QStringLiteral("De verbinding met de database is verbroken en kan niet worden "
                                               "hersteld; er is niets opgeslagen.\n%1")
                                    .arg(db.foutmelding())));
            return false;
        }
        return d->lock.nogGeldig(FMeldingen);
    };
    // A lost connection: said once (the message service), shown in the status bar until it is
    // back, and tried again in the background every second, so the crop's lock is taken again
    // as soon as the server answers, before anything is written.
    auto* herstel = new QTimer(this);
    herstel->setObjectName(QStringLiteral("tmrHerverbinden"));
    herstel->setInterval(1000);
    connect(herstel, &QTimer::timeout, this, [this, herstel] {
        if (!d->dbOsdana.verbroken() || d->dbOsdana.herstel())
            herstel->stop();
    });
    d->dbOsdana.bijStoring = [this, herstel](Database::FoutSoort soort) {
        if (soort == Database::FoutSoort::Verbroken) {
            statusBar()->showMessage(QStringLiteral("Verbinding met de database verbroken; opnieuw verbinden…"));
            herstel->start();
        } else if (soort == Database::FoutSoort::Bezet) {
            statusBar()->showMessage(QStringLiteral("De database is bezet door een ander programma."), 10000);
        } else if (soort == Database::FoutSoort::Geen) {
            statusBar()->clearMessage();
        }
    };
    d->dbOsdana.naHerstel = [this] { d->lock.nogGeldig(FMeldingen); };
    // Panels 3 and 4 follow the working set.
    d->ws->statusGewijzigd = [this](int paneel, const QString& tekst) {
        if (paneel == 3 || paneel == 4)
            FPanelen[paneel]->setText(tekst);
    };

    d->acties = VoegInvoerActiesToe(*this, *mnuInvoer, actEinde, *d->ws, *d->schermen);
    // F7 reloads whatever Shift, Ctrl or Alt is held.
    d->acties.herlaad->setShortcuts(MetElkeModifier(Qt::Key_F7));

    // The navigation bar's own actions share the handlers; the keys belong to the menu's actions
    // (one key on two actions of a window would make both of them dead).
    static const char* const kKnoppen[5] = {"F1 Standaard voedingsoplossing",
                                            "F2 Teeltaanpassing / Druppel-EC",
                                            "F3 Analyse Bron-,  Leiding- en Oppervlaktewater",
                                            "F4 Drainwater analyse", "F5 Gietwatersamenstelling in %"};
    for (int i = 0; i < 5; ++i) {
        auto* a = new QAction(QString::fromUtf8(kKnoppen[i]), this);
        a->setObjectName(QStringLiteral("actNavF%1").arg(i + 1));
        const auto open = d->acties.open;
        connect(a, &QAction::triggered, this, [open, i] { open(i + 1); });
        nbNavigatie->insertAction(navOverzicht, a);
        GrooteKnop(nbNavigatie->widgetForAction(a));
        navF << a;
    }
    // Every button as wide as the widest, so the bar reads as one column of buttons.
    int breed = 0;
    for (QAction* a : nbNavigatie->actions())
        if (QWidget* w = nbNavigatie->widgetForAction(a))
            breed = std::max(breed, w->sizeHint().width());
    for (QAction* a : nbNavigatie->actions())
        if (QWidget* w = nbNavigatie->widgetForAction(a))
            w->setMinimumWidth(breed);
}

// ---------------------------------------------------------------- overview and fertiliser settings
// Kept apart so the menu and navigation bar can take these actions over as they are.

void TfMAIN::BouwOverzichtEnMeststoffen() {
    fF6 = new TfF6(*d->ws, FMeldingen, FProgrammaMap, this);

    // Made once and kept for the whole run, like the other long-lived windows.
    fSelectie = new TfSelectieMeststoffen(*d->ws, this);

    // The menu items and the bar's twins exist from BouwMenus; here they get their windows.
    // F9 with any modifier and the bar's button reach the selection through actSelectie.
    actSelectie->setEnabled(true);
    connect(actSelectie, &QAction::triggered, this, [this] { ToonSelectie(false, false); });
    FSelectieNaNieuwGewas = [this](bool lNieuw, bool lKopie) { ToonSelectie(lNieuw, lKopie); };
    actOverzicht->setEnabled(true);
    connect(actOverzicht, &QAction::triggered, this, &TfMAIN::ToonOverzicht);
    actVergelijk->setEnabled(true);
    connect(actVergelijk, &QAction::triggered, this, &TfMAIN::ToonVergelijk);
    actVrijRecept->setEnabled(true);
    connect(actVrijRecept, &QAction::triggered, this, &TfMAIN::ToonVrijRecept);
    actBigBags->setEnabled(true);
    connect(actBigBags, &QAction::triggered, this, &TfMAIN::ToonBigBags);
    actVloeibareSporen->setEnabled(true);
    connect(actVloeibareSporen, &QAction::triggered, this, &TfMAIN::ToonVloeibareSporen);
    actMeststoffenPrijzen->setEnabled(true);
    connect(actMeststoffenPrijzen, &QAction::triggered, this, [this] {
        TfMeststoffen venster(*d->ws, this);
        if (venster.Laad())
            venster.exec();
    });
    // F8 with any modifier reaches this through actToetsF8.
    actSalpeter->setEnabled(true);
    connect(actSalpeter, &QAction::triggered, this, &TfMAIN::ToonSalpeter);
    for (QAction* a : {actKaliJa, actKaliNee})
        a->setEnabled(true);
    connect(actKaliJa, &QAction::triggered, this, [this] { KaliVerdelingClick(true); });
    connect(actKaliNee, &QAction::triggered, this, [this] { KaliVerdelingClick(false); });
    // The marks follow the crop's stored setting whenever the settings are read.
    d->ws->kaliVerdelingGewijzigd = [this](bool lJa) { (lJa ? actKaliJa : actKaliNee)->setChecked(true); };
}

void TfMAIN::ToonSelectie(bool lNieuwGewas, bool lKopieGewas) {
    fSelectie->Open(lNieuwGewas, lKopieGewas);
}

void TfMAIN::ToonSalpeter() {
    TfSalpeterValues venster(*d->ws, this);
    venster.exec();
}

void TfMAIN::ToonBigBags() {
    TfBigBags venster(*d->ws, this);
    venster.exec();
}

void TfMAIN::ToonVloeibareSporen() {
    TfVLBSporen venster(*d->ws, this);
    if (venster.Laad())
        venster.exec();
}

void TfMAIN::KaliVerdelingClick(bool lJa) {
    // A failed write leaves the stored value; the marks are set from it again either way.
    BewaarInstellingen(*d->ws, {{QStringLiteral("KaliVerdeling"), lJa ? 1 : 0}});
    (d->ws->inst.iKaliVerdeling == 1 ? actKaliJa : actKaliNee)->setChecked(true);
}

void TfMAIN::ToonOverzicht() {
    fF6->setDebug(lDebug);
    fF6->setPrintAanvraag(FPrintAanvraag);
    fF6->Open();
}

// Two stored schemes side by side; reads only, so the active crop stays as it is.
void TfMAIN::ToonVergelijk() {
    TfVergelijk venster(database(), FProgrammaMap, sActiefGewas, cVersieString, this);
    venster.setPrintAanvraag(FPrintAanvraag);
    FToonVergelijk ? FToonVergelijk(venster) : venster.exec();
}

void TfMAIN::ToonVrijRecept() {
    Werkset& ws = *d->ws;
    const OverzichtGegevens o = BerekenOverzicht(ws);
    const OpgeslagenVrijeKeuze opgeslagen = LeesOpgeslagenVrijeKeuze(database(), o.gewas, o.datum);
    if (!opgeslagen.gelezen) {
        FMeldingen.fout(opgeslagen.fout.toStdString());
        return;
    }
    TfVrijRecept venster(ws.record(), ws.inst, BeschikbareProducten(ws.sg()), o.regels,
                         opgeslagen.keuze.value_or(VrijeKeuze{}), o.gewas, o.datum, this);
    venster.setRapportKop(StandaardRapportKop(database(), FProgrammaMap, cVersieString));
    venster.setPrintAanvraag(FPrintAanvraag);
    FToonVrijRecept ? FToonVrijRecept(venster) : venster.exec();
    // Stored only when edited, and like every input only into the set of today (copied first).
    if (VrijeKeuzeJson(venster.keuze()) == VrijeKeuzeJson(venster.beginKeuze()))
        return;
    const VrijeKeuze keuze = venster.keuze();
    ws.SchrijfInActieveSet([&] {
        if (SchrijfVrijeKeuze(database(), ws.sActiefGewas, ws.dActiveHistoryDate, keuze))
            return true;
        FMeldingen.fout(QStringLiteral("Het vrije recept kon niet worden opgeslagen; er is niets gewijzigd.\n\n%1")
                            .arg(database().foutmelding())
                            .toStdString());
        return false;
    });
}

// ---------------------------------------------------------------- start page

void TfMAIN::BouwStartpagina() {
    QList<QAction*> knoppen = navF;
    knoppen << navOverzicht << navKiesgewas;
    fStartpagina->zetKnoppen(knoppen);
    // After every command of the window: connected last, so it runs once the command's own window
    // has closed.
    QList<QAction*> acties = navF;
    acties << d->acties.scherm << d->acties.herlaad << actOverzicht << actVrijRecept << actSelectie
           << actBigBags << actVloeibareSporen << actSalpeter << actKaliJa << actKaliNee << actKiesgewas
           << actNieuwgewas << actRegistratie;
    for (QAction* a : acties)
        if (a)
            connect(a, &QAction::triggered, this, &TfMAIN::VernieuwStartpagina);
}

void TfMAIN::VernieuwStartpagina() {
    if (!lConfigLoaded || sActiefGewas.isEmpty() || FGesloten) {
        fStartpagina->leeg();
        return;
    }
    // The set is on the screens (every screen closes saved or undone): no reload, nothing written.
    // A message of the run is left for F6 to say; the page names the first.
    GescripteMeldingen stil;
    StartpaginaGegevens g = StartpaginaVan(BerekenOverzicht(*d->ws, false, &stil));
    LeesLaatsteDrainanalyse(d->dbOsdana, sActiefGewas, g);
    if (!stil.gezien.empty() && g.drainFout.isEmpty())
        g.melding = QString::fromStdString(stil.gezien.front().tekst);
    fStartpagina->toon(g);
}

// ---------------------------------------------------------------- information documents

void TfMAIN::BouwDocumenten() {
    FInformatieMappen = ZoekInformatieMappen(FProgrammaMap, QCoreApplication::applicationDirPath());
    BouwDocumentMenus(
        FInformatieMappen, *mnuVeiligheidsbladen, *mnuHelp, actDocumenten,
        [this](const QString& bestand, const QString& caption) { ShowBladen(bestand, caption); });
}

void TfMAIN::ShowBladen(const QString& cBestandsNaam, const QString& cCaption) {
    if (!QFileInfo(cBestandsNaam).isFile()) {
        FMeldingen.fout(Std(QStringLiteral("Gegevens mbt ") + cCaption + QStringLiteral(" niet gevonden.")));
        return;
    }
    TfInfoblad venster(FMeldingen, this);
    venster.setWindowTitle(cCaption);
    venster.cPDFFilename = cBestandsNaam;
    if (FToonInfoblad)
        FToonInfoblad(venster);
    else
        venster.exec();
}

// ---------------------------------------------------------------- crop management

Database& TfMAIN::database() const {
    return d->dbOsdana;
}

TfKiesGewas& TfMAIN::kiesGewas() {
    if (!d->kies) {
        d->kies = new TfKiesGewas(d->dbOsdana, FMeldingen, this);
        d->kies->FActiefGewas = [this] { return sActiefGewas; };
        d->kies->FIsGewasInGebruik = [this](const QString& g) { return IsGewasInGebruik(g); };
        d->kies->FMaakActief = [this](const QString& g, const QDate& datum) {
            sActiefGewas = g;
            dActiveHistoryDate = datum;
            d->ws->loadHistory(true);
        };
        d->kies->FVerwijderGewas = [this](const QString& g) { VerwijderGewas(g); };
        d->kies->FNieuwGewas = [this] { return NieuwgewasExecute(); };
    }
    return *d->kies;
}

TfNieuwGewas& TfMAIN::nieuwGewas() {
    if (!d->nieuw) {
        d->nieuw = new TfNieuwGewas(d->dbOsdana, FMeldingen, this);
        d->nieuw->FVandaag = [this] { return d->ws->klok().date(); };
        d->nieuw->FSporengroep = [this] { return WerkplekSporengroep(d->dbOsdana, FProgrammaMap); };
        // The new crop's lock is taken before it becomes active; the old one goes with it.
        d->nieuw->FMaakActief = [this](const QString& g) {
            if (IsGewasInGebruik(g))
                return false;
            sActiefGewas = g;
            dActiveHistoryDate = QDate();
            d->ws->loadHistory(true);
            return true;
        };
    }
    return *d->nieuw;
}

void TfMAIN::VerwijderGewas(const QString& gewas) {
    ::VerwijderGewas(d->dbOsdana, FMeldingen, FProgrammaMap, gewas, sActiefGewas);
}

void TfMAIN::KiesgewasExecute() {
    d->ws->RegistreerDrainanalyse();
    kiesGewas().exec();
}

bool TfMAIN::NieuwgewasExecute() {
    TfNieuwGewas& dlg = nieuwGewas();
    dlg.exec();
    if (!dlg.lNieuwGewas)
        return false;
    if (FSelectieNaNieuwGewas)
        FSelectieNaNieuwGewas(true, dlg.lKopieGewas);
    return true;
}
