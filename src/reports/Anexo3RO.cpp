/*
 * Builds the RO layouts of RREO annex III for 2019 and 2020 on top of the standard layouts. Rows 1
 * to 28 are the standard rows. RO adds two deductions, IRRF of active staff at 29 and PACS/PSF at
 * 30, and the RCL and the rows after it move two codes up. Every statement goes through
 * statementOf. Most rows take a standard condition and some take RO's own revenue codes. Depending
 * on the settings, the PACS/PSF row can read expenditure through its own query in place of the
 * forecast template.
 */
#include "Anexo3Estados.h"

#include "reports/Anexo3Padrao.h"
#include "reports/Anexo3Template.h"

namespace {

const char16_t *const emendasIndividuais
        = u"( - ) Transferências obrigatórias da União relativas às emendasindividuais (art. "
          u"166-A, § 1º, da CF) (IV) ";

// A standard row under another code and group.
void insertMoved(Anexo3Rows &rows, int ano, int standard, int codigo, int nivel1)
{
    // The caption, filter and print type of the standard row are kept, and only codigo and nivel1
    // change.
    LineRow::Line line = Anexo3Padrao::linhaPadrao(ano, standard);
    line.codigo = codigo;
    line.nivel1 = nivel1;
    Anexo3Padrao::insere(rows, line);
}

// The standard rows 1 to 28, the two deductions of the RO court and the RCL, which prints in
// the first group in both years.
void insertRows(Anexo3Rows &rows, int ano)
{
    for (int codigo = 1; codigo <= 28; ++codigo)
        Anexo3Padrao::insere(rows, Anexo3Padrao::linhaPadrao(ano, codigo));
    // The two RO rows are placed in group 2 with nivel2 4 and 5, after the standard deductions at
    // 1 to 3, and SetSomaRO2019 adds both to total 25.
    rows.InsereLinhas(2, 4, 0, 29,
                      QStringLiteral("  Rec. do IRRF Pessoal ativo (Parecer Prévio "
                                     "nº056/2002/TCE-RO) "),
                      QStringLiteral("SQL"), QStringLiteral("1"));
    rows.InsereLinhas(2, 5, 0, 30,
                      QStringLiteral("  Rec. do PACS/PSF (Parecer Prévio nº177/2003/TCE-RO) "),
                      QStringLiteral("SQL"), QStringLiteral("1"));
    // The 2019 RCL is taken in both years, which is why it prints with type "1" and not with the
    // standard 2020 RCL's "2".
    insertMoved(rows, 2019, 29, 31, 3);
}

void SetLinhasRO2019(Anexo3Rows &rows)
{
    insertRows(rows, 2019);
    Anexo3Padrao::insere(rows, Anexo3Padrao::linhaPadrao(2019, 0));
}

void SetLinhasRO2020(Anexo3Rows &rows)
{
    insertRows(rows, 2020);
    // This row prints with type "3". Rows 33 to 35 below keep the standard 2020 print types "4" to
    // "6".
    rows.InsereLinhas(4, 0, 0, 32, QString::fromUtf16(emendasIndividuais), QStringLiteral("SQL"),
                      QStringLiteral("3"));
    insertMoved(rows, 2020, 31, 33, 5);
    insertMoved(rows, 2020, 32, 34, 6);
    insertMoved(rows, 2020, 33, 35, 7);
    Anexo3Padrao::insere(rows, Anexo3Padrao::linhaPadrao(2020, 0));
}

void SetSomaRO2019(Anexo3Sums &sums)
{
    sums.InsereSomas(QStringLiteral("2"), QStringLiteral("3+4+5+6+7+"));
    sums.InsereSomas(QStringLiteral("9"), QStringLiteral("10+11+"));
    sums.InsereSomas(QStringLiteral("15"), QStringLiteral("16+17+18+19+20+21+22+23+"));
    sums.InsereSomas(QStringLiteral("1"), QStringLiteral("2+8+9+12+13+14+15+24+"));
    // Total 25 also takes RO's rows 29 and 30, and the RCL, now at 31, is total 1 against total
    // 25.
    sums.InsereSomas(QStringLiteral("25"), QStringLiteral("26+27+28+29+30+"));
    sums.InsereSomas(QStringLiteral("31"), QStringLiteral("1+25-"));
}

void SetSomaRO2020(Anexo3Sums &sums)
{
    // 2020 adds the adjusted RCL rows two codes above the standard ones: 33 from 31 and 32, and 35
    // from 33 and 34.
    SetSomaRO2019(sums);
    sums.InsereSomas(QStringLiteral("33"), QStringLiteral("31+32-"));
    sums.InsereSomas(QStringLiteral("35"), QStringLiteral("33+34-"));
}

// Selects deduction records on the lines starting with 9, except 999, 95 and 97. The same text is
// used by the programasSaude condition of the PI layout.
const QString deductionLines
        = QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE "
                         "NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%') ");
