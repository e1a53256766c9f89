#pragma once

#include "PadFinding.h"

#include "platform/db/NamedStatement.h"

#include <QString>

class Connection;

// Rows a file leaves out because a register row its statement joins is missing, or because a
// value its line or its selection needs is null (an amount, a date): each is a finding of the
// file, so that nothing goes missing unsaid. A check statement with the file's own filters lists
// them, in two text columns: ROW_KEY names the row left out (its entity, account,
// commitment...), MISSING the register key that is not registered or the empty column
// ("TABLE.COLUMN").
class PadRegisterGaps
{
public:
    enum class Gap { Register, Value };

    // code and file: the file's finding code and name; correction: what else the user may
    // correct instead of registering or filling in what is missing ("o lançamento").
    PadRegisterGaps(QString code, QString file, QString correction, Gap gap = Gap::Register);

    // The finding of one row left out.
    PadFinding finding(const QString &rowKey, const QString &missing) const;
    // Logs one finding per row of the check; the number of rows.
    int report(Connection &connection, const NamedStatement &check,
               const PadFindingSink &findings) const;

    // The journal's accounts that the court chart (CONPLA_TCE) does not hold, per entity: the
    // journal lines are those of journalWhere, a condition on CONDIA_TCE under the alias A, and
    // of journalJoin, a join on A (the entity group's).
    static QString journalAccountsWithoutChart(const QString &journalWhere,
                                               const QString &journalJoin = QString());

private:
    QString m_code;
    QString m_file;
    QString m_correction;
    Gap m_gap;
};
