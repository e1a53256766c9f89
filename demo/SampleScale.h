#pragma once

#include <QString>

// How big the sample municipality's year is: the months already booked and closed (the lock
// dates stand at the end of the last one), the accounting entities, the commitments per entity
// and month (each settled and paid), and the tenders of the year. A benchmark builds a large
// year with large numbers.
struct SampleScale
{
    int months = 12;
    int entities = 5;
    int rowsPerMonth = 40;
    // Tenders of the procurement year.
    int tenders = 60;
    // Collections per entity and month; rowsPerMonth when negative. A benchmark of the revenue
    // statements sets it alone, without enlarging the rest of the year.
    int collectionsPerMonth = -1;

    int collections() const { return collectionsPerMonth < 0 ? rowsPerMonth : collectionsPerMonth; }

    // "12m-5e-40r-60t" ("-16667c" added when the collections are set): names a build, so that a
    // changed scale rebuilds the sample.
    QString key() const;
};
