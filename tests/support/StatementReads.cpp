/*
 * Reads which tables and columns an SQL statement touches, by regular expressions on an
 * upper-cased copy whose quoted texts are blanked. readSources maps aliases to tables and collects
 * every alias.column reference; readSelectLists splits each select list into items and ties each
 * reference to the item names it feeds, noting when every use of it in that item sits under a
 * default (a COALESCE before a literal last argument, or the condition of a CASE whose ELSE is a
 * literal); readBareReferences collects references outside COALESCE defaults.
 */
#include "StatementReads.h"

#include <QRegularExpression>

namespace {

// Words that follow a table name in a FROM or JOIN clause and are no alias.
const QSet<QString> keywords
        = {"ON",    "WHERE", "INNER", "LEFT",  "RIGHT", "FULL", "JOIN",   "GROUP",  "ORDER",
           "UNION", "AS",    "CROSS", "OUTER", "ROWS",  "PLAN", "HAVING", "NATURAL"};

// The statement with its quoted texts blanked, so that no text is read as a name.
QString withoutLiterals(const QString &sql)
{
    QString result = sql;
    bool quoted = false;
    for (QChar &character : result) {
        // Quote characters stay and only the text between them is blanked, so the length and
        // positions are kept; a doubled quote toggles twice, so 'it''s' is blanked whole.
        if (character == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            character = u' ';
    }
    // Upper-casing lets every pattern and the keyword set be written in capitals only.
    return result.toUpper();
}

// Splits at the commas outside parentheses.
QStringList topLevelItems(QStringView list)
{
    QStringList items;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar character = list.at(i);
        if (character == u'(')
            ++depth;
        else if (character == u')')
            --depth;
        else if (character == u',' && depth == 0) {
            items << list.mid(start, i - start).toString();
            start = i + 1;
        }
    }
    // The text after the last comma is always added, so an empty list yields one empty item.
    items << list.mid(start).toString();
    return items;
}

bool isWordAt(const QString &sql, qsizetype at, QStringView word)
{
    const auto isNamePart = [](QChar character) {
        return character.isLetterOrNumber() || character == u'_';
    };
    // The word must be bounded by non-name characters on both sides, so FROM is not found inside
    // FROMDATE or X_FROM.
    return QStringView(sql).mid(at, word.size()) == word && (at == 0 || !isNamePart(sql.at(at - 1)))
           && (at + word.size() >= sql.size() || !isNamePart(sql.at(at + word.size())));
}

// The end of the select list that starts at `from`: the FROM at its own depth.
qsizetype selectListEnd(const QString &sql, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < sql.size(); ++i) {
        const QChar character = sql.at(i);
        if (character == u'(')
            ++depth;
        else if (character == u')' && --depth < 0)
            return i;
        else if (depth == 0 && isWordAt(sql, i, u"FROM"))
            return i;
    }
    return sql.size();
}

// The spans of the COALESCE(...) calls whose last argument is a literal (a quoted text or a
// number) or a column that stands for the null (a register's own value): the arguments before
// it.
QList<std::pair<qsizetype, qsizetype>> defaultedSpans(const QString &item)
{
    static const QRegularExpression coalesce(QStringLiteral("\\bCOALESCE\\s*\\("));
    static const QRegularExpression literal(
            QStringLiteral("^\\s*('[^']*'|[0-9.]+|[A-Z_][A-Z0-9_]*\\.[A-Z_][A-Z0-9_$]*)\\s*$"));
    QList<std::pair<qsizetype, qsizetype>> spans;
    for (const QRegularExpressionMatch &match : coalesce.globalMatch(item)) {
        // open lies just after the call's own "(", which is why depth starts at 1.
        const qsizetype open = match.capturedEnd();
        int depth = 1;
        qsizetype lastComma = -1;
        qsizetype close = open;
        // The loop stops one past the matching ")", so close - 1 is its position; for
        // COALESCE(A.X, 0) the last argument is " 0" and the span covers A.X.
        for (; close < item.size() && depth > 0; ++close) {
            const QChar character = item.at(close);
            if (character == u'(')
                ++depth;
            else if (character == u')')
                --depth;
            else if (character == u',' && depth == 1)
                lastComma = close;
        }
        // A call with a single argument has no default to fall back on.
        if (lastComma < 0)
            continue;
        const QString last = item.mid(lastComma + 1, close - 1 - (lastComma + 1));
        if (literal.match(last).hasMatch())
            spans.append({open, lastComma});
    }
    return spans;
}

