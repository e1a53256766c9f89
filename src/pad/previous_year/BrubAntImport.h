#pragma once

#include "PreviousYearResult.h"

#include "pad/PadOwner.h"
#include "pad/PadParameters.h"

#include <QString>

class Connection;
class PadRunObserver;

// Loads the previous year's EMPENHO.TXT, LIQUIDAC.TXT and PAGAMENT.TXT into KOVAL_BRUB_ANT for
// one owner (BRUB_ANT_IMPORTAR): one row per commitment of the previous year with its committed,
// settled and paid amounts per bimester, replacing the owner's rows. Each file's header must
// carry the entity's CNPJ and the previous year; settlements and payments may be absent. The
// three files are read in full before anything is stored, in one transaction (the caller's
// when one stands); a missing commitment file, a file that is not whole (an empty one too), a
// refused header, a line that cannot be read or a row the database refuses leaves the table as
// it was and fails with the message to show.
class BrubAntImport
{
public:
    struct Source
    {
        // The previous-year folder as the screen holds it.
        QString folder;
        // The entity's CNPJ and the accounting year in force, for the header check.
        QString cnpj;
        QString accountingYear;
        // vMunicipio, vRubZeros and vSIAPC choose the commitment key.
        PadParameters parameters;
    };

    // Shows its progress to observer and clears its stop request first; raises PadRunStopped
    // at the end, once the rows are stored, when a stop was requested meanwhile.
    static PreviousYearResult BRUB_ANT_IMPORTAR(Connection &connection, const PadOwner &owner,
                                                const Source &source, PadRunObserver &observer);
};
