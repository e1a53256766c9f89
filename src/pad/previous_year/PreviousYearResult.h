#pragma once

#include <QString>

// What a check or load of previous-year data answers (vRetorno): whether it passed, and the
// message to show the user when it did not.
struct PreviousYearResult
{
    bool ok = true;
    QString message;
    // The period (month or part of the year) the message names first, when it names one.
    int period = -1;

    static PreviousYearResult success() { return {}; }
    static PreviousYearResult failure(const QString &message) { return {false, message}; }
};
