#include "AnexoRgf1Template.h"

#include "reports/SqlCondicao.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace {

QString replaced(QString text, const QString &from, const QString &to)
{
    return text.replace(from, to);
}

// The condition over the commitment Z and the allocation Y of the settlements subtracted in the
// "RE" row.
QString overZ(const QString &cond)
{
    // "C.FONTE_STN" is replaced before the general "C.", or it would become "Y.FONTE_STN".
    // Example: "B.CATEC LIKE '3%' AND C.FONTE_STN LIKE '1%' AND C.X = 1" becomes "Z.CATEC LIKE
    // '3%' AND Z.FONTE_STN LIKE '1%' AND Y.X = 1".
    return replaced(replaced(replaced(cond, QStringLiteral("B."), QStringLiteral("Z.")),
                             QStringLiteral("C.FONTE_STN"), QStringLiteral("Z.FONTE_STN")),
                    QStringLiteral("C."), QStringLiteral("Y."));
}

// The condition over the commitment A of the "RE" row.
QString overA(const QString &cond)
{
    // Only B and C.FONTE_STN move. Other C. references stay on C, which the outer "RE" query joins
    // as the commitment's allocation; "C.FONTE_STN LIKE '1%'" becomes "A.FONTE_STN LIKE '1%'".
    return replaced(replaced(cond, QStringLiteral("B."), QStringLiteral("A.")),
                    QStringLiteral("C.FONTE_STN"), QStringLiteral("A.FONTE_STN"));
}

