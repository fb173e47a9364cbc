/*
 * Turns the figures of one calculation run into an ordered list of recipe lines, each with name,
 * product source, tank, phase, mol and quantity, plus a flag saying whether it shows. Bouwer walks
 * fixed tables: TabelA and TabelB for the liquid program, TabelC for the solid one. For nearly
 * every line Regel appends and fills it, and Voeg then applies a visibility rule, so hidden lines
 * stay in the list. The order of the calls is the order of the result. The free functions at the
 * end add the print decimals and, on request, fill the recipe tables.
 */
#include "OverzichtRegels.h"

#include "Instellingen.h"
#include "OverzichtTekst.h"
#include "ReceptControle.h"
#include "Rekenhulp.h"
#include "Tabellen.h"
#include "TfBereken.h"

namespace {

using enum TMengBak;
using enum TElementType;
using enum TFase;
using enum TPH;

// Visibility rules of the lines (W is Waarde, M is Mol).
enum class Zicht {
    // Looks at Mol alone and keeps shortages visible: -0.2 shows and 0.03 does not. The bounds are
    // strict, so exactly 0.05 is hidden here while P, W and M accept it.
    N,    // M > 0.05 or M < -0.05
    P,    // W >= 0.05 and M >= 0.05
    Pmin, // P, or M < 0
    P0,   // P; a negative M becomes 0
    W,    // W >= 0.05
    M,    // M >= 0.05
    V,    // exactly when Vandrel is in use
    Altijd
};

// A line's quantity with the figure before the recipe's rounding, which the recipe check needs to
// turn the printed quantity back into an amount. A plain number is a quantity that is not rounded.
struct Hoeveelheid {
    // What the line shows; Regel copies it to Waarde and berekend to WaardeBerekend.
    double waarde;
    double berekend;
    // Left implicit on purpose of the calls: a bare double or 0 can be passed to Regel, and both
    // figures are then equal.
    Hoeveelheid(double x) : waarde(x), berekend(x) {}
    Hoeveelheid(double w, double b) : waarde(w), berekend(b) {}
    // Converting to double drops berekend, so assigning R(x) straight to a Waarde field passes on
    // the rounded figure and leaves WaardeBerekend as it was.
    operator double() const { return waarde; }
};

// Rounds for the recipe and keeps x beside it, so a caller must pass the unrounded figure, not one
// that was rounded before.
Hoeveelheid R(double x) {
    return {TfBereken::RondAfVanaf100(x), x};
}

// Codes 0 and 1 are the liquid products, 2 and 3 the solid ones; the tables test the same split to
// choose the phase. The codes must stay in step with ChlorideRij, or a line would carry the name
// of one product and the record of another.
const char* ChlorideNaam(int clsoort) {
    switch (clsoort) {
    case 0:
        return "Calciumchloride vlb";
    case 1:
        return "Kaliumchloride vlb";
    case 2:
        return "Calciumchloride vast";
    case 3:
        return "Kaliumchloride vast";
    default:
        return "";
    }
}

// The Sg record of the chloride product; 0 outside 0 to 3.
int ChlorideRij(int clsoort) {
    // The 0 for an unknown code means "no record": Bouw looks up the catalogue for numbers above 0
    // and passes such a line by.
    switch (clsoort) {
    case 0:
        return 8;
    case 1:
        return 9;
    case 2:
        return 19;
    case 3:
        return 20;
    default:
        return 0;
    }
}

// Builds the lines of one run. It holds references to the record, settings and tables, so these
// must outlive it, and Bouw hands its list away, so an object serves for one call.
class Bouwer {
public:
    Bouwer(const TfBereken& rec, const Instellingen& inst, const SgTabel& sg, const SporenTabel& sporen)
        : b(rec), i(inst), sg(sg), sporen(sporen), vandrel(inst.iGetVandrel == 1) {}

    std::vector<TMestStofRegel> Bouw() {
        // Reserving saves reallocations while appending. Nothing depends on the number being
        // enough, because a reference from Regel is dropped before the next line is appended.
        regels.reserve(78);
        if (i.iSoortProgramma == 1) {
            // Must be known before TabelA, because Voeg reads it for each line passed with neg
            // set. TabelB passes no such line, so tank quantities stay as computed even when the
            // injection recipe is infeasible.
            negInj = b.Neg_inj();
            TabelA();
            TabelB();
        } else {
            // Every program value other than 1 ends here; negInj keeps its initial false.
            TabelC();
        }
        // A grower's own product of a choice row has that row's compound.
        for (TMestStofRegel& r : regels)
            if (const SgCatalogus* c = r.SgRecNo > 0 ? sg.catalogusVan(r.SgRecNo) : nullptr;
                c && c->Verbinding > 0 && c->Verbinding != r.SgRecNo)
                r.SgVerbinding = c->Verbinding;
        // A member is not moved implicitly on return, so without std::move the whole list would be
        // copied.
        return std::move(regels);
    }

private:
    const TfBereken& b;
    const Instellingen& i;
    const SgTabel& sg;
    const SporenTabel& sporen;
    // Whether the setting chooses Vandrel. It shows the Vandrel lines and, together with a nonzero
    // amount in tank B, moves magnesium nitrate and the trace products to tank A.
    const bool vandrel;
    bool negInj = false;
    std::vector<TMestStofRegel> regels;

    // What a line doses, for the recipe check.
    struct Prod {
        // Record number in Sg; 0 when the line is not an Sg product.
        int sg = 0;
        // Product number within the chosen group of the Sporen table; 0 when not used.
        int sporen = 0;
        // Set for products given by neither table number: urea, the chelate choices and Multispor.
        bool buiten = false;
    };
    // The three makers each fill one of the fields, so a line points to one source at most. A bare
    // Prod{} points to none, as the continuation line of a long iron name does.
    static Prod Sg(int recNo) { return {recNo, 0, false}; }
    static Prod Sp(int nummer) { return {0, nummer, false}; }
    static Prod Buiten() { return {0, 0, true}; }

