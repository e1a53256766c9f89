#pragma once

#include "shell/HeldRowWait.h"

class TfrmAguardeVista;

// How a screen write that waits for a record another user holds shows itself when no run's
// status label is in charge: the wait form ("Aguarde...") with the wait's text beneath and a
// "Cancelar", above every window and modal over them while the write waits. "Cancelar" (or Esc)
// ends the wait as its bound does; SIGTERM or SIGINT ends it and the program at once.
namespace WaitFormDisplay {

HeldRowWait::Display display();

// A wait form offering "Cancelar", stacked over the window in use and modal over every window;
// the caller owns it and shows it.
TfrmAguardeVista *createAboveTheScreen();

} // namespace WaitFormDisplay
