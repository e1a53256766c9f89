#include "AnexoRgf1Padrao.h"

#include "reports/AnexoRgf1RowDef.h"

#include <vector>

namespace {

using RowSpec = AnexoRgf1RowDef;

// The expense rows and the month-label row of both years, in insertion order.
constexpr RowSpec despesa[] = {
        {1, 1, 0, 0, "1", "SOMA", u"DESPESA BRUTA COM PESSOAL(I)"},
        {2, 1, 1, 0, "1", "SOMA", u"    Pessoal Ativo"},
        {3, 1, 1, 10, "1", "SQL", u"        Vencimentos, Vantagens e Outras Despesas Variáveis"},
        {4, 1, 1, 20, "1", "SQL", u"        Obrigações Patronais"},
        {5, 1, 1, 30, "1", "SQL", u"        Benefícios Previdênciários"},
        {6, 1, 2, 0, "1", "SOMA", u"    Pessoal Inativo e Pensionistas"},
        {7, 1, 2, 10, "1", "SQL", u"        Aposentadorias, Reserva e Reformas"},
        {8, 1, 2, 20, "1", "SQL", u"        Pensões"},
        {9, 1, 2, 30, "1", "SQL", u"        Outros Benefícios Previdenciários"},
        {10, 1, 3, 0, "1", "SQL",
         u"    Outras despesas de pessoal decorrentes de contratos de terceirização (§1º do art. "
         u"18 da LRF)"},
        {11, 2, 0, 0, "1", "SOMA", u"DESPESAS NÃO COMPUTADAS (II) (§1º do art. 19 da LRF)"},
        {12, 2, 1, 0, "1", "SQL",
         u"    Indenizações por Demissão e Incentivos à Demissão Voluntária"},
        {13, 2, 2, 0, "1", "SQL",
         u"    Decorrentes de Decisão Judicial de período anterior ao da apuração"},
        {14, 2, 3, 0, "1", "SQL",
         u"    Despesas de Exercícios Anteriores de período anterior ao da apuração"},
        {15, 2, 4, 0, "1", "SQL", u"    Inativos e Pensionistas com Recursos Vinculados"},
        {16, 3, 0, 0, "2", "SOMA", u"DESPESA LÍQUIDA COM PESSOAL (III) = (I-II)"},
        {0, 0, 0, 0, "1", "MES", u"MESES"},
};

// Seven RCL rows coded 17 to 23; the 2020 table below adds a separate row for bench amendments, so
// it has eight rows coded 17 to 24 and its later captions carry numerals one step higher.
constexpr RowSpec rcl2019[] = {
        {17, 1, 0, 0, "1", "SOMA", u"RECEITA CORRENTE LÍQUIDA - RCL (IV)"},
        {18, 2, 0, 0, "1", "SOMA",
         u"(-) Transferências obrigatórias da União relativas às emendas individuais(V) (§13, "
         u"art. 166 da CF)"},
        {19, 3, 0, 0, "1", "SOMA", u"=RECEITA CORRENTE LÍQUIDA AJUSTADA (VI)"},
        {20, 4, 0, 0, "2", "SOMA", u"DESPESA TOTAL COM PESSOAL - DTP (VII) = (III a + III b)"},
        {21, 5, 0, 0, "3", "SOMA", u"LIMITE MÁXIMO (VIII) (incisos I, II e III, art. 20 da LRF)"},
        {22, 6, 0, 0, "4", "SOMA",
         u"LIMITE PRUDENCIAL (IX) =  (0,95 x VIII) (parágrafo único do art. 22 da LRF)"},
        {23, 7, 0, 0, "5", "SOMA",
         u"LIMITE DE ALERTA (X) =  (0,90 x VIII) (inciso II do §1º do art. 59 da LRF)"},
};

constexpr RowSpec rcl2020[] = {
        {17, 1, 0, 0, "1", "SOMA", u"RECEITA CORRENTE LÍQUIDA - RCL (IV)"},
        {18, 2, 0, 0, "1", "SOMA",
         u"(-) Transferências obrigatórias da União relativas às emendas individuais (art. "
         u"166-A, § 1º, da CF) (V) "},
        {19, 3, 0, 0, "1", "SOMA",
         u"(-) Transferências obrigatórias da União relativas às emendas de bancada (art. 166, "
         u"§ 16 da CF) (VI)"},
        {20, 4, 0, 0, "1", "SOMA",
         u"RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM PESSOAL "
         u"(VII) = (IV - V - VI)"},
        {21, 5, 0, 0, "2", "SOMA", u"DESPESA TOTAL COM PESSOAL - DTP (VIII) = (III a + III b)"},
        {22, 6, 0, 0, "3", "SOMA", u"LIMITE MÁXIMO (IX) (incisos I, II e III, art. 20 da LRF)"},
        {23, 7, 0, 0, "4", "SOMA",
         u"LIMITE PRUDENCIAL (X) =  (0,95 x IX) (parágrafo único do art. 22 da LRF)"},
        {24, 8, 0, 0, "5", "SOMA",
         u"LIMITE DE ALERTA (XI) =  (0,90 x IX) (inciso II do §1º do art. 59 da LRF)"},
};

using AnexoRgf1RowDefs::insert;

// The same expense table serves both years; only the RCL table passed in differs.
template<std::size_t N>
void insertLayout(AnexoRgf1Rows &rows, const RowSpec (&rcl)[N])
{
    // Each group is inserted after its own setTipoRelatorio call, so the two pairs of calls must
    // stay in this order.
    rows.setTipoRelatorio(QStringLiteral("DESPESA"));
    insert(rows, despesa);
    rows.setTipoRelatorio(QStringLiteral("RCL"));
    insert(rows, rcl);
}

// The standard rows with the extra rows after row 15: row 15 at level 2 nivel2Linha15, every
// later row's code but the month-label row's moved on by the number of extra rows.
template<std::size_t N>
void insertExtended(AnexoRgf1Rows &rows, const RowSpec (&rcl)[N],
                    const std::vector<AnexoRgf1RowDef> &extras, int nivel2Linha15)
{
    // Worked example: RO passes three extras, so shift is 3. Row 16 becomes 19, and the RCL rows
    // 17 to 23 of 2019 become 20 to 26.
    const int shift = static_cast<int>(extras.size());
    const auto shifted = [shift](RowSpec row) {
        // The test is ">= 16", so rows 1 to 15 and the month-label row (code 0) keep their codes.
        // The extras are inserted as given, so their own codes must already run on from 15.
        if (row.codigo >= 16)
            row.codigo += shift;
        return row;
    };
    rows.setTipoRelatorio(QStringLiteral("DESPESA"));
    for (RowSpec row : despesa) {
        // Only row 15's second level is overridden, so extras whose nivel2 values continue from
        // nivel2Linha15 sit after it at the same depth.
        if (row.codigo == 15) {
            row.nivel2 = nivel2Linha15;
            insert(rows, row);
            for (const RowSpec &extra : extras)
                insert(rows, extra);
            // Skips the shifted insert below so that row 15 is not inserted a second time.
            continue;
        }
        insert(rows, shifted(row));
    }
    rows.setTipoRelatorio(QStringLiteral("RCL"));
    for (const RowSpec &row : rcl)
        insert(rows, shifted(row));
}

} // namespace