// One SELECT of the settled sum per month, keeping the months that compare with filtroAno to
// mesReferencia. cond must start with " AND", and apuracao must be empty or start with " AND". The
// text ends in "UNION ALL", so a further SELECT must follow; both callers append unprocessed.
QString settledByMonth(const AnexoRgf1Statement &statement, const QString &cond,
                       const QString &apuracao,
                       const QString &valor
                       = QStringLiteral("CAST(SUM(A.VADEM) AS NUMERIC(14,2)) VALORMES "))
{
    // right('00'||month,2) pads the month to two digits. Month 3 gives "003" and then "03"; month
    // 11 gives "0011" and then "11".
    return QStringLiteral("SELECT right('00'||EXTRACT(MONTH FROM A.DATAE),2) MES, ") + valor
           + QStringLiteral("FROM VIEWLIQ A "
                            "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                            "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                            "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                            "WHERE C.EXTRA = 'N' ")
           + cond + QStringLiteral("AND EXTRACT(MONTH FROM A.DATAE) ") + statement.filtroAno
           + QStringLiteral(" '") + statement.mesReferencia + QStringLiteral("' ")
           + statement.settings.FILTRO_EMPRESA + apuracao
           + QStringLiteral("GROUP BY 1  UNION ALL  ");
}

// Gives the "RE" row: the summed commitments A dated in the FILTRO_RESTOS year, less a scalar
// subquery of the settlements V of commitments Z dated in that year. Inside the subquery the
// entity filter is rewritten from C. to Y., and COALESCE makes the amount taken off 0 when no
// settlement matches. The closing ORDER BY 1 orders the whole UNION ALL, so this part must come
// last.
QString unprocessed(const AnexoRgf1Statement &statement, const QString &cond)
{
    const QString &emp = statement.settings.FILTRO_EMPRESA;
    const QString &restos = statement.settings.FILTRO_RESTOS;
    return QStringLiteral("SELECT 'RE' MES, CAST(SUM(A.VADEM) AS NUMERIC(14,2)) - "
                          "    (SELECT CAST(COALESCE(SUM(V.VADEM),0) AS NUMERIC(14,2)) "
                          "FROM VIEWLIQ V "
                          "     INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP "
                          "     INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA "
                          "     INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA "
                          "     WHERE Y.EXTRA = 'N' ")
           + overZ(cond) + QStringLiteral("     AND EXTRACT(YEAR FROM V.DATAE) = ") + restos + u' '
           + replaced(emp, QStringLiteral("C."), QStringLiteral("Y."))
           + QStringLiteral(")      AS VALORMES FROM DESPES A "
                            "INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
                            "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                            "WHERE C.EXTRA = 'N' ")
           + overA(cond) + QStringLiteral("AND EXTRACT(YEAR FROM A.DATAE) = ") + restos + u' ' + emp
           + QStringLiteral("ORDER BY 1");
}

// The values the grouped settlements carry, in the order of their expressions: the national
// nature code, the commitment's own code, the allocation's and the commitment's resource, and
// the year and month of the competence date as YYYYMM.
enum Valor { Nacional, Propria, FonteDotacao, FonteEmpenho, AnoMesApuracao };
// Each expression's index must equal its Valor, because operandos tags SQL texts with these values
// and testeMensal reads AnoMesApuracao by index. The last one gives YYYYMM: a date in March 2023
// gives 2023 * 100 + 3 = 202303.
const QStringList expressoes {
        QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)"), QStringLiteral("B.CATEC"),
        QStringLiteral("C.FONTE_STN"), QStringLiteral("B.FONTE_STN"),
        QStringLiteral("EXTRACT(YEAR FROM B.DT_APURACAO) * 100 + EXTRACT(MONTH FROM "
                       "B.DT_APURACAO)")};

// The operands of a condition written over the commitment and the allocation of these aliases.
std::vector<SqlCondicao::Operando> operandos(const QString &empenho, const QString &dotacao)
{
    // Only the first four values can appear in a condition; the competence date is tested
    // separately in testeMensal. Both %1 take the commitment alias, so "B" gives
    // "COALESCE(B.CATEC_STN, B.CATEC)".
    return {{QStringLiteral("COALESCE(%1.CATEC_STN, %1.CATEC)").arg(empenho), Nacional},
            {empenho + QStringLiteral(".CATEC"), Propria},
            {dotacao + QStringLiteral(".FONTE_STN"), FonteDotacao},
            {empenho + QStringLiteral(".FONTE_STN"), FonteEmpenho}};
}

AnexoRgf1Agrupamento::Teste teste(SqlCondicao condicao)
{
    return [condicao = std::move(condicao)](const AnexoRgf1Agrupamento::Valores &valores) {
        return condicao.aceita(valores);
    };
}

// The months' test: the condition and, with the competence restriction, a competence date
// before its first day, which is always the first of a month.
AnexoRgf1Agrupamento::Teste testeMensal(SqlCondicao condicao, std::optional<QDate> apuracao)
{
    if (!apuracao)
        return teste(std::move(condicao));
    // The start is always day 1, so "date < first day" equals "YYYYMM < limite". Example: a start
    // of 1 May 2022 gives 202205, so 202204 passes and 202205 fails. A missing competence value
    // fails too.
    const int limite = apuracao->year() * 100 + apuracao->month();
    return [condicao = std::move(condicao), limite](const AnexoRgf1Agrupamento::Valores &valores) {
        const std::optional<QString> &anoMes = valores.at(AnoMesApuracao);
        return anoMes && anoMes->toInt() < limite && condicao.aceita(valores);
    };
}

// The row's condition read in each form its statement writes it: over B and C for the months,
// and as rewritten for the commitments and the settlements of the unprocessed payables. The two
// latter must read alike, as one test serves both.
AnexoRgf1Agrupamento::Linha agrupada(const AnexoRgf1Settings &settings,
                                     const AnexoRgf1Template::Liquidacao &liquidacao)
{
    const QString &condicao = liquidacao.condicao;
    // Wrapped in parentheses just as liquidacao wraps it. Each form is read against the operands
    // of its own aliases, so all three forms name the same Valor indices.
    std::optional<SqlCondicao> mensal = SqlCondicao::le(
            u'(' + condicao + u')', operandos(QStringLiteral("B"), QStringLiteral("C")));
    std::optional<SqlCondicao> empenhos
            = SqlCondicao::le(overA(condicao), operandos(QStringLiteral("A"), QStringLiteral("C")));
    const std::optional<SqlCondicao> liquidacoes
            = SqlCondicao::le(overZ(condicao), operandos(QStringLiteral("Z"), QStringLiteral("Y")));
    AnexoRgf1Agrupamento::Linha linha;
    // If the month form or the commitment form can't be read, or the commitment and settlement
    // forms read differently, the Linha comes back with no parcel and no restos test.
    if (!mensal || !empenhos || empenhos != liquidacoes)
        return linha;
    const std::optional<QDate> apuracao
            = liquidacao.apuracao ? std::optional(AnexoRgf1Template::inicioApuracao(settings))
                                  : std::nullopt;
    linha.parcelas.push_back({testeMensal(std::move(*mensal), apuracao), false});
    // The commitment form becomes the single restos test; the settlement form only had to equal it
    // above.
    linha.testeRestos = teste(std::move(*empenhos));
    return linha;
}

} // namespace

