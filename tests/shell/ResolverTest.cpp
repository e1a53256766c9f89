/*
 * Checks how RetornaCaminho turns short codes into database paths and folders from VESKA.INI, how
 * DiretorioIni picks the folder of that file, and how AccountingDatabase tells a server path from
 * a local one. Each test gets a fresh root with a programa folder set as the program folder, where
 * VESKA.INI is written. WindowsPath::mapPrefix maps the Windows drives and shares the ini names
 * onto folders under the root, so the folders the resolver creates can be checked there. SetUp
 * clears APPDATA and TearDown restores it, along with the program folder, the prefix mappings and
 * the exception hook, so no test sees another's settings.
 */
#include "googletest.h"

#include "TestEnvironment.h"

#include "platform/fs/WindowsPath.h"
#include "platform/text/ConversionError.h"
#include "shell/AccountingDatabase.h"
#include "shell/DiretorioIni.h"
#include "shell/FolderCreationError.h"
#include "shell/LeVariavelAmbiente.h"
#include "shell/ProgramFolder.h"
#include "shell/RetornaCaminho.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One expectation: a code and the exact text RetornaCaminho must return for it, empty for a code
// it does not know.
struct Case
{
    const char *code;
    const char *path;
};

class ResolverTest : public testing::Test
{
protected:
    // APPDATA is saved and then cleared so that only tests which set it reach the per-user copy;
    // whether it was set at all is kept apart from its value, so an unset variable is restored as
    // unset rather than as empty.
    void SetUp() override
    {
        m_root = TestEnvironment::newFolder();
        m_programFolder = m_root + QStringLiteral("/programa/");
        QDir().mkpath(m_programFolder);
        ProgramFolder::setPath(m_programFolder);
        m_hadAppData = qEnvironmentVariableIsSet("APPDATA");
        m_appData = qgetenv("APPDATA");
        qunsetenv("APPDATA");
    }

    // Undoes every global the tests touch, including the mappings made with mapPrefix and the hook
    // set in the terminal-services test.
    void TearDown() override
    {
        ProgramFolder::reset();
        WindowsPath::clearPrefixes();
        setAtivaAppExceptionHook({});
        if (m_hadAppData)
            qputenv("APPDATA", m_appData);
        else
            qunsetenv("APPDATA");
    }

    // An ASSERT failure here returns only from this helper, and the test goes on. QFile closes the
    // file at the end of the scope, so the bytes are on disk before any resolver call reads them.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A missing or unreadable file reads as empty, so a comparison fails instead of the test
    // stopping.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Opening WriteOnly truncates, so each call replaces the whole ini; the keys must carry their
    // own CRLF line ends.
    void writeVeska(const QByteArray &keys) const
    {
        writeFile(m_programFolder + QStringLiteral("VESKA.INI"), "[VESKA]\r\n" + keys);
    }

    void makeFolder(const char *relative) const
    {
        QDir(m_root).mkpath(QString::fromLatin1(relative));
    }

    bool isFolder(const char *relative) const
    {
        return QFileInfo(m_root + u'/' + QString::fromLatin1(relative)).isDir();
    }

    // The code is streamed into each failure, naming the row that went wrong.
    static void expectPaths(const std::initializer_list<Case> &cases)
    {
        for (const Case &row : cases)
            EXPECT_EQ(RetornaCaminho(QString::fromLatin1(row.code)), QString::fromLatin1(row.path))
                    << row.code;
    }

    // Returns empty when no FolderCreationError is thrown; any other exception leaves the helper
    // and fails the test.
    static QString creationError(const char *code)
    {
        try {
            RetornaCaminho(QString::fromLatin1(code));
        } catch (const FolderCreationError &error) {
            return error.message();
        }
        return {};
    }

    QString m_root;
    // Ends with a slash, so file names are appended to it directly.
    QString m_programFolder;
    bool m_hadAppData = false;
    QByteArray m_appData;
};

