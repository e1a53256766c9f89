/*
 * Tests for LicitaconValidation::TEM_ERRO, which checks a run's settings against the harness
 * database. On success it returns a LicitaconRun that fixes the period, entity filter, output
 * folder, layout, header and parameters for the rest of the run; on failure it returns nothing and
 * reports its findings to the observer. A fixture sets up entity 1 up to 31/07/2019 and pins today
 * to 5 August 2019 through the clock lambda, so headers are fixed. Parameterized suites cover
 * three areas: the CNPJ text written into every header, the ordered list of failures for bad
 * settings, and how the KOVAL_PARAM row is read.
 */
#include "LicitaconRunHarness.h"
#include "RecordingMessageSink.h"
#include "googletest.h"

#include "licitacon/LicitaconRunSettings.h"
#include "licitacon/LicitaconValidation.h"

namespace {

class LicitaconValidationTest : public testing::Test
{
protected:
    // Defaults are settings that validate cleanly, so each test changes only the field it is
    // about.
    LicitaconValidationTest()
    {
        // Given with its separator, so a validated run keeps this folder unchanged.
        settings.edCaminho = run.outputFolder + u'/';
        settings.editfim = QStringLiteral("31/07/2019");
        settings.edEmpresa = QStringLiteral("1");
    }

    // The lambda stands in for today's date, which becomes the fourth field of CabecalhoLicitaCon;
    // an empty optional means at least one check failed.
    std::optional<LicitaconRun> validate()
    {
        return LicitaconValidation(run.database.connection(), run.observer,
                                   [] { return QDate(2019, 8, 5); })
                .TEM_ERRO(settings);
    }

