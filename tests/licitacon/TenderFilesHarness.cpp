/*
 * Wraps a LicitaconRunHarness on licitacon.sql and one more fixture script, with every LicitaCon
 * writer registered in its controller when it is built. write produces one file and returns its
 * bytes. findings and findingTexts read back the error log that runs fill. header and lineOf build
 * expected lines to compare with what was written.
 */
#include "TenderFilesHarness.h"

#include "licitacon/LicitaconWriters.h"

#include "platform/dataset/Field.h"

#include <QFile>

TenderFilesHarness::TenderFilesHarness(const QString &fixture)
    : run({fixture})
{
    LicitaconWriters::registerIn(run.controller);
}

QByteArray TenderFilesHarness::write(LicitaconFile file)
{
    run.controller.writeFiles(run.runValue, {file});
    // The bytes are read back under the file name listed for that file.
    return run.outputBytes(LicitaconFiles::info(file).fileName());
}

QList<QString> TenderFilesHarness::findings()
{
    QList<QString> records;
    ClientDataSet &log = run.cdsXML_Erros;
    // Walks the log from its first record, leaving its cursor at the end.
    for (log.First(); !log.Eof(); log.Next())
        records.append(log.FieldByName(u"SEQ").AsString().trimmed() + u'|'
                       + log.FieldByName(u"TIPO").AsString().trimmed() + u'|'
                       + log.FieldByName(u"ID").AsString().trimmed());
    return records;
}

QList<QString> TenderFilesHarness::findingTexts()
{
    QList<QString> records;
    ClientDataSet &log = run.cdsXML_Erros;
    for (log.First(); !log.Eof(); log.Next())
        records.append(log.FieldByName(u"SEQ").AsString().trimmed() + u'|'
                       + log.FieldByName(u"ERRO").AsString().trimmed() + u'|'
                       + log.FieldByName(u"SOLUCAO").AsString().trimmed());
    return records;
}

QByteArray TenderFilesHarness::savedDocument(const QString &name) const
{
    QFile file(run.outputFile(name));
    // A file that cannot be opened yields "(none)".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

QByteArray TenderFilesHarness::header(int lineCount)
{
    // Fixed header fields, then the given line count and CRLF.
    return "87612826000190|01/01/2019|31/07/2019|05/08/2019|PREFEITURA MUNICIPAL|"
           + QByteArray::number(lineCount) + "\r\n";
}

// Example: fieldCount 3 with {2: "x"} gives "|x|\r\n". Values for field numbers outside 1 to
// fieldCount are left out.
QByteArray TenderFilesHarness::lineOf(int fieldCount, const std::map<int, QByteArray> &values)
{
    QByteArray line;
    for (int field = 1; field <= fieldCount; ++field) {
        if (field > 1)
            line += '|';
        const auto value = values.find(field);
        if (value != values.end())
            line += value->second;
    }
    return line + "\r\n";
}
