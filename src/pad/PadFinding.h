#pragma once

#include "export/ExportFinding.h"

// A finding of a PAD writer: its type is the kind of object at fault.
using PadFinding = ExportFinding;
using PadFindingSink = ExportFindingSink;
