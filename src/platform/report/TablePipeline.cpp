#include "platform/report/TablePipeline.h"

TablePipeline::TablePipeline(const QStringList &fieldNames)
    : m_fieldNames(fieldNames)
{ }

void TablePipeline::addRow(const QVariantList &values)
{
    m_rows.append(values);
}

void TablePipeline::first()
{
    m_current = 0;
}

void TablePipeline::next()
{
    if (m_current < m_rows.size())
        ++m_current;
}

bool TablePipeline::eof() const
{
    return m_current >= m_rows.size();
}

int TablePipeline::recordCount() const
{
    return int(m_rows.size());
}

QStringList TablePipeline::fieldNames() const
{
    return m_fieldNames;
}

QVariant TablePipeline::value(const QString &fieldName) const
{
    if (eof())
        return {};
    for (qsizetype column = 0; column < m_fieldNames.size(); ++column) {
        if (m_fieldNames.at(column).compare(fieldName, Qt::CaseInsensitive) == 0)
            return m_rows.at(m_current).value(column);
    }
    return {};
}
