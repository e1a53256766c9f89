#include "PadFileBody.h"

#include "PadRunObserver.h"
#include "PadRunState.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/text/AnsiTextWriter.h"
#include "platform/text/InOutError.h"

PadFileBody::PadFileBody(AnsiTextWriter &file, PadRunState &state, PadRunObserver &observer)
    : m_file(file)
    , m_state(state)
    , m_observer(observer)
{ }

bool PadFileBody::writeRecords(ClientDataSet &dataSet, const LineOf &lineOf)
{
    const int count = dataSet.RecordCount();
    if (count == 0)
        return false;
    m_hadRecords = true;
    m_state.ARQUIVOEXPORTAR = true;
    m_observer.setPartProgress(0, count);
    int written = 0;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        writeLine(lineOf(dataSet));
        m_observer.setPartProgress(++written, count);
    }
    return true;
}

void PadFileBody::writeLine(const QString &line)
{
    if (!m_file.writeLine(line))
        throw InOutError(m_file.errorString());
    ++m_state.vCount;
}
