#include "PadFileBody.h"

#include "PadRowAdapter.h"
#include "PadRunObserver.h"
#include "PadWriteError.h"

#include "export/RowStream.h"
#include "platform/text/AnsiTextWriter.h"

PadFileBody::PadFileBody(Connection &connection, AnsiTextWriter &file, const QString &path,
                         PadRunObserver &observer)
    : ExportFileBody(
            connection,
            [&file, path](QStringView line) {
                if (!file.writeLine(line))
                    throw padWriteError(path, file.errorString());
            },
            observer)
{ }

bool PadFileBody::writeRows(const NamedStatement &statement, PadRowFormat &format)
{
    PadRowAdapter rows(format);
    return ExportFileBody::writeRows(statement, rows);
}

void PadFileBody::writeRows(Connection &connection, const NamedStatement &statement,
                            PadRowFormat &format)
{
    PadRowAdapter rows(format);
    RowStream::write(connection, statement, rows, m_otherLine,
                     [this](QStringView line) { writeLine(line); });
}
