// Loading a set into the screens and the transfers between the screens, the calculation record and
// the History rows.
#include "Werkset.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <limits>
#include <optional>

#include "Database.h"
#include "Hoofdletters.h"
#include "IniBestand.h"
#include "Meldingen.h"
#include "Opstarten.h"
#include "SchermVelden.h"
#include "Sporengroepen.h"
#include "TfBereken.h"
#include "WerksetIntern.h"

using namespace werksetintern;
using namespace veldnaam;

namespace {

// The six rows of a set in one query, the first in Db_id order per SchermNummer; nullopt when the
// read fails.
std::optional<std::map<int, QSqlRecord>> LeesSet(Database& db, const QString& gewas, const QDate& datum) {
    std::map<int, QSqlRecord> rijen;
    // No valid date gives an empty map, not nullopt: LaadGewas then reports each row as missing,
    // whereas nullopt means that the read itself failed.
    if (!datum.isValid())
        return rijen;
    const auto gelezen =
        db.leesRijen(QStringLiteral("SELECT * FROM History WHERE Upper(Gewas) = ? AND Datum = ? "
                                    "AND SchermNummer IN (0, 1, 2, 3, 4, 5) ORDER BY Db_id"),
                     {Hoofdletters(gewas.trimmed()), datum});
    if (!gelezen)
        return std::nullopt;
    for (const QSqlRecord& r : *gelezen) {
        const double nr = r.value(QStringLiteral("SchermNummer")).toDouble();
        // try_emplace keeps the first row it meets, so the ORDER BY decides between duplicates:
        // with Db_id 7 and 12 both holding SchermNummer 3, row 7 stays. ZoekRij makes the same
        // choice with LIMIT 1.
        if (nr == std::nearbyint(nr))
            rijen.try_emplace(int(nr), r);
    }
    return rijen;
}

// The History column of a control that the working set transfers apart.
const char* Kolom(const char* control) {
    // The column name comes from the field table, so loading and transfer cannot drift apart. An
    // unknown control stops a debug build; a release build falls back on the control's own name.
    const SchermVeld* v = schermvelden::Zoek(control);
    Q_ASSERT(v);
    return v ? v->kolom : control;
}

// The plain transfers of a row; the fields without a record field are handled apart.
void LaadVelden(SchermWaarden& scherm, const HistoryRij& rij, std::span<const SchermVeld> velden) {
    for (const SchermVeld& v : velden)
        if (v.rec)
            scherm.zetGetal(QLatin1String(v.control), rij.d(v.kolom));
}

// Does two jobs in one pass: the record field is set in every case, and the column and its value
// are appended to lists that schrijfRij pairs by position. Whoever adds to one list must add to
// the other, in the same order. Fields without a record field are skipped and must be appended by
// the caller.
void RegelVelden(const SchermWaarden& scherm, TfBereken& rec, std::span<const SchermVeld> velden,
                 QStringList& kolommen, QVariantList& waarden) {
    for (const SchermVeld& v : velden) {
        if (!v.rec)
            continue;
        const double w = scherm.getal(QLatin1String(v.control));
        rec.*v.rec = w;
        kolommen << QLatin1String(v.kolom);
        waarden << w;
    }
}

// Load messages per row in load order (row 0 twice: its copy for F2 comes second).
const char* const kLaadMeldingS1 = "Fout in database scherm 1";
const char* const kLaadMeldingS12 = "Fout in database scherm 2 deel 1";
const char* const kLaadMeldingS2 = "Fout in database scherm 2 deel 2";
const char* const kLaadMeldingS3A = "Fout in database scherm 3a";
const char* const kLaadMeldingS3O = "Fout in database scherm 3b";
const char* const kLaadMeldingS4 = "Fout in database scherm 4";
const char* const kLaadMeldingS5 = "Fout in database scherm 5";

// Given both when a transfer finds no row and, through schrijfRij, with a post of that row.
const char* const kTransferS1 = "Foutje in database scherm1";
const char* const kTransferS2 = "Foutje in database scherm2";
const char* const kTransferS3A = "Foutje in database scherm3.1";
const char* const kTransferS3O = "Foutje in database scherm3.2";
const char* const kTransferS4 = "Foutje in database scherm4";
const char* const kTransferS5 = "Foutje in database scherm5";

} // namespace

// ---------------------------------------------------------------------------------------------
// Load