    // Appends the line, built in place so that no line is copied, and returns it for Voeg; the
    // reference is only used before the next line is appended.
    TMestStofRegel& Regel(std::string_view naam, int tag, TMengBak bak, TFase fase, TElementType type, TPH ph,
                          double mol, Hoeveelheid waarde, Prod prod) {
        // The reference points into the vector, and another append may move the elements, so
        // finish with it first.
        TMestStofRegel& r = regels.emplace_back();
        // The name is copied here, so a view on a temporary string, as IJzerRegels passes, need
        // not live beyond the call.
        r.Naam.assign(naam.data(), naam.size());
        r.SgRecNo = prod.sg;
        r.SporenNummer = prod.sporen;
        r.BuitenDoel = prod.buiten;
        // Keeps the figure as it was handed in, also when a rule later changes Mol: with P0 an
        // amount of -0.3 gives Mol 0 and leaves MolBerekend at -0.3.
        r.MolBerekend = mol;
        r.Tag = tag;
        r.Bak = bak;
        r.Fase = fase;
        r.ElementType = type;
        r.PHtype = ph;
        // Cleaned here as well as in Voeg, because TabelC compares r.Mol before Voeg runs, and a
        // comparison with NaN is false and would let the line through.
        r.Mol = Eindig(mol);
        r.Waarde = Eindig(waarde.waarde);
        r.WaardeBerekend = Eindig(waarde.berekend);
        return r;
    }

    // Decides Zichtbaar of the line just appended (after the line's extra rule).
    void Voeg(TMestStofRegel& r, Zicht z, bool neg = false) {
        // As the record fields: nothing infinite or NaN reaches a line; a failed figure counts as 0.
        r.Mol = Eindig(r.Mol);
        // Repeated after Regel because a caller may have written new figures in between, as the
        // urea lines do.
        r.Waarde = Eindig(r.Waarde);
        if (neg && negInj)
            r.Waarde = 0; // an infeasible injection recipe shows no quantities
        // Computed after the quantity may have been set to 0, and that order matters. In an
        // infeasible injection recipe a phosphoric acid line with Mol 0.8 and 12 litres fails P
        // and disappears, while a nitric acid line with the same figures passes N and shows a
        // quantity of 0.
        const bool p = r.Waarde >= 0.05 && r.Mol >= 0.05;
        switch (z) {
        case Zicht::N:
            r.Zichtbaar = r.Mol > 0.05 || r.Mol < -0.05;
            break;
        case Zicht::P:
            r.Zichtbaar = p;
            break;
        case Zicht::Pmin:
            // Any negative Mol shows, however small and whatever the quantity: -0.01 passes here
            // but is hidden by N.
            r.Zichtbaar = p || r.Mol < 0;
            break;
        case Zicht::P0:
            if (r.Mol < 0)
                r.Mol = 0;
            // p was taken while Mol was still negative and is false then, so it need not be
            // computed again after the reset to 0.
            r.Zichtbaar = p;
            break;
        case Zicht::W:
            // Serves lines whose Mol cannot decide, such as Multispor, which is built with Mol 0
            // and would never pass P.
            r.Zichtbaar = r.Waarde >= 0.05;
            break;
        case Zicht::M:
            r.Zichtbaar = r.Mol >= 0.05;
            break;
        case Zicht::V:
            // Amounts play no part: with Vandrel chosen the line shows even at 0.
            r.Zichtbaar = vandrel;
            break;
        case Zicht::Altijd:
            // For lines whose caller has already decided that they must show.
            r.Zichtbaar = true;
            break;
        }
    }

    // The naam of an Sg record; empty when the record does not exist. Views into the tables,
    // which outlive the build.
    std::string_view SgNaamRuw(int recNo) const {
        // A missing record yields an empty name; the line itself is still built and judged by its
        // figures.
        const SgRij* rij = sg.rij(recNo);
        return rij ? std::string_view(rij->NAAM) : std::string_view();
    }
    std::string_view SgNaam(int recNo) const { return OverzichtTekst::TrimView(SgNaamRuw(recNo)); }

    // As TfBereken::GetSporenVLBNaam.
    std::string_view SporenNaam(int nummer) const {
        // The number has a meaning only within the chosen group. The calls use 1 for borax, 2 for
        // manganese, 3 for zinc, 4 for copper and 5 for molybdate.
        const SporenRij* rij = sporen.zoek(i.iGetSporen_VLB_groep, nummer);
        return rij ? std::string_view(rij->Naam) : std::string_view();
    }

    // Magnesium nitrate: tank B, unless the setting says A or Vandrel takes tank B.
    TMengBak BakMg() const {
        // Choosing Vandrel is not enough; there must also be an amount of it in tank B. With
        // setting 1 and bBak_Vandrel 3 the result is tank A, with bBak_Vandrel 0 it is tank B. Any
        // setting other than 0 counts as B, unlike in BakSpoor, where only 1 does.
        if (i.iGetMagnesiumNitraat_AB == 0 || (vandrel && b.bBak_Vandrel != 0))
            return BakA;
        return BakB;
    }

    // Trace products: tank B only when the setting says B and Vandrel does not take tank B.
    TMengBak BakSpoor(int instelling) const {
        // The setting is that of one trace product, so products can be split over the tanks until
        // Vandrel in tank B sends all of them to A.
        return ((!vandrel || b.bBak_Vandrel == 0) && instelling == 1) ? BakB : BakA;
    }

    // Index into kChelaatItems: 0 gives no line, 1 to 3 a solid chelate, 4 the liquid one. Callers
    // test the range before indexing, which also keeps an unexpected value from reading past the
    // array.
    int Chelaat() const { return i.iGetIJzerchelaat_Keuze_VAST; }