// The words CASE, WHEN, THEN, ELSE and END of the CASE expression that starts at `start`, at its
// own depth, with their positions; the END last.
QList<std::pair<QString, qsizetype>> caseWords(const QString &item, qsizetype start)
{
    static const QRegularExpression word(QStringLiteral("\\b(CASE|WHEN|THEN|ELSE|END)\\b|[()]"));
    QList<std::pair<QString, qsizetype>> words;
    int depth = 0;
    int nesting = 0;
    for (const QRegularExpressionMatch &match : word.globalMatch(item, start)) {
        const QString found = match.captured(0);
        if (found == u"(" || found == u")") {
            depth += found == u"(" ? 1 : -1;
            continue;
        }
        if (depth != 0)
            continue;
        // nesting counts CASE levels: an inner CASE and its END are skipped, its END only bringing
        // nesting back to 1, and the outer END is recorded before the loop stops.
        if (found == u"CASE" && ++nesting > 1)
            continue;
        if (found == u"END" && --nesting > 0)
            continue;
        if (nesting == 1 || found == u"END")
            words.append({found, match.capturedStart()});
        if (nesting == 0)
            break;
    }
    return words;
}

// The spans of the conditions (its operand and each WHEN test) of the CASE expressions whose
// ELSE is a literal: a null there yields one of the literal results.
QList<std::pair<qsizetype, qsizetype>> caseConditionSpans(const QString &item)
{
    static const QRegularExpression caseWord(QStringLiteral("\\bCASE\\b"));
    static const QRegularExpression literal(QStringLiteral("^\\s*('[^']*'|[0-9.]+)\\s*$"));
    QList<std::pair<qsizetype, qsizetype>> spans;
    for (const QRegularExpressionMatch &match : caseWord.globalMatch(item)) {
        const QList<std::pair<QString, qsizetype>> words = caseWords(item, match.capturedStart());
        // A CASE whose END was not found at its own depth is skipped.
        if (words.size() < 2 || words.constLast().first != u"END")
            continue;
        const auto &elseWord = words.at(words.size() - 2);
        // Four past ELSE's start is just past the word; the text from there up to END must be a
        // quoted text or a number.
        const qsizetype elseEnd = elseWord.second + 4;
        if (elseWord.first != u"ELSE"
            || !literal.match(item.mid(elseEnd, words.constLast().second - elseEnd)).hasMatch())
            continue;
        // Each CASE or WHEN span runs to the next recorded word: for CASE A.X WHEN 1 THEN 'a' ELSE
        // 'b' END, CASE to WHEN covers A.X and WHEN to THEN covers 1.
        for (qsizetype i = 0; i + 1 < words.size(); ++i) {
            if (words.at(i).first == u"CASE" || words.at(i).first == u"WHEN")
                spans.append({words.at(i).second, words.at(i + 1).second});
        }
    }
    return spans;
}

} // namespace

StatementReads::StatementReads(const QString &sql)
{
    // All three readers see the same blanked, upper-cased text, so the span positions they compute
    // agree with the matches.
    const QString text = withoutLiterals(sql);
    readSources(text);
    readSelectLists(text);
    readBareReferences(text);
}

void StatementReads::readBareReferences(const QString &sql)
{
    static const QRegularExpression reference(
            QStringLiteral("\\b([A-Z_][A-Z0-9_]*)\\.([A-Z_][A-Z0-9_$]*)\\b"));
    // Only COALESCE defaults are spans here, over the whole statement; CASE conditions count only
    // within select items.
    const QList<std::pair<qsizetype, qsizetype>> defaulted = defaultedSpans(sql);
    for (const QRegularExpressionMatch &match : reference.globalMatch(sql)) {
        bool inside = false;
        for (const auto &[start, end] : defaulted)
            inside = inside || (match.capturedStart() >= start && match.capturedEnd() <= end);
        if (!inside)
            m_bareReferences.insert(match.captured(1) + u'.' + match.captured(2));
    }
}

