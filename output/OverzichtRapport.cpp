#include "OverzichtRapport.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cstdio>

#include "MestStofRegel.h"
#include "ReceptOpmaak.h"
#include "TfBereken.h"
#include "Werkset.h"

namespace {

const QString kLetter = QStringLiteral("Courier New");
const QColor kRood(200, 0, 0);

QFont Letter(double punten, bool vet) {
    QFont f(kLetter);
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(punten);
    f.setBold(vet);
    return f;
}

// Width of a text in report pixels (96 per inch), measured as the page draws it.
double Breedte(const QString& tekst, double punten, bool vet = false) {
    QFontMetricsF fm(Letter(punten, vet));
    return fm.horizontalAdvance(tekst) * 96.0 / fm.fontDpi();
}

// The text cut to a width with an ellipsis, so it never runs into the next column.
QString Kort(const QString& tekst, double breedte, double punten, bool vet = false) {
    if (Breedte(tekst, punten, vet) <= breedte)
        return tekst;
    QFontMetricsF fm(Letter(punten, vet));
    return fm.elidedText(tekst, Qt::ElideRight, breedte * fm.fontDpi() / 96.0);
}

// Word wrap into lines no wider than `breedte`; a word longer than a line is split.
QStringList Afbreken(const QString& tekst, double breedte, double punten, bool vet = false) {
    QStringList regels;
    QString schoon = tekst;
    schoon.remove(u'\r');
    for (const QString& alinea : schoon.split(u'\n')) {
        QString regel;
        for (QString woord : alinea.split(u' ', Qt::SkipEmptyParts)) {
            const QString proef = regel.isEmpty() ? woord : regel + u' ' + woord;
            if (Breedte(proef, punten, vet) <= breedte) {
                regel = proef;
                continue;
            }
            if (!regel.isEmpty())
                regels << regel;
            while (Breedte(woord, punten, vet) > breedte && woord.size() > 1) {
                qsizetype n = woord.size() - 1;
                while (n > 1 && Breedte(woord.left(n), punten, vet) > breedte)
                    --n;
                regels << woord.left(n);
                woord = woord.mid(n);
            }
            regel = woord;
        }
        regels << regel;
    }
    while (regels.size() > 1 && regels.last().trimmed().isEmpty())
        regels.removeLast();
    return regels;
}

double Regel(double punten, bool vet = false) {
    return RapportRegelHoogte(kLetter, punten, vet);
}

// --- the balance grid ------------------------------------------------------------------------

constexpr double kGridX = 150;    // first value column
constexpr double kGridKolom = 56; // width of a value column
constexpr double kGridPunten = 9;

void GridCel(RapportPagina& pg, int kolom, double y, const std::string& tekst,
             const QColor& kleur = Qt::black, bool vet = false) {
    if (tekst.empty())
        return;
    pg.tekst(kGridX + kolom * kGridKolom, y, QString::fromStdString(tekst), kGridPunten, vet, kGridKolom - 2,
             Qt::AlignRight | Qt::AlignTop, kleur);
}

const std::vector<std::string>& Cellen(const std::vector<F6BalansRij>& rijen, std::size_t i) {
    static const std::vector<std::string> leeg;
    return i < rijen.size() ? rijen[i].cellen : leeg;
}

std::string Cel(const std::vector<std::string>& cellen, std::size_t k) {
    return k < cellen.size() ? cellen[k] : std::string();
}

// The balance grid of the overview's first page with its cell texts as F6 shows them; returns the
// y below it.
double LegBalansUit(RapportPagina& pg, const OverzichtPrint& p, double y) {
    const OverzichtGegevens& o = p.overzicht;
    const double h = Regel(kGridPunten);
    const auto kop = [&](const QString& groep, const QStringList& namen) {
        pg.tekst(0, y, groep, kGridPunten, true);
        for (int k = 0; k < namen.size(); ++k)
            GridCel(pg, k, y, namen[k].toStdString(), Qt::black, true);
        y += h;
    };
    const auto label = [&](const char* tekst, bool vet = false) {
        pg.tekst(0, y, QString::fromLatin1(tekst), kGridPunten, vet);
    };

    const auto& hoofd = o.balans.hoofdelementen;
    kop(QStringLiteral("Geg. hoofdelementen:"),
        {"H3O+", "NO3-", "H2PO4-", "SO4- -", "NH4+", "K+", "Ca++", "Mg++", "EC:"});
    for (const auto& [i, tekst] : {std::pair<std::size_t, const char*>{0, "Stand. voedingsopl.:"},
                                   {1, "Teelt aanpassing   :"},
                                   {2, "Bij EC gewenst     :"}}) {
        label(tekst);
        const auto& c = Cellen(hoofd, i);
        for (std::size_t k = 0; k < 9; ++k)
            GridCel(pg, int(k), y, Cel(c, k));
        y += h;
    }
    label("Inbreng watersoort:", true);
    const QString ecIngesteld = QStringLiteral("EC ingesteld:");
    pg.tekst(kGridX + 8 * kGridKolom - Breedte(ecIngesteld, kGridPunten) - 6, y, ecIngesteld, kGridPunten);
    GridCel(pg, 8, y, Cel(Cellen(hoofd, 3), 0));
    GridCel(pg, 9, y, "% ", Qt::black, true);
    y += h;
    const QColor drainKleur = o.weergave.drainCel.tekstkleur == F6Kleur::Rood ? kRood : QColor(Qt::black);
    for (const auto& [i, tekst] : {std::pair<std::size_t, const char*>{4, "Drainwater         :"},
                                   {5, "Oppervlaktewater   :"},
                                   {6, "Leiding/Bronwater  :"}}) {
        label(tekst);
        const auto& c = Cellen(hoofd, i);
        for (std::size_t k = 0; k < 8; ++k)
            GridCel(pg, int(k), y, Cel(c, k));
        GridCel(pg, 9, y, Cel(c, 8), i == 4 ? drainKleur : QColor(Qt::black));
        y += h;
    }
    label("Regenwater:");
    if (p.lMelding)
        pg.tekst(kGridX, y, QStringLiteral("DRAIN-percentages komen niet overeen"), kGridPunten, true, 0,
                 Qt::AlignLeft | Qt::AlignTop, kRood);
    GridCel(pg, 9, y, Cel(Cellen(hoofd, 7), 0));
    y += h;
    label("Uit   meststoffen  :");
    {
        const auto& c = Cellen(hoofd, 8);
        for (std::size_t k = 0; k < 8; ++k)
            GridCel(pg, int(k), y, Cel(c, k),
                    o.balans.uitMeststoffenKleur[k] == F6Kleur::Rood ? kRood : QColor(Qt::black));
    }
    y += h + 6;

    const auto& spoor = o.balans.spoorelementen;
    kop(QStringLiteral("Geg. spoorelementen:"), {"Fe", "Mn", "Zn", "B", "Cu", "Mo", "Na+", "Cl-", "Si"});
    const char* spoorLabels[] = {
        "Stand.voedingsopl. :", "Teelt aanpassing   :", "Bij EC gewenst     :", "Drainwater         :",
        "Oppervlaktewater   :", "Leiding/Bronwater  :", "Uit meststoffen    :"};
    for (std::size_t i = 0; i < 7; ++i) {
        label(spoorLabels[i]);
        const auto& c = Cellen(spoor, i);
        for (std::size_t k = 0; k < 9; ++k)
            GridCel(pg, int(k), y, Cel(c, k));
        y += h;
    }
    return y;
}

// --- pages ------------------------------------------------------------------------------------

// Builds the pages of one overview: header and footer on every page, the band flowing below the
// header. Positions in the band are measured from its top (y0).
struct Opbouw {
    RapportDocument doc;
    RapportKop kop;
    const OverzichtPrint& p;
    double y0 = 0;

