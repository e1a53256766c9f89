/*
 * Measures the CPU an isql-fb child process takes to run given statements. The statements are
 * rewritten with literal values, joined into one script and run several times. The result is the
 * least child CPU time less a cached baseline for a run that only attaches.
 */
#include "IsqlFloor.h"

#include "platform/db/ConnectionParameters.h"
#include "platform/db/NamedStatement.h"
#include "platform/text/Windows1252.h"

#include <QDate>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <limits>

namespace {

// Each script runs this many times, and the least time is kept.
constexpr int runs = 3;

QString literal(const Value &value)
{
    switch (value.type()) {
    case Value::Type::Null:
        return QStringLiteral("NULL");
    case Value::Type::Date:
        return QStringLiteral("DATE '%1'").arg(value.toDate().toString(Qt::ISODate));
    case Value::Type::DateTime:
        return QStringLiteral("TIMESTAMP '%1'")
                .arg(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case Value::Type::String:
    case Value::Type::Bytes: {
        QString text = value.toString();
        // Quotes inside the text are doubled: O'Brien becomes 'O''Brien'.
        return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    default:
        return value.toString();
    }
}

double childrenCpuSeconds()
{
    rusage usage {};
    // RUSAGE_CHILDREN covers only children that have ended and been waited for, so it is read
    // before and after a whole isql run.
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

IsqlFloor::IsqlFloor(const ConnectionParameters &parameters)
    : m_database(parameters.database)
    , m_user(parameters.user.isEmpty() ? QStringLiteral("SYSDBA") : parameters.user)
    , m_characterSet(parameters.characterSet)
{ }

QString IsqlFloor::withLiterals(const NamedStatement &statement)
{
    const PositionalStatement positional = statement.positional();
    QString sql;
    bool quoted = false;
    std::size_t next = 0;
    for (const QChar character : positional.sql) {
        if (character == u'\'')
            quoted = !quoted;
        // A ? inside a quoted string stays as text. A doubled '' toggles the flag twice, leaving
        // it unchanged. Placeholders beyond the last value are kept as they are.
        if (character == u'?' && !quoted && next < positional.values.size())
            sql += literal(positional.values.at(next++));
        else
            sql += character;
    }
    return sql;
}

double IsqlFloor::cpuSeconds(const std::vector<NamedStatement> &statements) const
{
    if (m_attachCpu < 0)
        m_attachCpu = leastCpu(QStringLiteral("SELECT 1 FROM RDB$DATABASE;\n"));
    QString script;
    for (const NamedStatement &statement : statements)
        script += withLiterals(statement) + QStringLiteral(";\n");
    const double cpu = leastCpu(script);
    if (cpu < 0 || m_attachCpu < 0)
        return -1;
    // For example, a least of 0.48 s for the statements and 0.10 s for the attach gives 0.38 s. If
    // the statements come out cheaper than the attach, the result is 0, not a negative that would
    // read as failure.
    return std::max(0.0, cpu - m_attachCpu);
}

double IsqlFloor::leastCpu(const QString &script) const
{
    double least = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        const double cpu = scriptCpu(script);
        // A single failed run fails the whole measure.
        if (cpu < 0)
            return -1;
        least = std::min(least, cpu);
    }
    return least;
}

double IsqlFloor::scriptCpu(const QString &script) const
{
    QStringList arguments {QStringLiteral("-q"), QStringLiteral("-user"), m_user};
    if (!m_characterSet.isEmpty())
        arguments << QStringLiteral("-ch") << m_characterSet;
    arguments << m_database;
    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    isql.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double before = childrenCpuSeconds();
    isql.start(QStringLiteral("isql-fb"), arguments);
    if (!isql.waitForStarted())
        return -1;
    // UTF-8 is sent only for a UTF8 character set. Windows-1252 is used otherwise, including when
    // no character set is set.
    const QByteArray input = m_characterSet.compare(u"UTF8", Qt::CaseInsensitive) == 0
                                     ? script.toUtf8()
                                     : Windows1252::encode(script);
    isql.write(input + "\nQUIT;\n");
    isql.closeWriteChannel();
    // Waits with no time limit, and a non-zero isql exit counts as failure.
    if (!isql.waitForFinished(-1) || isql.exitCode() != 0)
        return -1;
    return childrenCpuSeconds() - before;
}
