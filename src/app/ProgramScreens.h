#pragma once

// The screens the main window's side bar opens, registered with the module catalog; a module
// without one opens a placeholder.
namespace ProgramScreens {

void registerAll();

} // namespace ProgramScreens