    Opbouw(const OverzichtPrint& print, const QString& naam, double contactPunten) : p(print) {
        doc.documentNaam = naam;
        kop = p.kop;
        kop.titel = cTitelOverzicht;
        kop.controleerRegel = true;
        kop.contactPunten = contactPunten;
        nieuwePagina();
    }

    RapportPagina& pagina() { return doc.paginas.back(); }
    // The lowest y the band may fill: above the footer.
    double onder() const { return doc.hoogte() - cVoetHoogte - 6; }

    void nieuwePagina() {
        RapportPagina& pg = doc.nieuwePagina();
        VoegRapportKopToe(pg, kop, doc.breedte());
        const double h = Regel(9);
        const double x = doc.breedte() - 260;
        pg.tekst(x, 8 + h,
                 QStringLiteral("Mutatiedatum: ") + p.mutatieDatum.toString(QStringLiteral("dd-MM-yyyy")), 9,
                 false, 252, Qt::AlignRight | Qt::AlignTop);
        pg.tekst(x, 8 + 2 * h, QStringLiteral("Gewas: ") + p.gewas, 9, true, 252,
                 Qt::AlignRight | Qt::AlignTop);
        VoegRapportVoetToe(pg, kop, doc.breedte(), doc.hoogte());
        y0 = cKopHoogte + 6;
    }

