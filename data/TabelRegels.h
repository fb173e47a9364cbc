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
// MAX + 0.01 rounded to 2 decimals (0,20 + 0,01 must be 0,21 exactly, or a look-up of 0,21 finds
// no range); the code is matched without regard to case; the highest range changes nothing); then the table
// goes back to index OpTellerTabel.
bool CtrltabNaPost(Tabel& tCrtlTab);
void KoppelCtrltabRegel(Tabel& tCrtlTab);
