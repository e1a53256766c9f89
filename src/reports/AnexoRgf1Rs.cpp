#include "AnexoRgf1Estados.h"

#include "reports/AnexoRgf1Agrupamento.h"
#include "reports/AnexoRgf1RowDef.h"
#include "reports/SqlLike.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

using RowDef = AnexoRgf1RowDef;

// An RS row with its condition, a LIKE pattern tested on: C the commitment's nature code, S
// the code extended by its sub-item, A the nature code or else the earlier one, U the nature
// code of a commitment of the pension units; X marks the lines with a statement of their own.
struct RsRow
{
    // The row as inserted into the layout; its codigo is also the key that comPadrao looks up.
    RowDef row;
    // 'C', 'S', 'A' or 'U' for a pattern line, 'X' for a hand-written line, and ' ' for a sum or
    // heading row.
    char kind;
    // A LIKE pattern. It is empty for 'X' and ' ' rows, which never reach condicao or teste.
    const char *condicao;
};

// The expressions the conditions test, in the order of AnexoRgf1Agrupamento's values.
enum Expressao {
    Natureza,
    NaturezaSubitem,
    NaturezaOuAnterior,
    NaturezaOuAnteriorSubitem,
    UnidadeTce,
    TipoEmpresa
};
// The same list goes to the agrupamento in rsAgrupamento and, indexed by Expressao, into
// condicao's SQL.
const QStringList expressoes {QStringLiteral("B.CATEC"),
                              QStringLiteral("B.CATEC||'.'||B.SUBDESDOBRO"),
                              QStringLiteral("COALESCE(B.CATEC,B.CATEC_ANT)"),
                              QStringLiteral("COALESCE(B.CATEC,B.CATEC_ANT)||'.'||B.SUBDESDOBRO"),
                              QStringLiteral("TU.CODTCE"),
                              QStringLiteral("D.TIPO")};

// The court codes of the pension units (RPPS).
constexpr const char *unidadesRpps[] = {"05", "07"};
// Line 5's sub-item: other social security benefits of the active staff.
constexpr const char *beneficiosAtivos = "3.1.90.05.00.01%";
// TABEMPRESA.TIPO of the legislative entities, which line 5 leaves out.
constexpr const char *tipoCamara = "2";

