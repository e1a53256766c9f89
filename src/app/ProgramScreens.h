#pragma once

#include "reports/screens/AnexoDialogsLC101.h"

// The screens the main window's side bar opens, registered with the module catalog; a module
// without one opens a placeholder.
namespace ProgramScreens {

void registerAll();
// The options dialogs of the LC 101 menu's rows, as the program registers them.
AnexoDialogsLC101 anexosLC101();

} // namespace ProgramScreens
