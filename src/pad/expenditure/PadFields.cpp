#include "PadFields.h"

#include "pad/TIRACARACTERTCE.h"
#include "shell/funcoes.h"

#include "platform/text/LineBreaks.h"

#include <algorithm>
#include <array>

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
    QString field;
    appendAmount(field, value, width);
    return field;
}

qsizetype PadFields::appendAmount(QString &line, const Decimal &value, int width)
{
    // The digits of the whole cents, the digits of the exact value's plain text ("-12.34").
    const qint64 cents = value.rescaled(2).scaledValue();
    quint64 magnitude = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    std::array<char16_t, 20> digits {};
    auto first = digits.end();
    do {
        *--first = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    const QStringView text(first, digits.end());
    appendCodeTXT(line, text, width);
    return text.size();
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
    QString field;
    appendHistoryField(field, cleaned);
    return field;
}

void PadFields::appendHistoryField(QString &line, QStringView cleaned)
{
    appendBlankPadded(line, cleaned.isEmpty() ? QStringView(u"NADA INFORMADO") : cleaned,
                      historyWidth);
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
    QString field;
    appendElement(field, code);
    return field;
}

bool PadFields::elementFits(const QString &code)
{
    return SoNumeros(code).size() <= elementDigits;
}

qsizetype PadFields::appendElement(QString &line, QStringView code)
{
    const auto isDigit = [](QChar character) {
        return character >= u'0' && character <= u'9';
    };
    const qsizetype digits = std::count_if(code.begin(), code.end(), isDigit);
    const qsizetype kept = std::min<qsizetype>(digits, elementDigits);
    line.resize(line.size() + 1 + elementDigits - kept, u'0');
    for (qsizetype i = 0, taken = 0; taken < kept; ++i) {
        if (isDigit(code[i])) {
            line += code[i];
            ++taken;
        }
    }
    return digits;
}
