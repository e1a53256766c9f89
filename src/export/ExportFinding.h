#pragma once

#include <QString>

#include <functional>
#include <optional>

// The delivered record that a record a file left out belongs to: its table and key (a tender's
// CADLIC and NUMLIC, a contract's CONTRATOS and CODIGO). A run that marks what it delivered
// does not mark it, as the court did not get it whole.
struct ExportLeftOut
{
    QString table;
    QString key;
};

// A finding of a writer for the run's error log: code, the file (or kind) and identifier of the
// object at fault, what is wrong and how to correct it; for a record left out of a file, or
// written without a value it lacks, the delivered record it belongs to.
struct ExportFinding
{
    QString code;
    QString type;
    QString id;
    QString error;
    QString solution;
    std::optional<ExportLeftOut> leftOutOf = std::nullopt;
};

using ExportFindingSink = std::function<void(const ExportFinding &finding)>;
