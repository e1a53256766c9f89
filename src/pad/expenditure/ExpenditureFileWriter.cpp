/*
 * Shared base of the expenditure file writers. Each subclass supplies its codes, the query of the
 * run's rows and the query of rows without an allocation. This base builds commitment numbers and
 * movement fields, and builds SQL CASE branches that name the first missing value. It also decides
 * whether a row is complete and counts the rows left out. After the lines are written, it runs the
 * without-allocation query and reports each row it returns.
 */
#include "ExpenditureFileWriter.h"

#include "CommitmentNumber.h"
#include "LineFields.h"
#include "PadFields.h"

#include "pad/PadFileBody.h"
#include "pad/PadRegisterGaps.h"
#include "pad/PadRow.h"
#include "pad/PadRun.h"

#include "platform/db/RowCursor.h"

QString ExpenditureFileWriter::commitmentId(const Commitment &commitment)
{
    // Gives, for example, "EMPENHO: 1/2024/42".
    return QStringLiteral("EMPENHO: ") + commitment.empresa + u'/' + commitment.ano + u'/'
           + commitment.nempg;
}

QString ExpenditureFileWriter::numberOf(const Commitment &commitment) const
{
    // Each call sends its own findings, so every line that writes the same bad number reports it
    // again.
    return CommitmentNumber::textOf(m_run.parameters.vMunicipio, commitment.ano, commitment.empresa,
                                    commitment.nempg, m_findings);
}

void ExpenditureFileWriter::appendMovement(LineFields &fields, const Commitment &commitment,
                                           const Movement &movement) const
{
    // The field order is number, sequence (20 characters), date, amount, then the amount's sign.
    fields.literal(numberOf(commitment));
    fields.code(movement.sequenceName, movement.sequence, 20);
    fields.date(movement.date);
    fields.amount(movement.amountName, movement.value);
    fields.literal(PadFields::sign(movement.value));
}

bool ExpenditureFileWriter::acceptsComplete(const PadRow &row, const LeftOutColumns &columns,
                                            const QString &commitment, const QString &rowKey) const
{
    const Codes fileCodes = codes();
    // A non-null flag column holds the reason text. It is reported under the given key, and the
    // row then counts as not complete.
    const auto reported
            = [&](int column, const QString &key, const QString &code, PadRegisterGaps::Gap gap) {
                  if (row.isNull(column))
                      return false;
                  m_findings(PadRegisterGaps(code, fileCodes.file, nullValueCorrection(), gap)
                                     .finding(key, row.text(column)));
                  return true;
              };
    // Because && stops at the first failure, an unregistered row is not also checked for an empty
    // value; it gets one finding and is counted as left out once.
    const bool complete
            = !reported(columns.unregistered, commitment, fileCodes.unregistered,
                        PadRegisterGaps::Gap::Register)
              && !reported(columns.empty, rowKey, fileCodes.value, PadRegisterGaps::Gap::Value);
    if (!complete)
        ++m_rowsLeftOut;
    return complete;
}

QString ExpenditureFileWriter::commitmentWithoutValue(const QString &despes, const QString &desdis)
{
    // These are WHEN branches only, and the caller wraps them in CASE ... END. The first null
    // wins: a null VADEM and DATAE give only 'DESPES.VADEM'. A null EXTRA names the allocation, as
    // in 'DESDIS.EXTRA (FICHA 17)'.
    return QStringLiteral("WHEN %1.VADEM IS NULL THEN 'DESPES.VADEM' "
                          "WHEN %1.DATAE IS NULL THEN 'DESPES.DATAE' "
                          "WHEN %1.CODIF IS NULL THEN 'DESPES.CODIF' "
                          "WHEN %2.EXTRA IS NULL THEN 'DESDIS.EXTRA (FICHA ' || %2.FICHA || ')' ")
            .arg(despes, desdis);
}

QString ExpenditureFileWriter::allocationWithoutResource(const QString &desdis)
{
    // Works the same way as the branches above, for an allocation's resource group and code.
    return QStringLiteral(
                   "WHEN %1.VINGRUPO IS NULL THEN 'DESDIS.VINGRUPO (FICHA ' || %1.FICHA || ')' "
                   "WHEN %1.VINCODIGO IS NULL THEN 'DESDIS.VINCODIGO (FICHA ' || %1.FICHA "
                   "|| ')' ")
            .arg(desdis);
}

