#include "CommitmentNumber.h"

#include "shell/funcoes.h"

namespace {

// The number's digits without leading zeros: a number read as text ("000042") loses nothing
// when its leading zeros are cut.
QString significantDigits(const QString &number)
{
    const QString digits = SoNumeros(number);
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == u'0')
        ++first;
    return digits.mid(first);
}

} // namespace

CommitmentNumber::CommitmentNumber(const QString &vMunicipio, const QString &ano,
                                   const QString &empresa, const QString &nempg)
    : m_ano(ano)
    , m_empresa(empresa)
    , m_nempg(nempg)
{
    QString prefix = QStringLiteral("000") + ano;
    if (withEntityCode(vMunicipio))
        prefix += empresa;
    const int numberWidth = qMax(width - int(prefix.size()), 0);
    const qsizetype significant = significantDigits(nempg).size();
    m_fits = numberWidth > 0 && significant <= numberWidth;
    m_yearValid = ano.size() == 4 && SoNumeros(ano) == ano;
    m_text = EspacosDireita(width, prefix + FormataCodigoTXT(nempg, numberWidth));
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
    return vMunicipio == u"VALDORA" || vMunicipio == u"CANTAREL";
}

QString CommitmentNumber::textOf(const QString &vMunicipio, const QString &ano,
                                 const QString &empresa, const QString &nempg,
                                 const PadFindingSink &findings)
{
    const CommitmentNumber number(vMunicipio, ano, empresa, nempg);
    if (!number.yearValid() && findings)
        findings(number.yearFinding());
    if (!number.fits() && findings)
        findings(number.finding());
    return number.text();
}
