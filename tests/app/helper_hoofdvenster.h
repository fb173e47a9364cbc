#pragma once
// Starts the real main window as a test needs it: the registration window answered with "akkoord",
// the window shown, and the start waited for.
class TfMAIN;

// False when the start failed or did not finish; with wachtOpActief also when the window did not
// become the active one.
bool StartHoofdvenster(TfMAIN& w, bool wachtOpActief = true);
