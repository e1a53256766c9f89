#include "DriverRun.h"
#include "PrivateFirebirdServer.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "googletest.h"

#include "SampleMunicipality.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "shell/AccountingDatabase.h"
#include "shell/DatabaseCredentials.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <memory>

namespace {

// The account of the server set-up: it owns nothing and gets the rights of the scripts.
const QString programAccount = QStringLiteral("ZOBRIA");
const QString programPassword = QStringLiteral("senha-da-conta-7");

const QString scripts = QStringLiteral(ZOBRIA_SERVER_SCRIPTS) + u'/';
const QString padRun = QStringLiteral(ZOBRIA_PAD_RUN);
const QString licitaconRun = QStringLiteral(ZOBRIA_LICITACON_RUN);
const QString reportRun = QStringLiteral(ZOBRIA_REPORT_RUN);

struct Outcome
{
    int exitCode = -1;
    QString said;
};

// A workstation on a private server whose databases (the year's, the year before's and the
// chart of accounts') were set up as the administrator's script says: the lock table made and
// the program's account granted exactly the scripts' rights, by the databases' owner.
class ServerRightsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = std::make_unique<PrivateFirebirdServer>(TestEnvironment::newFolder(),
                                                         DatabaseCredentials::user(),
                                                         DatabaseCredentials::password());
        server->addAccount(programAccount, programPassword);
        if (!server->start())
            return;
        const QString serverFolder = TestEnvironment::newFolder() + QStringLiteral("/servidor/");
        sample = std::make_unique<SampleMunicipality>(serverFolder,
                                                      QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                                                      QStringLiteral(ZOBRIA_DEMO_DIR));
        sample->build({.months = 1, .entities = 2, .rowsPerMonth = 10, .tenders = 6});
        workstation = TestEnvironment::newFolder() + QStringLiteral("/estacao/");
        // The year's folders and the chart of accounts' QUIMEL folder.
        ready = server->grantAccess(serverFolder + QStringLiteral("VESKA_8"))
                && server->writeWorkstation(workstation, sample->dataFolder(),
                                            QStringLiteral("2019"));
        runAsOwner(currentYear(), scripts + QStringLiteral("licitacon_lock_table.sql"));
        runAsOwner(currentYear(), scripts + QStringLiteral("current_year_rights.sql"));
        runAsOwner(previousYear(), scripts + QStringLiteral("previous_year_rights.sql"));
        runAsOwner(server->address() + u':' + sample->pcaspPath(),
                   scripts + QStringLiteral("pcasp_rights.sql"));
    }

    static void TearDownTestSuite()
    {
        server.reset();
        sample.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(server->isRunning()) << server->errorString().toStdString();
        ASSERT_TRUE(ready);
    }

    static QString currentYear()
    {
        return server->address() + u':' + sample->databasePath(QStringLiteral("2019"));
    }
    static QString previousYear()
    {
        return server->address() + u':' + sample->databasePath(QStringLiteral("2018"));
    }

    static void runAsOwner(const QString &database, const QString &script)
    {
        Connection owner(AccountingDatabase::parameters(database));
        ScriptRunner(owner).runFile(script);
    }
    static void executeAsOwner(const QString &database, const QString &statement)
    {
        Connection owner(AccountingDatabase::parameters(database));
        Query(owner, statement).execute();
    }

    // A PAD run is given the sample's folder of the previous year's files.
    static Outcome run(DriverRun driver, const QString &output = TestEnvironment::newFolder(),
                       const QString &password = programPassword)
    {
        if (driver.program == padRun)
            driver.arguments << QStringLiteral("--previous") << sample->previousYearFolder();
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZOBRIA_DB_USER"), programAccount);
        environment.insert(QStringLiteral("ZOBRIA_DB_PASSWORD"), password);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(driver.program, driver.arguments
                                              + QStringList {driver.programOption, workstation,
                                                             driver.outputOption, output});
        Outcome outcome;
        if (!process.waitForFinished(300'000)) {
            process.kill();
            process.waitForFinished();
            outcome.said = QStringLiteral("the run did not end in five minutes");
            return outcome;
        }
        outcome.said = QString::fromLocal8Bit(process.readAll());
        if (process.exitStatus() == QProcess::NormalExit)
            outcome.exitCode = process.exitCode();
        return outcome;
    }

    static inline std::unique_ptr<PrivateFirebirdServer> server;
    static inline std::unique_ptr<SampleMunicipality> sample;
    static inline QString workstation;
    static inline bool ready = false;
};

// The PAD run of January for entity 1, every file; the previous year's movements read from its
// database.
DriverRun padRunOfJanuary()
{
    return {"Pad", padRun, {"--entity", "1", "--month", "1"}, "--folder", "--output"};
}

