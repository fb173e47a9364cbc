/*
 * Writes one stored set of a crop as a single flat JSON object: the record's input fields, the
 * settings and a list of improbable values. The options are checked before the database is opened;
 * then the set is found, loaded through the working set and read field by field from the tables
 * RecordVelden and InstellingVelden. Any message raised on the way ends the run without JSON.
 * LeesDatumOptie is shared with other commands.
 */
#include "CommandoInvoer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <variant>

#include "CommandoHulp.h"
#include "Database.h"
#include "Instellingen.h"
#include "InvoerBereiken.h"
#include "RecordVelden.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "Werkset.h"

QDate LeesDatumOptie(const QString& tekst) {
    const QString t = tekst.trimmed();
    // The last form takes a day and month without leading zeros: 5-3-2026 is 5 March 2026. Text
    // that fits none of the three, such as 5/3/2026, gives a null date.
    for (const char* vorm : {"dd-MM-yyyy", "yyyy-MM-dd", "d-M-yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(vorm));
        if (d.isValid())
            return d;
    }
    return {};
}

namespace {

struct InvoerOpties {
    QString gewas;
    QDate datum; // null: the newest set
    QString fout;
};

InvoerOpties LeesOpties(const QStringList& args) {
    InvoerOpties o;
    QString datumTekst;
    bool datumGegeven = false;
    QMap<QString, QString> w;
    if (!LeesOptieWaarden(args, {"--gewas", "--datum"}, w, o.fout))
        return o;
    o.gewas = w.value(QStringLiteral("--gewas"));
    datumGegeven = w.contains(QStringLiteral("--datum"));
    datumTekst = w.value(QStringLiteral("--datum"));
    if (o.gewas.trimmed().isEmpty()) {
        o.fout = QStringLiteral("Geef het gewas op met --gewas NAAM.");
        return o;
    }
    if (datumGegeven) {
        // A date that was given but cannot be read is refused; left null, it would silently select
        // the newest set.
        o.datum = LeesDatumOptie(datumTekst);
        if (!o.datum.isValid())
            o.fout = QStringLiteral(
                         "Ongeldige datum \"%1\": geef de datum als dd-mm-jjjj, bijvoorbeeld 15-12-2026.")
                         .arg(ToonSleutel(datumTekst));
    }
    return o;
}

template <class T> QJsonValue AlsJson(const T& bron, const TVeld<T>& veld) {
    // The field table holds a pointer to member as a variant, and visit reads the member with its
    // own type. A type added to that variant must convert to QJsonValue, or this does not compile.
    return std::visit([&](auto lid) { return QJsonValue(bron.*lid); }, veld.lid);
}

} // namespace

int CommandoInvoer(const QStringList& args, const QString& programmaMap) {
    const InvoerOpties opties = LeesOpties(args);
    if (!opties.fout.isEmpty()) {
        SchrijfFout(opties.fout);
        return kFoutStatus;
    }
    OpgeslagenSet s(QStringLiteral("invoer"));
    if (!OpenDatabase(s, programmaMap) || !ZoekOpgeslagenSet(s, opties.gewas, opties.datum, programmaMap))
        return StatusNaFout(s.db);
    Werkset& ws = *s.ws;
    TfBereken& rec = s.rec;
    VerzameldeMeldingen& meldingen = s.meldingen;
    ws.loadHistory(true);
    // Tested before the kept messages, so that a damaged page gives its own status and not
    // kFoutStatus.
    if (MeldBeschadigd(s.db))
        return kBeschadigdStatus;
    // Nobody could answer these messages and each took its default, so the loaded values are not
    // passed on.
    if (!meldingen.teksten.isEmpty()) {
        SchrijfFout(meldingen.teksten.join(u'\n'));
        return kFoutStatus;
    }
    // As the overview run asks for it: the big-bag fit follows the loaded settings.
    rec.lBereken = ws.lBereken;

    QJsonObject uit;
    for (const TRecordVeld& v : RecordVelden())
        if (v.invoer)
            uit.insert(QString::fromLatin1(v.naam), AlsJson(rec, v));
    // Both tables write into the same object: a setting with the name of a record field would
    // replace that field's value.
    for (const TInstellingVeld& v : InstellingVelden())
        uit.insert(QString::fromLatin1(v.naam), AlsJson(ws.inst, v));
    // Values no solution or analysis can have, as the screens warn about them (`bereken` reads
    // this key back and passes it by).
    QJsonArray onwaarschijnlijk;
    for (const std::string& m : OnwaarschijnlijkeInvoer(rec))
        onwaarschijnlijk.append(QString::fromStdString(m));
    uit.insert(QStringLiteral("meldingen"), onwaarschijnlijk);
    const QByteArray tekst = QJsonDocument(uit).toJson(QJsonDocument::Indented);
    return SchrijfUitvoer(tekst) ? 0 : kUitvoerFoutStatus;
}
