/*
 * Turns the arguments into two crop-and-date pairs, has VergelijkSchemas work out the differences
 * and writes them as JSON or text. The order matters: options are read before the database opens,
 * missing dates are filled in before the comparison, and the result is built in full before
 * anything is written. Error texts travel in a fout string, where empty means no error, and the
 * main function turns them into a message and an exit status. Damage in the database is tested
 * again after each reading step, because a damaged read could otherwise pass for a real answer.
 */
#include "CommandoVergelijk.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "CommandoHulp.h"
#include "CommandoInvoer.h"
#include "Database.h"
#include "Gewasbeheer.h"
#include "Hoofdletters.h"
#include "Opstarten.h"
#include "ReceptKosten.h"
#include "ReceptOpmaak.h"
#include "SchemaVergelijking.h"
#include "Tabellen.h"
#include "VergelijkVelden.h"
#include "VergelijkingWeergave.h"

namespace {

// Usable only while fout is empty; after an error the other fields may be partly filled.
struct VergelijkOpties {
    QString gewas, gewas2;
    QDate datum, datum2; // null: chosen from the crop's dates
    bool json = false;
    QString fout;
};

// Gives a null date both for an absent option and for a failed one; only fout tells them apart. An
// error already in fout ends the call at once, so with two wrong dates the message is about the
// first.
QDate LeesDatum(const QMap<QString, QString>& w, const QString& optie, QString& fout) {
    if (!w.contains(optie) || !fout.isEmpty())
        return {};
    const QDate d = LeesDatumOptie(w.value(optie));
    if (!d.isValid())
        fout = QStringLiteral("Ongeldige datum \"%1\" bij %2: geef de datum als dd-mm-jjjj, bijvoorbeeld "
                              "15-12-2026.")
                   .arg(ToonSleutel(w.value(optie)), optie);
    return d;
}

VergelijkOpties LeesOpties(QStringList args) {
    VergelijkOpties o;
    // Taken out first because --json carries no value, while LeesOptieWaarden is given just the
    // options that do. The list is passed by value, so the caller's arguments stay as they are.
    o.json = args.removeAll(QStringLiteral("--json")) > 0;
    QMap<QString, QString> w;
    if (!LeesOptieWaarden(args, {"--gewas", "--datum", "--gewas2", "--datum2"}, w, o.fout))
        return o;
    o.gewas = Hoofdletters(w.value(QStringLiteral("--gewas")).trimmed());
    // An absent --gewas2 means the same crop. One that is given but blank does not fall back; it
    // stays empty and is refused below.
    o.gewas2 = Hoofdletters(w.value(QStringLiteral("--gewas2"), o.gewas).trimmed());
    if (o.gewas.isEmpty()) {
        o.fout = QStringLiteral("Geef het gewas op met --gewas NAAM.");
        return o;
    }
    if (o.gewas2.isEmpty()) {
        o.fout = QStringLiteral("Geef bij --gewas2 de naam van het tweede gewas op.");
        return o;
    }
    o.datum = LeesDatum(w, QStringLiteral("--datum"), o.fout);
    o.datum2 = LeesDatum(w, QStringLiteral("--datum2"), o.fout);
    return o;
}

// The newest date of the crop other than the one the other scheme already has.
bool KiesDatum(const Database& db, const QString& gewas, const SchemaKeuze& ander, QDate& datum, QString& fout) {
    // A date the user gave is kept without a look in the database, so an unknown crop is not
    // noticed here in that case.
    if (datum.isValid())
        return true;
    if (!GewasBestaat(db, gewas)) {
        fout = QStringLiteral("Onbekend gewas: %1").arg(ToonSleutel(gewas));
        return false;
    }
    const QList<QDate> datums = GewasDatums(db, gewas);
    // The first date that fits wins, so the newest is found only because GewasDatums lists newest
    // first. With 15-12 and 01-12 stored and the other scheme at 15-12 of the same crop, this
    // picks 01-12; for a different crop it picks 15-12. While the other date is still null,
    // nothing is skipped.
    for (const QDate& d : datums)
        if (gewas != ander.gewas || d != ander.datum) {
            datum = d;
            return true;
        }
    // Reached with no dates at all, or with just the date the other scheme holds; front() is read
    // only in the second case.
    fout = datums.isEmpty()
               ? QStringLiteral("Gewas %1 heeft geen opgeslagen schema's.").arg(ToonSleutel(gewas))
               : QStringLiteral("Gewas %1 heeft maar één schema (%2); er is geen tweede om mee te vergelijken.")
                     .arg(ToonSleutel(gewas), datums.front().toString(QStringLiteral("dd-MM-yyyy")));
    return false;
}

// Quantities and differences are whole numbers of steps, which lets the callers test for exactly
// 0; Waarde turns them into the amount shown.
QJsonValue Getal(const ReceptVerschil& r, long long stappen) {
    return r.Waarde(stappen);
}

// The date goes out as yyyy-MM-dd for scripts, unlike the dd-MM-yyyy of the messages.
QJsonObject Schema(const SchemaKeuze& k) {
    return {{QStringLiteral("gewas"), k.gewas}, {QStringLiteral("datum"), k.datum.toString(Qt::ISODate)}};
}

// Rounds to cents: 12.346 becomes 1234.6, then 1235, then 12.35. A missing amount becomes null, so
// that it cannot be read as free of charge.
QJsonValue Bedrag(std::optional<double> x) {
    return x ? QJsonValue(std::round(*x * 100) / 100) : QJsonValue(QJsonValue::Null);
}

// The cost of one scheme: per product and place, and the totals (null: a price is missing).
QJsonObject Kosten(const ReceptKosten& k) {
    QJsonArray regels;
    // Tag is tested before Bak: a row of the injection unit is named as such whatever its Bak
    // says.
    for (const KostenRegel& r : k.regels)
        regels.append(QJsonObject{{QStringLiteral("product"), QString::fromStdString(r.product)},
                                  {QStringLiteral("bak"), r.Tag == 1 ? QStringLiteral("injectieunit")
                                                          : r.Bak == TMengBak::BakA ? QStringLiteral("A")
                                                                                    : QStringLiteral("B")},
                                  {QStringLiteral("kosten"), Bedrag(r.kosten)}});
    // An empty total is written as null, not as 0, so a script can tell no costs from costs of
    // zero.
    const auto totaal = [](const KostenTotaal& t) {
        return t.leeg ? QJsonValue(QJsonValue::Null) : Bedrag(t.waarde());
    };
    return QJsonObject{{QStringLiteral("regels"), regels},
                       {QStringLiteral("bakA"), totaal(k.bakA)},
                       {QStringLiteral("bakB"), totaal(k.bakB)},
                       {QStringLiteral("injectieUnitPer100m3"), totaal(k.injectie)},
                       {QStringLiteral("perM3Bak"), Bedrag(k.perM3Bak)}};
}

QByteArray AlsJson(const SchemaVergelijking& v) {
    QJsonArray invoer, recept, oorzaken, samenspel, groepen;
    // van and naar go through fromVariant, so a number stays a number and a text stays a text in
    // the JSON.
    for (const InvoerVerschil& d : v.invoer)
        invoer.append(QJsonObject{{QStringLiteral("scherm"), d.scherm},
                                  {QStringLiteral("veld"), d.veld},
                                  {QStringLiteral("naam"), d.naam},
                                  {QStringLiteral("eenheid"), d.eenheid},
                                  {QStringLiteral("van"), QJsonValue::fromVariant(d.van)},
                                  {QStringLiteral("naar"), QJsonValue::fromVariant(d.naar)}});
    // The position in v.groepen is also the index into each product's perGroep below, so the two
    // must keep the same order.
    for (int g : v.groepen)
        groepen.append(QJsonObject{{QStringLiteral("scherm"), g}, {QStringLiteral("groep"), VergelijkGroepNaam(g)}});
    for (const ReceptVerschil& r : v.recept) {
        const QString product = QString::fromStdString(r.product);
        const QString bak = BakNaam(r.bak);
        // A product in neither recipe gets no row here, but the causes and the interplay below are
        // still written for it. On one side only, the absent side is null instead of 0, and
        // without an amount in A there is no percentage.
        if (r.inA || r.inB) {
            double p = 0;
            recept.append(QJsonObject{
                {QStringLiteral("product"), product},
                {QStringLiteral("bak"), bak},
                {QStringLiteral("eenheid"), EenheidHoeveelheid(r.elementType, r.fase)},
                {QStringLiteral("van"), r.inA ? Getal(r, r.a) : QJsonValue()},
                {QStringLiteral("naar"), r.inB ? Getal(r, r.b) : QJsonValue()},
                {QStringLiteral("verschil"), Getal(r, r.verschil())},
                {QStringLiteral("procent"), r.inA && r.Procent(p) ? QJsonValue(std::round(p * 10) / 10) : QJsonValue()}});
        }
        // Bounded by both lists, so a product with a shorter perGroep is not read past its end.
        // Groups that changed nothing are left out.
        for (std::size_t g = 0; g < v.groepen.size() && g < r.perGroep.size(); ++g)
            if (r.perGroep[g] != 0)
                oorzaken.append(QJsonObject{{QStringLiteral("groep"), VergelijkGroepNaam(v.groepen[g])},
                                            {QStringLiteral("scherm"), v.groepen[g]},
                                            {QStringLiteral("product"), product},
                                            {QStringLiteral("bak"), bak},
                                            {QStringLiteral("verschil"), Getal(r, r.perGroep[g])}});
        // Kept apart from the causes because this part of the difference is not put down to a
        // single group.
        if (r.samenspel != 0)
            samenspel.append(QJsonObject{{QStringLiteral("product"), product},
                                         {QStringLiteral("bak"), bak},
                                         {QStringLiteral("verschil"), Getal(r, r.samenspel)}});
    }
    // The drip water the recipe check predicts, as the text, the window and the report show it.
    QJsonArray druppelwater;
    for (const DruppelwaterWeergaveRij& r : MaakVergelijkingWeergave(v).druppelwater)
        druppelwater.append(QJsonObject{{QStringLiteral("naam"), r.naam},
                                        {QStringLiteral("eenheid"), r.eenheid},
                                        {QStringLiteral("van"), r.waardeA},
                                        {QStringLiteral("naar"), r.waardeB}});
    // QJsonObject keeps its keys sorted by name, so the order written here is not the order in the
    // output.
    const QJsonObject uit{
        {QStringLiteral("schemaA"), Schema(v.a)},
        {QStringLiteral("schemaB"), Schema(v.b)},
        {QStringLiteral("groepen"), groepen},
        {QStringLiteral("invoer"), invoer},
        {QStringLiteral("recept"), recept},
        {QStringLiteral("oorzaken"), oorzaken},
        {QStringLiteral("samenspel"), samenspel},
        {QStringLiteral("druppelwater"), druppelwater},
        {QStringLiteral("kosten"), QJsonObject{{QStringLiteral("A"), Kosten(v.overzichtA.kosten)},
                                               {QStringLiteral("B"), Kosten(v.overzichtB.kosten)}}}};
    return QJsonDocument(uit).toJson(QJsonDocument::Indented);
}

} // namespace