// Used for both texts when the setting of a row is not "S", so the row still gets a full statement
// but only with this test in place of its accounts.
const QString nothing = QStringLiteral(" AND (Y.CODRE LIKE '-1%') ");
const QString pacsResources
        = QStringLiteral(" AND (Y.FONCODIGO IN ('07','27','28')) AND (Y.FONRO IN (9, 10, 11)) ");

QString overX(QString text)
{
    // text is a copy, so replace changes only the copy. Every "Y." becomes "X." so the filter can
    // be used where the account table is aliased X.
    return text.replace(QStringLiteral("Y."), QStringLiteral("X."));
}

Anexo3Condition irrfPessoalAtivo(const Anexo3Settings &settings)
{
    // Row 29 counts IRRF 1113.03.1 only when vIRRF is "S".
    if (settings.vIRRF == u"S")
        return Anexo3Condition::like({QStringLiteral("1113.03.1%")});
    return {.vFiltroReceita = nothing, .vFiltroDeducao = nothing};
}

bool pacs(const Anexo3Settings &settings)
{
    return settings.vPACS == u"S";
}

// Line 30 from revenue: the revenues of the PACS/PSF accounts and the deduction records that
// deduct them. The account condition also stands in vFiltroReceitaOu for the expenditure
// statement.
Anexo3Condition pacsPsf(const Anexo3Settings &settings, bool filtroAnoAtual)
{
    if (!pacs(settings))
        return {.vFiltroReceita = nothing, .vFiltroDeducao = nothing};
    // The settings' old account filter vFiltroPacs2018 is used only for previous-year statements
    // when the settings' year is 2019. Current-year statements, and every 2020 statement because
    // condition2020 passes true, use pacsResources.
    const bool antigo = !filtroAnoAtual && settings.vAno == 2019;
    const QString contas = antigo ? settings.vFiltroPacs2018 : pacsResources;
    // The accounts are the revenue filter, the 9x deduction records whose account under alias X
    // matches, and the text that pacsDespesa reads back from vFiltroReceitaOu.
    return {.vFiltroReceita = contas,
            .vFiltroDeducao = deductionLines + overX(contas),
            .vFiltroReceitaOu = contas};
}

