#pragma once
// The checks on closing F1 and F2 that the Vandrel and chelate gifts do not exceed what the
// scheme asks; both screens ask them in the same order with the same texts.
class Meldingen;
class TfBereken;

// lMag after the checks; a check runs only while lMag holds. vandrelScherm names the other
// screen where the Vandrel amount is entered ("F1" or "F2").
bool ControleerGiften(Meldingen& meldingen, const TfBereken& rec, const char* vandrelScherm, bool lMag);
