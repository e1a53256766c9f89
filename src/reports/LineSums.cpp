/*
 * Computes the total rows of a line table. InsereSomas walks a signed formula, lineAmounts sums
 * each referenced code's rows column by column over every record, and writeTotals locates the
 * target row and overwrites its amount columns. The columns are fixed at construction as MES1 to
 * MES12, TOTAL and the extra column, and that order also indexes every totals vector.
 */
#include "LineSums.h"

#include "LineTableMonths.h"

#include "platform/dataset/ClientDataSet.h"
#include "shell/funcoes.h"

#include <optional>
#include <vector>

namespace {

std::optional<int> lineCode(const QString &text)
{
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(code) : std::nullopt;
}

} // namespace

LineSums::LineSums(ClientDataSet &lines, const QString &extraColumn)
    : m_lines(lines)
{
    for (int month = 1; month <= 12; ++month)
        m_columns << LineTableMonths::column(month);
    m_columns << QStringLiteral("TOTAL") << extraColumn;
}

void LineSums::InsereSomas(const QString &codigo, const QString &formula)
{
    // The filter is dropped first so that RecordCount and Locate cover every row, not only those
    // kept by an earlier filter.
    m_lines.SetFiltered(false);
    m_lines.SetFilter(nullptr);
    std::vector<double> totals(m_columns.size(), 0.0);
    QString code;
    for (const QChar character : formula) {
        if (character != u'+' && character != u'-') {
            code += character;
            continue;
        }
        const std::vector<double> line = lineAmounts(code);
        const double sign = character == u'+' ? 1.0 : -1.0;
        for (std::size_t i = 0; i < totals.size(); ++i)
            totals[i] += sign * line[i];
        code.clear();
    }
    writeTotals(codigo, totals);
}

// The amounts of the rows of a line code, column by column; 0 for a code without rows.
std::vector<double> LineSums::lineAmounts(const QString &code) const
{
    std::vector<double> amounts(m_columns.size(), 0.0);
    const std::optional<int> wanted = lineCode(code);
    if (!wanted)
        return amounts;
    const int codeField = m_lines.FieldByName(u"CODIGO").Index();
    for (int record = 0; record < m_lines.RecordCount(); ++record) {
        // Every row with the wanted code counts, so duplicate codes add together.
        if (m_lines.RecordValue(record, codeField).toInt64() != *wanted)
            continue;
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            const int field = m_lines.FieldByName(m_columns.at(qsizetype(i))).Index();
            amounts[i] += m_lines.RecordValue(record, field).toDouble();
        }
    }
    return amounts;
}

void LineSums::writeTotals(const QString &codigo, const std::vector<double> &totals)
{
    const std::optional<int> target = lineCode(codigo);
    // Locate moves to the target row, which Edit and Post then overwrite.
    if (!target || !m_lines.Locate(QStringLiteral("CODIGO"), {Value(*target)}))
        return;
    m_lines.Edit();
    for (std::size_t i = 0; i < totals.size(); ++i)
        m_lines.FieldByName(m_columns.at(qsizetype(i))).SetAsFloat(rounded(totals[i]));
    m_lines.Post();
}

double LineSums::rounded(double value)
{
    const double result = Arredonda(value, 2);
    // -0.0 == 0.0 holds, so returning the literal drops the sign.
    return result == 0.0 ? 0.0 : result;
}
