#include "FiscalDatabases.h"
#include "googletest.h"

#include "platform/db/Query.h"
#include "reports/AnexoRgf1Agrupamento.h"
#include "reports/Rgf1Liquidacoes.h"
#include "reports/SqlCondicao.h"
#include "reports/SqlLike.h"
#include "reports/TDmMontaAnexoRgf1.h"

#include <map>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace {

struct LikeCase
{
    const char *text;
    const char *pattern;
    bool matches;
};

TEST(SqlLikeTest, MatchesAsTheEngine)
{
    const LikeCase cases[] = {
            {"3.1.90.05.00.01", "3.1.90.05.00.01%", true},
            {"3.1.90.05.00.01", "3.1.90.05.00.01", true},
            {"3.1.90.05.00", "3.1.90.05.00.01%", false},
            {"3.1.91.92.13", "3.1.__.92.13%", true},
            {"3.1.9.92.13", "3.1.__.92.13%", false},
            {"3.1.90.91.51", "3.1.__.91.5%", true},
            // A '%' in the middle gives up its first match and tries a later one.
            {"3.1.90.91.91.99", "3.1.%.91.99", true},
            {"3.1.90.91.91.98", "3.1.%.91.99", false},
            {"", "%", true},
            {"", "_", false},
            // Case and trailing blanks count.
            {"3.1.90.01 ", "3.1.90.01", false},
            {"abc", "ABC%", false},
    };
    for (const LikeCase &like : cases)
        EXPECT_EQ(
                SqlLike::matches(QString::fromLatin1(like.text), QString::fromLatin1(like.pattern)),
                like.matches)
                << like.text << " LIKE " << like.pattern;
}

struct CondicaoCase
{
    const char *texto;
    bool lida;
    // The operands' values, null when null, and whether the engine keeps the row.
    const char *catec;
    const char *fonte;
    bool aceita;
};

// Conditions are read only when every part is a LIKE test of a known operand, with AND binding
// before OR; a null operand fails its test, NOT LIKE included.
TEST(SqlCondicaoTest, ReadsLikeTestsAndRefusesTheRest)
{
    const std::vector<SqlCondicao::Operando> operandos {{u"B.CATEC"_s, 0}, {u"C.FONTE_STN"_s, 1}};
    const CondicaoCase cases[] = {
            {"B.CATEC LIKE '3.1%'", true, "3.1.90", nullptr, true},
            {" ((B.CATEC LIKE '3.3%') OR (B.CATEC  NOT LIKE '3.1%')) ", true, "3.1.90", "", false},
            {"B.CATEC NOT LIKE '3.1%'", true, nullptr, "", false},
            {"B.CATEC like 'x' or B.CATEC like 'y' and C.FONTE_STN like 'z'", true, "x", nullptr,
             true},
            {"(B.CATEC LIKE 'x' OR B.CATEC LIKE 'y') AND C.FONTE_STN LIKE 'z'", true, "x", nullptr,
             false},
            {"B.CATEC LIKE 'a''b%'", true, "a'bc", nullptr, true},
            {"B.CATEC_ANT LIKE '3.1%'", false},
            {"C.FONCODIGO IN ('07','27')", false},
            {"NOT (B.CATEC LIKE '3%')", false},
            {"(B.CATEC LIKE '3%'", false},
            {"B.CATEC LIKE '3%' AND", false},
            {"B.CATEC = '3'", false},
    };
    const auto valor = [](const char *texto) {
        return texto ? std::optional<QString>(QString::fromLatin1(texto)) : std::nullopt;
    };
    for (const CondicaoCase &caso : cases) {
        const std::optional<SqlCondicao> condicao
                = SqlCondicao::le(QString::fromLatin1(caso.texto), operandos);
        ASSERT_EQ(condicao.has_value(), caso.lida) << caso.texto;
        if (condicao) {
            EXPECT_EQ(condicao->aceita({valor(caso.catec), valor(caso.fonte)}), caso.aceita)
                    << caso.texto;
        }
    }
}

