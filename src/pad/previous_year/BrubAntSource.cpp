/*
 * Finds the three previous-year expenditure files of one folder and feeds each detail line to the
 * table method for its stage. read() finds the file whatever its letter case and counts its lines
 * only when an observer will show progress. It then opens a PadLineReader with the stage's detail
 * width, runs the optional header check and loops over the detail lines. Last, it reports any
 * error the reader noticed. The first bad line ends the read, and rows already added stay in the
 * table.
 */
#include "BrubAntSource.h"

#include "PadLineReader.h"

#include "export/ExportRunObserver.h"
#include "pad/PadFileFrame.h"

#include "platform/fs/WindowsPath.h"

namespace {

using Outcome = BrubAntSource::Outcome;

// line stays 0 unless a bad line is being reported.
Outcome failed(Outcome::Kind kind, const QString &message, int line = 0)
{
    return {kind, message, line};
}

// Sends the line to the table's method for its stage; false means the line's amount could not be
// read.
bool addLine(BrubAntSource::Stage stage, BrubAntTable &table, QStringView line)
{
    switch (stage) {
    case BrubAntSource::Stage::Empenho:
        return table.addCommitment(line);
    case BrubAntSource::Stage::Liquidac:
        return table.addSettlement(line, BrubAntTable::Settled);
    case BrubAntSource::Stage::Pagament:
        return table.addSettlement(line, BrubAntTable::Paid);
    }
    return false;
}

} // namespace

BrubAntSource::BrubAntSource(const QString &folder, ExportRunObserver *observer)
    : m_folder(folder)
    , m_observer(observer)
{ }

QString BrubAntSource::fileName(Stage stage)
{
    switch (stage) {
    case Stage::Empenho:
        return QStringLiteral("EMPENHO.TXT");
    case Stage::Liquidac:
        return QStringLiteral("LIQUIDAC.TXT");
    case Stage::Pagament:
        return QStringLiteral("PAGAMENT.TXT");
    }
    return {};
}

// Each file has its own fixed detail width, which is handed to the reader with the file's display
// name.
int BrubAntSource::detailWidth(Stage stage)
{
    switch (stage) {
    case Stage::Empenho:
        return 725;
    case Stage::Liquidac:
        return 709;
    case Stage::Pagament:
        return 673;
    }
    return 0;
}

QString BrubAntSource::named(Stage stage) const
{
    const QString found = path(stage);
    // A file that is not found is named by the folder as typed plus the upper-case name, so the
    // message still names what was looked for.
    return found.isEmpty() ? m_folder + fileName(stage)
                           : PadLineReader::namedInFolder(m_folder, found);
}

QString BrubAntSource::path(Stage stage) const
{
    // A blank folder returns empty before any lookup. read() then reports Missing, and readFiles
    // reports the commitment file as not found.
    const QString folder = m_folder.trimmed();
    if (folder.isEmpty())
        return {};
    return PadLineReader::findInFolder(WindowsPath::toLocal(folder), fileName(stage));
}

Outcome BrubAntSource::read(Stage stage, BrubAntTable &table, const HeaderCheck &check) const
{
    const QString found = path(stage);
    if (found.isEmpty())
        return failed(Outcome::Missing, {});
    // Counting lines takes an extra pass over the file, so it is skipped when no observer will
    // show the progress.
    const int lineCount = m_observer ? PadFileFrame::ContaLinhasArquivo(found) : 0;
    PadLineReader reader(found, {named(stage), detailWidth(stage)});
    if (!reader.open())
        return failed(Outcome::ReadError, reader.errorString());
    const std::optional<QString> header = reader.header();
    if (!header)
        return failed(Outcome::ReadError, reader.errorString());
    // An empty check accepts every header.
    if (check) {
        const PreviousYearResult checked = check(*header, named(stage));
        if (!checked.ok)
            return failed(Outcome::Refused, checked.message);
    }
    Outcome outcome = readLines(stage, reader, table, lineCount);
    if (!outcome.ok())
        return outcome;
    // Checked after the loop because the detail loop can end on a damaged file or a differing
    // trailer count, not only at a normal end.
    if (reader.hasError())
        return failed(Outcome::ReadError, reader.errorString());
    return outcome;
}

Outcome BrubAntSource::readLines(Stage stage, PadLineReader &reader, BrubAntTable &table,
                                 int lineCount) const
{
    if (m_observer)
        m_observer->setPartProgress(0, lineCount);
    while (const std::optional<QString> line = reader.nextDetail()) {
        const int number = reader.detailCount();
        // The first commitment detail fixes the element position before it is added, so every
        // commitment line is read at the same position.
        if (stage == Stage::Empenho && number == 1)
            table.startCommitments(*line);
        if (!addLine(stage, table, *line)) {
            // The reported number is the file line counted from the header, not the detail count.
            const int lineNumber = reader.lineNumber();
            return failed(Outcome::BadLine,
                          QStringLiteral("Erro ao importar arquivo. LINHA: %1").arg(lineNumber),
                          lineNumber);
        }
        if (m_observer)
            m_observer->setPartProgress(number + 1, lineCount);
    }
    return {};
}
