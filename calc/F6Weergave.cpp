/*
 * Merges a later run's screen output into an earlier one: label properties change only where the
 * later run set them, plain fields are overwritten.
 */
#include "F6Weergave.h"

namespace {
// An empty bron leaves doel alone, so a merge cannot reset a property to nullopt.
template <typename T> void neem(std::optional<T>& doel, const std::optional<T>& bron) {
    if (bron)
        doel = bron;
}
} // namespace

void F6Label::neemOver(const F6Label& later) {
    neem(tekst, later.tekst);
    neem(zichtbaar, later.zichtbaar);
    neem(tekstkleur, later.tekstkleur);
    neem(achtergrond, later.achtergrond);
    neem(links, later.links);
}

void F6Weergave::neemOver(const F6Weergave& later) {
    // Plain members have no unset state: a default true in later replaces an earlier false.
    tbshtScherm62Zichtbaar = later.tbshtScherm62Zichtbaar;
    tbshtScherm63VastTitel = later.tbshtScherm63VastTitel;
    lblSchema.neemOver(later.lblSchema);
    lblSalpWarning.neemOver(later.lblSalpWarning);
    lblSchema631vast.neemOver(later.lblSchema631vast);
    lblSchema632vast.neemOver(later.lblSchema632vast);
    drainCel.neemOver(later.drainCel);
    lblDrainProcMelding.neemOver(later.lblDrainProcMelding);
    // Replaced, not appended: an empty list in later drops the earlier sentences.
    waterOvermaat = later.waterOvermaat;
    Bakgrootte = later.Bakgrootte;
    ConcentratieBakvulling = later.ConcentratieBakvulling;
    knipperTimerAan = later.knipperTimerAan;
}
