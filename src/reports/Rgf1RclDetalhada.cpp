/*
 * Fills the monthly columns of the RCL statement rows with the RCL, transfer deductions, adjusted
 * RCL and three limit amounts, and writes one row of expense-over-RCL percentages. linhas gives
 * the row codes for a layout and year. escreve reads the RCL line from the stored annex 3 table,
 * sums transfer collections into a rolling twelve-month window and derives the base and limits
 * month by month. It then writes each row found by its code and computes the percentages against
 * the adjusted RCL.
 */
#include "Rgf1RclDetalhada.h"

#include "reports/ExactAmounts.h"
#include "reports/LineSums.h"
#include "reports/LineTableMonths.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"

namespace {

// The twelve month columns of one row of the query.
Rgf1RclDetalhada::Meses meses(const Query &query)
{
    Rgf1RclDetalhada::Meses result {};
    for (int coluna = 1; coluna <= 12; ++coluna) {
        const Value value = query.value(LineTableMonths::column(coluna));
        // Null months read as zero.
        result[coluna - 1] = value.isNull() ? 0.0 : value.toDouble();
    }
    return result;
}

// The standard order: RCL, the transfer line(s), the adjusted RCL, the expense total and the
// three limits, from the RCL line's code on; 2020 has a second transfer line.
Rgf1RclDetalhada::Linhas padrao(int primeira, bool y2020)
{
    // In 2020 the bench transfer line takes the slot after the transfers and pushes every later
    // code down one. From 17: RCL 17, transfers 18, adjusted 19, DTP 20, limits 21–23; in 2020,
    // bench 19, adjusted 20, DTP 21, limits 22–24.
    const int deslocamento = y2020 ? 1 : 0;
    return {.rcl = primeira,
            .transferencias = primeira + 1,
            .bancada = y2020 ? primeira + 2 : 0,
            .ajustada = primeira + 2 + deslocamento,
            .dtp = primeira + 3 + deslocamento,
            .maximo = primeira + 4 + deslocamento,
            .prudencial = primeira + 5 + deslocamento,
            .alerta = primeira + 6 + deslocamento};
}

} // namespace

std::optional<Rgf1RclDetalhada::Linhas> Rgf1RclDetalhada::linhas(const LineLayoutKey &key)
{
    const bool y2020 = key.year == 2020;
    switch (key.layout) {
    case LineLayout::Padrao:
        return padrao(17, y2020);
    case LineLayout::RO:
        return padrao(20, y2020);
    case LineLayout::MA:
    case LineLayout::PI:
        return padrao(18, y2020);
    case LineLayout::GO:
        if (y2020)
            return Linhas {.rcl = 11,
                           .transferencias = 12,
                           .bancada = 13,
                           .ajustada = 14,
                           .dtp = 15,
                           .maximo = 16,
                           .prudencial = 17,
                           .alerta = 18};
        // Outside 2020, GO, like SP and RS, gives no transfer codes, so escreve neither reads nor
        // writes transfers for it.
        return Linhas {.rcl = 11, .dtp = 12, .maximo = 13, .prudencial = 14, .alerta = 15};
    case LineLayout::SP:
        return Linhas {.rcl = 19, .dtp = 20, .maximo = 21, .prudencial = 22, .alerta = 23};
    case LineLayout::RS:
        // RS numbers its limits in reverse: alert 62, prudential 63, maximum 64.
        return Linhas {.rcl = 60, .dtp = 61, .maximo = 64, .prudencial = 63, .alerta = 62};
    }
    return std::nullopt;
}

