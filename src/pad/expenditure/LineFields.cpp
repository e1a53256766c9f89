#include "LineFields.h"

#include "PadFields.h"

#include "shell/funcoes.h"

#include "platform/text/LineBreaks.h"

#include <algorithm>

void LineFields::code(QStringView name, const QString &value, int width)
{
    if (appendCodeTXT(m_line, value, width) > width)
        noteCut(name, value, width);
}

void LineFields::codeX(QStringView name, const QString &value, int width)
{
    const auto kept = std::count_if(value.cbegin(), value.cend(), [](QChar character) {
        return (character >= u'0' && character <= u'9') || character == u'X' || character == u'x';
    });
    if (kept > width)
        noteCut(name, value, width);
    m_line += FormataCodigoXTXT(value, width);
}

void LineFields::amount(QStringView name, const Decimal &value, int width)
{
    if (PadFields::appendAmount(m_line, value, width) > width)
        noteCut(name, value.toString(), width);
}

void LineFields::signedAmount(QStringView name, const Decimal &value, int width)
{
    if (value < Decimal()) {
        m_line += u'-';
        amount(name, value, width - 1);
    } else {
        amount(name, value, width);
    }
}

void LineFields::element(QStringView name, const QString &code)
{
    if (PadFields::appendElement(m_line, code) > PadFields::elementDigits)
        m_cutTail.append(QStringLiteral("%1 (%2 em %3 caracteres)")
                                 .arg(name, code)
                                 .arg(PadFields::elementDigits + 1));
}

void LineFields::text(const QString &value, int width)
{
    appendBlankPadded(m_line, LineBreaks::controlsAsBlank(value), width);
}

void LineFields::padded(QStringView value, int width)
{
    appendBlankPadded(m_line, value, width);
}

void LineFields::repeated(QChar character, int count)
{
    appendRepeated(m_line, count, character);
}

void LineFields::date(const QDate &date)
{
    appendDateTXT(m_line, date);
}

void LineFields::history(const QString &text)
{
    PadFields::appendHistoryField(m_line, PadFields::cleanedHistory(text));
}

void LineFields::noteCut(QStringView name, const QString &value, int width)
{
    m_cut.append(QStringLiteral("%1 (%2 em %3 caracteres)").arg(name, value).arg(width));
}

PadFinding LineFields::cutFinding(const QString &code, const QString &type, const QString &id) const
{
    QStringList kept;
    if (!m_cut.isEmpty())
        kept << QStringLiteral("gravados só os últimos dígitos: ")
                        + m_cut.join(QStringLiteral(", "));
    if (!m_cutTail.isEmpty())
        kept << QStringLiteral("gravados só os primeiros dígitos: ")
                        + m_cutTail.join(QStringLiteral(", "));
    return {code, type, id,
            QStringLiteral("Valor maior que o campo do arquivo, ")
                    + kept.join(QStringLiteral("; ")),
            QStringLiteral("Confira o código ou o valor na contabilidade.")};
}
