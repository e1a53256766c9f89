/*
 * Builds the PI layouts of RREO annex III for 2019 and 2020 from the standard layout. Standard
 * rows 1 to 28 keep their codes, a PI deduction becomes row 29 in group 2, and every standard row
 * from the RCL on moves one code up. The row routines insert those rows and the sum routines give
 * the totals under the shifted codes. The statement routines pick a condition for each row code,
 * using PI's own revenue codes where they differ and the standard conditions otherwise, and wrap
 * it in the statement with forecast. pi2019 and pi2020 bundle the three routines for the layout
 * catalog.
 */
#include "Anexo3Estados.h"

#include "reports/Anexo3Padrao.h"
#include "reports/Anexo3Template.h"

namespace {

const char16_t *const emendasIndividuais
        = u"( - ) Transferências obrigatórias da União relativas às emendasindividuais (art. "
          u"166-A, § 1º, da CF) (IV) ";

void insertStandardRows(Anexo3Rows &rows, int ano)
{
    // Every standard row is taken from the table of the year asked for, with its own caption,
    // filter and print type "1".
    for (int codigo = 1; codigo <= 28; ++codigo)
        Anexo3Padrao::insere(rows, Anexo3Padrao::linhaPadrao(ano, codigo));
    // Group 2, nivel2 4 places the row after the standard deductions 26 to 28, whose nivel2 values
    // are 1 to 3, and SetSomaPI2019 adds it to total 25.
    rows.InsereLinhas(2, 4, 0, 29,
                      QStringLiteral("  Programas com Saúde(Acordão 1.153/2014 TCE-PI) "),
                      QStringLiteral("SQL"), QStringLiteral("1"));
}

// A standard row under another code and group.
void insertMoved(Anexo3Rows &rows, int ano, int standard, int codigo, int nivel1)
{
    // Only codigo and nivel1 change, and the caption, filter and print type stay as in the
    // standard row. So the RCL moved from 29 to 30 keeps print type "1" in 2019 and "2" in 2020.
    LineRow::Line line = Anexo3Padrao::linhaPadrao(ano, standard);
    line.codigo = codigo;
    line.nivel1 = nivel1;
    Anexo3Padrao::insere(rows, line);
}

void SetLinhasPI2019(Anexo3Rows &rows)
{
    insertStandardRows(rows, 2019);
    // The standard RCL at code 29 becomes row 30 in group 3, which frees code 29 for the PI row.
    insertMoved(rows, 2019, 29, 30, 3);
    // Code 0 is the month-label row, and it is inserted after all the data rows.
    Anexo3Padrao::insere(rows, Anexo3Padrao::linhaPadrao(2019, 0));
}

void SetLinhasPI2020(Anexo3Rows &rows)
{
    insertStandardRows(rows, 2020);
    insertMoved(rows, 2020, 29, 30, 3);
    // This is PI's own caption for the standard 2020 row 30, with the same print type "3" that
    // tipoImpressao2020 gives that row (30 - 27).
    rows.InsereLinhas(4, 0, 0, 31, QString::fromUtf16(emendasIndividuais), QStringLiteral("SQL"),
                      QStringLiteral("3"));
    // Standard rows 31 to 33 follow, each one code up, in groups 5 to 7, and they keep their print
    // types "4" to "6".
    insertMoved(rows, 2020, 31, 32, 5);
    insertMoved(rows, 2020, 32, 33, 6);
    insertMoved(rows, 2020, 33, 34, 7);
    Anexo3Padrao::insere(rows, Anexo3Padrao::linhaPadrao(2020, 0));
}

void SetSomaPI2019(Anexo3Sums &sums)
{
    sums.InsereSomas(QStringLiteral("2"), QStringLiteral("3+4+5+6+7+"));
    sums.InsereSomas(QStringLiteral("9"), QStringLiteral("10+11+"));
    sums.InsereSomas(QStringLiteral("15"), QStringLiteral("16+17+18+19+20+21+22+23+"));
    sums.InsereSomas(QStringLiteral("1"), QStringLiteral("2+8+9+12+13+14+15+24+"));
    // Total 25 also takes PI's row 29, and the RCL, now at 30, is row 1 against total 25.
    sums.InsereSomas(QStringLiteral("25"), QStringLiteral("26+27+28+29+"));
    sums.InsereSomas(QStringLiteral("30"), QStringLiteral("1+25-"));
}

void SetSomaPI2020(Anexo3Sums &sums)
{
    // 2020 keeps all of 2019's totals and adds the two adjusted RCL rows. Each one is the row two
    // codes above, less the deduction just above it: 32 from 30 and 31, and 34 from 32 and 33.
    SetSomaPI2019(sums);
    sums.InsereSomas(QStringLiteral("32"), QStringLiteral("30+31-"));
    sums.InsereSomas(QStringLiteral("34"), QStringLiteral("32+33-"));
}

// Line 29: the revenues whose resource link is in the PAC/PSF list of the year read, and the
// deduction records that deduct them.
Anexo3Condition programasSaude(const QString &filtroContas)
{
    // The account filter comes with alias Y and is reused on the deduction side under alias X, so
    // every "Y." in it becomes "X.", for example Y.FONCODIGO becomes X.FONCODIGO.
    QString overX = filtroContas;
    overX.replace(QStringLiteral("Y."), QStringLiteral("X."));
    return {.vFiltroReceita = filtroContas,
            .vFiltroDeducao = QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE "
                                             "'999%') AND (Y.CODRE NOT LIKE '95%') AND (Y.CODRE "
                                             "NOT LIKE '97%') ")
                              + overX};
}

