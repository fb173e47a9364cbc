// The main window's start-up and shutdown: the checks at creation, the crop lock and the first
// questions once it is shown, the navigation bar layout, and closing.
#include "TfMAIN.h"

#include "Gewasbeheer.h"
#include "Werkbij.h"
#include "Hoofdletters.h"
#include "IniBestand.h"
#include "Meldingen.h"
#include "Opstarten.h"
#include "RegisterAnalyses.h"
#include "Startpagina.h"
#include "TFRegVoor.h"
#include "TfMAINData.h"
#include "VeiligBestand.h"
#include "Voortgang.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QStatusBar>
#include <QTimer>
#include <exception>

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
    if (!d->dbOsdana.open(d->map) && d->dbOsdana.foutSoort() != Database::FoutSoort::Anders &&
        d->dbOsdana.foutSoort() != Database::FoutSoort::Geen)
        return Stop(d->dbOsdana.foutmelding()); // busy or damaged: the message names file and backup
    if (!d->dbOsdana.isOpen() && d->dbOsdana.foutSoort() == Database::FoutSoort::Verbroken)
        return Stop(d->dbOsdana.foutmelding()); // the server's own error, naming the database
    if (!d->dbOsdana.isOpen())
        return Stop(QStringLiteral("De database %1 kan niet worden geopend.\n%2")
                        .arg(QDir::toNativeSeparators(d->map.databaseBestand()),
                             d->dbOsdana.foutmelding()));
    if (!d->dbOsdana.isPostgres() && !QFileInfo(d->map.databaseBestand()).isWritable())
        return Stop(QStringLiteral("De database %1 is alleen-lezen.")
                        .arg(QDir::toNativeSeparators(d->map.databaseBestand())));
    // Which database is in use: a shared PostgreSQL database gets a panel of its own at the right;
    // the embedded file (the default) names itself in the tip of the first panel.
    if (d->dbOsdana.isPostgres()) {
        auto* paneel = statusBar()->findChild<QLabel*>(QStringLiteral("paneelDatabase"));
        if (!paneel) {
            paneel = new QLabel(statusBar());
            paneel->setObjectName(QStringLiteral("paneelDatabase"));
            paneel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            statusBar()->addPermanentWidget(paneel);
        }
        // Kept short so the other panels stay readable in the window's width; the tip has it all.
        const QString tekst = d->dbOsdana.omschrijving();
        paneel->setText(QStringLiteral(" ") + paneel->fontMetrics().elidedText(tekst, Qt::ElideMiddle, 150));
        paneel->setToolTip(tekst);
    }
    if (FPanelen[0])
        FPanelen[0]->setToolTip(d->dbOsdana.omschrijving());
    QString sWaarschuwing;
    {
        QString fout;
        // The first start of the day reads the whole file on a thread of its own, with a progress
        // window when that takes a while.
        const LangWerk opAndereDraad = [this](const QString& sTekst, const std::function<void()>& werk) {
            Voortgang::OpAndereDraad(this, sTekst, werk);
        };
        if (!ControleerDatabaseBijStart(d->dbOsdana, QDateTime::currentDateTime(), fout, sWaarschuwing,
                                        opAndereDraad))
            return Stop(fout);
    }
    // MEST.INI is read once per start; a file that cannot be used is told once, with the defaults.
    if (const QString ini = LaadIniBestand(d->map.iniBestand()); !ini.isEmpty())
        sWaarschuwing += (sWaarschuwing.isEmpty() ? QString() : QStringLiteral("\n\n")) + ini;

    lRegControle = true;
    lDebug = d->map.heeftMarkering(TProgrammaMap::Markering::Debug);

    const VersieControle versie = ControleerVersie(d->dbOsdana, FProgrammaMap, FWerkbij);
    if (!versie.lGelukt) {
        QString tekst = versie.sFout.isEmpty()
                            ? QStringLiteral("De versie van de database kan niet worden gecontroleerd.")
                            : versie.sFout;
        if (!FWerkbijFout.isEmpty())
            tekst += QLatin1Char('\n') + FWerkbijFout;
        return Stop(tekst);
    }
    iCheckVersie = versie.iCheckVersie;
    // A failed backup is told once and the start goes on.
    if (!versie.sWaarschuwing.isEmpty())
        sWaarschuwing +=
            (sWaarschuwing.isEmpty() ? QString() : QStringLiteral("\n\n")) + versie.sWaarschuwing;
    // Serves every look-up of a crop's sets; without it (read-only database) they still work.
    ZorgVoorGewasIndex(d->dbOsdana);
    ZorgVoorRegisterIndex(d->dbOsdana); // the register's filter on crop and date

    d->tGewassen = std::make_unique<Tabel>(d->dbOsdana, QStringLiteral("Gewas"));
    if (!d->tGewassen->open()) {
        FMeldingen.fout("Kan de gewassen-tabel niet openen!");
        return false;
    }
    // The register is read where it is shown, one selection at a time; here only whether it opens.
    {
        QSqlQuery q = d->dbOsdana.createQuery();
        if (!d->dbOsdana.heeftTabel(QStringLiteral("Reg")) ||
            !q.exec(QStringLiteral("SELECT * FROM Reg ORDER BY NUMMER LIMIT 1"))) {
            FMeldingen.fout("Kan de registratie-tabel niet openen!");
            return false;
        }
    }
    // Told once the start is sure to go on: a refused start says only why it stops.
    if (!sWaarschuwing.isEmpty())
        FMeldingen.waarschuwing(Std(sWaarschuwing));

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
            namen << Hoofdletters(q.value(0).toString().trimmed());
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
        GewasLock proef(d->map);
        if (!proef.IsGewasInGebruik(gewas, stil))
            vrij << gewas;
    }
    return vrij;
}

