#pragma once

#include <QString>

namespace EntityCodeArgument {

// True when the code given with --entity or --group is a whole number; otherwise says so on the
// error output, naming the option.
bool isNumber(const QString &optionName, const QString &code);

} // namespace EntityCodeArgument
