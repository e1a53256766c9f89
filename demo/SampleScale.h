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

    // "12m-5e-40r-60t": names a build, so that a changed scale rebuilds the sample.
    QString key() const;
};
