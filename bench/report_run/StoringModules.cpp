/*
 * Lists the modules that store a month before printing, each with its option, description, stored
 * kind and run function, and picks the one the command line chose. Each run function reads its
 * module's other options with defaults and reports through an exit code. month turns the chosen
 * option's value into the two-digit month that a run is given.
 */
#include "StoringModules.h"

#include "CommandLineValue.h"
#include "Rgf1ModuloRun.h"
#include "Rreo3ModuloRun.h"

#include "reports/TDM_RGF_ANEXO1.h"
#include "reports/TDM_RREO_ANEXO3.h"

#include <QCommandLineParser>

namespace {

using CommandLineValue::valueOr;

// Defaults are scope C, no entity and layout S, and --rcl-detalhada is a plain flag; unlike
// runRreo3, no interruption is passed, and the bool of run() becomes 0 or 1.
int runRgf1(const StoringModule::Run &run)
{
    const Rgf1ModuloRun::Options options {
            run.mes, valueOr(run.parser, "scope", "C"), valueOr(run.parser, "entity", ""),
            valueOr(run.parser, "layout", "S"), run.parser.isSet(QStringLiteral("rcl-detalhada"))};
    return Rgf1ModuloRun(run.dm, options, run.files).run() ? 0 : 1;
}

// Layout defaults to N here, the reverse of the RGF module's default.
int runRreo3(const StoringModule::Run &run)
{
    return Rreo3ModuloRun(run.dm, run.mes, valueOr(run.parser, "layout", "N"), run.files,
                          run.interruption)
            .run();
}

} // namespace

const std::vector<StoringModule> &StoringModules::all()
{
    static const std::vector<StoringModule> modules {
            {"Rgf1Modulo", "rgf1-modulo",
             "RGF annex I of a month, stored and printed by its module (--scope, --layout S|N, "
             "--rcl-detalhada).",
             &TDM_RGF_ANEXO1::gravado, &runRgf1},
            {"Rreo3Modulo", "rreo3-modulo",
             "RREO annex III of a month, stored and printed by its module (--layout N|S).",
             &TDM_RREO_ANEXO3::gravado, &runRreo3},
    };
    return modules;
}

const StoringModule *StoringModules::chosen(const QCommandLineParser &parser)
{
    // The list's order decides: when several module options are set, the first one listed wins, so
    // Rgf1Modulo is chosen over Rreo3Modulo.
    for (const StoringModule &module : all()) {
        if (parser.isSet(QString::fromLatin1(module.option)))
            return &module;
    }
    return nullptr;
}

std::optional<QString> StoringModules::month(const StoringModule &module,
                                             const QCommandLineParser &parser)
{
    const QString option = QString::fromLatin1(module.option);
    const std::optional<int> number = CommandLineValue::month(parser.value(option), option);
    if (!number)
        return std::nullopt;
    // Zero-padded to two digits: 3 becomes "03", while 11 stays "11".
    return QStringLiteral("%1").arg(*number, 2, 10, QLatin1Char('0'));
}
