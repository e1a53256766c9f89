/*
 * Tests how a PAD run is checked before it starts. Each case begins from a harness that validates
 * cleanly and changes one thing, either its settings or its database rows. It then calls
 * validate() and compares three results: whether an error was found, the dialog texts the sink
 * recorded, and the error memo the observer kept. Other tests check what a passing validation
 * prepares: the period, the folders with their closing separator, the entity and the parameters.
 * PadEntitySelection's code checks and its group and entity lookups are tested directly.
 */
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

// Keeps the messages in the order they were raised, so a comparison with the expected list also
// checks their order and any repeats.
QStringList texts(const QList<Message> &messages)
{
    QStringList result;
    for (const Message &message : messages)
        result.append(message.text);
    return result;
}

// Clears every item first, then marks only the given ones by indexing ckItens with each item's int
// value, so a case reaches only the checks those items need.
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

// One validation scenario. arrange changes the harness before validation. dialogs holds the texts
// the sink must record. memo holds the observer's errors, and a non-empty memo also means
// hasError() must be true.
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
    // Group 2 is inserted before arrange runs, so GroupWithoutMembers finds an existing group with
    // no member rows in TABEMPREL.
    run.database.run(
            QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (2, 'VAZIO')"));
    test.arrange(run);

    // Comparing this flag with a non-empty memo ties the two together: a case passes validation
    // exactly when its memo is empty.
    const bool found = run.validate().hasError();

    EXPECT_EQ(found, !test.memo.isEmpty());
    // Dialog and memo texts can differ for the same fault. For example, "Informe o Mês de
    // Referência !" appears as a dialog but loses its " !" in the memo.
    EXPECT_EQ(texts(sink.messages()), test.dialogs);
    EXPECT_EQ(run.observer.errors, test.memo);
}

