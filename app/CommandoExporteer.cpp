#include "CommandoExporteer.h"

#include "CommandoHulp.h"
#include "CommandoInvoer.h"
#include "Database.h"
#include "Hoofdletters.h"
#include "InvoerBereiken.h"
#include "LabExport.h"
#include "Opstarten.h"
#include "Overzicht.h"
#include "OverzichtRapport.h"
#include "ReceptControle.h"
#include "ReceptOpmaak.h"

namespace {

struct ExportOpties {
    QString soort, gewas, csv, xlsx;
    QDate van, tot, datum;
    QString fout;
};

ExportOpties LeesOpties(const QStringList& args) {
    ExportOpties o;
    o.soort = args.value(0);
    if (o.soort != QLatin1String("register") && o.soort != QLatin1String("schema")) {
        o.fout = QStringLiteral("Gebruik: meststof exporteer register|schema --gewas NAAM [--van dd-mm-jjjj] "
                                "[--tot dd-mm-jjjj] [--datum dd-mm-jjjj] --csv BESTAND|--xlsx BESTAND");
        return o;
    }
    QMap<QString, QString> w;
    if (!LeesOptieWaarden(args.mid(1), {"--gewas", "--van", "--tot", "--datum", "--csv", "--xlsx"}, w, o.fout))
        return o;
    o.gewas = w.value(QStringLiteral("--gewas")).trimmed();
    o.csv = w.value(QStringLiteral("--csv"));
    o.xlsx = w.value(QStringLiteral("--xlsx"));
    for (const auto& [optie, doel] : {std::pair{"--van", &o.van}, {"--tot", &o.tot}, {"--datum", &o.datum}}) {
        const QString t = w.value(QLatin1String(optie));
        if (t.isEmpty())
            continue;
        *doel = LeesDatumOptie(t);
        if (!doel->isValid()) {
            o.fout = QStringLiteral("Ongeldige datum \"%1\" bij %2: geef de datum als dd-mm-jjjj.")
                         .arg(ToonSleutel(t), QLatin1String(optie));
            return o;
        }
    }
    if (o.gewas.isEmpty())
        o.fout = QStringLiteral("Geef het gewas op met --gewas NAAM.");
    else if (o.csv.isEmpty() == o.xlsx.isEmpty())
        o.fout = QStringLiteral("Geef één uitvoerbestand op: --csv BESTAND of --xlsx BESTAND.");
    return o;
}

QString Getal(double x, int decimalen) { return QString::number(x, 'f', decimalen).replace(u'.', u','); }

// The scheme: its inputs by screen, the recipe rows as printed, and the check of the recipe.
bool SchemaTabellen(OpgeslagenSet& s, std::vector<ExportTabel>& uit) {
    Werkset& ws = *s.ws;
    ws.loadHistory(false);
    BerekenOverzicht(ws);
    const OverzichtPrint print = OverzichtVoorPrint(ws, QString::fromLatin1(cVersieString));
    const OverzichtGegevens& o = print.overzicht;

    ExportTabel invoer;
    invoer.sNaam = QStringLiteral("Invoer");
    invoer.koppen = QStringList{QStringLiteral("Scherm"), QStringLiteral("Veld"), QStringLiteral("Omschrijving"),
                                QStringLiteral("Waarde"), QStringLiteral("Eenheid")};
    const std::pair<const char*, const SchermWaardenMap*> schermen[] = {
        {"F1", &s.f1}, {"F2", &s.f2}, {"F3", &s.f3}, {"F4", &s.f4}, {"F5", &s.f5}};
    for (const auto& [naam, scherm] : schermen)
        for (auto it = scherm->getallen.cbegin(); it != scherm->getallen.cend(); ++it) {
            const InvoerBereik* b = ZoekInvoerBereik(it.key().toStdString());
            invoer.rijen.push_back({QString::fromLatin1(naam), it.key(),
                                    b ? QStringLiteral("%1 (%2)").arg(QString::fromUtf8(b->label), QString::fromUtf8(b->scherm))
                                      : QVariant(),
                                    it.value(), b ? QVariant(QString::fromUtf8(b->eenheid)) : QVariant()});
        }
    uit.push_back(invoer);

    ExportTabel recept;
    recept.sNaam = QStringLiteral("Recept");
    recept.koppen = QStringList{QStringLiteral("Recept"), QStringLiteral("Bak"), QStringLiteral("Groep"),
                                QStringLiteral("Product"), QStringLiteral("Hoeveelheid"), QStringLiteral("Eenheid"),
                                QStringLiteral("Dosering"), QStringLiteral("Eenheid dosering")};
    const auto voeg = [&](const TReceptTabel& tabel, const QString& wat) {
        for (const TReceptRij& r : tabel)
            recept.rijen.push_back({wat, r.Bak == 0 ? QStringLiteral("A") : QStringLiteral("B"),
                                    GroepTitel(r.ElementType, r.Fase), QString::fromStdString(r.Product).trimmed(),
                                    r.Mol == 0 ? QVariant() : QVariant(r.Mol), EenheidMol(r.ElementType, r.Fase),
                                    r.Waarde > 0 ? QVariant(r.Waarde) : QVariant(), EenheidHoeveelheid(r.ElementType, r.Fase)});
    };
    voeg(o.tabellen.tBakvulling, QStringLiteral("Bakvulling (%1 liter)").arg(QString::fromStdString(o.weergave.Bakgrootte)));
    if (o.vloeibaar())
        voeg(o.tabellen.tInjectieUnit, QStringLiteral("Injectie unit per 100 m3"));
    uit.push_back(recept);

    ExportTabel controle;
    controle.sNaam = QStringLiteral("Controle");
    controle.koppen = QStringList{QStringLiteral("Controle van het recept")};
    controle.rijen.push_back({QStringLiteral("Gewas %1, schema van %2").arg(o.gewas, o.datum.toString(QStringLiteral("dd-MM-yyyy")))});
    for (const std::string& r : ControleTekstRegels(o.controle))
        controle.rijen.push_back({QString::fromStdString(r)});
    for (const std::string& w : o.waarschuwingen)
        controle.rijen.push_back({QString::fromStdString(w)});
    controle.rijen.push_back({QStringLiteral("EC voorregeling: %1 mS/cm").arg(Getal(o.VOORREGELING, 2))});
    uit.push_back(controle);
    return true;
}

} // namespace