// The LicitaCon run of entity 1 up to the end of the year.
DriverRun licitaconRunOf2019()
{
    return {"Licitacon",
            licitaconRun,
            {"--entity", "1", "--end", "31/12/2019"},
            "--folder",
            "--output"};
}

class EveryDriver : public ServerRightsTest, public testing::WithParamInterface<DriverRun>
{ };

TEST_P(EveryDriver, RunsWithTheSetUpsRightsAlone)
{
    const Outcome outcome = run(GetParam());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.said.toStdString();
    EXPECT_FALSE(outcome.said.contains(QStringLiteral("no permission")))
            << outcome.said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
        Drivers, EveryDriver,
        testing::Values(
                padRunOfJanuary(),
                DriverRun {"PadLoadingThePreviousYearsFiles",
                           padRun,
                           {"--entity", "1", "--month", "1", "--load-previous"},
                           "--folder",
                           "--output"},
                DriverRun {"PadImportingBrubAnt",
                           padRun,
                           {"--entity", "1", "--month", "1", "--import-brub-ant"},
                           "--folder",
                           "--output"},
                licitaconRunOf2019(),
                DriverRun {"EducationAndHealthAnnexes", reportRun, {}, "--program", "--folder"},
                DriverRun {"Rreo3", reportRun, {"--report", "rreo3"}, "--program", "--folder"},
                DriverRun {"Rreo3Module",
                           reportRun,
                           {"--rreo3-modulo", "01"},
                           "--program",
                           "--folder"},
                DriverRun {"Rgf1", reportRun, {"--rgf1", "01"}, "--program", "--folder"},
                DriverRun {
                        "Rgf1Module", reportRun, {"--rgf1-modulo", "01"}, "--program", "--folder"}),
        [](const testing::TestParamInfo<DriverRun> &info) { return info.param.name; });

class WrongPassword : public ServerRightsTest, public testing::WithParamInterface<DriverRun>
{ };

// The account's password mistyped in the workstation's environment: every driver ends before its
// work, saying in Portuguese that the server refused the account and then, after the one label,
// the server's own text, as the program's box does; the password is never shown.
TEST_P(WrongPassword, IsToldWithTheServersOwnText)
{
    const QString mistyped = QStringLiteral("senha-errada-31");
    const Outcome outcome = run(GetParam(), TestEnvironment::newFolder(), mistyped);
    const std::string said = outcome.said.toStdString();
    EXPECT_EQ(outcome.exitCode, 1) << said;
    EXPECT_THAT(said, testing::HasSubstr("O servidor de banco de dados recusou o usuário ou a "
                                         "senha do sistema."));
    const qsizetype label = outcome.said.indexOf(u"Mensagem do banco de dados: ");
    ASSERT_GE(label, 0) << said;
    EXPECT_TRUE(outcome.said.mid(label + 28)
                        .startsWith(u"Your user name and password are not "
                                    u"defined"))
            << said;
    EXPECT_FALSE(outcome.said.contains(mistyped)) << said;
    EXPECT_FALSE(outcome.said.contains(programPassword)) << said;
}

INSTANTIATE_TEST_SUITE_P(Drivers, WrongPassword,
                         testing::ValuesIn(oneRunOfEachDriver(padRun, licitaconRun, reportRun)),
                         [](const testing::TestParamInfo<DriverRun> &info) {
                             return info.param.name;
                         });

// A right taken from the account: the run fails, saying in Portuguese which right on which
// object (a view named as a view, though the engine says TABLE) of which database is missing, then
// the one label and the server's own text after it; every other word of the program before that
// label.
struct MissingRight
{
    const char *name;
    bool previousYear;
    // Run as the database's owner before the run, and after it to give the right back.
    QString revoke;
    QString grant;
    DriverRun driver;
    // The explanation up to the database's path, and the server's text.
    QString cause;
    QString engine;
    // What else the run says, once.
    QStringList alsoSaid = {};
    // Run as the owner before the right is taken (the state the run must meet).
    QString prepare = {};

    friend void PrintTo(const MissingRight &right, std::ostream *os) { *os << right.name; }
};

class MissingRightTest : public ServerRightsTest, public testing::WithParamInterface<MissingRight>
{
protected:
    void TearDown() override
    {
        const MissingRight &right = GetParam();
        executeAsOwner(database(right), right.grant);
    }

    static QString database(const MissingRight &right)
    {
        return right.previousYear ? previousYear() : currentYear();
    }
};

