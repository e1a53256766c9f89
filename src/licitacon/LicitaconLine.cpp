/*
 * Appends fields to the caller's buffer in call order. Each method first calls separate(), which
 * writes "|" before every field but the first, then appends the value formatted by LicitaconValues
 * or QString::number.
 */
#include "LicitaconLine.h"

#include "LicitaconValues.h"

LicitaconLine::LicitaconLine(QString &line)
    : m_line(line)
{ }

LicitaconLine &LicitaconLine::text(const QString &value)
{
    separate();
    m_line += LicitaconValues::text(value);
    return *this;
}

LicitaconLine &LicitaconLine::date(const QDate &value)
{
    separate();
    m_line += LicitaconValues::date(value);
    return *this;
}

LicitaconLine &LicitaconLine::amount(const Decimal &value)
{
    separate();
    m_line += LicitaconValues::amount(value);
    return *this;
}

LicitaconLine &LicitaconLine::integer(qint64 value)
{
    separate();
    m_line += QString::number(value);
    return *this;
}

LicitaconLine &LicitaconLine::empty(int count)
{
    for (int field = 0; field < count; ++field)
        separate();
    return *this;
}

void LicitaconLine::separate()
{
    // A leading empty field also clears m_first, so empty().integer(5) writes "|5".
    if (!m_first)
        m_line += u'|';
    m_first = false;
}
