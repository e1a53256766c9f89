#pragma once

#include <QString>

#include <span>

// The level of a hierarchical code read from its tail of zeros: the more of the code's end is
// zeros, the higher in its tree the code stands.
class CodeLevel
{
public:
    // A run of zeros from character first (1-based) to the code's length, and the level of a
    // code that ends in it.
    struct ZeroRun
    {
        int first;
        char level;
    };

    // The level of the first run, in the order given, that the code ends in; fallback when it
    // ends in none. Only the first length characters are looked at, so a shorter code ends in
    // no run.
    static QString of(const QString &code, int length, std::span<const ZeroRun> runs,
                      char fallback);
};