TEST_P(MissingRightTest, IsToldOnceInPortugueseNamingTheObjectAndTheDatabase)
{
    const MissingRight &right = GetParam();
    if (!right.prepare.isEmpty())
        executeAsOwner(database(right), right.prepare);
    executeAsOwner(database(right), right.revoke);
    const Outcome outcome = run(right.driver);

    EXPECT_NE(outcome.exitCode, 0) << outcome.said.toStdString();
    const QString label = QStringLiteral("Mensagem do banco de dados: ");
    const QString cause = right.cause + QStringLiteral(" (") + database(right)
                          + QStringLiteral("). Peça ao administrador do servidor de banco de dados "
                                           "que conceda a essa conta os direitos do programa.");
    EXPECT_EQ(outcome.said.count(cause), 1) << outcome.said.toStdString();
    EXPECT_EQ(outcome.said.count(label), 1) << outcome.said.toStdString();
    // Right after the cause, on a line of its own (a driver that prints a message box on one
    // line puts "; " in place of the line break).
    const qsizetype causeEnd = outcome.said.indexOf(cause) + cause.size();
    const qsizetype engineAt = outcome.said.indexOf(label + right.engine);
    EXPECT_TRUE(engineAt == causeEnd + 1 || engineAt == causeEnd + 2) << outcome.said.toStdString();
    for (const QString &said : right.alsoSaid)
        EXPECT_EQ(outcome.said.count(said), 1) << said.toStdString();
}

QString revokeFromProgram(const char *right, const char *object)
{
    return QStringLiteral("REVOKE %1 ON %2 FROM USER %3")
            .arg(QString::fromLatin1(right), QString::fromLatin1(object), programAccount);
}

QString grantToProgram(const char *right, const char *object)
{
    return QStringLiteral("GRANT %1 ON %2 TO USER %3")
            .arg(QString::fromLatin1(right), QString::fromLatin1(object), programAccount);
}

QString cause(const char *right, const char *object, const char *database)
{
    return QStringLiteral("A conta com que o programa entra no banco de dados não tem o direito "
                          "%1 sobre %2 da Base de Dados %3")
            .arg(QString::fromUtf8(right), QString::fromUtf8(object), QString::fromUtf8(database));
}