    // Starts a new page when `hoogte` no longer fits below y; returns where to continue.
    double ruimte(double y, double hoogte) {
        if (y + hoogte <= onder())
            return y;
        nieuwePagina();
        return y0;
    }
};

// Draws one laid-out recipe item on the page, `dy` below its band position.
void TekenReceptItem(RapportPagina& pg, const ReceptItem& it, double dy, double naamGrens) {
    const double y = it.y + dy;
    switch (it.soort) {
    case ReceptItem::Soort::Titel: {
        if (it.hoogte > 18) {
            // The separately dosed product's long title wraps inside its taller header.
            const QStringList regels = Afbreken(it.tekst, naamGrens - it.x, 11, true);
            for (int i = 0; i < regels.size(); ++i)
                pg.tekst(it.x, y + i * Regel(11, true), regels[i], 11, true);
        } else {
            pg.tekst(it.x, y, Kort(it.tekst, naamGrens - it.x, 11, true), 11, true);
        }
        break;
    }
    case ReceptItem::Soort::Eenheid:
        pg.tekst(it.x, y, it.tekst, 11, true, it.breedte, Qt::AlignRight | Qt::AlignTop);
        break;
    case ReceptItem::Soort::Product: {
        // A long product name prints smaller rather than into the figures beside it.
        double punten = 10;
        while (punten > 8 && Breedte(it.tekst, punten) > naamGrens - it.x)
            punten -= 0.5;
        pg.tekst(it.x, y, Kort(it.tekst, naamGrens - it.x, punten), punten);
        break;
    }
    case ReceptItem::Soort::Hoeveelheid:
    case ReceptItem::Soort::Dosering:
        if (!it.tekst.isEmpty())
            pg.tekst(it.x, y, it.tekst, 10, false, it.breedte, Qt::AlignRight | Qt::AlignTop,
                     it.rood ? kRood : QColor(Qt::black));
        break;
    }
}

// Lays out both tank columns of a recipe from band position `start` (A at 0, B at 370). A recipe
// too long for the page goes on under the header of the next one. Returns the y below the last
// row (page coordinates of the last page); with bakKoppen "Bak A" and "Bak B" head the columns,
// with a rule between them, on every page the recipe covers.
double LegReceptUit(Opbouw& b, const TReceptTabel& tabel, ReceptDoel doel, int start, bool bakKoppen) {
    constexpr int kB = 370;
    std::vector<ReceptItem> items;
    int eind = start;
    for (const auto& [bak, x] : {std::pair{int(TMengBak::BakA), 0}, {int(TMengBak::BakB), kB}}) {
        int y = start;
        std::vector<ReceptItem> kolom = LegReceptKolomUit(tabel, bak, doel, x, y);
        items.insert(items.end(), kolom.begin(), kolom.end());
        eind = std::max(eind, y);
    }

    // A name stops before the first figure of its row, a header before its unit captions.
    std::vector<double> grens(items.size(), 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ReceptItem& it = items[i];
        const double kolomEind = it.x < kB ? kB - 12 : b.doc.breedte();
        double g = kolomEind;
        for (const ReceptItem& ander : items)
            if (ander.y == it.y && ander.x > it.x && (ander.x < kB) == (it.x < kB) &&
                !ander.tekst.isEmpty() && (ander.isGetal() || ander.soort == ReceptItem::Soort::Eenheid)) {
                const double begin =
                    ander.rechts ? ander.x + ander.breedte -
                                       Breedte(ander.tekst, ander.isGetal() ? 10 : 11, !ander.isGetal())
                                 : ander.x;
                g = std::min(g, begin - 6);
            }
        grens[i] = g;
    }

    const auto koppen = [&](double y, double tot) {
        if (!bakKoppen)
            return;
        RapportPagina& pg = b.pagina();
        pg.tekst(0, y, QStringLiteral("Bak A"), 11, true);
        pg.tekst(kB, y, QStringLiteral("Bak B"), 11, true);
        pg.lijn(kB - 8, y, kB - 8, tot);
    };

    // Page by page: a row that does not fit moves, with what follows it, to just below the next
    // page's header.
    std::vector<std::size_t> volgorde(items.size());
    for (std::size_t k = 0; k < items.size(); ++k)
        volgorde[k] = k;
    std::stable_sort(volgorde.begin(), volgorde.end(),
                     [&](std::size_t a, std::size_t c) { return items[a].y < items[c].y; });
    double dy = b.y0;
    double kopY = b.y0 + start - 10; // "Bak A"/"Bak B" stand 10 above the first row
    double onderkant = dy + start;
    bool leeg = true; // nothing of the recipe on this page yet
    for (const std::size_t k : volgorde) {
        const ReceptItem& it = items[k];
        if (!leeg && dy + it.y + std::max(it.hoogte, 15) > b.onder()) {
            koppen(kopY, onderkant);
            b.nieuwePagina();
            kopY = b.y0 + 4;
            dy = b.y0 + (bakKoppen ? 24 : 8) - it.y;
            onderkant = dy + it.y;
        }
        TekenReceptItem(b.pagina(), it, dy, grens[k]);
        leeg = false;
        onderkant = std::max(onderkant, dy + it.y + it.hoogte);
    }
    koppen(kopY, dy + eind);
    double y = dy + eind;
    // Said once, under the recipe: some quantities are printed one decimal finer.
    if (HeeftExtraDecimaal(tabel)) {
        constexpr double punten = 8;
        y += 2;
        for (const QString& regel :
             Afbreken(QString::fromUtf8(kExtraDecimaalNoot), b.doc.breedte(), punten)) {
            y = b.ruimte(y, Regel(punten));
            b.pagina().tekst(0, y, regel, punten);
            y += Regel(punten);
        }
    }
    return y;
}

// The warning lines: at their band positions, lower when the recipe reaches them. Returns the y
// below the second line.
double LegWaarschuwingenUit(Opbouw& b, const PrintWaarschuwingen& w, double recept, int pos1, int pos2) {
    const double h = Regel(10, true);
    double y1 = b.y0 + pos1, y2 = b.y0 + pos2;
    // On a page the recipe continued on, the lines follow the recipe.
    if (y1 < recept + 4 || b.doc.paginas.size() > 1) {
        y2 += recept + 4 - y1;
        y1 = recept + 4;
    }
    if (y2 + h > b.onder()) {
        b.nieuwePagina();
        y1 = b.y0;
        y2 = y1 + pos2 - pos1;
    }
    RapportPagina& pg = b.pagina();
    if (!w.regel1.isEmpty())
        pg.tekst(w.x1, y1, w.regel1, 10, true, 0, Qt::AlignLeft | Qt::AlignTop, kRood);
    if (!w.regel2.isEmpty())
        pg.tekst(0, y2, w.regel2, 10, true, 0, Qt::AlignLeft | Qt::AlignTop, kRood);
    return y2 + h + 6;
}

// The remark box "Opm:" with the tank page's remark, wrapped; returns the y below it.
double LegOpmerkingUit(Opbouw& b, double y, double punten) {
    const double breedte = b.doc.breedte();
    const QString opm = QStringLiteral("Opm:");
    const double tekstX = 10 + Breedte(opm, punten, true) + 8;
    const QStringList regels = Afbreken(b.p.opmerking, breedte - tekstX - 8, punten);
    const double h = Regel(punten);
    const double hoogte = regels.size() * h + 8;
    // A remark longer than a page is cut at the page: the box never runs into the footer.
    y = b.ruimte(y, std::min(hoogte, b.onder() - b.y0));
    const int passend = int(std::min<double>(regels.size(), (b.onder() - y - 8) / h));
    RapportPagina& pg = b.pagina();
    pg.kader(QRectF(0, y, breedte, passend * h + 8));
    pg.tekst(10, y + 4, opm, punten, true);
    for (int i = 0; i < passend; ++i)
        pg.tekst(tekstX, y + 4 + i * h, regels[i], punten);
    return y + passend * h + 8 + 8;
}

// The recipe check of the printed recipe: its verdict and, when it fails, the findings and the
// element warnings, wrapped. Returns the y below it.
double LegControleUit(Opbouw& b, double y, ControleRecept recept, double punten) {
    const ControleUitkomst* u = nullptr;
    for (const ControleUitkomst& c : b.p.overzicht.controle)
        if (c.recept == recept)
            u = &c;
    if (!u)
        return y;
    const double h = Regel(punten, true);
    const double breedte = b.doc.breedte();
    const std::vector<ControleWeergaveRegel> regels = ControlePrintRegels(*u);
    for (std::size_t i = 0; i < regels.size(); ++i) {
        const ControleWeergaveRegel& r = regels[i];
        const bool oordeel = i == 0;
        for (const QString& regel : Afbreken(QString::fromStdString(r.tekst), breedte - 10, punten, oordeel)) {
            y = b.ruimte(y, h);
            b.pagina().tekst(oordeel ? 0 : 10, y, regel, punten, oordeel, 0, Qt::AlignLeft | Qt::AlignTop,
                             r.waarschuwing ? kRood : QColor(Qt::black));
            y += h;
        }
    }
    return y + 4;
}

// The cost of the recipe (only when a price is known), in the letter of the recipe so its columns
// stand. Returns the y below it.
double LegKostenUit(Opbouw& b, double y, const std::vector<std::string>& regels, double punten) {
    if (regels.empty())
        return y;
    const double h = Regel(punten);
    y = b.ruimte(y, 2 * h);
    b.pagina().tekst(0, y, QStringLiteral("Kosten (EUR)"), punten, true);
    y += Regel(punten, true);
    for (const std::string& r : regels) {
        y = b.ruimte(y, h);
        b.pagina().tekst(0, y, QString::fromStdString(r), punten);
        y += h;
    }
    return y + 4;
}

// "Analyse Drainwater:" with the analysis values and indicators in four columns: macro ions (two
// columns), trace elements, pH and the ECs. Returns the y below it.
double LegDrainAnalyseUit(Opbouw& b, double y, double punten) {
    const double h = Regel(punten);
    const double hoogte = 4 + 7 * h + 4;
    y = b.ruimte(y, hoogte);
    RapportPagina& pg = b.pagina();
    pg.lijn(0, y, b.doc.breedte(), y);
    y += 4;
    pg.tekst(0, y, QStringLiteral("Analyse Drainwater: (Mmol)                             (Umol)"), punten,
             true);
    y += h;

    struct Kolom {
        double x, naamBreedte;
        std::vector<DrainAnalyseRegel> regels;
    };
    const OverzichtPrint& p = b.p;
    std::vector<DrainAnalyseRegel> hoofd1(
        p.drainHoofd.begin(), p.drainHoofd.begin() + std::min<std::size_t>(6, p.drainHoofd.size()));
    std::vector<DrainAnalyseRegel> hoofd2(
        p.drainHoofd.begin() + std::min<std::size_t>(6, p.drainHoofd.size()), p.drainHoofd.end());
    const std::vector<DrainAnalyseRegel> ec{{QStringLiteral("pH"), p.pH, QString()},
                                            {QStringLiteral("EC Analyse :"), p.ecAnalyse, QString()},
                                            {QStringLiteral("EC Drain nu:"), p.ecDrainNu, QString()},
                                            {QStringLiteral("EC Voorreg.:"), p.ecVoorregeling, QString()}};
    const double w = b.doc.breedte() / 4;
    const Kolom kolommen[] = {{0, 48, hoofd1}, {w, 48, hoofd2}, {2 * w, 48, p.drainSpoor}, {3 * w, 92, ec}};
    for (const Kolom& k : kolommen) {
        for (std::size_t r = 0; r < k.regels.size(); ++r) {
            const DrainAnalyseRegel& d = k.regels[r];
            const double ry = y + double(r) * h;
            pg.tekst(k.x, ry, d.naam, punten);
            pg.tekst(k.x + k.naamBreedte, ry, d.waarde, punten, false, 52, Qt::AlignRight | Qt::AlignTop);
            if (!d.indicator.isEmpty())
                pg.tekst(k.x + k.naamBreedte + 60, ry,
                         Kort(QStringLiteral("(") + d.indicator + u')', w - k.naamBreedte - 64, punten),
                         punten);
        }
    }
    return y + 6 * h + 4;
}

} // namespace

