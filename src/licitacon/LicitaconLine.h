#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>

// Writes the fields of one LicitaCon record into a line buffer: the values in order, "|"
// between two of them and none after the last, so a line of n fields has n - 1 separators and
// an empty last field leaves the line ending with "|". Text values pass through
// LicitaconValues::text.
class LicitaconLine
{
public:
    // line: the empty buffer the fields are appended to.
    explicit LicitaconLine(QString &line);

    LicitaconLine &text(const QString &value);
    LicitaconLine &date(const QDate &value);
    LicitaconLine &amount(const Decimal &value);
    LicitaconLine &integer(qint64 value);
    // count empty fields.
    LicitaconLine &empty(int count = 1);

private:
    void separate();

    QString &m_line;
    bool m_first = true;
};
