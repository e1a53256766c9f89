#include "PadFields.h"

#include "pad/TIRACARACTERTCE.h"
#include "shell/funcoes.h"

namespace {
constexpr int amountWidth = 13;
constexpr int historyWidth = 400;
} // namespace

QString PadFields::amount(const Decimal &value)
{
    // The plain text of the exact value ("-12.34"); the formatter keeps its digits only.
    return FormataValorTXT(value.rescaled(2).toString(), amountWidth);
}

QString PadFields::sign(const Decimal &value)
{
    return value < Decimal() ? QStringLiteral("-") : QStringLiteral("+");
}

QString PadFields::history(const QString &text)
{
    QString cleaned = TIRACARACTERTCE(TiraQuebraLinha(text)).left(historyWidth);
    if (cleaned.isEmpty())
        cleaned = QStringLiteral("NADA INFORMADO");
    return EspacosDireita(historyWidth, cleaned);
}

QString PadFields::resource(const QString &vSIAPC, const QString &vinGrupo,
                            const QString &vinCodigo, const QString &fonte)
{
    return FormataCodigoTXT(resourceCode(vSIAPC, vinGrupo, vinCodigo, fonte), resourceWidth);
}

QString PadFields::resourceCode(const QString &vSIAPC, const QString &vinGrupo,
                                const QString &vinCodigo, const QString &fonte)
{
    if (vSIAPC == u"V")
        return vinGrupo.mid(2, 1) + vinCodigo;
    return fonte;
}