QString ExpenditureFileWriter::movementsWithoutAllocation(const QString &source,
                                                          const QString &item,
                                                          const QString &conditions)
{
    // The left joins keep a movement whose commitment is missing, a commitment without FICHA, a
    // FICHA not found in DESDIS, or an allocation without EMPRESA. The conditions are appended
    // after the WHERE clause, so they must begin with AND. Rows are ordered by PKEMP and then by
    // item.
    return QStringLiteral("SELECT DISTINCT A.PKEMP, %2 AS ITEM, P.PKEMP AS COMMITMENT, P.NEMPG, "
                          "COALESCE(NULLIF(P.ANO_RESTO, ''), SUBSTRING(P.DATAE FROM 1 FOR 4)) AS "
                          "ANO, P.FICHA, B.FICHA AS ALLOCATION "
                          "FROM %1 A LEFT JOIN DESPES P ON P.PKEMP = A.PKEMP "
                          "LEFT JOIN DESDIS B ON B.FICHA = P.FICHA "
                          "WHERE (P.PKEMP IS NULL OR P.FICHA IS NULL OR B.FICHA IS NULL OR "
                          "B.EMPRESA IS NULL) ")
                   .arg(source, item)
           + conditions + QStringLiteral(" ORDER BY 1, 2");
}

PadBaseRows ExpenditureFileWriter::baseRows()
{
    const std::vector<std::pair<QString, Value>> period {
            {QStringLiteral("DTFIM"), Value(m_run.end)}};
    return PadBaseRows::records(codes().source, {{PadBaseRows::countOf(ofTheRun()), period}},
                                m_rowsWithoutAllocation);
}

PadRecordKey ExpenditureFileWriter::recordKey() const
{
    // Records are named by EMPRESA, ANO and NEMPG, and the run's rows are read through the same
    // ofTheRun query bound to the period's end.
    return {QStringLiteral("EMPENHO"),
            {QStringLiteral("EMPRESA"), QStringLiteral("ANO"), QStringLiteral("NEMPG")},
            {{ofTheRun(), {{QStringLiteral("DTFIM"), Value(m_run.end)}}}}};
}

void ExpenditureFileWriter::writeBody(PadFileBody &body)
{
    // The lines are written first, and only then are the rows without an allocation reported.
    PadFileWriter::writeBody(body);
    reportWithoutAllocation(body.connection());
}

void ExpenditureFileWriter::reportWithoutAllocation(Connection &connection) const
{
    RowCursor cursor(connection,
                     {withoutAllocation(), {{QStringLiteral("DTFIM"), Value(m_run.end)}}});
    cursor.open();
    const int pkemp = cursor.column(u"PKEMP");
    const int item = cursor.column(u"ITEM");
    const int commitment = cursor.column(u"COMMITMENT");
    const int nempg = cursor.column(u"NEMPG");
    const int ano = cursor.column(u"ANO");
    const int ficha = cursor.column(u"FICHA");
    const int allocation = cursor.column(u"ALLOCATION");
    const Codes fileCodes = codes();
    const QString correction = nullValueCorrection();
    while (cursor.next()) {
        // Each row counts both as left out and as without an allocation; baseRows passes the
        // second count on.
        ++m_rowsLeftOut;
        ++m_rowsWithoutAllocation;
        const QString key = QStringLiteral("PKEMP ") + cursor.text(pkemp);
        // For example, "EMPENHO: 2024/42 (PKEMP 7)", or "EMPENHO: PKEMP 7" when the movement's
        // commitment is missing.
        QString rowKey = cursor.isNull(commitment)
                                 ? QStringLiteral("EMPENHO: ") + key
                                 : QStringLiteral("EMPENHO: %1/%2 (%3)")
                                           .arg(cursor.text(ano), cursor.text(nempg), key);
        if (!itemLabel().isEmpty())
            rowKey += itemLabel() + cursor.text(item);
        // The branches follow the query's WHERE clause in order: missing commitment, null FICHA,
        // unregistered allocation, then an allocation with a null EMPRESA. Each row gets exactly
        // one finding.
        if (cursor.isNull(commitment)) {
            m_findings(PadRegisterGaps(fileCodes.unregistered, fileCodes.file, correction)
                               .finding(rowKey, QStringLiteral("EMPENHO (") + key + u')'));
        } else if (cursor.isNull(ficha)) {
            m_findings(PadRegisterGaps(fileCodes.value, fileCodes.file, correction,
                                       PadRegisterGaps::Gap::Value)
                               .finding(rowKey, QStringLiteral("DESPES.FICHA")));
        } else if (cursor.isNull(allocation)) {
            m_findings(PadRegisterGaps(fileCodes.unregistered, fileCodes.file, correction)
                               .finding(rowKey, QStringLiteral("DOTAÇÃO (FICHA ")
                                                        + cursor.text(ficha) + u')'));
        } else {
            m_findings(PadRegisterGaps(fileCodes.value, fileCodes.file, correction,
                                       PadRegisterGaps::Gap::Value)
                               .finding(rowKey, QStringLiteral("DESDIS.EMPRESA (FICHA ")
                                                        + cursor.text(ficha) + u')'));
        }
    }
}
