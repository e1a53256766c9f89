#include "PadFields.h"

#include "pad/TIRACARACTERTCE.h"
#include "shell/funcoes.h"

#include "platform/text/LineBreaks.h"

namespace {
constexpr int amountWidth = 13;
constexpr int resourceWidth = 4;
constexpr int historyWidth = 400;
} // namespace

QString PadFields::amount(const Decimal &value)
{
    return amount(value, amountWidth);
}

QString PadFields::amount(const Decimal &value, int width)
{
    // The plain text of the exact value ("-12.34"); the formatter keeps its digits only.
    return FormataValorTXT(value.rescaled(2).toString(), width);
}

QString PadFields::sign(const Decimal &value)
{
    return value < Decimal() ? QStringLiteral("-") : QStringLiteral("+");
}

QString PadFields::history(const QString &text)
{
    return historyField(cleanedHistory(text));
}

QString PadFields::cleanedHistory(const QString &text)
{
    return TIRACARACTERTCE(LineBreaks::controlsAsBlank(text));
}

QString PadFields::historyField(const QString &cleaned)
{
    if (cleaned.isEmpty())
        return EspacosDireita(historyWidth, QStringLiteral("NADA INFORMADO"));
    return EspacosDireita(historyWidth, cleaned.left(historyWidth));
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

QString PadFields::element(const QString &code)
{
    return QStringLiteral("0")
           + SoNumeros(code).left(elementDigits).rightJustified(elementDigits, u'0');
}

bool PadFields::elementFits(const QString &code)
{
    return SoNumeros(code).size() <= elementDigits;
}
