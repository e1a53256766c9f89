#include "ExpenditureFileWriter.h"

#include "CommitmentNumber.h"
#include "LineFields.h"
#include "PadFields.h"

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
                                              const Commitment &commitment, const QString &code,
                                              const QString &file) const
{
    if (row.isNull(unregistered))
        return true;
    const QString key = row.text(unregistered);
    m_findings({code, file, commitmentId(commitment) + QStringLiteral(", ") + key,
                QStringLiteral("Registro deixado fora do arquivo %1: falta o cadastro de %2.")
                        .arg(file, key),
                QStringLiteral("Cadastre o que falta (ou corrija o empenho) e gere o arquivo "
                               "novamente.")});
    return false;
}
