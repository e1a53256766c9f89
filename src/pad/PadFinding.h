#pragma once

#include <QString>

#include <functional>

// A finding of a writer for the run's error log: code, kind and identifier of the object at
// fault, what is wrong and how to correct it.
struct PadFinding
{
    QString code;
    QString type;
    QString id;
    QString error;
    QString solution;
};

using PadFindingSink = std::function<void(const PadFinding &finding)>;
