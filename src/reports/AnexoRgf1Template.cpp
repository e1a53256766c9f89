#include "AnexoRgf1Template.h"

namespace {

QString replaced(QString text, const QString &from, const QString &to)
{
    return text.replace(from, to);
}

// The condition over the commitment Z and the allocation Y of the settlements subtracted in the
// "RE" row.
QString overZ(const QString &cond)
{
    return replaced(replaced(replaced(cond, QStringLiteral("B."), QStringLiteral("Z.")),
                             QStringLiteral("C.FONTE_STN"), QStringLiteral("Z.FONTE_STN")),
                    QStringLiteral("C."), QStringLiteral("Y."));
}

// The condition over the commitment A of the "RE" row.
QString overA(const QString &cond)
{
    return replaced(replaced(cond, QStringLiteral("B."), QStringLiteral("A.")),
                    QStringLiteral("C.FONTE_STN"), QStringLiteral("A.FONTE_STN"));
}

QString settledByMonth(const AnexoRgf1Statement &statement, const QString &cond,
                       const QString &apuracao,
                       const QString &valor
                       = QStringLiteral("CAST(SUM(A.VADEM) AS NUMERIC(14,2)) VALORMES "))
{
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

} // namespace

namespace AnexoRgf1Template {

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
    const QString valor = QStringLiteral("(CAST(SUM(A.VADEM) AS NUMERIC(14,2))") + deducao
                          + QStringLiteral(") AS VALORMES ");
    return settledByMonth(statement, cond, QString(), valor) + unprocessed(statement, cond);
}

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
    if (settings.MESES_ANO_ANTERIOR == u"13")
        return QStringLiteral(" AND B.DT_APURACAO < '01.01.%1' ").arg(settings.vAno);
    return QStringLiteral(" AND B.DT_APURACAO < '01.%1.%2' ")
            .arg(settings.MESES_ANO_ANTERIOR)
            .arg(settings.vAno - 1);
}

} // namespace AnexoRgf1Template