    // Liquid trace product per 100 m3 of irrigation water, from the tank litres.
    Hoeveelheid PerInjectie(double ltTank) const {
        // The divisor grows with concentration and tank size: Conc_Fact 200 and CorrBakgrt 10 give
        // 20, so 40 litres in the tank become 2. The leading :: selects the global division
        // helper, not the text function of the same name in OverzichtTekst.
        return R(::Deel(ltTank, b.Conc_Fact * 0.01 * b.CorrBakgrt));
    }

    // Liquid program, injection-unit lines.
    void TabelA() {
        // Tag 1 marks injection-unit lines, Tag 0 tank lines. Both sets end up in one list in the
        // liquid program, so the tag is what tells them apart.
        const int T = 1;
        // Name and record number come from the same field, so the line follows the chosen acid.
        // The final true lets Voeg clear the quantity of an infeasible recipe; the main products
        // below pass it too, urea and the trace products do not.
        Voeg(Regel(SgNaam(b.iRecNoSalpeter), T, BakA, Vloeibaar, HoofdElement, Zuur, b.IrSalpeter,
                   R(b.LtSalpeter), Sg(b.iRecNoSalpeter)),
             Zicht::N, true);
        Voeg(Regel(SgNaam(b.iRecNoFosfor), T, BakA, Vloeibaar, HoofdElement, Zuur, b.IrFosfor, R(b.LtFosfor),
                   Sg(b.iRecNoFosfor)),
             Zicht::P, true);
        Voeg(Regel("Zwavelzuur", T, BakA, Vloeibaar, HoofdElement, Zuur, b.IrZwav, R(b.LtZwav), Sg(3)),
             Zicht::N, true);
        Voeg(
            Regel("Vandrel vlb", T, BakA, Vloeibaar, HoofdElement, Base, b.IrVandrel, R(b.LtVandrel), Sg(31)),
            Zicht::V, true);
        Voeg(Regel(SgNaam(b.iRecNoKaliloog), T, BakA, Vloeibaar, HoofdElement, Base, b.IrKali, R(b.LtKali),
                   Sg(b.iRecNoKaliloog)),
             Zicht::N, true);
        Voeg(Regel("Kalksalpeter vlb", T, BakA, Vloeibaar, HoofdElement, Neutraal, b.IrKalksalp,
                   R(b.LtKalksalp), Sg(7)),
             Zicht::N, true);
        Voeg(Regel("Ammoniumnitraat vlb", T, BakA, Vloeibaar, HoofdElement, Neutraal, b.IrAmmon, R(b.LtAmmon),
                   Sg(6)),
             Zicht::P0, true);
        if (i.iGetBitterzout == 0)
            Voeg(Regel(SgNaam(b.iRecNoBitter), T, BakA, Vloeibaar, HoofdElement, Neutraal, b.IrBitter,
                       R(b.LtBitter), Sg(b.iRecNoBitter)),
                 Zicht::P0, true);
        Voeg(Regel(SgNaam(b.iRecNoKalimeta), T, BakA, Vloeibaar, HoofdElement, Neutraal, b.IrKaMeta,
                   R(b.LtKaMeta), Sg(b.iRecNoKalimeta)),
             Zicht::N, true);
        Voeg(Regel("Magnesiumnitraat vlb", T, BakA, Vloeibaar, HoofdElement, Neutraal, b.IrMagn, R(b.LtMagn),
                   Sg(5)),
             Zicht::N, true);
        Voeg(Regel("M.A.P. vlb", T, BakA, Vloeibaar, HoofdElement, Neutraal, b.IrMonoAmm, R(b.LtMonoAmm),
                   Sg(13)),
             Zicht::N, true);
        // One line serves both urea forms: it is appended blank and then filled in. A choice above
        // 2 leaves the quantity at 0, and W hides the line.
        if (i.iGetUreum_Keuze >= 1) {
            TMestStofRegel& r = Regel("", T, BakA, Vast, HoofdElement, Neutraal, 0, 0, Buiten());
            if (i.iGetUreum_Keuze == 1) {
                r.Naam = "Ureum vast";
                // Mol is derived from the dose: 12 of solid urea gives 2.
                r.Mol = b.Ureum_S2 / 6;
                r.Waarde = R(b.Ureum_S2);
            } else if (i.iGetUreum_Keuze == 2) {
                r.Naam = "Ureum vlb";
                r.Fase = Vloeibaar;
                // The liquid form has its own conversion: 29.98 gives 29.98 / 14.99 * 1.11 = 2.22.
                r.Mol = b.Ureum_S2 / 14.99 * 1.11;
                r.Waarde = R(b.Ureum_S2);
            }
            Voeg(r, Zicht::W);
        }
        // The injection unit has one chloride line for all four codes, with the phase following
        // the code. The tank tables use two separate places for liquid and solid.
        Voeg(Regel(ChlorideNaam(b.CLSOORT), T, BakA, (b.CLSOORT == 2 || b.CLSOORT == 3) ? Vast : Vloeibaar,
                   HoofdElement, Neutraal, b.IrCloride, R(b.LtCloride), Sg(ChlorideRij(b.CLSOORT))),
             Zicht::N, true);
        // The litres go in without R, so Waarde and WaardeBerekend are equal. Iron is filed under
        // BakB in this table and under BakA among the tank lines, so Bak cannot be copied from one
        // table to the other.
        Voeg(Regel(SgNaam(b.iRecNoIJerchelaat), T, BakB, Vloeibaar, AnderElement, Neutraal, b.IrFe, b.LtFe,
                   Sg(b.iRecNoIJerchelaat)),
             Zicht::P);
        // The factor 6.6 is written out because ChelaatFactor covers choices 1 to 3 and would give
        // 0 for this one.
        if (Chelaat() == 4)
            Voeg(Regel(kChelaatItems[4], T, BakB, Vloeibaar, AnderElement, Neutraal,
                       b.IJzerchelEDDHMA_S2 * 6.6, R(b.IJzerchelEDDHMA_S2), Buiten()),
                 Zicht::W);
        // Mol comes from the injection figure, but the quantity is worked back from the tank
        // litres. Manganese uses Pmin, so a negative amount stays visible; the other liquid trace
        // products use P.
        if (i.iGetMangaan_VLB == 1)
            Voeg(Regel(SporenNaam(2), T, BakB, Vloeibaar, SpoorElement, Neutraal, b.IrMn,
                       PerInjectie(b.Lt_vB_Mn), Sp(2)),
                 Zicht::Pmin);
        if (i.iGetZink_VLB == 1)
            Voeg(Regel(SporenNaam(3), T, BakB, Vloeibaar, SpoorElement, Neutraal, b.IrZn,
                       PerInjectie(b.Lt_vB_Zn), Sp(3)),
                 Zicht::P);
        if (i.iGetBorax_VLB == 1)
            Voeg(Regel(SporenNaam(1), T, BakB, Vloeibaar, SpoorElement, Neutraal, b.IrB,
                       PerInjectie(b.Lt_vB_B), Sp(1)),
                 Zicht::P);
        if (i.iGetKoper_VLB == 1)
            Voeg(Regel(SporenNaam(4), T, BakB, Vloeibaar, SpoorElement, Neutraal, b.IrCu,
                       PerInjectie(b.Lt_vB_Cu), Sp(4)),
                 Zicht::P);
        if (i.iGetNatrium_VLB == 1)
            Voeg(Regel(SporenNaam(5), T, BakB, Vloeibaar, SpoorElement, Neutraal, b.IrMo,
                       PerInjectie(b.Lt_vB_Mo), Sp(5)),
                 Zicht::P);
        // The quantity is the dose times 1000, while Mol uses the dose itself. With choice 2 and a
        // dose of 0.5, Mol is 0.5 * 15.6 = 7.8 and the quantity 500.
        if (Chelaat() >= 1 && Chelaat() <= 3)
            Voeg(Regel(kChelaatItems[Chelaat()], T, BakB, Vast, SpoorElement, Neutraal,
                       b.IJzerchelEDDHMA_S2 * ChelaatFactor(Chelaat()), R(b.IJzerchelEDDHMA_S2 * 1000),
                       Buiten()),
                 Zicht::W);
        if (i.iGetMultiSpor_Keuze == 1)
            Voeg(Regel(kLblMultiSpor, T, BakB, Vloeibaar, SpoorElement, Neutraal, 0, R(b.MultiSpor_S2),
                       Buiten()),
                 Zicht::W);
        // The solid salt takes over when the liquid product is not chosen. Without a positive
        // amount no line is appended at all, whereas SporenVast appends the tank line and leaves
        // hiding to P.
        if (i.iGetMangaan_VLB != 1 && b.IrMn > 0)
            Voeg(Regel("Mangaansulfaat", T, BakB, Vast, SpoorElement, Neutraal, b.IrMn, R(b.LtMn), Sg(22)),
                 Zicht::P);
        if (i.iGetMangaan_EDTA_Keuze == 1 && b.IrMn_EDTA > 0)
            Voeg(Regel("Mangaanchelaat EDTA", T, BakA, Vast, SpoorElement, Neutraal, b.IrMn_EDTA,
                       R(b.LtMn_EDTA), Sg(45)),
                 Zicht::P);
        // The setting holds the Sg record number of the zinc salt itself, so it gives both the
        // name and the record.
        if (i.iGetZink_VLB != 1 && b.IrZn > 0)
            Voeg(Regel(SgNaamRuw(i.iGetZinkSporen_Keuze), T, BakB, Vast, SpoorElement, Neutraal, b.IrZn,
                       R(b.LtZn), Sg(i.iGetZinkSporen_Keuze)),
                 Zicht::P);
        if (i.iGetZink_EDTA_Keuze == 1 && b.IrZn_EDTA > 0)
            Voeg(Regel("Zinkchelaat EDTA", T, BakA, Vast, SpoorElement, Neutraal, b.IrZn_EDTA, R(b.LtZn_EDTA),
                       Sg(46)),
                 Zicht::P);
        if (i.iGetBorax_VLB != 1)
            Voeg(Regel("Borax", T, BakB, Vast, SpoorElement, Neutraal, b.IrB, R(b.LtB), Sg(24)), Zicht::P);
        if (i.iGetKoper_VLB != 1)
            Voeg(Regel("Kopersulfaat", T, BakB, Vast, SpoorElement, Neutraal, b.IrCu, R(b.LtCu), Sg(25)),
                 Zicht::P);
        if (i.iGetNatrium_VLB != 1)
            Voeg(Regel("Natriummolybdaat", T, BakB, Vast, SpoorElement, Neutraal, b.IrMo, R(b.LtMo), Sg(26)),
                 Zicht::P);
    }

