#pragma once

#include "reports/StoredStatement.h"

#include <QString>

#include <optional>
#include <vector>

class QCommandLineParser;
class ReportFiles;
class RunInterruption;
class Tdm;

// A report module that computes a month and stores it in the year's database before it prints
// the stored rows, as the headless report run offers it: the option that chooses it, with the
// month as its value, and what it stores. The run chooses a storing module only through this
// list, so a module that stores is run, and tested, by being listed here.
struct StoringModule
{
    // What a run of the module is given.
    struct Run
    {
        Tdm &dm;
        // The month chosen, two digits.
        QString mes;
        // The module's other options (--scope, --layout...).
        const QCommandLineParser &parser;
        ReportFiles &files;
        const RunInterruption &interruption;
    };

    // A name for the module in tests and on the error output.
    const char *name;
    // The option that chooses the module ("rgf1-modulo" for --rgf1-modulo MM).
    const char *option;
    const char *description;
    // What the module stores: the table and how a wait on its rows names them.
    const StoredStatement::Kind &(*stored)();
    // 0 when the month was stored and printed.
    int (*run)(const Run &run);
};

namespace StoringModules {

const std::vector<StoringModule> &all();

// The module the command line chose, if any.
const StoringModule *chosen(const QCommandLineParser &parser);

// The month given to the module's option as two digits, or nothing after saying on the error
// output that it is no month.
std::optional<QString> month(const StoringModule &module, const QCommandLineParser &parser);

} // namespace StoringModules
