/*
 * Tests that the person and commission export files are written byte for byte as expected and
 * raise the expected findings. Each test drives one TenderFilesHarness: it may first change the
 * harness database with SQL, then calls write for one file kind and compares the bytes with a
 * header plus expected lines. Afterwards it reads findings, findingTexts, savedDocument or the
 * observer's rows, in every test only after write. The several-entities test instead rebuilds the
 * expected names from stored rows with rowsOf and contractPersons and compares them, for each
 * entity, with the names that personNames reads back from the written file.
 */
#include "TenderFilesHarness.h"
#include "googletest.h"

#include "platform/db/Query.h"
#include "platform/text/Windows1252.h"

#include <QSet>

#include <algorithm>

namespace {

// Thirty '0' characters, the zero-filled sixth field of every expected PESSOAS line; MARIA SOUZA's
// line shows a value in that field padded to the same width, 24 zeros and then 123456.
const QByteArray zeros30(30, '0');

// googletest builds a new fixture for each TEST_F, so each test below works on a newly constructed
// harness.
class PersonFilesTest : public testing::Test
{
protected:
    TenderFilesHarness files;
};

TEST_F(PersonFilesTest, PessoasWritesEveryCreditorOnceWithItsChecks)
{
    // Members, bidders, the appeal filer, the contracted suppliers and a contract's responsible
    // person. Creditor 101 bids and supplies under contract: one line; 107 supplies entity 2
    // only and is listed all the same.
    const QByteArray expected
            = TenderFilesHarness::header(9) + "P|11222333000181||ASSOCIACAO DE MORADORES||"
              + zeros30 + "||||||||||00000|||00000000|\r\n"
              + "J|44555666000177|J|COMERCIO LINHA NOVA LTDA||" + zeros30
              + "|||||||RS|4399999|Av. Brasil, 500 Sala 2 Fundos|05002|||00000000|\r\n"
              + "J|12345678000190|J|CONSTRUTORA ALVORADA LTDA||" + zeros30
              + "|5566||||contato@alvorada.com.br|www.alvorada.com.br|RS|4399999|"
                "Rua das Flores, 1234|01234|SALA 3|CENTRO|90010120|(51) 3333-4444\r\n"
              + "J||J|EMPRESA SEM DOCUMENTO LTDA||" + zeros30
              + "|||||||RS|4399999|Av. Central, 55|00055|||00000000|\r\n"
              + "J|33444555000122|J|FORNECEDORA OUTRA ENTIDADE||" + zeros30
              + "||||||||||00000|||00000000|\r\n" + "E|US-778899|F|GLOBAL TRADING INC||" + zeros30
              + "|||||||||5th Avenue 100|05100|||00000000|\r\n"
              + "F|12345678909|F|JO\xC3O DA SILVA||" + zeros30
              + "|||||||RS|4399999||00000|||00000000|\r\n"
              + "F|98765432100|F|MARIA SOUZA||000000000000000000000000123456"
                "|||||||||Rua B, 10|00010|||00000000|\r\n";
    // The lines run in name order (ASSOCIACAO, COMERCIO, CONSTRUTORA and so on), and header's
    // argument is one more than the data lines in every test here: 9 for these 8, 1 for none. The
    // bytes are Windows-1252, so the Ã of JOÃO is one escaped byte here, while the finding for 102
    // spells it as a QString.
    EXPECT_EQ(files.write(LicitaconFile::PESSOAS), expected);
    // The findings follow the same name order and name each creditor at most once; 105 has no
    // state in its line either, yet is listed here only with PES03.
    EXPECT_EQ(
            files.findings(),
            (QList<QString> {
                    QStringLiteral("PES03|PESSOAS|FORNECEDOR: 105, NOME: ASSOCIACAO DE MORADORES"),
                    QStringLiteral("PES02|PESSOAS|FORNECEDOR: 106, NOME: EMPRESA SEM DOCUMENTO "
                                   "LTDA"),
                    QStringLiteral("PES13|PESSOAS|FORNECEDOR: 107, NOME: FORNECEDORA OUTRA "
                                   "ENTIDADE"),
                    QStringLiteral("PES13|PESSOAS|FORNECEDOR: 104, NOME: GLOBAL TRADING INC"),
                    QStringLiteral("PES15|PESSOAS|FORNECEDOR: 102, NOME: JOÃO DA SILVA"),
                    QStringLiteral("PES13|PESSOAS|FORNECEDOR: 103, NOME: MARIA SOUZA")}));
    // value(3) is the fourth text, the one for 104's PES13; QList::value gives an empty string
    // when the list is shorter, so a missing text fails the comparison instead of crashing.
    EXPECT_EQ(files.findingTexts().value(3),
              QStringLiteral("PES13|Sigla da UF do Endereço da Pessoa não Informado.|INFORME NO "
                             "MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > "
                             "05.02.01.CADASTRO DE FORNECEDORES."));
}

// The rows of a statement, each value as text (null as empty).
QList<QStringList> rowsOf(Connection &connection, const QString &sql)
{
    // rowsOf runs any statement to its end and copies every column of every row, for tests that
    // check stored data without going through the export.
    Query query(connection, sql);
    query.execute();
    QList<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (int column = 0; column < query.columnCount(); ++column)
            row << (query.value(column).isNull() ? QString() : query.value(column).toString());
        rows << row;
    }
    return rows;
}

