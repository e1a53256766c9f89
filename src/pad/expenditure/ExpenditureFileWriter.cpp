#include "ExpenditureFileWriter.h"

#include "LineFields.h"
#include "PadFields.h"

#include "shell/funcoes.h"

QString ExpenditureFileWriter::commitmentId(const QString &empresa, const QString &ano,
                                            const QString &nempg)
{
    return QStringLiteral("EMPENHO: ") + empresa + u'/' + ano + u'/' + nempg;
}

void ExpenditureFileWriter::reportCuts(const LineFields &fields, const QString &code,
                                       const QString &file, const QString &id) const
{
    if (fields.hasCuts())
        m_findings(fields.cutFinding(code, file, id));
}

void ExpenditureFileWriter::appendMovement(LineFields &fields, const QString &commitmentNumber,
                                           QStringView sequenceName, const QString &sequence,
                                           const QDate &date, QStringView amountName,
                                           const Decimal &value)
{
    fields.literal(commitmentNumber);
    fields.code(sequenceName, sequence, 20);
    fields.literal(EspacosDireita(8, FormataDataTXT(date)));
    fields.amount(amountName, value);
    fields.literal(PadFields::sign(value));
}
