#pragma once

#include "pad/PadFinding.h"

#include "platform/db/NamedStatement.h"

class Connection;
struct PadRun;

// The bank accounts CTA_DISP leaves out for an empty column of the account itself: one of the
// run's entity without ledger account (DESCON.BALCO), which gives the account's kind, and one
// without entity (DESCON.EMPRESA) whose court ledger account has balance records of the run's
// entity. Each is a finding of the file (PadRegisterGaps), so that no account the court should
// receive goes missing unsaid.
class BankAccountGaps
{
public:
    explicit BankAccountGaps(const PadRun &run);

    // One row per account, in PadRegisterGaps' columns, in account order.
    NamedStatement statement() const;
    // Logs one finding per row under the finding code; true when there was any.
    bool report(Connection &connection, const PadFindingSink &findings) const;

private:
    QString withoutLedgerAccount() const;
    QString withoutEntity() const;

    const PadRun &m_run;
};
