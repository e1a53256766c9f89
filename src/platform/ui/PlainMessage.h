#pragma once

#include "platform/ui/Message.h"

// The simple message box's message: no icon, OK, captioned with the application title.
Message plainMessage(const QString &text);