// Line 30 from expenditure: by month the settlements of personnel commitments on the PACS/PSF
// appropriations, leaving out the commitments of type RD and the negative commitments that
// refer to one; and the updated appropriation of those lines, its alterations dated by the same
// month test as the settlements.
QString pacsDespesa(const QString &contas, const QString &filtroAno, const QString &mesReferencia)
{
    // months joins filtroAno, the quoted reference month and a closing parenthesis. It is placed
    // right after each EXTRACT(MONTH FROM ...), so the settlements and the appropriation
    // alterations are dated by the same test.
    const QString months = filtroAno + QStringLiteral(" '") + mesReferencia + QStringLiteral("') ");
    // The PACS CTE gives one row per month with the settled value, and one row per appropriation
    // line (FICHA) with an empty MES holding its appropriation plus alterations. The outer query
    // groups by MES, which folds all the appropriation rows into the single '' row. The accounts
    // filter is applied on alias Y for both parts and on alias X inside the alterations subquery.
    return QStringLiteral("WITH RECURSIVE PACS as (  SELECT right('00'||EXTRACT(MONTH FROM "
                          "A.DATAE),2) AS MES, COALESCE(SUM(A.VADEM),0) AS VALOR, 0 AS "
                          "VALOR_DOTACAO FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                          "INNER JOIN DESDIS Y ON Y.FICHA = B.FICHA WHERE      (Y.EXTRA = 'N')  "
                          "AND (B.TPEM <> 'RD')  AND (NOT EXISTS (SELECT Z.PKEMP FROM DESPES Z "
                          "WHERE Z.VADEM < 0                      AND EXISTS (SELECT Y.PKEMP "
                          "FROM DESPES Y WHERE Y.TPEM = 'RD' AND Y.PKEMP = Z.PKEMPA) AND Z.PKEMP "
                          "= A.PKEMP))  AND (EXTRACT(MONTH FROM A.DATAE) ")
           + months + QStringLiteral(" AND (B.CATEC LIKE '3.1%') ") + contas
           + QStringLiteral("GROUP BY 1 UNION ALL SELECT '' AS MES, 0 AS VALOR, "
                            "COALESCE(SUM(Y.DOTAC) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                            "INNER JOIN DESDIS X ON X.FICHA = Z.FICHA WHERE X.EXTRA = 'N' AND "
                            "(EXTRACT(MONTH FROM Z.DTLAN) ")
           + months + overX(contas)
           + QStringLiteral("AND Y.FICHA = Z.FICHA), 0), 0) as VALOR_DOTACAO FROM DESDIS Y "
                            "WHERE Y.EXTRA = 'N' ")
           + contas
           + QStringLiteral("GROUP BY Y.FICHA ) SELECT MES, SUM(VALOR) AS VALOR , "
                            "SUM(VALOR_DOTACAO) AS VALOR_DOTACAO FROM PACS group by 1");
}

// Other taxes (row 7) excludes these: the four separate taxes and all of IRRF 1113.03.
const QStringList impostosSeparados {QStringLiteral("1118.01.1%"), QStringLiteral("1118.02.3%"),
                                     QStringLiteral("1118.02.4%"), QStringLiteral("1118.01.4%"),
                                     QStringLiteral("1113.03%")};

// The conditions RO has of its own in both years.
Anexo3Condition ownCondition(int codigoLinha, const Anexo3Settings &settings)
{
    // The conditions apply in both years, except for rows that condition2019 or condition2020
    // handle first. Codes not listed here return an empty condition, which condition2019 reads as
    // a signal to use the standard row.
    switch (codigoLinha) {
    case 6:
        return Anexo3Condition::like({QStringLiteral("1113.03%")});
    case 7:
        return Anexo3Condition::like({QStringLiteral("11%")}, impostosSeparados);
    case 10:
        return Anexo3Condition::like({QStringLiteral("132%")});
    case 11:
        return Anexo3Condition::like({QStringLiteral("13%")}, {QStringLiteral("132%")});
    case 24:
        return Anexo3Condition::like({QStringLiteral("19%")});
    case 27:
        // Like the standard condition for PI in the previous plan, but here in both plans:
        // 1990.03.1.1 plus the group-12 records of type CF as the alternative.
        return Anexo3Condition::of(
                Anexo3Codes {.anyOf = {QStringLiteral("1990.03.1.1%")},
                             .orElse = {QStringLiteral("(Y.CODRE LIKE '12%' AND Y.TIPO='CF')")}});
    case 29:
        return irrfPessoalAtivo(settings);
    default:
        return {};
    }
}

