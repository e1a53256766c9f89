#pragma once

#include "LicitaconFileContext.h"
#include "LicitaconFileWriter.h"

// MEMBROCONS: always the header alone; the file has no records to select.
class MembroconsFile final : public LicitaconFileWriter
{
public:
    explicit MembroconsFile(const LicitaconFileContext &) { }

    NamedStatement statement() override { return {}; }
    std::optional<NamedStatement> baseRows() override { return std::nullopt; }
    void writeBody(LicitaconFileBody &) override { }
    void prepare(const RowCursor &) override { }
    void format(const RowCursor &, QString &) override { }
};
