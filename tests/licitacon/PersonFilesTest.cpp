#include "TenderFilesHarness.h"
#include "googletest.h"

namespace {

const QByteArray zeros30(30, '0');

class PersonFilesTest : public testing::Test
{
protected:
    TenderFilesHarness files;
};

TEST_F(PersonFilesTest, PessoasWritesEveryCreditorOnceWithItsChecks)
{
    // Members, bidders, the appeal filer, the contracted supplier of entity 1 and a contract's
    // responsible person. Creditor 101 bids and supplies under contract: one line; 107
    // supplies entity 2 only: none.
    const QByteArray expected
            = TenderFilesHarness::header(8) + "P|11222333000181||ASSOCIACAO DE MORADORES||"
              + zeros30 + "||||||||||00000|||00000000|\r\n"
              + "J|44555666000177|J|COMERCIO LINHA NOVA LTDA||" + zeros30
              + "|||||||RS|4399999|Av. Brasil, 500 Sala 2 Fundos|05002|||00000000|\r\n"
              + "J|12345678000190|J|CONSTRUTORA ALVORADA LTDA||" + zeros30
              + "|5566||||contato@alvorada.com.br|www.alvorada.com.br|RS|4399999|"
                "Rua das Flores, 1234|01234|SALA 3|CENTRO|90010120|(51) 3333-4444\r\n"
              + "J||J|EMPRESA SEM DOCUMENTO LTDA||" + zeros30
              + "|||||||RS|4399999|Av. Central, 55|00055|||00000000|\r\n"
              + "E|US-778899|F|GLOBAL TRADING INC||" + zeros30
              + "|||||||||5th Avenue 100|05100|||00000000|\r\n"
              + "F|12345678909|F|JO\xC3O DA SILVA||" + zeros30
              + "|||||||RS|4399999||00000|||00000000|\r\n"
              + "F|98765432100|F|MARIA SOUZA||000000000000000000000000123456"
                "|||||||||Rua B, 10|00010|||00000000|\r\n";
    EXPECT_EQ(files.write(LicitaconFile::PESSOAS), expected);
    EXPECT_EQ(
            files.findings(),
            (QList<QString> {
                    QStringLiteral("PES03|PESSOAS|FORNECEDOR: 105, NOME: ASSOCIACAO DE MORADORES"),
                    QStringLiteral("PES02|PESSOAS|FORNECEDOR: 106, NOME: EMPRESA SEM DOCUMENTO "
                                   "LTDA"),
                    QStringLiteral("PES13|PESSOAS|FORNECEDOR: 104, NOME: GLOBAL TRADING INC"),
                    QStringLiteral("PES15|PESSOAS|FORNECEDOR: 102, NOME: JOÃO DA SILVA"),
                    QStringLiteral("PES13|PESSOAS|FORNECEDOR: 103, NOME: MARIA SOUZA")}));
    EXPECT_EQ(files.findingTexts().value(2),
              QStringLiteral("PES13|Sigla da UF do Endereço da Pessoa não Informado.|INFORME NO "
                             "MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > "
                             "05.02.01.CADASTRO DE FORNECEDORES."));
}

TEST_F(PersonFilesTest, MembroconsIsTheHeaderAlone)
{
    EXPECT_EQ(files.write(LicitaconFile::MEMBROCONS), TenderFilesHarness::header(1));
    EXPECT_EQ(files.run.observer.rows.value(0).state, ExportFileState::NoRecords);
}

TEST_F(PersonFilesTest, ComissaoSavesTheActsThatHaveANameAndContent)
{
    const QByteArray expected = TenderFilesHarness::header(5)
                                + "7|2019|P|02/01/2019|02/01/2019|31/12/2019|"
                                  "Comissao_7_12-20191.pdf\r\n"
                                + "9|2019|G|01/02/2019|01/02/2019|31/12/2019|"
                                  "Comissao_9_15-2019.pdf\r\n"
                                + "10|2019|S|01/05/2019|01/05/2019||\r\n"
                                + "11|2019||01/06/2019|||Comissao_11_2019.doc\r\n";
    EXPECT_EQ(files.write(LicitaconFile::COMISSAO), expected);
    EXPECT_EQ(files.savedDocument(QStringLiteral("Comissao_7_12-20191.pdf")),
              "%PDF-1.4 portaria 12");
    EXPECT_EQ(files.savedDocument(QStringLiteral("Comissao_11_2019.doc")), "ato 2019");
    EXPECT_EQ(files.savedDocument(QStringLiteral("Comissao_9_15-2019.pdf")), "(none)");
    // Commission 9 has no document: COM00 alone; 10 has one but no act to name it after; 11
    // lacks its type and its start.
    EXPECT_EQ(files.findings(), (QList<QString> {QStringLiteral("COM00|COMISSAO|COMISSÃO: 9"),
                                                 QStringLiteral("DOC01|COMISSAO|COMISSÃO: 10"),
                                                 QStringLiteral("COM03|COMISSAO|COMISSÃO: 11")}));
    EXPECT_EQ(files.findingTexts().value(0),
              QStringLiteral("COM00|Comissão sem Documento informado.|RELACIONE UM DOCUMENTO COM "
                             "A COMISSÃO QUE ESTÁ SENDO GERADA. MODULO COMPRAS MENU "
                             "04.LICITAÇÕES > 04.03.CADASTRO DE COMISSÕES / PORTARIAS."));
}

TEST_F(PersonFilesTest, MemcomissaoWritesTheLinkedMembersWithTheirCodesAndActs)
{
    // Commission 10's link names its first member only; act "12/2019.1" is cut by position.
    const QByteArray expected
            = TenderFilesHarness::header(10)
              + "7|2019|P|F|12345678909|Presidente|E|P|02/01/2019|12/2|19.1||||\r\n"
              + "9|2019|G|P||Equipe de Apoio|C|A|01/02/2019|15|2019||||\r\n"
              + "9|2019|G|P|55566677788|Pregoeiro|A|G|01/02/2019|15|2019||||\r\n"
              + "10|2019|S|P|22222222222|Servidor Designado|T|D|01/05/2019||||||\r\n"
              + "11|2019||P|44444444444|Leiloeiro|O|L|01/06/2019||2019||||\r\n"
              + "11|2019||P|66666666666|Suplente|E|M|01/06/2019||2019||||\r\n"
              + "11|2019||P|77777777777|Secretario|E|S|01/06/2019||2019||||\r\n"
              + "11|2019||P|88888888888|Vogal|||01/06/2019||2019||||\r\n"
              + "11|2019||P|99999999999|Membro|E|M|01/06/2019||2019||||\r\n";
    EXPECT_EQ(files.write(LicitaconFile::MEMCOMISSAO), expected);
    EXPECT_EQ(files.findings(),
              (QList<QString> {QStringLiteral("MCS05|MEMCOMISSAO|FORNECEDOR: , NOME:"),
                               QStringLiteral("MCS10|MEMCOMISSAO|COMISSÃO: 10, FUNÇÃO: Servidor "
                                              "Designado, CARGO:TÉCNICO, NOME:"),
                               QStringLiteral("MCS10|MEMCOMISSAO|COMISSÃO: 11, FUNÇÃO: Leiloeiro, "
                                              "CARGO:LEILOEIRO, NOME:"),
                               QStringLiteral("MCS10|MEMCOMISSAO|COMISSÃO: 11, FUNÇÃO: Suplente, "
                                              "CARGO:AGENTE, NOME:"),
                               QStringLiteral("MCS10|MEMCOMISSAO|COMISSÃO: 11, FUNÇÃO: Secretario, "
                                              "CARGO:AGENTE, NOME:"),
                               QStringLiteral("MCS07|MEMCOMISSAO|COMISSÃO: 11, FUNÇÃO: Vogal, "
                                              "CARGO:ESTAGIÁRIO, NOME:"),
                               QStringLiteral("MCS10|MEMCOMISSAO|COMISSÃO: 11, FUNÇÃO: Membro, "
                                              "CARGO:AGENTE, NOME:")}));
    EXPECT_EQ(files.findingTexts().value(5),
              QStringLiteral("MCS07|Tipo de cargo do membro da comissão nâo informado. [Valores "
                             "Válidos: A(Agente Político), C(Comissionado), E(Efetivo), "
                             "O(Outros), P(Empregado Público), T(Empregado Temporário)]|INFORME "
                             "O TIPO DE CARGO DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO GERADA. "
                             "MODULO COMPRAS MENU 04.LICITAÇÕES > 04.03.CADASTRO DE COMISSÕES / "
                             "PORTARIAS."));
}

} // namespace