// Rows 16 to 21 of the previous plan, one level deeper. Row 23 of 2019 uses them in both plans,
// and row 23 of 2020 uses them for previous-year statements.
const QStringList transferencias2019 {
        QStringLiteral("1718.01.2.1%"), QStringLiteral("1718.01.3.1%"),
        QStringLiteral("1718.01.4.1%"), QStringLiteral("1728.01.1.1%"),
        QStringLiteral("1728.01.2.1%"), QStringLiteral("1718.01.5.1%"),
        QStringLiteral("1718.06.1.1%"), QStringLiteral("1728.01.3.1%")};

Anexo3Condition servidorRpps(bool filtroAnoAtual)
{
    QStringList patterns {QStringLiteral("1218.01%"), QStringLiteral("1218.02%")};
    if (!filtroAnoAtual) {
        patterns.clear();
        // Unlike the standard 2019 condition, which does this only for SP, RO always takes the
        // whole 1210.04 subtree of each digit in the previous plan.
        for (const char digit : {'2', '3', '4', '6', '7', '8'})
            patterns << QStringLiteral("1210.04.%1%").arg(QLatin1Char(digit));
    }
    return Anexo3Condition::of(
            Anexo3Codes {.anyOf = patterns, .alsoTerms = {QStringLiteral("T.TIPO = 8")}});
}

Anexo3Condition condition2019(const Anexo3Statement &statement)
{
    const int line = statement.codigoLinha;
    // The rows in this switch use conditions that differ from both the standard and ownCondition.
    // Every other row tries ownCondition first and then falls back to the standard 2019 row.
    switch (line) {
    case 4:
        return Anexo3Condition::like({QStringLiteral("1118.02.3%")},
                                     {QStringLiteral("1118.02.4%")});
    case 12:
        return Anexo3Condition::like({QStringLiteral("14%")});
    case 13:
        return Anexo3Condition::like({QStringLiteral("15%")});
    case 14:
        return Anexo3Condition::like({QStringLiteral("16%")});
    case 22:
        return Anexo3Condition::of(
                Anexo3Codes {.anyOf = {QStringLiteral("1758.01%"), QStringLiteral("1718.09.1%")}},
                Anexo3Codes {.anyOf
                             = {QStringLiteral("1758.01.1.1%"), QStringLiteral("1718.09.1%")}});
    case 23:
        // Group 17 without rows 16 to 21 in their deeper codes and without row 22's 1758.01.1.1
        // and 1718.09.1, in both plans.
        return Anexo3Condition::like({QStringLiteral("17%")},
                                     transferencias2019
                                             + QStringList {QStringLiteral("1758.01.1.1%"),
                                                            QStringLiteral("1718.09.1%")});
    case 26:
        return servidorRpps(statement.filtroAnoAtual);
    case 28:
        // The FUNDEB formation takes the 95 and 97 lines, with a deduction test on '-1%'.
        return Anexo3Condition::withDeduction(
                Anexo3Codes {.anyOf = {QStringLiteral("95%"), QStringLiteral("97%")}},
                QStringLiteral(" AND ((Y.CODRE LIKE '-1%')) "));
    case 30:
        return pacsPsf(statement.settings, statement.filtroAnoAtual);
    default:
        break;
    }
    const Anexo3Condition own = ownCondition(line, statement.settings);
    // A non-empty revenue text marks the row as RO's own. Row 29 with IRRF switched off also
    // counts as its own, through its 'nothing' texts.
    if (!own.vFiltroReceita.isEmpty())
        return own;
    // 3, 5, 8 and 16 to 21: as the standard rows.
    return Anexo3Padrao::FiltroLinhaPadrao2019(statement);
}

