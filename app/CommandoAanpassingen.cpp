// `meststof aanpassingen`: per registered analysis of a crop, the analysis scaled to the target EC,
// the adjustment of the control table and the target, through the same functions as the window,
// on a read-only connection.
#include "CommandoAanpassingen.h"

#include <QDate>
#include <cstdio>

#include "Aanpassingen.h"
#include "CommandoHulp.h"
#include "CommandoInvoer.h"
#include "Database.h"
#include "Hoofdletters.h"
#include "IniBestand.h"
#include "Streefcijfers.h"

namespace {

// The result of parsing. When fout is not empty the other fields must not be used, so the caller
// tests it first.
struct Opties {
    QString gewas;
    QDate datum; // null: every date
    QString fout;
};

// Returns at the first problem with fout set and never prints itself; CommandoAanpassingen does
// the printing and picks the exit status.
Opties LeesOpties(const QStringList& args) {
    Opties o;
    QString datumTekst;
    QMap<QString, QString> w;
    if (!LeesOptieWaarden(args, {"--gewas", "--datum"}, w, o.fout))
        return o;
    o.gewas = w.value(QStringLiteral("--gewas"));
    datumTekst = w.value(QStringLiteral("--datum"));
    // Trimming here only serves the test, so a name of nothing but spaces is refused. The stored
    // name keeps its spaces until the caller trims it.
    if (o.gewas.trimmed().isEmpty()) {
        o.fout = QStringLiteral("Geef het gewas op met --gewas NAAM.");
        return o;
    }
    // An empty text leaves datum null, which means every date. A text that gives no valid date
    // sets fout, so a typing error cannot widen the request to all dates.
    if (!datumTekst.isEmpty()) {
        o.datum = LeesDatumOptie(datumTekst);
        if (!o.datum.isValid())
            o.fout = QStringLiteral(
                         "Ongeldige datum \"%1\": geef de datum als dd-mm-jjjj, bijvoorbeeld 15-12-2026.")
                         .arg(ToonSleutel(datumTekst));
    }
    return o;
}

} // namespace

int CommandoAanpassingen(const QStringList& args, const QString& programmaMap) {
    const Opties opties = LeesOpties(args);
    if (!opties.fout.isEmpty()) {
        SchrijfFout(opties.fout);
        return kFoutStatus;
    }
    Database db(QStringLiteral("aanpassingen"));
    QString fout;
    if (!OpenProgrammaDatabase(db, programmaMap, fout)) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    Streefcijfers streef;
    std::vector<Aanpasregel> rijen;
    std::vector<CtrlRegel> tabel;
    const QString sECAnalyse = LeesIniWaarde(programmaMap, QStringLiteral("ECAnalyse"), QStringLiteral("G"));
    const QString gewas = Hoofdletters(opties.gewas.trimmed());
    // Only that crop's analyses are read, of that date when one is given.
    const std::optional<QDate> datum = opties.datum.isValid() ? std::optional<QDate>(opties.datum) : std::nullopt;
    // The order matters: StreefEC(streef) needs the targets that LeesStreef has just filled, and
    // || guarantees that sequence. The first step to fail skips the rest and leaves its message in
    // fout.
    if (!LeesStreef(db, streef, fout, false) ||
        !BouwWerkkopie(db, StreefEC(streef), sECAnalyse, rijen, fout, gewas, {}, datum) ||
        !LeesCtrltab(db, tabel, fout)) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    const CtrlIndex index(tabel);
    QString uit;
    // Selectie yields positions in rijen, so rijen must keep its order and size during this loop.
    for (const int i : Selectie(rijen, gewas)) {
        const Aanpasregel& r = rijen[static_cast<size_t>(i)];
        if (opties.datum.isValid() && r.datum != opties.datum)
            continue;
        if (!uit.isEmpty())
            uit += u'\n';
        // Both texts go into one arg call, which fills the markers in a single pass: a crop name
        // containing %2 is printed as it stands.
        uit += QStringLiteral("Gewas: %1\nDatum: %2\n")
                   .arg(Hoofdletters(r.gewas), r.datum.toString(QStringLiteral("dd-MM-yyyy")));
        for (const AanpasRij& a : ToonAanpassingen(r, index, streef))
            uit += QStringLiteral("%1\t%2\t%3\t%4\n").arg(a.code, a.analyse, a.aanpassing, a.streef);
    }
    // Empty output means that no analysis was printed, because each one adds at least its two
    // heading lines. That counts as a failure, with the date in the message if one was asked for.
    if (uit.isEmpty()) {
        if (opties.datum.isValid())
            SchrijfFout(QStringLiteral("Gewas %1 heeft geen analyses in het register op %2.")
                            .arg(ToonSleutel(gewas), opties.datum.toString(QStringLiteral("dd-MM-yyyy"))));
        else
            SchrijfFout(
                QStringLiteral("Gewas %1 heeft geen analyses in het register.").arg(ToonSleutel(gewas)));
        return kFoutStatus;
    }
    return SchrijfUitvoer(uit.toUtf8()) ? 0 : kUitvoerFoutStatus;
}
