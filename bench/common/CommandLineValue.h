#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

// The values of a headless run's command line that only some texts make: a wrong one is said on
// the error output in Portuguese, naming the option, the value given and what is accepted.
namespace CommandLineValue {

// The month given to the option (--month unless named), 1 to 12.
std::optional<int> month(const QString &text, const QString &option = QStringLiteral("month"));

// The names of a comma-separated list, each one of accepted, compared without regard to case
// and given back as accepted spells them.
std::optional<QStringList> names(const QString &option, const QString &list,
                                 const QStringList &accepted);

// The options a run cannot do without, given as "--name" texts, said when any is missing.
bool present(const QStringList &missing);

void sayWrong(const QString &message);

// The option's value, or the default when it was not given.
QString valueOr(const QCommandLineParser &parser, const char *name, const char *byDefault);

} // namespace CommandLineValue
