#pragma once

#include "BverEncTotals.h"
#include "PreviousYearFile.h"

class LineFields;

// The previous year's trial balance with closing BVER_ANT: one 257-character line per account
// and unit, from the previous year's BVER_ENC.TXT summed per account and unit (in their order),
// or from the owner's rows of KOVAL_BVER_ANT ordered by account and unit. Opening and closing
// balances are netted into the debit or the credit column; the source file's header is not
// checked.
class BverAntFile final : public PreviousYearFile
{
public:
    BverAntFile(const PadRun &run, Connection &connection, PadFindingSink findings = {});

    NamedStatement statement() override;
    void prepare(const PadRow &cursor) override;
    void format(const PadRow &row, QString &line) override;

    // The line of one account and unit. Movements are signed only when signedMovements is set
    // (the work table's rows); the file's are written without sign.
    static void formatRow(const BverEncRow &row, bool signedMovements, LineFields &fields);

protected:
    void copyFile(PadLineReader &reader, PadFileBody &body) override;

private:
    std::array<int, 6> m_amounts {};
    int m_account = 0, m_unit = 0, m_title = 0, m_type = 0, m_level = 0, m_takesEntries = 0,
        m_nature = 0, m_surplus = 0;
};
