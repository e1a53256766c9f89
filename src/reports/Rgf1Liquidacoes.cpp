#include "Rgf1Liquidacoes.h"

#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

namespace {

// The commitment B with its allocation C, entity D and budget unit TU, as the line statements
// join them.
const char *const juncoes = "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                            "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                            "LEFT JOIN TABUNIDADE TU ON TU.CODLO = coalesce(B.CODLO_ANT, C.CODLO) "
                            "WHERE C.EXTRA = 'N' ";

const char *const liquidacoes = "FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP ";

// "GROUP BY 1, 2, ..." over the first colunas columns.
QString agrupadoPelas(int colunas)
{
    QStringList posicoes;
    for (int coluna = 1; coluna <= colunas; ++coluna)
        posicoes << QString::number(coluna);
    return QStringLiteral("GROUP BY ") + posicoes.join(QStringLiteral(", "));
}

void acumula(std::optional<qint64> &soma, const std::optional<qint64> &parcela)
{
    if (parcela)
        soma = soma.value_or(0) + *parcela;
}

} // namespace

Rgf1Liquidacoes::Rgf1Liquidacoes(Connection &connection, const AnexoRgf1Agrupamento &agrupamento,
                                 const Filtros &filtros)
    : m_connection(connection)
    , m_agrupamento(agrupamento)
    , m_filtros(filtros)
{
    const QString comparacao
            = filtros.filtroAno == u"<=" ? QStringLiteral("<= ? ") : QStringLiteral(">= ? ");
    m_liquidado = le(QStringLiteral("right('00'||EXTRACT(MONTH FROM A.DATAE),2), "),
                     QStringLiteral("SUM(A.VADEM) ") + QLatin1StringView(liquidacoes)
                             + QLatin1StringView(juncoes)
                             + QStringLiteral("AND EXTRACT(MONTH FROM A.DATAE) ") + comparacao
                             + filtros.filtroEmpresa);
}

std::map<QString, double> Rgf1Liquidacoes::amounts(const AnexoRgf1Agrupamento::Linha &linha,
                                                   bool comRestos)
{
    std::map<QString, Soma> meses;
    for (const AnexoRgf1Agrupamento::Parcela &parcela : linha.parcelas) {
        for (const auto &[mes, soma] : porMes(parcela.teste))
            acumula(meses[mes],
                    parcela.menosPositivo ? Soma(soma && *soma > 0 ? -*soma : 0) : soma);
    }
    std::map<QString, double> result;
    for (const auto &[mes, centavos] : meses) {
        if (centavos)
            result[mes] = reais(*centavos);
    }
    if (comRestos && linha.restos && !linha.parcelas.empty()) {
        if (const std::optional<double> re
            = restos(linha.testeRestos ? linha.testeRestos : linha.parcelas.front().teste))
            result[QStringLiteral("RE")] = *re;
    }
    return result;
}

std::map<QString, Rgf1Liquidacoes::Soma>
Rgf1Liquidacoes::porMes(const AnexoRgf1Agrupamento::Teste &teste) const
{
    std::map<QString, Soma> meses;
    for (const Grupo &grupo : m_liquidado) {
        if (teste(grupo.valores))
            acumula(meses[grupo.mes], grupo.centavos);
    }
    return meses;
}

std::optional<double> Rgf1Liquidacoes::restos(const AnexoRgf1Agrupamento::Teste &teste)
{
    const QString ano = QStringLiteral("EXTRACT(YEAR FROM %1.DATAE) = ") + m_filtros.filtroRestos
                        + u' ' + m_filtros.filtroEmpresa;
    if (!m_empenhadoRestos) {
        m_empenhadoRestos
                = le(QString(), QStringLiteral("SUM(B.VADEM) FROM DESPES B ")
                                        + QLatin1StringView(juncoes) + QStringLiteral("AND ")
                                        + ano.arg(QStringLiteral("B")));
        m_liquidadoRestos
                = le(QString(), QStringLiteral("SUM(A.VADEM) ") + QLatin1StringView(liquidacoes)
                                        + QLatin1StringView(juncoes) + QStringLiteral("AND ")
                                        + ano.arg(QStringLiteral("A")));
    }
    const Soma empenhado = soma(*m_empenhadoRestos, teste);
    if (!empenhado)
        return std::nullopt;
    return reais(*empenhado - soma(*m_liquidadoRestos, teste).value_or(0));
}

// Runs "SELECT colunaMes expressions..., resto GROUP BY" and keeps its rows; the month
// column, when given, takes the reference month as its parameter.
Rgf1Liquidacoes::Grupos Rgf1Liquidacoes::le(const QString &colunaMes, const QString &resto)
{
    const QStringList &expressoes = m_agrupamento.expressoes;
    const bool comMes = !colunaMes.isEmpty();
    const int primeira = comMes ? 1 : 0;
    Query query(m_connection, QStringLiteral("SELECT ") + colunaMes
                                      + expressoes.join(QStringLiteral(", ")) + QStringLiteral(", ")
                                      + resto + agrupadoPelas(primeira + int(expressoes.size())));
    if (comMes)
        query.bindAll({Value(m_filtros.mesReferencia.toInt())});
    query.execute();
    Grupos grupos;
    const int soma = primeira + int(expressoes.size());
    while (query.next()) {
        Grupo grupo;
        if (comMes)
            grupo.mes = query.value(0).toString().trimmed();
        for (int coluna = primeira; coluna < soma; ++coluna) {
            const Value valor = query.value(coluna);
            grupo.valores.push_back(valor.isNull() ? std::nullopt
                                                   : std::optional<QString>(valor.toString()));
        }
        const Value valor = query.value(soma);
        if (!valor.isNull())
            grupo.centavos = valor.toDecimal().rescaled(2).scaledValue();
        grupos.push_back(std::move(grupo));
    }
    return grupos;
}

Rgf1Liquidacoes::Soma Rgf1Liquidacoes::soma(const Grupos &grupos,
                                            const AnexoRgf1Agrupamento::Teste &teste)
{
    Soma total;
    for (const Grupo &grupo : grupos) {
        if (teste(grupo.valores))
            acumula(total, grupo.centavos);
    }
    return total;
}

// Cents as the engine's NUMERIC(14,2) reads into a double.
double Rgf1Liquidacoes::reais(qint64 centavos)
{
    return Decimal(centavos, 2).toDouble();
}
