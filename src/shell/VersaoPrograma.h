#pragma once

#include <QString>

// The program's version as four numbers joined by "." ("2.0.3.17"): the application version
// that the program sets at start from the build's project version.
QString VersaoPrograma();
