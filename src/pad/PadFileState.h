#pragma once

#include "export/ExportFileState.h"

// The state of a PAD file's status row; the decree file's finding leaves it Incorrect.
using PadFileState = ExportFileState;