namespace AnexoRgf1Template {

QString liquidacao(const AnexoRgf1Statement &statement, const Liquidacao &linha)
{
    return liquidacao(statement, linha.condicao,
                      linha.apuracao ? apuracao(statement.settings) : QString());
}

AnexoRgf1Agrupamento
agrupamento(std::function<std::optional<Liquidacao>(const AnexoRgf1Statement &)> liquidacaoDaLinha)
{
    return {expressoes, [liquidacaoDaLinha
                         = std::move(liquidacaoDaLinha)](const AnexoRgf1Statement &statement) {
                const std::optional<Liquidacao> liquidacao = liquidacaoDaLinha(statement);
                return liquidacao ? agrupada(statement.settings, *liquidacao)
                                  : AnexoRgf1Agrupamento::Linha();
            }};
}

QString liquidacao(const AnexoRgf1Statement &statement, const QString &condicao,
                   const QString &apuracao)
{
    const QString cond = QStringLiteral(" AND (") + condicao + QStringLiteral(") ");
    return settledByMonth(statement, cond, apuracao) + unprocessed(statement, cond);
}

QString liquidacaoDeduzida(const AnexoRgf1Statement &statement, const QString &condicao,
                           const QString &deducao)
{
    const QString cond = QStringLiteral(" AND (") + condicao + QStringLiteral(") ");
    // deducao goes inside the parentheses after the cast sum. With " - 10" the column reads
    // "(CAST(SUM(A.VADEM) AS NUMERIC(14,2)) - 10) AS VALORMES "; with an empty deducao it is the
    // plain sum.
    const QString valor = QStringLiteral("(CAST(SUM(A.VADEM) AS NUMERIC(14,2))") + deducao
                          + QStringLiteral(") AS VALORMES ");
    return settledByMonth(statement, cond, QString(), valor) + unprocessed(statement, cond);
}

// A CTE gathers per-month revenue sums and deduction-entry sums, plus an "RE" row of 0 for each
// CADCLI row. The outer query sums VALOR per MES, so each month's revenue and deductions add into
// one VALORMES.
QString receita(const AnexoRgf1Statement &statement, const QString &receita, const QString &deducao)
{
    const QString empY = replaced(statement.settings.FILTRO_EMPRESA, QStringLiteral("C."),
                                  QStringLiteral("Y."));
    const QString months = QStringLiteral("AND EXTRACT(MONTH FROM Z.DTLAN) ") + statement.filtroAno
                           + QStringLiteral(" '") + statement.mesReferencia + QStringLiteral("' ");
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT "
                          "right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) AS MES, SUM(Z.VAREC) AS "
                          "VALOR FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA ")
           + empY + QStringLiteral("WHERE Y.EXTRA = 'N' ") + receita + u' ' + months
           + QStringLiteral("GROUP BY 1 UNION ALL SELECT right('00'||EXTRACT(MONTH FROM "
                            "Z.DTLAN),2) AS MES, SUM(Z.VAREC) as VALOR FROM RECEIT Z INNER JOIN "
                            "RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = "
                            "Z.FICHADEDUZ ")
           + empY + QStringLiteral("WHERE Y.EXTRA = 'N' ") + deducao + months
           + QStringLiteral(
                   " GROUP BY 1  UNION ALL SELECT 'RE' AS MES, 0 as VALOR FROM CADCLI Y  "
                   ")  SELECT MES, SUM(VALOR) AS VALORMES FROM PREVISAO_RECEITA GROUP BY 1 ");
}

QString apuracao(const AnexoRgf1Settings &settings)
{
    // Example: a start of 1 May 2022 gives " AND B.DT_APURACAO < '01.05.2022' ".
    return QStringLiteral(" AND B.DT_APURACAO < '%1' ")
            .arg(inicioApuracao(settings).toString(u"dd.MM.yyyy"));
}

QDate inicioApuracao(const AnexoRgf1Settings &settings)
{
    // "13" starts at 1 January of vAno. Any other value is read as a month of the previous year,
    // so vAno 2023 with "05" starts at 1 May 2022.
    if (settings.MESES_ANO_ANTERIOR == u"13")
        return QDate(settings.vAno, 1, 1);
    return QDate(settings.vAno - 1, settings.MESES_ANO_ANTERIOR.toInt(), 1);
}

} // namespace AnexoRgf1Template
