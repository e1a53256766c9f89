/*
 * Keeps the run's plan and, for each begun file, whether it ended and ended complete; progress()
 * folds these into the account that a stopped run reports.
 */
#include "ExportRunTally.h"

#include <algorithm>

void ExportRunTally::clear()
{
    m_toWrite.reset();
    m_files.clear();
    m_documents = 0;
}

int ExportRunTally::begin(const QString &fileName)
{
    m_files.append({fileName});
    // The number is the file's index in m_files, which end() uses to find it again.
    return int(m_files.size()) - 1;
}

void ExportRunTally::end(int file, bool complete)
{
    // A number outside the list, such as -1, is ignored rather than indexed.
    if (file < 0 || file >= m_files.size())
        return;
    m_files[file].ended = true;
    m_files[file].complete = complete;
}

RunStopAccount::Progress ExportRunTally::progress() const
{
    RunStopAccount::Progress progress;
    for (const File &file : m_files) {
        if (file.complete)
            progress.written.append(file.name);
        else if (!file.ended && progress.inProgress.isEmpty())
            progress.inProgress = file.name;
    }
    progress.filesLeft = filesLeft();
    progress.documents = m_documents;
    return progress;
}

bool ExportRunTally::filesLeft() const
{
    if (!m_toWrite)
        return true;
    // True when some planned name never began: a plan {A, B} with only A begun gives true.
    return std::any_of(m_toWrite->cbegin(), m_toWrite->cend(), [this](const QString &name) {
        return std::none_of(m_files.cbegin(), m_files.cend(),
                            [&name](const File &file) { return file.name == name; });
    });
}