int CommandoExporteer(const QStringList& args, const QString& programmaMap) {
    const ExportOpties o = LeesOpties(args);
    if (!o.fout.isEmpty()) {
        SchrijfFout(o.fout);
        return kFoutStatus;
    }
    std::vector<ExportTabel> tabellen;
    QString fout;
    if (o.soort == QLatin1String("register")) {
        Database db(QStringLiteral("exporteer"));
        if (!OpenProgrammaDatabase(db, programmaMap, fout)) {
            SchrijfFout(fout);
            return kFoutStatus;
        }
        const auto n = db.eersteWaarde(QStringLiteral("SELECT count(*) FROM Gewas WHERE upper(Gewasnaam) = ?"),
                                       {Hoofdletters(o.gewas)});
        if (!n || n->toInt() == 0) {
            SchrijfFout(n ? QStringLiteral("Het gewas \"%1\" bestaat niet.").arg(ToonSleutel(o.gewas)) : db.foutmelding());
            return kFoutStatus;
        }
        RegisterFilter f{o.gewas, o.van.isValid() ? o.van : QDate(1900, 1, 1),
                         o.tot.isValid() ? o.tot : QDate(9999, 12, 31), false};
        const auto t = RegisterExportTabel(db, f, fout);
        if (!t) {
            SchrijfFout(fout);
            return kFoutStatus;
        }
        tabellen.push_back(*t);
    } else {
        OpgeslagenSet s(QStringLiteral("exporteer"));
        if (!OpenVoorRecepten(s, programmaMap) || !ZoekOpgeslagenSet(s, o.gewas, o.datum, programmaMap))
            return kFoutStatus;
        SchemaTabellen(s, tabellen);
    }
    const bool lXlsx = !o.xlsx.isEmpty();
    if (!SchrijfExport(lXlsx ? o.xlsx : o.csv, lXlsx, tabellen, fout)) {
        SchrijfFout(fout);
        return kUitvoerFoutStatus;
    }
    return 0;
}
