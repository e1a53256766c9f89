#pragma once

#include "pad/PadTextReads.h"

#include "platform/db/ColumnInfo.h"

#include <QString>

#include <map>

class RecordingPadObserver;

// Records the text columns the PAD writers read through their rows, file by file: a column the
// statement reads from a table or view by that table and column ("DESPES.PRODU"), a column the
// statement computes by its name in the result ("=REGISTRO_PRECO"); and for each whether any
// value read held a CR or an LF, and whether any left room for one (was not empty and shorter
// than the column's width, without its trailing blanks). The file is the run's latest status row.
// Numbers and dates read as text are left out: they cannot hold a line break.
class TextColumnReads final : public PadTextReads
{
public:
    struct Column
    {
        ColumnInfo info;
        bool heldLineBreak = false;
        bool leftRoom = false;
    };
    using Columns = std::map<QString, Column>;

    explicit TextColumnReads(const RecordingPadObserver &observer)
        : m_observer(observer)
    { }

    void textRead(const ColumnInfo &column, const QString &stored) override;

    // The columns read, by file name.
    const std::map<QString, Columns> &byFile() const { return m_byFile; }
    // The key a column is recorded by.
    static QString keyOf(const ColumnInfo &column);

private:
    const RecordingPadObserver &m_observer;
    std::map<QString, Columns> m_byFile;
};