    // Liquid program, tank lines.
    void TabelB() {
        const int T = 0;
        // The same acid can go into both tanks. Each tank gets its own line with its own amount,
        // and each is shown or hidden by itself.
        Voeg(Regel(SgNaam(b.iRecNoSalpeter), T, BakA, Vloeibaar, HoofdElement, Zuur, b.aBak_Salp,
                   R(b.LaBak_Salp), Sg(b.iRecNoSalpeter)),
             Zicht::N);
        Voeg(Regel(SgNaam(b.iRecNoSalpeter), T, BakB, Vloeibaar, HoofdElement, Zuur, b.bBak_Salp,
                   R(b.LbBak_Salp), Sg(b.iRecNoSalpeter)),
             Zicht::N);
        Voeg(Regel(SgNaam(b.iRecNoFosfor), T, BakB, Vloeibaar, HoofdElement, Zuur, b.bBak_Fosf,
                   R(b.LbBak_Fosf), Sg(b.iRecNoFosfor)),
             Zicht::P);
        Voeg(Regel("Zwavelzuur", T, BakB, Vloeibaar, HoofdElement, Zuur, b.bBak_Zwav, R(b.LbBak_Zwav), Sg(3)),
             Zicht::N);
        // bBak_Vandrel is also the amount that BakMg and BakSpoor test, so this figure decides
        // where other products go.
        Voeg(Regel("Vandrel vlb", T, BakB, Vloeibaar, HoofdElement, Base, b.bBak_Vandrel, R(b.LbBak_Vandrel),
                   Sg(31)),
             Zicht::V);
        Voeg(Regel(SgNaam(b.iRecNoKaliloog), T, BakA, Vloeibaar, HoofdElement, Base, b.aBak_Kali,
                   R(b.LaBak_Kali), Sg(b.iRecNoKaliloog)),
             Zicht::N);
        Voeg(Regel(SgNaam(b.iRecNoKaliloog), T, BakB, Vloeibaar, HoofdElement, Base, b.bBak_Kali,
                   R(b.LbBak_Kali), Sg(b.iRecNoKaliloog)),
             Zicht::N);
        if (i.iGetKalksalpeter != 1)
            Voeg(Regel("Kalksalpeter vlb", T, BakA, Vloeibaar, HoofdElement, Neutraal, b.aBak_Kalk,
                       R(b.LaBak_Kalk), Sg(7)),
                 Zicht::N);
        Voeg(Regel("Ammoniumnitraat vlb", T, BakA, Vloeibaar, HoofdElement, Neutraal, b.vA_Ammo,
                   R(b.Lt_vA_ammo), Sg(6)),
             Zicht::P0);
        // Liquid chlorides stand here among the liquids and solid ones further down, so that the
        // list keeps its order. A code outside 0 to 3 gives no tank line.
        if (b.CLSOORT == 0 || b.CLSOORT == 1)
            Voeg(Regel(ChlorideNaam(b.CLSOORT), T, BakA, Vloeibaar, HoofdElement, Neutraal, b.aBak_Chlo,
                       R(b.LaBak_Chlo), Sg(ChlorideRij(b.CLSOORT))),
                 Zicht::N);
        if (i.iGetBitterzout == 0)
            Voeg(Regel(SgNaam(b.iRecNoBitter), T, BakB, Vloeibaar, HoofdElement, Neutraal, b.vB_Bitt,
                       R(b.Lt_vB_Bitt), Sg(b.iRecNoBitter)),
                 Zicht::P0);
        Voeg(Regel("Magnesiumnitraat vlb", T, BakMg(), Vloeibaar, HoofdElement, Neutraal, b.bBak_Magn,
                   R(b.LbBak_Magn), Sg(5)),
             Zicht::N);
        Voeg(
            Regel("M.A.P. vlb", T, BakB, Vloeibaar, HoofdElement, Neutraal, b.MapGift, R(b.LMapGift), Sg(13)),
            Zicht::N);
        if (i.iGetUreum_Keuze >= 1) {
            TMestStofRegel& r = Regel("", T, BakA, Vast, HoofdElement, Neutraal, 0, 0, Buiten());
            if (i.iGetUreum_Keuze == 1) {
                r.Naam = "Ureum vast";
                // Scales the dose to the tank: a dose of 12 with BAKGRT_S1 2000 gives Mol 12 / 6 *
                // 2 = 4 and a quantity of 24.
                r.Mol = b.Ureum_S2 / 6 * b.BAKGRT_S1 / 1000;
                r.Waarde = R(b.Ureum_S2 * b.BAKGRT_S1 / 1000);
            } else if (i.iGetUreum_Keuze == 2) {
                r.Naam = "Ureum vlb";
                r.Fase = Vloeibaar;
                r.Mol = b.Ureum_S2 / 14.99 * 1.11 * b.BAKGRT_S1 / 1000;
                r.Waarde = R(b.Ureum_S2 * b.BAKGRT_S1 / 1000);
            }
            Voeg(r, Zicht::W);
        }
        if (b.CLSOORT == 2 || b.CLSOORT == 3)
            Voeg(Regel(ChlorideNaam(b.CLSOORT), T, BakA, Vast, HoofdElement, Neutraal, b.aBak_Chlo,
                       R(b.LaBak_Chlo), Sg(ChlorideRij(b.CLSOORT))),
                 Zicht::N);
        Voeg(Regel(SgNaam(b.iRecNoIJerchelaat), T, BakA, Vloeibaar, AnderElement, Neutraal, b.aBak_Ferv,
                   b.LaBak_Ferv, Sg(b.iRecNoIJerchelaat)),
             Zicht::P);
        // The liquid program keeps negative amounts of manganese and metasilicate visible and
        // builds the zinc chelate line on the setting alone.
        TankSporenEnApart(T, Zicht::Pmin, false, Zicht::N);
    }

