/*
 * Runs the database upgrade on the calling thread and keeps a small wait window responsive
 * meanwhile. WerkbijMetVoortgang first decides whether the window is needed, then passes its
 * Verwerk and Wacht to the upgrade as callbacks, so the window handles events only when those are
 * called. Pinning the trace group and the remaining steps follow in that order, and only after a
 * successful upgrade.
 */
#include "TfUpdate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

#include "EigenStappen.h"
#include "Sporengroepen.h"
#include "TMyThread.h"
#include "Werkbij.h"

TfUpdate::TfUpdate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfUpdate"));
    setWindowTitle(QStringLiteral("Update"));
    setModal(false);
    Label1 = new QLabel(QStringLiteral("Het meststoffenprogramma voert enkele\r\ninterne updates uit."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblVarTekst = new QLabel(QStringLiteral("Een ogenblik aub..."), this);
    lblVarTekst->setObjectName(QStringLiteral("lblVarTekst"));
    lblSporengroep = new QLabel(this);
    lblSporengroep->setObjectName(QStringLiteral("lblSporengroep"));
    lblSporengroep->hide();
    auto* lagen = new QVBoxLayout(this);
    lagen->addWidget(Label1);
    lagen->addWidget(lblVarTekst);
    lagen->addWidget(lblSporengroep);
    // Ties the window to its layout's size hint: it grows when the hidden trace-group label
    // appears, and the user cannot resize it.
    lagen->setSizeConstraint(QLayout::SetFixedSize);
}

// The thread works on lblVarTekst, a child that the base class deletes later, so it has to end
// here first.
TfUpdate::~TfUpdate() { Stop(); }

void TfUpdate::Start()
{
    // A second call while the thread exists changes nothing; after Stop the window can be started
    // again.
    if (FThread)
        return;
    FThread = std::make_unique<TMyThread>();
    FThread->setLabel(lblVarTekst);
    FThread->start();
    show();
    Verwerk();
}

void TfUpdate::Stop()
{
    if (FThread) {
        FThread->stop();
        FThread->wait();
        FThread.reset();
    }
    hide();
}

void TfUpdate::Verwerk()
{
    lblVarTekst->repaint();
    QCoreApplication::processEvents();
}

void TfUpdate::Wacht(int iMs)
{
    // Short naps instead of a nested event loop: nothing but the animation should run meanwhile.
    const QDeadlineTimer klaar(iMs);
    while (!klaar.hasExpired()) {
        Verwerk();
        // Sleeps at most 20 ms, so 50 ms becomes naps of about 20, 20 and 10. The lower bound of 1
        // covers a deadline that passes during Verwerk.
        QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(klaar.remainingTime(), 1, 20)));
    }
}

bool WerkbijMetVoortgang(Database& db, int iCheckVersie, const std::function<void()>& herlaadSporen,
                         QString* pFout, QWidget* parent, const QString& sProgrammaMap,
                         QString* pWaarschuwing)
{
    WerkbijVoortgang voortgang;
    voortgang.herlaadSporen = herlaadSporen;
    const bool lVastleggen = SporengroepVastNodig(db);
    // Counted before the upgrade, since it helps decide on the window; pinning that is due with a
    // count of 0 runs without a note.
    const int iVast = lVastleggen ? AantalZonderSporengroep(db) : 0;
    std::unique_ptr<TfUpdate> venster;
    if (WerkbijToontVoortgang(db, iCheckVersie) || iVast > 0) {
        venster = std::make_unique<TfUpdate>(parent);
        venster->Start();
        // Both callbacks hold a reference to venster, which therefore has to outlive the Werkbij
        // call. Without a window they stay unset.
        voortgang.stap = [&venster](const QString&) { venster->Verwerk(); };
        voortgang.wacht = [&venster](int iMs) { venster->Wacht(iMs); };
    }
    bool lGelukt = Werkbij(db, iCheckVersie, voortgang, pFout);
    if (lGelukt && lVastleggen) {
        // After the steps: the group list the MEST.INI position points into is complete now.
        const int iGroep = WerkplekSporengroep(db, sProgrammaMap);
        if (venster && iVast > 0) {
            // Named as the user knows the group (its description), with its number.
            QString naam;
            // An unreadable list, an unknown number or a blank description leaves naam empty, and
            // the note then says "groep 3" instead of "name" (groep 3).
            QList<SporenGroep> groepen;
            if (LeesSporenGroepen(db, groepen))
                for (const SporenGroep& g : groepen)
                    if (g.nummer == iGroep)
                        naam = g.omschrijving.trimmed();
            venster->lblSporengroep->setText(
                QStringLiteral("Schema's zonder eigen sporengroep (%1) krijgen de standaard\r\n"
                               "sporengroep van deze werkplek vast: %2.")
                    .arg(iVast)
                    .arg(naam.isEmpty() ? QStringLiteral("groep %1").arg(iGroep)
                                        : QStringLiteral("\"%1\" (groep %2)").arg(naam).arg(iGroep)));
            venster->lblSporengroep->show();
            venster->Verwerk();
            // Long enough to be read: the step itself takes only milliseconds.
            venster->Wacht(kSporengroepLeestijdMs);
        }
        QString fout;
        // The pinning runs whether or not pWaarschuwing is given; its failure leaves lGelukt true.
        if (!LegSporengroepVast(db, iGroep, &fout) && pWaarschuwing)
            *pWaarschuwing = fout;
    }
    // After the trace-group step, which sets the counter to its own number: the steps that add
    // tables and columns, in their order.
    if (lGelukt)
        VoerEigenStappenUit(db, pWaarschuwing);
    // Also reached after a failed upgrade, so the window is gone before the caller can show the
    // message.
    if (venster)
        venster->Stop();
    return lGelukt;
}
