#pragma once

#include <QString>

struct ColumnInfo;

// Told of every text a PAD writer reads from its row, as stored, before the row cleans it: lets
// a check learn which text columns the writers read and what they held.
class PadTextReads
{
public:
    virtual ~PadTextReads() = default;
    virtual void textRead(const ColumnInfo &column, const QString &stored) = 0;
};