// The grouped lines of February over the RGF fixture with commitments that the grouped sums
// must treat as the statements do. For RS: a nature code only in CATEC_ANT, a null sub-item, an
// earlier pension unit, null amounts, the unprocessed payables of 2019 partly settled in 2019,
// another entity's commitment, line 5's benefits of a pension unit, of another unit (with a
// reversal) and of the chamber; for line 51, commitments with a balance left and without
// (annulled, sub-committed, unknown annulment), of a deductible nature, without a sub-item and
// of an entity with no row of its own. For the other layouts: national codes that differ from the
// commitment's own or stand alone, codes a '_' pattern or an exception picks, an exact pattern
// and a longer code, the pension resources on the allocation or (in the unprocessed payables)
// on the commitment, and competence dates on either side of both years' cut-offs.
class Rgf1LiquidacoesTest : public testing::Test
{
protected:
    Rgf1LiquidacoesTest()
        : databases({u"basic.sql"_s, u"rgf1.sql"_s}, FiscalDatabases::PreviousYear::Absent)
    {
        databases.current().run(uR"(
            INSERT INTO TABUNIDADE (CODLO, NOME, CODTCE) VALUES ('U07', 'RPPS', '07');
            INSERT INTO TABUNIDADE (CODLO, NOME, CODTCE) VALUES ('U01', 'SECRETARIA', '01');
            INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('U00', 'SEM CODIGO');
            INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (20, 1, 'N', 'U01');
            INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (21, 2, 'N', 'U00');
            INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (22, 1, 'N', 'U07');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC_ANT, SUBDESDOBRO) VALUES (30, 20, '2020-01-05', 90, '3.1.90.03.01', '00');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO) VALUES (31, 20, '2020-01-05', 500, '3.1.90.05', '00.02');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, CODLO_ANT) VALUES (32, 21, '2020-02-05', 70, '3.1.90.01.01', 'U07');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (33, 20, '2020-02-05', 30, '3.1.90.16.99');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (34, 20, '2019-11-10', 800.25, '3.1.90.03.01');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (35, 21, '2019-05-01', NULL, '3.1.91.13.08');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (36, 21, '2019-05-01', 120, '3.1.90.03.02');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO) VALUES (37, 22, '2020-01-05', 400, '3.1.90.05', '00.01');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO) VALUES (38, 20, '2020-01-05', 150, '3.1.90.05', '00.01');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO) VALUES (39, 21, '2020-01-05', 60, '3.1.90.05', '00.01');
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (37, 1, '2020-01-31', 400);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (38, 1, '2020-02-28', 150);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (38, 2, '2020-03-31', -20);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (39, 1, '2020-02-28', 60);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (30, 1, '2020-01-31', 90);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (31, 1, '2020-01-31', 200.10);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (31, 2, '2020-02-28', NULL);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (31, 3, '2020-03-31', 99.90);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (32, 1, '2020-02-28', 70);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (33, 1, '2020-02-28', 30);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (34, 1, '2019-12-15', 300.05);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (34, 2, '2020-01-15', 200);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (35, 1, '2019-06-15', 10);
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, FONTE_STN) VALUES (40, 3, '2020-01-05', 100, '3.1.90.01.01', '1.500.0000');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, FONTE_STN) VALUES (41, 1, '2019-10-01', 300, '3.1.90.03.01', '1.420.0000');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, DT_APURACAO) VALUES (42, 1, '2020-01-05', 10, '3.1.90.92.16', '2018-02-28');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, DT_APURACAO) VALUES (43, 1, '2020-01-05', 20, '3.1.90.92.16', '2018-03-01');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, DT_APURACAO) VALUES (44, 2, '2020-01-05', 30, '3.1.90.92.01', '2019-02-28');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, DT_APURACAO) VALUES (45, 1, '2020-01-05', 40, '3.1.90.92.05', '2019-03-01');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, CATEC_STN) VALUES (46, 1, '2020-01-05', 50, '3.1.90.13.99', '3.1.91.91.52');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, CATEC_STN) VALUES (47, 1, '2020-01-05', 60, '3.3.90.39.01', '3.3.90.92.34');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, CATEC_STN) VALUES (48, 1, '2020-01-05', 70, '3.1.90.34.03', '3.3.90.34.01');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (49, 1, '2020-01-05', 80, '3.1.90.11.60');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (50, 2, '2020-01-05', 90, '3.1.90.11.601');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (51, 22, '2020-01-05', 11, '3.1.90.91.01');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC_STN) VALUES (52, 1, '2020-01-05', 15, '3.1.90.04.01');
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (40, 1, '2020-01-31', 100);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (41, 1, '2019-11-30', 50);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (41, 2, '2020-02-28', 40);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (42, 1, '2020-01-31', 10);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (43, 1, '2020-02-28', 20);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (44, 1, '2020-02-28', 30);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (45, 1, '2020-03-31', 40);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (46, 1, '2020-01-31', 50);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (47, 1, '2020-02-28', 60);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (48, 1, '2020-01-31', 70);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (49, 1, '2020-01-31', 80);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (50, 1, '2020-03-31', 90);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (51, 1, '2020-02-28', 11);
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (52, 1, '2020-01-31', 15);
            INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (23, 99, 'N', 'U01');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC_ANT, SUBDESDOBRO, ANULA, SUBEMPENHADO) VALUES (60, 20, '2020-01-07', 310.40, '3.1.90.03.00', '00.00.00', 10, 0);
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO, ANULA, SUBEMPENHADO) VALUES (61, 21, '2020-02-07', 1000, '3.1.90.11', '01', 0, 250);
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO, ANULA, SUBEMPENHADO) VALUES (62, 20, '2020-02-07', 500, '3.1.90.11', '01', 300, 200);
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO, ANULA) VALUES (63, 20, '2020-02-07', 700, '3.1.90.11', '01', 0);
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, ANULA, SUBEMPENHADO) VALUES (64, 20, '2020-02-07', 60, '3.1.90.94', 0, 0);
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO, ANULA, SUBEMPENHADO) VALUES (65, 23, '2020-01-09', 90, '3.1.90.11.00', '00.00.00', 0, 0);
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO, ANULA, SUBEMPENHADO) VALUES (66, 22, '2020-03-03', 45.55, '3.1.91.13.08', '00.00.00', 5, 0);
        )"_s);
        settings.FILTRO_RESTOS = u" (2019) "_s;
        // The competence cut-off: 1 March of the year before the layout's.
        settings.MESES_ANO_ANTERIOR = u"03"_s;
        settings.VERBAS = u"S"_s;
    }

    // The line's own statement, read as the calculation reads it.
    std::map<QString, double> statement(int codigo, const Rgf1Liquidacoes::Filtros &filtros)
    {
        AnexoRgf1Settings own = settings;
        own.FILTRO_EMPRESA = filtros.filtroEmpresa;
        Query query(databases.current().connection(),
                    TDmMontaAnexoRgf1::GetFiltro(own, codigo, filtros.filtroAno == u"<=",
                                                 filtros.filtroAno, filtros.mesReferencia));
        query.execute();
        std::map<QString, double> result;
        while (query.next()) {
            const Value valor = query.value(u"VALORMES");
            if (!valor.isNull())
                result[query.value(u"MES").toString().trimmed()] = valor.toDouble();
        }
        return result;
    }

    FiscalDatabases databases;
    AnexoRgf1Settings settings;
};

