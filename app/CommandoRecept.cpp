// `meststof recept`: the recipe of a stored set as text, or its printed tank overview as a PDF
// file, without a window. The set is loaded through the same working-set code as the program uses,
// on a read-only connection, so nothing in the database can change.
#include "CommandoRecept.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "CommandoHulp.h"
#include "CommandoInvoer.h"
#include "Database.h"
#include "Meldingen.h"
#include "Opstarten.h"
#include "Overzicht.h"
#include "OverzichtPrintGegevens.h"
#include "ReceptControle.h"
#include "ReceptKosten.h"
#include "ReceptTabel.h"
#include "SchermWaarden.h"
#include "Tabellen.h"
#include "TfBereken.h"
#include "VeiligBestand.h"
#include "Werkset.h"

namespace {

struct ReceptOpties {
    QString gewas;
    QDate datum; // null: the newest set
    QString pdf;
    QString fout;
};

QString PdfNietGeschreven(const QString& pad, const QString& waarom) {
    return QStringLiteral("Het PDF-bestand \"%1\" kon niet worden geschreven.\n%2")
        .arg(ToonSleutel(pad), waarom);
}

// The PDF goes to a plain file of this user or a new name in a folder this user may write in;
// a link (someone else's file behind it), a device, a FIFO or a read-only file is refused.
QString PdfDoelBezwaar(const QString& pad) {
    if (const QString bezwaar = DoelBezwaar(pad, false); !bezwaar.isEmpty())
        return PdfNietGeschreven(pad, bezwaar);
    const QFileInfo map(QFileInfo(pad).absolutePath());
    if (!map.isDir())
        return PdfNietGeschreven(pad, QStringLiteral("De map bestaat niet."));
    if (!map.isWritable())
        return PdfNietGeschreven(pad, QStringLiteral("U mag in deze map niet schrijven."));
    // The rights alone do not tell (a system folder such as /proc takes no files, also not from
    // root): a trial file says whether a file can be made there at all.
    QTemporaryFile proef(QDir(map.absoluteFilePath()).filePath(QStringLiteral(".meststof-proef-XXXXXX")));
    if (!proef.open())
        return PdfNietGeschreven(pad, QStringLiteral("In de map %1 kan geen bestand worden gemaakt.")
                                          .arg(QDir::toNativeSeparators(map.absoluteFilePath())));
    return {};
}

ReceptOpties LeesOpties(const QStringList& args) {
    ReceptOpties o;
    bool pdfGevraagd = false;
    QString datumTekst;
    QMap<QString, QString> w;
    if (!LeesOptieWaarden(args, {"--gewas", "--datum", "--pdf"}, w, o.fout))
        return o;
    o.gewas = w.value(QStringLiteral("--gewas"));
    datumTekst = w.value(QStringLiteral("--datum"));
    pdfGevraagd = w.contains(QStringLiteral("--pdf"));
    o.pdf = w.value(QStringLiteral("--pdf"));
    if (o.gewas.trimmed().isEmpty()) {
        o.fout = QStringLiteral("Geef het gewas op met --gewas NAAM.");
        return o;
    }
    if (!datumTekst.isEmpty()) {
        o.datum = LeesDatumOptie(datumTekst);
        if (!o.datum.isValid()) {
            o.fout = QStringLiteral("Ongeldige datum \"%1\": geef de datum als dd-mm-jjjj, "
                                    "bijvoorbeeld 15-12-2026.")
                         .arg(ToonSleutel(datumTekst));
            return o;
        }
    }
    if (pdfGevraagd && o.pdf.trimmed().isEmpty())
        o.fout = QStringLiteral("Geef bij --pdf de naam van het PDF-bestand op.");
    else if (pdfGevraagd && o.pdf != QLatin1String("-"))
        o.fout = PdfDoelBezwaar(o.pdf);
    return o;
}

QString Getal(double x, int decimalen) {
    return QString::number(x, 'f', decimalen).replace(u'.', u',');
}

struct Eenheden {
    const char* mol;
    const char* hoeveelheid;
};

Eenheden EenhedenVan(int elementType, int fase) {
    const bool vast = fase == int(TFase::Vast);
    switch (TElementType(elementType)) {
    case TElementType::HoofdElement:
        return {"Mmol", vast ? "Kg" : "Ltr"};
    case TElementType::SpoorElement:
        return {"Umol", vast ? "Gr" : "Ml"};
    default:
        return {"Umol", vast ? "Kg" : "Ltr"};
    }
}

QString GroepTitel(int elementType, int fase) {
    if (TElementType(elementType) == TElementType::ApartDoseren)
        return QStringLiteral(
            "Kalimetasilicaat apart doseren in mengbak. Dosering is per 100m3 eindoplossing");
    const QString soort = TElementType(elementType) == TElementType::HoofdElement
                              ? QStringLiteral("Meststoffen:")
                              : QStringLiteral("Sporen:");
    return (fase == int(TFase::Vast) ? QStringLiteral("Vaste ") : QStringLiteral("Vloeibare ")) + soort;
}

} // namespace

