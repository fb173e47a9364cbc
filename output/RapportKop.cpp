#include "RapportKop.h"

#include <QDir>

#include "Database.h"
#include "IniBestand.h"
#include "Tabel.h"

namespace {
const QString cSectie = QStringLiteral("LEVERANCIER");
}

LeverancierInstellingen LeesLeverancierInstellingen(const QString& sProgrammaMap) {
    const QString ini = IniPad(sProgrammaMap);
    LeverancierInstellingen l;
    l.contactRegel = LeesIniSectieWaarde(ini, cSectie, QStringLiteral("Contactregel"),
                                         QStringLiteral("Vragen over dit schema? Neem contact op met uw "
                                                        "meststoffenleverancier."));
    l.logoBestand = LeesIniSectieWaarde(ini, cSectie, QStringLiteral("Logo"), QString());
    l.supportEmail = LeesIniSectieWaarde(ini, cSectie, QStringLiteral("SupportEmail"),
                                         QStringLiteral("support@example.org"));
    l.supportEmailCc = LeesIniSectieWaarde(ini, cSectie, QStringLiteral("SupportEmailCc"),
                                           QStringLiteral("helpdesk@example.org"));
    if (!l.logoBestand.isEmpty()) {
        const QString pad =
            QDir::isAbsolutePath(l.logoBestand) ? l.logoBestand : QDir(sProgrammaMap).filePath(l.logoBestand);
        l.logo.load(pad);
    }
    if (l.logo.isNull())
        l.logo.load(QStringLiteral(":/rapport/meststof-256.png"));
    return l;
}

RapportKop StandaardRapportKop(Database& db, const QString& sProgrammaMap, const QString& cVersieString) {
    RapportKop kop;
    Tabel tAdres(db, QStringLiteral("Adres"));
    if (tAdres.open() && !tAdres.leeg()) {
        kop.bedrijfsNaam = tAdres.value(QStringLiteral("BedrijfsNaam")).toString().trimmed();
        kop.adres = tAdres.value(QStringLiteral("Adres")).toString().trimmed();
        kop.postcode = tAdres.value(QStringLiteral("Postcode")).toString().trimmed();
        kop.woonplaats = tAdres.value(QStringLiteral("Woonplaats")).toString().trimmed();
    }
    const LeverancierInstellingen l = LeesLeverancierInstellingen(sProgrammaMap);
    kop.logo = l.logo;
    kop.contactRegel = l.contactRegel;
    kop.versie = cVersieString;
    return kop;
}

double VoegRapportKopToe(RapportPagina& pagina, const RapportKop& kop, double breedte) {
    pagina.kader(QRectF(0, 0, breedte, cKopHoogte));
    if (!kop.logo.isNull()) {
        // Keep the logo's proportions inside an 80 px square.
        QSizeF maat = QSizeF(kop.logo.size()).scaled(QSizeF(80, 80), Qt::KeepAspectRatio);
        pagina.afbeelding(QRectF(8, (cKopHoogte - maat.height()) / 2, maat.width(), maat.height()), kop.logo);
    }
    const double x = 100;
    double y = 8;
    const double regel = RapportRegelHoogte(QStringLiteral("Courier New"), 9);
    pagina.tekst(x, y, kop.bedrijfsNaam, 9, true);
    y += regel;
    pagina.tekst(x, y, kop.adres, 9);
    y += regel;
    pagina.tekst(x, y, (kop.postcode + QStringLiteral("  ") + kop.woonplaats).trimmed(), 9);
    const double titelHoogte = RapportRegelHoogte(QStringLiteral("Courier New"), 18, true);
    // The title is centred on the page, below the address lines when the page is narrow.
    pagina.tekst(0, cKopHoogte - titelHoogte - 6, kop.titel.trimmed(), 18, true, breedte,
                 Qt::AlignHCenter | Qt::AlignTop);
    pagina.tekst(breedte - 260, 8,
                 QStringLiteral("Printdatum: ") +
                     kop.printDatum.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")),
                 9, false, 252, Qt::AlignRight | Qt::AlignTop);
    return cKopHoogte + 8;
}

void VoegRapportVoetToe(RapportPagina& pagina, const RapportKop& kop, double breedte, double onderkant) {
    const double boven = onderkant - cVoetHoogte;
    pagina.kader(QRectF(0, boven, breedte, cVoetHoogte));
    double y = boven + 4;
    pagina.tekst(0, y, kop.contactRegel, kop.contactPunten, false, breedte, Qt::AlignHCenter | Qt::AlignTop);
    y += RapportRegelHoogte(QStringLiteral("Courier New"), kop.contactPunten);
    if (kop.controleerRegel)
        pagina.tekst(0, y, QStringLiteral("===>>CONTROLEER UW BEREKENING<<==="), 12, true, breedte,
                     Qt::AlignHCenter | Qt::AlignTop);
    const double versieHoogte = RapportRegelHoogte(QStringLiteral("Courier New"), 8);
    pagina.tekst(6, onderkant - versieHoogte - 3, QStringLiteral("Versie ") + kop.versie, 8);
}
