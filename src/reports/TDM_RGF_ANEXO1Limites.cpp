// The limit step of TDM_RGF_ANEXO1: the RCL from RREO annex III, the transfers deducted from
// it, the expense total and the limits.
#include "TDM_RGF_ANEXO1.h"

#include "reports/ExactAmounts.h"
#include "reports/LineSums.h"
#include "reports/Rgf1TransferenciaCondicao.h"
#include "reports/TDM_RREO_ANEXO3.h"

#include "platform/db/Query.h"
#include "shell/funcoes.h"

#include <QStringList>

#include <array>
#include <optional>

namespace {

const QString notTransfers = QStringLiteral(
        " AND (TIPO_RELATORIO <> 'TRANSF') AND (TIPO_RELATORIO <> 'TRANSF_BANCADA') ");

// The line codes of the standard rule: d is the expense line whose TOTAL and RNPROC make the
// expense total; bancada is 0 in 2019, which has no bench-amendment line.
struct LimitLines
{
    int d;
    int rcl;
    int transferencias;
    int bancada;
    int ajustada;
    int dtp;
    int maximo;
    int prudencial;
    int alerta;
};

std::optional<LimitLines> standardRule(const std::optional<LineLayoutKey> &key)
{
    if (!key)
        return std::nullopt;
    const bool y2020 = key->year == 2020;
    const auto lines = [y2020](int d, int first) {
        const int shift = y2020 ? 1 : 0;
        return LimitLines {d,
                           first,
                           first + 1,
                           y2020 ? first + 2 : 0,
                           first + 2 + shift,
                           first + 3 + shift,
                           first + 4 + shift,
                           first + 5 + shift,
                           first + 6 + shift};
    };
    switch (key->layout) {
    case LineLayout::Padrao:
        return lines(16, 17);
    case LineLayout::RO:
        return lines(19, 20);
    case LineLayout::MA:
    case LineLayout::PI:
        return lines(17, 18);
    default:
        return std::nullopt; // GO, SP and RS have rules of their own.
    }
}

// "MES3+MES4" as "COALESCE(MES3,0)+COALESCE(MES4,0)": a month left empty in a typed row must
// not void the row's sum.
QString sumOfColumns(const QString &campos)
{
    QStringList columns = campos.split(u'+', Qt::SkipEmptyParts);
    for (QString &column : columns)
        column = QStringLiteral("COALESCE(") + column + QStringLiteral(",0)");
    return columns.join(u'+');
}

} // namespace

bool TDM_RGF_ANEXO1::CalculaLimites()
{
    const QString layout3 = layoutAnexo3();
    // A chamber's own database has its RCL typed into the row of December.
    const QString mes = _tipo_Entidade == 2 ? QStringLiteral("12") : MES;
    if (_tipo_Entidade != 2 && !anexo3Armazenado(layout3, MES)) {
        TDM_RREO_ANEXO3 anexo3(_Conexao, _ConexaoAnt, MES, layout3, APAGA, DIVISOR, false, false);
        if (!anexo3.CALCULA_ANEXO3(QString(), false))
            return false;
    }
    const std::optional<double> rclMes = rcl(layout3, mes);
    if (!rclMes) {
        MostraMensagem(QStringLiteral("A Receita Corrente Líquida do mês %1 não foi encontrada no "
                                      "Anexo III do RREO.")
                               .arg(MES),
                       Message::Type::Warning);
        return false;
    }
    escreveLimites(*rclMes, mes);
    return true;
}

bool TDM_RGF_ANEXO1::anexo3Armazenado(const QString &layout3, const QString &mes)
{
    Query stored(_Conexao, QStringLiteral("select first 1 mes from anexo_rreo_03 where mes = ? "
                                          "AND ANO = ? AND LAYOUT_STN = ? ")
                                   + notTransfers);
    stored.bindAll({Value(mes), Value(QString::number(Ano)), Value(layout3)});
    stored.execute();
    return stored.next();
}

