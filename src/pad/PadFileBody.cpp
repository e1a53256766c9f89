#include "PadFileBody.h"

#include "PadRowAdapter.h"
#include "PadRunObserver.h"
#include "PadWriteError.h"

#include "export/RowStream.h"
#include "platform/db/NamedStatement.h"
#include "platform/text/AnsiTextWriter.h"

PadFileBody::PadFileBody(Connection &connection, AnsiTextWriter &file, const QString &path,
                         PadRunObserver &observer, const QString &findingType,
                         PadFindingSink findings)
    : ExportFileBody(
            connection,
            [this, &file, path](QStringView line) {
                if (!file.writeLine(line))
                    throw padWriteError(path, file.errorString());
                if (m_lineTap)
                    m_lineTap(line);
            },
            observer)
    , m_observer(observer)
    , m_leftOut {findingType, std::move(findings), [&observer](const QStringList &names) {
                     observer.optionalColumnsRead(names);
                 }}
{ }

bool PadFileBody::writeRows(const NamedStatement &statement, PadRowFormat &format)
{
    m_observer.statementRead(statement);
    PadRowAdapter rows(format, m_leftOut, &m_keys);
    return ExportFileBody::writeRows(statement, rows);
}

void PadFileBody::writeRows(Connection &connection, const NamedStatement &statement,
                            PadRowFormat &format)
{
    m_observer.statementRead(statement);
    PadRowAdapter rows(format, m_leftOut);
    RowStream::write(connection, statement, rows, m_otherLine,
                     [this](QStringView line) { writeLine(line); });
}
