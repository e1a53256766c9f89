#pragma once

#include "export/RowFormat.h"

class PadRowFormat;
class PadTextReads;

// Hands the rows of a statement stream to a PAD writer's format as PadRows: the one way a PAD
// writer is given rows.
class PadRowAdapter final : public RowFormat
{
public:
    // reads: told of each text the format reads, or null.
    PadRowAdapter(PadRowFormat &format, PadTextReads *reads)
        : m_format(format)
        , m_reads(reads)
    { }

    void prepare(const RowCursor &cursor) override;
    bool accepts(const RowCursor &row) const override;
    void format(const RowCursor &row, QString &line) override;

private:
    PadRowFormat &m_format;
    PadTextReads *m_reads;
};