// Codes run 1 to 32 and then 35, 40, 41 and 50 to 53. SetSomaRS2019 names these codes, so its
// formulas must change whenever a row is added or renumbered.
constexpr RsRow despesa[] = {
        {{1, 1, 0, 0, "1", "SQL", u"DESPESAS - PESSOAL E ENCARGOS SOCIAIS"}, 'A', "3.1%"},
        {{2, 2, 0, 0, "1", "SOMA", u"DEDUÇÕES"}, ' ', ""},
        {{3, 2, 1, 0, "1", "SQL",
          u"Aposentadorias do RPPS, Reserva Remunerada e Reformas dos Militares (com recursos do "
          u"RPPS)"},
         'U',
         "3.1.90.01%"},
        {{4, 2, 1, 0, "1", "SQL", u"Pensões do RPPS e do Militar"}, 'C', "3.1.90.03%"},
        {{5, 2, 1, 0, "1", "SQL",
          u"Outros Benefícios Previdenciários - Pessoal Ativo (com recursos do RPPS)"},
         'X',
         ""},
        {{6, 2, 1, 0, "1", "SQL",
          u"Outros Benefícios Previdenciários - Pessoal Inativo (com recursos do RPPS)"},
         'S',
         "3.1.90.05.00.02%"},
        {{7, 2, 1, 0, "1", "SQL", u"Outros Benefícios Previdenciários - Pensionistas"},
         'S',
         "3.1.90.05.00.03%"},
        {{8, 2, 1, 0, "1", "SQL", u"Outros Benefícios Assistenciais do Servidor e do Militar"},
         'C',
         "3.1.90.08%"},
        {{9, 2, 1, 0, "1", "SQL", u"Abono de Permanência"}, 'C', "3.1.90.11.07%"},
        {{10, 2, 1, 0, "1", "SQL", u"Licença-Prêmio Indenizada"}, 'C', "3.1.90.11.48%"},
        {{11, 2, 1, 0, "1", "SQL", u"Representação Mensal"}, 'C', "3.1.90.11.75%"},
        {{12, 2, 1, 0, "1", "SQL", u"INSS Sobre Sessão Extraordinária - Agentes Políticos"},
         'S',
         "3.1.90.13.02.04%"},
        {{13, 2, 1, 0, "1", "SQL", u"INSS Sobre Convocação Extraordinária - Agentes Políticos"},
         'S',
         "3.1.90.13.02.05%"},
        {{14, 2, 1, 0, "1", "SQL", u"Convocação Extraordinária"}, 'C', "3.1.90.16.04%"},
        {{15, 2, 1, 0, "1", "SQL", u"Ajuda de Custo"}, 'S', "3.1.90.16.99.01%"},
        {{16, 2, 1, 0, "1", "SQL", u"Remoções"}, 'S', "3.1.90.16.99.02%"},
        {{17, 2, 1, 0, "1", "SQL", u"Sessões Extraordinárias"}, 'S', "3.1.90.16.99.03%"},
        {{18, 2, 1, 0, "1", "SQL", u"Obrigações Tributárias e Contributivas"}, 'C', "3.1.90.47%"},
        {{19, 2, 1, 0, "1", "SQL", u"Precatórios - Pensionista Civil"}, 'C', "3.1.90.91.36%"},
        {{20, 2, 1, 0, "1", "SQL", u"Pensionista Civil"}, 'C', "3.1.90.92.12%"},
        {{21, 2, 1, 0, "1", "SQL",
          u"Gratificação por Tempo de Serviço - Anuênio - Pensionista Civil"},
         'C',
         "3.1.90.92.25%"},
        {{22, 2, 1, 0, "1", "SQL", u"Indenizações e Restituições Trabalhistas"}, 'C', "3.1.90.94%"},
        {{23, 2, 1, 0, "1", "SQL", u"Contribuições Patronais para o RPPS - Pensionista"},
         'S',
         "3.1.91.13.03.03%"},
        {{24, 2, 1, 0, "1", "SQL", u"Plano de Seguridade Social do Servidor - Pessoal Ativo"},
         'C',
         "3.1.91.13.08%"},
        {{25, 2, 1, 0, "1", "SQL", u"Plano de Seguridade Social do Servidor - Pessoal Inativo"},
         'C',
         "3.1.91.13.10%"},
        {{26, 2, 1, 0, "1", "SQL", u"Plano de Seguridade Social do Pensionista"},
         'C',
         "3.1.91.13.12%"},
        {{27, 2, 1, 0, "1", "SQL",
          u"Multas sobre a Contribuição Patronal para o Plano de Seguridade Social do Servidor"},
         'S',
         "3.1.91.13.15.02%"},
        {{28, 2, 1, 0, "1", "SQL",
          u"Juros sobre a Contribuição Patronal para o Plano de Seguridade Social do Servidor"},
         'S',
         "3.1.91.13.17.02%"},
        {{29, 2, 1, 0, "1", "SQL",
          u"Amortização do Passivo Atuarial com RPPS - Alíquota Suplementar"},
         'S',
         "3.1.91.13.99.01%"},
        {{30, 2, 1, 0, "1", "SQL", u"Rateio pela participação em consórcio público"},
         'S',
         "3.1.71.70.00.00%"},
        {{31, 2, 1, 0, "1", "SQL", u"Precatórios - Ativo Civil"}, 'S', "3.1.90.91.01.00%"},
        {{32, 2, 1, 0, "1", "SQL", u"Sentenças judiciais de pequeno valor"},
         'S',
         "3.1.90.91.06.00%"},
        {{35, 3, 1, 0, "1", "SOMA", u"III - TOTAL DAS NATUREZAS DE DESPESA (I - II)"}, ' ', ""},
        {{40, 5, 1, 0, "1", "SOMA", u"TOTAL DE RECEITA"}, ' ', ""},
        {{41, 4, 1, 0, "1", "SQL",
          u"(-) IRRF sobre Rendimentos do Trabalho - Ativos/Inativos do Poder Executivo/Indiretas"},
         'X',
         ""},
        {{50, 6, 0, 0, "1", "SOMA", u"RESTOS A PAGAR NÃO PROCESSADOS"}, ' ', ""},
        {{51, 6, 0, 0, "1", "SQL", u"PESSOAL E ENCARGOS SOCIAIS"}, 'X', ""},
        {{52, 6, 0, 0, "1", "SOMA", u"CONTAS CONTÁBEIS DE CONTROLE"}, ' ', ""},
        {{53, 6, 0, 0, "1", "SQL", u"INFORMAÇÃO DA EXECUÇÃO DO CONSÓRCIO PARA CONSOLIDAÇÃO"},
         'X',
         ""},
};

