#pragma once

#include "pad/PadFileWriter.h"

#include <QString>

// The read-me file LEIAME: one line with the notes of the last responsible-persons record the
// supplementary register wrote, or "Sem Informações". It reads no statement and always counts
// as written and exported, whatever the notes.
class LeiameFile final : public PadFileWriter
{
public:
    PadBaseRows baseRows() override { return PadBaseRows::fixedText(); }
    explicit LeiameFile(const QString &notes);

    PadHeader header() const override { return PadHeader::WithRemittance; }
    NamedStatement statement() override { return {}; }
    void writeBody(PadFileBody &body) override;
    void prepare(const PadRow &) override { }
    void format(const PadRow &, QString &) override { }

    // The notes without line breaks, which would split the one record, padded to 1,024; notes
    // that are blank give "Sem Informações" padded to 100.
    static QString line(const QString &notes);

private:
    QString m_notes;
};
