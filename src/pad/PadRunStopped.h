#pragma once

#include "export/ExportRunStopped.h"

// The silent abort of a PAD run.
using PadRunStopped = ExportRunStopped;