// The names of the persons of contracts, recomputed from the stored rows: the supplier and the
// responsible persons of every contract that has a contract event with a document type and is
// not marked sent, of any entity and date.
QSet<QString> contractPersons(Connection &connection)
{
    QSet<QString> documented;
    for (const QStringList &event : rowsOf(connection, QStringLiteral("select CONTRATO, "
                                                                      "TIPO_DOCUMENTO from "
                                                                      "KOVAL_EVENTO where TIPO = "
                                                                      "'C'"))) {
        // Only the contract code and document type are kept; events of type C whose document type
        // is null or empty leave their contract out.
        if (!event.at(1).isEmpty())
            documented.insert(event.at(0));
    }
    QSet<QString> exported;
    QSet<QString> creditors;
    for (const QStringList &contract :
         rowsOf(connection, QStringLiteral("select CODIGO, CODIF, ENVIOU_TCE from CONTRATOS"))) {
        // A null ENVIOU_TCE reads as empty and so counts as not sent; only the text S excludes a
        // contract, as with K600/19 below despite its documented event.
        if (documented.contains(contract.at(0)) && contract.at(2) != u"S") {
            exported.insert(contract.at(0));
            creditors.insert(contract.at(1));
        }
    }
    for (const QStringList &responsible :
         rowsOf(connection, QStringLiteral("select NUMERO, CODIF from CONTRATOS_RESPONSAVEL"))) {
        // Responsible persons are matched by NUMERO against the codes of exported contracts only,
        // so 306 enters through C002/19.
        if (exported.contains(responsible.at(0)))
            creditors.insert(responsible.at(1));
    }
    QSet<QString> names;
    for (const QStringList &creditor :
         rowsOf(connection, QStringLiteral("select CODIF, NOMEFOR from DESFOR"))) {
        if (creditors.contains(creditor.at(0)))
            names.insert(creditor.at(1).left(60));
    }
    return names;
}

// The names (field 4) of a PESSOAS file.
QSet<QString> personNames(const QByteArray &file)
{
    // Splitting on CRLF leaves an empty last element when the file ends with a line break; the
    // isEmpty check below skips it.
    QStringList lines = Windows1252::decode(file).split(QStringLiteral("\r\n"));
    // Drops the header line; split always returns at least one element, so this is valid even for
    // an empty file.
    lines.removeFirst();
    QSet<QString> names;
    for (const QString &line : lines) {
        if (!line.isEmpty())
            names.insert(line.split(u'|').value(3));
    }
    return names;
}

