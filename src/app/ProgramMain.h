#pragma once

#include <functional>

class TFrmPrincipalRS;

// The program from the application object to the end of its message loop: the engine's
// settings beside the program, the look, the screens, the start (data modules, schema gate)
// and the main window. shown, when given, is called with the main window once it is shown,
// before the message loop runs. Returns the program's exit status.
namespace ProgramMain {

int run(int argc, char *argv[], const std::function<void(TFrmPrincipalRS &)> &shown = {});

} // namespace ProgramMain
