/*
 * Measures peak memory per file by starting this same program as child processes. It runs once per
 * item with --files set to that item, then once with all the items joined by commas. From each
 * child's standard output it reads the "peak resident memory ... MiB" line and prints a table row.
 * sharedArguments removes --peak-per-file and any --files, so that each child makes one plain run
 * of just the items it is given.
 */
#include "PeakPerFile.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>

namespace {

const QString peakOption = QStringLiteral("--peak-per-file");
const QString filesOption = QStringLiteral("--files");

void printPeak(const QString &name, const std::optional<double> &peak)
{
    if (peak)
        std::printf("%-16s %10.1f\n", qPrintable(name), *peak);
    else
        std::printf("%-16s %10s\n", qPrintable(name), "failed");
    std::fflush(stdout);
}

} // namespace

PeakPerFile::PeakPerFile(QStringList arguments, QStringList items)
    : m_arguments(std::move(arguments))
    , m_items(std::move(items))
{ }

QStringList PeakPerFile::sharedArguments(const QStringList &arguments)
{
    QStringList shared;
    // Starts at 1 to skip the program's path.
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        const QString &argument = arguments.at(at);
        // With "--files EMPENHO" the value is a separate argument and is skipped too;
        // "--files=..." is a single argument and is dropped whole. For example, [prog, --output,
        // /o, --files, X, --peak-per-file] gives [--output, /o].
        if (argument == filesOption)
            ++at;
        else if (argument != peakOption && !argument.startsWith(filesOption + u'='))
            shared.append(argument);
    }
    return shared;
}

int PeakPerFile::run() const
{
    std::printf("%-16s %10s\n", "run", "peak MiB");
    std::optional<double> largest;
    QString largestItem;
    bool allTold = true;
    for (const QString &item : m_items) {
        const std::optional<double> peak = peakOf({item});
        printPeak(item, peak);
        allTold = allTold && peak.has_value();
        // The strict > keeps the first item on ties.
        if (peak && (!largest || *peak > *largest)) {
            largest = peak;
            largestItem = item;
        }
    }
    const std::optional<double> whole = peakOf(m_items);
    printPeak(QStringLiteral("whole run"), whole);
    // The summary line needs both the whole run's peak and at least one single-file peak; without
    // either, the status is 1.
    if (!whole || !largest)
        return 1;
    std::printf("Whole run %.1f MiB, largest single file %s %.1f MiB: %+.1f MiB\n", *whole,
                qPrintable(largestItem), *largest, *whole - *largest);
    // The summary is printed even when some single run failed, but the status is then 1.
    return allTold ? 0 : 1;
}

std::optional<double> PeakPerFile::peakOf(const QStringList &items) const
{
    QProcess run;
    // The child's error output goes straight to this process's, while its standard output is
    // captured to find the peak line.
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(),
              m_arguments + QStringList {filesOption, items.join(u',')});
    // -1 waits with no time limit. A crash gives nothing, and the exit code is not looked at.
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    static const QRegularExpression told(QStringLiteral("peak resident memory ([0-9.]+) MiB"));
    const QRegularExpressionMatch match
            = told.match(QString::fromUtf8(run.readAllStandardOutput()));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble();
}