// Entities 1, 2 and 3 each have contracts; a supplier of entity 3's contract and a responsible
// person of entity 2's are no one else's, and a supplier's only contract was sent. Every
// entity's file lists the persons of every entity's exported contracts besides those of its own
// tenders (for entity 1 the commission member João, for 2 and 3 none).
TEST(PessoasOfSeveralEntitiesTest, ListsThePersonsOfEveryEntitysContracts)
{
    // This harness loads licitacon_contracts.sql, so the fixture's data is not used here.
    TenderFilesHarness files {QStringLiteral("licitacon_contracts.sql")};
    // Adds creditors 305 to 307, makes 305 the supplier of K500/19, adds 306 as a responsible
    // person of C002/19, and adds K600/19 for 307 with a typed contract event but ENVIOU_TCE =
    // 'S'.
    files.run.database.run(QStringLiteral(
            "INSERT INTO DESFOR (CODIF, CODTIP, NOME, NOMEFOR, AUDESP_NUMERO, ESTRANGEIRO) VALUES "
            "(305, '01', 'FARMÁCIA SANTA CLARA LTDA', 'FARMÁCIA SANTA CLARA LTDA', "
            "'55666777000188', 'N');"
            "INSERT INTO DESFOR (CODIF, CODTIP, NOME, NOMEFOR, AUDESP_NUMERO, ESTRANGEIRO) VALUES "
            "(306, '02', 'PAPELARIA VALE ALTO LTDA', 'PAPELARIA VALE ALTO LTDA', '11122233396', "
            "'N');"
            "INSERT INTO DESFOR (CODIF, CODTIP, NOME, NOMEFOR, AUDESP_NUMERO, ESTRANGEIRO) VALUES "
            "(307, '01', 'DISTRIBUIDORA JÁ ENVIADA LTDA', 'DISTRIBUIDORA JÁ ENVIADA LTDA', "
            "'77888999000155', 'N');"
            "UPDATE CONTRATOS SET CODIF = 305 WHERE CODIGO = 'K500/19';"
            "INSERT INTO CONTRATOS_RESPONSAVEL (NUMERO, CODIF, TIPO) VALUES ('C002/19', 306, 'F');"
            "INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, INSTRUMENTO, EMPRESA, NUMLIC, "
            "PROCLIC, CODIF, VALCON, VIGENI, VIGENF, DTASSI, ENVIOU_TCE) VALUES ('K600/19', "
            "'600', 2019, 'C', 2, 120, '000003/19', 307, 10.00, '2019-03-01', '2019-12-31', "
            "'2019-03-01', 'S');"
            "INSERT INTO KOVAL_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, TIPO_EVENTO, "
            "TIPO_DOCUMENTO, DT_EVENTO) VALUES (3060, 'C', 'K600/19', 1, 'ASS - Assinatura', "
            "'CTR - Contrato', '2019-03-01')"));
    // The expectation is computed from the stored rows before any file is written, over all
    // entities at once.
    const QSet<QString> ofContracts = contractPersons(files.run.database.connection());
    EXPECT_TRUE(ofContracts.contains(QStringLiteral("FARMÁCIA SANTA CLARA LTDA")));
    EXPECT_TRUE(ofContracts.contains(QStringLiteral("PAPELARIA VALE ALTO LTDA")));
    // 307's only contract is marked sent, so it must not be a contract person although its event
    // has a document type.
    EXPECT_FALSE(ofContracts.contains(QStringLiteral("DISTRIBUIDORA JÁ ENVIADA LTDA")));

    const struct
    {
        int entity;
        QSet<QString> ofTenders;
    } cases[] = {{1, {QStringLiteral("JOÃO DA SILVA")}}, {2, {}}, {3, {}}};
    for (const auto &c : cases) {
        // The same harness is reused for each entity; only the entity code and its SQL filter
        // change between writes, for entity 2 giving " AND (TABEMPRESA.EMPRESA = '2') ".
        files.run.runValue.entity.code = c.entity;
        files.run.runValue.entity.filter
                = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '%1') ").arg(c.entity);
        // The expected set is the contract persons of all entities joined with that entity's
        // tender persons; streaming the entity code labels any failure with the case that broke.
        EXPECT_EQ(personNames(files.write(LicitaconFile::PESSOAS)), ofContracts + c.ofTenders)
                << c.entity;
    }
}

TEST_F(PersonFilesTest, MembroconsIsTheHeaderAlone)
{
    EXPECT_EQ(files.write(LicitaconFile::MEMBROCONS), TenderFilesHarness::header(1));
    // value(0) yields a default row if the observer recorded none, so this fails rather than
    // crashes when no state was reported.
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
    // Commission 9's line still names a file, yet savedDocument yields "(none)" for it, unlike 7
    // and 11, whose saved contents come back.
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

// A function typed over two lines with a tab in it: its lines are joined, the tab is a blank.
TEST_F(PersonFilesTest, MemcomissaoJoinsTheLinesOfAFunction)
{
    // 'Equipe de' CR LF 'Apoio' TAB 'Local' must come out as "Equipe deApoio Local": no blank is
    // put where the lines join.
    files.run.database.run(QStringLiteral(
            "update MEMBROS set CARGO = 'Equipe de' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
            "'Apoio' || ASCII_CHAR(9) || 'Local' where CODCOMISS = 9 and CODIGO = 2"));
    QList<QByteArray> functions;
    // Splitting on LF alone leaves CR at the end of each line, but the sixth field taken here sits
    // mid-line, so the CR never reaches it.
    for (const QByteArray &line : files.write(LicitaconFile::MEMCOMISSAO).split('\n')) {
        if (line.startsWith("9|"))
            functions.append(line.split('|').value(5));
    }
    // Sorting makes the check independent of the order in which commission 9's members are
    // written.
    std::sort(functions.begin(), functions.end());
    EXPECT_EQ(functions, (QList<QByteArray> {"Equipe deApoio Local", "Pregoeiro"}));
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
    // In both cut acts the number is all but the last five characters and the year is the last
    // four: "15/2019" gives 15 and 2019, "12/2019.1" gives 12/2 and 19.1, and "2019" gives an
    // empty number and 2019.
    EXPECT_EQ(files.write(LicitaconFile::MEMCOMISSAO), expected);
    // MCS05 names no supplier and belongs to commission 9's member written with an empty document;
    // MCS07 goes with the Vogal line, whose two fields after the function are empty.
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
    // value(5) is the sixth text, the MCS07 one, which lists the valid cargo types.
    EXPECT_EQ(files.findingTexts().value(5),
              QStringLiteral("MCS07|Tipo de cargo do membro da comissão nâo informado. [Valores "
                             "Válidos: A(Agente Político), C(Comissionado), E(Efetivo), "
                             "O(Outros), P(Empregado Público), T(Empregado Temporário)]|INFORME "
                             "O TIPO DE CARGO DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO GERADA. "
                             "MODULO COMPRAS MENU 04.LICITAÇÕES > 04.03.CADASTRO DE COMISSÕES / "
                             "PORTARIAS."));
}

} // namespace
