#pragma once

#include "pad/PadFinding.h"
#include "pad/PadRowFormat.h"

#include <QSet>
#include <QStringList>

struct BudgetRegister;

// The line of a budget-structure register from one row of either part of the file: the row's
// columns, by position, written as the register's fields. A code that does not fit keeps its
// last digits, so that the line keeps its width, and the line goes to the findings. It keeps the
// codes of the lines it wrote.
class RegisterLine final : public PadRowFormat
{
public:
    enum class Part { CodeList, Register };

    RegisterLine(const BudgetRegister &budgetRegister, Part part, PadFindingSink findings);

    // The columns are read by position.
    void prepare(const PadRow &) override { }
    void format(const PadRow &row, QString &line) override;

    // The code fields (those after the year, up to the first text) of every line written, as
    // the line holds them.
    const QSet<QString> &codes() const { return m_codes; }
    // The code fields of a register line that holds values, in their order, as another file
    // writes them.
    static QStringList codeFields(const BudgetRegister &budgetRegister, const QStringList &values);
    // How many code fields the register's line has.
    static int codeFieldCount(const BudgetRegister &budgetRegister);

private:
    QString valueOf(const PadRow &row, int column) const;
    // The values of the leading code fields (year and code): what names the line.
    QString keyOf(const PadRow &row) const;

    const BudgetRegister &m_register;
    Part m_part;
    PadFindingSink m_findings;
    QSet<QString> m_codes;
};