void Werkset::LaadGewas(int iType) {
    // Taken once, so the date of last use and the status bar show the same day even when midnight
    // passes during the load.
    const QDate nu = vandaag();
    // The flag speaks of the latest load only, so an earlier damaged read must not linger.
    lBeschadigdeLeesfout = false;

    // 1. The active crop must exist; otherwise the first crop by name takes its place, with its
    //    newest set (the date of a crop that is gone belongs to nothing).
    {
        const auto gevonden = db.leesRijen(
            QStringLiteral("SELECT Gewasnaam FROM Gewas WHERE Upper(Trim(Gewasnaam)) = ? LIMIT 1"),
            {Hoofdletters(sActiefGewas.trimmed())});
        // A read that fails is no missing crop: said once, and the screens keep what they show.
        if (!gevonden) {
            meldingen.fout(QStringLiteral("De gegevens van gewas %1 kunnen niet worden gelezen; er is niets "
                                          "veranderd.\n%2")
                               .arg(sActiefGewas, db.foutmelding())
                               .toStdString());
            return;
        }
        // An empty result is a crop that is really gone, since a failed read has already returned
        // above.
        if (gevonden->empty()) {
            const auto eerste =
                db.eersteWaarde(QStringLiteral("SELECT Gewasnaam FROM Gewas ORDER BY Gewasnaam LIMIT 1"));
            if (eerste) {
                sActiefGewas = Hoofdletters(eerste->toString().trimmed());
                // A crop without sets, or a failed lookup, leaves a null date. LeesSet answers
                // that with an empty map, so the load goes on and reports the rows as missing.
                dActiveHistoryDate = NieuwsteDatum(sActiefGewas).value_or(QDate());
            }
        }
        // The crop's date of last use, once per day at a full load (a failure here is of no
        // consequence); opening a screen writes nothing.
        if (!lAlleenLezen && iType == 1)
            db.voerUit(QStringLiteral("UPDATE Gewas SET Datum = ? WHERE Upper(Trim(Gewasnaam)) = ? "
                                      "AND (Datum IS NULL OR Datum <> ?)"),
                       QVariantList{nu, Hoofdletters(sActiefGewas.trimmed()), nu});
    }

    // 2. Status bar.
    zetPaneel3();
    zetStatus(4, QStringLiteral(" Datum vandaag: ") + DatumTekst(nu));

    // 4. The rows in load order; a missing row is reported and the load goes on. Loading transfers
    //    into the record and writes nothing.
    laadRijen = geheugenRijen ? geheugenRijen : LeesSet(db, sActiefGewas, dActiveHistoryDate);
    // A damaged page is no missing row: one message naming the backup, and the load stops.
    if (!laadRijen && db.beschadigd()) {
        lBeschadigdeLeesfout = true;
        meldingen.fout(db.foutmelding().toStdString());
        return;
    }
    if (!laadRijen) {
        // One message for the set, not one per screen row; nothing on the screens changes.
        meldingen.fout(QStringLiteral("De gegevens van gewas %1 kunnen niet worden gelezen; er is niets "
                                      "veranderd.\n%2")
                           .arg(sActiefGewas, db.foutmelding())
                           .toStdString());
        // Leaves before any screen is filled and before the drain baseline at the end is renewed,
        // so a pending change of the drain analysis is still known.
        return;
    }
    // Drops the rows on every way out of the load. If they stayed, actieveRij would keep answering
    // from them and later transfers would work with rows that may since have changed.
    struct Opruimen {
        std::optional<std::map<int, QSqlRecord>>& c;
        ~Opruimen() { c.reset(); }
    } opruimen{laadRijen};
    const auto rij = [this](int nr) { return AlsRij(actieveRij(nr)); };

    // Each block fills the screen first and then calls RegelVar, because the transfer reads the
    // screen and not the row. S1 must come first: regelS1 also reads the settings, and regelS2
    // needs iGetVandrel from them.
    if (const auto r0 = rij(0)) {
        SchermWaarden& f1 = schermen.F1;
        LaadVelden(f1, *r0, schermvelden::F1());
        f1.zetGetal(QLatin1String(MN_EDTA_S1), r0->d(Kolom(MN_EDTA_S1)));
        f1.zetGetal(QLatin1String(ZN_EDTA_S1), r0->d(Kolom(ZN_EDTA_S1)));
        f1.zetGetal(QLatin1String(cdtVandrel_S1), r0->d(Kolom(cdtVandrel_S1)));
        // Written as a whole number because regelS1 parses this text strictly: a stored 1000.0
        // becomes "1000", while "1000.0" would be refused.
        f1.zetTekst(QLatin1String(Bakgrt_S1), QString::number(r0->i(Kolom(Bakgrt_S1))));
        RegelVar(QStringLiteral("S1"), false);
    } else {
        meldingen.fout(kLaadMeldingS1);
    }

    // Only fills the copy on F2; no transfer follows, since the S1 transfer above has already
    // brought row 0 into the record.
    if (const auto r0 = rij(0)) {
        for (const SchermVeld& v : schermvelden::F1KopieF2())
            schermen.F2.zetGetal(QLatin1String(v.control), r0->d(v.kolom));
    } else {
        meldingen.fout(kLaadMeldingS12);
    }

    if (const auto r1 = rij(1)) {
        SchermWaarden& f2 = schermen.F2;
        LaadVelden(f2, *r1, schermvelden::F2());
        f2.zetGetal(QLatin1String(MultiSpor_S2), r1->i(Kolom(MultiSpor_S2)));
        f2.zetGetal(QLatin1String(cdtVandrel_S2), r1->d(Kolom(cdtVandrel_S2)));
        const QString opmerking = r1->s(Kolom(dtOpmerking));
        f2.zetTekst(QLatin1String(dtOpmerking), opmerking);
        f2.zetTekst(QLatin1String(dtOpmerkingVrij), r1->s(Kolom(dtOpmerkingVrij)));
        schermen.F6.zetTekst(QStringLiteral("cdtOpmerking"), opmerking);
        RegelVar(QStringLiteral("S2"), false);
    } else {
        meldingen.fout(kLaadMeldingS2);
    }

    // No transfer yet: regelS3 handles rows 2 and 3 together, so it waits until the surface water
    // below is on the screen as well.
    if (const auto r2 = rij(2)) {
        LaadVelden(schermen.F3, *r2, schermvelden::F3Bron());
        schermen.F3.zetGetal(QLatin1String(pH_S3A), r2->d(Kolom(pH_S3A)));
    } else {
        meldingen.fout(kLaadMeldingS3A);
    }

    if (const auto r3 = rij(3)) {
        LaadVelden(schermen.F3, *r3, schermvelden::F3Opp());
        RegelVar(QStringLiteral("S3"), false);
    } else {
        meldingen.fout(kLaadMeldingS3O);
    }

    if (const auto r4 = rij(4)) {
        LaadVelden(schermen.F4, *r4, schermvelden::F4());
        RegelVar(QStringLiteral("S4"), false);
    } else {
        meldingen.fout(kLaadMeldingS4);
    }

    if (const auto r5 = rij(5)) {
        SchermWaarden& f5 = schermen.F5;
        LaadVelden(f5, *r5, schermvelden::F5());
        const int keuze = r5->i(Kolom(VOORREGELING_KEUZE));
        f5.zetKeuze(QLatin1String(VOORREGELING_KEUZE), keuze);
        // The stored EC is shown for choice 1 only. With another choice the box is left alone
        // here, and BerekenEC can derive it from the shares.
        if (keuze == 1)
            f5.zetGetal(QLatin1String(VOORREGELING), r5->d(Kolom(VOORREGELING)));
        RegelVar(QStringLiteral("S5"), false);
    } else {
        meldingen.fout(kLaadMeldingS5);
    }

    // Only a full load sets the baseline that RegistreerDrainanalyse compares with. A refresh
    // leaves it, so a drain analysis changed since the full load is still offered for the
    // register. It has to follow the loading of F4, as drainVanF4 reads the screen.
    if (iType == 1) {
        lGewijzigd = false;
        FDrainBijLaden = drainVanF4();
    }
}

