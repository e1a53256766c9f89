/*
 * Reads table and column references out of SQL text with regular expressions, without parsing it.
 * The constructor blanks out string literals and upper-cases the text, so matching ignores case
 * and quoted text. readTables then fills the alias multimap, and readColumns resolves each
 * ALIAS.COLUMN through that map, so the two steps must run in that order. For example, "FROM A X
 * JOIN B X" maps X to both A and B, so X.C yields (A, C) and (B, C).
 */
#include "StatementColumns.h"

#include <QRegularExpression>

namespace {

// Words that may follow a table name and are no alias.
const std::set<QString> keywords {
        QStringLiteral("WHERE"), QStringLiteral("INNER"), QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"), QStringLiteral("FULL"),  QStringLiteral("OUTER"),
        QStringLiteral("JOIN"),  QStringLiteral("ON"),    QStringLiteral("GROUP"),
        QStringLiteral("ORDER"), QStringLiteral("UNION"), QStringLiteral("HAVING"),
        QStringLiteral("PLAN"),  QStringLiteral("ROWS"),  QStringLiteral("CROSS"),
        QStringLiteral("AND"),   QStringLiteral("OR"),    QStringLiteral("WITH")};

QString withoutLiterals(const QString &sql)
{
    // Each quoted run becomes '', so words inside literals, such as 'FROM T' or 'A.B', are never
    // read as tables or references.
    static const QRegularExpression literal(QStringLiteral("'[^']*'"));
    QString text = sql;
    return text.replace(literal, QStringLiteral("''"));
}

} // namespace

StatementColumns::StatementColumns(const QString &sql)
{
    const QString text = withoutLiterals(sql).toUpper();
    readTables(text);
    readColumns(text);
}

void StatementColumns::readTables(const QString &text)
{
    // When the word after a table is a keyword such as WHERE, the optional group takes it as the
    // alias; the check below drops it.
    static const QRegularExpression table(QStringLiteral(
            R"(\b(FROM|JOIN)\s+([A-Z_][A-Z0-9_$]*)(?:\s+(?:AS\s+)?([A-Z_][A-Z0-9_$]*))?)"));
    for (const QRegularExpressionMatch &match : table.globalMatch(text)) {
        const QString name = match.captured(2);
        if (keywords.count(name) > 0)
            continue;
        const QString alias = match.captured(3);
        // Each table also maps to itself, so TABLE.COLUMN references resolve too. The multimap
        // keeps duplicate entries; the set of columns removes them.
        m_tablesOfAlias.emplace(name, name);
        if (!alias.isEmpty() && keywords.count(alias) == 0)
            m_tablesOfAlias.emplace(alias, name);
        if (match.captured(1) == u"JOIN")
            m_joined.insert(name);
    }
}

void StatementColumns::readColumns(const QString &text)
{
    static const QRegularExpression reference(
            QStringLiteral(R"(\b([A-Z_][A-Z0-9_$]*)\.([A-Z_][A-Z0-9_$]*)\b)"));
    for (const QRegularExpressionMatch &match : reference.globalMatch(text)) {
        // A prefix that names no table or alias yields no entry.
        const auto [first, last] = m_tablesOfAlias.equal_range(match.captured(1));
        for (auto table = first; table != last; ++table)
            m_columns.emplace(table->second, match.captured(2));
    }
}
