#pragma once

#include "PreviousYearResult.h"
#include "PreviousYearSource.h"

#include "pad/PadOwner.h"

#include <QString>

class Connection;

// Loads the previous year's BVER_ENC.TXT into KOVAL_BVER_ANT for one owner (BVER_ANT_IMPORTAR):
// the lines summed per account and unit as the BVER_ANT file sums them replace the owner's
// rows, in one transaction. A missing file, a file that is not whole (an empty one too), a
// header of another entity or year, a line that cannot be read, a trailer count unlike the
// lines read or a row the database refuses leaves the old rows and fails with the message to
// show.
class BverAntImport
{
public:
    using Source = PreviousYearSource;

    static PreviousYearResult BVER_ANT_IMPORTAR(Connection &connection, const PadOwner &owner,
                                                const Source &source);
};
