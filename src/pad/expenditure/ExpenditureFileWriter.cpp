#include "ExpenditureFileWriter.h"

#include "CommitmentNumber.h"
#include "LineFields.h"
#include "PadFields.h"

#include "pad/PadRegisterGaps.h"
#include "pad/PadRow.h"
#include "pad/PadRun.h"

QString ExpenditureFileWriter::commitmentId(const Commitment &commitment)
{
    return QStringLiteral("EMPENHO: ") + commitment.empresa + u'/' + commitment.ano + u'/'
           + commitment.nempg;
}

QString ExpenditureFileWriter::numberOf(const Commitment &commitment) const
{
    return CommitmentNumber::textOf(m_run.parameters.vMunicipio, commitment.ano, commitment.empresa,
                                    commitment.nempg, m_findings);
}

void ExpenditureFileWriter::appendMovement(LineFields &fields, const Commitment &commitment,
                                           const Movement &movement) const
{
    fields.literal(numberOf(commitment));
    fields.code(movement.sequenceName, movement.sequence, 20);
    fields.date(movement.date);
    fields.amount(movement.amountName, movement.value);
    fields.literal(PadFields::sign(movement.value));
}

bool ExpenditureFileWriter::acceptsComplete(const PadRow &row, const LeftOutColumns &columns,
                                            const QString &commitment, const QString &rowKey) const
{
    const auto reported
            = [&](int column, const QString &key, const QString &code, PadRegisterGaps::Gap gap) {
                  if (row.isNull(column))
                      return false;
                  m_findings(PadRegisterGaps(code, columns.file, QStringLiteral("o empenho"), gap)
                                     .finding(key, row.text(column)));
                  return true;
              };
    return !reported(columns.unregistered, commitment, columns.registerCode,
                     PadRegisterGaps::Gap::Register)
           && !reported(columns.empty, rowKey, columns.valueCode, PadRegisterGaps::Gap::Value);
}

QString ExpenditureFileWriter::commitmentWithoutValue(const QString &despes, const QString &desdis)
{
    return QStringLiteral("WHEN %1.VADEM IS NULL THEN 'DESPES.VADEM' "
                          "WHEN %1.DATAE IS NULL THEN 'DESPES.DATAE' "
                          "WHEN %2.EXTRA IS NULL THEN 'DESDIS.EXTRA (FICHA ' || %2.FICHA || ')' ")
            .arg(despes, desdis);
}