    // The tail of both tank tables: liquid iron chelate item 4, the trace products, solid chelate
    // items 1 to 3, Multispor and the separately dosed metasilicate.
    void TankSporenEnApart(int T, Zicht mangaan, bool zinkChelaatAlleenMetIr, Zicht metasilicaat) {
        if (Chelaat() == 4)
            Voeg(Regel(kChelaatItems[4], T, BakA, Vloeibaar, AnderElement, Neutraal,
                       b.IJzerchelEDDHMA_S2 * 6.6 * b.BAKGRT_S1 / 1000,
                       R(b.IJzerchelEDDHMA_S2 * b.BAKGRT_S1 / 1000), Buiten()),
                 Zicht::W);
        // For each trace element the liquid and the solid line have opposite conditions (setting
        // equal to 1 or not), so one of the two is built. The EDTA chelates have their own
        // settings and may come on top.
        SporenVloeibaar(T, mangaan);
        SporenVast(T, zinkChelaatAlleenMetIr);
        // No division by 1000 in the quantity, in line with the factor 1000 in TabelA. A dose of
        // 0.5 with choice 2 and BAKGRT_S1 2000 gives Mol 15.6 and a quantity of 1000.
        if (Chelaat() >= 1 && Chelaat() <= 3)
            Voeg(Regel(kChelaatItems[Chelaat()], T, BakA, Vast, SpoorElement, Neutraal,
                       b.IJzerchelEDDHMA_S2 * ChelaatFactor(Chelaat()) * b.BAKGRT_S1 / 1000,
                       R(b.IJzerchelEDDHMA_S2 * b.BAKGRT_S1), Buiten()),
                 Zicht::W);
        if (i.iGetMultiSpor_Keuze == 1)
            Voeg(Regel(kLblMultiSpor, T, BakA, Vloeibaar, SpoorElement, Neutraal, 0,
                       R(b.MultiSpor_S2 * b.BAKGRT_S1 / 1000), Buiten()),
                 Zicht::W);
        // The type ApartDoseren, not the tank, marks this line as dosed separately. The caller's
        // rule decides on negatives: N shows them, M does not.
        Voeg(Regel(SgNaam(b.iRecNoKalimeta), T, BakB, Vloeibaar, ApartDoseren, Neutraal, b.vA_Meta,
                   R(b.Lt_vA_Meta), Sg(b.iRecNoKalimeta)),
             metasilicaat);
    }

