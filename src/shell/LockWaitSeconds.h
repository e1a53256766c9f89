#pragma once

#include <QString>

#include <optional>

// The seconds a write waits for a record another user holds, set by key TEMPO_ESPERA_REGISTRO of
// section KOVAL of KOVALPARAM.INI: a whole number of seconds from 1 to ceiling, blanks around it
// allowed. Without the key the wait is the default; any other value is named once in the log and
// the default is used instead.
namespace LockWaitSeconds {

inline constexpr int defaultSeconds = 10;
// A wait the clerk sits through on a dialog: a few minutes at most.
inline constexpr int ceiling = 300;

// The seconds the setting's text stands for; none when it is out of range.
std::optional<int> parse(const QString &text);

// Read at each wait, so that a changed setting holds from the next write on; a file that cannot
// be read leaves the default.
int read();

} // namespace LockWaitSeconds
