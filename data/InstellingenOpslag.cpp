#include "InstellingenOpslag.h"

#include <QStringList>

#include "Database.h"
#include "Meldingen.h"
#include "Werkset.h"

namespace {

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
        QStringLiteral("SELECT \"%1\" FROM History WHERE Db_id = ?").arg(kolom), {id});
    return w ? *w : QVariant();
}

bool BewaarInstellingen(Werkset& ws, const InstellingWaarden& waarden) {
    for (const auto& [kolom, waarde] : waarden)
        if (!IsInstellingKolom(kolom)) {
            ws.meldingenVan().fout(QStringLiteral("Onbekende instelling: %1").arg(kolom).toStdString());
            return false;
        }
    // An older scheme keeps its settings: the change goes into today's copy, or nowhere.
    if (!ws.ToonHistoryMelding().isEmpty() && !ws.checkHistoryRecords())
        return false;

    Database& db = ws.database();
    const qint64 id = ws.ActieveRijId(0);
    bool gelukt = false;
    QString fout;
    if (id == 0) {
        fout = QStringLiteral("De gegevens van scherm 1 van dit gewas ontbreken.");
    } else {
        Transactie t(db);
        bool ok = t.actief();
        for (const auto& [kolom, waarde] : waarden) {
            if (!ok)
                break;
            // Column names come from the fixed list above, values are bound.
            ok = db.voerUit(QStringLiteral("UPDATE History SET \"%1\" = ? WHERE Db_id = ?").arg(kolom),
                            QVariantList{waarde, id});
        }
        gelukt = ok && t.commit();
        if (!gelukt)
            fout = db.foutmelding();
    }
    if (!gelukt)
        ws.meldingenVan().fout(QStringLiteral("De instellingen konden niet worden opgeslagen; er is niets "
                                              "gewijzigd.\n\n%1")
                                   .arg(fout)
                                   .toStdString());
    // The main window's settings follow the row as it now stands.
    ws.RegelVar(QStringLiteral("S1"), false);
    return gelukt;
}
