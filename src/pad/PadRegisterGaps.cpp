/*
 * Turns rows left out of a PAD file into findings. finding() words one row by the kind of gap.
 * report() runs a check statement and feeds its ROW_KEY and MISSING columns to finding().
 * journalAccountsWithoutChart() builds one such check.
 */
#include "PadRegisterGaps.h"

#include "platform/db/RowCursor.h"

PadRegisterGaps::PadRegisterGaps(QString code, QString file, QString correction, Gap gap)
    : m_code(std::move(code))
    , m_file(std::move(file))
    , m_correction(std::move(correction))
    , m_gap(gap)
{ }

PadFinding PadRegisterGaps::finding(const QString &rowKey, const QString &missing) const
{
    // Both kinds use "rowKey, missing" as the finding's id, e.g. "UG: 01, CONTA: 1111". A Value
    // gap names an empty field, a Register gap a missing register row.
    if (m_gap == Gap::Value) {
        return {m_code, m_file, rowKey + QStringLiteral(", ") + missing,
                QStringLiteral("Registro deixado fora do arquivo %1: o campo %2 está vazio.")
                        .arg(m_file, missing),
                QStringLiteral("Informe o campo %1 (ou corrija %2) e gere o arquivo novamente.")
                        .arg(missing, m_correction)};
    }
    return {m_code, m_file, rowKey + QStringLiteral(", ") + missing,
            QStringLiteral("Registro deixado fora do arquivo %1: falta o cadastro de %2.")
                    .arg(m_file, missing),
            QStringLiteral("Cadastre o que falta (ou corrija %1) e gere o arquivo novamente.")
                    .arg(m_correction)};
}

int PadRegisterGaps::report(Connection &connection, const NamedStatement &check,
                            const PadFindingSink &findings) const
{
    RowCursor cursor(connection, check);
    cursor.open();
    const int rowKey = cursor.column(u"ROW_KEY");
    const int missing = cursor.column(u"MISSING");
    int rows = 0;
    while (cursor.next()) {
        // Rows are counted even without a sink, so the result is the number of rows left out
        // either way.
        ++rows;
        if (findings)
            findings(finding(cursor.text(rowKey).trimmed(), cursor.text(missing).trimmed()));
    }
    return rows;
}

QString PadRegisterGaps::journalAccountsWithoutChart(const QString &journalWhere,
                                                     const QString &journalJoin)
{
    // WHERE follows journalJoin directly, so a non-empty join must end in a blank. ORDER BY 2, 1
    // sorts by the missing account, then by the entity.
    return QStringLiteral("SELECT DISTINCT 'UG: ' || A.UG AS ROW_KEY, 'CONTA: ' || A.BALCO AS "
                          "MISSING FROM CONDIA_TCE A ")
           + journalJoin + QStringLiteral("WHERE ") + journalWhere
           + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM CONPLA_TCE C WHERE C.BALCO = "
                            "A.BALCO) ORDER BY 2, 1");
}
