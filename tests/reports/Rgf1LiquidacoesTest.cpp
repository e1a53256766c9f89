#include "FiscalDatabases.h"
#include "googletest.h"

#include "platform/db/Query.h"
#include "reports/AnexoRgf1Agrupamento.h"
#include "reports/Rgf1Liquidacoes.h"
#include "reports/SqlLike.h"
#include "reports/TDmMontaAnexoRgf1.h"

#include <map>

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

// The RS lines of February 2020 over the RGF fixture with commitments that the grouped sums
// must treat as the statements do: a nature code only in CATEC_ANT, a null sub-item, an
// earlier pension unit, null amounts, the unprocessed payables of 2019 partly settled in 2019,
// another entity's commitment, line 5's benefits of a pension unit, of another unit (with a
// reversal) and of the chamber.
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
        )"_s);
        settings.vAno = 2020;
        settings.vLayoutStn = u"N"_s;
        settings.vUF = u"RS"_s;
        settings.FILTRO_RESTOS = u" (2019) "_s;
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

// Every RS line summed from the groups equals its own statement, month by month and in its
// unprocessed payables, for each entity condition and both windows.
TEST_F(Rgf1LiquidacoesTest, GroupedLinesEqualTheirStatements)
{
    const AnexoRgf1Agrupamento *agrupamento = TDmMontaAnexoRgf1::agrupamento(settings);
    ASSERT_NE(agrupamento, nullptr);
    const QString empresas[]
            = {QString(), u"AND C.EMPRESA = '1' "_s,
               u"AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) "_s};
    const std::pair<QString, QString> janelas[] = {{u"<="_s, u"02"_s}, {u">="_s, u"03"_s}};
    int linhas = 0;
    int comValores = 0;
    for (const QString &empresa : empresas) {
        for (const auto &[filtroAno, mes] : janelas) {
            const Rgf1Liquidacoes::Filtros filtros {filtroAno, mes, empresa,
                                                    settings.FILTRO_RESTOS};
            Rgf1Liquidacoes liquidacoes(databases.current().connection(), *agrupamento, filtros);
            for (int codigo = 1; codigo <= 64; ++codigo) {
                const AnexoRgf1Agrupamento::Linha linha = agrupamento->linha(
                        {settings, codigo, filtroAno == u"<=", filtroAno, mes});
                if (linha.parcelas.empty())
                    continue;
                SCOPED_TRACE(u"line %1 %2 %3 %4"_s.arg(codigo)
                                     .arg(filtroAno, mes, empresa)
                                     .toStdString());
                const std::map<QString, double> esperado = statement(codigo, filtros);
                EXPECT_EQ(liquidacoes.amounts(linha, true), esperado);
                ++linhas;
                comValores += esperado.empty() ? 0 : 1;
            }
        }
    }
    // Lines 1 and 3 to 32 in six runs; enough of them with amounts to mean something.
    EXPECT_EQ(linhas, 6 * 31);
    EXPECT_GE(comValores, 20);
}

} // namespace
