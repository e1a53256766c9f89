/*
 * Keeps the rows of the standard layouts in constant tables and turns them into row inserts. Rows
 * 1 to 28 are shared by both years. 2019 adds the RCL as row 29, and 2020 adds the RCL plus rows
 * 30 to 33, whose print types put each of them in its own group. linhaPadrao looks up a single row
 * by code so the state layouts can insert, move or recode standard rows. The sum routines give the
 * formula of each total row by row code.
 */
#include "Anexo3Padrao.h"

#include <QString>

namespace {

// One row of the print table. codigo is the row code that statements and formulas refer to, nivel1
// to nivel3 place the row in its groups, and filtro tells a statement row ("SQL") from a total
// ("SOMA"), each of which has a formula below.
struct RowSpec
{
    int codigo;
    int nivel1;
    int nivel2;
    int nivel3;
    const char *filtro;
    const char16_t *descricao;
};

// Rows 1 to 29 of both years, in print-table order.
constexpr RowSpec commonRows[] = {
        {1, 1, 0, 0, "SOMA", u"RECEITAS CORRENTES (I) "},
        {2, 1, 1, 0, "SOMA", u"  Impostos, Taxas e Contribuições de Melhoria"},
        {3, 1, 1, 10, "SQL", u"    IPTU "},
        {4, 1, 1, 20, "SQL", u"    ISS "},
        {5, 1, 1, 30, "SQL", u"    ITBI "},
        {6, 1, 1, 30, "SQL", u"    IRRF "},
        {7, 1, 1, 40, "SQL", u"    Outros Impostos, Taxas e Contribuições de Melhoria "},
        {8, 1, 2, 0, "SQL", u"  Contribuições "},
        {9, 1, 3, 0, "SOMA", u"  Receita Patrimonial"},
        {10, 1, 3, 10, "SQL", u"    Rendimentos de Aplicação Financeira "},
        {11, 1, 3, 20, "SQL", u"    Outras Receitas Patrimoniais  "},
        {12, 1, 4, 0, "SQL", u"  Receita Agropecuária "},
        {13, 1, 5, 0, "SQL", u"  Receita Industrial "},
        {14, 1, 6, 0, "SQL", u"  Receita de Serviços "},
        {15, 1, 7, 0, "SOMA", u"  Transferências Correntes "},
        {16, 1, 7, 10, "SQL", u"    Cota Parte do FPM "},
        {17, 1, 7, 20, "SQL", u"    Cota Parte do ICMS "},
        {18, 1, 7, 30, "SQL", u"    Cota Parte do IPVA "},
        {19, 1, 7, 40, "SQL", u"    Cota Parte do ITR "},
        {20, 1, 7, 50, "SQL", u"    Transferências da LC 87/1996 "},
        {21, 1, 7, 60, "SQL", u"    Transferências da LC 61/1989 "},
        {22, 1, 7, 70, "SQL", u"    Transferencias do FUNDEB "},
        {23, 1, 7, 80, "SQL", u"    Outras Transferências Correntes "},
        {24, 1, 8, 0, "SQL", u"  Outras Receitas Correntes "},
        {25, 2, 0, 0, "SOMA", u"DEDUÇÕES (II) "},
        {26, 2, 1, 0, "SQL", u"  Contribuição do Servidor para o Plano de Previdência "},
        {27, 2, 2, 0, "SQL", u"  Compensação Financeira entre Regimes de Previdência "},
        {28, 2, 3, 0, "SQL", u"  Dedução de Receita para Formação do Fundeb "},
};

// The RCL is kept out of commonRows because its print type depends on the year: "1" in 2019 and
// "2" in 2020.
const char16_t *const rclCaption = u"RECEITA CORRENTE LÍQUIDA (I)-(II) ";

// Rows 30 to 33 of 2020, each printed in a group of its own: "3" to "6".
constexpr RowSpec rows2020[] = {
        {30, 4, 0, 0, "SQL",
         u"( - ) Transferências obrigatórias da União relativas às emendas individuais (art. "
         u"166-A, § 1º, da CF) (IV) "},
        {31, 5, 0, 0, "SOMA",
         u"RECEITA CORRENTE LÍQUIDA AJUSTADA PARA PARA CÁLCULO DOS LIMITES DE ENDIVIDAMENTO "
         u"(V) = (III - IV) "},
        {32, 6, 0, 0, "SQL",
         u"( - ) Transferências obrigatórias da União relativas às emendas de bancada (art. "
         u"166, § 16, da CF) (VI) "},
        {33, 7, 0, 0, "SOMA",
         u"RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM PESSOAL "
         u"(VII) = (V - VI) "},
};

QString tipoImpressao2020(int codigo)
{
    // The code sets the print type, for example 30 - 27 gives "3" and 33 - 27 gives "6".
    return QString::number(codigo - 27);
}

LineRow::Line lineOf(const RowSpec &row, const QString &tipoImpressao)
{
    // This builds the same values that insert passes to InsereLinhas, so insere(rows, lineOf(row,
    // t)) matches insert(rows, row, t).
    return {row.nivel1,
            row.nivel2,
            row.nivel3,
            row.codigo,
            QString::fromUtf16(row.descricao),
            QString::fromLatin1(row.filtro),
            tipoImpressao};
}

void insert(Anexo3Rows &rows, const RowSpec &row, const QString &tipoImpressao)
{
    rows.InsereLinhas(row.nivel1, row.nivel2, row.nivel3, row.codigo,
                      QString::fromUtf16(row.descricao), QString::fromLatin1(row.filtro),
                      tipoImpressao);
}

void insertCommonRows(Anexo3Rows &rows)
{
    // Every shared row prints with type "1".
    for (const RowSpec &row : commonRows)
        insert(rows, row, QStringLiteral("1"));
}

void insertMonthLabels(Anexo3Rows &rows)
{
    // Code 0 with filtro "MES" is the month-label row, and both years insert it last.
    rows.InsereLinhas(0, 0, 0, 0, QStringLiteral("MESES"), QStringLiteral("MES"),
                      QStringLiteral("1"));
}

void SetLinhasPadrao2019(Anexo3Rows &rows)
{
    insertCommonRows(rows);
    insert(rows, {29, 3, 0, 0, "SOMA", rclCaption}, QStringLiteral("1"));
    insertMonthLabels(rows);
}

void SetLinhasPadrao2020(Anexo3Rows &rows)
{
    insertCommonRows(rows);
    // The 2020 RCL prints with type "2", ahead of rows 30 to 33 with types "3" to "6".
    insert(rows, {29, 3, 0, 0, "SOMA", rclCaption}, QStringLiteral("2"));
    for (const RowSpec &row : rows2020)
        insert(rows, row, tipoImpressao2020(row.codigo));
    insertMonthLabels(rows);
}

void SetSomaPadrao2019(Anexo3Sums &sums)
{
    sums.InsereSomas(QStringLiteral("2"), QStringLiteral("3+4+5+6+7+"));
    sums.InsereSomas(QStringLiteral("9"), QStringLiteral("10+11+"));
    sums.InsereSomas(QStringLiteral("15"), QStringLiteral("16+17+18+19+20+21+22+23+"));
    // Total 1 is made of the subtotals 2, 9 and 15, which are defined above it, and the single
    // rows 8, 12 to 14 and 24.
    sums.InsereSomas(QStringLiteral("1"), QStringLiteral("2+8+9+12+13+14+15+24+"));
    sums.InsereSomas(QStringLiteral("25"), QStringLiteral("26+27+28+"));
    // The RCL is total 1 against total 25, as its caption (I)-(II) says.
    sums.InsereSomas(QStringLiteral("29"), QStringLiteral("1+25-"));
}

void SetSomaPadrao2020(Anexo3Sums &sums)
{
    // 2020 adds 31 from 29 and 30, and 33 from 31 and 32, which are the adjusted RCL rows of
    // captions (V) and (VII).
    SetSomaPadrao2019(sums);
    sums.InsereSomas(QStringLiteral("31"), QStringLiteral("29+30-"));
    sums.InsereSomas(QStringLiteral("33"), QStringLiteral("31+32-"));
}

} // namespace