bool Werkset::RegelVar(const QString& Regel, bool DoPost) {
    // Put back at the end, so that a transfer by itself never counts as a change of the drain
    // analysis.
    const bool lWasGewijzigd = lGewijzigd;
    // The rows of one screen (F3 has two) stand or fall together.
    std::optional<Transactie> t;
    if (DoPost && !lAlleenLezen) {
        // Only a post needs a transaction; a plain transfer touches the screens and the record
        // alone. When it cannot be started, nothing has been transferred yet either.
        t.emplace(db);
        if (!t->actief()) {
            meldingen.fout(QStringLiteral("De gegevens konden niet worden opgeslagen; er is niets gewijzigd."
                                          "\n\n%1")
                               .arg(db.foutmelding())
                               .toStdString());
            return false;
        }
    }
    // Stays false for an unknown row name, which therefore ends as a refused transfer.
    bool ok = false;
    if (Regel == QLatin1String("S1"))
        ok = regelS1(DoPost);
    else if (Regel == QLatin1String("S2"))
        ok = regelS2(DoPost);
    else if (Regel == QLatin1String("S3"))
        ok = regelS3(DoPost);
    else if (Regel == QLatin1String("S4"))
        ok = regelS4(DoPost);
    else if (Regel == QLatin1String("S5"))
        ok = regelS5(DoPost);
    if (t) {
        if (!ok) {
            // Undoes the rows only. Values that RegelVelden has already put into the record stay
            // there, and the regelS function has reported its own failure.
            t->rollback();
        } else if (!t->commit()) {
            meldingen.fout(QStringLiteral("De gegevens konden niet worden opgeslagen; er is niets gewijzigd."
                                          "\n\n%1")
                               .arg(db.foutmelding())
                               .toStdString());
            // A failed commit stored nothing, so the caller must not take the screen for saved,
            // even though each row was written without error.
            ok = false;
        }
    }
    lGewijzigd = lWasGewijzigd;
    return ok;
}

