#pragma once

#include "export/RowFormat.h"

class PadRowFormat;

// Hands the rows of a statement stream to a PAD writer's format as PadRows: the one way a PAD
// writer is given rows.
class PadRowAdapter final : public RowFormat
{
public:
    explicit PadRowAdapter(PadRowFormat &format)
        : m_format(format)
    { }

    void prepare(const RowCursor &cursor) override;
    bool accepts(const RowCursor &row) const override;
    void format(const RowCursor &row, QString &line) override;

private:
    PadRowFormat &m_format;
};
