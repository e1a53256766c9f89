#pragma once

#include <QString>

// The reason of a failed file operation in Portuguese, from the system's error number, for the
// messages a user reads.
namespace SystemErrorText {

QString describe(int errorNumber);

} // namespace SystemErrorText