OverzichtPrint VerzamelOverzichtPrint(Werkset& ws, const OverzichtGegevens& o, const QString& cVersieString) {
    OverzichtPrint p;
    p.kop = StandaardRapportKop(ws.database(), ws.ProgrammaMap(), cVersieString);
    p.kop.titel = cTitelOverzicht;
    p.kop.controleerRegel = true;
    static_cast<OverzichtPrintGegevens&>(p) = VerzamelOverzichtGegevens(ws, o);
    return p;
}

OverzichtPrint OverzichtVoorPrint(Werkset& ws, const QString& cVersieString) {
    const OverzichtGegevens o = BerekenOverzicht(ws, false);
    return VerzamelOverzichtPrint(ws, o, cVersieString);
}

RapportDocument TfPrintOverzichtI(const OverzichtPrint& p) {
    Opbouw b(p, cDocumentInjectieUnit, 10);
    LegBalansUit(b.pagina(), p, b.y0 + 4);
    RapportPagina& pg = b.pagina();
    pg.lijn(0, b.y0 + 292, b.doc.breedte(), b.y0 + 292);
    pg.tekst(0, b.y0 + 298, QStringLiteral("Recept injectie unit voor 100 kubieke meter gietwater"), 12, true,
             b.doc.breedte(), Qt::AlignHCenter | Qt::AlignTop);
    const double recept =
        LegReceptUit(b, p.overzicht.tabellen.tInjectieUnit, ReceptDoel::PrintInjectieUnit, 330, false);
    double y = LegWaarschuwingenUit(b, p.injectieUnit, recept, 590, 609);
    y = LegControleUit(b, y, ControleRecept::InjectieUnit, 8);
    y = LegKostenUit(b, y, KostenInjectieRegels(p.overzicht.kosten), 8);
    y = b.ruimte(y, Regel(10, true));
    b.pagina().tekst(0, y, QStringLiteral("Berekend volgens intern verslag nr. 13 Proefstation Naaldwijk."),
                     10, true, b.doc.breedte(), Qt::AlignHCenter | Qt::AlignTop);
    y += Regel(10, true) + 6;
    y = LegOpmerkingUit(b, y, 10);
    LegDrainAnalyseUit(b, y, 9);
    return std::move(b.doc);
}

