/*
 * Tests PreviousYearFolderLoad through the fixture. pad builds a file from a header for a given
 * cnpj, the lines ended by CR LF, and an optional FINALIZADOR trailer carrying the line count, and
 * the line builders lay out fixed-width fields. The register-file tests check that only new codes
 * are added, that one failing file fails the batch while later files still load, and what the
 * question says. The work-table tests check that the previous-year tables of entity 1 change only
 * when every checked file loads whole, and that entity 2's rows stay.
 */
#include "PreviousYearFolderFixture.h"

namespace {

const QString camara = QStringLiteral("01612826000110");
const QString zeros13 = QStringLiteral("0000000000000");

// The year 2018 written here is the year the register tables are queried by afterwards, and the
// caption is padded to 80 characters.
QString header(const QString &cnpj)
{
    return cnpj + QStringLiteral("0101") + QStringLiteral("2018")
           + QStringLiteral("3112201831122018")
           + QStringLiteral("PREFEITURA MUNICIPAL").leftJustified(80);
}

// For two lines the text is the header, CR LF, each line with CR LF, then "FINALIZADOR0000000002"
// with no line end. With no lines the trailer reads "FINALIZADOR0000000000".
QByteArray pad(const QString &cnpj, const QStringList &lines, bool trailer = true)
{
    QString text = header(cnpj) + QStringLiteral("\r\n");
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    if (trailer)
        text += QStringLiteral("FINALIZADOR")
                + QString::number(lines.size()).rightJustified(10, u'0');
    return text.toLatin1();
}

// leftJustified only pads here and does not cut, so a text wider than width keeps its full length
// and shifts every later field.
QString blanks(const QString &text, int width)
{
    return text.leftJustified(width, u' ');
}

// The name given with surrounding blanks in the first test is expected back trimmed.
QString orgao(const QString &code, const QString &name)
{
    return QStringLiteral("2018") + code + blanks(name, 80);
}

// A BAL_REC line: code, organ, forecast, collected, resource, title, level, peculiar character,
// then the positions the load does not read.
QString balRec(const QString &code, const QString &amount, const QString &resource)
{
    // The amount must be exactly 13 characters for the later fields to keep their places; the
    // bad-line case puts "00000000001,0" there.
    return blanks(code, 20) + QStringLiteral("0201") + amount + zeros13 + resource
           + blanks(QStringLiteral("IMPOSTOS"), 170) + QStringLiteral("A6 000") + zeros13;
}

// A RECEITA line: code, organ, twelve months, the positions not read, peculiar character and
// resource.
QString receita(const QString &code)
{
    // The first month's amount starts at offset 24 (20 for the code plus 4 for the organ) and is
    // 13 wide, and eleven more zero months follow it. The failing test replaces exactly that span.
    return blanks(code, 20) + QStringLiteral("0201") + QStringLiteral("0000000012345")
           + zeros13.repeated(11) + QString(72, u'0') + QStringLiteral("000")
           + QStringLiteral("0001");
}

using Item = PadItem;

// Empty class, so the tests share the fixture under this name; WorkTableLoadTest derives from it.
class PreviousYearFolderLoadTest : public PreviousYearFolderFixture
{ };

TEST_F(PreviousYearFolderLoadTest, RegisterFilesAddOnlyNewCodesAndKeepExistingNames)
{
    // The database already holds code 01 as GABINETE DO PREFEITO, so the file's other name for 01
    // must be ignored while code 03 is added.
    file(QStringLiteral("ORGAO.TXT"),
         pad(prefeitura, {orgao(QStringLiteral("01"), QStringLiteral("OUTRO NOME")),
                          orgao(QStringLiteral("03"), QStringLiteral("  SECRETARIA DE OBRAS  "))}));
    // Written in lower case, yet expected to load as FUNCAO.
    file(QStringLiteral("funcao.txt"),
         pad(prefeitura, {QStringLiteral("201812") + blanks(QStringLiteral("EDUCAÇÃO"), 80)}));
    check({Item::ORGAO, Item::FUNCAO});
    const auto outcome = loadRegisters();
    EXPECT_TRUE(outcome.result.ok) << outcome.result.message.toStdString();
    EXPECT_EQ(outcome.loaded, (QList<PadItem> {Item::ORGAO, Item::FUNCAO}));
    EXPECT_EQ(rows(QStringLiteral("select ORGCOD, ORGNOME from KOVAL_ORGAO where ORGANO = 2018 "
                                  "and ORGTIPO = 'E' and ORGCODENTGRP = 1 order by 1")),
              (QStringList {QStringLiteral("01|GABINETE DO PREFEITO"),
                            QStringLiteral("03|SECRETARIA DE OBRAS")}));
    EXPECT_EQ(rows(QStringLiteral("select FUNCNOME from KOVAL_FUNCAO where FUNCANO = 2018")),
              QStringList {QStringLiteral("EDUCAÇÃO")});
    // The only message is the question; a load that succeeds adds none.
    ASSERT_EQ(sink.messages().size(), 1);
    const Message &question = sink.messages().at(0);
    EXPECT_EQ(question.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(question.defaultButton, Message::Button::No);
    // All seven register files are listed, each name padded to 13 characters (for example
    // "FUNCAO.TXT   "), even though only two are checked.
    EXPECT_EQ(
            question.text,
            QStringLiteral("Confirma importar os arquivos auxiliares \r\rFUNCAO.TXT   \rORGAO.TXT "
                           "   \rPROGRAMA.TXT \rPROJATIV.TXT \rRUBRICA.TXT  \rSUBFUNC.TXT  "
                           "\rUNIORCAM.TXT \r\rdo diretório : ")
                    + folder + QStringLiteral("\r\rpara a entidade = 1 - PREFEITURA MUNICIPAL ? "));
}

TEST_F(PreviousYearFolderLoadTest, AnEarlyRegisterFailureFailsTheBatchAndLaterFilesStillLoad)
{
    // The header carries the other entity's cnpj. That is the only thing setting this file apart
    // from one that loads.
    file(QStringLiteral("ORGAO.TXT"),
         pad(camara, {orgao(QStringLiteral("05"), QStringLiteral("X"))}));
    file(QStringLiteral("UNIORCAM.TXT"),
         pad(prefeitura, {QStringLiteral("20180501") + blanks(QStringLiteral("UNIDADE"), 80)
                          + QStringLiteral("02") + QStringLiteral("12345678000199")}));
    check({Item::ORGAO, Item::UNIORCAM});
    const auto outcome = loadRegisters();
    EXPECT_FALSE(outcome.result.ok);
    EXPECT_EQ(outcome.loaded, QList<PadItem> {Item::UNIORCAM});
    // The second message is a warning whose text is the outcome's message.
    ASSERT_EQ(sink.messages().size(), 2);
    EXPECT_EQ(sink.messages().at(1).type, Message::Type::Warning);
    EXPECT_EQ(sink.messages().at(1).text, outcome.result.message);
    EXPECT_TRUE(rows(QStringLiteral("select 1 from KOVAL_ORGAO where ORGCOD = '05'")).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select UNINOME, UNIINDENT, UNICNPJ from KOVAL_UNIORCAM "
                                  "where UNIANO = 2018")),
              QStringList {QStringLiteral("UNIDADE|02|12345678000199")});
}