TEST_F(ResolverTest, ServerModeWithALinuxServer)
{
    // Servidor is set, so B codes give "host:path" on the server's data path and D codes give the
    // Diretorio_Servidor share. A trailing S moves one year forward, and A moves back, by the
    // digit on either side of it or by one. For example, BA2 gives 2019 - 2 = ARQ2017, and B3A and
    // DA3 both give ARQ2016. Codes match in any case.
    writeVeska("Ano=2019\r\n"
               "Servidor=SRV\r\n"
               "ServidorFOTOS=FOTOSRV\r\n"
               "SO_Servidor=LINUX\r\n"
               "Caminho_Base_Dados=/dados/VESKA_8/Cidades/X/\r\n"
               "Caminho_Base_Fotos=/dados/fotos/\r\n"
               "Diretorio_Servidor=\\\\SRV\\VESKA_8\\Cidades\\X\\\r\n");
    // Maps the share onto root/share, so the folders made under \\SRV\VESKA_8 can be checked at
    // share/... once the paths are resolved.
    WindowsPath::mapPrefix(QStringLiteral(R"(\\SRV\VESKA_8)"), m_root + QStringLiteral("/share"));
    makeFolder("share/Cidades/X/ARQ2019");

    expectPaths({
            {"B", "SRV:/dados/VESKA_8/Cidades/X/ARQ2019/"},
            {"ba", "SRV:/dados/VESKA_8/Cidades/X/ARQ2018/"},
            {"BA2", "SRV:/dados/VESKA_8/Cidades/X/ARQ2017/"},
            {"BS", "SRV:/dados/VESKA_8/Cidades/X/ARQ2020/"},
            {"B3A", "SRV:/dados/VESKA_8/Cidades/X/ARQ2016/"},
            {"D", R"(\\SRV\VESKA_8\Cidades\X\ARQ2019\)"},
            {"DA", R"(\\SRV\VESKA_8\Cidades\X\ARQ2018\)"},
            {"DA3", R"(\\SRV\VESKA_8\Cidades\X\ARQ2016\)"},
            {"ds", R"(\\SRV\VESKA_8\Cidades\X\ARQ2020\)"},
            // Photo folders default to Diretorio_Servidor; a folder gets the photo database's name.
            {"DF", R"(\\SRV\VESKA_8\Cidades\X\FOTOS\)"},
            {"BF", "FOTOSRV:/dados/fotos/FOTOS/VESKAFOTOS.FDB"},
            {"BKF", "/dados/fotos/FOTOS/VESKAFOTOS.FDB"},
            {"BK", "/dados/VESKA_8/Cidades/X/ARQ2019/"},
            {"BKA", "/dados/VESKA_8/Cidades/X/ARQ2018/"},
            {"BKT", "/dados/VESKA_8/Cidades/X/ARQ2019/TEMP/"},
            // These two join with backslashes whatever the server's system.
            {"BKAB", R"(/dados/VESKA_8/Cidades/X/ARQ2019\BCK\)"},
            {"TPB", R"(/dados/VESKA_8/Cidades/X/ARQ2019\TEMP\)"},
            // ServidorQUIMEL defaults to Servidor, Caminho_Base_Dados_QUIMEL to the data root.
            {"TB", "SRV:/dados/VESKA_8/QUIMEL/"},
            {"TD", R"(\\SRV\VESKA_8\QUIMEL\)"},
            {"EXE", R"(\\SRV\VESKA_8\)"},
            {"AP", R"(\\SRV\VESKA_8\Cidades\X\)"},
            {"DE", R"(\\SRV\VESKA_8\Cidades\X\ARQ2019\EXPORTA\)"},
            {"RTM", R"(\\SRV\VESKA_8\Cidades\X\RTM\)"},
            {"xyz", ""},
    });
    // Resolving the codes above created these folders on the share, including those for BKAB and
    // TPB, whose returned paths are on the server's data path.
    EXPECT_TRUE(isFolder("share/QUIMEL"));
    EXPECT_TRUE(isFolder("share/Cidades/X/ARQ2019/BCK"));
    EXPECT_TRUE(isFolder("share/Cidades/X/ARQ2019/TEMP"));
    EXPECT_TRUE(isFolder("share/Cidades/X/ARQ2019/EXPORTA"));
    EXPECT_TRUE(isFolder("share/Cidades/X/RTM"));
}