// SetSomaRS2019 gives these RCL codes no formula.
constexpr RowDef rcl[] = {
        {60, 1, 0, 0, "1", "SOMA", u"RECEITA CORRENTE LÍQUIDA - RCL"},
        {61, 2, 0, 0, "3", "SOMA", u"TOTAL DA DESPESA COM PESSOAL"},
        {62, 5, 0, 0, "4", "SOMA",
         u"LIMITE DE ALERTA (XI) =  (0,90 x IX) (inciso II do §1º do art. 59 da LRF)"},
        {63, 4, 0, 0, "5", "SOMA",
         u"LIMITE PRUDENCIAL (X) =  (0,95 x IX) (parágrafo único do art. 22 da LRF)"},
        {64, 3, 0, 0, "6", "SOMA", u"LIMITE MÁXIMO (IX) (incisos I, II e III, art. 20 da LRF)"},
};

// Unlike the standard layouts, RS inserts no month-label row.
void SetLinhasRS(AnexoRgf1Rows &rows)
{
    rows.setTipoRelatorio(QStringLiteral("DESPESA"));
    for (const RsRow &row : despesa)
        AnexoRgf1RowDefs::insert(rows, row.row);
    rows.setTipoRelatorio(QStringLiteral("RCL"));
    AnexoRgf1RowDefs::insert(rows, rcl);
}

// "('05','07')": the pension units' court codes as an SQL list.
QString listaRpps()
{
    QStringList codigos;
    for (const char *codigo : unidadesRpps)
        codigos << u'\'' + QLatin1StringView(codigo) + u'\'';
    return u'(' + codigos.join(u',') + u')';
}

// The row of a line whose condition is a pattern; none for another line.
const RsRow *comPadrao(int codigoLinha)
{
    // A linear search over despesa. Only kinds C, S, A and U count as having a pattern, so 'X'
    // lines and sum rows get nullptr.
    const auto row
            = std::find_if(std::begin(despesa), std::end(despesa), [codigoLinha](const RsRow &row) {
                  return row.row.codigo == codigoLinha;
              });
    if (row == std::end(despesa) || !QByteArrayView("CSAU").contains(row->kind))
        return nullptr;
    return &*row;
}

// 'C' and 'U' both test the plain nature code; 'U' adds its unit test in condicao and teste.
Expressao testada(char kind)
{
    switch (kind) {
    case 'S':
        return NaturezaSubitem;
    case 'A':
        return NaturezaOuAnterior;
    default:
        return Natureza;
    }
}

QString condicao(int codigoLinha)
{
    const RsRow *row = comPadrao(codigoLinha);
    if (!row)
        return QString();
    QString condicao = expressoes.at(testada(row->kind)) + QStringLiteral(" LIKE '")
                       + QLatin1StringView(row->condicao) + u'\'';
    if (row->kind == 'U')
        condicao += QStringLiteral(" AND TU.CODTCE IN") + listaRpps();
    return condicao;
}

// The unit's court code equals one of the pension units', trailing blanks aside as the
// engine compares texts.
bool unidadeRpps(const std::optional<QString> &codtce)
{
    // A missing code, such as one from the LEFT JOIN finding no unit, never counts as a pension
    // unit.
    if (!codtce)
        return false;
    QStringView codigo(*codtce);
    // Only trailing blanks are chopped, so "05  " matches "05" while " 05" does not.
    while (codigo.endsWith(u' '))
        codigo.chop(1);
    return std::any_of(std::begin(unidadesRpps), std::end(unidadesRpps),
                       [&codigo](const char *rpps) { return codigo == QLatin1StringView(rpps); });
}