// CAMPO_VALOR of the RCL line CODIGO_LINHA of the month's annex III; none without the row.
std::optional<double> TDM_RGF_ANEXO1::rcl(const QString &layout3, const QString &mes)
{
    bool numeric = false;
    const int codigo = CODIGO_LINHA.trimmed().toInt(&numeric);
    if (!numeric)
        return std::nullopt;
    Query query(_Conexao, QStringLiteral("select ") + CAMPO_VALOR
                                  + QStringLiteral(" from anexo_rreo_03 where codigo = ? and mes = "
                                                   "? AND ANO = ? AND LAYOUT_STN = ? ")
                                  + notTransfers);
    query.bindAll({Value(codigo), Value(mes), Value(QString::number(Ano)), Value(layout3)});
    query.execute();
    if (!query.next())
        return std::nullopt;
    const Value valor = query.value(0);
    return valor.isNull() ? 0.0 : valor.toDouble();
}

// CAMPO_VALOR of an annex III line of the month; 0 without the row.
double TDM_RGF_ANEXO1::valorAnexo3(int codigo, const QString &layout3, const QString &mes)
{
    Query query(_Conexao, QStringLiteral("select ") + CAMPO_VALOR
                                  + QStringLiteral(" from anexo_rreo_03 where codigo = ? and mes = "
                                                   "? AND ANO = ? AND LAYOUT_STN = ? ")
                                  + notTransfers);
    query.bindAll({Value(codigo), Value(mes), Value(QString::number(Ano)), Value(layout3)});
    query.execute();
    if (!query.next() || query.value(0).isNull())
        return 0;
    return query.value(0).toDouble();
}

// The rule of the layout in force: the standard one (standard, RO, MA and PI layouts) or the
// state's own (GO, SP, RS).
void TDM_RGF_ANEXO1::escreveLimites(double rclMes, const QString &mes)
{
    const std::optional<LineLayoutKey> key = TDmMontaAnexoRgf1::layout(m_settings);
    if (!key)
        return;
    switch (key->layout) {
    case LineLayout::GO:
        escreveLimitesGO(rclMes, key->year == 2020);
        return;
    case LineLayout::SP:
        escreveLimitesSP(rclMes);
        return;
    case LineLayout::RS:
        escreveLimitesRS(rclMes, mes);
        return;
    default:
        escreveLimitesPadrao(rclMes);
    }
}

// The expense-total line with its share of the base; without a base the line stands at 0
// with no percentage.
void TDM_RGF_ANEXO1::escreveDtp(int linha, double base, double dtp)
{
    if (base != 0)
        escreveLinha(linha, dtp, ExactAmounts::percentage(dtp, base));
    else
        escreveLinha(linha, 0, std::nullopt);
}

// The expense-total line and the maximum, prudential and alert lines over the base.
void TDM_RGF_ANEXO1::escreveDtpELimites(double base, double dtp, const std::array<int, 4> &linhas)
{
    const auto [linhaDtp, maximo, prudencial, alerta] = linhas;
    escreveDtp(linhaDtp, base, dtp);
    escreveLinha(maximo, ExactAmounts::percentOf(base, LMT_MAX), LMT_MAX);
    const double max = valorLinha(maximo, u"VALOR");
    escreveLinha(prudencial, ExactAmounts::percentOf(max, 95), LMT_PRU);
    escreveLinha(alerta, ExactAmounts::percentOf(max, 90), LMT_ALERT);
}

void TDM_RGF_ANEXO1::escreveLimitesGO(double rclMes, bool y2020)
{
    escreveLinha(11, rclMes, std::nullopt);
    const double dtp = valorLinha(10, u"TOTAL") + valorLinha(10, u"RNPROC");
    if (!y2020) {
        escreveDtpELimites(valorLinha(11, u"VALOR"), dtp, {12, 13, 14, 15});
        return;
    }
    escreveLinha(12, RetornaTransferencias(), std::nullopt);
    escreveLinha(13, RetornaTransferenciasBancada(), std::nullopt);
    const double ajustada
            = valorLinha(11, u"VALOR") - valorLinha(12, u"VALOR") - valorLinha(13, u"VALOR");
    escreveLinha(14, ajustada, std::nullopt);
    escreveDtpELimites(ajustada, dtp, {15, 16, 17, 18});
}

void TDM_RGF_ANEXO1::escreveLimitesSP(double rclMes)
{
    escreveLinha(19, rclMes, std::nullopt);
    const double dtp = valorLinha(18, u"TOTAL") + valorLinha(18, u"RNPROC");
    escreveDtpELimites(rclMes, dtp, {20, 21, 22, 23});
}

