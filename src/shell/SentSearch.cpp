#include "SentSearch.h"

#include "shell/funcoes.h"

#include "platform/dataset/FieldValue.h"
#include "platform/text/Delphi.h"

#include <algorithm>
#include <optional>

namespace SentSearch {

namespace {

const QString sentDate = QStringLiteral("DTENVIO_TCE");

std::optional<QDate> dateOf(const QString &text)
{
    const QString trimmed = Delphi::Trim(text);
    if (DataVazia(trimmed))
        return std::nullopt;
    return FieldValue::fromText(FieldType::Date, 0, trimmed).toDate();
}

} // namespace

ClientDataSet::Filter allOf(std::vector<Condition> conditions)
{
    return [conditions = std::move(conditions)](const ClientDataSet &row) {
        return std::all_of(conditions.begin(), conditions.end(),
                           [&row](const Condition &condition) { return condition(row); });
    };
}

Condition equals(const QString &field, const QString &text)
{
    return [field, text](const ClientDataSet &row) {
        const Field &value = row.FieldByName(field);
        return !value.IsNull() && value.AsString() == text;
    };
}

Condition contains(const QString &field, const QString &text)
{
    return [field, text = text.toLower()](const ClientDataSet &row) {
        const Field &value = row.FieldByName(field);
        return !value.IsNull() && value.AsString().toLower().contains(text);
    };
}

void addSentDates(std::vector<Condition> &conditions, const QString &from, const QString &to)
{
    if (const auto first = dateOf(from)) {
        conditions.push_back([first = *first](const ClientDataSet &row) {
            const Field &value = row.FieldByName(sentDate);
            return !value.IsNull() && value.AsDate() >= first;
        });
    }
    if (const auto last = dateOf(to)) {
        conditions.push_back([last = *last](const ClientDataSet &row) {
            const Field &value = row.FieldByName(sentDate);
            return !value.IsNull() && value.AsDate() <= last;
        });
    }
}

} // namespace SentSearch
