#pragma once

// Internal to platform/db: conversions between Firebird's date and time encodings and Qt's.

#include <firebird/Interface.h>

#include <QDate>
#include <QTime>

namespace FbTypes {

// ISC_DATE counts days from 17 November 1858; ISC_TIME counts 1/10000 seconds from midnight.
constexpr qint64 DateJulianDayOffset = 2400001;
constexpr unsigned TimeUnitsPerMillisecond = 10;

// Character sets that need other than the single-byte Windows-1252 decoding.
constexpr unsigned CharSetOctets = 1;
constexpr unsigned CharSetUnicodeFss = 3;
constexpr unsigned CharSetUtf8 = 4;
constexpr unsigned CharSetWin1252 = 53;

inline QDate toQDate(ISC_DATE date)
{
    return QDate::fromJulianDay(qint64(date) + DateJulianDayOffset);
}

inline QTime toQTime(ISC_TIME time)
{
    return QTime::fromMSecsSinceStartOfDay(int(time / TimeUnitsPerMillisecond));
}

inline ISC_DATE toIscDate(const QDate &date)
{
    return ISC_DATE(date.toJulianDay() - DateJulianDayOffset);
}

inline ISC_TIME toIscTime(const QTime &time)
{
    return ISC_TIME(time.msecsSinceStartOfDay()) * TimeUnitsPerMillisecond;
}

} // namespace FbTypes
