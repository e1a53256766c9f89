/*
 * Reads the JOIN ... ON clauses of a statement's text into StatementJoins. DepthText tags each
 * character with its parenthesis depth once. of() then uses that depth to bound each clause's
 * select and UNION branch, and to find that select's own FROM, WHERE and GROUP or ORDER BY while
 * ignoring words nested deeper. readEquality picks the alias's column out of the ON condition.
 */
#include "StatementJoins.h"

#include <QRegularExpression>

namespace {

constexpr auto caseless = QRegularExpression::CaseInsensitiveOption;

// The statement's text with the depth of parentheses at each character: an opening parenthesis
// has the depth outside it, what it opens one more, and quoted text the depth of its quote.
class DepthText
{
public:
    explicit DepthText(const QString &sql)
        : m_sql(sql)
        , m_depth(sql.size())
    {
        int current = 0;
        bool quoted = false;
        for (qsizetype at = 0; at < sql.size(); ++at) {
            const QChar c = sql.at(at);
            // A closing parenthesis lowers the depth before the depth is stored, and an opening
            // one raises it after, so both carry the outer depth: in "A (B) C" only B has 1.
            if (c == u'\'')
                quoted = !quoted;
            else if (!quoted && c == u')')
                --current;
            m_depth[at] = current;
            if (!quoted && c == u'(')
                ++current;
        }
    }

    // The select that holds the position: from after its opening parenthesis (or the start) to
    // its closing one (or the end).
    std::pair<qsizetype, qsizetype> enclosing(qsizetype at) const
    {
        const int depth = m_depth.at(at);
        qsizetype start = at;
        // Deeper subqueries are taken in, and the select's own parentheses, one level lower, stop
        // the walk, so "(SELECT ... JOIN ...)" gives the range between them.
        while (start > 0 && m_depth.at(start - 1) >= depth)
            --start;
        qsizetype end = at;
        while (end < m_sql.size() && m_depth.at(end) >= depth)
            ++end;
        return {start, end};
    }

    // The positions in [start, end) where the pattern matches at the given depth.
    QList<qsizetype> matches(const QRegularExpression &pattern, qsizetype start, qsizetype end,
                             int depth) const
    {
        QList<qsizetype> found;
        // Cutting the text at end keeps matches inside the range, and matches at another depth, as
        // in nested subqueries, are dropped.
        auto match = pattern.globalMatch(m_sql.left(end), start);
        while (match.hasNext()) {
            const qsizetype at = match.next().capturedStart();
            if (m_depth.at(at) == depth)
                found << at;
        }
        return found;
    }

    // The first such position, or end.
    qsizetype first(const QRegularExpression &pattern, qsizetype start, qsizetype end,
                    int depth) const
    {
        const QList<qsizetype> found = matches(pattern, start, end, depth);
        return found.isEmpty() ? end : found.first();
    }

    int depthAt(qsizetype at) const { return m_depth.at(at); }

private:
    // Only a reference, so the DepthText must not outlive the string it was built from.
    const QString &m_sql;
    QList<int> m_depth;
};

// The branch of a UNION in [start, end) that holds the position.
std::pair<qsizetype, qsizetype> unionBranch(const DepthText &text, qsizetype at, qsizetype start,
                                            qsizetype end)
{
    static const QRegularExpression unionWord(QStringLiteral("\\bUNION\\b"), caseless);
    for (const qsizetype word : text.matches(unionWord, start, end, text.depthAt(at))) {
        // A UNION before the position moves the start past its 5 letters, and the first UNION
        // after the position ends the branch.
        if (word < at)
            start = word + 5;
        else
            return {start, word};
    }
    return {start, end};
}

// The equality of the ON condition between a column of the alias and another alias's column.
void readEquality(StatementJoin &join, const QString &condition)
{
    static const QRegularExpression equality(
            QStringLiteral("\\b(\\w+)\\.(\\w+)(?:\\s*\\+\\s*0)?\\s*=\\s*(\\w+)\\.(\\w+)"));
    auto match = equality.globalMatch(condition.toUpper());
    while (match.hasNext()) {
        const QRegularExpressionMatch found = match.next();
        // The first equality that pairs the alias with a different alias wins: "D.ID + 0 =
        // E.DESPES" for alias E gives column DESPES and other "D.ID". Both sides are upper case,
        // as of() makes the alias.
        for (const int side : {1, 3}) {
            const int other = side == 1 ? 3 : 1;
            if (found.captured(side) == join.alias && found.captured(other) != join.alias) {
                join.column = found.captured(side + 1);
                join.other = found.captured(other) + u'.' + found.captured(other + 1);
                return;
            }
        }
    }
}

} // namespace

QString StatementJoin::firstJoinedKey() const
{
    const QString key = alias + u'.' + column;
    return QStringLiteral("SELECT FIRST 1 %1 %2 WHERE %1 IS NOT NULL").arg(key, from)
           + (where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where));
}

QList<StatementJoin> StatementJoin::of(const QString &sql)
{
    // The lookahead keeps "JOIN T ON" from reading ON as an alias, and a missing alias becomes the
    // table name.
    static const QRegularExpression joinClause(
            QStringLiteral("\\bJOIN\\s+(\\w+)(?:\\s+(?:AS\\s+)?(?!ON\\b)(\\w+))?\\s+ON\\b"),
            caseless);
    static const QRegularExpression fromWord(QStringLiteral("\\bFROM\\b"), caseless);
    static const QRegularExpression whereWord(QStringLiteral("\\bWHERE\\b"), caseless);
    static const QRegularExpression groupOrOrder(QStringLiteral("\\b(GROUP|ORDER)\\s+BY\\b"),
                                                 caseless);
    static const QRegularExpression conditionEnd(
            QStringLiteral("\\b(JOIN|LEFT|RIGHT|FULL|INNER|CROSS|WHERE|GROUP|ORDER)\\b"), caseless);
    const DepthText text(sql);
    QList<StatementJoin> joins;
    auto match = joinClause.globalMatch(sql);
    while (match.hasNext()) {
        const QRegularExpressionMatch clause = match.next();
        const qsizetype at = clause.capturedStart();
        const int depth = text.depthAt(at);
        const auto [selectStart, selectEnd] = text.enclosing(at);
        const auto [start, end] = unionBranch(text, at, selectStart, selectEnd);
        // The first FROM at the JOIN's depth in its branch is the select's own, and the GROUP or
        // ORDER BY after it, or the branch end, closes both FROM and WHERE.
        const qsizetype from = text.first(fromWord, start, end, depth);
        const qsizetype tail = text.first(groupOrOrder, from, end, depth);
        StatementJoin join;
        join.table = clause.captured(1).toUpper();
        join.alias = clause.captured(2).isEmpty() ? join.table : clause.captured(2).toUpper();
        const qsizetype where = text.first(whereWord, from, tail, depth);
        join.from = sql.mid(from, where - from);
        // Without a WHERE, where equals tail and FROM runs to tail; without a FROM, every bound is
        // end and both texts are empty.
        join.where = where == tail ? QString() : sql.mid(where + 5, tail - where - 5);
        // The condition ends at the next join, WHERE, GROUP or ORDER word at the same depth.
        const qsizetype conditionStart = clause.capturedEnd();
        readEquality(join,
                     sql.mid(conditionStart, text.first(conditionEnd, conditionStart, end, depth)
                                                     - conditionStart));
        joins << join;
    }
    return joins;
}
