#include "FiscalDatabases.h"
#include "RecordingMessageSink.h"
#include "googletest.h"

#include "platform/db/Query.h"
#include "platform/text/ConversionError.h"
#include "reports/TDM_RGF_ANEXO1.h"
#include "shell/Tdm.h"

#include <map>
#include <memory>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace {

// The 2020 database of rgf1.sql with the names, the extra commitments and the expense
// categories of rgf1_detalhe.sql; the PCASP chart names two national categories of 2020.
class Rgf1CategoriasTest : public testing::Test
{
protected:
    void SetUp() override
    {
        databases = std::make_unique<FiscalDatabases>(
                QStringList {u"basic.sql"_s, u"rgf1.sql"_s, u"rgf1_detalhe.sql"_s});
        databases->current().run(u"update CADCLI set MEXER = '2020'"_s);
        databases->pcasp().run(
                u"INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2020', "
                "'31901101', 'Vencimentos e Vantagens Fixas');"
                "INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2019', "
                "'31901101', 'Do ano anterior');"
                "INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('RS', '2020', "
                "'31901101', 'Do estado');"
                "INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2020', "
                "'3190050200', 'Salário-Família')"_s);
        databases->attach(dm);
        anexo = std::make_unique<TDM_RGF_ANEXO1>(dm.Conexao, dm.ConexaoAnt, dm.ConexaoPCASP, u"S"_s,
                                                 u"03"_s, false, 1, false, false, false, u"C"_s,
                                                 QString(), QString());
    }

    // The rows of a statement on the current year's database, keyed by PKEMP.
    std::map<int, std::map<QString, QString>> rows(const QString &sql, const QStringList &columns)
    {
        std::map<int, std::map<QString, QString>> result;
        Query query(databases->current().connection(), sql);
        query.execute();
        while (query.next()) {
            auto &row = result[query.value(u"PKEMP").toInt()];
            for (const QString &column : columns)
                row[column] = query.value(column).toString();
        }
        return result;
    }

    std::set<int> keys(const std::map<int, std::map<QString, QString>> &table)
    {
        std::set<int> result;
        for (const auto &[pkemp, row] : table)
            result.insert(pkemp);
        return result;
    }

    // PKEMP of the detail's rows in its order, as it shows them.
    static QList<int> detail(ClientDataSet &detalhe)
    {
        QList<int> result;
        for (detalhe.First(); !detalhe.Eof(); detalhe.Next())
            result << detalhe.FieldByName(u"PKEMP").AsInteger();
        return result;
    }

    std::map<int, std::map<QString, QString>> despes()
    {
        return rows(u"select * from DESPES"_s,
                    {u"NEMPG"_s, u"FICHA"_s, u"DATAE"_s, u"VADEM"_s, u"CATEC"_s, u"CATEC_STN"_s,
                     u"DT_APURACAO"_s, u"FONTE_STN"_s});
    }

    RecordingMessageSink messages;
    std::unique_ptr<FiscalDatabases> databases;
    Tdm dm;
    std::unique_ptr<TDM_RGF_ANEXO1> anexo;
};

const QStringList nameColumns = {
        u"ID_AD_REQ"_s,  u"LICMOD"_s,        u"CODLO"_s,         u"CFPRO"_s,      u"PROJATIV"_s,
        u"ACAO"_s,       u"EXTRA"_s,         u"EMPRESA"_s,       u"NOME"_s,       u"ENDER"_s,
        u"CEP"_s,        u"CEPCI"_s,         u"COMPL"_s,         u"INSMF"_s,      u"EMPRESANOME"_s,
        u"FONTE"_s,      u"NCATEC"_s,        u"NCFPRO"_s,        u"FONTE_NOME"_s, u"NCODLO"_s,
        u"NFONRO"_s,     u"VINGRUPONOME"_s,  u"VINCODIGONOME"_s, u"NRDIV"_s,      u"CODMOD"_s,
        u"ANOMOD"_s,     u"MASCMOD"_s,       u"DESCMODLEI"_s,    u"DESCMOD"_s,    u"SIGLAMOD"_s,
        u"MASCMODLIC"_s, u"FONTE_STN_NOME"_s};

// Each month lists the commitments dated in it that count in a personnel expense row: not the
// materials (12), not the extra-budgetary allocation (9, 13), not element 05.02 outside the
// pension resources (25); a commitment without a value is listed (22).
TEST_F(Rgf1CategoriasTest, DrillDownListsTheMonthsPersonnelCommitments)
{
    const struct
    {
        QString mes;
        std::set<int> pkemp;
    } cases[] = {
            {u"1"_s, {1, 2, 5, 8, 10, 11}},
            {u"01"_s, {1, 2, 5, 8, 10, 11}},
            {u"02"_s, {4, 6, 7}},
            {u"3"_s, {20, 21, 22, 23, 24, 26}},
            {u"04"_s, {27}},
            {u"12"_s, {3}},
            {u"13"_s, {}},
    };
    for (const auto &month : cases) {
        SCOPED_TRACE(month.mes.toStdString());
        EXPECT_EQ(keys(rows(anexo->RETORNA_RGF(month.mes), {})), month.pkemp);
    }
}