// A folder on drive Z that the cases rely on not existing. It is used both as the output folder
// and as the previous year's folder.
const QString Missing = QStringLiteral("Z:\\NAO_EXISTE");
// One text covers an impossible day, a start after the end and a start outside the exercise year.
// The 2019 in it is the harness's exercise year.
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
                                    // A two-character year fails the four-character rule, and the
                                    // message quotes the stored value.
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
                                    // The trailing backslash is added here, yet the expected
                                    // message names the folder without it.
                                    run.settings.edCaminhoAnt = Missing + u'\\';
                                    // With only BRUB_ANT checked, the previous-year folder becomes
                                    // required, so the missing folder is reported.
                                    onlyChecked(run.settings, {PadItem::BRUB_ANT});
                                },
                                {QStringLiteral("Diretório Z:\\NAO_EXISTE não encontrado ou "
                                                "inacessível!")},
                                {QStringLiteral("Diretório Z:\\NAO_EXISTE não encontrado ou "
                                                "inacessível!")}},
                // BVMOVANT reads the previous year's database, not its files.
                ValidationCase {"BvmovantNeedsNoPreviousYearFolder",
                                [](PadRunHarness &run) {
                                    // Here only BVMOVANT is checked, so the missing folder raises
                                    // neither a dialog nor a memo line.
                                    run.settings.edCaminhoAnt = Missing;
                                    onlyChecked(run.settings, {PadItem::BVMOVANT});
                                },
                                {},
                                {}},
                ValidationCase {"DayThatDoesNotExist",
                                [](PadRunHarness &run) {
                                    // February has no 31st, so the end date cannot be read and the
                                    // period fails even with the default start.
                                    run.settings.edFim = QStringLiteral("31/02/2019");
                                },
                                {InvalidPeriod},
                                {InvalidPeriod}},
                ValidationCase {"StartAfterEnd",
                                [](PadRunHarness &run) {
                                    // The default end is 31/01/2019, as
                                    // PreparesPeriodFoldersAndEntity shows, so a start of 1
                                    // February comes after it.
                                    run.settings.edIni = QStringLiteral("01/02/2019");
                                },
                                {InvalidPeriod},
                                {InvalidPeriod}},
                ValidationCase {"PeriodOfAnotherYear",
                                [](PadRunHarness &run) {
                                    // This start is still before the end, but it falls in 2018,
                                    // outside the 2019 exercise.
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
                                    // Group 2 is the member-less group inserted by the test body,
                                    // so the lookup finds no entity.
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
                                    // Settlement 77/1 (PKEMP 10) and 78/2 (PKEMP 11) each have two
                                    // invoices. The memo names only 77/1, followed by an empty
                                    // line, and no dialog appears.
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
                                    // The settlements belong to entity 1 through DESDIS, so
                                    // selecting entity 2 leaves nothing to report.
                                    run.settings.edEmpresa = QStringLiteral("2");
                                },
                                {},
                                {}},
                ValidationCase {"EveryFindingInStepOrder",
                                [](PadRunHarness &run) {
                                    // Four faults at once. The expected lists show validation
                                    // keeps going past the first fault and reports files, month,
                                    // folder and entity in that order.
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

// The "no file checked" message must be of Information type and captioned "Atenção".
TEST(PadValidation, NoFileCheckedIsABoxCaptionedAtencao)
{
    PadRunHarness run;
    RecordingMessageSink sink;
    run.settings.checkAll(false);
    run.validate();
    ASSERT_FALSE(sink.messages().isEmpty());
    EXPECT_EQ(sink.messages()[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(sink.messages()[0].type, Message::Type::Information);
}

TEST(PadValidation, PreparesPeriodFoldersAndEntity)
{
    PadRunHarness run;
    RecordingMessageSink sink;
    // This KOVAL_PARAM row is what fills parameters.vMunicipio and parameters.vSIAPC, checked
    // below.
    run.database.run(
            QStringLiteral("INSERT INTO KOVAL_PARAM (MUNICIPIO, SIAPC) VALUES ('TORVIA', 'F')"));
    // The harness's real previous-year folder exists, so validation passes and the folder comes
    // back with a '/' appended.
    run.settings.edCaminhoAnt = run.previousYearFolder;
    const PadValidation validation = run.validate();
    ASSERT_FALSE(validation.hasError());
    const PadRun &value = *validation.run;
    EXPECT_EQ(value.year, QStringLiteral("2019"));
    EXPECT_EQ(value.start, QDate(2019, 1, 1));
    EXPECT_EQ(value.end, QDate(2019, 1, 31));
    EXPECT_EQ(value.referenceMonth, 1);
    // Both the validation result and the prepared run carry the output folder with one closing
    // '/'.
    EXPECT_EQ(validation.outputFolder, run.outputFolder + u'/');
    EXPECT_EQ(value.outputFolder, run.outputFolder + u'/');
    EXPECT_EQ(value.previousYearFolder, run.previousYearFolder + u'/');
    EXPECT_EQ(value.entity.cnpj, QStringLiteral("87612826000190"));
    EXPECT_EQ(value.entity.name, QStringLiteral("PREFEITURA MUNICIPAL"));
    // A single entity's filter compares EMPRESA with a quoted code, while the group filter below
    // uses an unquoted group number.
    EXPECT_EQ(value.entity.filter, QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') "));
    EXPECT_EQ(value.entity.tipoEntidade(), QStringLiteral("E"));
    EXPECT_EQ(value.parameters.vMunicipio, QStringLiteral("TORVIA"));
    EXPECT_EQ(value.parameters.vSIAPC, QStringLiteral("F"));
}

// A period of one day is a valid period; a start after the end is not.
TEST(PadValidation, AOneDayPeriodIsValid)
{
    PadRunHarness run;
    RecordingMessageSink sink;
    run.settings.edIni = QStringLiteral("15/01/2019");
    run.settings.edFim = QStringLiteral("15/01/2019");
    const PadValidation oneDay = run.validate();
    // On failure, the observer's errors are printed one per line to show why the one-day period
    // was rejected.
    ASSERT_FALSE(oneDay.hasError()) << run.observer.errors.join(u'\n').toStdString();
    EXPECT_EQ(oneDay.run->start, QDate(2019, 1, 15));
    EXPECT_EQ(oneDay.run->end, QDate(2019, 1, 15));

    // The same harness is reused with only the start changed, so 16/01 against an end of 15/01 is
    // the sole fault.
    run.settings.edIni = QStringLiteral("16/01/2019");
    EXPECT_TRUE(run.validate().hasError());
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
    // Typed paths beginning "C:" are mapped to the harness's output folder, and PAD is created
    // there, so the Windows-style paths below name an existing folder.
    WindowsPath::mapPrefix(QStringLiteral("C:"), run.outputFolder);
    QDir(run.outputFolder).mkdir(QStringLiteral("PAD"));
    run.settings.edCaminho = GetParam().typed;

    const PadValidation validation = run.validate();
    EXPECT_FALSE(validation.hasError());
    EXPECT_EQ(validation.outputFolder, GetParam().validated);
    // Removes the mapping so later tests see no "C:" prefix. It still runs after a failed EXPECT,
    // because EXPECT does not abort the test.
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
    // The local form is tried without and with its slash, and both must come back ending in
    // exactly one '/'.
    for (const QString &typed : {folder, folder + u'/'}) {
        run.settings.edCaminho = typed;
        const PadValidation validation = run.validate();
        EXPECT_FALSE(validation.hasError()) << typed.toStdString();
        EXPECT_EQ(validation.outputFolder, folder + u'/');
    }
}

TEST(PadEntitySelection, ValidaGerarPADPorNeedsACodeThatIsAnInteger)
{
    PadRunHarness run;
    RecordingMessageSink sink;
    run.settings.geraPadPor = GeraPadPor::GrupoDeEntidade;
    // In group mode an empty group code fails, and the same message goes to both the sink and the
    // observer.
    EXPECT_FALSE(PadEntitySelection::ValidaGerarPADPor(run.settings, run.observer));
    EXPECT_EQ(texts(sink.messages()),
              QStringList {QStringLiteral("Informe o Grupo de Entidade Contábil!")});
    EXPECT_EQ(run.observer.errors,
              QStringList {QStringLiteral("Informe o Grupo de Entidade Contábil!")});

    run.settings.edgrupo = QStringLiteral("1");
    EXPECT_TRUE(PadEntitySelection::ValidaGerarPADPor(run.settings, run.observer));

    run.settings.geraPadPor = GeraPadPor::Entidade;
    run.settings.edEmpresa = QStringLiteral("1'--");
    // An entity code that is not an integer throws ConversionError instead of being reported as a
    // finding.
    EXPECT_THROW(PadEntitySelection::ValidaGerarPADPor(run.settings, run.observer),
                 ConversionError);
}

TEST(PadEntitySelection, GroupFilterAndTheResetBeforeEachLookup)
{
    PadRunHarness run;
    RecordingMessageSink sink;
    PadEntitySelection selection(run.database.connection());
    run.settings.geraPadPor = GeraPadPor::GrupoDeEntidade;
    run.settings.edgrupo = QStringLiteral("1");
    PadEntitySelection::Result group = selection.CarregarCNPJ(run.settings);
    EXPECT_EQ(group.lookup, PadEntitySelection::Lookup::Found);
    // Group mode joins TABEMPREL under the alias GRUPO_TABEMPRESA, and the result's CNPJ comes
    // from entity 1 for group 1.
    EXPECT_EQ(group.entity.join,
              QStringLiteral(" INNER JOIN TABEMPREL GRUPO_TABEMPRESA "
                             "ON GRUPO_TABEMPRESA.EMPRESA = TABEMPRESA.EMPRESA "));
    EXPECT_EQ(group.entity.filter, QStringLiteral(" AND (GRUPO_TABEMPRESA.GRUPO = 1)"));
    EXPECT_EQ(group.entity.cnpj, QStringLiteral("87612826000190"));

    // A group whose only member is not of type 1 takes that member's data.
    run.database.run(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO) VALUES (3);"
                                    "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (3, 2)"));
    run.settings.edgrupo = QStringLiteral("3");
    // Group 3's only member is entity 2, so the result takes that member's CNPJ and name.
    group = selection.CarregarCNPJ(run.settings);
    EXPECT_EQ(group.entity.cnpj, QStringLiteral("01612826000110"));
    EXPECT_EQ(group.entity.name, QStringLiteral("CÂMARA MUNICIPAL DE VEREADORES"));

    run.settings.geraPadPor = GeraPadPor::Entidade;
    run.settings.edEmpresa = QStringLiteral("99");
    // The same selection object is reused after a found group. Empty fields here show that nothing
    // from the earlier lookup carries into a not-found result.
    const PadEntitySelection::Result missing = selection.CarregarCNPJ(run.settings);
    EXPECT_EQ(missing.lookup, PadEntitySelection::Lookup::EntityNotFound);
    EXPECT_EQ(missing.entity.cnpj, QString());
    EXPECT_EQ(missing.entity.name, QString());
    EXPECT_EQ(missing.entity.filter, QString());
}

} // namespace
