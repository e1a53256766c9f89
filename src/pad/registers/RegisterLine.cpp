/*
 * Formats each row as a register line by walking the register's fields in order, the row's column
 * N feeding field N, and writing each value as text, element or code by the field's kind. While
 * writing, format stores the span from field 1 through the last field of the leading run of code
 * fields in m_codes. codeFields writes values the same way, so its joined result can be looked up
 * in that set. Cut values raise one finding per line, keyed by the leading code columns.
 */
#include "RegisterLine.h"

#include "BudgetRegister.h"
#include "ElementLevel.h"

#include "pad/expenditure/LineFields.h"

#include "pad/PadRow.h"
#include "platform/text/Delphi.h"

#include <QStringList>

namespace {

bool isText(RegisterField::Kind kind)
{
    return kind == RegisterField::Kind::Text || kind == RegisterField::Kind::TrimmedText;
}

bool isCode(RegisterField::Kind kind)
{
    return kind == RegisterField::Kind::Code || kind == RegisterField::Kind::Element;
}

} // namespace

RegisterLine::RegisterLine(const BudgetRegister &budgetRegister, Part part, PadFindingSink findings)
    : m_register(budgetRegister)
    , m_part(part)
    , m_findings(std::move(findings))
{ }

void RegisterLine::format(const PadRow &row, QString &line)
{
    LineFields fields(line);
    const int lastCode = codeFieldCount(m_register);
    qsizetype codeStart = 0;
    for (int column = 0; column < int(m_register.fields.size()); ++column) {
        // Field 0 is the year; the code span starts after it, at the line's length just before
        // field 1 is written.
        if (column == 1)
            codeStart = line.size();
        const RegisterField &field = m_register.fields.at(column);
        if (isText(field.kind))
            fields.text(valueOf(row, column), field.width);
        else if (field.kind == RegisterField::Kind::Element && m_part == Part::Register)
            fields.element(field.name, valueOf(row, column));
        else
            fields.code(field.name, valueOf(row, column), field.width);
        // lastCode counts the code fields after the year, which is also the index of the last one:
        // for fields year, code, code, text it is 2, so after column 2 the text of columns 1 and 2
        // is stored.
        if (column == lastCode)
            m_codes.insert(line.mid(codeStart));
    }
    if (fields.hasCuts() && m_findings) {
        const QString &file = PadFileItems::info(m_register.item).text;
        m_findings(fields.cutFinding(m_register.findingCode, file,
                                     file + QStringLiteral(": ") + keyOf(row)));
    }
}

QStringList RegisterLine::codeFields(const BudgetRegister &budgetRegister,
                                     const QStringList &values)
{
    QStringList written;
    // values[0] goes to field 1, after the year, so values may hold at most fields.size() - 1
    // entries. Each value is written into its own string; joined, they equal what format stores in
    // m_codes.
    for (int column = 1; column <= int(values.size()); ++column) {
        const RegisterField &field = budgetRegister.fields.at(column);
        QString text;
        LineFields fields(text);
        if (field.kind == RegisterField::Kind::Element)
            fields.element(field.name, values.at(column - 1));
        else
            fields.code(field.name, values.at(column - 1), field.width);
        written << text;
    }
    return written;
}

int RegisterLine::codeFieldCount(const BudgetRegister &budgetRegister)
{
    int count = 0;
    // Counts the unbroken run of Code and Element fields from field 1, stopping at the first field
    // of another kind or at the end.
    while (1 + count < int(budgetRegister.fields.size())
           && isCode(budgetRegister.fields.at(1 + count).kind))
        ++count;
    return count;
}

QString RegisterLine::valueOf(const PadRow &row, int column) const
{
    const QString value = row.text(column);
    switch (m_register.fields.at(column).kind) {
    case RegisterField::Kind::TrimmedText:
        return Delphi::Trim(value);
    case RegisterField::Kind::ElementLevel:
        // In the register part the column holds the 14-digit element code, turned into its level;
        // a code-list row already holds the level.
        return m_part == Part::Register ? ElementLevel::NivelRubrica(value) : value;
    case RegisterField::Kind::Code:
    case RegisterField::Kind::Element:
    case RegisterField::Kind::Text:
        break;
    }
    return value;
}

QString RegisterLine::keyOf(const PadRow &row) const
{
    QStringList key;
    for (int column = 0; column < int(m_register.fields.size()); ++column) {
        const RegisterField::Kind kind = m_register.fields.at(column).kind;
        // The key is the raw row values, not the padded fields, of the leading Code and Element
        // fields from column 0, joined by "/"; it stops at the first field of another kind.
        if (kind != RegisterField::Kind::Code && kind != RegisterField::Kind::Element)
            break;
        key << row.text(column);
    }
    return key.join(u'/');
}
