#include "ExpenditureFileWriter.h"

#include "CommitmentNumber.h"
#include "LineFields.h"
#include "PadFields.h"

#include "pad/PadRun.h"
#include "shell/funcoes.h"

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

void ExpenditureFileWriter::reportCuts(const LineFields &fields, const QString &code,
                                       const QString &file, const QString &id) const
{
    if (fields.hasCuts())
        m_findings(fields.cutFinding(code, file, id));
}

void ExpenditureFileWriter::appendMovement(LineFields &fields, const Commitment &commitment,
                                           const Movement &movement) const
{
    fields.literal(numberOf(commitment));
    fields.code(movement.sequenceName, movement.sequence, 20);
    fields.literal(EspacosDireita(8, FormataDataTXT(movement.date)));
    fields.amount(movement.amountName, movement.value);
    fields.literal(PadFields::sign(movement.value));
}
