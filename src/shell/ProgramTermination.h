#pragma once

// Thrown by EncerraPrograma to end the program from wherever the request is made: unwinding
// runs the destructors on the way (a transaction guard rolls back), and the start code or the
// application's event dispatch catches it and ends the program. It deliberately does not derive
// from std::exception, so a handler that catches errors cannot swallow it.
class ProgramTermination final
{ };

// Ends the program: leaves every running event loop and throws ProgramTermination, so the code
// after the call does not run. Works before the event loop starts (the start code catches it)
// and inside it (the application's notify catches it).
[[noreturn]] void EncerraPrograma();
