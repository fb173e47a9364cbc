/*
 * Passes the screens' calls on to the working set once setWerkset has attached it. Until then
 * reads give empty values, Bereken and ZetGewijzigd do nothing, and RegelVar and BewaarScherm
 * report failure, so no caller takes its values for stored. The MEST.INI calls need only the
 * program folder and work from the start.
 */
#include "SchermContext.h"

#include "IniBestand.h"
#include "Instellingen.h"
#include "Werkset.h"

// Before the working set is attached (only during start-up) the screens see an empty crop.
static const Instellingen kGeenInstellingen{};

const Instellingen& WerksetContext::instellingen() const {
    return FWerkset ? FWerkset->inst : kGeenInstellingen;
}

QString WerksetContext::actiefGewas() const {
    return FWerkset ? FWerkset->sActiefGewas : QString();
}

bool WerksetContext::RegelVar(const QString& Regel, bool DoPost) {
    return FWerkset && FWerkset->RegelVar(Regel, DoPost);
}

void WerksetContext::Bereken() {
    if (FWerkset)
        FWerkset->Bereken();
}

Bewaard WerksetContext::BewaarScherm(const QString& Regel, bool lGewijzigd) {
    return FWerkset ? FWerkset->BewaarScherm(Regel, lGewijzigd) : Bewaard::Mislukt;
}

QString WerksetContext::ToonHistoryMelding() const {
    return FWerkset ? FWerkset->ToonHistoryMelding() : QString();
}

void WerksetContext::ZetGewijzigd() {
    if (FWerkset)
        FWerkset->ZetGewijzigd();
}

QString WerksetContext::LeesIniWaarde(const QString& sleutel, const QString& standaard) const {
    // The leading :: selects the free function; the member of the same name would hide it.
    return ::LeesIniWaarde(FProgrammaMap, sleutel, standaard);
}

bool WerksetContext::SchrijfIniWaarde(const QString& sleutel, const QString& waarde) {
    return ::SchrijfIniWaarde(FProgrammaMap, sleutel, waarde);
}