// RS: the RCL adjusted by annex III lines 50, 51 and 53 of the state layout; the expense total
// less the IRRF revenue and less the unprocessed payables of line 35; the limit lines in the
// order alert, prudential, maximum.
void TDM_RGF_ANEXO1::escreveLimitesRS(double rclMes, const QString &mes)
{
    const QString estadual = QStringLiteral("N");
    double rcl = rclMes;
    if (valorAnexo3(51, estadual, mes) > 0)
        rcl = valorAnexo3(50, estadual, mes);
    const double consorcio = valorAnexo3(53, estadual, mes);
    if (consorcio > 0)
        rcl -= consorcio;
    escreveLinha(60, rcl, std::nullopt);
    const double dtp = (valorLinha(35, u"TOTAL") + valorLinha(52, u"TOTAL"))
                       - (valorLinha(41, u"TOTAL") + valorLinha(35, u"RNPROC"));
    escreveDtp(61, rcl, dtp);
    // The alert and prudential lines are shares of the maximum before it is rounded.
    const Decimal maximo = ExactAmounts::percentOf(ExactAmounts::cents(rcl), LMT_MAX);
    escreveLinha(62, ExactAmounts::inCents(ExactAmounts::percentOf(maximo, 90)), LMT_ALERT);
    escreveLinha(63, ExactAmounts::inCents(ExactAmounts::percentOf(maximo, 95)), LMT_PRU);
    escreveLinha(64, ExactAmounts::inCents(maximo), LMT_MAX);
}

// The standard rule (standard, RO, MA and PI layouts).
void TDM_RGF_ANEXO1::escreveLimitesPadrao(double rclMes)
{
    const std::optional<LimitLines> lines = standardRule(TDmMontaAnexoRgf1::layout(m_settings));
    if (!lines)
        return;
    escreveLinha(lines->rcl, rclMes, std::nullopt);
    escreveLinha(lines->transferencias, RetornaTransferencias(), std::nullopt);
    double ajustada
            = valorLinha(lines->rcl, u"VALOR") - valorLinha(lines->transferencias, u"VALOR");
    if (lines->bancada > 0) {
        escreveLinha(lines->bancada, RetornaTransferenciasBancada(), std::nullopt);
        ajustada -= valorLinha(lines->bancada, u"VALOR");
    }
    escreveLinha(lines->ajustada, ajustada, std::nullopt);
    const double dtp = valorLinha(lines->d, u"TOTAL") + valorLinha(lines->d, u"RNPROC");
    escreveDtpELimites(ajustada, dtp,
                       {lines->dtp, lines->maximo, lines->prudencial, lines->alerta});
}

// VALOR and PERC1 (null when none) of the row of the code, rounded to 2 decimals; nothing
// without the row.
void TDM_RGF_ANEXO1::escreveLinha(int codigo, double valor, std::optional<double> perc)
{
    if (!cdsGeral.Locate(QStringLiteral("CODIGO"), {Value(codigo)}))
        return;
    cdsGeral.Edit();
    cdsGeral.FieldByName(u"VALOR").SetAsFloat(LineSums::rounded(valor));
    if (perc)
        cdsGeral.FieldByName(u"PERC1").SetAsFloat(LineSums::rounded(*perc));
    else
        cdsGeral.FieldByName(u"PERC1").Clear();
    cdsGeral.Post();
}

double TDM_RGF_ANEXO1::valorLinha(int codigo, QStringView coluna)
{
    if (!cdsGeral.Locate(QStringLiteral("CODIGO"), {Value(codigo)}))
        return 0;
    return cdsGeral.FieldByName(coluna).AsFloat();
}

double TDM_RGF_ANEXO1::RetornaTransferencias()
{
    const Rgf1TransferenciaCondicao condicao = Rgf1TransferenciaCondicao::individuais(Ano);
    return transferencias(condicao.atual, condicao.anterior, QStringLiteral("TRANSF"),
                          FILTRO_TRANSFERENCIA);
}

double TDM_RGF_ANEXO1::RetornaTransferenciasBancada()
{
    const Rgf1TransferenciaCondicao condicao = Rgf1TransferenciaCondicao::bancada();
    return transferencias(condicao.atual, condicao.anterior, QStringLiteral("TRANSF_BANCADA"),
                          FILTRO_TRANSFERENCIA_BANCADA);
}

