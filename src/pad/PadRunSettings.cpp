#include "PadRunSettings.h"

#include <algorithm>

bool PadRunSettings::anyChecked() const
{
    return std::any_of(ckItens.begin(), ckItens.end(), [](bool checked) { return checked; });
}

void PadRunSettings::checkAll(bool checked)
{
    ckItens.fill(checked);
}
