#pragma once

#include "shell/HeldRowWait.h"

// How a screen write that waits for a record another user holds shows itself when no run's
// status label is in charge: the wait form ("Aguarde...") with the wait's text beneath, while the
// screens repaint and user input waits for the write to end.
namespace WaitFormDisplay {

HeldRowWait::Display display();

} // namespace WaitFormDisplay
