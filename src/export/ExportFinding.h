#pragma once

#include <QString>

#include <functional>

// A finding of a writer for the run's error log: code, the file (or kind) and identifier of the
// object at fault, what is wrong and how to correct it.
struct ExportFinding
{
    QString code;
    QString type;
    QString id;
    QString error;
    QString solution;
};

using ExportFindingSink = std::function<void(const ExportFinding &finding)>;
