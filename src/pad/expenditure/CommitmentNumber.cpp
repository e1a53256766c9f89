/*
 * Builds the 13-character commitment number and records two checks on it: whether the year is four
 * digits and whether the number's significant digits fit the width left after the prefix. textOf
 * builds one number, sends each failed check to the findings, and returns the text, which is
 * padded to the full width in either case.
 */
#include "CommitmentNumber.h"

#include "shell/funcoes.h"

#include <algorithm>

namespace {

bool isDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

// How many digits the number has without its leading zeros: a number read as text ("000042")
// loses nothing when its leading zeros are cut.
qsizetype significantDigits(QStringView number)
{
    // Counts digits from the first nonzero digit on and skips non-digits: "000042" gives 2 and "0"
    // gives 0.
    qsizetype digits = 0;
    for (const QChar character : number) {
        if (isDigit(character) && (digits > 0 || character != u'0'))
            ++digits;
    }
    return digits;
}

} // namespace

CommitmentNumber::CommitmentNumber(const QString &vMunicipio, const QString &ano,
                                   const QString &empresa, const QString &nempg)
    : m_ano(ano)
    , m_empresa(empresa)
    , m_nempg(nempg)
{
    m_text.reserve(width + ano.size() + empresa.size());
    m_text += QStringLiteral("000");
    m_text += ano;
    if (withEntityCode(vMunicipio))
        m_text += empresa;
    // For example, "000" plus "2024" is 7 characters, which leaves 6 for the number; with an
    // entity code "01" only 4 are left, so "12345" does not fit.
    const int numberWidth = qMax(width - int(m_text.size()), 0);
    // A number width of zero never fits, even for "0", whose significant digits count as 0.
    m_fits = numberWidth > 0 && significantDigits(nempg) <= numberWidth;
    m_yearValid = ano.size() == 4 && std::all_of(ano.cbegin(), ano.cend(), isDigit);
    appendCodeTXT(m_text, nempg, numberWidth);
    // The prefix alone can be longer than the number when the year is typed long.
    m_text.resize(width, u' ');
}

PadFinding CommitmentNumber::finding() const
{
    return {QStringLiteral("EMP_01"), QStringLiteral("EMPENHO"),
            m_empresa + u'/' + m_ano + u'/' + m_nempg,
            QStringLiteral("Número do empenho não cabe nos %1 caracteres do arquivo: %2")
                    .arg(width)
                    .arg(m_text),
            QStringLiteral("Verifique o ano, a entidade e o número do empenho.")};
}

PadFinding CommitmentNumber::yearFinding() const
{
    return {QStringLiteral("EMP_01"), QStringLiteral("EMPENHO"),
            m_empresa + u'/' + m_ano + u'/' + m_nempg,
            QStringLiteral("O ano de origem do empenho %1 não tem quatro dígitos: \"%2\"")
                    .arg(m_nempg, m_ano),
            QStringLiteral("Informe o ano de origem do empenho (restos a pagar) com quatro "
                           "dígitos.")};
}

bool CommitmentNumber::withEntityCode(const QString &vMunicipio)
{
    // Only these two customer keys add the entity code; any other value, including an empty one,
    // leaves it out.
    return vMunicipio == u"VALDORA" || vMunicipio == u"CANTAREL";
}

QString CommitmentNumber::textOf(const QString &vMunicipio, const QString &ano,
                                 const QString &empresa, const QString &nempg,
                                 const PadFindingSink &findings)
{
    const CommitmentNumber number(vMunicipio, ano, empresa, nempg);
    // Checks are reported only when a sink is given. A number can raise both findings, the year
    // first, and the text is returned either way.
    if (!number.yearValid() && findings)
        findings(number.yearFinding());
    if (!number.fits() && findings)
        findings(number.finding());
    return number.text();
}
