/*
 * Writes the read-me body as one record: the notes on a single line, or a fixed text when they are
 * blank.
 */
#include "LeiameFile.h"

#include "pad/PadFileBody.h"
#include "shell/funcoes.h"

#include "platform/text/Delphi.h"
#include "platform/text/LineBreaks.h"

LeiameFile::LeiameFile(const QString &notes)
    : m_notes(notes)
{ }

void LeiameFile::writeBody(PadFileBody &body)
{
    body.writeLine(line(m_notes));
    // Marked as having records even when the line is only the fixed text.
    body.setHadRecords();
}

QString LeiameFile::line(const QString &notes)
{
    const QString oneLine = LineBreaks::controlsAsBlank(notes);
    if (Delphi::Trim(oneLine).isEmpty())
        return EspacosDireita(100, QStringLiteral("Sem Informações"));
    return EspacosDireita(1024, oneLine);
}
