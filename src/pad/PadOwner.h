#pragma once

#include <QString>

struct PadRunSettings;

// To whom a row of the court code lists and of the previous-year work tables belongs: one
// entity ("E" and the entity code) or one entity group ("G" and the group code).
struct PadOwner
{
    QString TipoEntidade;
    int CodGrpEnt = 0;

    // The screen's mode with its entity or group code; a code that is not an integer raises
    // ConversionError.
    static PadOwner of(const PadRunSettings &settings);
};