std::optional<std::map<int, QSqlRecord>> Werkset::LeesSetRijen(const QString& gewas, const QDate& datum) const {
    return LeesSet(db, gewas, datum);
}

void Werkset::ZetRijenInGeheugen(std::optional<std::map<int, QSqlRecord>> rijen) {
    // Rows in memory may not match any stored set, so writing is shut off with them. Passing
    // nullopt returns to the stored rows but does not lift lAlleenLezen.
    if (rijen)
        lAlleenLezen = true;
    geheugenRijen = std::move(rijen);
}

std::optional<QSqlRecord> Werkset::actieveRij(int schermNummer) const {
    // The rows of a running load go before the rows in memory, and the database comes last. The
    // first map present decides: if it lacks the row, the answer is nullopt and no query follows,
    // so a composed set is never filled up with stored rows.
    for (const auto* rijen : {&laadRijen, &geheugenRijen}) {
        if (!*rijen)
            continue;
        const auto it = (*rijen)->find(schermNummer);
        if (it == (*rijen)->end())
            return std::nullopt;
        return it->second;
    }
    if (auto r = ZoekRij(db, sActiefGewas, dActiveHistoryDate, schermNummer))
        return std::move(r->r);
    return std::nullopt;
}

// Checks everything that can refuse the transfer before it changes anything, then fills the
// record, writes the row if asked, and finally reads the settings back from the row. The order
// matters to LaadGewas, which relies on those settings for the rows after this one.
bool Werkset::regelS1(bool DoPost) {
    const auto r0 = AlsRij(actieveRij(0));
    if (!r0) {
        meldingen.fout(kTransferS1); // without the row the settings are not read either
        return false;
    }
    const SchermWaarden& f1 = schermen.F1;

    // The tank size is stored as a whole number of litres. Anything else is refused before the
    // record or the row changes, so a typing error never reaches a stored scheme.
    const QString bakTekst = f1.tekst(QLatin1String(Bakgrt_S1)).trimmed();
    bool bakOk = false;
    // Parsed wider than int, so that 3000000000 is recognised as a whole number and refused by the
    // range check below with its own message. Empty text and "1000.5" fail here.
    const qlonglong bakGetal = bakTekst.toLongLong(&bakOk);
    if (!bakOk) {
        meldingen.fout(QStringLiteral("De bakgrootte \"%1\" is geen geheel getal.\n"
                                      "Vul de bakgrootte in als een geheel aantal liters, "
                                      "bijvoorbeeld 1000.")
                           .arg(bakTekst.left(60))
                           .toStdString());
        return false;
    }
    if (bakGetal < 0 || bakGetal > std::numeric_limits<int>::max()) {
        meldingen.fout("De bakgrootte moet tussen 1 en 2.147.483.647 liter liggen.");
        return false;
    }
    const int bakgrootte = static_cast<int>(bakGetal);

    // These three are needed just below, before leesInstellingen runs at the end. During a load
    // inst may still hold the settings of the previous crop.
    inst.iGetMangaan_EDTA_Keuze = r0->i("Mangaan_EDTA_Keuze");
    inst.iGetZink_EDTA_Keuze = r0->i("Zink_EDTA_Keuze");
    inst.iGetVandrel = r0->i("Vandrel_gebruik");

    QStringList kolommen;
    QVariantList waarden;
    RegelVelden(f1, rec, schermvelden::F1(), kolommen, waarden);

    const double mnEdta = f1.getal(QLatin1String(MN_EDTA_S1));
    // The record gets 0 while the choice is off, but the column keeps what the screen shows: with
    // 10 entered and choice 0, the run uses 0 and the row stores 10, which is there again once the
    // choice is switched on. Zinc and Vandrel below work the same way.
    rec.MN_EDTA_S1 = inst.iGetMangaan_EDTA_Keuze == 0 ? 0.0 : mnEdta;
    kolommen << QLatin1String(Kolom(MN_EDTA_S1));
    waarden << mnEdta;
    const double znEdta = f1.getal(QLatin1String(ZN_EDTA_S1));
    rec.ZN_EDTA_S1 = inst.iGetZink_EDTA_Keuze == 0 ? 0.0 : znEdta;
    kolommen << QLatin1String(Kolom(ZN_EDTA_S1));
    waarden << znEdta;
    const double vandrel = f1.getal(QLatin1String(cdtVandrel_S1));
    rec.OP_S1 = inst.iGetVandrel == 0 ? 0.0 : vandrel;
    kolommen << QLatin1String(Kolom(cdtVandrel_S1));
    waarden << vandrel;

    rec.EC_S1 = f1.getal(QLatin1String(EC_S1));
    kolommen << QLatin1String(Kolom(EC_S1));
    waarden << rec.EC_S1;

    rec.BAKGRT_S1 = bakgrootte;
    kolommen << QLatin1String(Kolom(Bakgrt_S1));
    waarden << bakgrootte;

    // Group 0 means none stored. The workplace's group takes its place, and a post then fixes it
    // in the row.
    int sporengroep = r0->i("Sporengroep");
    if (sporengroep == 0)
        sporengroep = iniSporengroep();
    kolommen << QStringLiteral("Sporengroep");
    waarden << sporengroep;

    bool ok = true;
    if (DoPost)
        ok = schrijfRij(r0->r, kolommen, waarden, kTransferS1);

    // The settings are read in every case, from the row as it now stands.
    if (const auto opnieuw = AlsRij(actieveRij(0)))
        leesInstellingen(opnieuw->r);
    // Tells how the write went; reading the settings again does not affect it.
    return ok;
}

