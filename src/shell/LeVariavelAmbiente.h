#pragma once

#include <QString>

// The value of the process environment variable Nome; empty when it is missing or empty.
QString LeVariavelAmbiente(const QString &Nome);
