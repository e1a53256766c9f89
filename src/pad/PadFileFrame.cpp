#include "PadFileFrame.h"

#include "PadBaseRowCheck.h"
#include "PadFileBody.h"
#include "PadFileItems.h"
#include "PadLineTotals.h"
#include "PadRun.h"
#include "PadRunObserver.h"
#include "PadRunStopped.h"
#include "PadTotalsCheck.h"
#include "PadWriteError.h"

#include "export/ExportFileStatus.h"
#include "export/StoppedStatement.h"
#include "shell/funcoes.h"

#include "platform/fs/WindowsPath.h"
#include "platform/text/AnsiTextWriter.h"
#include "platform/text/LineBreaks.h"

namespace {
// The header and the trailer are lines of the file besides the detail lines.
constexpr int frameLines = 2;
} // namespace

PadFileFrame::PadFileFrame(const PadRun &run, Connection &connection, PadRunObserver &observer,
                           PadFindingSink findings)
    : m_run(run)
    , m_connection(connection)
    , m_observer(observer)
    , m_findings(std::move(findings))
{ }

bool PadFileFrame::write(const PadItemFile &item, PadFileWriter &writer)
{
    checkEnd();
    const int row = m_observer.addStatusRow(item.fileName);
    // The file's title shows from its start, before its first statement runs.
    m_observer.setStatusTitle(item.title);
    m_observer.processEvents();
    const QString path = m_run.outputFolder + item.fileName;
    AnsiTextWriter file(WindowsPath::toLocal(path));
    if (!file.open())
        throw padWriteError(path, file.errorString());
    if (!file.writeLine(CabecalhoPAD(m_run, writer.header())))
        throw padWriteError(path, file.errorString());
    PadFileBody body(m_connection, file, path, m_observer, findingType(item.fileName), m_findings);
    const PadRecordKey recordKey = writer.recordKey();
    body.keepRecordKeys(recordKey.columns);
    PadLineTotals lineTotals(writer.amountLayout());
    body.tapLines([&lineTotals](QStringView line) { lineTotals.add(line); });
    StoppedStatement::runBody(m_observer, [&] { writer.writeBody(body); });
    checkEnd();
    m_observer.stepTotalProgress();
    if (writer.cutShort())
        return finishCutShort(row);
    bool unaccounted = false;
    StoppedStatement::runBody(m_observer, [&] {
        unaccounted = !accountsForBaseRows(item, writer, body, lineTotals, recordKey);
    });
    checkEnd();
    if (!file.write(FinalizadorPAD(body.lineCount())) || !file.close())
        throw padWriteError(path, file.errorString());
    const PadFileState state = stateOf(writer, body, unaccounted);
    if (state == PadFileState::NoRecords)
        m_observer.setStatusState(row, state);
    else
        completeStatusRow(row, path, body.lineCount() + frameLines, state);
    checkStop();
    return body.hadRecords();
}

// A file whose records were all left out has none to show, yet is not one of a period without
// records.
PadFileState PadFileFrame::stateOf(const PadFileWriter &writer, const PadFileBody &body,
                                   bool unaccounted)
{
    if (unaccounted || body.leftOutRows() > 0 || writer.rowsLeftOut() > 0)
        return PadFileState::Incorrect;
    if (body.hadRecords())
        return writer.finishedState();
    return PadFileState::NoRecords;
}

// A file of records writes one line per record: its lines and the rows left out, by the frame
// for a null or by the writer, are its source's rows. A difference is a finding.
bool PadFileFrame::accountsForBaseRows(const PadItemFile &item, PadFileWriter &writer,
                                       const PadFileBody &body, const PadLineTotals &lineTotals,
                                       const PadRecordKey &recordKey)
{
    const PadBaseRows base = writer.baseRows();
    m_observer.baseRowsDeclared(base);
    const PadBaseRowCheck check(m_connection, findingType(item.fileName));
    const std::optional<PadFinding> finding
            = check.check(base, {body.lineCount(), body.leftOutRows() + writer.rowsLeftOut()},
                          recordKey, body.recordKeys());
    if (finding && m_findings)
        m_findings(*finding);
    return !finding && carriesTotals(item, base, lineTotals);
}

// A file of sums carries its source's totals: each key whose amounts differ is a finding.
bool PadFileFrame::carriesTotals(const PadItemFile &item, const PadBaseRows &base,
                                 const PadLineTotals &lineTotals)
{
    if (base.kind() != PadBaseRows::Kind::Sums || base.totals().isEmpty())
        return true;
    const QList<PadFinding> findings
            = PadTotalsCheck(m_connection, findingType(item.fileName), base.source())
                      .check(base.totals(), lineTotals);
    if (m_findings) {
        for (const PadFinding &finding : findings)
            m_findings(finding);
    }
    return findings.isEmpty();
}

// The file is left unclosed, so that its temporary file goes away with the writer and an older
// file of that name stays as it was.
bool PadFileFrame::finishCutShort(int row)
{
    m_observer.setStatusState(row, PadFileState::Failed);
    checkStop();
    return false;
}

void PadFileFrame::completeStatusRow(int row, const QString &path, int lines, PadFileState state)
{
    m_observer.setStatusDetails(row, ExportFileStatus::of(path, lines, QDate::currentDate()));
    m_observer.setStatusState(row, state);
}

QString PadFileFrame::CabecalhoPAD(const PadRun &run, PadHeader header)
{
    const QString endDate = run.end.toString(QStringLiteral("ddMMyyyy"));
    QString line = ZerosEsquerda(run.entity.cnpj, 14) + QStringLiteral("0101") + run.year + endDate
                   + endDate + EspacosDireita(80, LineBreaks::controlsAsBlank(run.entity.name));
    // The remittance code is never assigned: twelve zeros.
    if (header == PadHeader::WithRemittance)
        line += ZerosEsquerda(QString(), 12);
    return line;
}

QString PadFileFrame::FinalizadorPAD(int lineCount)
{
    return QStringLiteral("FINALIZADOR") + ZerosEsquerda(QString::number(lineCount), 10);
}

QString PadFileFrame::findingType(const QString &fileName)
{
    return fileName.section(u'.', 0, 0).toUpper();
}

int PadFileFrame::ContaLinhasArquivo(const QString &path)
{
    return QtdeLinhasArquivo(path);
}

QString PadFileFrame::sizeText(qint64 bytes)
{
    return ExportFileStatus::sizeTextOf(bytes);
}

// A statement cancelled by the end of the process may have left the file short, also where a
// writer took the failure as a finding: it is never put in place.
void PadFileFrame::checkEnd()
{
    if (m_observer.endRequested())
        throw PadRunStopped();
}

void PadFileFrame::checkStop()
{
    m_observer.processEvents();
    if (m_observer.stopRequested())
        throw PadRunStopped();
}