int CommandoVergelijk(const QStringList& args, const QString& programmaMap) {
    const VergelijkOpties opties = LeesOpties(args);
    if (!opties.fout.isEmpty()) {
        SchrijfFout(opties.fout);
        return kFoutStatus;
    }
    OpgeslagenSet s(QStringLiteral("vergelijk"));
    if (!OpenVoorRecepten(s, programmaMap))
        return StatusNaFout(s.db);

    SchemaKeuze a{opties.gewas, opties.datum}, b{opties.gewas2, opties.datum2};
    QString fout;
    bool ok = true;
    // Without dates and with one crop, both schemes are chosen together. With only B's date, A is
    // chosen around B. Otherwise B goes first and A second, and a date already given passes
    // through: with A at 15-12 and no B, B becomes the crop's newest other date, which may lie
    // before or after A. Two different crops without dates each get their own newest.
    if (!a.datum.isValid() && !b.datum.isValid() && a.gewas == b.gewas)
        ok = StandaardSchemas(s.db, a.gewas, a, b, fout); // the two newest, older first
    else if (!a.datum.isValid() && b.datum.isValid())
        ok = KiesDatum(s.db, a.gewas, b, a.datum, fout);
    else
        ok = KiesDatum(s.db, b.gewas, a, b.datum, fout) && KiesDatum(s.db, a.gewas, b, a.datum, fout);
    // A failed read can look like an unknown crop or one without schemes, so fout is not written
    // once the database is marked as damaged. Damage also stops a choice that seemed to succeed.
    if (!ok || MeldBeschadigd(s.db)) {
        if (!s.db.beschadigd())
            SchrijfFout(fout);
        return StatusNaFout(s.db);
    }

    SchemaVergelijking v;
    // Damage counts even when the comparison reports success, and its message goes before fout,
    // which may only describe a consequence.
    if (!VergelijkSchemas(s.db, programmaMap, a, b, v, fout) || s.db.beschadigd()) {
        SchrijfFout(s.db.beschadigd() ? s.db.foutmelding() : fout);
        return StatusNaFout(s.db);
    }
    const QByteArray uit =
        opties.json ? AlsJson(v) : VergelijkingAlsTekst(MaakVergelijkingWeergave(v)).toUtf8();
    return SchrijfUitvoer(uit) ? 0 : kUitvoerFoutStatus;
}
