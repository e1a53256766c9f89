#pragma once

#include "export/RowFormat.h"

// How the rows of a PAD statement become fixed-width detail lines.
using PadRowFormat = RowFormat;