// Fills inst from row 0 and passes on what depends on it: the menu marks through the callback, and
// the chlorine and big-bag fields of the record. Called by regelS1 with or without a post, so
// these follow each S1 transfer that gets past its checks.
void Werkset::leesInstellingen(const QSqlRecord& r) {
    HistoryRij rij;
    rij.r = r;
    // Built apart from inst and assigned in one go, so a setting not read here falls back to its
    // default instead of keeping the previous crop's value.
    Instellingen n;
    n.iGetVandrel = rij.i("Vandrel_gebruik");
    n.iGetSporen_VLB_groep = rij.i("Sporengroep");
    n.iGetMangaan_EDTA_Keuze = rij.i("Mangaan_EDTA_Keuze");
    n.iGetZink_EDTA_Keuze = rij.i("Zink_EDTA_Keuze");
    n.dSalpeterFactor = rij.d("SalpeterFactor");
    n.iSalpeterMultiplier = rij.i("SalpeterMultiplier");
    n.iKaliVerdeling = rij.i("KaliVerdeling");
    n.iGetFosforzuur = rij.i("Fosforzuur_gebruik");
    n.iGetKalksalpeter = rij.i("Kalksalpeter_gebruik");
    n.iGetKaliumsulfaat = rij.i("Kalisulfaat_gebruik");
    n.iGetKalisalpeter = rij.i("Kalisalpeter_gebruik");
    n.iGetMonokalifosfaat = rij.i("Monokalifosfaat_gebruik");
    n.iGetBitterzout = rij.i("Bitterzout_gebruik");
    n.iGetMAP = rij.i("MAP_gebruik");
    n.iGetBitterzout_Keuze_VLB = rij.i("Bitterzout_Keuze_VLB");
    n.iGetKalimetasilicaat_Keuze = rij.i("KalimetaSilicaat_Keuze");
    n.iGetKaliMeststoffen_Keuze = rij.i("Kalimeststoffen_Keuze");
    n.iGetSalpeter_Keuze = rij.i("Salpeter_Keuze");
    n.iGetFosforzuur_Keuze = rij.i("Fosforzuur_Keuze");
    n.iGetIJzerchelaat_Keuze_VLB = rij.i("IJzermeststof_Keuze_VLB");
    n.iGetIJzerchelaat_Keuze_VAST = rij.i("IJzermeststof_Keuze_VAST");
    n.iGetUreum_Keuze = rij.i("Ureum_Keuze");
    n.iGetMultiSpor_Keuze = rij.i("Multispoor_Keuze");
    n.iGetZinkSporen_Keuze = rij.i("ZinkSporen_Keuze");
    // Column names must match the table letter for letter, apart from case. QSqlRecord gives an
    // invalid value for a name it does not know, and i() turns that into 0 without any error.
    n.iGetMagnesiumNitraat_AB = rij.i("MangnesiumNitr_AB_Keuze");
    n.iGetMangaan_AB = rij.i("Mangaan_AB_Keuze");
    n.iGetZink_AB = rij.i("Zink_AB_Keuze");
    n.iGetBorax_AB = rij.i("Borax_AB_Keuze");
    n.iGetKoper_AB = rij.i("Koper_AB_Keuze");
    n.iGetNatrium_AB = rij.i("Natrium_AB_Keuze");
    n.iGetMangaan_VLB = rij.i("Mangaan_VLB");
    n.iGetZink_VLB = rij.i("Zink_VLB");
    n.iGetBorax_VLB = rij.i("Borax_VLB");
    n.iGetKoper_VLB = rij.i("Koper_VLB");
    n.iGetNatrium_VLB = rij.i("Natrium_VLB");
    // Only the trace group reads MEST.INI, so the file is read only when the group is not stored.
    n.VervangOpgeslagenNullen(n.iGetSporen_VLB_groep == 0 ? iniSporengroep() : 1);
    // Only after the stored zeros have been replaced, so the code below and the callback see the
    // final settings.
    inst = n;

    if (kaliVerdelingGewijzigd)
        kaliVerdelingGewijzigd(inst.iKaliVerdeling == 1);

    rec.CLSOORT = rij.i("Chloorstof");

    // Big bags count only for a solid crop.
    rec.lBigBagK = false;
    rec.lBigBagB = false;
    // Cleared before the test, or the sizes of the previous crop would stay in the record when
    // this one has no big bags.
    rec.BigBag_Kali = 0;
    rec.BigBag_Bitter = 0;
    lBereken = false;
    if (inst.iSoortProgramma == 2) {
        const double kali = rij.d("BigBagKaliSalpeter_grootte");
        // Both the mark and a size above 0 are needed; a marked big bag without a size counts as
        // none. The same holds for the second one below.
        if (rij.i("BigBagKaliSalpeter") == 1 && kali > 0) {
            rec.lBigBagK = true;
            rec.BigBag_Kali = kali;
        }
        const double bitter = rij.d("BigBagBitterzout_grootte");
        if (rij.i("BigBagBitterzout") == 1 && bitter > 0) {
            rec.lBigBagB = true;
            rec.BigBag_Bitter = bitter;
        }
        if (rij.i("AutoBakGrootte") == 1)
            lBereken = true;
    }
}

