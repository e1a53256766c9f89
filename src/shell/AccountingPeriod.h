#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The dates an export or a report may cover: days of the accounting year, the first not after
// the last. Each check returns the text that refuses the dates, which the export screens list
// and the report dialogs show, or none when the dates are accepted. A year that is not four
// digits is not compared with.
namespace AccountingPeriod {

std::optional<QString> periodRefusal(const QDate &start, const QDate &end, const QString &year);
// A run that takes only its last day (the procurement export).
std::optional<QString> endDateRefusal(const QDate &end, const QString &year);

} // namespace AccountingPeriod
