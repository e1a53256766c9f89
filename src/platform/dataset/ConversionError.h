#pragma once

// The dataset layer raises the platform's one conversion error type.
#include "platform/text/ConversionError.h"