// Relies on inst.iGetVandrel as last read from row 0, so an S1 transfer must have gone before.
bool Werkset::regelS2(bool DoPost) {
    const auto r1 = AlsRij(actieveRij(1));
    if (!r1) {
        meldingen.fout(kTransferS2);
        return false;
    }
    const SchermWaarden& f2 = schermen.F2;
    QStringList kolommen;
    QVariantList waarden;
    RegelVelden(f2, rec, schermvelden::F2(), kolommen, waarden);

    // The column is an integer; a fraction on the screen is stored rounded, halves to even.
    rec.MultiSpor_S2 = f2.getal(QLatin1String(MultiSpor_S2));
    kolommen << QLatin1String(Kolom(MultiSpor_S2));
    // The record keeps the fraction and only the row is rounded: 2.5 is stored as 2, 3.5 as 4. The
    // next load reads the rounded value back.
    waarden << static_cast<int>(RondAf(rec.MultiSpor_S2, 0));

    const double vandrel = f2.getal(QLatin1String(cdtVandrel_S2));
    rec.OP_S2 = inst.iGetVandrel == 0 ? 0.0 : vandrel;
    kolommen << QLatin1String(Kolom(cdtVandrel_S2));
    waarden << vandrel;

    kolommen << QLatin1String(Kolom(dtOpmerking)) << QLatin1String(Kolom(dtOpmerkingVrij));
    waarden << f2.tekst(QLatin1String(dtOpmerking)).trimmed()
            << f2.tekst(QLatin1String(dtOpmerkingVrij)).trimmed();

    // Without a post the two lists are simply dropped; the record has its values by now.
    return DoPost ? schrijfRij(r1->r, kolommen, waarden, kTransferS2) : true;
}

