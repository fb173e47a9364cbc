/*
 * Collects the supplier settings from the INI file and the company address from the database, and
 * lays them out as a framed header and footer. StandaardRapportKop gathers both sources into one
 * RapportKop, the caller adds the title, and the two Voeg functions then append items to a page.
 * Nothing is painted here: the items carry positions in report pixels. The header grows with the
 * number of title lines, so the body must start at the y that VoegRapportKopToe returns, not at a
 * fixed height.
 */
#include "RapportKop.h"

#include <QDir>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>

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
    // A relative logo path is resolved against the program folder, not the current directory.
    if (!l.logoBestand.isEmpty()) {
        const QString pad =
            QDir::isAbsolutePath(l.logoBestand) ? l.logoBestand : QDir(sProgrammaMap).filePath(l.logoBestand);
        l.logo.load(pad);
    }
    // One test covers three cases: no logo set, a file that is missing and a file that cannot be
    // decoded. Each leaves the image null.
    if (l.logo.isNull())
        l.logo.load(QStringLiteral(":/rapport/meststof-256.png"));
    return l;
}

RapportKop StandaardRapportKop(Database& db, const QString& sProgrammaMap, const QString& cVersieString) {
    RapportKop kop;
    Tabel tAdres(db, QStringLiteral("Adres"));
    // When the table cannot be opened or has no rows, the address fields stay empty and the rest
    // of the header is still filled.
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

namespace {
// The font metrics count in pixels of the font's own dpi, so the width is scaled to 96 per inch:
// 150 pixels at 120 dpi become 120 report pixels.
double TekstBreedte(const QString& tekst, double punten, bool vet) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(punten);
    f.setBold(vet);
    QFontMetricsF fm(f);
    return fm.horizontalAdvance(tekst) * 96.0 / fm.fontDpi();
}
} // namespace

double VoegRapportKopToe(RapportPagina& pagina, const RapportKop& kop, double breedte) {
    // A title may have more lines ("…\nVaste Meststoffen."): the first in 18 pt, the others in
    // 12 pt below it, the box growing with them.
    QStringList regels;
    // Blank lines are dropped, so "A\r\n\r\nB" gives two title lines and an empty title gives
    // none.
    for (const QString& r : kop.titel.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n"))))
        if (!r.trimmed().isEmpty())
            regels << r.trimmed();
    const double extraHoogte = RapportRegelHoogte(QStringLiteral("Courier New"), 12, true);
    // Without a title, size() - 1 is -1; the max keeps the box at its base height.
    const double kopHoogte = cKopHoogte + std::max<qsizetype>(0, regels.size() - 1) * extraHoogte;
    pagina.kader(QRectF(0, 0, breedte, kopHoogte));
    if (!kop.logo.isNull()) {
        // Keep the logo's proportions inside an 80 px square.
        QSizeF maat = QSizeF(kop.logo.size()).scaled(QSizeF(80, 80), Qt::KeepAspectRatio);
        // Centred in the base height, not the grown box: a 200 x 100 logo becomes 80 x 40 with its
        // top at 28.
        pagina.afbeelding(QRectF(8, (cKopHoogte - maat.height()) / 2, maat.width(), maat.height()), kop.logo);
    }
    const double x = 100;
    double y = 8;
    const double regel = RapportRegelHoogte(QStringLiteral("Courier New"), 9);
    pagina.tekst(x, y, kop.bedrijfsNaam, 9, true);
    y += regel;
    pagina.tekst(x, y, kop.adres, 9);
    y += regel;
    // The trim removes the separating spaces when postcode or town is empty.
    pagina.tekst(x, y, (kop.postcode + QStringLiteral("  ") + kop.woonplaats).trimmed(), 9);
    const double titelHoogte = RapportRegelHoogte(QStringLiteral("Courier New"), 18, true);
    // The title is centred on the page, below the address lines; a line too wide to clear the
    // logo is centred in the room right of it.
    double ty = cKopHoogte - titelHoogte - 6;
    // One left edge serves the whole title, so a single wide line moves them all. At a page width
    // of 726 the limit is 526; beyond it the lines are centred between 100 and 726.
    double links = 0;
    for (qsizetype i = 0; i < regels.size(); ++i)
        if (TekstBreedte(regels[i], i == 0 ? 18 : 12, true) > breedte - 2 * x)
            links = x;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const double punten = i == 0 ? 18 : 12;
        pagina.tekst(links, ty, regels[i], punten, true, breedte - links, Qt::AlignHCenter | Qt::AlignTop);
        ty += i == 0 ? titelHoogte : extraHoogte;
    }
    // The box ends 8 pixels before the right edge: at width 726 it runs from 466 to 718.
    pagina.tekst(breedte - 260, 8,
                 QStringLiteral("Printdatum: ") +
                     kop.printDatum.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")),
                 9, false, 252, Qt::AlignRight | Qt::AlignTop);
    return kopHoogte + 8;
}

void VoegRapportVoetToe(RapportPagina& pagina, const RapportKop& kop, double breedte, double onderkant) {
    // Everything is measured up from the given bottom: with onderkant 1047 the box starts at 983.
    const double boven = onderkant - cVoetHoogte;
    pagina.kader(QRectF(0, boven, breedte, cVoetHoogte));
    double y = boven + 4;
    pagina.tekst(0, y, kop.contactRegel, kop.contactPunten, false, breedte, Qt::AlignHCenter | Qt::AlignTop);
    y += RapportRegelHoogte(QStringLiteral("Courier New"), kop.contactPunten);
    if (kop.controleerRegel)
        pagina.tekst(0, y, QStringLiteral("===>>CONTROLEER UW BEREKENING<<==="), 12, true, breedte,
                     Qt::AlignHCenter | Qt::AlignTop);
    // The version hangs from the bottom edge, so its place does not depend on contactPunten or the
    // check line.
    const double versieHoogte = RapportRegelHoogte(QStringLiteral("Courier New"), 8);
    pagina.tekst(6, onderkant - versieHoogte - 3, QStringLiteral("Versie ") + kop.versie, 8);
}