INSTANTIATE_TEST_SUITE_P(
        Rights, MissingRightTest,
        testing::Values(
                MissingRight {
                        "EntitiesOfTheYear", false, revokeFromProgram("SELECT", "TABEMPRESA"),
                        grantToProgram("SELECT", "TABEMPRESA"), padRunOfJanuary(),
                        cause("de leitura (SELECT)", "a tabela TABEMPRESA", "do exercício 2019"),
                        QStringLiteral("no permission for SELECT access to TABLE "
                                       "TABEMPRESA")},
                MissingRight {"ChartOfThePreviousYear", true,
                              revokeFromProgram("SELECT", "CONPLA_TCE"),
                              grantToProgram("SELECT", "CONPLA_TCE"), padRunOfJanuary(),
                              cause("de leitura (SELECT)", "a tabela CONPLA_TCE",
                                    "do exercício anterior 2018"),
                              QStringLiteral("no permission for SELECT access to TABLE "
                                             "CONPLA_TCE")},
                // The court codes are empty, so the run fills them and changes the lock dates:
                // it stops before its files, saying what it could not do and that nothing was
                // stored.
                MissingRight {
                        "EntitiesUpdatedByThePadRun",
                        false,
                        revokeFromProgram("UPDATE", "TABEMPRESA"),
                        grantToProgram("UPDATE", "TABEMPRESA"),
                        padRunOfJanuary(),
                        cause("de alteração (UPDATE)", "a tabela TABEMPRESA", "do exercício 2019"),
                        QStringLiteral("no permission for UPDATE access to TABLE "
                                       "TABEMPRESA"),
                        {QStringLiteral("Foi gravado apenas o código no Tribunal de ")},
                        QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = NULL")},
                // The row lock that keeps two LicitaCon runs apart needs the right to update the
                // lock table's row; the scripts grant it to the program's account.
                MissingRight {"LicitaconRunLock", false,
                              revokeFromProgram("UPDATE", "KOVAL_TRAVA_LICITACON"),
                              grantToProgram("UPDATE", "KOVAL_TRAVA_LICITACON"),
                              licitaconRunOf2019(),
                              cause("de alteração (UPDATE)", "a tabela KOVAL_TRAVA_LICITACON",
                                    "do exercício 2019"),
                              QStringLiteral("no permission for UPDATE access to TABLE "
                                             "KOVAL_TRAVA_LICITACON")},
                MissingRight {"QuotationsView", false, revokeFromProgram("SELECT", "VCADORC"),
                              grantToProgram("SELECT", "VCADORC"), licitaconRunOf2019(),
                              cause("de leitura (SELECT)", "a visão VCADORC", "do exercício 2019"),
                              QStringLiteral("no permission for SELECT access to TABLE VCADORC")},
                // Every row of the month is refused: one message counts them and says nothing
                // was stored, and the run ends saying so.
                MissingRight {
                        "StoredRgfAnnexRows",
                        false,
                        revokeFromProgram("INSERT", "ANEXO_RGF_01"),
                        grantToProgram("INSERT", "ANEXO_RGF_01"),
                        DriverRun {"Rgf1Module",
                                   reportRun,
                                   {"--rgf1-modulo", "11", "--scope", "C"},
                                   "--program",
                                   "--folder"},
                        cause("de inclusão (INSERT)", "a tabela ANEXO_RGF_01", "do exercício 2019"),
                        QStringLiteral("no permission for INSERT access to TABLE "
                                       "ANEXO_RGF_01"),
                        {QStringLiteral("registros da tabela ANEXO_RGF_01: nenhuma "
                                        "alteração foi gravada nessa tabela."),
                         QStringLiteral("Ocorreram Problemas"),
                         QStringLiteral("RGF I module S C  not stored, nothing printed")}}),
        [](const testing::TestParamInfo<MissingRight> &info) { return info.param.name; });

// The LicitaCon files in the order of the run.
const QStringList licitaconFiles = {"PESSOAS.txt",
                                    "MEMBROCONS.txt",
                                    "COMISSAO.txt",
                                    "MEMCOMISSAO.txt",
                                    "LICITACAO.txt",
                                    "LICITANTE.txt",
                                    "DOTACAO_LIC.txt",
                                    "EVENTO_LIC.txt",
                                    "DOCUMENTO_LIC.txt",
                                    "LOTE.txt",
                                    "ITEM.txt",
                                    "PROPOSTA.txt",
                                    "LOTE_PROP.txt",
                                    "ITEM_PROP.txt",
                                    "CONTRATO.txt",
                                    "DOTACAO_CON.txt",
                                    "EVENTO_CON.txt",
                                    "DOCUMENTO_CON.txt",
                                    "RESPONSAVEL_CON.txt",
                                    "LOTE_CON.txt",
                                    "ITEM_CON.txt",
                                    "ALTERACAO.txt"};

// The right to read VCADORC, which only the bidders' file reads, taken from the account: the
// LicitaCon run fails on that file, after the files and the commission documents before it. It
// says, after the missing right, which files replaced their older copies, that the bidders' file
// was discarded, that the older files stayed and that nothing was marked; and so the folder
// holds them.
TEST_F(ServerRightsTest, ALicitaconRunThatLosesARightSaysWhatItWroteAndWhatItKept)
{
    const QString output = TestEnvironment::newFolder();
    const QByteArray older = "arquivo de uma geração anterior\r\n";
    for (const QString &name : licitaconFiles) {
        QFile file(output + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
    }
    executeAsOwner(currentYear(),
                   QStringLiteral("REVOKE SELECT ON VCADORC FROM USER ") + programAccount);
    const Outcome outcome = run(DriverRun {"Licitacon",
                                           licitaconRun,
                                           {"--entity", "1", "--end", "31/12/2019"},
                                           "--folder",
                                           "--output"},
                                output);
    executeAsOwner(currentYear(),
                   QStringLiteral("GRANT SELECT ON VCADORC TO USER ") + programAccount);

    const std::string said = outcome.said.toStdString();
    EXPECT_EQ(outcome.exitCode, 1) << said;
    const qsizetype cause = outcome.said.indexOf(QStringLiteral("sobre a visão VCADORC"));
    const QRegularExpressionMatch account
            = QRegularExpression(
                      QStringLiteral(
                              "Geração dos arquivos do LicitaCon interrompida por esse erro: "
                              "\\d+ arquivos? gravados? completos? \\(([^)]*)\\) nesta "
                              "execução(?:; (\\d+) documentos? (?:foi|foram) gravados? "
                              "completos? na pasta)?; o arquivo LICITANTE\\.txt, em "
                              "andamento, foi descartado; nenhum arquivo seguinte foi "
                              "gerado; os demais arquivos da pasta ficaram como estavam; "
                              "nada foi marcado como enviado\\."))
                      .match(outcome.said);
    ASSERT_TRUE(account.hasMatch()) << said;
    EXPECT_GE(cause, 0) << said;
    EXPECT_LT(cause, account.capturedStart()) << said;
    const QStringList saidWritten = account.captured(1).split(QStringLiteral(", "));
    EXPECT_EQ(saidWritten, licitaconFiles.first(licitaconFiles.indexOf("LICITANTE.txt")));
    for (const QString &name : licitaconFiles)
        EXPECT_EQ(fileBytes(output + u'/' + name) == older, !saidWritten.contains(name))
                << name.toStdString();
    const qsizetype documents
            = QDir(output).entryList({QStringLiteral("*.pdf")}, QDir::Files).size();
    EXPECT_EQ(account.captured(2).toInt(), documents) << said;
}

} // namespace