// Each case: the checked items, the files in the folder, and the work-table rows of entity 1
// afterwards (BREC_ANT codes, REC_ANT codes, BVMOVANT codes).
struct WorkTableCase
{
    const char *name;
    // Checked one by one through check, so the items add up in the request.
    std::vector<Item> checked;
    // Whether an empty BREC_ANT.TXT (header and zero-count trailer) is written next to
    // BAL_REC.TXT.
    bool withBrecFile;
    bool trailer;
    // Whether a BAL_REC line with a comma in its amount is put between the two good lines.
    bool badLine;
    bool ok;
    // An empty list stands for oldBrec, meaning the table is expected to keep the rows it had.
    QStringList brec;
    QStringList rec;
};

class WorkTableLoadTest : public PreviousYearFolderLoadTest,
                          public testing::WithParamInterface<WorkTableCase>
{ };

// Rows that entity 1 holds before any load; codes compared after trim.
const QStringList oldBrec {QStringLiteral("1112010000"), QStringLiteral("1113000000")};
const QStringList oldRec {QStringLiteral("1112010000")};
const QStringList newBrec {QStringLiteral("1112020000          "),
                           QStringLiteral("1112020000          ")};
// The REC_ANT query does not trim, so the code keeps its 20-character width with trailing blanks.
const QStringList newRec {QStringLiteral("1112020000          ")};

