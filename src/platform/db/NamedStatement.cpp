#include "platform/db/NamedStatement.h"

namespace {

bool isNameCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == QLatin1Char('_')
           || character == QLatin1Char('$');
}

} // namespace

std::pair<QString, std::vector<Value>> NamedStatement::positional() const
{
    QString positionalSql;
    std::vector<Value> values;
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
            const QString name = sql.mid(i + 1, end - i - 1);
            Value value;
            for (const auto &[paramName, paramValue] : params) {
                if (paramName.compare(name, Qt::CaseInsensitive) == 0)
                    value = paramValue;
            }
            values.push_back(value);
            positionalSql += QLatin1Char('?');
            i = end - 1;
            continue;
        }
        positionalSql += character;
    }
    return {positionalSql, values};
}