// A layout and the number of its lines summed from the groups in each window.
struct Layout
{
    const char *nome;
    int ano;
    const char *layoutStn;
    const char *uf;
    // The lines summed from the groups in each window, and of those the ones that the
    // consolidated scope reads with a statement of their own (both windows together).
    int agrupadas;
    int propriasNoConsolidado;
    // A line that must have amounts in some run, or 0.
    int comValoresAlgures = 0;
};

// An entity scope and its entity condition, as the calculation sets them.
struct Escopo
{
    QString tipoEntidade;
    QString filtroEmpresa;
};

// Every grouped line of each layout equals its own statement, month by month and in its
// unprocessed payables, for each entity scope and both windows.
TEST_F(Rgf1LiquidacoesTest, GroupedLinesEqualTheirStatements)
{
    const Layout layouts[] = {
            {"RS", 2020, "N", "RS", 32, 0, 51},    {"padrão 2019", 2019, "S", "", 11, 1},
            {"padrão 2020", 2020, "S", "", 11, 0}, {"RO 2019", 2019, "N", "RO", 13, 1},
            {"RO 2020", 2020, "N", "RO", 13, 0},   {"MA 2019", 2019, "N", "MA", 11, 1},
            {"MA 2020", 2020, "N", "MA", 11, 0},   {"PI 2019", 2019, "N", "PI", 12, 1},
            {"PI 2020", 2020, "N", "PI", 12, 0},   {"GO 2019", 2019, "N", "GO", 7, 1},
            {"GO 2020", 2020, "N", "GO", 7, 0},    {"SP 2019", 2019, "N", "SP", 15, 2},
            {"SP 2020", 2020, "N", "SP", 15, 2},
    };
    const Escopo escopos[] = {
            {u"C"_s, QString()},
            {u"UG"_s, u"AND C.EMPRESA = '1' "_s},
            {u"L"_s, u"AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) "_s}};
    const std::pair<QString, QString> janelas[] = {{u"<="_s, u"02"_s}, {u">="_s, u"03"_s}};
    for (const Layout &layout : layouts) {
        settings.vAno = layout.ano;
        settings.vLayoutStn = QString::fromLatin1(layout.layoutStn);
        settings.vUF = QString::fromLatin1(layout.uf);
        const AnexoRgf1Agrupamento *agrupamento = TDmMontaAnexoRgf1::agrupamento(settings);
        ASSERT_NE(agrupamento, nullptr) << layout.nome;
        int linhas = 0;
        int comValores = 0;
        std::set<int> codigosComValores;
        for (const Escopo &escopo : escopos) {
            settings.TipoEntidade = escopo.tipoEntidade;
            for (const auto &[filtroAno, mes] : janelas) {
                const Rgf1Liquidacoes::Filtros filtros {filtroAno, mes, escopo.filtroEmpresa,
                                                        settings.FILTRO_RESTOS};
                Rgf1Liquidacoes liquidacoes(databases.current().connection(), *agrupamento,
                                            filtros);
                AnexoRgf1Settings own = settings;
                own.FILTRO_EMPRESA = escopo.filtroEmpresa;
                for (int codigo = 1; codigo <= 64; ++codigo) {
                    const AnexoRgf1Agrupamento::Linha linha
                            = agrupamento->linha({own, codigo, filtroAno == u"<=", filtroAno, mes});
                    if (linha.parcelas.empty())
                        continue;
                    SCOPED_TRACE(u"%1 line %2 %3 %4 %5"_s.arg(QString::fromUtf8(layout.nome))
                                         .arg(codigo)
                                         .arg(filtroAno, mes, escopo.tipoEntidade)
                                         .toStdString());
                    const std::map<QString, double> esperado = statement(codigo, filtros);
                    EXPECT_EQ(liquidacoes.amounts(linha, true), esperado);
                    ++linhas;
                    comValores += esperado.empty() ? 0 : 1;
                    if (!esperado.empty())
                        codigosComValores.insert(codigo);
                }
            }
        }
        EXPECT_EQ(linhas, 6 * layout.agrupadas - layout.propriasNoConsolidado) << layout.nome;
        // Enough of them with amounts to mean something.
        EXPECT_GE(comValores, 20) << layout.nome;
        if (layout.comValoresAlgures) {
            EXPECT_TRUE(codigosComValores.count(layout.comValoresAlgures)) << layout.nome;
        }
    }
}

} // namespace