double TDM_RGF_ANEXO1::transferencias(const QString &condicaoAtual, const QString &condicaoAnterior,
                                      const QString &tipoRelatorio, const QString &linhaTipada)
{
    return transferenciasAtuais(condicaoAtual, tipoRelatorio)
           + transferenciasAnteriores(condicaoAnterior, tipoRelatorio, linhaTipada);
}

// January to the reference month: the collections, or a chamber's typed annex III row.
double TDM_RGF_ANEXO1::transferenciasAtuais(const QString &condicao, const QString &tipoRelatorio)
{
    if (_tipo_Entidade == 2)
        return transferenciasDigitadasAnexo3(_Conexao, CAMPOS_TRANSF_CA, QString::number(Ano),
                                             tipoRelatorio);
    return receitaTransferida(_Conexao, condicao, QStringLiteral("<="), MES.toInt(), Ano);
}

// The months of the window in the previous year; none for December.
double TDM_RGF_ANEXO1::transferenciasAnteriores(const QString &condicao,
                                                const QString &tipoRelatorio,
                                                const QString &linhaTipada)
{
    if (MES == u"12")
        return 0;
    if (!_temAnoAnterior) {
        const Escopo rows = escopo();
        if (CAMPOS_TRANSF.isEmpty())
            return 0;
        Query typed(_Conexao, QStringLiteral("SELECT SUM(") + sumOfColumns(CAMPOS_TRANSF)
                                      + QStringLiteral(") AS VALOR FROM ANEXO_RGF_01 WHERE "
                                                       "CODIGO = ? AND ANO = ? AND LAYOUT_STN = ? ")
                                      + rows.sql);
        typed.bindAll({Value(linhaTipada.trimmed().toInt()), Value(anoAnterior()),
                       Value(LAYOUT_STN), rows.value});
        typed.execute();
        return typed.next() && !typed.value(0).isNull() ? typed.value(0).toDouble() : 0.0;
    }
    if (_tipo_Entidade == 2)
        return transferenciasDigitadasAnexo3(_Conexao, CAMPOS_TRANSF, anoAnterior(), tipoRelatorio);
    return receitaTransferida(_ConexaoAnt, condicao, QStringLiteral(">="),
                              MESES_ANO_ANTERIOR.toInt(), Ano - 1);
}

double TDM_RGF_ANEXO1::transferenciasDigitadasAnexo3(Connection &connection, const QString &campos,
                                                     const QString &ano,
                                                     const QString &tipoRelatorio)
{
    if (campos.isEmpty())
        return 0;
    Query typed(connection, QStringLiteral("SELECT COALESCE(SUM(") + sumOfColumns(campos)
                                    + QStringLiteral("),0) AS VALOR FROM ANEXO_RREO_03 WHERE "
                                                     "ANO = ? AND LAYOUT_STN = ? AND "
                                                     "TIPO_RELATORIO = ?"));
    typed.bindAll({Value(ano), Value(LAYOUT_STN), Value(tipoRelatorio)});
    typed.execute();
    return typed.next() && !typed.value(0).isNull() ? typed.value(0).toDouble() : 0.0;
}

// Collections of the year whose month compares with comparacao to mes, on the revenue line R
// or, for a deduction record, on the line T it deducts. No entity condition.
double TDM_RGF_ANEXO1::receitaTransferida(Connection &connection, const QString &condicao,
                                          const QString &comparacao, int mes, int ano)
{
    Query query(connection,
                QStringLiteral("SELECT CAST(COALESCE(SUM(RECEIT.VAREC),0) AS DOUBLE PRECISION) AS "
                               "VALOR FROM RECEIT INNER JOIN RECDIS R ON R.FICHA = RECEIT.FICHA "
                               "LEFT JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                               "LEFT JOIN RECDIS T ON T.FICHA = RECEIT.FICHADEDUZ WHERE ")
                        + condicao + QStringLiteral("AND (EXTRACT(MONTH FROM RECEIT.DTLAN) ")
                        + comparacao
                        + QStringLiteral(" ?) AND (EXTRACT(YEAR FROM RECEIT.DTLAN) = ?) "));
    query.bindAll({Value(mes), Value(ano)});
    query.execute();
    return query.next() ? query.value(0).toDouble() : 0.0;
}
