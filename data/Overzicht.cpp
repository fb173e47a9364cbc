#include "Overzicht.h"

#include "OverzichtRegels.h"
#include "OverzichtWaarschuwingen.h"
#include "SchermVelden.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "WaterMenging.h"
#include "Werkset.h"

OverzichtGegevens BerekenOverzicht(Werkset& ws, bool lLaden, Meldingen* meldingen) {
    OverzichtGegevens o;
    TfBereken& rec = ws.record();
    const WerksetSchermen& s = ws.Schermen();

    ws.lBeschadigdeLeesfout = false;
    if (lLaden)
        ws.LaadGewas(2);
    if (ws.lBeschadigdeLeesfout)
        return o; // told once by the load; a recipe of nothing is never shown
    rec.lBereken = ws.lBereken;

    // The mix follows the stored set, not the boxes of F5 as last shown.
    SchermWaarden& f5 = s.F5;
    o.VOORREGELING_KEUZE = f5.keuze(QLatin1String(veldnaam::VOORREGELING_KEUZE));
    BerekenEC(f5, rec, meldingen ? *meldingen : ws.meldingenVan(), o.VOORREGELING_KEUZE == 1, WaterKeuzeVan(f5),
              [&ws] { ws.RegelVar(QStringLiteral("S5"), false); });

    o.weergave = ws.Bereken(meldingen);
    if (ws.lBeschadigdeLeesfout)
        return o;
    o.iSoortProgramma = ws.inst.iSoortProgramma;

    // The drain share as the run used it: the run caps it at the usable drain percentage.
    o.BRONWATER = rec.BRONWATER;
    o.OPPVLWATER = rec.OPPVLWATER;
    o.MAXDRAIN = rec.MAXDRAIN;
    o.REGENWATER = rec.REGENWATER;
    o.VOORREGELING = VoorregelingVanRecord(rec);

    const std::vector<TMestStofRegel> regels = VulMemoryTableWaardenVoorOverzicht(
        rec, ws.inst, ws.sg(), ws.sporen(), TReceptFormulier::Overzicht, o.tabellen);
    o.controle = ControleerRecepten(regels, rec, ws.inst);
    o.kosten = BerekenKosten(regels, rec, ws.sg());
    o.regels = regels;
    o.balans = rec.BalansVoorOverzicht(ws.inst);
    o.waarschuwingen = OverzichtWaarschuwingen(rec, o.iSoortProgramma);
    o.knipperSalpeter = o.vloeibaar() && rec.IrSalpeter < -0.1;
    o.knipperNitraat = rec.aBak_Salp < -0.1;
    o.knipperDrain = rec.DrRek;

    o.moment = ws.klok();
    o.gewas = ws.sActiefGewas;
    o.datum = ws.dActiveHistoryDate;
    o.historieMelding = ws.ToonHistoryMelding();
    o.opmerking = s.F2.tekst(QLatin1String(veldnaam::dtOpmerking));
    if (o.opmerking.isEmpty())
        o.opmerking = s.F6.tekst(QStringLiteral("cdtOpmerking"));
    return o;
}