TEST_F(ResolverTest, ServerModeWithAWindowsServer)
{
    // Caminho_Base_Fotos names a file here, so BF and BKF return it unchanged with no FOTOS folder
    // added. The QUIMEL keys give TB its own host and base.
    writeVeska("Ano=2019\r\n"
               "Servidor=SRV\r\n"
               "ServidorFOTOS=SRV2\r\n"
               "ServidorQUIMEL=QSRV\r\n"
               "Caminho_Base_Dados=D:\\VESKA_8\\Cidades\\X\\\r\n"
               "Caminho_Base_Fotos=D:\\fotos\\VESKAFOTOS.fdb\r\n"
               "Caminho_Base_Dados_QUIMEL=E:\\base\\\r\n"
               "Diretorio_Servidor=\\\\SRV\\VESKA_8\\Cidades\\X\\\r\n"
               "Diretorio_Servidor_QUIMEL=\\\\QSRV\\Veska_8\\Tabelas\\\r\n");
    // The mapping is written in upper case, as the root of TD is rewritten upper case from the
    // ini's "Veska_8".
    WindowsPath::mapPrefix(QStringLiteral(R"(\\QSRV\VESKA_8)"), m_root + QStringLiteral("/q"));

    expectPaths({
            {"B", R"(SRV:D:\VESKA_8\Cidades\X\ARQ2019\)"},
            {"BA", R"(SRV:D:\VESKA_8\Cidades\X\ARQ2018\)"},
            {"BKT", R"(D:\VESKA_8\Cidades\X\ARQ2019\TEMP\)"},
            {"BF", R"(SRV2:D:\fotos\VESKAFOTOS.fdb)"},
            {"BKF", R"(D:\fotos\VESKAFOTOS.fdb)"},
            {"TB", R"(QSRV:E:\base\QUIMEL\)"},
            // The root keeps everything up to the marker, written in upper case.
            {"TD", R"(\\QSRV\VESKA_8\QUIMEL\)"},
    });
    EXPECT_TRUE(isFolder("q/QUIMEL"));
}

// With no Servidor, B, D and BK all give the local year folder. Codes this mode does not know,
// such as xyz, TD, DS and BKA, fall to the QUIMEL folder instead of the empty text server mode
// gives.
TEST_F(ResolverTest, LocalMode)
{
    writeVeska("Ano=2019\r\n"
               "Caminho_Base_Dados=C:\\VESKA_8\\Cidades\\X\\\r\n");
    WindowsPath::mapPrefix(QStringLiteral("C:"), m_root + QStringLiteral("/c"));
    // The disk copy is in lower case, while the resolver returns the ini's spelling.
    makeFolder("c/veska_8/cidades/x/arq2019");

    expectPaths({
            {"B", R"(C:\VESKA_8\Cidades\X\ARQ2019\)"},
            {"d", R"(C:\VESKA_8\Cidades\X\ARQ2019\)"},
            {"BK", R"(C:\VESKA_8\Cidades\X\ARQ2019\)"},
            {"BA", R"(C:\VESKA_8\Cidades\X\ARQ2018\)"},
            {"DA2", R"(C:\VESKA_8\Cidades\X\ARQ2017\)"},
            {"B4A", R"(C:\VESKA_8\Cidades\X\ARQ2015\)"},
            {"AP", R"(C:\VESKA_8\Cidades\X\)"},
            {"BKAD", R"(C:\VESKA_8\Cidades\X\ARQ2019\BCK\)"},
            {"TPB", R"(C:\VESKA_8\Cidades\X\ARQ2019\TEMP\)"},
            {"DI", R"(C:\VESKA_8\Cidades\X\ARQ2019\IMPORTA\)"},
            {"RTM", R"(C:\VESKA_8\Cidades\X\RTM\)"},
            {"EXE", R"(C:\VESKA_8\)"},
            {"xyz", R"(C:\VESKA_8\QUIMEL\)"},
            {"TD", R"(C:\VESKA_8\QUIMEL\)"},
            {"DS", R"(C:\VESKA_8\QUIMEL\)"},
            {"BKA", R"(C:\VESKA_8\QUIMEL\)"},
    });
    // The folders are found whatever the case of their names on disk.
    EXPECT_TRUE(isFolder("c/veska_8/cidades/x/arq2019/BCK"));
    EXPECT_TRUE(isFolder("c/veska_8/cidades/x/arq2019/TEMP"));
    EXPECT_TRUE(isFolder("c/veska_8/cidades/x/arq2019/IMPORTA"));
    EXPECT_TRUE(isFolder("c/veska_8/cidades/x/RTM"));
    // Local mode returns the QUIMEL path without creating the folder.
    EXPECT_FALSE(isFolder("c/veska_8/QUIMEL"));
}

