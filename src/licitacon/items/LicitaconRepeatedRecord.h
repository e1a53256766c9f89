#pragma once

#include <QStringList>

// Tells whether a record repeats the key of the record just before it, as LOTE and ITEM skip
// the further rows of one batch or item. Before the first record the key is empty.
class LicitaconRepeatedRecord
{
public:
    // True when key equals the key of the previous record; the key then becomes the previous.
    bool repeats(const QStringList &key)
    {
        const bool same = key == m_previous;
        m_previous = key;
        return same;
    }

private:
    QStringList m_previous;
};
