#include "CommandoExporteer.h"

#include "CommandoHulp.h"
#include "CommandoInvoer.h"
#include "Database.h"
#include "Hoofdletters.h"
#include "LabExport.h"
#include "Overzicht.h"
#include "SchemaExport.h"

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
    if (!LeesOptieWaarden(args.mid(1), {"--gewas", "--van", "--tot", "--datum", "--csv", "--xlsx"}, w,
                          o.fout))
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
        const auto n = db.eersteWaarde(
            QStringLiteral("SELECT count(*) FROM Gewas WHERE upper(Gewasnaam) = ?"), {Hoofdletters(o.gewas)});
        if (!n || n->toInt() == 0) {
            SchrijfFout(n ? QStringLiteral("Het gewas \"%1\" bestaat niet.").arg(ToonSleutel(o.gewas))
                          : db.foutmelding());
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
        // As `recept` and F6: the overview run first, then its print path.
        s.ws->loadHistory(false);
        BerekenOverzicht(*s.ws);
        tabellen = SchemaExportTabellen(*s.ws);
    }
    const bool lXlsx = !o.xlsx.isEmpty();
    if (!SchrijfExport(lXlsx ? o.xlsx : o.csv, lXlsx, tabellen, fout)) {
        SchrijfFout(fout);
        return kUitvoerFoutStatus;
    }
    return 0;
}
