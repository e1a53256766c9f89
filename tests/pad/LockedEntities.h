#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Lock dates on the entities of basic.sql for the court entity code fill: entities 1 and 2
// locked, an incorporated entity 3 (whose dates the fill leaves alone) added, and no entity with
// its court code yet.
class LockedEntities
{
public:
    static QString script();

    // Per entity, in code order: code, general lock, journal lock, court code ("-" for none).
    static QStringList storedRows(Connection &connection);
    static QStringList originalRows();
    static QStringList filledRows();

    // The rows changed so far by the transaction of a fill in another process once its update
    // waits for a row that another transaction holds; -1 when it never does.
    static qint64 updatesOnceTheFillWaits(Connection &monitor);
};
