#pragma once

#include "pad/PadFileWriter.h"

// The financial-operations file CTA_OPER: the header and the trailer with the count 0, nothing
// between them. It runs no statement, so its status is that of a file without records.
class CtaOperFile final : public PadFileWriter
{
public:
    PadBaseRows baseRows() override { return PadBaseRows::fixedText(); }
    // No statement: the body is empty.
    NamedStatement statement() override { return {}; }
    void writeBody(PadFileBody &) override { }
    void prepare(const PadRow &) override { }
    void format(const PadRow &, QString &) override { }
};