// The commitment with every code filled in carries the names of its codes.
TEST_F(Rgf1CategoriasTest, DrillDownNamesTheCodesOfACommitment)
{
    const auto listed = rows(anexo->RETORNA_RGF(u"01"_s), nameColumns);
    const std::map<QString, QString> expected = {
            {u"ID_AD_REQ"_s, u"REQ-0004"_s},
            {u"LICMOD"_s, u"PREGÃO 5/2020"_s},
            {u"CODLO"_s, u"02.01"_s},
            {u"CFPRO"_s, QString()},
            {u"PROJATIV"_s, u"2001"_s},
            {u"ACAO"_s, u"0001"_s},
            {u"EXTRA"_s, u"N"_s},
            {u"EMPRESA"_s, u"1"_s},
            {u"NOME"_s, u"JOSÉ DA SILVA"_s},
            {u"ENDER"_s, u"RUA A, 10"_s},
            {u"CEP"_s, u"95000-000"_s},
            {u"CEPCI"_s, u"SÃO JOÃO DA AÇÃO"_s},
            {u"COMPL"_s, u"SALA 2"_s},
            {u"INSMF"_s, u"123.456.789-09"_s},
            {u"EMPRESANOME"_s, u"PREFEITURA MUNICIPAL"_s},
            {u"FONTE"_s, u"1.001"_s},
            {u"NCATEC"_s, u"VENCIMENTOS E SALÁRIOS"_s},
            {u"NCFPRO"_s, u"MANUTENÇÃO DA ADMINISTRAÇÃO"_s},
            {u"FONTE_NOME"_s, u"RECURSOS DO EXERCÍCIO"_s},
            {u"NCODLO"_s, u"SECRETARIA DE ADMINISTRAÇÃO"_s},
            {u"NFONRO"_s, u"LIVRE"_s},
            {u"VINGRUPONOME"_s, u"RECURSOS LIVRES"_s},
            {u"VINCODIGONOME"_s, u"LIVRE"_s},
            {u"NRDIV"_s, u"000042/2020"_s},
            {u"CODMOD"_s, u"3"_s},
            {u"ANOMOD"_s, u"2020"_s},
            {u"MASCMOD"_s, u"005/2020"_s},
            {u"DESCMODLEI"_s, u"PREGÃO PRESENCIAL"_s},
            {u"DESCMOD"_s, u"PREGÃO"_s},
            {u"SIGLAMOD"_s, u"PP"_s},
            {u"MASCMODLIC"_s, u"999/9999"_s},
            {u"FONTE_STN_NOME"_s, u"RECURSOS NÃO VINCULADOS"_s},
    };
    ASSERT_TRUE(listed.contains(11));
    EXPECT_EQ(listed.at(11), expected);
    // A commitment without those codes still shows its allocation's names.
    EXPECT_EQ(listed.at(2).at(u"EMPRESANOME"_s), u"CÂMARA MUNICIPAL DE VEREADORES"_s);
    EXPECT_EQ(listed.at(2).at(u"LICMOD"_s), QString());
}

// The month enters the statement only as digits.
TEST_F(Rgf1CategoriasTest, DrillDownRefusesAMonthThatIsNotDigits)
{
    for (const QString &mes : {u"1' OR '1' = '1"_s, QString(), u"abc"_s, u"123"_s, u" 1"_s}) {
        SCOPED_TRACE(mes.toStdString());
        EXPECT_THROW(anexo->RETORNA_RGF(mes), ConversionError);
    }
}

// The master lists the named codes of elements 05, 91, 92 and 94 left to classify; the detail
// shows the PCASP name of each commitment's national category (national chart, the year's)
// and, after a scroll, the commitments of the master's code by number.
TEST_F(Rgf1CategoriasTest, MasterAndDetailWithPcaspDescriptions)
{
    Rgf1CategoriasStn &categorias = anexo->CategoriasStn();
    categorias.cdsEmpenhosSTN.Open();
    categorias.cdsEmpenhosSTNAfterOpen();
    std::map<int, QString> descricoes;
    for (ClientDataSet &d = categorias.cdsEmpenhosSTN; !d.Eof(); d.Next())
        descricoes[d.FieldByName(u"PKEMP").AsInteger()] = d.FieldByName(u"DESCRICAO").AsString();
    const std::map<int, QString> expected = {{20, u"Vencimentos e Vantagens Fixas"_s},
                                             {21, QString()},
                                             {23, QString()},
                                             {25, u"Salário-Família"_s},
                                             {26, QString()},
                                             {27, QString()}};
    EXPECT_EQ(descricoes, expected);

    categorias.cdsEmpenhos.Open();
    QList<std::pair<QString, QString>> master;
    for (ClientDataSet &m = categorias.cdsEmpenhos; !m.Eof(); m.Next())
        master.append({m.FieldByName(u"CATEC").AsString(), m.FieldByName(u"TITCO").AsString()});
    const QList<std::pair<QString, QString>> codes
            = {{u"3.1.90.05.02"_s, u"SALÁRIO-FAMÍLIA"_s},
               {u"3.1.90.92.02"_s, u"DESPESAS DE EXERCÍCIOS ANTERIORES"_s},
               {u"3.1.90.94.05"_s, u"INDENIZAÇÕES TRABALHISTAS"_s}};
    EXPECT_EQ(master, codes);

    const std::map<int, QList<int>> detailByRecNo = {{1, {25, 27}}, {2, {21, 20}}, {3, {23}}};
    for (const auto &[recNo, pkemp] : detailByRecNo) {
        categorias.cdsEmpenhos.SetRecNo(recNo);
        categorias.cdsEmpenhosAfterScroll();
        EXPECT_EQ(detail(categorias.cdsEmpenhosSTN), pkemp) << recNo;
    }
}

