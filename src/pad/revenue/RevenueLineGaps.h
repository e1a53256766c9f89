#pragma once

#include "pad/PadFinding.h"

#include "platform/db/NamedStatement.h"

class Connection;
struct PadRun;

// The forecasts, collections and alterations BAL_REC would sum but for a missing code or a
// missing row of the table that gives them one: a forecast or a revenue line of the run's
// entity without revenue code (RECORC.CODRE, RECDIS.CODRE), a forecast whose revenue line is not
// registered, and a scheduled forecast, collection or alteration whose forecast or revenue line
// is not registered (these belong to no entity, and so to every run). No line of the file can
// hold their amounts: each is a finding of the file (PadRegisterGaps).
class RevenueLineGaps
{
public:
    RevenueLineGaps(const PadRun &run, Connection &connection);

    // The empty codes and the rows missing, each one row per amount in PadRegisterGaps'
    // columns.
    NamedStatement emptyCodes() const;
    NamedStatement missingRows() const;
    // Logs one finding per row of both, the empty codes under valueCode, the missing rows under
    // registerCode; true when there was any.
    bool report(const QString &valueCode, const QString &registerCode, const QString &file,
                const PadFindingSink &findings) const;

private:
    NamedStatement bound(const QString &sql) const;

    const PadRun &m_run;
    Connection &m_connection;
};
