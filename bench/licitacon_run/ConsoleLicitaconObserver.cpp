/*
 * Prints the run's non-empty error lines, each flattened to one line, on the stream that the
 * status rows also write to.
 */
#include "ConsoleLicitaconObserver.h"

#include "platform/text/LineBreaks.h"

ConsoleLicitaconObserver::ConsoleLicitaconObserver(RunInterruption &interruption, std::FILE *out)
    : m_interruption(interruption)
    , m_out(out)
    , m_rows(out)
{ }

void ConsoleLicitaconObserver::addError(const QString &line)
{
    if (!line.isEmpty())
        std::fprintf(m_out, "  ! %s\n", qPrintable(LineBreaks::onOneLine(line)));
}
