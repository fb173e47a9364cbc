/*
 * Gives the register's windows their shared services: running a dialog, titling and heading a
 * report, handing a report builder to the print options, and setting up a spin field for
 * decimal-comma input.
 */
#include "RegistratieVensters.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include "Meldingen.h"

int RegistratieContext::Toon(QDialog& d) const {
    return toonModaal ? toonModaal(d) : d.exec();
}

QString RegistratieContext::SoortRegel() const {
    return lVloeibaar ? QStringLiteral("Vloeibare Meststoffen.") : QStringLiteral("Vaste Meststoffen.");
}

RapportKop RegistratieContext::Kop(const QString& sTitel) const {
    RapportKop kop = StandaardRapportKop(db, sProgrammaMap, cVersieString);
    kop.titel = sTitel;
    return kop;
}

void RegistratieContext::Print(std::function<RapportDocument(const QDateTime&)> bouw,
                               const QString& FReportPDFCaption) const {
    // Without a print handler bouw is never called; the user only gets a message.
    if (!FPrintAanvraag) {
        meldingen.informatie("Er is geen afdrukvenster beschikbaar; het overzicht is niet afgedrukt.");
        return;
    }
    FPrintAanvraag([bouw = std::move(bouw)] { return bouw(QDateTime::currentDateTime()); },
                   FReportPDFCaption);
}

namespace {
// Replaces a typed full stop by a comma before the field sees it. The substitute event passes this
// filter too, but its text is a comma, so it goes through and the swap does not repeat.
class PuntWordtKomma : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->text() == QLatin1String(".")) {
                QKeyEvent komma(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), QStringLiteral(","));
                QCoreApplication::sendEvent(o, &komma);
                return true;
            }
        }
        return false;
    }
};
} // namespace

void ZetECSpin(QDoubleSpinBox& spin) {
    // The Dutch locale makes the comma the decimal separator, which the swapped key relies on.
    spin.setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    spin.setDecimals(2);
    spin.setRange(0, 99.99);
    spin.setSingleStep(0.01);
    spin.setAlignment(Qt::AlignRight);
    // The spin field is the filter's parent and deletes it.
    spin.installEventFilter(new PuntWordtKomma(&spin));
}
