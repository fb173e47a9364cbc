/*
 * Reads and writes a fixed set of History columns on the row that ActieveRijId(0) gives for the
 * active set. One list of column names guards both directions, because a name goes into the SQL
 * text while ids and values are bound. A write checks each name, drops values equal to the stored
 * ones and passes what is left to Werkset::SchrijfInActieveSet as a callback. That callback looks
 * the row up again, updates it column by column and answers false at the first failure.
 */
#include "InstellingenOpslag.h"

#include <QStringList>

#include "Database.h"
#include "Meldingen.h"
#include "Werkset.h"
#include "OpgeslagenWaarde.h"

namespace {

// Each name becomes the column in SELECT and UPDATE, so its spelling must match the History table,
// odd ones such as "MangnesiumNitr_AB_Keuze" included. The list is built once, on the first call,
// so the returned reference stays valid.
const QStringList& Kolommen() {
    static const QStringList k = {"Kalksalpeter_gebruik",
                                  "Kalisalpeter_gebruik",
                                  "Bitterzout_gebruik",
                                  "Monokalifosfaat_gebruik",
                                  "Kalisulfaat_gebruik",
                                  "MAP_gebruik",
                                  "Chloorstof",
                                  "Vandrel_gebruik",
                                  "MangnesiumNitr_AB_Keuze",
                                  "Mangaan_VLB",
                                  "Zink_VLB",
                                  "Borax_VLB",
                                  "Koper_VLB",
                                  "Natrium_VLB",
                                  "Mangaan_AB_Keuze",
                                  "Zink_AB_Keuze",
                                  "Borax_AB_Keuze",
                                  "Koper_AB_Keuze",
                                  "Natrium_AB_Keuze",
                                  "ZinkSporen_Keuze",
                                  "Fosforzuur_gebruik",
                                  "Salpeter_Keuze",
                                  "Fosforzuur_Keuze",
                                  "Bitterzout_Keuze_VLB",
                                  "Kalimeststoffen_Keuze",
                                  "KalimetaSilicaat_Keuze",
                                  "Ureum_Keuze",
                                  "IJzermeststof_Keuze_VLB",
                                  "IJzermeststof_Keuze_VAST",
                                  "Zink_EDTA_Keuze",
                                  "Mangaan_EDTA_Keuze",
                                  "Multispoor_Keuze",
                                  "KaliVerdeling",
                                  "Sporengroep",
                                  "SalpeterFactor",
                                  "SalpeterMultiplier",
                                  "BigBagKaliSalpeter",
                                  "BigBagBitterzout",
                                  "BigBagKaliSalpeter_grootte",
                                  "BigBagBitterzout_grootte",
                                  "AutoBakGrootte"};
    return k;
}

} // namespace

// The comparison is case-sensitive: "Chloorstof" is accepted, "chloorstof" is not.
bool IsInstellingKolom(const QString& kolom) {
    return Kolommen().contains(kolom);
}

QVariant LeesInstellingKolom(Werkset& ws, const QString& kolom) {
    if (!IsInstellingKolom(kolom))
        return {};
    const qint64 id = ws.ActieveRijId(0);
    if (id == 0)
        return {};
    const auto w = ws.database().eersteWaarde(
        QStringLiteral("SELECT %1 FROM History WHERE Db_id = ?").arg(ws.database().dialect().naam(kolom)), {id});
    // An unknown name, an absent row and a query without a result all end as an invalid QVariant,
    // so a caller cannot tell them apart.
    return w ? *w : QVariant();
}

namespace {

// The settings are read as numbers with NULL as 0, so that is what "the same" means here.
bool ZelfdeInstelling(const QVariant& opgeslagen, const QVariant& nieuw) {
    // A new value that is no number, such as the text "2,35" with its comma, counts as different
    // and is written. A stored NULL against a new 0 counts as the same.
    bool okNieuw = false;
    const double n = nieuw.toDouble(&okNieuw);
    return okNieuw && ZelfdeOpgeslagenWaarde(opgeslagen.isNull() ? QVariant(0) : opgeslagen, n);
}

} // namespace

Bewaard BewaarInstellingen(Werkset& ws, const InstellingWaarden& waarden) {
    // All names are checked before anything is read or written, so one unknown name refuses the
    // whole list.
    for (const auto& [kolom, waarde] : waarden)
        if (!IsInstellingKolom(kolom)) {
            ws.meldingenVan().fout(QStringLiteral("Onbekende instelling: %1").arg(kolom).toStdString());
            return Bewaard::Mislukt;
        }
    Meldingen& m = ws.meldingenVan();
    const auto meldFout = [&m](const QString& fout) {
        m.fout(QStringLiteral("De instellingen konden niet worden opgeslagen; er is niets gewijzigd.\n\n%1")
                   .arg(fout)
                   .toStdString());
    };
    // Needed before the comparison below: without a row every column would read as invalid, pass
    // for 0, and a new value of 0 would seem to be stored already.
    if (ws.ActieveRijId(0) == 0) {
        meldFout(QStringLiteral("De gegevens van scherm 1 van dit gewas ontbreken."));
        ws.RegelVar(QStringLiteral("S1"), false);
        return Bewaard::Mislukt;
    }
    // Choosing what is already stored is no change: it neither asks the history question nor
    // writes (not even a copy of an older set).
    InstellingWaarden wijzig;
    for (const auto& kw : waarden)
        if (!ZelfdeInstelling(LeesInstellingKolom(ws, kw.first), kw.second))
            wijzig.append(kw);
    // An empty list of values ends here too, as a success.
    if (wijzig.isEmpty())
        return Bewaard::Ja;

    Database& db = ws.database();
    const Bewaard uitkomst = ws.SchrijfInActieveSet([&] {
        // Row "S1" of the active set: today's copy when an older set was just copied.
        const qint64 id = ws.ActieveRijId(0);
        if (id == 0) {
            meldFout(QStringLiteral("De gegevens van scherm 1 van dit gewas ontbreken."));
            return false;
        }
        for (const auto& [kolom, waarde] : wijzig)
            // Column names come from the fixed list above, values are bound.
            if (!db.voerUit(QStringLiteral("UPDATE History SET %1 = ? WHERE Db_id = ?").arg(db.dialect().naam(kolom)),
                            QVariantList{waarde, id})) {
                meldFout(db.foutmelding());
                return false;
            }
        return true;
    });
    // The main window's settings follow the row as it now stands.
    ws.RegelVar(QStringLiteral("S1"), false);
    // The outcome is held until after RegelVar, so the settings are read again after a cancel or a
    // failure as well.
    return uitkomst;
}
