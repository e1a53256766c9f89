#pragma once

#include "pad/PadFinding.h"

#include "platform/db/NamedStatement.h"

#include <QSet>
#include <QString>
#include <QStringList>

class Connection;
class RowCursor;
struct BudgetRegister;
struct PadRun;

// The codes of a budget-structure register that the run's commitments and allocations use
// (EMPENHO, LIQUIDAC, PAGAMENT, BAL_DESP write them) and its file does not list: a line of
// another file then refers to a code the court does not receive. Each is a finding of the
// register file naming the code, what is missing (the register row, an empty column of it, or
// the row the file's conditions leave out) and how many commitments and allocations use it; for
// a register of the allocations' codes, a used code with an empty field names that column.
class UnlistedCodes
{
public:
    UnlistedCodes(const BudgetRegister &budgetRegister, const PadRun &run);

    // The codes used, one row each: the code columns K1, K2... and the number of commitments
    // (EMPENHOS) and allocations (FICHAS) that use it.
    NamedStatement usedCodes() const;
    // Logs one finding per used code that listed (the code fields of the file's lines) does not
    // hold; true when there was any. A register whose codes the run does not use logs none.
    bool report(Connection &connection, const QSet<QString> &listed,
                const PadFindingSink &findings) const;

private:
    // Why a used code is not listed.
    struct Reason
    {
        QString missing;
        bool emptyColumn = false;
    };
    // Wider than any code a register's code columns make.
    static constexpr int keyLength = 40;

    Reason reasonOf(Connection &connection, const QStringList &code) const;
    NamedStatement reasons(const QStringList &code) const;
    int emptyKey(const RowCursor &row) const;
    QString keyColumns(const QString &alias) const;
    QString commitments() const;
    QString allocations() const;
    PadFinding finding(const QString &code, const QString &missing, bool emptyColumn,
                       qint64 commitmentCount, qint64 allocationCount) const;

    const BudgetRegister &m_register;
    const PadRun &m_run;
};
