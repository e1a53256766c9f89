#include "platform/db/NamedStatement.h"

namespace {

bool isNameCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == QLatin1Char('_')
           || character == QLatin1Char('$');
}

// The last value given for the name; null when there is none.
Value valueOf(const std::vector<std::pair<QString, Value>> &params, QStringView name)
{
    Value value;
    for (const auto &[paramName, paramValue] : params) {
        if (QStringView(paramName).compare(name, Qt::CaseInsensitive) == 0)
            value = paramValue;
    }
    return value;
}

} // namespace

void NamedStatement::setParam(const QString &name, const Value &value)
{
    for (auto &[paramName, paramValue] : params) {
        if (paramName.compare(name, Qt::CaseInsensitive) == 0) {
            paramValue = value;
            return;
        }
    }
    params.emplace_back(name, value);
}

PositionalStatement NamedStatement::positional() const
{
    PositionalStatement statement;
    statement.sql.reserve(sql.size());
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar character = sql.at(i);
        if (!quote.isNull()) {
            quote = character == quote ? QChar() : quote;
        } else if (character == QLatin1Char('\'') || character == QLatin1Char('"')) {
            quote = character;
        } else if (character == QLatin1Char(':') && i + 1 < sql.size()
                   && isNameCharacter(sql.at(i + 1))) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNameCharacter(sql.at(end)))
                ++end;
            statement.values.push_back(valueOf(params, QStringView(sql).mid(i + 1, end - i - 1)));
            statement.sql += QLatin1Char('?');
            i = end - 1;
            continue;
        }
        statement.sql += character;
    }
    return statement;
}
