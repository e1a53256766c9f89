#pragma once

#include <QString>

// The error translator's answer to a save whose record another user changed (or deleted) after
// the screen read it: the dataset's apply stores nothing of that save.
namespace RecordChanged {

QString text();

} // namespace RecordChanged
