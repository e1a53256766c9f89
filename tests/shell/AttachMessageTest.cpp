#include "DatabaseFileDamage.h"
#include "StartFixture.h"

#include "ProgramStart.h"

#include "shell/Tdm.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>

namespace {

// Holds a database open in another process that runs the engine with the machine's default
// settings, which lock the file to that process.
class OtherProcess
{
public:
    explicit OtherProcess(const QString &database)
    {
        m_isql.setProcessChannelMode(QProcess::MergedChannels);
        m_isql.start(QStringLiteral(ZOBRIA_ISQL), {QStringLiteral("-q"), QStringLiteral("-user"),
                                                   QStringLiteral("SYSDBA"), database});
        m_isql.waitForStarted();
        m_isql.write("select 'aberto' from RDB$DATABASE;\n");
        while (!m_output.contains("aberto") && m_isql.waitForReadyRead(30'000))
            m_output += m_isql.readAll();
    }
    ~OtherProcess()
    {
        m_isql.closeWriteChannel();
        m_isql.waitForFinished();
    }

    bool holdsTheDatabase() const { return m_output.contains("aberto"); }

private:
    QProcess m_isql;
    QByteArray m_output;
};

struct AttachCase
{
    const char *name;
    // What stands at the current year's database path.
    std::function<void(FixtureInstallation &installation, const QString &database)> prepare;
    // The engine's own words, part of the message.
    const char *reason;
    bool inUse;
    // What the message says of it in Portuguese.
    const char *cause;
};

QString currentYearDatabase(const FixtureInstallation &installation)
{
    return installation.dataFolder() + QStringLiteral("ARQ2019/VESKA2019.FDB");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

class AttachMessageTest : public StartFixture, public testing::WithParamInterface<AttachCase>
{ };

// A missing file says where it was looked for and which settings named that place; a file that
// is there and does not open says why in Portuguese, then the engine's own reason. Either way
// the program ends before its main window.
TEST_P(AttachMessageTest, SaysWhyTheCurrentYearDatabaseDoesNotOpen)
{
    const QString database = currentYearDatabase(*installation);
    std::unique_ptr<OtherProcess> other;
    if (GetParam().prepare)
        GetParam().prepare(*installation, database);
    if (GetParam().inUse) {
        other = std::make_unique<OtherProcess>(database);
        ASSERT_TRUE(other->holdsTheDatabase());
    }
    bool mainFormCreated = false;

    const int exitStatus = start->run([&mainFormCreated] { mainFormCreated = true; });

    EXPECT_NE(exitStatus, 0);
    EXPECT_FALSE(mainFormCreated);
    ASSERT_EQ(sink->messages().size(), 1u);
    const Message &message = sink->messages().front();
    EXPECT_EQ(message.caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(message.type, Message::Type::Error);
    const QString setting = QStringLiteral("\rDefinido por: chaves Caminho_Base_Dados e Ano da "
                                           "seção [VESKA] de ");
    if (!GetParam().reason) {
        EXPECT_TRUE(message.text.startsWith(
                QStringLiteral("Base de Dados do sistema não encontrada !!!\rArquivo procurado: ")
                + database + setting))
                << message.text.toStdString();
        EXPECT_TRUE(message.text.endsWith(QStringLiteral("VESKA.INI\rO Sistema será finalizado.")))
                << message.text.toStdString();
        return;
    }
    const QString opening = QStringLiteral("Não foi possível abrir a Base de Dados do sistema ")
                            + database + QStringLiteral(" !!!\r")
                            + QString::fromUtf8(GetParam().cause) + setting;
    EXPECT_TRUE(message.text.startsWith(opening)) << message.text.toStdString();
    const qsizetype engineText
            = message.text.indexOf(QStringLiteral("\rMensagem do banco de dados: "));
    EXPECT_GT(engineText, 0) << message.text.toStdString();
    EXPECT_GT(message.text.indexOf(QString::fromUtf8(GetParam().reason)), engineText)
            << message.text.toStdString();
    EXPECT_TRUE(message.text.endsWith(QStringLiteral("\rO Sistema será finalizado.")));
}

INSTANTIATE_TEST_SUITE_P(
        Files, AttachMessageTest,
        testing::Values(
                AttachCase {"Missing", nullptr, nullptr, false, nullptr},
                AttachCase {"Truncated",
                            [](FixtureInstallation &installation, const QString &database) {
                                QFile whole(
                                        installation.createYearDatabase(QStringLiteral("2018")));
                                ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
                                writeFile(database, whole.read(whole.size() / 2));
                            },
                            "File size is less than expected", false,
                            "O arquivo não é uma Base de Dados, ou está danificado ou incompleto."},
                AttachCase {"NotADatabase",
                            [](FixtureInstallation &, const QString &database) {
                                writeFile(database,
                                          QByteArray("isto não é um banco\r\n").repeated(4096));
                            },
                            "is not a valid database", false,
                            "O arquivo não é uma Base de Dados, ou está danificado ou incompleto."},
                // The header page of a file of another on-disk structure (patched to 11.0).
                AttachCase {"OtherStructureVersion",
                            [](FixtureInstallation &installation, const QString &database) {
                                installation.createYearDatabase(QStringLiteral("2019"));
                                DatabaseFileDamage file(database);
                                file.setStructureVersion(11);
                                ASSERT_TRUE(file.save());
                            },
                            "unsupported on-disk structure", false,
                            "A Base de Dados foi gravada com a estrutura de outra versão do "
                            "Firebird, que esta versão não abre, ou o arquivo está danificado. "
                            "Converta a base para a versão em uso (cópia de segurança e "
                            "restauração) ou restaure a última cópia de segurança."},
                AttachCase {"Folder",
                            [](FixtureInstallation &, const QString &database) {
                                ASSERT_TRUE(QDir().mkpath(database));
                            },
                            "Is a directory", false,
                            "O caminho é de uma pasta, não do arquivo da Base de Dados."},
                AttachCase {"InUse",
                            [](FixtureInstallation &installation, const QString &) {
                                installation.createYearDatabase(QStringLiteral("2019"));
                            },
                            "Database already opened with engine instance, incompatible with "
                            "current",
                            true, "A Base de Dados está em uso por outro programa."}),
        [](const testing::TestParamInfo<AttachCase> &info) { return info.param.name; });

// A program folder without VESKA.INI, or with no year in it, names no database: the message
// says what is wrong with the file besides where the database was looked for.
struct IniFaultCase
{
    const char *name;
    std::function<void(FixtureInstallation &installation)> spoil;
    const char *fault;
};

class IniFaultTest : public StartFixture, public testing::WithParamInterface<IniFaultCase>
{ };

TEST_P(IniFaultTest, SaysWhatIsWrongWithTheFile)
{
    installation->createYearDatabase(QStringLiteral("2019"));
    GetParam().spoil(*installation);

    EXPECT_NE(start->run([] {}), 0);

    ASSERT_EQ(sink->messages().size(), 1u);
    const QString text = sink->messages().front().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Base de Dados do sistema não encontrada !!!\r")))
            << text.toStdString();
    const QString ini
            = QDir::toNativeSeparators(installation->programFolder()) + QStringLiteral("VESKA.INI");
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r") + QString::fromUtf8(GetParam().fault).arg(ini)
                              + QStringLiteral("\rO Sistema será finalizado.")))
            << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
        Files, IniFaultTest,
        testing::Values(IniFaultCase {"Missing",
                                      [](FixtureInstallation &installation) {
                                          ASSERT_TRUE(QFile::remove(installation.programFolder()
                                                                    + QStringLiteral("VESKA.INI")));
                                      },
                                      "O arquivo de configuração %1 não foi encontrado."},
                        IniFaultCase {
                                "WithoutYear",
                                [](FixtureInstallation &installation) {
                                    installation.setIniValue(QStringLiteral("ano"), QString());
                                },
                                "A chave Ano (o exercício) falta ou está vazia na seção [VESKA] "
                                "de %1."}),
        [](const testing::TestParamInfo<IniFaultCase> &info) { return info.param.name; });

} // namespace