// Transfers both waters of F3 in one call. Each row is handled even when the other is missing, so
// the record gets what can be read and each missing row is reported, but the result is true only
// when both succeed.
bool Werkset::regelS3(bool DoPost) {
    const SchermWaarden& f3 = schermen.F3;
    bool ok = true;
    if (const auto r2 = AlsRij(actieveRij(2))) {
        QStringList kolommen;
        QVariantList waarden;
        RegelVelden(f3, rec, schermvelden::F3Bron(), kolommen, waarden);
        kolommen << QLatin1String(Kolom(pH_S3A));
        waarden << f3.getal(QLatin1String(pH_S3A));
        if (DoPost)
            ok = schrijfRij(r2->r, kolommen, waarden, kTransferS3A);
    } else {
        meldingen.fout(kTransferS3A);
        ok = false;
    }
    if (const auto r3 = AlsRij(actieveRij(3))) {
        QStringList kolommen;
        QVariantList waarden;
        RegelVelden(f3, rec, schermvelden::F3Opp(), kolommen, waarden);
        // After a failure on the source row the second write is pointless, because RegelVar rolls
        // both back. The transfer to the record above has been done all the same.
        if (DoPost && ok)
            ok = schrijfRij(r3->r, kolommen, waarden, kTransferS3O);
    } else {
        meldingen.fout(kTransferS3O);
        ok = false;
    }
    return ok;
}

bool Werkset::regelS4(bool DoPost) {
    const auto r4 = AlsRij(actieveRij(4));
    if (!r4) {
        meldingen.fout(kTransferS4);
        return false;
    }
    QStringList kolommen;
    QVariantList waarden;
    RegelVelden(schermen.F4, rec, schermvelden::F4(), kolommen, waarden);
    // The drain share is entered on F5 but stored in row 4 with the analysis, so this transfer
    // reads two screens and F5 must hold its value before S4 is transferred.
    rec.MAXDRAIN = schermen.F5.getal(QLatin1String(MAXDRAIN));
    kolommen << QLatin1String(Kolom(MAXDRAIN));
    waarden << rec.MAXDRAIN;
    return DoPost ? schrijfRij(r4->r, kolommen, waarden, kTransferS4) : true;
}

// The pre-adjustment EC and its choice go into the row only; neither is set in the record here.
// Bereken calls this transfer in the middle of a run without a post, to read the water mix again.
bool Werkset::regelS5(bool DoPost) {
    const auto r5 = AlsRij(actieveRij(5));
    if (!r5) {
        meldingen.fout(kTransferS5);
        return false;
    }
    const SchermWaarden& f5 = schermen.F5;
    QStringList kolommen;
    QVariantList waarden;
    RegelVelden(f5, rec, schermvelden::F5(), kolommen, waarden);
    kolommen << QLatin1String(Kolom(VOORREGELING)) << QLatin1String(Kolom(VOORREGELING_KEUZE));
    // Stored with two decimals, so a blended 1.2345 comes back as 1.23 at the next load, while the
    // screen keeps the full value until then.
    waarden << RondAf(f5.getal(QLatin1String(VOORREGELING)), 2)
            << f5.keuze(QLatin1String(VOORREGELING_KEUZE));
    return DoPost ? schrijfRij(r5->r, kolommen, waarden, kTransferS5) : true;
}
