#pragma once

// Umbrella header for the tests: GoogleTest, GoogleMock and printers for the Qt types the
// assertions compare, so a failure shows the values instead of their bytes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QByteArray &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QDate &value, std::ostream *os)
{
    *os << value.toString(Qt::ISODate).toStdString();
}
QT_END_NAMESPACE
