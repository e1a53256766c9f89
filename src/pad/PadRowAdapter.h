#pragma once

#include "PadFinding.h"
#include "PadNullReads.h"

#include "export/RowFormat.h"

#include <QStringList>

#include <functional>

class PadRecordKeys;
class PadRow;
class PadRowFormat;

// The rows a PAD file leaves out because its writer read a null it did not declare optional:
// the file they are reported under, where the findings go and how many there were.
struct PadLeftOutRows
{
    QString file;
    PadFindingSink findings;
    // Told the names of the columns each statement declared optional.
    std::function<void(const QStringList &names)> optionalColumns;
    int count = 0;
};

// Hands the rows of a statement stream to a PAD writer's format as PadRows: the one way a PAD
// writer is given rows. A row whose line read a null the writer did not declare optional gets
// no line and is reported, naming the record and the column: its line is made while the row is
// checked, before the stream writes it. The record key of every row, written or not, goes to
// keys when given.
class PadRowAdapter final : public RowFormat
{
public:
    PadRowAdapter(PadRowFormat &format, PadLeftOutRows &leftOut, PadRecordKeys *keys = nullptr)
        : m_format(format)
        , m_leftOut(leftOut)
        , m_keys(keys)
    { }

    void prepare(const RowCursor &cursor) override;
    bool accepts(const RowCursor &row) const override;
    void format(const RowCursor &row, QString &line) override;

private:
    void reportNulls(const PadRow &row) const;

    PadRowFormat &m_format;
    PadLeftOutRows &m_leftOut;
    PadRecordKeys *m_keys;
    mutable PadNullReads m_nullReads;
    mutable QString m_line;
};
