#pragma once

#include <QString>

#include <vector>

struct ConnectionParameters;
struct NamedStatement;

// The CPU seconds isql-fb takes to run a file's statements on the same database, their
// parameters written as literals and their rows printed to nowhere: the least of a few runs of
// the statements less the least of as many runs that only attach and read one row, so that the
// engine's attach is not counted. Negative when isql-fb could not run.
class IsqlFloor
{
public:
    explicit IsqlFloor(const ConnectionParameters &parameters);

    double cpuSeconds(const std::vector<NamedStatement> &statements) const;
    // The statement's SQL with each parameter as a literal of its value.
    static QString withLiterals(const NamedStatement &statement);

private:
    double leastCpu(const QString &script) const;
    double scriptCpu(const QString &script) const;

    QString m_database;
    QString m_user;
    QString m_characterSet;
    mutable double m_attachCpu = -1;
};