void StatementReads::readSources(const QString &sql)
{
    static const QRegularExpression source(QStringLiteral(
            "\\b(FROM|JOIN)\\s+([A-Z_][A-Z0-9_$]*)(?:\\s+(?:AS\\s+)?([A-Z_][A-Z0-9_]*))?"));
    for (const QRegularExpressionMatch &match : source.globalMatch(sql)) {
        const QString table = match.captured(2);
        QString alias = match.captured(3);
        // A following keyword such as WHERE or JOIN is no alias: "FROM T A JOIN U ON" gives A and
        // T for T, and U for U.
        if (alias.isEmpty() || keywords.contains(alias))
            alias = table;
        m_tables.insert(alias, table);
        // The table's own name is accepted as a qualifier beside its alias.
        if (alias != table)
            m_tables.insert(table, table);
        if (match.captured(1) == u"JOIN")
            m_joined.insert(table);
    }
    static const QRegularExpression reference(
            QStringLiteral("\\b([A-Z_][A-Z0-9_]*)\\.([A-Z_][A-Z0-9_$]*)\\b"));
    for (const QRegularExpressionMatch &match : reference.globalMatch(sql))
        m_references.insert(match.captured(1) + u'.' + match.captured(2));
}

void StatementReads::readSelectLists(const QString &sql)
{
    // DISTINCT is consumed so that it does not become part of the first item.
    static const QRegularExpression select(QStringLiteral("\\bSELECT\\b(\\s+DISTINCT\\b)?"));
    for (const QRegularExpressionMatch &match : select.globalMatch(sql)) {
        const qsizetype start = match.capturedEnd();
        const qsizetype end = selectListEnd(sql, start);
        for (const QString &item : topLevelItems(QStringView(sql).mid(start, end - start)))
            readItem(item.trimmed());
    }
}

// The item's name: its alias (after AS or the last word after a closing expression), else the
// column it reads.
void StatementReads::readItem(const QString &item)
{
    static const QRegularExpression named(
            QStringLiteral("(?:\\bAS\\s+|[\\s)])([A-Z_][A-Z0-9_]*)$"));
    static const QRegularExpression plain(
            QStringLiteral("^(?:[A-Z_][A-Z0-9_]*\\.)?([A-Z_][A-Z0-9_$]*)$"));
    QString name;
    // A bare, optionally qualified column names the item after itself ("A.X" gives X); otherwise
    // the last word after AS, a space or ")" is the name ("COALESCE(A.X, 0) TOTAL" gives TOTAL);
    // an item like "A.X + 1" has neither and is skipped.
    if (const QRegularExpressionMatch match = plain.match(item); match.hasMatch())
        name = match.captured(1);
    else if (const QRegularExpressionMatch alias = named.match(item); alias.hasMatch())
        name = alias.captured(1);
    if (name.isEmpty())
        return;
    static const QRegularExpression reference(
            QStringLiteral("\\b([A-Z_][A-Z0-9_]*)\\.([A-Z_][A-Z0-9_$]*)\\b"));
    const QList<std::pair<qsizetype, qsizetype>> defaulted
            = defaultedSpans(item) + caseConditionSpans(item);
    QMap<QString, bool> allDefaulted;
    for (const QRegularExpressionMatch &match : reference.globalMatch(item)) {
        const QString found = match.captured(1) + u'.' + match.captured(2);
        bool inside = false;
        for (const auto &[start, end] : defaulted)
            inside = inside || (match.capturedStart() >= start && match.capturedEnd() <= end);
        // The flag starts true and is anded, so a single use outside every span clears it: in
        // "COALESCE(A.X, 0) + A.X TOTAL" A.X is not defaulted.
        allDefaulted[found] = allDefaulted.value(found, true) && inside;
    }
    for (auto found = allDefaulted.cbegin(); found != allDefaulted.cend(); ++found) {
        // Each reference in the item is tied to the item's name; a defaulted one is also recorded
        // as "A.X@TOTAL".
        m_itemNames.insert(found.key(), name);
        if (found.value())
            m_defaulted.insert(found.key() + u'@' + name);
    }
}