AnexoRgf1Agrupamento::Teste teste(int codigoLinha)
{
    const RsRow *row = comPadrao(codigoLinha);
    // The empty Teste is falsy, which lets linhaAgrupada skip lines without a pattern.
    if (!row)
        return {};
    const Expressao expressao = testada(row->kind);
    const QString padrao = QLatin1StringView(row->condicao);
    const bool rpps = row->kind == 'U';
    // Everything is captured by value. A null value for the tested expression never matches, just
    // as an SQL LIKE on NULL is not true.
    return [expressao, padrao, rpps](const AnexoRgf1Agrupamento::Valores &valores) {
        const std::optional<QString> &valor = valores.at(expressao);
        return valor && SqlLike::matches(*valor, padrao)
               && (!rpps || unidadeRpps(valores.at(UnidadeTce)));
    };
}

// Line 5 outside the legislative entities: the sub-item's settlements, less the positive part
// of those settled by units with a court code other than the pension units'.
AnexoRgf1Agrupamento::Linha line5Agrupada()
{
    // A missing TIPO passes, matching the SQL, where an entity with no TIPO is not in the NOT IN
    // subquery and is kept.
    const AnexoRgf1Agrupamento::Teste beneficios
            = [padrao = QString::fromLatin1(beneficiosAtivos)](
                      const AnexoRgf1Agrupamento::Valores &valores) {
                  const std::optional<QString> &subitem = valores.at(NaturezaSubitem);
                  const std::optional<QString> &tipo = valores.at(TipoEmpresa);
                  return subitem && SqlLike::matches(*subitem, padrao)
                         && (!tipo || *tipo != QLatin1StringView(tipoCamara));
              };
    // Requires a non-null court code outside the pension units, as the SQL's NOT IN does, since a
    // NULL code there is not true.
    const AnexoRgf1Agrupamento::Teste outrasUnidades
            = [beneficios](const AnexoRgf1Agrupamento::Valores &valores) {
                  const std::optional<QString> &codtce = valores.at(UnidadeTce);
                  return beneficios(valores) && codtce && !unidadeRpps(codtce);
              };
    AnexoRgf1Agrupamento::Linha linha;
    // The second parcel, flagged true, is the one taken away; it selects a subset of the first.
    linha.parcelas = {{beneficios, false}, {outrasUnidades, true}};
    linha.restos = false;
    return linha;
}

// The deductible natures of line 51: the personnel expense the court leaves out.
constexpr const char *deductible51[]
        = {"3.1.90.03.00.00.00.00%", "3.1.90.05.00.03.00.00%", "3.1.90.08.00.00.00.00%",
           "3.1.90.11.07.00.00.00%", "3.1.90.11.48.00.00.00%", "3.1.90.11.75.00.00.00%",
           "3.1.90.13.02.05.00.00%", "3.1.90.16.04.00.00.00%", "3.1.90.16.99.01.00.00%",
           "3.1.90.16.99.02.00.00%", "3.1.90.47.00.00.00.00%", "3.1.90.91.36.00.00.00%",
           "3.1.90.92.12.00.00.00%", "3.1.90.92.25.00.00.00%", "3.1.90.94.00.00.00.00%",
           "3.1.91.13.03.03.00.00%", "3.1.91.13.08.00.00.00%", "3.1.91.13.10.00.00.00%",
           "3.1.91.13.12.00.00.00%", "3.1.91.13.15.02.00.00%", "3.1.91.13.17.02.00.00%",
           "3.1.91.13.99.01.00.00%"};

// The nature code, or else the earlier one, extended by the sub-item, matches a pattern.
AnexoRgf1Agrupamento::Teste naturezaOuAnteriorSubitem(std::vector<QString> padroes)
{
    // The patterns are moved into the lambda. Any single match is enough, and a null code matches
    // none.
    return [padroes = std::move(padroes)](const AnexoRgf1Agrupamento::Valores &valores) {
        const std::optional<QString> &codigo = valores.at(NaturezaOuAnteriorSubitem);
        return codigo && std::any_of(padroes.begin(), padroes.end(), [&codigo](const QString &p) {
                   return SqlLike::matches(*codigo, p);
               });
    };
}

