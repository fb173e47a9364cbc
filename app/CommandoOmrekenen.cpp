// `meststof omrekenen`: the conversion window's two columns for every register row of one crop and
// date, as tab-separated text. The correction choice and the reference EC come from MEST.INI as in
// the window; a reference EC that is not stored is computed but never written here.
#include "CommandoOmrekenen.h"

#include <QDate>
#include <cstdio>

#include "CommandoHulp.h"
#include "CommandoInvoer.h"
#include "Database.h"
#include "ECOmrekening.h"
#include "Hoofdletters.h"
#include "ReferentieEC.h"
#include "RegisterAnalyses.h"

namespace {

// An empty fout means the rest is usable: gewas is trimmed and not empty, and datum is valid. An
// ec without a value leaves the choice to StartReferentieEC.
struct OmrekenOpties {
    QString gewas;
    QDate datum;
    std::optional<double> ec;
    QString fout;
};

// Stops at the first problem, in the order options, EC, crop, date, so one message comes out even
// when several are wrong. Unlike in CommandoInvoer.cpp the date is compulsory; there is no falling
// back on the newest set.
OmrekenOpties LeesOpties(const QStringList& args) {
    OmrekenOpties o;
    QString datumTekst;
    bool datumGegeven = false;
    QMap<QString, QString> w;
    if (!LeesOptieWaarden(args, {"--gewas", "--datum", "--ec"}, w, o.fout))
        return o;
    o.gewas = w.value(QStringLiteral("--gewas")).trimmed();
    datumGegeven = w.contains(QStringLiteral("--datum"));
    datumTekst = w.value(QStringLiteral("--datum"));
    if (w.contains(QStringLiteral("--ec"))) {
        const QString waarde = w.value(QStringLiteral("--ec"));
        // A text that LeesGetal cannot read is refused. Falling back on the stored EC would give
        // figures for a value the user did not ask for.
        o.ec = LeesGetal(waarde);
        if (!o.ec) {
            o.fout = QStringLiteral("Ongeldige EC \"%1\": geef een getal, bijvoorbeeld 2,4.")
                         .arg(ToonSleutel(waarde));
            return o;
        }
    }
    if (o.gewas.isEmpty()) {
        o.fout = QStringLiteral("Geef het gewas op met --gewas NAAM.");
        return o;
    }
    if (!datumGegeven) {
        o.fout = QStringLiteral("Geef de datum van de analyse op met --datum dd-mm-jjjj.");
        return o;
    }
    o.datum = LeesDatumOptie(datumTekst);
    if (!o.datum.isValid())
        o.fout =
            QStringLiteral("Ongeldige datum \"%1\": geef de datum als dd-mm-jjjj, bijvoorbeeld 15-12-2026.")
                .arg(ToonSleutel(datumTekst));
    return o;
}

} // namespace

int CommandoOmrekenen(const QStringList& args, const QString& programmaMap) {
    const OmrekenOpties opties = LeesOpties(args);
    if (!opties.fout.isEmpty()) {
        SchrijfFout(opties.fout);
        return kFoutStatus;
    }
    Database db(QStringLiteral("omrekenen"));
    QString fout;
    // The analyses are read straight from the database without an OpgeslagenSet, so the message in
    // fout has to be printed here.
    if (!OpenProgrammaDatabase(db, programmaMap, fout)) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    const std::vector<AnalyseRij> rijen = LeesAnalysesOpDatum(db, opties.gewas, opties.datum);
    if (rijen.empty()) {
        SchrijfFout(QStringLiteral("Er is geen analyse van gewas %1 op %2.")
                        .arg(ToonSleutel(Hoofdletters(opties.gewas)),
                             opties.datum.toString(QStringLiteral("dd-MM-yyyy"))));
        return kFoutStatus;
    }
    // Tests whether a value is present, not how large it is, so a 0 accepted from --ec is used as
    // 0 and not replaced by the stored EC.
    const double dEC = opties.ec ? *opties.ec : StartReferentieEC(db, programmaMap, false);
    const ECCorrectie correctie = LeesECCorrectie(programmaMap);

    QString uit;
    bool eerste = true;
    for (const AnalyseRij& rij : rijen) {
        if (!eerste)
            uit += u'\n'; // an empty line between two analyses of the same day
        eerste = false;
        const Omrekening o = RekenOm(rij, dEC, correctie);
        // Each line has three fields: column name, analysed value, converted value. Without a
        // converted value the third is empty but its tab stays, so a reader can still split the
        // line in three.
        for (const OmrekenRegel& r : o.regels)
            uit += r.sKolom + u'\t' + TweeDecimalen(r.dGeanalyseerd) + u'\t' +
                   (r.dOmgerekend ? TweeDecimalen(*r.dOmgerekend) : QString()) + u'\n';
    }
    return SchrijfUitvoer(uit.toUtf8()) ? 0 : kUitvoerFoutStatus;
}
