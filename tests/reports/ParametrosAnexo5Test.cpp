/*
 * Exercises reading and writing the ANEXO_5 section of an INI file through ParametrosAnexo5::le
 * and grava. Each test writes a fresh file that holds a KOVAL section before ANEXO_5, reads it
 * back, and checks the parsed HABITANTES text and thirteen-value lists, the keys reported as
 * invalid, and the bytes written out again. The helper texto renders a list as
 * semicolon-terminated values with two decimals and a comma.
 */
#include "TestEnvironment.h"
#include "googletest.h"

#include "platform/ini/IniFile.h"
#include "reports/ParametrosAnexo5.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// Writes the section as a hand-edited or an older file holds it.
IniFile iniWith(const QByteArray &section)
{
    const QString path = TestEnvironment::newFolder() + u"/KOVALPARAM.INI"_s;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // CRLF endings and a KOVAL section ahead of ANEXO_5: the write-back test compares the whole
    // file, so writing must leave the other section and the line endings untouched.
    file.write("[KOVAL]\r\nCAMINHOLC=C:\\LC\r\n[ANEXO_5]\r\n" + section);
    file.close();
    return IniFile(path);
}

QString texto(const TdmRelOutros::Quadro &quadro)
{
    return ParametrosAnexo5::texto(quadro);
}

const QByteArray comVirgula
        = "HABITANTES=12345\r\n"
          "QUADRO1_A=25322,25;25322,25;0,00;1,50;2,00;3,00;4,00;5,00;6,00;7,00;8,00;9,00;"
          "10,01;\r\n"
          "QUADRO1_C=-1,00;0,10;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;15000,00;\r\n";

TEST(ParametrosAnexo5Test, ReadsACommaAndAPointAlike)
{
    QByteArray comPonto = comVirgula;
    // Swapping every comma turns 25322,25 into 25322.25 while the semicolons stay, so both decimal
    // marks must yield the same values.
    comPonto.replace(',', '.');
    for (const QByteArray &section : {comVirgula, comPonto}) {
        QStringList invalidas;
        const ParametrosAnexo5 lidos = ParametrosAnexo5::le(iniWith(section), &invalidas);
        EXPECT_TRUE(invalidas.isEmpty());
        EXPECT_EQ(lidos.habitantes, u"12345"_s);
        EXPECT_EQ(texto(lidos.subsDepEstadual),
                  u"25322,25;25322,25;0,00;1,50;2,00;3,00;4,00;5,00;6,00;7,00;8,00;9,00;10,01;"_s);
        // Scale 2, so -100 is -1,00 and 1500000 at index 12 is 15000,00, the thirteenth value.
        EXPECT_EQ(lidos.subsFixVereador[0], Decimal(-100, 2));
        EXPECT_EQ(lidos.subsFixVereador[12], Decimal(1500000, 2));
    }
}

// Writing what was read gives back the file's own texts, with a decimal comma whatever the
// user's settings.
TEST(ParametrosAnexo5Test, WritesBackWhatWasRead)
{
    IniFile ini = iniWith(comVirgula);
    ParametrosAnexo5::le(ini, nullptr).grava(ini);
    QFile file(ini.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[KOVAL]\r\nCAMINHOLC=C:\\LC\r\n[ANEXO_5]\r\n" + comVirgula);
}

TEST(ParametrosAnexo5Test, ShortOrBadListsReadAsZeroAndNameTheKey)
{
    QStringList invalidas;
    const ParametrosAnexo5 lidos = ParametrosAnexo5::le(
            iniWith("QUADRO1_A=1,00;2,00;3,00\r\n"
                    "QUADRO1_C=1,00;abc;3,00;4,00;5,00;6,00;7,00;8,00;9,00;10,00;11,00;12,00;"
                    "13,00;\r\n"),
            &invalidas);
    // Both the short list and the one holding abc are named, in file order; the absent HABITANTES
    // is not reported.
    EXPECT_EQ(invalidas, QStringList({u"QUADRO1_A"_s, u"QUADRO1_C"_s}));
    // Three values are padded with 0,00 up to thirteen, and the abc entry reads 0,00 while its
    // neighbours keep their values.
    EXPECT_EQ(texto(lidos.subsDepEstadual),
              u"1,00;2,00;3,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;"_s);
    EXPECT_EQ(texto(lidos.subsFixVereador),
              u"1,00;0,00;3,00;4,00;5,00;6,00;7,00;8,00;9,00;10,00;11,00;12,00;13,00;"_s);
    EXPECT_TRUE(lidos.habitantes.isEmpty());
}

TEST(ParametrosAnexo5Test, MissingSectionReadsAsZeroWithoutWarning)
{
    QStringList invalidas;
    const ParametrosAnexo5 lidos = ParametrosAnexo5::le(iniWith(""), &invalidas);
    EXPECT_TRUE(invalidas.isEmpty());
    EXPECT_EQ(texto(lidos.subsDepEstadual), u"0,00;"_s.repeated(13));
}

} // namespace
