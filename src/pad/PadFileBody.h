#pragma once

#include "export/ExportFileBody.h"

#include <QString>

class AnsiTextWriter;
class PadRunObserver;

// The detail part of a PAD file being written, into the file's writer.
class PadFileBody : public ExportFileBody
{
public:
    // path: the file's path as the run names it, for the error of a failed write.
    PadFileBody(Connection &connection, AnsiTextWriter &file, const QString &path,
                PadRunObserver &observer);
};