bool TfMAIN::IsGewasInGebruik(const QString& cGewas) {
    return d->lock.IsGewasInGebruik(cGewas, FMeldingen);
}

bool TfMAIN::LaadConfig() {
    QString gewas = BepaalActiefGewas(d->dbOsdana, FProgrammaMap);
    QDate datum;
    bool gekozen = false;
    if (!gewas.isEmpty()) {
        while (IsGewasInGebruik(gewas)) {
            lConfigLoaded = true;
            FOpstartDatum = QDate();
            const QString keuze = FKiesGewasBijOpstart ? FKiesGewasBijOpstart(VrijeGewassen()) : QString();
            if (keuze.trimmed().isEmpty())
                return false;
            gewas = Hoofdletters(keuze.trimmed());
            datum = FOpstartDatum;
            gekozen = true;
        }
    }
    if (gewas != sActiefGewas || (gekozen && datum.isValid())) {
        // Another crop or set than the one settled at creation (null date: the newest set).
        sActiefGewas = gewas;
        dActiveHistoryDate = datum;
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
    Osdana->setVisible(!d->map.heeftMarkering(TProgrammaMap::Markering::GeenAchtergrond));

    // The drain-analysis change flag is cleared at the first activation only, so that a change
    // made on F4 is still offered to the register when the crop is left or the program ends.
    if (FEersteActivering) {
        FEersteActivering = false;
        lGewijzigd = false;
        // Later refreshes follow the commands themselves, never an activation: a message of the
        // run would otherwise come back each time its box closes.
        VernieuwStartpagina();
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
        const bool ok = t.open() && !t.leeg() && t.edit() &&
                        t.setValue(QStringLiteral("RegistratieDatum"), QDate::currentDate()) &&
                        t.setValue(QStringLiteral("IsAccoord"), true) && t.post();
        if (!ok) {
            t.cancel();
            FMeldingen.fout(
                Std(QStringLiteral("De acceptatie van de voorwaarden kan niet worden opgeslagen.\n") +
                    (t.foutmelding().isEmpty() ? d->dbOsdana.foutmelding() : t.foutmelding())));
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
    FPanelen[2]->setText(QStringLiteral(" ") + cVersieStringPanel.trimmed() + QStringLiteral(" ") +
                         versie.trimmed());
}

// ---------------------------------------------------------------- navigation bar layout

// NAVBAR.INI is ours alone: one section with the layout as base64. It is read once per start,
// bounded in size, and written whole only when the layout changed.
namespace {
const QByteArray cNavigatieKop = QByteArrayLiteral("[Navigatiebalk]\r\nLayout=");
}

void TfMAIN::LaadNavigatieLayout() {
    QByteArray inhoud;
    if (LeesBestandBegrensd(d->map.navbarBestand(), iMaxIniGrootte, inhoud) !=
        LeesUitkomst::Gelezen)
        return;
    for (const QByteArray& regel : inhoud.split('\n')) {
        const QByteArray r = regel.trimmed();
        if (r.startsWith("Layout=")) {
            // A foreign or damaged file is refused by restoreState and leaves the default layout.
            restoreState(QByteArray::fromBase64(r.mid(7)));
            return;
        }
    }
}

bool TfMAIN::BewaarNavigatieLayout(QString& fout) {
    const QString pad = d->map.navbarBestand();
    QString waarom;
    if (SchrijfBestandAlsGewijzigd(pad, cNavigatieKop + saveState().toBase64() + "\r\n", &waarom,
                                   iMaxIniGrootte))
        return true;
    fout = QStringLiteral("NAVBAR.INI kon niet worden opgeslagen; de vorige indeling is bewaard gebleven. "
                          "Controleer of er ruimte op de schijf is en of u in de map %1 mag schrijven.\n%2")
               .arg(QDir::toNativeSeparators(FProgrammaMap), waarom);
    return false;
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
            FMeldingen.fout(Std(QStringLiteral("Probleem met wegschrijven gegevens.\n\n") +
                                QString::fromLocal8Bit(e.what())));
        } catch (...) {
            FMeldingen.fout("Probleem met wegschrijven gegevens.");
        }
    }
    SluitDatasets();
    // Both settings files are tried; what failed is told once, and the old files stay whole.
    QStringList fouten;
    QString fout;
    if (FGemaakt && !sActiefGewas.isEmpty() && lConfigLoaded &&
        !SchrijfIniWaarde(FProgrammaMap, QStringLiteral("AktiefGewas"), sActiefGewas, &fout))
        fouten << fout;
    if (FOpgestart && !BewaarNavigatieLayout(fout))
        fouten << fout;
    if (!fouten.isEmpty())
        FMeldingen.fout(Std(fouten.join(QStringLiteral("\n\n"))));
    d->lock.geefVrij();
}