RapportDocument TfPrintOverzichtAlgemeen(const OverzichtPrint& p) {
    Opbouw b(p, cDocumentMeststoffen, 9);
    LegBalansUit(b.pagina(), p, b.y0 + 4);
    RapportPagina& pg = b.pagina();
    const double breedte = b.doc.breedte();
    pg.lijn(0, b.y0 + 262, breedte, b.y0 + 262);
    const OverzichtGegevens& o = p.overzicht;
    pg.tekst(0, b.y0 + 268,
             QStringLiteral("Recept A/B Bak  Bakgrootte: ") + QString::fromStdString(o.weergave.Bakgrootte) +
                 QStringLiteral(" (Ltr.)"),
             12, true);
    pg.tekst(0, b.y0 + 268 + Regel(12, true) + 2,
             QStringLiteral("Concentratie bakvulling: ") +
                 QString::fromStdString(o.weergave.ConcentratieBakvulling) + QStringLiteral(" %"),
             12, true);
    const double recept = LegReceptUit(b, o.tabellen.tBakvulling, ReceptDoel::PrintBakvulling, 345, true);
    double y = LegWaarschuwingenUit(b, p.bak, recept, 668, 684);
    y = LegControleUit(b, y, ControleRecept::Bak, 8);
    y = LegKostenUit(b, y, KostenBakRegels(o.kosten), 8);
    y = LegOpmerkingUit(b, y, 9);
    LegDrainAnalyseUit(b, y, 9);
    return std::move(b.doc);
}