TEST_F(ResolverTest, FolderThatCannotBeCreatedRaisesItsMessage)
{
    writeVeska("Ano=2019\r\n"
               "Caminho_Base_Dados=C:\\VESKA_8\\Cidades\\Y\\\r\n");
    WindowsPath::mapPrefix(QStringLiteral("C:"), m_root + QStringLiteral("/c"));
    makeFolder("c/VESKA_8/Cidades");

    // One level only: the year folder is missing.
    EXPECT_EQ(creationError("TPD"), QStringLiteral("Não é possível criar o diretório: "
                                                   "C:\\VESKA_8\\Cidades\\Y\\ARQ2019\\TEMP\\"));
    // All levels, but a file stands where a folder must go.
    writeFile(m_root + QStringLiteral("/c/VESKA_8/Cidades/Y"), "not a folder");
    // Codes match in any case, and the message gives the Windows form of the folder, not the
    // mapped one.
    EXPECT_EQ(creationError("de"), QStringLiteral("Não é possível criar o diretório: "
                                                  "C:\\VESKA_8\\Cidades\\Y\\ARQ2019\\EXPORTA\\"));
}

// Without an ini the year is empty: B simply joins it as "ARQ\", while BA has to convert it to a
// number and throws.
TEST_F(ResolverTest, YearCodesRaiseTheConversionErrorOnTextThatIsNoInteger)
{
    // No VESKA.INI: local mode with empty folders and an empty year.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("ARQ\\"));
    try {
        RetornaCaminho(QStringLiteral("BA"));
        ADD_FAILURE() << "no conversion error";
    } catch (const ConversionError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("'' is not a valid integer value"));
    }

    // A year that is not a number passes through codes without arithmetic (D gives ARQ20x9) and
    // throws on any year offset.
    writeVeska("Ano=20x9\r\nServidor=SRV\r\n");
    EXPECT_EQ(RetornaCaminho(QStringLiteral("D")), QStringLiteral("ARQ20x9\\"));
    EXPECT_THROW(RetornaCaminho(QStringLiteral("DA")), ConversionError);
    EXPECT_THROW(RetornaCaminho(QStringLiteral("B2A")), ConversionError);

    // With a valid year, text after the year letters that is not a number still raises the
    // conversion error.
    writeVeska("Ano=2019\r\nServidor=SRV\r\n");
    EXPECT_THROW(RetornaCaminho(QStringLiteral("BAX")), ConversionError);
    EXPECT_THROW(RetornaCaminho(QStringLiteral("DS1A")), ConversionError);
}

// TERMINAL_SERVICES is read with its spaces around "S". The first DiretorioIni call copies the
// program folder's VESKA.INI byte for byte into a folder under APPDATA and returns that folder.
TEST_F(ResolverTest, TerminalServicesUseAPerUserCopy)
{
    int hookCalls = 0;
    setAtivaAppExceptionHook([&hookCalls] { ++hookCalls; });
    const QByteArray programCopy = "[VESKA]\r\n"
                                   "TERMINAL_SERVICES= S \r\n"
                                   "Ano=2019\r\n"
                                   "Caminho_Base_Dados=C:\\VESKA_8\\X\\\r\n";
    writeFile(m_programFolder + QStringLiteral("VESKA.INI"), programCopy);
    WindowsPath::mapPrefix(QStringLiteral("C:"), m_root + QStringLiteral("/c"));
    // Given in Windows form, and reached on disk through the C: mapping.
    qputenv("APPDATA", R"(C:\Users\u\AppData\Roaming)");

    const QString userFolder = QStringLiteral(R"(C:\Users\u\AppData\Roaming\Meridia\VESKA_8\)");
    const QString userCopy
            = m_root + QStringLiteral("/c/Users/u/AppData/Roaming/Meridia/VESKA_8/VESKA.INI");
    EXPECT_EQ(DiretorioIni(QStringLiteral("VESKA.INI"), false), userFolder);
    EXPECT_EQ(readFile(userCopy), programCopy);

    // Later calls use the user's copy as it stands and never copy over it.
    writeFile(userCopy, "[VESKA]\r\nAno=2020\r\nCaminho_Base_Dados=C:\\VESKA_8\\X\\\r\n");
    EXPECT_EQ(DiretorioIni(QStringLiteral("VESKA.INI"), false), userFolder);
    EXPECT_EQ(RetornaCaminho(QStringLiteral("D")), QStringLiteral(R"(C:\VESKA_8\X\ARQ2020\)"));
    // Passing true returns the program folder even while the per-user copy is in force.
    EXPECT_EQ(DiretorioIni(QStringLiteral("VESKA.INI"), true), m_programFolder);
    // "[VESKA]\r\n" is 9 bytes, so bytes 9 to 16 are the first key, still the user's Ano=2020.
    EXPECT_EQ(readFile(userCopy).mid(9, 8), QByteArray("Ano=2020"));
    // Four resolver calls were made since the hook was set, and four hook calls are expected.
    EXPECT_EQ(hookCalls, 4);

    // APPDATA written with "/" gives a per-user folder with "/".
    qputenv("APPDATA", (m_root + QStringLiteral("/appdata")).toLocal8Bit());
    EXPECT_EQ(DiretorioIni(QStringLiteral("VESKA.INI"), false),
              m_root + QStringLiteral("/appdata/Meridia/VESKA_8/"));
}