void Rgf1RclDetalhada::escreve(const Contexto &contexto, const Linhas &linhas, ClientDataSet &rcl,
                               ClientDataSet &despesa, ClientDataSet &dtpDetail)
{
    const Meses receita = rclPorMes(contexto);
    // Transfers are queried only when the layout has those lines; otherwise they stay zero and the
    // base equals the RCL.
    const Meses transferencias = linhas.transferencias > 0
                                         ? transferenciasPorMes(contexto, contexto.individuais)
                                         : Meses {};
    const Meses bancada
            = linhas.bancada > 0 ? transferenciasPorMes(contexto, contexto.bancada) : Meses {};
    Meses base {};
    Meses maximo {};
    Meses prudencial {};
    Meses alerta {};
    for (std::size_t k = 0; k < 12; ++k) {
        // The base is rounded after subtracting, while the limits are percentages of each month's
        // unadjusted RCL.
        base[k] = LineSums::rounded(receita[k] - transferencias[k] - bancada[k]);
        maximo[k] = ExactAmounts::percentOf(receita[k], contexto.lmtMax);
        prudencial[k] = ExactAmounts::percentOf(receita[k], contexto.lmtPru);
        alerta[k] = ExactAmounts::percentOf(receita[k], contexto.lmtAlert);
    }
    Meses arredondada {};
    // The RCL row gets the rounded figure; receita itself stays unrounded for the limits above.
    for (std::size_t k = 0; k < 12; ++k)
        arredondada[k] = LineSums::rounded(receita[k]);
    escreveMeses(rcl, linhas.rcl, arredondada);
    if (linhas.transferencias > 0) {
        escreveMeses(rcl, linhas.transferencias, transferencias);
        // Inside this branch the bench row is still skipped when its code is zero.
        escreveMeses(rcl, linhas.bancada, bancada);
        escreveMeses(rcl, linhas.ajustada, base);
    }
    escreveMeses(rcl, linhas.maximo, maximo);
    escreveMeses(rcl, linhas.prudencial, prudencial);
    escreveMeses(rcl, linhas.alerta, alerta);
    // The percentages divide by the adjusted base, not by the RCL row.
    escrevePercentual(contexto, base, despesa, dtpDetail);
    // Leaves both datasets on their first row; escrevePercentual had left despesa on the DTP row.
    rcl.First();
    despesa.First();
}

Rgf1RclDetalhada::Meses Rgf1RclDetalhada::rclPorMes(const Contexto &contexto)
{
    Query query(
            contexto.atual,
            QStringLiteral("SELECT MES1, MES2, MES3, MES4, MES5, MES6, MES7, MES8, MES9, MES10, "
                           "MES11, MES12 FROM ANEXO_RREO_03 WHERE CODIGO = ? AND MES = ? AND "
                           "ANO = ? AND LAYOUT_STN = ? AND (TIPO_RELATORIO <> 'TRANSF') AND "
                           "(TIPO_RELATORIO <> 'TRANSF_BANCADA')"));
    // Rows marked TRANSF or TRANSF_BANCADA are excluded so only the RCL line is read; when no row
    // matches, all twelve months are zero.
    query.bindAll({Value(contexto.codigoLinhaRcl), Value(contexto.mes),
                   Value(QString::number(contexto.ano)), Value(contexto.layoutAnexo3)});
    query.execute();
    return query.next() ? meses(query) : Meses {};
}

Rgf1RclDetalhada::Meses Rgf1RclDetalhada::transferenciasPorMes(const Contexto &contexto,
                                                               const Transferencia &transferencia)
{
    // Current-year sums are divided here, prior-year sums as they are read, and typed values are
    // used as given.
    const auto dividido = [&contexto](double value) {
        return ExactAmounts::dividedBy(value, contexto.divisor);
    };
    Meses result {};
    const int mesReferencia = contexto.mes.toInt();
    // Fills a window ending at the reference month, from column 12 backwards. With reference month
    // 4, columns 12 to 9 get April to January of this year, then columns 8 to 1 get December to
    // May of the previous year.
    int coluna = 12;
    Meses atual {};
    for (const auto &[mes, valor] :
         receitaPorMes(contexto.atual, transferencia.condicao.atual, contexto.ano,
                       QStringLiteral("<="), mesReferencia))
        atual[mes - 1] = valor;
    for (int mes = mesReferencia; mes >= 1 && coluna >= 1; --mes, --coluna)
        result[coluna - 1] = dividido(atual[mes - 1]);
    Meses anterior {};
    // The previous year comes from its own database when one is given, else from typed values;
    // with neither, those columns stay zero.
    if (contexto.anterior) {
        for (const auto &[mes, valor] :
             receitaPorMes(*contexto.anterior, transferencia.condicao.anterior, contexto.ano - 1,
                           QStringLiteral(">="), mesReferencia + 1))
            anterior[mes - 1] = dividido(valor);
    } else if (transferencia.digitadas) {
        anterior = *transferencia.digitadas;
    }
    // Continues from where the current year stopped; with reference month 12 no column is left and
    // this loop does nothing.
    for (int mes = 12; coluna >= 1; --mes, --coluna)
        result[coluna - 1] = anterior[mes - 1];
    return result;
}