// Line 51: the commitments of nature 3.1 with a balance left, less the positive part of those
// of the deductible natures.
AnexoRgf1Agrupamento::Linha line51Agrupada()
{
    // The deductible patterns are the longer sub-item-extended codes, so they are tested against
    // NaturezaOuAnteriorSubitem, as line51's SQL does.
    std::vector<QString> deducoes;
    for (const char *pattern : deductible51)
        deducoes.push_back(QString::fromLatin1(pattern));
    AnexoRgf1Agrupamento::Linha linha;
    linha.parcelas = {{naturezaOuAnteriorSubitem({QStringLiteral("3.1%")}), false},
                      {naturezaOuAnteriorSubitem(std::move(deducoes)), true}};
    linha.restos = false;
    linha.fonte = AnexoRgf1Agrupamento::Fonte::EmpenhosComSaldo;
    return linha;
}

AnexoRgf1Agrupamento::Linha linhaAgrupada(int codigoLinha)
{
    if (codigoLinha == 5)
        return line5Agrupada();
    if (codigoLinha == 51)
        return line51Agrupada();
    AnexoRgf1Agrupamento::Linha linha;
    // A generic pattern line gets one parcel that is not taken away; sum rows and 'X' lines get
    // none.
    if (AnexoRgf1Agrupamento::Teste condicao = teste(codigoLinha))
        linha.parcelas.push_back({std::move(condicao), false});
    return linha;
}

QString months(const AnexoRgf1Statement &statement, const char *column)
{
    // With, say, filtroAno "<=" and mesReferencia "06", this gives "AND EXTRACT(MONTH FROM
    // A.DATAE) <= '06' ".
    return QStringLiteral("AND EXTRACT(MONTH FROM ") + QLatin1StringView(column)
           + QStringLiteral(") ") + statement.filtroAno + QStringLiteral(" '")
           + statement.mesReferencia + QStringLiteral("' ");
}

// The settlement statement joined to the commitment's budget unit TU (its earlier unit when
// set, else the allocation's), without competence restriction.
QString liquidacao(const AnexoRgf1Statement &statement, const QString &condicao)
{
    // The first part gives one row per two-digit month. The union adds a row 'RE': the commitments
    // of year FILTRO_RESTOS less the settlements made in that year on commitments that pass the
    // same condition.
    const QString &emp = statement.settings.FILTRO_EMPRESA;
    const QString &restos = statement.settings.FILTRO_RESTOS;
    // A blank condition would add no test at all; GetFiltroRS never calls this with one, since it
    // checks for an empty condition first.
    const QString cond = condicao.trimmed().isEmpty()
                                 ? QString()
                                 : QStringLiteral(" AND (") + condicao + QStringLiteral(") ");
    // The condition is written against alias B. and is rewritten to Z. for the subquery and to A.
    // for the outer DESPES. Every "B." substring is replaced, not only the alias.
    const QString condZ = QString(cond).replace(QStringLiteral("B."), QStringLiteral("Z."));
    const QString condA = QString(cond).replace(QStringLiteral("B."), QStringLiteral("A."));
    // right('00'||month, 2) pads the month, e.g. 3 gives "003" and then "03", so that months sort
    // and compare as text.
    return QStringLiteral("SELECT right('00'||EXTRACT(MONTH FROM A.DATAE),2) MES, "
                          "(CAST(SUM(A.VADEM) AS NUMERIC(14,2))) AS VALORMES FROM VIEWLIQ A "
                          "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                          "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                          "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                          "LEFT JOIN TABUNIDADE TU ON TU.CODLO = coalesce(B.CODLO_ANT, C.CODLO) "
                          "WHERE C.EXTRA = 'N' ")
           + cond + months(statement, "A.DATAE") + emp
           + QStringLiteral("GROUP BY 1  UNION ALL  "
                            "SELECT 'RE' MES, CAST(SUM(A.VADEM) AS NUMERIC(14,2)) - "
                            "    (SELECT CAST(COALESCE(SUM(V.VADEM),0) AS NUMERIC(14,2)) "
                            "FROM VIEWLIQ V "
                            "     INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP "
                            "     INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA "
                            "     INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA "
                            "     LEFT JOIN TABUNIDADE TU ON TU.CODLO = coalesce(Z.CODLO_ANT, "
                            "Y.CODLO)      WHERE Y.EXTRA = 'N' ")
           + condZ + QStringLiteral("     AND EXTRACT(YEAR FROM V.DATAE) = ") + restos + u' '
           + QString(emp).replace(QStringLiteral("C."), QStringLiteral("Y."))
           + QStringLiteral(")      AS VALORMES FROM DESPES A "
                            "INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
                            "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                            "LEFT JOIN TABUNIDADE TU ON TU.CODLO = coalesce(A.CODLO_ANT, C.CODLO) "
                            "WHERE C.EXTRA = 'N' ")
           + condA + QStringLiteral("AND EXTRACT(YEAR FROM A.DATAE) = ") + restos + u' ' + emp
           + QStringLiteral("ORDER BY 1");
}