// Three ways back to the program folder: TERMINAL_SERVICES set to N, a file standing where the
// APPDATA folder must be made, and APPDATA unset.
TEST_F(ResolverTest, ProgramFolderWhenThePerUserCopyIsNotInForceOrCannotBeMade)
{
    const QString appData = m_root + QStringLiteral("/appdata");
    qputenv("APPDATA", appData.toLocal8Bit());
    writeVeska("TERMINAL_SERVICES=N\r\n");
    EXPECT_EQ(DiretorioIni(QStringLiteral("VESKA.INI"), false), m_programFolder);

    writeVeska("TERMINAL_SERVICES=S\r\n");
    writeFile(appData, "a file where the folder should be");
    EXPECT_EQ(DiretorioIni(QStringLiteral("VESKA.INI"), false), m_programFolder);

    qunsetenv("APPDATA");
    EXPECT_EQ(DiretorioIni(QStringLiteral("VESKA.INI"), false), m_programFolder);
    // An unset variable reads as an empty string.
    EXPECT_EQ(LeVariavelAmbiente(QStringLiteral("APPDATA")), QString());
}

// A database path as the resolver builds it goes to a server ("host:path", "host/port:path") or
// is a file of this machine.
TEST(AccountingDatabaseTest, ServerOrLocalPath)
{
    const struct
    {
        const char *path;
        bool onServer;
    } cases[] = {
            {"SRV:/dados/VESKA_8/ARQ2019/VESKA2019.FDB", true},
            {"srv-01.prefeitura:/dados/VESKA2019.FDB", true},
            {"SRV/3051:/dados/VESKA2019.FDB", true},
            {"192.168.0.10/3051:C:\\VESKA_8\\VESKA2019.FDB", true},
            {"[::1]/3051:/dados/VESKA2019.FDB", true},
            {"SRV:C:\\VESKA_8\\ARQ2019\\VESKA2019.FDB", true},
            {"C:\\VESKA_8\\ARQ2019\\VESKA2019.FDB", false},
            {"/dados/VESKA_8/ARQ2019/VESKA2019.FDB", false},
            {"/dados/a:b/VESKA2019.FDB", false},
            {"\\\\SRV\\VESKA_8:x\\VESKA2019.FDB", false},
            {"VESKA2019.FDB", false},
    };
    // Taken case by case: a host before the colon, with an optional "/port" and a bracketed IPv6
    // address allowed, means a server. A single drive letter, a colon after a slash, a UNC path or
    // a bare file name stays local.
    for (const auto &[path, onServer] : cases)
        EXPECT_EQ(AccountingDatabase::isOnServer(QString::fromLatin1(path)), onServer) << path;
    // A server path passes through localPath unchanged.
    EXPECT_EQ(AccountingDatabase::localPath(QStringLiteral("SRV/3051:/dados/V.FDB")),
              QStringLiteral("SRV/3051:/dados/V.FDB"));
}

} // namespace