// The collections of the year that meet the condition, per month, up to or from a month.
std::vector<std::pair<int, double>>
Rgf1RclDetalhada::receitaPorMes(Connection &connection, const QString &condicao, int ano,
                                const QString &comparacao, int mes)
{
    // condicao is pasted directly before "AND", so it must be a complete condition ending in
    // whitespace.
    Query query(connection,
                QStringLiteral("SELECT EXTRACT(MONTH FROM RECEIT.DTLAN) MES, "
                               "CAST(COALESCE(SUM(RECEIT.VAREC),0) AS DOUBLE PRECISION) AS "
                               "\"VALOR\" FROM RECEIT INNER JOIN RECDIS R ON R.FICHA = "
                               "RECEIT.FICHA LEFT  JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                               "LEFT  JOIN RECDIS T ON T.FICHA = RECEIT.FICHADEDUZ WHERE ")
                        + condicao + QStringLiteral("AND (EXTRACT(MONTH FROM RECEIT.DTLAN) ")
                        + comparacao
                        + QStringLiteral(" ?) AND (EXTRACT(YEAR FROM RECEIT.DTLAN) = ?) "
                                         "GROUP BY 1"));
    query.bindAll({Value(mes), Value(ano)});
    query.execute();
    std::vector<std::pair<int, double>> result;
    while (query.next()) {
        const int numero = query.value(0).toInt();
        // Months outside 1..12 are dropped.
        if (numero >= 1 && numero <= 12)
            result.emplace_back(numero, query.value(1).toDouble());
    }
    return result;
}

void Rgf1RclDetalhada::escreveMeses(ClientDataSet &rows, int codigo, const Meses &meses)
{
    // A zero code means the layout has no such line; a code with no matching row is ignored as
    // well.
    if (codigo <= 0 || !rows.Locate(QStringLiteral("CODIGO"), {Value(codigo)}))
        return;
    rows.Edit();
    for (int coluna = 1; coluna <= 12; ++coluna)
        rows.FieldByName(LineTableMonths::column(coluna)).SetAsFloat(meses[coluna - 1]);
    rows.Post();
}

void Rgf1RclDetalhada::escrevePercentual(const Contexto &contexto, const Meses &base,
                                         ClientDataSet &despesa, ClientDataSet &dtpDetail)
{
    // The dataset is emptied first, so it holds at most the one row appended below; when the DTP
    // expense row is missing it stays empty.
    dtpDetail.First();
    while (!dtpDetail.IsEmpty())
        dtpDetail.Delete();
    if (!despesa.Locate(QStringLiteral("CODIGO"), {Value(contexto.codigoLinhaDtp)}))
        return;
    dtpDetail.Append();
    dtpDetail.FieldByName(u"DESCRICAO").SetAsString(QStringLiteral("% DA DESPESA SOBRE A RCL"));
    for (int coluna = 1; coluna <= 12; ++coluna) {
        const double divisor = base[coluna - 1];
        // Months with a zero base are left unset rather than divided by zero.
        if (divisor == 0)
            continue;
        const double gasto = despesa.FieldByName(LineTableMonths::column(coluna)).AsFloat();
        dtpDetail.FieldByName(LineTableMonths::column(coluna))
                .SetAsFloat(ExactAmounts::percentage(gasto, divisor));
    }
    dtpDetail.Post();
}
