#include "LicitaconWriters.h"

// The file writers register here, in the order of LicitaconFiles.
void LicitaconWriters::registerIn([[maybe_unused]] LicitaconRunController &controller) { }