    LicitaconRunHarness run;
    // Records the message boxes the validation shows; AGroupWithoutMembersAlsoShowsItsMessage
    // counts them.
    RecordingMessageSink sink;
    LicitaconRunSettings settings;
};

TEST_F(LicitaconValidationTest, FreezesTheRunOfAnEntity)
{
    const auto validated = validate();

    ASSERT_TRUE(validated) << run.observer.errors.join(u'\n').toStdString();
    EXPECT_EQ(validated->end, QDate(2019, 7, 31));
    // For a single entity the code is compared as quoted text and no join is needed.
    EXPECT_EQ(validated->entity.filter, QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') "));
    EXPECT_TRUE(validated->entity.join.isEmpty());
    EXPECT_EQ(validated->outputFolder, run.outputFolder + u'/');
    EXPECT_EQ(validated->Layout, QStringLiteral("1.4A"));
    // The header reads CNPJ, first day of the accounting year, the end date, today and the entity
    // name, each followed by a pipe.
    EXPECT_EQ(validated->CabecalhoLicitaCon,
              QStringLiteral("87612826000190|01/01/2019|31/07/2019|05/08/2019|PREFEITURA "
                             "MUNICIPAL|"));
    // 1899 is the value the parameter cases below give for a LICANO that is not a four-digit year.
    EXPECT_EQ(validated->parameters.vLicAno, 1899);
    EXPECT_EQ(validated->parameters.vCampoContratoLic, QStringLiteral("a.CONTRATONUM"));
    EXPECT_TRUE(run.observer.errors.isEmpty());
    EXPECT_EQ(run.observer.totalMaximum, 22);
}

// The statements join the group's members and name the group; the group's code is the one
// typed.
TEST_F(LicitaconValidationTest, AGroupTakesItsMembersAndItsEntityOfTypeOne)
{
    settings.geraPor = GeraLicitaconPor::GrupoDeEntidade;
    settings.edgrupo = QStringLiteral("1");
    const auto validated = validate();

    ASSERT_TRUE(validated);
    EXPECT_EQ(validated->entity.join,
              QStringLiteral(" INNER JOIN TABEMPREL GRUPO_TABEMPRESA ON GRUPO_TABEMPRESA.EMPRESA "
                             "= TABEMPRESA.EMPRESA "));
    // Unlike the entity filter, the group code is compared unquoted, as a number.
    EXPECT_EQ(validated->entity.filter, QStringLiteral(" AND (GRUPO_TABEMPRESA.GRUPO = 1)"));
    EXPECT_EQ(validated->entity.cnpj, QStringLiteral("87612826000190"));
}

TEST_F(LicitaconValidationTest, AFolderWithoutItsSeparatorGetsOne)
{
    // Without the trailing separator, which validation appends, as the expectation below shows.
    settings.edCaminho = run.outputFolder;
    const auto validated = validate();

    ASSERT_TRUE(validated);
    EXPECT_EQ(validated->outputFolder, run.outputFolder + u'/');
}

// The entity's CNPJ as stored (an SQL expression), and what every header of the run starts with:
// the digits of the stored text, whatever else it holds. One that is not then 14 digits is a
// finding of the run.
struct CnpjCase
{
    const char *name;
    // An SQL expression pasted into the UPDATE as it stands, so it may use ASCII_CHAR and
    // concatenation.
    const char *cgc;
    const char *written;
    // Empty when the stored digits already make 14 and no finding is expected.
    const char *findingId;
};

class LicitaconCnpjTest : public LicitaconValidationTest,
                          public testing::WithParamInterface<CnpjCase>
{ };

TEST_P(LicitaconCnpjTest, EveryHeaderStartsWithTheDigitsOfTheStoredCnpj)
{
    const CnpjCase &cnpj = GetParam();
    run.database.run(QStringLiteral("UPDATE TABEMPRESA SET CGC = %1 WHERE EMPRESA = 1")
                             .arg(QString::fromLatin1(cnpj.cgc)));
    const auto validated = validate();
    ASSERT_TRUE(validated) << run.observer.errors.join(u'\n').toStdString();
    QList<LicitaconFile> files;
    for (const LicitaconFileInfo &info : LicitaconFiles::all()) {
        // Every file gets a fake query returning a single row, so every writer emits its header
        // and the test only needs to check the header's start.
        run.registerFake(info.file, QStringLiteral("select 'A' from RDB$DATABASE"));
        files << info.file;
    }

    run.controller.writeFiles(*validated, files);

    for (const QString &fileName : LicitaconFiles::fileNames()) {
        EXPECT_TRUE(run.outputBytes(fileName).startsWith(QByteArray(cnpj.written) + "|01/01/2019|"))
                << fileName.toStdString();
    }
    const QString findingId = QString::fromUtf8(cnpj.findingId);
    // A finding is one row of cdsXML_Erros with SEQ "CNPJ" and the entity's name and raw digits in
    // ID.
    ASSERT_EQ(run.cdsXML_Erros.RecordCount(), findingId.isEmpty() ? 0 : 1);
    if (!findingId.isEmpty()) {
        EXPECT_EQ(run.cdsXML_Erros.FieldByName(u"SEQ").AsString().trimmed(), "CNPJ");
        EXPECT_EQ(run.cdsXML_Erros.FieldByName(u"ID").AsString().trimmed(), findingId);
        EXPECT_TRUE(run.observer.errorViewVisible);
    }
}

// Example: '87.612.826/0001-9' keeps the 13 digits 8761282600019, which are written left-padded to
// 08761282600019 and produce a finding; a leading tab or a CR LF inside the text is dropped,
// leaving 14 digits and no finding.
INSTANTIATE_TEST_SUITE_P(
        StoredTexts, LicitaconCnpjTest,
        testing::Values(CnpjCase {"AfterATab", "ASCII_CHAR(9) || '87612826000190'",
                                  "87612826000190", ""},
                        CnpjCase {"SplitByALineBreak",
                                  "'87.612.826' || ASCII_CHAR(13) || ASCII_CHAR(10) || '000190'",
                                  "87612826000190", ""},
                        CnpjCase {"ThirteenDigits", "'87.612.826/0001-9'", "08761282600019",
                                  "ENTIDADE: PREFEITURA MUNICIPAL, CNPJ: 8761282600019"}),
        [](const testing::TestParamInfo<CnpjCase> &info) { return info.param.name; });

struct CheckCase
{
    const char *name;
    const char *folder; // empty: the harness's folder
    const char *endDate;
    bool group;
    const char *code;
    // Expected findings in the order the validation reports them.
    QStringList messages;
};

class LicitaconCheckTest : public testing::TestWithParam<CheckCase>
{ };

TEST_P(LicitaconCheckTest, ListsEveryFailureInOrder)
{
    const CheckCase &c = GetParam();
    LicitaconRunHarness run;
    RecordingMessageSink sink;
    LicitaconRunSettings settings;
    // An empty folder means the harness's own output folder with its separator.
    settings.edCaminho = *c.folder ? QString::fromUtf8(c.folder) : run.outputFolder + u'/';
    settings.editfim = QString::fromUtf8(c.endDate);
    settings.geraPor = c.group ? GeraLicitaconPor::GrupoDeEntidade : GeraLicitaconPor::Entidade;
    (c.group ? settings.edgrupo : settings.edEmpresa) = QString::fromUtf8(c.code);

    const auto validated = LicitaconValidation(run.database.connection(), run.observer, [] {
                               return QDate(2019, 8, 5);
                           }).TEM_ERRO(settings);

    EXPECT_FALSE(validated);
    QStringList expected;
    // The observer records each message followed by an empty string, so the expected list
    // interleaves them.
    for (const QString &message : c.messages)
        expected << message << QString();
    EXPECT_EQ(run.observer.errors, expected);
}

const QString noEntity = QStringLiteral("Entidade Contábil não Informada.");
const QString noGroup = QStringLiteral("Grupo de Entidade Contábil não Informado.");
const QString emptyGroup
        = QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\")!");
const QString badDate
        = QStringLiteral("Data Final Inválida! Informe uma data do Exercício (2019).");

// The codes with quotes are echoed as typed in the not-found message and match no group;
// 31/02/2019 is no date at all, and both it and a 2020 date get the same message.
INSTANTIATE_TEST_SUITE_P(
        LicitaconValidation, LicitaconCheckTest,
        testing::Values(
                CheckCase {"EmptyEntity", "", "31/07/2019", false, "", {noEntity}},
                CheckCase {"BlankGroup", "", "31/07/2019", true, "  ", {noGroup}},
                CheckCase {"UnknownEntity",
                           "",
                           "31/07/2019",
                           false,
                           "99",
                           {QStringLiteral("Entidade Contábil 99 não encontrada!")}},
                CheckCase {"QuotedEntity",
                           "",
                           "31/07/2019",
                           false,
                           "1' OR '1'='1",
                           {QStringLiteral("Entidade Contábil 1' OR '1'='1 não encontrada!")}},
                CheckCase {"GroupWithoutMembers", "", "31/07/2019", true, "2", {emptyGroup}},
                CheckCase {"QuotedGroup", "", "31/07/2019", true, "1' OR '1'='1", {emptyGroup}},
                CheckCase {"NoDate", "", "31/02/2019", false, "1", {badDate}},
                CheckCase {"DateOfAnotherYear", "", "31/07/2020", false, "1", {badDate}},
                CheckCase {"MissingFolder",
                           "/nao/existe/",
                           "31/07/2019",
                           false,
                           "1",
                           {QStringLiteral("Diretório /nao/existe não encontrado ou "
                                           "inacessível!")}},
                CheckCase {"EverythingWrong",
                           "/nao/existe",
                           "",
                           false,
                           "",
                           {noEntity, badDate,
                            QStringLiteral("Diretório /nao/existe não encontrado ou "
                                           "inacessível!")}},
                // Commission 8, appointed in August, has no act.
                CheckCase {"CommissionWithoutAct",
                           "",
                           "31/08/2019",
                           false,
                           "1",
                           {QStringLiteral("A licitação: 000030/19 está sem portária "
                                           "informada.")}}),
        [](const testing::TestParamInfo<CheckCase> &info) { return info.param.name; });

// A two-character year in CADCLI.MEXER is reported before any other check, so the missing entity
// follows at index 2, after that message's empty string.
TEST_F(LicitaconValidationTest, AnAccountingYearOfOtherThanFourCharactersComesFirst)
{
    run.database.run(QStringLiteral("UPDATE CADCLI SET MEXER = '19'"));
    settings.edEmpresa.clear();
    EXPECT_FALSE(validate());
    EXPECT_EQ(run.observer.errors.value(0), QStringLiteral("O Exercício (19) não é Válido."));
    EXPECT_EQ(run.observer.errors.value(2), noEntity);
}

// A group without members is both recorded as an error and shown once through the message sink.
TEST_F(LicitaconValidationTest, AGroupWithoutMembersAlsoShowsItsMessage)
{
    settings.geraPor = GeraLicitaconPor::GrupoDeEntidade;
    settings.edgrupo = QStringLiteral("2");
    EXPECT_FALSE(validate());
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages()[0].text, emptyGroup);
}