    // The liquid trace products of the chosen group (B18-B22, C29-C33); the manganese line of the
    // liquid program also shows a negative amount.
    void SporenVloeibaar(int T, Zicht mangaan) {
        if (i.iGetMangaan_VLB == 1)
            Voeg(Regel(SporenNaam(2), T, BakSpoor(i.iGetMangaan_AB), Vloeibaar, SpoorElement, Neutraal,
                       b.vB_Mn, R(b.Lt_vB_Mn), Sp(2)),
                 mangaan);
        if (i.iGetZink_VLB == 1)
            Voeg(Regel(SporenNaam(3), T, BakSpoor(i.iGetZink_AB), Vloeibaar, SpoorElement, Neutraal, b.vB_Zn,
                       R(b.Lt_vB_Zn), Sp(3)),
                 Zicht::P);
        if (i.iGetBorax_VLB == 1)
            Voeg(Regel(SporenNaam(1), T, BakSpoor(i.iGetBorax_AB), Vloeibaar, SpoorElement, Neutraal, b.vB_B,
                       R(b.Lt_vB_B), Sp(1)),
                 Zicht::P);
        if (i.iGetKoper_VLB == 1)
            Voeg(Regel(SporenNaam(4), T, BakSpoor(i.iGetKoper_AB), Vloeibaar, SpoorElement, Neutraal, b.vB_Cu,
                       R(b.Lt_vB_Cu), Sp(4)),
                 Zicht::P);
        if (i.iGetNatrium_VLB == 1)
            Voeg(Regel(SporenNaam(5), T, BakSpoor(i.iGetNatrium_AB), Vloeibaar, SpoorElement, Neutraal,
                       b.vB_Mo, R(b.Lt_vB_Mo), Sp(5)),
                 Zicht::P);
    }

    // The solid trace salts and EDTA chelates of the tank (B23-B29, C34-C40). The solid program
    // builds the zinc chelate only when the injection set holds zinc chelate.
    void SporenVast(int T, bool zinkChelaatAlleenMetIr) {
        if (i.iGetMangaan_VLB != 1)
            Voeg(Regel("Mangaansulfaat", T, BakSpoor(i.iGetMangaan_AB), Vast, SpoorElement, Neutraal, b.vB_Mn,
                       R(b.Kg_vB_Mn), Sg(22)),
                 Zicht::P);
        // The EDTA chelates go to tank A whatever the A/B setting of the element says; the
        // sulphate lines follow that setting.
        if (i.iGetMangaan_EDTA_Keuze == 1)
            Voeg(Regel("Mangaanchelaat EDTA", T, BakA, Vast, SpoorElement, Neutraal, b.vA_Mn_EDTA,
                       R(b.Kg_vA_Mn_EDTA), Sg(45)),
                 Zicht::P);
        if (i.iGetZink_VLB != 1)
            Voeg(Regel(SgNaamRuw(i.iGetZinkSporen_Keuze), T, BakSpoor(i.iGetZink_AB), Vast, SpoorElement,
                       Neutraal, b.vB_Zn, R(b.Kg_vB_Zn), Sg(i.iGetZinkSporen_Keuze)),
                 Zicht::P);
        // With the flag set, the test reads the injection amount although the line itself carries
        // the tank amount.
        if (i.iGetZink_EDTA_Keuze == 1 && (!zinkChelaatAlleenMetIr || b.IrZn_EDTA > 0))
            Voeg(Regel("Zinkchelaat EDTA", T, BakA, Vast, SpoorElement, Neutraal, b.vA_Zn_EDTA,
                       R(b.Kg_vA_Zn_EDTA), Sg(46)),
                 Zicht::P);
        if (i.iGetBorax_VLB != 1)
            Voeg(Regel("Borax", T, BakSpoor(i.iGetBorax_AB), Vast, SpoorElement, Neutraal, b.vB_B,
                       R(b.Kg_vB_B), Sg(24)),
                 Zicht::P);
        if (i.iGetKoper_VLB != 1)
            Voeg(Regel("Kopersulfaat", T, BakSpoor(i.iGetKoper_AB), Vast, SpoorElement, Neutraal, b.vB_Cu,
                       R(b.Kg_vB_Cu), Sg(25)),
                 Zicht::P);
        if (i.iGetNatrium_VLB != 1)
            Voeg(Regel("Natriummolybdaat", T, BakSpoor(i.iGetNatrium_AB), Vast, SpoorElement, Neutraal,
                       b.vB_Mo, R(b.Kg_vB_Mo), Sg(26)),
                 Zicht::P);
    }

