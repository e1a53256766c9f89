#pragma once

#include "platform/report/PageModel.h"

#include <optional>

class QAbstractButton;

// Clicks the button as a user does and reads the report preview that opens, then closes it. No
// value when no preview opened (the print was refused or failed).
std::optional<PageModel> previewOfPress(QAbstractButton *button);