TEST_P(WorkTableLoadTest, LoadsTheCheckedFilesOrNone)
{
    const WorkTableCase &c = GetParam();
    // Two lines share one code. The second has a negative amount and another resource, and each
    // line becomes its own row.
    QStringList balRecLines {balRec(QStringLiteral("1112020000"), QStringLiteral("0000000100000"),
                                    QStringLiteral("0001")),
                             balRec(QStringLiteral("1112020000"), QStringLiteral("-000000000050"),
                                    QStringLiteral("0040"))};
    // Inserted at index 1, so the bad line sits between the two good ones rather than at an end.
    if (c.badLine)
        balRecLines.insert(1, balRec(QStringLiteral("1112030000"), QStringLiteral("00000000001,0"),
                                     QStringLiteral("0001")));
    file(QStringLiteral("BAL_REC.TXT"), pad(prefeitura, balRecLines, c.trailer));
    // Two identical lines; BothRevenueFiles expects a single REC_ANT row from them.
    file(QStringLiteral("RECEITA.TXT"), pad(prefeitura, {receita(QStringLiteral("1112020000")),
                                                         receita(QStringLiteral("1112020000"))}));
    if (c.withBrecFile)
        file(QStringLiteral("BREC_ANT.TXT"), pad(prefeitura, {}));
    for (const Item item : c.checked)
        check({item});
    const auto outcome = loadPreviousYear();
    EXPECT_EQ(outcome.result.ok, c.ok) << outcome.result.message.toStdString();
    // When a case expects no change, the empty list is compared against the rows from before.
    EXPECT_EQ(rows(QStringLiteral("select trim(CODRECEITA) from KOVAL_BREC_ANT where TIPO = 'E' "
                                  "and CODENTGRP = 1 order by 1")),
              c.brec.isEmpty() ? oldBrec : c.brec);
    EXPECT_EQ(rows(QStringLiteral("select CODRECEITA from KOVAL_REC_ANT where TIPO = 'E' and "
                                  "CODENTGRP = 1 order by 1")),
              c.rec.isEmpty() ? oldRec : c.rec);
    // Entity 2's rows are never touched.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from KOVAL_BREC_ANT where CODENTGRP = 2")),
              QStringList {QStringLiteral("1")});
}

// Each case's name becomes the test name through the lambda at the end.
INSTANTIATE_TEST_SUITE_P(
        PreviousYearFolder, WorkTableLoadTest,
        testing::Values(
                // Only BREC_ANT checked: REC_ANT keeps its rows; every BAL_REC line is a row.
                WorkTableCase {"OnlyBrecAnt",
                               {Item::BREC_ANT},
                               true,
                               true,
                               false,
                               true,
                               {QStringLiteral("1112020000"), QStringLiteral("1112020000")},
                               {}},
                // A repeated RECEITA line is loaded once.
                WorkTableCase {"BothRevenueFiles",
                               {Item::BREC_ANT, Item::REC_ANT},
                               true,
                               true,
                               false,
                               true,
                               {QStringLiteral("1112020000"), QStringLiteral("1112020000")},
                               newRec},
                // The file read is BAL_REC.TXT: BREC_ANT.TXT need not be there.
                WorkTableCase {"BalRecWithoutBrecAntFile",
                               {Item::BREC_ANT},
                               false,
                               true,
                               false,
                               true,
                               {QStringLiteral("1112020000"), QStringLiteral("1112020000")},
                               {}},
                // A file without trailer is incomplete: the old rows stay.
                WorkTableCase {"NoTrailer", {Item::BREC_ANT}, true, false, false, false, {}, {}},
                // A bad line fails the file, keeps the old rows and ends the loading.
                WorkTableCase {"BadLineMidFile",
                               {Item::BREC_ANT, Item::REC_ANT},
                               true,
                               true,
                               true,
                               false,
                               {},
                               {}}),
        [](const testing::TestParamInfo<WorkTableCase> &info) {
            // gtest accepts only letters, digits and underscores in these names, which is why the
            // case names are written as single words.
            return std::string(info.param.name);
        });

// The folder is left empty. The message names BAL_REC.TXT, the file read for BREC_ANT, and lists
// only KOVAL_BREC_ANT because only that item is checked.
TEST_F(PreviousYearFolderLoadTest, AMissingRevenueFileNamesTheFileRead)
{
    check({Item::BREC_ANT});
    const auto outcome = loadPreviousYear();
    EXPECT_FALSE(outcome.result.ok);
    EXPECT_EQ(
            outcome.result.message,
            QStringLiteral("Arquivo ") + folder
                    + QStringLiteral("/BAL_REC.TXT não encontrado no diretório especificado\r\r"
                                     "Nenhuma tabela do ano anterior foi alterada: KOVAL_BREC_ANT "
                                     "continuam com os registros que tinham antes da "
                                     "importação."));
    // Entity 1 starts with two BREC_ANT rows, so 2 shows nothing was removed.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from KOVAL_BREC_ANT where CODENTGRP = 1")),
              QStringList {QStringLiteral("2")});
}