    // Solid program, tank lines.
    void TabelC() {
        const int T = 0;
        // M ignores the quantity, so a line with enough Mol shows even when its litres come out as
        // 0.
        Voeg(Regel(SgNaam(b.iRecNoSalpeter), T, BakA, Vloeibaar, HoofdElement, Zuur, b.vA_Salp,
                   R(b.Lt_vA_Salp), Sg(b.iRecNoSalpeter)),
             Zicht::M);
        Voeg(Regel(SgNaam(b.iRecNoSalpeter), T, BakB, Vloeibaar, HoofdElement, Zuur, b.vB_Salp,
                   R(b.Lt_vB_Salp), Sg(b.iRecNoSalpeter)),
             Zicht::M);
        Voeg(Regel(SgNaam(b.iRecNoFosfor), T, BakB, Vloeibaar, HoofdElement, Zuur, b.vB_Fosf, R(b.Lt_vB_Fosf),
                   Sg(b.iRecNoFosfor)),
             Zicht::M);
        // vB_Kali and Lt_vB_Kali are shared with solid potassium sulphate further down. The
        // setting decides whose they are: 0 means sulphuric acid, 1 potassium sulphate, and the
        // two lines never appear together.
        if (i.iGetKaliumsulfaat == 0)
            Voeg(Regel("Zwavelzuur vlb", T, BakB, Vloeibaar, HoofdElement, Zuur, b.vB_Kali, R(b.Lt_vB_Kali),
                       Sg(3)),
                 Zicht::N);
        Voeg(Regel("Vandrel vlb", T, BakB, Vloeibaar, HoofdElement, Base, b.bBak_Vandrel, R(b.LbBak_Vandrel),
                   Sg(31)),
             Zicht::V);
        // The potash lye of tank A is only computed without solid potassium nitrate; with it the
        // fields still hold an earlier run's figures, which must not reach a recipe.
        if (i.iGetKalisalpeter != 1) {
            TMestStofRegel& r = Regel(SgNaam(b.iRecNoKaliloog), T, BakA, Vloeibaar, HoofdElement, Base,
                                      b.vA_Kaliloog, R(b.Lt_vA_Kaliloog), Sg(b.iRecNoKaliloog));
            // P hides anything under 0.05 in any case; the reset makes sure that a hidden line
            // does not carry a negative or tiny Mol. An amount of 0.03 is hidden too but keeps its
            // figure.
            if (r.Mol < 0.01)
                r.Mol = 0;
            Voeg(r, Zicht::P);
        }
        {
            TMestStofRegel& r = Regel(SgNaam(b.iRecNoKaliloog), T, BakB, Vloeibaar, HoofdElement, Base,
                                      b.vB_Kaliloog, R(b.Lt_vB_Kaliloog), Sg(b.iRecNoKaliloog));
            // With potassium sulphate, monopotassium phosphate and potassium nitrate all chosen as
            // solids, tank B gets no lye, whatever the record holds. Otherwise Mol alone decides,
            // from 0.05 upwards.
            if ((i.iGetKaliumsulfaat == 1 && i.iGetMonokalifosfaat == 1 && i.iGetKalisalpeter == 1) ||
                r.Mol < 0.05) {
                r.Mol = 0;
                // This branch skips Voeg, so the flag must be set here. The line stays in the list
                // as a hidden one.
                r.Zichtbaar = false;
            } else {
                Voeg(r, Zicht::Altijd);
            }
        }
        // The liquid and solid forms share vA_Kalk; the setting chooses the line, and with it
        // litres or kilograms as the quantity.
        if (i.iGetKalksalpeter != 1)
            Voeg(Regel("Kalksalpeter vlb", T, BakA, Vloeibaar, HoofdElement, Neutraal, b.vA_Kalk,
                       R(b.Lt_vA_Kalk), Sg(7)),
                 Zicht::Pmin);
        Voeg(Regel("Ammoniumnitraat vlb", T, BakA, Vloeibaar, HoofdElement, Neutraal, b.vA_Ammo,
                   R(b.Lt_vA_ammo), Sg(6)),
             Zicht::P0);
        if (b.CLSOORT == 0 || b.CLSOORT == 1)
            Voeg(Regel(ChlorideNaam(b.CLSOORT), T, BakA, Vloeibaar, HoofdElement, Neutraal, b.vA_Cl,
                       R(b.Kg_vA_Cl), Sg(ChlorideRij(b.CLSOORT))),
                 Zicht::Pmin);
        if (i.iGetBitterzout != 1)
            Voeg(Regel(SgNaam(b.iRecNoBitter), T, BakB, Vloeibaar, HoofdElement, Neutraal, b.vB_Bitt,
                       R(b.Lt_vB_Bitt), Sg(b.iRecNoBitter)),
                 Zicht::Pmin);
        Voeg(Regel("Magnesiumnitraat vlb", T, BakMg(), Vloeibaar, HoofdElement, Neutraal, b.vB_Magn,
                   R(b.Lt_vB_Magn), Sg(5)),
             Zicht::Pmin);
        // The liquid form shows a negative Mol through N; the solid form below uses P and hides
        // it.
        if (i.iGetMAP != 1)
            Voeg(Regel("M.A.P. vlb", T, BakB, Vloeibaar, HoofdElement, Neutraal, b.vB_MAP, R(b.Lt_vB_Map),
                       Sg(13)),
                 Zicht::N);
        if (i.iGetUreum_Keuze == 2)
            Voeg(Regel("Ureum vlb", T, BakA, Vloeibaar, HoofdElement, Neutraal,
                       b.Ureum_S2 / 14.99 * 1.11 * b.BAKGRT_S1 / 1000, R(b.Ureum_S2 * b.BAKGRT_S1 / 1000),
                       Buiten()),
                 Zicht::W);
        // Solid potassium nitrate may go into both tanks; the line for tank A follows below with
        // its own amount and the stricter rule P.
        if (i.iGetKalisalpeter == 1)
            Voeg(Regel("Kalisalpeter vast", T, BakB, Vast, HoofdElement, Neutraal, b.vB_KSal, R(b.Kg_vB_KSal),
                       Sg(14)),
                 Zicht::M);
        if (i.iGetBitterzout == 1)
            Voeg(Regel("Bitterzout vast", T, BakB, Vast, HoofdElement, Neutraal, b.vB_Bitt, R(b.Kg_vB_Bitt),
                       Sg(17)),
                 Zicht::Pmin);
        if (i.iGetKalksalpeter == 1)
            Voeg(Regel("Kalksalpeter vast", T, BakA, Vast, HoofdElement, Neutraal, b.vA_Kalk, R(b.Kg_vA_Kalk),
                       Sg(18)),
                 Zicht::Pmin);
        if (i.iGetKalisalpeter == 1)
            Voeg(Regel("Kalisalpeter vast", T, BakA, Vast, HoofdElement, Neutraal, b.vA_Kali, R(b.Kg_vA_Kali),
                       Sg(14)),
                 Zicht::P);
        // A negative amount is set to 0 and hidden, so no shortage of this product is reported.
        if (i.iGetMonokalifosfaat == 1)
            Voeg(Regel("Monokalifosfaat vast", T, BakB, Vast, HoofdElement, Neutraal, b.vB_Mono,
                       R(b.Kg_vB_Mono), Sg(15)),
                 Zicht::P0);
        if (i.iGetKaliumsulfaat == 1)
            Voeg(Regel("Kaliumsulfaat vast", T, BakB, Vast, HoofdElement, Neutraal, b.vB_Kali,
                       R(b.Lt_vB_Kali), Sg(16)),
                 Zicht::N);
        if (i.iGetMAP == 1)
            Voeg(
                Regel("M.A.P. vast", T, BakB, Vast, HoofdElement, Neutraal, b.vB_MAP, R(b.Kg_vB_Map), Sg(21)),
                Zicht::P);
        if (i.iGetUreum_Keuze == 1)
            Voeg(Regel("Ureum vast", T, BakA, Vast, HoofdElement, Neutraal,
                       b.Ureum_S2 / 6 * b.BAKGRT_S1 / 1000, R(b.Ureum_S2 * b.BAKGRT_S1 / 1000), Buiten()),
                 Zicht::W);
        if (b.CLSOORT == 2 || b.CLSOORT == 3)
            Voeg(Regel(ChlorideNaam(b.CLSOORT), T, BakA, Vast, HoofdElement, Neutraal, b.vA_Cl, R(b.Kg_vA_Cl),
                       Sg(ChlorideRij(b.CLSOORT))),
                 Zicht::Pmin);
        IJzerRegels(T);
        // Differs from the liquid program in three ways: negative manganese and metasilicate are
        // hidden, and the zinc chelate also needs a positive injection amount.
        TankSporenEnApart(T, Zicht::P, true, Zicht::M);
    }

