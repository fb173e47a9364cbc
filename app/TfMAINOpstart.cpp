// The main window's start-up and shutdown: the checks at creation, the crop lock and the first
// questions once it is shown, the navigation bar layout, and closing.
#include "TfMAIN.h"

#include "Gewasbeheer.h"
#include "Herstel.h"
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
#include "Werkbij.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QThread>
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

    // Temporary files of settings writes that were cut off (a kill, a power cut) go.
    RuimOudeTijdelijkeBestandenOp(FProgrammaMap);

    d->dbOsdana.sluit();
    // Damage found by a read anywhere, or by the check beside the window: the rescue is offered
    // once the read's own message has been told.
    d->dbOsdana.bijBeschadiging = [this] { QTimer::singleShot(0, this, &TfMAIN::BiedHerstelAan); };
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
        bool lVolledig = false, lBeschadigd = false;
        if (!ControleerDatabaseBijStart(d->dbOsdana, QDateTime::currentDateTime(), fout, sWaarschuwing,
                                        opAndereDraad, &lVolledig, &lBeschadigd)) {
            // Damaged: recovery is offered at once; declined, the question was the one message.
            QString herstelFout;
            if (!lBeschadigd)
                return Stop(fout);
            if (!HerstelBijStart(fout, herstelFout))
                return herstelFout.isEmpty() ? false : Stop(herstelFout);
        }
        // Every other start reads the whole file too, beside the window, so damage in a page this
        // session never reads is known before the day's work goes into the file.
        if (!lVolledig && !d->dbOsdana.isPostgres())
            StartControle();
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

// ---------------------------------------------------------------- a damaged database

void TfMAIN::StartControle() {
    const QString bestand = d->dbOsdana.bestand();
    auto uitkomst = std::make_shared<DagelijkseControle>();
    // A connection of its own on that thread; the window's connection is never touched there.
    QThread* draad = QThread::create([uitkomst, bestand] { *uitkomst = ControleerBestandVolledig(bestand); });
    draad->setParent(this);
    FControle = draad;
    connect(draad, &QThread::finished, this, [this, draad, uitkomst, bestand] {
        FControle = nullptr;
        draad->deleteLater();
        // Only a verdict of damage counts: a file held by another program meanwhile is no damage.
        if (!FGesloten && IsBeschadigdUitkomst(*uitkomst) && d->dbOsdana.isOpen() &&
            d->dbOsdana.bestand() == bestand)
            d->dbOsdana.meldBeschadigd(uitkomst->sFout);
        emit ControleKlaar();
    });
    draad->start(QThread::LowPriority);
}

namespace {
// lBijStart: asked before the window, where "Nee" ends the program.
QString HerstelVraag(const QString& sMelding, bool lBijStart = false) {
    return sMelding +
           QStringLiteral(
               "\n\nTot er iets aan gedaan is, slaat het programma niets meer op in deze database.\n\n"
               "Wilt u nu alle gegevens die nog te lezen zijn naar een nieuwe database kopiëren en "
               "daarmee verder werken? De beschadigde database blijft bewaard onder een naam met de "
               "datum van vandaag.") +
           (lBijStart ? QStringLiteral("\nKiest u Nee, dan wordt het meststoffenprogramma afgesloten.")
                      : QString());
}
} // namespace

HerstelVerslag TfMAIN::HerstelBestand() {
    const QString bestand = d->dbOsdana.bestand();
    // Every query on the damaged file goes with its connection.
    SluitDatasets();
    d->dbOsdana.sluit();
    HerstelVerslag v;
    Voortgang::OpAndereDraad(
        this, QStringLiteral("De leesbare gegevens worden naar een nieuwe database gekopieerd."),
        [&v, &bestand] { v = HerstelDatabase(bestand, QDateTime::currentDateTime()); });
    if (!d->dbOsdana.openBestand(bestand)) {
        v.lGelukt = false;
        v.sFout = d->dbOsdana.foutmelding();
    }
    return v;
}

bool TfMAIN::HerstelBijStart(const QString& sMelding, QString& fout) {
    fout.clear();
    if (FMeldingen.vraag(Std(HerstelVraag(sMelding, true)), "Database beschadigd", MeldKnoppen::YesNo,
                         MeldAntwoord::No) != MeldAntwoord::Yes)
        return false; // the question said it: the program ends, nothing more to tell
    if (GewasLock::EenGewasInGebruik(FProgrammaMap)) {
        fout = QStringLiteral("Het meststoffenprogramma is op een andere werkplek nog geopend met deze database; "
                              "herstellen kan pas als het daar gesloten is. Er is niets gewijzigd.");
        return false;
    }
    const HerstelVerslag v = HerstelBestand();
    if (!v.lGelukt) {
        fout = v.sFout;
        return false;
    }
    FMeldingen.informatie(Std(v.tekst()), "Database hersteld");
    return true;
}

void TfMAIN::BiedHerstelAan() {
    if (FHerstelAangeboden || FGesloten || !d->dbOsdana.beschadigd() || d->dbOsdana.isPostgres())
        return;
    // Not while a window of the program is open on top (its queries go with the connection): asked
    // again once it is closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(1000, this, &TfMAIN::BiedHerstelAan);
        return;
    }
    FHerstelAangeboden = true;
    if (FMeldingen.vraag(Std(HerstelVraag(d->dbOsdana.foutmelding())), "Database beschadigd",
                         MeldKnoppen::YesNo, MeldAntwoord::No) != MeldAntwoord::Yes)
        return;
    // Another copy on the file would go on writing into the damaged one once it is set aside.
    if (GewasLock::EenGewasInGebruik(FProgrammaMap, d->lock.gewas())) {
        FMeldingen.fout(Std(QStringLiteral("Het meststoffenprogramma is op een andere werkplek nog geopend met deze "
                                           "database; herstellen kan pas als het daar gesloten is. Er is niets "
                                           "gewijzigd. Sluit het overal en start dit programma opnieuw, of gebruik "
                                           "meststof controleer --herstel.")));
        return;
    }
    if (!HerstelNu())
        close();
}

bool TfMAIN::HerstelNu() {
    const QString melding = d->dbOsdana.foutmelding();
    const HerstelVerslag v = HerstelBestand();
    if (!d->dbOsdana.isOpen())
        return Stop(v.sFout);
    if (d->tGewassen)
        d->tGewassen->open();
    if (!v.lGelukt) {
        // The damaged file is back as it was, and stays read-only.
        d->dbOsdana.meldBeschadigd(melding);
        FMeldingen.fout(Std(v.sFout));
        return true;
    }
    FMeldingen.informatie(Std(v.tekst()), "Database hersteld");
    // The set on the screens again from the rescued file; a set that was lost gives way to the
    // crop's newest one.
    if (d->ws->AantalRijen(sActiefGewas, dActiveHistoryDate) == 0)
        dActiveHistoryDate = QDate();
    d->ws->loadHistory(false);
    d->ws->LaadGewas(1);
    // A later damage of the rescued file is offered again.
    FHerstelAangeboden = false;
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
