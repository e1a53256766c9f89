#pragma once

#include "PadRunObserver.h"

// An observer that shows nothing and never asks to stop: the data module's observer until a
// screen or driver hands it its own.
class SilentPadRunObserver final : public PadRunObserver
{
public:
    void focusField(PadInputField) override { }
    void showErrorLog(const ClientDataSet &) override { }
};