// One recipe table as text: per tank the groups of the overview, each row with product, tank,
// amount and quantity in aligned columns. Without lBakken (the injection unit, which the overview
// shows as two columns without tank headings) there are no "Bak" headings and no tank column: the
// left column's groups come first, then the right column's, in the same aligned columns.
QString ReceptAlsTekst(const TReceptTabel& tabel, bool lBakken) {
    int breedte = 7;
    for (const TReceptRij& r : tabel)
        breedte = std::max(breedte, int(QString::fromStdString(r.Product).trimmed().size()) + 1);

    QString uit;
    const auto regel = [&](const QString& product, const QString& bak, const QString& mol,
                           const QString& hoeveelheid) {
        QString r = QStringLiteral("  ") + product.leftJustified(breedte) + u' ' + bak.leftJustified(3) +
                    mol.rightJustified(16) + hoeveelheid.rightJustified(16);
        while (r.endsWith(u' '))
            r.chop(1);
        uit += r + u'\n';
    };
    for (const int bak : {int(TMengBak::BakA), int(TMengBak::BakB)}) {
        const QString bakNaam =
            !lBakken ? QString() : bak == int(TMengBak::BakA) ? QStringLiteral("A") : QStringLiteral("B");
        bool eerste = true;
        int vorigType = -1, vorigeFase = -1;
        for (const TReceptRij& r : tabel) {
            if (r.Bak != bak)
                continue;
            if (eerste && lBakken) {
                uit += QStringLiteral("Bak %1\n").arg(bakNaam);
                regel(QStringLiteral("Product"), QStringLiteral("Bak"), QStringLiteral("Hoeveelheid"),
                      QStringLiteral("Dosering"));
            } else if (eerste && uit.isEmpty()) {
                regel(QStringLiteral("Product"), QString(), QStringLiteral("Hoeveelheid"),
                      QStringLiteral("Dosering"));
            }
            if (eerste || r.ElementType != vorigType || r.Fase != vorigeFase)
                uit += QStringLiteral(" ") + GroepTitel(r.ElementType, r.Fase) + u'\n';
            eerste = false;
            vorigType = r.ElementType;
            vorigeFase = r.Fase;

            const Eenheden e = EenhedenVan(r.ElementType, r.Fase);
            // As on the overview: no amount when it is 0, no quantity unless it is above 0.
            const QString mol = r.Mol == 0 ? QString() : Getal(r.Mol, 1) + u' ' + QLatin1String(e.mol);
            const QString hoeveelheid =
                r.Waarde > 0 ? Getal(r.ExtraDecimaal ? r.GedrukteWaarde() : r.Waarde, r.Decimalen()) + u' ' +
                                   QLatin1String(e.hoeveelheid)
                             : QString();
            regel(QString::fromStdString(r.Product).trimmed(), bakNaam, mol, hoeveelheid);
        }
        if (!eerste)
            uit += u'\n';
    }
    if (uit.isEmpty())
        uit = QStringLiteral("(geen meststoffen)\n\n");
    else if (HeeftExtraDecimaal(tabel))
        uit += QString::fromUtf8(kExtraDecimaalNoot) + QStringLiteral("\n\n");
    return uit;
}


bool ReceptVraagtPdf(const QStringList& args) {
    const ReceptOpties opties = LeesOpties(args);
    return opties.fout.isEmpty() && !opties.pdf.isEmpty();
}