// The category of the current commitment goes to every commitment of the code, and saving
// writes only CATEC_STN: a value changed meanwhile by someone else stays.
TEST_F(Rgf1CategoriasTest, FillAndSaveWriteOnlyTheStnCategory)
{
    Rgf1CategoriasStn &categorias = anexo->CategoriasStn();
    categorias.Abre();
    categorias.cdsEmpenhos.SetRecNo(2);
    categorias.cdsEmpenhosAfterScroll();
    categorias.cdsEmpenhosSTN.Next();
    ASSERT_EQ(categorias.cdsEmpenhosSTN.FieldByName(u"PKEMP").AsInteger(), 20);
    anexo->PREENCHER_CATEC_STN(u"Vencimentos e Vantagens Fixas"_s);

    QList<std::pair<QString, QString>> filled;
    for (ClientDataSet &d = categorias.cdsEmpenhosSTN; !d.Eof(); d.Next())
        filled.append(
                {d.FieldByName(u"CATEC_STN").AsString(), d.FieldByName(u"DESCRICAO").AsString()});
    const std::pair<QString, QString> stn = {u"3.1.90.11.01"_s, u"Vencimentos e Vantagens Fixas"_s};
    EXPECT_EQ(filled, (QList<std::pair<QString, QString>> {stn, stn}));

    databases->current().run(u"update DESPES set VADEM = 111, NEMPG = 202 where PKEMP = 21"_s);
    auto expected = despes();
    expected[21][u"CATEC_STN"_s] = u"3.1.90.11.01"_s;

    EXPECT_TRUE(anexo->SALVA_BANCO());
    EXPECT_EQ(despes(), expected);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages().at(0).text, u"Salvo com sucesso!"_s);
    EXPECT_EQ(messages.messages().at(0).type, Message::Type::Information);
}

// One refused commitment: the message, and nothing of the save stays, not even the commitment
// stored before it; the changes stay pending for the next save.
TEST_F(Rgf1CategoriasTest, RefusedCommitmentRollsTheSaveBack)
{
    databases->current().run(u"ALTER TABLE DESPES ADD CONSTRAINT CK_TESTE_CATEC_STN "
                             "CHECK (PKEMP <> 20 OR CATEC_STN STARTING WITH '3.1.90.11')"_s);
    Rgf1CategoriasStn &categorias = anexo->CategoriasStn();
    categorias.Abre();
    categorias.cdsEmpenhos.SetRecNo(2);
    categorias.cdsEmpenhosAfterScroll();
    categorias.cdsEmpenhosSTN.Edit();
    categorias.cdsEmpenhosSTN.FieldByName(u"CATEC_STN").SetAsString(u"3.1.90.04.01"_s);
    anexo->PREENCHER_CATEC_STN(QString());
    const auto before = despes();

    EXPECT_FALSE(anexo->SALVA_BANCO());
    EXPECT_EQ(despes(), before);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages().at(0).text, u"Erro ao tentar salvar!"_s);
    EXPECT_EQ(messages.messages().at(0).type, Message::Type::Information);

    // Nothing was lost: with a category the database takes, the next save stores both.
    categorias.cdsEmpenhosSTN.Edit();
    categorias.cdsEmpenhosSTN.FieldByName(u"CATEC_STN").SetAsString(u"3.1.90.11.02"_s);
    anexo->PREENCHER_CATEC_STN(QString());
    EXPECT_TRUE(anexo->SALVA_BANCO());
    auto expected = before;
    expected[20][u"CATEC_STN"_s] = u"3.1.90.11.02"_s;
    expected[21][u"CATEC_STN"_s] = u"3.1.90.11.02"_s;
    EXPECT_EQ(despes(), expected);
    EXPECT_EQ(messages.texts(),
              (QStringList {u"Erro ao tentar salvar!"_s, u"Salvo com sucesso!"_s}));
}

} // namespace
