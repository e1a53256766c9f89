#include "platform/db/ScriptRunner.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Splits a script into statements, one pass over its characters.
class ScriptSplitter
{
public:
    explicit ScriptSplitter(const QString &script)
        : m_script(script)
    { }

    QStringList split()
    {
        while (m_position < m_script.size())
            step();
        finishStatement();
        return m_statements;
    }

private:
    void step()
    {
        const QStringView rest = QStringView(m_script).mid(m_position);
        if (rest.startsWith(u"--"))
            skipUntil(u"\n", 0);
        else if (rest.startsWith(u"/*"))
            skipUntil(u"*/", 2);
        else if (rest.front() == u'\'' || rest.front() == u'"')
            copyQuoted(rest.front());
        else if (rest.startsWith(m_terminator)) {
            m_position += m_terminator.size();
            finishStatement();
        } else {
            m_current += m_script.at(m_position++);
        }
    }

    // Skips a comment; the line break that ends a line comment stays.
    void skipUntil(QStringView end, qsizetype endLengthSkipped)
    {
        const qsizetype found = m_script.indexOf(end, m_position + 2);
        m_position = found < 0 ? m_script.size() : found + endLengthSkipped;
        m_current += u' ';
    }

    void copyQuoted(QChar quote)
    {
        const qsizetype closing = m_script.indexOf(quote, m_position + 1);
        const qsizetype end = closing < 0 ? m_script.size() : closing + 1;
        m_current += QStringView(m_script).mid(m_position, end - m_position);
        m_position = end;
    }

    void finishStatement()
    {
        const QString statement = m_current.trimmed();
        m_current.clear();
        if (statement.isEmpty())
            return;
        static const QRegularExpression setTerm(QStringLiteral(R"(^SET\s+TERM\s+(\S+)$)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = setTerm.match(statement);
        if (match.hasMatch())
            m_terminator = match.captured(1);
        else
            m_statements.append(statement);
    }

    const QString &m_script;
    qsizetype m_position = 0;
    QString m_terminator = QStringLiteral(";");
    QString m_current;
    QStringList m_statements;
};

bool isCommit(const QString &statement)
{
    static const QRegularExpression commit(QStringLiteral(R"(^COMMIT(\s+WORK)?$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return commit.match(statement).hasMatch();
}

} // namespace

ScriptRunner::ScriptRunner(Connection &connection)
    : m_connection(connection)
{ }

void ScriptRunner::run(const QString &script)
{
    Query query(m_connection);
    for (const QString &statement : statements(script)) {
        if (isCommit(statement))
            continue;
        query.setSql(statement);
        query.execute();
        query.close();
    }
}

void ScriptRunner::runFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(
                QStringLiteral("Cannot read script %1: %2").arg(path, file.errorString()));
    run(QString::fromUtf8(file.readAll()));
}

QStringList ScriptRunner::statements(const QString &script)
{
    return ScriptSplitter(script).split();
}
