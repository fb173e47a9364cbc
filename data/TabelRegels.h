#pragma once
// The rules that fire when rows of Reg and Ctrltab are posted.
#include "Tabel.h"

class Meldingen;

// Before posting a Reg row: while lRegControle is true, ask "Wijziging opslaan?"; No declines the
// post (the row stays as it was), Yes goes on. SOORTGEWAS is stored in upper case.
bool RegVoorPost(Tabel& tReg, Meldingen& meldingen, bool lRegControle);
// Installs RegVoorPost on tReg; lRegControle is read at every post, so it must outlive tReg.
void KoppelRegRegel(Tabel& tReg, Meldingen& meldingen, const bool& lRegControle);

// After posting a Ctrltab row: MIN of the range TABEL + 1 of the same PRODUKT becomes the posted
// MAX + 0.01 (the highest range changes nothing); then the table goes back to index OpTellerTabel.
bool CtrltabNaPost(Tabel& tCrtlTab);
void KoppelCtrltabRegel(Tabel& tCrtlTab);
