#include "WrittenPadFile.h"

#include "RecordingPadObserver.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadRun.h"
#include "platform/text/Windows1252.h"

#include <QFile>

WrittenPadFile WrittenPadFile::write(Connection &connection, PadFileWriter &writer,
                                     const PadItemFile &file, const PadRun &run)
{
    RecordingPadObserver observer;
    return write(connection, writer, file, run, observer);
}

WrittenPadFile WrittenPadFile::write(Connection &connection, PadFileWriter &writer,
                                     const PadItemFile &file, const PadRun &run,
                                     RecordingPadObserver &observer)
{
    PadFileFrame frame(run, connection, observer);
    WrittenPadFile written;
    written.exported = frame.write(file, writer);
    written.state = observer.rows.constLast().state;
    QFile output(run.outputFolder + file.fileName);
    written.onDisk = output.open(QIODevice::ReadOnly);
    if (!written.onDisk)
        return written;
    written.bytes = output.readAll();
    written.lines = Windows1252::decode(written.bytes).split(QStringLiteral("\r\n"));
    written.header = written.lines.takeFirst();
    if (!written.lines.isEmpty())
        written.trailer = written.lines.takeLast();
    return written;
}