namespace Anexo3Padrao {

LineRow::Line linhaPadrao(int ano, int codigo)
{
    // The search runs through the shared rows first, then the RCL with its year's print type, then
    // the 2020-only rows, and finally code 0.
    for (const RowSpec &row : commonRows) {
        if (row.codigo == codigo)
            return lineOf(row, QStringLiteral("1"));
    }
    // Any year other than 2019 gets RCL print type "2".
    if (codigo == 29)
        return lineOf({29, 3, 0, 0, "SOMA", rclCaption},
                      ano == 2019 ? QStringLiteral("1") : QStringLiteral("2"));
    for (const RowSpec &row : rows2020) {
        // When ano is 2019, codes 30 to 33 are skipped and fall through to the row without a
        // caption.
        if (ano != 2019 && row.codigo == codigo)
            return lineOf(row, tipoImpressao2020(codigo));
    }
    if (codigo == 0)
        return {0, 0, 0, 0, QStringLiteral("MESES"), QStringLiteral("MES"), QStringLiteral("1")};
    return {};
}

void insere(Anexo3Rows &rows, const LineRow::Line &line)
{
    rows.InsereLinhas(line.nivel1, line.nivel2, line.nivel3, line.codigo, line.descricao,
                      line.filtro, line.tipoImpressao);
}

Anexo3LayoutRoutines padrao2019()
{
    return {GetFiltroPadrao2019, SetLinhasPadrao2019, SetSomaPadrao2019};
}

Anexo3LayoutRoutines padrao2020()
{
    return {GetFiltroPadrao2020, SetLinhasPadrao2020, SetSomaPadrao2020};
}

} // namespace Anexo3Padrao