// Line 5: the month's settlements of sub-item 3.1.90.05.00.01 outside the legislative
// entities, less the positive part settled by units whose court code is not 05 or 07. The
// common table's name keeps within the engine's 31-character identifiers.
QString line5(const AnexoRgf1Statement &statement)
{
    const QString &emp = statement.settings.FILTRO_EMPRESA;
    // Drops the entities whose TABEMPRESA.TIPO is tipoCamara. The same text goes into both parts
    // of the union.
    const QString noChamber
            = QStringLiteral("AND C.EMPRESA NOT IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE "
                             "Z.TIPO = ")
              + QLatin1StringView(tipoCamara) + QStringLiteral(") ");
    // Tests the nature code extended by its sub-item against beneficiosAtivos, the pattern that
    // line5Agrupada also uses.
    const QString beneficios = QStringLiteral("AND ((B.CATEC || '.' || B.SUBDESDOBRO LIKE '")
                               + QLatin1StringView(beneficiosAtivos) + QStringLiteral("') ) ");
    // The common table holds the month's positive total and, for units outside the pension units,
    // the negated total, with a total of 0 or less turned into 0. The outer sum adds the two; e.g.
    // 1,000 in a month, 300 of it from other units, gives 700.
    return QStringLiteral("WITH RECURSIVE OUTROS_BENEF_PREV_PESSOAL_ATIVO AS (SELECT "
                          "RIGHT('00' || EXTRACT(MONTH FROM A.DATAE), 2) MES, (CAST(SUM(A.VADEM) "
                          "AS NUMERIC(14, 2))) AS VALORMES FROM VIEWLIQ A INNER JOIN DESPES B ON "
                          "B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN "
                          "TABEMPRESA D ON D.EMPRESA = C.EMPRESA WHERE C.EXTRA = 'N' ")
           + beneficios + months(statement, "A.DATAE") + emp + noChamber
           + QStringLiteral("GROUP BY 1 UNION ALL SELECT RIGHT('00' || EXTRACT(MONTH FROM "
                            "A.DATAE), 2) MES, CASE WHEN (CAST(SUM(A.VADEM) AS NUMERIC(14, 2))) "
                            "> 0 THEN (CAST(SUM(A.VADEM) AS NUMERIC(14, 2)) * (-1)) ELSE 0 END AS "
                            "VALORMES FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                            "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON "
                            "D.EMPRESA = C.EMPRESA LEFT JOIN TABUNIDADE T ON T.CODLO = "
                            "coalesce(B.CODLO_ANT, C.CODLO) WHERE C.EXTRA = 'N' ")
           + beneficios + months(statement, "A.DATAE") + noChamber + emp
           + QStringLiteral("AND T.CODTCE NOT IN") + listaRpps()
           + QStringLiteral(" GROUP BY 1 )SELECT MES, "
                            "SUM(VALORMES) AS VALORMES FROM OUTROS_BENEF_PREV_PESSOAL_ATIVO "
                            "GROUP BY 1");
}

