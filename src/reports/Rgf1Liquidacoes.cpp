/*
 * Sums settled and committed expense, in cents, per month for the lines of an annex grouping. Each
 * read is a two-level statement. The inner level sums an amount per commitment column and per
 * flag. The outer level joins the allocation, entity and unit, filters by entity and groups by the
 * grouping's expressions. Each outer row is kept as a Grupo holding its month and flags, its
 * expression values and its sum. Settlements are read in the constructor. Commitments with a
 * balance, and commitments of the payables' year, are each read the first time they are needed and
 * then kept. amounts() tests each group against the line's parcels and adds the cents by month,
 * converting to reais only at the end.
 */
#include "Rgf1Liquidacoes.h"

#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

namespace {

// The commitment groups B with their allocation C, entity D and budget unit TU, as the line
// statements join them.
const char *const juncoes = "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                            "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                            "LEFT JOIN TABUNIDADE TU ON TU.CODLO = coalesce(B.CODLO_ANT, C.CODLO) "
                            "WHERE C.EXTRA = 'N' ";

// The same for the statements that join the allocation alone: no entity or unit drops a
// commitment, and the expressions over them read null where there is none.
const char *const juncoesDaAlocacao
        = "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
          "LEFT JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
          "LEFT JOIN TABUNIDADE TU ON TU.CODLO = coalesce(B.CODLO_ANT, C.CODLO) "
          "WHERE C.EXTRA = 'N' ";

// A commitment whose amount, less what was annulled and sub-committed, is above zero.
const char *const comSaldo = "CAST(E.VADEM AS NUMERIC(14, 2))-CAST(E.ANULA AS NUMERIC(14, 2))"
                             "-CAST(E.SUBEMPENHADO AS NUMERIC(14, 2)) > 0.00 ";

// The names of the leading columns of the commitment groups B.
const char *const nomesDasMarcas[] = {"MES", "NA_JANELA", "DO_ANO_DOS_RESTOS"};

// Two-character month text: month 3 gives '003', and its right two characters give '03'.
QString mesDe(const char *data)
{
    return QStringLiteral("right('00'||EXTRACT(MONTH FROM %1),2)").arg(QLatin1StringView(data));
}

// 1 where the condition holds, else 0: a flag the groups are split by.
QString marca(const QString &condicao)
{
    return QStringLiteral("CASE WHEN ") + condicao + QStringLiteral(" THEN 1 ELSE 0 END");
}

// "GROUP BY 1, 2, ..." over the first colunas columns.
QString agrupadoPelas(int colunas)
{
    // With 3 columns this gives "GROUP BY 1, 2, 3".
    QStringList posicoes;
    for (int coluna = 1; coluna <= colunas; ++coluna)
        posicoes << QString::number(coluna);
    return QStringLiteral("GROUP BY ") + posicoes.join(QStringLiteral(", "));
}

void acumula(std::optional<qint64> &soma, const std::optional<qint64> &parcela)
{
    // An empty parcel leaves the sum as it is, so a month with only null amounts stays empty
    // rather than 0; the first real value starts from 0.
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
    // One read serves both the window's months and the unprocessed payables' settlements: the
    // groups are split by whether the month lies in the window and the year is the payables'.
    const QString comparacao
            = filtros.filtroAno == u"<=" ? QStringLiteral("<= ?") : QStringLiteral(">= ?");
    // The reference month is the single bound parameter, and it serves the window flag; the
    // payables' year is inserted into the text as it stands.
    m_liquidado = le({mesDe("A.DATAE"),
                      marca(QStringLiteral("EXTRACT(MONTH FROM A.DATAE) ") + comparacao),
                      marca(QStringLiteral("EXTRACT(YEAR FROM A.DATAE) = ") + filtros.filtroRestos),
                      QStringLiteral("A.VADEM"),
                      QStringLiteral("FROM VIEWLIQ A INNER JOIN DESPES E ON E.PKEMP = A.PKEMP"),
                      juncoes,
                      {Value(filtros.mesReferencia.toInt())}});
}

std::map<QString, double> Rgf1Liquidacoes::amounts(const AnexoRgf1Agrupamento::Linha &linha,
                                                   bool comRestos)
{
    const Grupos &grupos = fonte(linha.fonte);
    std::map<QString, Soma> meses;
    for (const AnexoRgf1Agrupamento::Parcela &parcela : linha.parcelas) {
        for (const auto &[mes, soma] : porMes(grupos, parcela.teste))
            acumula(meses[mes],
                    parcela.menosPositivo ? Soma(soma && *soma > 0 ? -*soma : 0) : soma);
    }
    std::map<QString, double> result;
    for (const auto &[mes, centavos] : meses) {
        // A month whose contributions were all null is left out of the result.
        if (centavos)
            result[mes] = reais(*centavos);
    }
    // RE is computed only when it is asked for, the line has payables and at least one parcel
    // exists. It uses testeRestos when that is set, otherwise the first parcel's test.
    if (comRestos && linha.restos && !linha.parcelas.empty()) {
        if (const std::optional<double> re
            = restos(linha.testeRestos ? linha.testeRestos : linha.parcelas.front().teste))
            result[QStringLiteral("RE")] = *re;
    }
    return result;
}

std::map<QString, Rgf1Liquidacoes::Soma>
Rgf1Liquidacoes::porMes(const Grupos &grupos, const AnexoRgf1Agrupamento::Teste &teste)
{
    std::map<QString, Soma> meses;
    for (const Grupo &grupo : grupos) {
        if (grupo.naJanela && teste(grupo.valores))
            acumula(meses[grupo.mes], grupo.centavos);
    }
    return meses;
}

const Rgf1Liquidacoes::Grupos &Rgf1Liquidacoes::fonte(AnexoRgf1Agrupamento::Fonte fonte)
{
    if (fonte == AnexoRgf1Agrupamento::Fonte::Liquidacoes)
        return m_liquidado;
    // Read once, on first use, and then kept for this object's later calls.
    if (!m_empenhadoComSaldo)
        m_empenhadoComSaldo
                = le({mesDe("E.DATAE"),
                      QString(),
                      QString(),
                      QStringLiteral("E.VADEM"),
                      QStringLiteral("FROM DESPES E WHERE ") + QLatin1StringView(comSaldo)
                              + QStringLiteral("AND EXTRACT(MONTH FROM E.DATAE) ")
                              + m_filtros.filtroAno + QStringLiteral(" ?"),
                      juncoesDaAlocacao,
                      {Value(m_filtros.mesReferencia.toInt())}});
    return *m_empenhadoComSaldo;
}

std::optional<double> Rgf1Liquidacoes::restos(const AnexoRgf1Agrupamento::Teste &teste)
{
    if (!m_empenhadoRestos)
        m_empenhadoRestos = le({QString(),
                                QString(),
                                QString(),
                                QStringLiteral("E.VADEM"),
                                QStringLiteral("FROM DESPES E WHERE EXTRACT(YEAR FROM E.DATAE) = ")
                                        + m_filtros.filtroRestos,
                                juncoes,
                                {}});
    const Soma empenhado = soma(*m_empenhadoRestos, teste, false);
    if (!empenhado)
        return std::nullopt;
    // Committed less what was settled in the payables' year, counted whether or not it falls in
    // the window. For example, 100000 committed cents less 25000 settled cents gives 750.00. With
    // no committed sum there is no RE, even when settlements exist.
    return reais(*empenhado - soma(m_liquidado, teste, true).value_or(0));
}

// The commitment columns the expressions and the joins read.
QStringList Rgf1Liquidacoes::colunasDoEmpenho() const
{
    static const QRegularExpression colunaDeB(QStringLiteral("\\bB\\.(\\w+)"));
    // FICHA and CODLO_ANT are always needed because the joins read them. Every B.column the
    // expressions use is added in upper case, and duplicates are dropped so the inner select
    // groups each column once.
    QStringList colunas {QStringLiteral("FICHA"), QStringLiteral("CODLO_ANT")};
    for (const QString &expressao : m_agrupamento.expressoes) {
        for (const QRegularExpressionMatch &coluna : colunaDeB.globalMatch(expressao))
            colunas << coluna.captured(1).toUpper();
    }
    colunas.removeDuplicates();
    return colunas;
}

// Runs the read and keeps its rows: its leading columns, the expressions' values and the sum.
Rgf1Liquidacoes::Grupos Rgf1Liquidacoes::le(const Leitura &leitura)
{
    // Empty flags are skipped, so the leading columns vary from one read to another and primeira
    // counts them.
    const QString marcas[] = {leitura.mes, leitura.naJanela, leitura.doAnoDosRestos};
    QStringList doEmpenho;
    QStringList colunas;
    for (int marca = 0; marca < 3; ++marca) {
        if (marcas[marca].isEmpty())
            continue;
        const QLatin1StringView nome(nomesDasMarcas[marca]);
        doEmpenho << marcas[marca] + u' ' + nome;
        colunas << QStringLiteral("B.") + nome;
    }
    // primeira is the position of the first expression column and soma the position of the sum.
    // With three flags and two expressions, primeira is 3 and soma is 5.
    const int primeira = int(colunas.size());
    for (const QString &coluna : colunasDoEmpenho())
        doEmpenho << QStringLiteral("E.") + coluna;
    colunas << m_agrupamento.expressoes;
    const int soma = int(colunas.size());
    // The inner select groups by every column it returns, and the outer select groups by the flags
    // and the expressions.
    Query query(m_connection, QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "))
                                      + QStringLiteral(", SUM(B.VALOR_AGRUPADO) FROM (SELECT ")
                                      + doEmpenho.join(QStringLiteral(", "))
                                      + QStringLiteral(", SUM(") + leitura.valor
                                      + QStringLiteral(") VALOR_AGRUPADO ") + leitura.origem + u' '
                                      + agrupadoPelas(int(doEmpenho.size()))
                                      + QStringLiteral(") B ") + QLatin1StringView(leitura.juncoes)
                                      + m_filtros.filtroEmpresa + agrupadoPelas(soma));
    query.bindAll(leitura.parametros);
    query.execute();
    Grupos grupos;
    while (query.next()) {
        Grupo grupo;
        int coluna = 0;
        // The flags are read back in the same order they were added.
        if (!leitura.mes.isEmpty())
            grupo.mes = query.value(coluna++).toString().trimmed();
        if (!leitura.naJanela.isEmpty())
            grupo.naJanela = query.value(coluna++).toInt() == 1;
        if (!leitura.doAnoDosRestos.isEmpty())
            grupo.doAnoDosRestos = query.value(coluna++).toInt() == 1;
        for (coluna = primeira; coluna < soma; ++coluna) {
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

// The accepted groups' sum; with soDoAnoDosRestos only of the groups of the payables' year.
Rgf1Liquidacoes::Soma Rgf1Liquidacoes::soma(const Grupos &grupos,
                                            const AnexoRgf1Agrupamento::Teste &teste,
                                            bool soDoAnoDosRestos)
{
    Soma total;
    for (const Grupo &grupo : grupos) {
        if ((!soDoAnoDosRestos || grupo.doAnoDosRestos) && teste(grupo.valores))
            acumula(total, grupo.centavos);
    }
    return total;
}

// Cents as the engine's NUMERIC(14,2) reads into a double.
double Rgf1Liquidacoes::reais(qint64 centavos)
{
    // 1234 cents gives 12.34.
    return Decimal(centavos, 2).toDouble();
}
