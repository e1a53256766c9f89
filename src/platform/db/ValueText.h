#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The text of a value of each kind as a dataset field gives it (AsString) and the grids show
// it: the pt-BR forms, whatever the process locale. Shared by the dataset fields and the row
// cursor, whose texts must be the same.
namespace ValueText {

// Every decimal of the scale, decimal comma, no thousands separator: "1234,50", "-0,01".
QString decimal(const Decimal &value);
// Up to 15 significant digits, decimal comma: "0,1", "1234,5".
QString floating(double value);
// dd/mm/yyyy.
QString date(const QDate &value);
// HH:mm:ss.
QString time(const QTime &value);
// The date, followed by the time when it is not midnight.
QString dateTime(const QDateTime &value);
QString boolean(bool value);

} // namespace ValueText
