#pragma once

#include "platform/db/NamedStatement.h"

#include <QDate>
#include <QString>

// Who and when an annex statement covers: the entity number (digits, or empty for every entity)
// and the period. Both are bound as parameters, never written into the statement's text.
struct AnexoPeriodo
{
    QString entidade;
    QDate dtIni;
    QDate dtFim;
};

// The statements of the constitutional-index and limit annexes (education, health, credit
// operations, councillors' pay). Annex codes: "S" health, "E" education, "F" FUNDEB, "F60"
// FUNDEB 60 % part, "F60_1" FUNDEB surplus expense, "OC" credit operations, "D5" municipal
// revenue deductions. Resources: "0020" education, "0031" FUNDEB, "0040" health. The builders
// only assemble statements; callers run them. Codes other than those a builder lists give an
// incomplete statement.
class AnexoSql
{
public:
    // ano: the accounting year; the annex revenue filter applies from 2019 on.
    explicit AnexoSql(int ano);

    // "  AND alias.EMPRESA = :EMPRESA " when an entity is given, empty otherwise.
    static QString getFiltroEntidade(const QString &alias, const QString &entidade);
    // The origin-code prefixes of the annex's revenues; empty before 2019.
    QString getFiltroReceita_Anexos(const QString &anexo) const;
    // Pension and retirement expenses by expense classification of commitment C.
    static QString getFiltroGastosComAposentadorias();
    // Councillors' pay by expense classification and sub-element of commitment C.
    static QString getFiltroRemuneracaoVereadores();

    // Revenue and deduction rows of the annex base: GRUPO, TIPO, CODRE, NOMRE, N2, NOME2,
    // FONCODIGO, TOTALREC, PERC (the annex's share).
    NamedStatement getSQLReceita_Anexos(const AnexoPeriodo &periodo, const QString &anexo) const;
    // The annex base by resource and second-level revenue: GRUPO, TIPO, N2, NOME2, FONCODIGO,
    // TOTALREC.
    NamedStatement getSQLReceitaFonte_Anexos(const AnexoPeriodo &periodo,
                                             const QString &anexo) const;
    // Settled expense by resource and subfunction: GRUPO, FONCODIGO, SUBFUNCAO, VALORLIQ.
    static NamedStatement getSQLDespesa_Anexos(const AnexoPeriodo &periodo, const QString &anexo);
    // One row, VALOR: minus the yields of the annex's resources.
    static NamedStatement getSQLDespesaLiqComRendimentos(const AnexoPeriodo &periodo,
                                                         const QString &anexo);
    // One row, VALOR: the FUNDEB receipts less the FUNDEB deductions.
    static NamedStatement getSQLRetornoFUNDEB(const AnexoPeriodo &periodo);
    // One row, VALORLIQ: minus the pensions settled in health (resource 0040, function 10).
    static NamedStatement getSQLGastosComAposentadorias(const AnexoPeriodo &periodo);
    // The municipality's current and capital revenue and the annex's deductions (no entity):
    // GRUPO, TIPO, TIPO_TITULO, CODRE, NOMRE, TOTALREC.
    NamedStatement getSQLReceitaTotalMunicipio(QDate dtIni, QDate dtFim,
                                               const QString &anexo) const;
    // Settled councillors' pay by sub-element: GRUPO, CATECSUB, NOME, TOTALLIQ. tipo "R":
    // payables of earlier years; otherwise the budget year.
    static NamedStatement getSQLRemuneracaoVereadoes(const AnexoPeriodo &periodo,
                                                     const QString &tipo);

private:
    int m_ano;
};
