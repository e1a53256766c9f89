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

LineSums::LineSums(const QString &extraColumn)
{
    for (int month = 1; month <= 12; ++month)
        m_columns << LineTableMonths::column(month);
    m_columns << QStringLiteral("TOTAL") << extraColumn;
}

void LineSums::evaluate(ClientDataSet &lines, const QString &codigo, const QString &formula) const
{
    lines.SetFiltered(false);
    lines.SetFilter(nullptr);
    const int codeField = lines.FieldByName(u"CODIGO").Index();
    std::vector<int> columnFields;
    for (const QString &column : m_columns)
        columnFields.push_back(lines.FieldByName(column).Index());

    std::vector<double> totals(m_columns.size(), 0.0);
    QString code;
    for (const QChar character : formula) {
        if (character != u'+' && character != u'-') {
            code += character;
            continue;
        }
        const double sign = character == u'+' ? 1.0 : -1.0;
        if (const std::optional<int> wanted = lineCode(code)) {
            for (int record = 0; record < lines.RecordCount(); ++record) {
                if (lines.RecordValue(record, codeField).toInt64() != *wanted)
                    continue;
                for (std::size_t i = 0; i < columnFields.size(); ++i)
                    totals[i] += sign * lines.RecordValue(record, columnFields[i]).toDouble();
            }
        }
        code.clear();
    }

    const std::optional<int> target = lineCode(codigo);
    if (!target || !lines.Locate(QStringLiteral("CODIGO"), {Value(*target)}))
        return;
    lines.Edit();
    for (std::size_t i = 0; i < columnFields.size(); ++i)
        lines.Fields(columnFields[i]).SetAsFloat(rounded(totals[i]));
    lines.Post();
}

double LineSums::rounded(double value)
{
    const double result = Arredonda(value, 2);
    return result == 0.0 ? 0.0 : result;
}