// Line 41: the IRRF collections on labour income, by month, without deductions.
QString line41(const AnexoRgf1Statement &statement)
{
    // FILTRO_EMPRESA is written with alias C. and is rewritten to Y. for RECDIS. The months are
    // read from the collection date DTLAN.
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT "
                          "right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) AS MES, SUM(Z.VAREC) AS "
                          "VALORMES FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE "
                          "Y.EXTRA = 'N' ")
           + QString(statement.settings.FILTRO_EMPRESA)
                     .replace(QStringLiteral("C."), QStringLiteral("Y."))
           + QStringLiteral(" AND (Y.CODRE LIKE '1113.03.1.1.01%') ") + months(statement, "Z.DTLAN")
           + QStringLiteral("GROUP BY 1   )  SELECT MES, sum(VALORMES) AS VALORMES FROM "
                            "PREVISAO_RECEITA GROUP BY 1 ");
}

// Line 51: by month of commitment, the commitments of nature 3.1 with a balance left, less
// those of the deductible natures.
QString line51(const AnexoRgf1Statement &statement)
{
    const QString &emp = statement.settings.FILTRO_EMPRESA;
    // The test is made per commitment row, while the sums below add B.VADEM of the commitments
    // that pass.
    const QString balance = QStringLiteral(
            "CAST(B.VADEM AS NUMERIC(14, 2))-CAST(B.ANULA AS NUMERIC(14, 2))-CAST(B.SUBEMPENHADO "
            "AS NUMERIC(14, 2)) > 0.00 ");
    // The same deductible51 list drives line51Agrupada, so the SQL and the agrupamento deduct the
    // same natures.
    QStringList tests;
    for (const char *pattern : deductible51)
        tests << QStringLiteral("(COALESCE(B.CATEC,B.CATEC_ANT)||'.'||B.SUBDESDOBRO LIKE '")
                         + QLatin1StringView(pattern) + QStringLiteral("')");
    // The months here come from the commitment date B.DATAE.
    return QStringLiteral("WITH RECURSIVE RESTOS_PAGAR_NAO_PROCESSADOS AS (SELECT RIGHT('00' || "
                          "EXTRACT(MONTH FROM B.DATAE), 2) MES, (CAST(SUM(B.VADEM) AS "
                          "NUMERIC(14, 2))) AS VALORMES FROM DESPES B INNER JOIN DESDIS C ON "
                          "C.FICHA = B.FICHA WHERE C.EXTRA = 'N' AND "
                          "(COALESCE(B.CATEC,B.CATEC_ANT)||'.'||B.SUBDESDOBRO LIKE '3.1%') AND ")
           + balance + months(statement, "B.DATAE") + emp
           + QStringLiteral("GROUP BY 1 UNION ALL SELECT RIGHT('00' || EXTRACT(MONTH FROM "
                            "B.DATAE), 2) MES, CASE WHEN CAST(SUM(B.VADEM) AS NUMERIC(14, 2)) > 0 "
                            "THEN (CAST(SUM(B.VADEM) AS NUMERIC(14, 2)) * (-1)) ELSE 0 END AS "
                            "VALORMES FROM DESPES B INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                            "WHERE C.EXTRA = 'N' AND ")
           + balance + QStringLiteral("AND (") + tests.join(QStringLiteral(" OR "))
           + QStringLiteral(") ") + months(statement, "B.DATAE") + emp
           + QStringLiteral("GROUP BY 1)SELECT MES, SUM(VALORMES) AS VALORMES FROM "
                            "RESTOS_PAGAR_NAO_PROCESSADOS GROUP BY 1");
}

// The consortium control accounts of the chosen period; all analytic accounts without one.
QString periodAccounts(const QString &periodo)
{
    // The period is matched as exact text. Any other value, empty included, adds no account test,
    // so every analytic account is read.
    if (periodo == u"1 - Janeiro a Abril")
        return QStringLiteral("AND ((BAL.BALCO LIKE '853240101%') OR (BAL.BALCO LIKE "
                              "'853240201%')OR (BAL.BALCO LIKE '853240202%'))");
    if (periodo == u"2 - Maio a Agosto")
        return QStringLiteral("AND ((BAL.BALCO LIKE '853240103%') OR (BAL.BALCO LIKE "
                              "'853240201%')OR (BAL.BALCO LIKE '853240202%')OR (BAL.BALCO LIKE "
                              "'853240203%')OR (BAL.BALCO LIKE '853240204%'))");
    // The second half-year reads the accounts of the last four-month period.
    if (periodo == u"3 - Setembro a Dezembro" || periodo == u"2 - Julho a Dezembro")
        return QStringLiteral("AND ((BAL.BALCO LIKE '853240201%') OR (BAL.BALCO LIKE "
                              "'853240202%')OR (BAL.BALCO LIKE '853240203%')OR (BAL.BALCO LIKE "
                              "'853240204%')OR (BAL.BALCO LIKE '853240205%') OR (BAL.BALCO LIKE "
                              "'853240206%'))");
    if (periodo == u"1 - Janeiro a Junho")
        return QStringLiteral("AND ((BAL.BALCO LIKE '853240102%') OR (BAL.BALCO LIKE "
                              "'853240201%')OR (BAL.BALCO LIKE '853240202%')OR (BAL.BALCO LIKE "
                              "'853240203%'))");
    return QString();
}

// Line 53: the month's net credit on the consortium accounts; no entity condition.
QString line53(const AnexoRgf1Statement &statement)
{
    // CHAR_LENGTH is the engine's own; the string-length function of older databases is an
    // external one that a database need not declare.
    return QStringLiteral(
                   "SELECT SUBSTRING('00' FROM 1 FOR 2 - CHAR_LENGTH(BAL.MES)) || BAL.MES AS "
                   "MES, COALESCE(CAST(SUM(BAL.CREDI-BAL.DEBIT) AS NUMERIC(14,2)),0) AS "
                   "VALORMES FROM CONPLA_TCE_MES BAL INNER JOIN CONPLA_TCE CNT ON "
                   "BAL.BALCO=CNT.BALCO WHERE CNT.TIPO = 'A' ")
           + periodAccounts(statement.settings.FILTRO_PERIODO_ANEXOII_RS)
           + QStringLiteral("AND BAL.MES ") + statement.filtroAno + QStringLiteral(" '")
           + statement.mesReferencia
           + QStringLiteral("' GROUP BY BAL.MES HAVING COALESCE(CAST(SUM(BAL.CREDI-BAL.DEBIT) AS "
                            "NUMERIC(14,2)),0) <> 0 UNION ALL SELECT 'RE' AS MES, SUM(0) FROM "
                            "CONPLA_TCE_MES WHERE MES = 1 ");
}

QString GetFiltroRS(const AnexoRgf1Statement &statement)
{
    switch (statement.codigoLinha) {
    case 5:
        return line5(statement);
    case 41:
        return line41(statement);
    case 51:
        return line51(statement);
    case 53:
        return line53(statement);
    default: {
        const QString cond = condicao(statement.codigoLinha);
        return cond.isEmpty() ? QString() : liquidacao(statement, cond);
    }
    }
}

void SetSomaRS2019(AnexoRgf1Sums &sums)
{
    // Row 2 adds the deduction rows 3 to 32, and row 35 is row 1 less row 2. Rows 40, 50 and 52
    // each take their single child.
    sums.InsereSomas(QStringLiteral("2"),
                     QStringLiteral("3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22+23+24+"
                                    "25+26+27+28+29+30+31+32+"));
    sums.InsereSomas(QStringLiteral("35"), QStringLiteral("1+2-"));
    sums.InsereSomas(QStringLiteral("40"), QStringLiteral("41+"));
    sums.InsereSomas(QStringLiteral("50"), QStringLiteral("51+"));
    sums.InsereSomas(QStringLiteral("52"), QStringLiteral("53+"));
}

} // namespace

namespace AnexoRgf1Estados {

AnexoRgf1LayoutRoutines rs()
{
    // RS has one layout for every year, and it uses the same three routines whatever the year.
    return {GetFiltroRS, SetLinhasRS, SetSomaRS2019};
}

const AnexoRgf1Agrupamento &rsAgrupamento()
{
    // Built once, on the first call. The lambda maps each statement's line code to linhaAgrupada,
    // and expressoes gives the values that the tests index by Expressao.
    static const AnexoRgf1Agrupamento agrupamento {expressoes,
                                                   [](const AnexoRgf1Statement &statement) {
                                                       return linhaAgrupada(statement.codigoLinha);
                                                   }};
    return agrupamento;
}

} // namespace AnexoRgf1Estados