    // The liquid iron chelate of the solid program. Long product names are cut in front of "DTPA"
    // so that they fit the recipe; a very long name gets a continuation line with the DTPA part.
    void IJzerRegels(int T) {
        using OverzichtTekst::Deel;
        using OverzichtTekst::Lengte;
        using OverzichtTekst::Positie;
        using OverzichtTekst::Trim;
        // In this method Deel is the text function that cuts a piece out of a name, because the
        // using declarations hide the global division helper.
        const std::string sgNaam(SgNaam(b.iRecNoIJerchelaat));
        const std::size_t lengte = Lengte(sgNaam);
        const std::size_t dtpa = Positie(sgNaam, "DTPA");
        std::string naam;
        // Short names stay whole, DTPA included. "IJzerchelaat DTPA 3%" has 20 characters and is
        // kept; "IJzerchelaat DTPA 13%" has 21 and becomes "IJzerchelaat".
        if (lengte < 21)
            naam = sgNaam;
        else if (dtpa != std::string::npos)
            naam = Trim(Deel(sgNaam, 0, dtpa));
        Voeg(Regel(naam, T, BakA, Vloeibaar, AnderElement, Neutraal, b.vA_Fe, b.Lt_vA_Fe,
                   Sg(b.iRecNoIJerchelaat)),
             Zicht::P);
        // back() is the iron line just judged by Voeg, so this test must come before anything else
        // is appended. A hidden iron line gets no continuation, which would otherwise stand alone
        // on the recipe.
        if (regels.back().Zichtbaar && lengte >= 51) {
            const std::size_t van = dtpa == std::string::npos ? 0 : dtpa;
            // Takes at most 10 characters from DTPA onwards. Mol and quantity are 0 and there is
            // no product, so any rule based on amounts would hide this text line; Altijd keeps it.
            Voeg(Regel("  --> " + Trim(Deel(sgNaam, van, 10)), T, BakA, Vloeibaar, AnderElement, Neutraal, 0,
                       0, Prod{}),
                 Zicht::Altijd);
        }
    }
};

} // namespace

std::vector<TMestStofRegel> BouwMestStofRegels(const TfBereken& rec, const Instellingen& inst,
                                               const SgTabel& sg, const SporenTabel& sporen) {
    std::vector<TMestStofRegel> regels = Bouwer(rec, inst, sg, sporen).Bouw();
    // Runs on the finished list, when the figures and the visibility of all lines are settled.
    KiesDrukDecimalen(regels, rec, inst);
    return regels;
}

std::vector<TMestStofRegel> VulMemoryTableWaardenVoorOverzicht(const TfBereken& rec, const Instellingen& inst,
                                                               const SgTabel& sg, const SporenTabel& sporen,
                                                               TReceptFormulier Form,
                                                               TReceptTabellen& tabellen) {
    std::vector<TMestStofRegel> regels = BouwMestStofRegels(rec, inst, sg, sporen);
    // The tables are filled from the same lines that are returned, so both show one and the same
    // run.
    VulReceptTabellen(regels, Form, tabellen);
    return regels;
}