struct ParameterCase
{
    const char *name;
    // Text stored in LICANO; only a four-digit number is kept, and anything else gives 1899.
    const char *licAno;
    // 'C' selects the first four characters of CODIGO as the contract field, and any other value
    // uses CONTRATONUM.
    const char *contratoPad;
    int vLicAno;
    const char *vCampoContratoLic;
};

class LicitaconParameterTest : public testing::TestWithParam<ParameterCase>
{ };

TEST_P(LicitaconParameterTest, ReadsTheParameterRow)
{
    const ParameterCase &c = GetParam();
    // A fresh database from basic.sql rather than the harness, so the inserted row is the table's
    // only parameter row.
    FixtureDatabase database({QStringLiteral("basic.sql")});
    database.run(
            QStringLiteral("INSERT INTO KOVAL_PARAM (LICANO, CONTRATO_PAD) VALUES ('%1', '%2')")
                    .arg(QLatin1String(c.licAno), QLatin1String(c.contratoPad)));
    const LicitaconParameters parameters = LicitaconParameters::read(database.connection());
    EXPECT_EQ(parameters.vLicAno, c.vLicAno);
    EXPECT_EQ(parameters.vCampoContratoLic, QLatin1String(c.vCampoContratoLic));
}

// Example: "2018" gives 2018, while four blanks, "18" and "ab12" give 1899; CONTRATO_PAD "N" or
// empty gives a.CONTRATONUM, and "C" gives the SUBSTRING expression.
INSTANTIATE_TEST_SUITE_P(
        LicitaconValidation, LicitaconParameterTest,
        testing::Values(ParameterCase {"Year", "2018", "N", 2018, "a.CONTRATONUM"},
                        ParameterCase {"Blanks", "    ", "C", 1899,
                                       "SUBSTRING(a.CODIGO FROM 1 FOR 4)"},
                        ParameterCase {"TwoDigits", "18", "", 1899, "a.CONTRATONUM"},
                        ParameterCase {"NotANumber", "ab12", "C", 1899,
                                       "SUBSTRING(a.CODIGO FROM 1 FOR 4)"}),
        [](const testing::TestParamInfo<ParameterCase> &info) { return info.param.name; });

} // namespace
