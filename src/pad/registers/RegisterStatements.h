#pragma once

#include "platform/db/NamedStatement.h"

class Connection;
struct PadRun;

// The accounting database's statements of the seven budget-structure registers. Each selects
// the run's year (bound) first and then the columns of the line in its order; the organ and
// budget-unit statements depend on the run's entity type, looked up on the connection.
class RegisterStatements
{
public:
    // Organs of powers below 90; for a type-1 entity only those with a unit whose court code
    // is not "02"; with vCadRelacFicha "S" only those with allocations.
    static NamedStatement orgao(const PadRun &run, Connection &connection);
    // Budget units of powers below 90: of court code other than "02" for a type-1 entity,
    // "02" for a type-2 entity; with vCadRelacFicha "S" only those with allocations. Every
    // line carries the CGC of the entity the look-up found.
    static NamedStatement uniorcam(const PadRun &run, Connection &connection);
    // What the two statements above leave out for a null column, as a check of ROW_KEY (the
    // organ or unit) and MISSING (the empty column): a type-1 entity's organs whose units have
    // no court code but "02" or none; the units without a power, and for a type-1 or type-2
    // entity the units without a court code. Whether they belong in the file cannot be told.
    static NamedStatement orgaoLeftOut(const PadRun &run, Connection &connection);
    static NamedStatement uniorcamLeftOut(const PadRun &run, Connection &connection);
    // The whole registers of functions, subfunctions, programmes, and projects and activities.
    static NamedStatement funcao(const PadRun &run, Connection &connection);
    static NamedStatement subfuncao(const PadRun &run, Connection &connection);
    static NamedStatement programa(const PadRun &run, Connection &connection);
    static NamedStatement projativ(const PadRun &run, Connection &connection);
    // The valid elements at their breakdown level, and the breakdowns and sub-breakdowns the
    // commitments use, once per year of use (the commitment's year of origin when carried
    // over; the run's year for an element without commitments). The element code comes again
    // last, for its level.
    static NamedStatement rubrica(const PadRun &run, Connection &connection);
};
