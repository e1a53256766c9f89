#include "PadNullValues.h"

#include "PadRegisterGaps.h"

PadNullValues::PadNullValues(QString code, QString file, QString correction)
    : m_code(std::move(code))
    , m_file(std::move(file))
    , m_correction(std::move(correction))
{ }

PadFinding PadNullValues::finding(const QString &rowKey, const QString &column) const
{
    return {m_code, m_file, rowKey + QStringLiteral(", ") + column,
            QStringLiteral("Registro deixado fora do arquivo %1: o campo %2 está vazio.")
                    .arg(m_file, column),
            QStringLiteral("Informe o campo %1 (corrija %2) e gere o arquivo novamente.")
                    .arg(column, m_correction)};
}

bool PadNullValues::report(Connection &connection, const NamedStatement &check,
                           const PadFindingSink &findings) const
{
    return PadRegisterGaps::reportRows(
            connection, check, u"EMPTY",
            [this](const QString &rowKey, const QString &column) {
                return finding(rowKey, column);
            },
            findings);
}