int CommandoRecept(const QStringList& args, const QString& programmaMap, ReceptPdfMaker maakPdf) {
    const ReceptOpties opties = LeesOpties(args);
    if (!opties.fout.isEmpty()) {
        SchrijfFout(opties.fout);
        return kFoutStatus;
    }

    OpgeslagenSet s(QStringLiteral("recept"));
    if (!OpenVoorRecepten(s, programmaMap))
        return StatusNaFout(s.db);

    if (!ZoekOpgeslagenSet(s, opties.gewas, opties.datum, programmaMap))
        return StatusNaFout(s.db);
    Werkset& ws = *s.ws;
    VerzameldeMeldingen& meldingen = s.meldingen;
    ws.loadHistory(false);

    // The overview's own path, as F6 opens it and then prints its tank page: the text below and
    // the PDF both show that print run, so they agree with each other and with the window.
    // A read that met a damaged page stops here: no recipe of nothing, no page written.
    BerekenOverzicht(ws);
    if (MeldBeschadigd(s.db))
        return kBeschadigdStatus;

    if (!opties.pdf.isEmpty()) {
        QByteArray pdf;
        QString waarom;
        if (!maakPdf)
            waarom = QStringLiteral("Dit programmadeel kan niet afdrukken.");
        const bool lGemaakt = maakPdf && maakPdf(ws, pdf, &waarom);
        if (MeldBeschadigd(s.db))
            return kBeschadigdStatus;
        if (!lGemaakt) {
            SchrijfFout(PdfNietGeschreven(opties.pdf, waarom));
            return kUitvoerFoutStatus;
        }
        if (opties.pdf == QLatin1String("-"))
            return SchrijfUitvoer(pdf) ? 0 : kUitvoerFoutStatus;
        // The target was checked above; what fails now (a full disk) is a failure of the system,
        // and the old file, if any, stays as it was.
        if (!SchrijfBestandVeilig(opties.pdf, pdf, &waarom,
                                  SchrijfOpties{.lKoppelingVolgen = false, .lAlleenLezenVervangen = false})) {
            SchrijfFout(PdfNietGeschreven(opties.pdf, waarom));
            return kUitvoerFoutStatus;
        }
        return 0;
    }

    const OverzichtPrintGegevens print = OverzichtGegevensVoorPrint(ws);
    if (MeldBeschadigd(s.db))
        return kBeschadigdStatus;
    const OverzichtGegevens& o = print.overzicht;
    QString uit;
    uit += QStringLiteral("Gewas: %1 (%2)\n\n").arg(o.gewas, o.datum.toString(QStringLiteral("dd-MM-yyyy")));
    uit += QString::fromStdString(o.weergave.tbshtScherm63VastTitel) + u'\n';
    uit += QStringLiteral("Bakgrootte: %1 liter\n").arg(QString::fromStdString(o.weergave.Bakgrootte));
    uit += QStringLiteral("Concentratie bakvulling: %1 %\n\n")
               .arg(QString::fromStdString(o.weergave.ConcentratieBakvulling));
    uit += ReceptAlsTekst(o.tabellen.tBakvulling);

    if (o.vloeibaar()) {
        uit += QStringLiteral("Recept injectie unit voor 100 kubieke meter gietwater\n\n");
        uit += ReceptAlsTekst(o.tabellen.tInjectieUnit, false);
    }

    for (const std::string& regel : ControleTekstRegels(o.controle))
        uit += QString::fromStdString(regel) + u'\n';
    uit += u'\n';

    if (const auto kosten = KostenTekstRegels(o.kosten, o.vloeibaar()); !kosten.empty()) {
        for (const std::string& regel : kosten)
            uit += QString::fromStdString(regel) + u'\n';
        uit += u'\n';
    }

    uit +=
        QStringLiteral("Gietwater: bron-/leidingwater %1 %, oppervlaktewater %2 %, drain %3 %, "
                       "regenwater %4 %%5\n")
            .arg(Getal(o.BRONWATER, 1), Getal(o.OPPVLWATER, 1), Getal(o.MAXDRAIN, 1), Getal(o.REGENWATER, 1),
                 o.VOORREGELING_KEUZE == 1 ? QStringLiteral(" (rekenen met EC voorregeling)") : QString());
    uit += QStringLiteral("EC voorregeling: %1 mS/cm\n\n").arg(Getal(o.VOORREGELING, 2));

    QStringList waarschuwingen = meldingen.teksten;
    waarschuwingen.removeDuplicates(); // the print run repeats what the first run said
    for (const std::string& w : o.waarschuwingen)
        waarschuwingen << QString::fromStdString(w);
    if (!waarschuwingen.isEmpty()) {
        uit += QStringLiteral("Waarschuwingen:\n");
        for (const QString& w : waarschuwingen)
            uit += (w.startsWith(u' ') || w.startsWith(u'-') ? w : QStringLiteral("- ") + w) + u'\n';
    }
    return SchrijfUitvoer(uit.toUtf8()) ? 0 : kUitvoerFoutStatus;
}