namespace AnexoRgf1Padrao {

void SetLinhasPadrao2019(AnexoRgf1Rows &rows)
{
    insertLayout(rows, rcl2019);
}

void SetLinhasPadrao2020(AnexoRgf1Rows &rows)
{
    insertLayout(rows, rcl2020);
}

void SetLinhasPadraoEstendidas(AnexoRgf1Rows &rows, int ano,
                               const std::vector<AnexoRgf1RowDef> &extras, int nivel2Linha15)
{
    // Any year other than 2019 gets the 2020 RCL rows.
    if (ano == 2019)
        insertExtended(rows, rcl2019, extras, nivel2Linha15);
    else
        insertExtended(rows, rcl2020, extras, nivel2Linha15);
}

// Each formula lists row codes, each followed by its sign. The subtotals 2 and 6 are inserted
// before total 1, which uses them.
void SetSomaPadrao2019(AnexoRgf1Sums &sums)
{
    sums.InsereSomas(QStringLiteral("2"), QStringLiteral("3+4+5+"));
    sums.InsereSomas(QStringLiteral("6"), QStringLiteral("7+8+9+"));
    sums.InsereSomas(QStringLiteral("1"), QStringLiteral("2+6+10+"));
    sums.InsereSomas(QStringLiteral("11"), QStringLiteral("12+13+14+15+"));
    // Row 16 is row 1 plus and row 11 minus, which gives the caption's III = I - II.
    sums.InsereSomas(QStringLiteral("16"), QStringLiteral("1+11-"));
}

AnexoRgf1LayoutRoutines padrao2019()
{
    return {GetFiltroPadrao2019, SetLinhasPadrao2019, SetSomaPadrao2019};
}

AnexoRgf1LayoutRoutines padrao2020()
{
    // The 2020 layout reuses the 2019 sums because its expense rows 1 to 16 match; neither year
    // gets formulas for the RCL rows here.
    return {GetFiltroPadrao2020, SetLinhasPadrao2020, SetSomaPadrao2019};
}

} // namespace AnexoRgf1Padrao
