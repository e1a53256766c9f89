#pragma once

#include "LicitaconFileContext.h"
#include "LicitaconFileWriter.h"

// MEMBROCONS: always the header alone; the file has no records to select.
class MembroconsFile final : public LicitaconFileWriter
{
public:
    explicit MembroconsFile(const LicitaconFileContext &) { }

    NamedStatement statement() override { return {}; }
    // The file never has records: a statement of no rows.
    NamedStatement baseRows() override
    {
        return {QStringLiteral("select 1 from RDB$DATABASE where 1 = 0"), {}};
    }
    void writeBody(LicitaconFileBody &) override { }
    void prepare(const RowCursor &) override { }
    void format(const RowCursor &, QString &) override { }
};
