#pragma once

#include <QString>

#include <functional>

namespace RunFailure {

// Runs a headless run and returns its exit status. An error that escapes it, or the end the
// program would make after a fatal error it has shown (a missing database), is said on the error
// output in Portuguese, naming the run ("geração dos arquivos do PAD"), and ends it with status 1
// (or the fatal error's own).
int reported(const QString &run, const std::function<int()> &body);

} // namespace RunFailure