// The standard 2020 kind of an RO row, 0 where RO has its own condition.
int kindOf2020(int codigoLinha)
{
    // Examples: row 8 gives 6, row 13 gives 10, row 19 gives 15, and row 32 gives 24. Rows 6, 7,
    // 10, 11, 24, 27 and 29 give 0 so they use ownCondition, and rows 16, 22, 23 and 30 give 0 so
    // they use condition2020's switch.
    switch (codigoLinha) {
    case 3:
    case 4:
    case 5:
        return codigoLinha - 2;
    case 8:
        return 6;
    case 12:
    case 13:
    case 14:
        return codigoLinha - 3;
    case 26:
        return 21;
    case 28:
        return 23;
    case 32:
        return 24;
    case 34:
        return 25;
    default:
        return codigoLinha >= 17 && codigoLinha <= 21 ? codigoLinha - 4 : 0;
    }
}

Anexo3Condition condition2020(const Anexo3Statement &statement)
{
    const int line = statement.codigoLinha;
    const int kind = kindOf2020(line);
    if (kind > 0)
        return Anexo3Padrao::FiltroLinhaPadrao2020(kind, statement.filtroAnoAtual,
                                                   statement.settings);
    switch (line) {
    case 16:
        // FPM uses the deeper codes in both plans here, unlike standard kind 12.
        return Anexo3Condition::like({QStringLiteral("1718.01.2.1%"),
                                      QStringLiteral("1718.01.3.1%"),
                                      QStringLiteral("1718.01.4.1%")});
    case 22:
        return Anexo3Condition::like({QStringLiteral("1758.01.1%"), QStringLiteral("1718.09.1%")});
    case 23: {
        // The current plan uses the first eight 2020 transfer patterns as they stand, and the
        // previous plan uses their deeper forms.
        const QStringList patterns
                = statement.filtroAnoAtual
                          ? QStringList {QStringLiteral("1718.01.2%"), QStringLiteral("1718.01.3%"),
                                         QStringLiteral("1718.01.4%"), QStringLiteral("1728.01.1%"),
                                         QStringLiteral("1728.01.2%"), QStringLiteral("1718.01.5%"),
                                         QStringLiteral("1718.06.1%"), QStringLiteral("1728.01.3%")}
                          : transferencias2019;
        return Anexo3Condition::like(
                {QStringLiteral("17%")},
                patterns
                        + QStringList {QStringLiteral("1758.01.1%"), QStringLiteral("1718.09.1%")});
    }
    case 30:
        // 2020 always reads the current PACS/PSF accounts, whichever year the statement reads.
        return pacsPsf(statement.settings, true);
    default:
        // This covers rows 6, 7, 10, 11, 24, 27 and 29. The total rows reach here as well and get
        // the empty condition.
        return ownCondition(line, statement.settings);
    }
}

bool fromExpenditure(const Anexo3Statement &statement)
{
    // Only row 30, with vPACS set to "S" and vPacsReDesp set to "D", reads expenditure. Otherwise
    // row 30 reads revenue like every other row.
    return statement.codigoLinha == 30 && pacs(statement.settings)
           && statement.settings.vPacsReDesp == u"D";
}

QString statementOf(const Anexo3Statement &statement, const Anexo3Condition &condition)
{
    // The expenditure query takes the accounts from vFiltroReceitaOu, which pacsPsf fills with the
    // same text as vFiltroReceita.
    if (fromExpenditure(statement))
        return pacsDespesa(condition.vFiltroReceitaOu, statement.filtroAno,
                           statement.mesReferencia);
    return Anexo3Template::comPrevisao(condition, statement.filtroAno, statement.mesReferencia);
}

QString GetFiltroRO2019(const Anexo3Statement &statement)
{
    return statementOf(statement, condition2019(statement));
}

QString GetFiltroRO2020(const Anexo3Statement &statement)
{
    return statementOf(statement, condition2020(statement));
}

} // namespace

namespace Anexo3Estados {

Anexo3LayoutRoutines ro2019()
{
    return {GetFiltroRO2019, SetLinhasRO2019, SetSomaRO2019};
}

Anexo3LayoutRoutines ro2020()
{
    return {GetFiltroRO2020, SetLinhasRO2020, SetSomaRO2020};
}

} // namespace Anexo3Estados
