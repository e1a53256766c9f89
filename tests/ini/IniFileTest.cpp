#include "googletest.h"

#include "TestEnvironment.h"

#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>

namespace {

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString newIniPath(const QByteArray &bytes)
{
    return writeFile(TestEnvironment::newFolder() + QStringLiteral("/VESKA.INI"), bytes);
}

} // namespace

TEST(IniFile, WritesKeepEveryOtherLineAndEndLinesWithCrLf)
{
    const QString path = newIniPath("; configuration\n"
                                    "[VESKA]\n"
                                    "Ano=2018\n"
                                    "a line without equals\n"
                                    "Servidor=SRV\n"
                                    "\n"
                                    "[KOVAL]\r\n"
                                    "BLOCO_NOTAS=notepad.exe");
    IniFile ini(path);
    EXPECT_TRUE(ini.WriteString(QStringLiteral("veska"), QStringLiteral("ANO"),
                                QStringLiteral("2019")));
    EXPECT_TRUE(ini.WriteString(QStringLiteral("VESKA"), QStringLiteral("DLL"),
                                QStringLiteral("fbclient.dll")));
    EXPECT_TRUE(ini.WriteString(QStringLiteral("ANEXO_5"), QStringLiteral("Populacao"),
                                QStringLiteral("12345")));

    // The key keeps its spelling in the file; a new key goes after the section's last
    // non-blank line; a new section goes at the end.
    EXPECT_EQ(readFile(path), QByteArray("; configuration\r\n"
                                         "[VESKA]\r\n"
                                         "Ano=2019\r\n"
                                         "a line without equals\r\n"
                                         "Servidor=SRV\r\n"
                                         "DLL=fbclient.dll\r\n"
                                         "\r\n"
                                         "[KOVAL]\r\n"
                                         "BLOCO_NOTAS=notepad.exe\r\n"
                                         "[ANEXO_5]\r\n"
                                         "Populacao=12345\r\n"));
    EXPECT_EQ(IniFile(path).ReadString(QStringLiteral("VESKA"), QStringLiteral("ano"), {}),
              QStringLiteral("2019"));
}

TEST(IniFile, NamesIgnoreCaseAndBlanksAndTheFirstMatchWins)
{
    const IniFile ini(newIniPath("[Veska]\r\n"
                                 "  ANO = 2019 \r\n"
                                 "ano=2020\r\n"
                                 "Caminho_Base_Dados= C:\\VESKA_8\\a=b\\ \r\n"
                                 ";DLL=commented\r\n"
                                 "Vazio=\r\n"
                                 "[ Comments ]\r\n"
                                 "; only a comment\r\n"
                                 "[VESKA]\r\n"
                                 "DLL=second section\r\n"));
    const QString veska = QStringLiteral("VESKA");
    EXPECT_EQ(ini.ReadString(veska, QStringLiteral("Ano"), {}), QStringLiteral("2019"));
    EXPECT_EQ(ini.ReadString(QStringLiteral(" veska "), QStringLiteral("caminho_base_dados"), {}),
              QStringLiteral("C:\\VESKA_8\\a=b\\"));
    EXPECT_EQ(ini.ReadString(veska, QStringLiteral("Vazio"), QStringLiteral("default")), QString());
    // Only the first [VESKA] section is consulted.
    EXPECT_EQ(ini.ReadString(veska, QStringLiteral("DLL"), QStringLiteral("gds32.DLL")),
              QStringLiteral("gds32.DLL"));
    EXPECT_EQ(ini.ReadSection(veska),
              (QStringList {QStringLiteral("ANO"), QStringLiteral("ano"),
                            QStringLiteral("Caminho_Base_Dados"), QStringLiteral("Vazio")}));
    EXPECT_TRUE(ini.ValueExists(veska, QStringLiteral("VAZIO")));
    EXPECT_FALSE(ini.ValueExists(veska, QStringLiteral("DLL")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("veska")));
    // A section without keys does not count as existing.
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("comments")));
}

