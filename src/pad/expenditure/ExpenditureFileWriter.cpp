#include "ExpenditureFileWriter.h"

#include "CommitmentNumber.h"
#include "LineFields.h"
#include "PadFields.h"

#include "pad/PadNullValues.h"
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

bool ExpenditureFileWriter::acceptsRegistered(const PadRow &row, int unregistered,
                                              const QString &rowKey, const QString &code,
                                              const QString &file) const
{
    if (row.isNull(unregistered))
        return true;
    m_findings(PadRegisterGaps(code, file, QStringLiteral("o empenho"))
                       .finding(rowKey, row.text(unregistered)));
    return false;
}

bool ExpenditureFileWriter::acceptsValued(const PadRow &row, int empty, const QString &rowKey,
                                          const QString &code, const QString &file) const
{
    if (row.isNull(empty))
        return true;
    m_findings(PadNullValues(code, file, QStringLiteral("o empenho"))
                       .finding(rowKey, row.text(empty)));
    return false;
}

QString ExpenditureFileWriter::commitmentWithoutValue(const QString &alias)
{
    return QStringLiteral("WHEN %1.VADEM IS NULL THEN 'DESPES.VADEM' "
                          "WHEN %1.DATAE IS NULL THEN 'DESPES.DATAE' ")
            .arg(alias);
}