Anexo3Condition condition2019(const Anexo3Statement &statement)
{
    const bool atual = statement.filtroAnoAtual;
    switch (statement.codigoLinha) {
    case 4:
        return Anexo3Condition::like({QStringLiteral("1118.02.3%")},
                                     {QStringLiteral("1118.02.4%")});
    case 6:
        return Anexo3Condition::like({QStringLiteral("1113.03%")});
    case 8:
        return atual ? Anexo3Condition::like({QStringLiteral("12%")}, {QStringLiteral("1218.03%"),
                                                                       QStringLiteral("1218.04%")})
                     : Anexo3Condition::like({QStringLiteral("12%")});
    case 22:
        if (!atual)
            return Anexo3Condition::like(
                    {QStringLiteral("1758.01.1.1%"), QStringLiteral("1758.01.2%")});
        return Anexo3Condition::of(Anexo3Codes {.anyOf = {QStringLiteral("1758.01.1.1%"),
                                                          QStringLiteral("1718.09.1.1%")}},
                                   Anexo3Codes {.anyOf = {QStringLiteral("1758.01.1.1%"),
                                                          QStringLiteral("1718.09.1%")}});
    case 29:
        // A current-year statement takes vFiltroPiNovo and a previous-year statement takes
        // vFiltroPiAntigo.
        return programasSaude(atual ? statement.settings.vFiltroPiNovo
                                    : statement.settings.vFiltroPiAntigo);
    default:
        // Lines 26 and 27 of the previous year take the PI codes in the standard layout too.
        return Anexo3Padrao::FiltroLinhaPadrao2019(statement);
    }
}

Anexo3Condition condition2020(const Anexo3Statement &statement)
{
    switch (statement.codigoLinha) {
    case 29:
        // The current list in both years.
        return programasSaude(statement.settings.vFiltroPiNovo);
    // PI row 31 is standard row 30 (kind 24, individual amendments) and PI row 33 is standard row
    // 32 (kind 25, bench amendments), so these rows pass the kind directly instead of going
    // through kindOfLine2020.
    case 31:
        return Anexo3Padrao::FiltroLinhaPadrao2020(24, statement.filtroAnoAtual,
                                                   statement.settings);
    case 33:
        return Anexo3Padrao::FiltroLinhaPadrao2020(25, statement.filtroAnoAtual,
                                                   statement.settings);
    default:
        // The other codes above 28 are the RCL and total rows 30, 32 and 34, and they get an empty
        // condition. Rows up to 28 go through kindOfLine2020, where the total rows 1, 2, 9, 15 and
        // 25 give kind 0 and so an empty condition as well.
        if (statement.codigoLinha > 28)
            return {};
        return Anexo3Padrao::FiltroLinhaPadrao2020(
                Anexo3Padrao::kindOfLine2020(statement.codigoLinha), statement.filtroAnoAtual,
                statement.settings);
    }
}

QString GetFiltroPI2019(const Anexo3Statement &statement)
{
    return Anexo3Template::comPrevisao(condition2019(statement), statement.filtroAno,
                                       statement.mesReferencia);
}

QString GetFiltroPI2020(const Anexo3Statement &statement)
{
    return Anexo3Template::comPrevisao(condition2020(statement), statement.filtroAno,
                                       statement.mesReferencia);
}

} // namespace

namespace Anexo3Estados {

Anexo3LayoutRoutines pi2019()
{
    return {GetFiltroPI2019, SetLinhasPI2019, SetSomaPI2019};
}

Anexo3LayoutRoutines pi2020()
{
    return {GetFiltroPI2020, SetLinhasPI2020, SetSomaPI2020};
}

} // namespace Anexo3Estados