// BREC_ANT loads whole, then a line of RECEITA.TXT fails: the BREC_ANT rows it had replaced are
// undone with it, and the message says which tables are as they were.
TEST_F(PreviousYearFolderLoadTest, ALaterFileThatFailsLeavesEveryWorkTableAsItWas)
{
    file(QStringLiteral("BAL_REC.TXT"),
         pad(prefeitura, {balRec(QStringLiteral("1112020000"), QStringLiteral("0000000100000"),
                                 QStringLiteral("0001"))}));
    file(QStringLiteral("BREC_ANT.TXT"), pad(prefeitura, {}));
    QString badAmount = receita(QStringLiteral("1112020000"));
    // Offset 24 and length 13 are the first month's amount, as laid out by receita.
    badAmount.replace(24, 13, QStringLiteral("00000000001,0"));
    file(QStringLiteral("RECEITA.TXT"), pad(prefeitura, {badAmount}));
    check({Item::BREC_ANT, Item::REC_ANT});
    const auto outcome = loadPreviousYear();
    EXPECT_FALSE(outcome.result.ok);
    // BREC_ANT had loaded whole, yet nothing is reported loaded, because its rows were undone with
    // the failure.
    EXPECT_TRUE(outcome.loaded.isEmpty());
    EXPECT_TRUE(outcome.result.message.startsWith(u"Ocorreu erro na carga do arquivo"))
            << outcome.result.message.toStdString();
    EXPECT_TRUE(outcome.result.message.endsWith(
            QStringLiteral("\r\rNenhuma tabela do ano anterior foi alterada: KOVAL_BREC_ANT, "
                           "KOVAL_REC_ANT continuam com os registros que tinham antes da "
                           "importação.")))
            << outcome.result.message.toStdString();
    EXPECT_EQ(rows(QStringLiteral("select trim(CODRECEITA) from KOVAL_BREC_ANT where TIPO = 'E' "
                                  "and CODENTGRP = 1 order by 1")),
              oldBrec);
    EXPECT_EQ(rows(QStringLiteral("select CODRECEITA from KOVAL_REC_ANT where TIPO = 'E' and "
                                  "CODENTGRP = 1 order by 1")),
              oldRec);
}

TEST_F(PreviousYearFolderLoadTest, ATypeTwoEntityLeavesTheRevenueTablesAndListsThreeFiles)
{
    // Entity 2 with the other cnpj: with both revenue items checked the load still succeeds and
    // touches neither revenue table.
    request.entity.code = 2;
    request.entity.cnpj = camara;
    request.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA=2)");
    request.ownerCaption = QStringLiteral("CÂMARA");
    request.folderText = folder + u'/';
    check({Item::BREC_ANT, Item::REC_ANT});
    const auto outcome = loadPreviousYear();
    EXPECT_TRUE(outcome.result.ok) << outcome.result.message.toStdString();
    EXPECT_TRUE(outcome.loaded.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select count(*) from KOVAL_BREC_ANT where CODENTGRP = 2")),
              QStringList {QStringLiteral("1")});
    // The folder typed with its separator is shown without it.
    EXPECT_EQ(sink.messages().at(0).text,
              QStringLiteral("Confirma importar os arquivos do ano anterior \r\rBRUB_ANT.TXT "
                             "\rBVER_ANT.TXT \rBVMOVANT_2018.TXT \r\rdo diretório : ")
                      + folder + QStringLiteral("\r\rpara a entidade = 2 - CÂMARA ? "));
}

TEST_F(PreviousYearFolderLoadTest, RefusalsChangeNothing)
{
    check({Item::BREC_ANT, Item::ORGAO});
    // Both kinds of load give the same cancel message when the question is answered No.
    EXPECT_EQ(loadPreviousYear(Message::Button::No).result.message,
              QStringLiteral("Operação cancelada pelo usuário"));
    EXPECT_EQ(loadRegisters(Message::Button::No).result.message,
              QStringLiteral("Operação cancelada pelo usuário"));
    // Still two rows, so the refused load removed none.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from KOVAL_BREC_ANT where CODENTGRP = 1")),
              QStringList {QStringLiteral("2")});

    // A folder refused asks nothing.
    PreviousYearFolderLoad load(database->connection(), observer);
    // An empty folder text is refused before any question is asked.
    request.folderText.clear();
    EXPECT_EQ(load.CarregaArquivosAuxiliares(request).result.message,
              QStringLiteral("Diretório dos arquivos auxiliares não informado \r** Informe o "
                             "diretório dos arquivos auxiliares para prosseguir **"));
    // A folder that does not exist is refused the same way; the path is followed directly by the
    // rest of the message.
    request.folderText = folder + QStringLiteral("/ausente");
    EXPECT_EQ(load.CarregaArquivosANT(request).result.message,
              QStringLiteral("Diretório ") + folder
                      + QStringLiteral("/ausentenão encontrado ou inacessível! \r** Verifique o "
                                       "diretório dos arquivos auxiliares para prosseguir **"));
    // Each folder refusal moves focus to the previous-year folder field once, so two entries; the
    // refusals by answer add none.
    EXPECT_EQ(observer.focused, (QList<PadInputField> {PadInputField::PreviousYearFolder,
                                                       PadInputField::PreviousYearFolder}));
}

} // namespace
