/*
 * Writes every error line flattened to one line, empty ones included, and the error log's finding
 * count, on the stream the status rows also use.
 */
#include "ConsolePadObserver.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/text/LineBreaks.h"

ConsolePadObserver::ConsolePadObserver(RunInterruption &interruption, std::FILE *out)
    : m_interruption(interruption)
    , m_out(out)
    , m_rows(out)
{ }

void ConsolePadObserver::addError(const QString &line)
{
    std::fprintf(m_out, "  ! %s\n", qPrintable(LineBreaks::onOneLine(line)));
}

void ConsolePadObserver::showErrorLog(const ClientDataSet &log)
{
    std::fprintf(m_out, "Error log: %d finding(s)\n", log.RecordCount());
}
