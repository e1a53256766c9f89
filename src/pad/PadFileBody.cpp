#include "PadFileBody.h"

#include "PadRunObserver.h"
#include "PadWriteError.h"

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
