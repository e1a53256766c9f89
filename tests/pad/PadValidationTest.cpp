#include "PadRunHarness.h"
#include "RecordingMessageSink.h"
#include "googletest.h"

#include "pad/PadEntitySelection.h"
#include "pad/PadFileItems.h"

#include "platform/fs/WindowsPath.h"
#include "platform/text/ConversionError.h"

#include <QDir>

#include <functional>

namespace {

QStringList texts(const QList<Message> &messages)
{
    QStringList result;
    for (const Message &message : messages)
        result.append(message.text);
    return result;
}

void onlyChecked(PadRunSettings &settings, std::initializer_list<PadItem> items)
{
    settings.checkAll(false);
    for (PadItem item : items)
        settings.ckItens[int(item)] = true;
}

// Two settlements of entity 1 with two invoices each, dated in January.
const char *const SettlementsWithTwoInvoices
        = "INSERT INTO DESDIS (FICHA, EMPRESA, VINGRUPO, VINCODIGO, EXTRA) VALUES (1, 1, '1', '1', "
          "'N');"
          "INSERT INTO DESFOR (CODIF) VALUES (1);"
          "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('1', '1');"
          "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF) VALUES (10, 77, 1, 1);"
          "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF) VALUES (11, 78, 1, 1);"
          "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (10, 1, '2019-01-10', 5);"
          "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (11, 2, '2019-01-11', 5);"
          "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA) VALUES (10, 1, 'A');"
          "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA) VALUES (10, 1, 'B');"
          "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA) VALUES (11, 2, 'C');"
          "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA) VALUES (11, 2, 'D')";

struct ValidationCase
{
    const char *name;
    std::function<void(PadRunHarness &run)> arrange;
    QStringList dialogs;
    QStringList memo;
};

class PadValidationTest : public testing::TestWithParam<ValidationCase>
{ };

TEST_P(PadValidationTest, ReportsEachFindingInOrder)
{
    const ValidationCase &test = GetParam();
    PadRunHarness run;
    RecordingMessageSink sink;
    run.database.run(
            QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (2, 'VAZIO')"));
    test.arrange(run);

    const bool found = run.controller.TEM_ERRO();

    EXPECT_EQ(found, !test.memo.isEmpty());
    EXPECT_EQ(texts(sink.messages()), test.dialogs);
    EXPECT_EQ(run.observer.errors, test.memo);
}

const QString Missing = QStringLiteral("Z:\\NAO_EXISTE");
const QString InvalidPeriod = QStringLiteral(
        "Período Inválido! Informe datas do Exercício (2019) com a data inicial menor ou igual à "
        "final.");

INSTANTIATE_TEST_SUITE_P(
        Cases, PadValidationTest,
        testing::Values(
                ValidationCase {"ValidRun", [](PadRunHarness &) {}, {}, {}},
                ValidationCase {"NoFileChecked",
                                [](PadRunHarness &run) { run.settings.checkAll(false); },
                                {QStringLiteral("Marque pelo menos um Arquivo para Gerar!")},
                                {QStringLiteral("Marque pelo menos um Arquivo para Gerar")}},
                ValidationCase {"NoMonth",
                                [](PadRunHarness &run) { run.settings.mes = -1; },
                                {QStringLiteral("Informe o Mês de Referência !")},
                                {QStringLiteral("Informe o Mês de Referência")}},
                ValidationCase {"YearNotOfFourCharacters",
                                [](PadRunHarness &run) {
                                    run.database.run(
                                            QStringLiteral("UPDATE CADCLI SET MEXER = '19'"));
                                },
                                {QStringLiteral("O Exercício (19) não é Válido!")},
                                {QStringLiteral("O Exercício (19) não é Válido!")}},
                ValidationCase {"OutputFolderMissing",
                                [](PadRunHarness &run) { run.settings.edCaminho = Missing; },
                                {QStringLiteral("Diretório Z:\\NAO_EXISTE não encontrado ou "
                                                "inacessível!")},
                                {QStringLiteral("Diretório Z:\\NAO_EXISTE não encontrado ou "
                                                "inacessível!")}},
                ValidationCase {"PreviousYearFolderMissing",
                                [](PadRunHarness &run) {
                                    run.settings.edCaminhoAnt = Missing + u'\\';
                                    onlyChecked(run.settings, {PadItem::BRUB_ANT});
                                },
                                {QStringLiteral("Diretório Z:\\NAO_EXISTE não encontrado ou "
                                                "inacessível!")},
                                {QStringLiteral("Diretório Z:\\NAO_EXISTE não encontrado ou "
                                                "inacessível!")}},
                // BVMOVANT reads the previous year's database, not its files.
                ValidationCase {"BvmovantNeedsNoPreviousYearFolder",
                                [](PadRunHarness &run) {
                                    run.settings.edCaminhoAnt = Missing;
                                    onlyChecked(run.settings, {PadItem::BVMOVANT});
                                },
                                {},
                                {}},
                ValidationCase {"DayThatDoesNotExist",
                                [](PadRunHarness &run) {
                                    run.settings.edFim = QStringLiteral("31/02/2019");
                                },
                                {InvalidPeriod},
                                {InvalidPeriod}},
                ValidationCase {"StartAfterEnd",
                                [](PadRunHarness &run) {
                                    run.settings.edIni = QStringLiteral("01/02/2019");
                                },
                                {InvalidPeriod},
                                {InvalidPeriod}},
                ValidationCase {"PeriodOfAnotherYear",
                                [](PadRunHarness &run) {
                                    run.settings.edIni = QStringLiteral("01/01/2018");
                                },
                                {InvalidPeriod},
                                {InvalidPeriod}},
                ValidationCase {
                        "EntityNotFound",
                        [](PadRunHarness &run) { run.settings.edEmpresa = QStringLiteral("99"); },
                        {QStringLiteral("Entidade Contábil 99 não encontrada!")},
                        {QStringLiteral("Entidade Contábil 99 não encontrada!")}},
                ValidationCase {"GroupWithoutMembers",
                                [](PadRunHarness &run) {
                                    run.settings.geraPadPor = GeraPadPor::GrupoDeEntidade;
                                    run.settings.edgrupo = QStringLiteral("2");
                                },
                                {QStringLiteral("Nenhuma Empresa foi Encontrada Nesse "
                                                "Grupo(\"Consolidado\")!")},
                                {QStringLiteral("Nenhuma Empresa foi Encontrada Nesse "
                                                "Grupo(\"Consolidado\")!")}},
                // No dialog; only the first settlement is listed.
                ValidationCase {"SettlementsWithSeveralInvoices",
                                [](PadRunHarness &run) {
                                    run.database.run(
                                            QString::fromLatin1(SettlementsWithTwoInvoices));
                                },
                                {},
                                {QStringLiteral("ERRO: Empenho/Liquidação: 77/1 com mais de uma "
                                                "nota informada."),
                                 QString()}},
                ValidationCase {"SettlementsOfAnotherEntityIgnored",
                                [](PadRunHarness &run) {
                                    run.database.run(
                                            QString::fromLatin1(SettlementsWithTwoInvoices));
                                    run.settings.edEmpresa = QStringLiteral("2");
                                },
                                {},
                                {}},
                ValidationCase {"EveryFindingInStepOrder",
                                [](PadRunHarness &run) {
                                    run.settings.checkAll(false);
                                    run.settings.mes = -1;
                                    run.settings.edCaminho = Missing;
                                    run.settings.edEmpresa = QStringLiteral("99");
                                },
                                {QStringLiteral("Marque pelo menos um Arquivo para Gerar!"),
                                 QStringLiteral("Informe o Mês de Referência !"),
                                 QStringLiteral("Diretório Z:\\NAO_EXISTE não encontrado ou "
                                                "inacessível!"),
                                 QStringLiteral("Entidade Contábil 99 não encontrada!")},
                                {QStringLiteral("Marque pelo menos um Arquivo para Gerar"),
                                 QStringLiteral("Informe o Mês de Referência"),
                                 QStringLiteral("Diretório Z:\\NAO_EXISTE não encontrado ou "
                                                "inacessível!"),
                                 QStringLiteral("Entidade Contábil 99 não encontrada!")}}),
        [](const testing::TestParamInfo<ValidationCase> &info) { return info.param.name; });

TEST(PadValidation, NoFileCheckedIsABoxCaptionedAtencao)
{
    PadRunHarness run;
    RecordingMessageSink sink;
    run.settings.checkAll(false);
    run.controller.TEM_ERRO();
    ASSERT_FALSE(sink.messages().isEmpty());
    EXPECT_EQ(sink.messages()[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(sink.messages()[0].type, Message::Type::Information);
}

TEST(PadValidation, PreparesPeriodFoldersAndEntity)
{
    PadRunHarness run;
    RecordingMessageSink sink;
    ASSERT_FALSE(run.controller.TEM_ERRO());
    EXPECT_EQ(run.state.ANO, QStringLiteral("2019"));
    EXPECT_EQ(run.state.sDtIni, QStringLiteral("01.01.2019"));
    EXPECT_EQ(run.state.sDtFim, QStringLiteral("31.01.2019"));
    EXPECT_EQ(run.state.Mes_Inicio, 1);
    EXPECT_EQ(run.state.Mes_Fim, 1);
    EXPECT_EQ(run.state.CaminhoTXT, run.outputFolder + u'/');
    EXPECT_EQ(run.observer.outputFolderText, run.outputFolder + u'/');
    EXPECT_EQ(run.state.CNPJ, QStringLiteral("87612826000190"));
    EXPECT_EQ(run.state.NOMEENTIDADE, QStringLiteral("PREFEITURA MUNICIPAL"));
    EXPECT_EQ(run.state.FILTRO_EMPRESA, QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') "));
}

struct FolderCase
{
    const char *name;
    QString typed;
    QString validated;
};

class PadOutputFolderTest : public testing::TestWithParam<FolderCase>
{ };

TEST_P(PadOutputFolderTest, EndsInOneBackslashAfterValidation)
{
    PadRunHarness run;
    RecordingMessageSink sink;
    WindowsPath::mapPrefix(QStringLiteral("C:"), run.outputFolder);
    QDir(run.outputFolder).mkdir(QStringLiteral("PAD"));
    run.settings.edCaminho = GetParam().typed;

    EXPECT_FALSE(run.controller.TEM_ERRO());
    EXPECT_EQ(run.state.CaminhoTXT, GetParam().validated);
    EXPECT_EQ(run.settings.edCaminho, GetParam().validated);
    WindowsPath::clearPrefixes();
}

INSTANTIATE_TEST_SUITE_P(
        Folders, PadOutputFolderTest,
        testing::Values(FolderCase {"WithBackslash", QStringLiteral("C:\\PAD\\"),
                                    QStringLiteral("C:\\PAD\\")},
                        FolderCase {"WithoutBackslash", QStringLiteral("C:\\PAD"),
                                    QStringLiteral("C:\\PAD\\")},
                        // Trimmed first, so the closing backslash stays and one more follows.
                        FolderCase {"BackslashThenBlank", QStringLiteral("C:\\PAD\\ "),
                                    QStringLiteral("C:\\PAD\\\\")}),
        [](const testing::TestParamInfo<FolderCase> &info) { return info.param.name; });

TEST(PadOutputFolder, AFolderOfThisMachineEndsInOneSlash)
{
    PadRunHarness run;
    RecordingMessageSink sink;
    const QString folder = run.outputFolder + QStringLiteral("/PAD");
    QDir().mkpath(folder);
    for (const QString &typed : {folder, folder + u'/'}) {
        run.settings.edCaminho = typed;
        EXPECT_FALSE(run.controller.TEM_ERRO()) << typed.toStdString();
        EXPECT_EQ(run.settings.edCaminho, folder + u'/');
    }
}

TEST(PadEntitySelection, ValidaGerarPADPorNeedsACodeThatIsAnInteger)
{
    PadRunHarness run;
    RecordingMessageSink sink;
    PadEntitySelection selection(run.database.connection(), run.state);
    run.settings.geraPadPor = GeraPadPor::GrupoDeEntidade;
    EXPECT_FALSE(selection.ValidaGerarPADPor(run.settings, run.observer));
    EXPECT_EQ(texts(sink.messages()),
              QStringList {QStringLiteral("Informe o Grupo de Entidade Contábil!")});
    EXPECT_EQ(run.observer.errors,
              QStringList {QStringLiteral("Informe o Grupo de Entidade Contábil!")});

    run.settings.edgrupo = QStringLiteral("1");
    EXPECT_TRUE(selection.ValidaGerarPADPor(run.settings, run.observer));
    EXPECT_EQ(run.state.TipoEntidade, QStringLiteral("G"));
    EXPECT_EQ(run.state.CodGrpEnt, 1);

    run.settings.geraPadPor = GeraPadPor::Entidade;
    run.settings.edEmpresa = QStringLiteral("1'--");
    EXPECT_THROW(selection.ValidaGerarPADPor(run.settings, run.observer), ConversionError);
}

TEST(PadEntitySelection, GroupFilterAndTheResetBeforeEachLookup)
{
    PadRunHarness run;
    RecordingMessageSink sink;
    PadEntitySelection selection(run.database.connection(), run.state);
    run.settings.geraPadPor = GeraPadPor::GrupoDeEntidade;
    run.settings.edgrupo = QStringLiteral("1");
    EXPECT_EQ(selection.CarregarCNPJ(run.settings), PadEntitySelection::Lookup::Found);
    EXPECT_EQ(run.state.FILTRO_EMPRESA,
              QStringLiteral(" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)"));
    EXPECT_EQ(run.state.CNPJ, QStringLiteral("87612826000190"));

    // A group whose only member is not of type 1 takes that member's data.
    run.database.run(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO) VALUES (3);"
                                    "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (3, 2)"));
    run.settings.edgrupo = QStringLiteral("3");
    selection.CarregarCNPJ(run.settings);
    EXPECT_EQ(run.state.CNPJ, QStringLiteral("01612826000110"));
    EXPECT_EQ(run.state.NOMEENTIDADE, QStringLiteral("CÂMARA MUNICIPAL DE VEREADORES"));

    run.settings.geraPadPor = GeraPadPor::Entidade;
    run.settings.edEmpresa = QStringLiteral("99");
    EXPECT_EQ(selection.CarregarCNPJ(run.settings), PadEntitySelection::Lookup::EntityNotFound);
    EXPECT_EQ(run.state.CNPJ, QString());
    EXPECT_EQ(run.state.NOMEENTIDADE, QString());
    EXPECT_EQ(run.state.FILTRO_EMPRESA, QString());
}

} // namespace
