#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Measures what a whole PAD run keeps of its files: runs the headless PAD run once per file
// item, each in a process of its own, then once with all of them, and prints each run's peak
// resident memory and the whole run's against the largest single file's.
class PeakPerFile
{
public:
    // arguments: the run's command line without the program, --peak-per-file and --files;
    // items: the file items to run, in list order.
    PeakPerFile(QStringList arguments, QStringList items);

    // 0 when every run ended with its peak told, 1 otherwise.
    int run() const;

    // The arguments of a command line that the runs of each item share.
    static QStringList sharedArguments(const QStringList &arguments);

private:
    // The peak of one run of the given items; nothing when the run failed or told none.
    std::optional<double> peakOf(const QStringList &items) const;

    QStringList m_arguments;
    QStringList m_items;
};