TEST(IniFile, MissingFileReadsAsEmptyAndFileNameIgnoresCase)
{
    const QString folder = TestEnvironment::newFolder();
    const IniFile missing(folder + QStringLiteral("/absent.ini"));
    EXPECT_EQ(missing.ReadString(QStringLiteral("VESKA"), QStringLiteral("Ano"),
                                 QStringLiteral("none")),
              QStringLiteral("none"));
    EXPECT_FALSE(missing.SectionExists(QStringLiteral("VESKA")));

    writeFile(folder + QStringLiteral("/VESKA.INI"), "[VESKA]\r\nAno=2019\r\n");
    IniFile lowerCase(folder + QStringLiteral("\\veska.ini"));
    EXPECT_EQ(lowerCase.ReadString(QStringLiteral("VESKA"), QStringLiteral("Ano"), {}),
              QStringLiteral("2019"));
    EXPECT_TRUE(lowerCase.WriteString(QStringLiteral("VESKA"), QStringLiteral("Ano"),
                                      QStringLiteral("2020")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList {QStringLiteral("VESKA.INI")});
}

TEST(IniFile, AccentsAreWindows1252OnDisk)
{
    const QString path = newIniPath("[KOVAL]\r\nPasta=C:\\Exporta\xE7\xE3o\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("KOVAL"), QStringLiteral("Pasta"), {}),
              QStringLiteral("C:\\Exportação"));
    EXPECT_TRUE(ini.WriteString(QStringLiteral("KOVAL"), QStringLiteral("Município"),
                                QStringLiteral("São João – €")));
    EXPECT_EQ(readFile(path), QByteArray("[KOVAL]\r\nPasta=C:\\Exporta\xE7\xE3o\r\n"
                                         "Munic\xEDpio=S\xE3o Jo\xE3o \x96 \x80\r\n"));
}

// A file saved by an editor as UTF-8 starts with a byte-order mark before its first section.
TEST(IniFile, AUtf8ByteOrderMarkIsReadLikeAFileWithout)
{
    IniFile ini(newIniPath(
            "\xEF\xBB\xBF[VESKA]\r\nano=2019\r\nCaminho=C:\\Exporta\xC3\xA7\xC3\xA3o\r\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("VESKA"), QStringLiteral("ano"), {}),
              QStringLiteral("2019"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("VESKA"), QStringLiteral("Caminho"), {}),
              QStringLiteral("C:\\Exportação"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("VESKA")),
              (QStringList {QStringLiteral("ano"), QStringLiteral("Caminho")}));
}

TEST(IniFile, ReadsIntegersAndBooleansAsThePlatformDoes)
{
    struct Case
    {
        const char *text;
        int integer; // with default -7
        bool boolean; // with default true
    };
    const Case cases[] = {
            {"42", 42, true},
            {"-15", -15, true},
            {"+3", 3, true},
            {"0", 0, false},
            {"00", 0, false},
            {"0x1F", 31, true},
            {"$ff", 255, true},
            {"$FFFFFFFF", -1, true},
            {"2147483647", 2147483647, true},
            {"-2147483648", -2147483647 - 1, true},
            {"2147483648", -7, true}, // out of range: the default
            {"true", -7, true}, // not an integer: the default
            {"1.5", -7, true},
            {"", -7, true},
    };
    for (const Case &row : cases) {
        const IniFile ini(newIniPath(QByteArray("[S]\r\nK=") + row.text + "\r\n"));
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), -7), row.integer)
                << row.text;
        EXPECT_EQ(ini.ReadBool(QStringLiteral("S"), QStringLiteral("K"), true), row.boolean)
                << row.text;
    }
    const IniFile ini(newIniPath("[S]\r\nK=abc\r\n"));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("K"), false));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("missing"), false));
}

TEST(IniFile, RefusesWritesThatWouldBreakLinesOrCannotReachTheDisk)
{
    const QByteArray original = "[VESKA]\r\nAno=2019\r\n";
    const QString path = newIniPath(original);
    IniFile ini(path);
    EXPECT_FALSE(ini.WriteString(QStringLiteral("VESKA"), QStringLiteral("Ano"),
                                 QStringLiteral("2019\r\n[OTHER]")));
    EXPECT_FALSE(ini.WriteString(QStringLiteral("VESKA"), QStringLiteral("A=B"), {}));
    EXPECT_FALSE(ini.WriteString(QStringLiteral("VESKA"), QStringLiteral("[X"), {}));
    EXPECT_FALSE(ini.WriteString(QStringLiteral("A]B"), QStringLiteral("K"), {}));
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_EQ(readFile(path), original);

    IniFile unreachable(TestEnvironment::newFolder() + QStringLiteral("/missing/x.ini"));
    EXPECT_FALSE(
            unreachable.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("V")));
    EXPECT_FALSE(unreachable.errorString().isEmpty());
}
