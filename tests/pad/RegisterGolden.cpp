/*
 * Builds by hand the expected fixed-width detail lines of the register files. Each line builder
 * passes layout a list of value and width pairs in file order, and wraps names in padded so they
 * fill their columns. The functions without arguments list the rows expected for entity 1, in the
 * order the files write them. A line's length is the sum of its widths. For example, orgao gives 4
 * + 2 + 80 = 86 characters, the width RegisterSampleTest checks for ORGAO.
 */
#include "RegisterGolden.h"

#include "GoldenLayout.h"

using GoldenLayout::layout;
using GoldenLayout::padded;
using GoldenLayout::zeros;

namespace {

// Every uniorcam row uses this one value, so all units are expected with the same text in their
// last, 14-character field.
const QString cnpjOfEntity1 = QStringLiteral("87612826000190");

} // namespace

// Year, organ and padded name make 4 + 2 + 80 = 86 characters per line.
QString RegisterGolden::orgao(const QString &ano, const QString &orgao, const QString &nome)
{
    return layout({{ano, 4}, {orgao, 2}, {padded(nome, 80), 80}});
}

// The fields make 4 + 2 + 2 + 80 + 2 + 14 = 104 characters, with codTce between the padded name
// and the 14-character cnpj.
QString RegisterGolden::uniorcam(const QString &ano, const QString &orgao, const QString &unidade,
                                 const QString &nome, const QString &codTce, const QString &cnpj)
{
    return layout(
            {{ano, 4}, {orgao, 2}, {unidade, 2}, {padded(nome, 80), 80}, {codTce, 2}, {cnpj, 14}});
}

// The caller gives the code's width, so one builder serves three files: widths 2, 3 and 4 give
// lines of 86, 87 and 88 characters.
QString RegisterGolden::codeAndName(const QString &ano, const QString &code, int codeWidth,
                                    const QString &nome)
{
    return layout({{ano, 4}, {code, codeWidth}, {padded(nome, 80), 80}});
}

// The code takes five characters, for example "02001", and tipo takes two, so 4 + 5 + 80 + 2 = 91.
QString RegisterGolden::projativ(const QString &ano, const QString &code, const QString &nome,
                                 const QString &tipo)
{
    return layout({{ano, 4}, {code, 5}, {padded(nome, 80), 80}, {tipo, 2}});
}

// This has the widest name column and a 15-character code: 4 + 15 + 110 + 1 + 2 = 132 characters.
QString RegisterGolden::rubrica(const QString &ano, const QString &code, const QString &nome,
                                const QString &tipoCat, const QString &nivel)
{
    return layout({{ano, 4}, {code, 15}, {padded(nome, 110), 110}, {tipoCat, 1}, {nivel, 2}});
}

// There is no year field, and the detail gets its own padded 160-character column, so a line is 4
// + 80 + 160 = 244.
QString RegisterGolden::recurso(const QString &code, const QString &nome,
                                const QString &detalhamento)
{
    return layout({{code, 4}, {padded(nome, 80), 80}, {padded(detalhamento, 160), 160}});
}

// Every field arrives already at its width and none is padded here; the eight widths add to 20 + 4
// + 4 + 5 + 5 + 20 + 1 + 1 = 60.
QString RegisterGolden::ctaDisp(const QString &balcoTce, const QString &uniorcam,
                                const QString &recurso, const QString &banco,
                                const QString &agencia, const QString &conta, const QString &tipo,
                                const QString &classif)
{
    return layout({{balcoTce, 20},
                   {uniorcam, 4},
                   {recurso, 4},
                   {banco, 5},
                   {agencia, 5},
                   {conta, 20},
                   {tipo, 1},
                   {classif, 1}});
}

// The code list's three rows (2018 first), then organs 01 and 02 of power 1; organ 03 has no
// allocations, the council's organ only a unit of court code 02. The name is trimmed.
QStringList RegisterGolden::orgao()
{
    return {orgao("2018", "01", "GABINETE DO PREFEITO"),
            orgao("2019", "01", "GABINETE DO PREFEITO"),
            orgao("2019", "02", "SECRETARIA DA FAZENDA"),
            orgao("2019", "01", "GABINETE DO PREFEITO"),
            orgao("2019", "02", "SECRETARIA DA FAZENDA")};
}

QStringList RegisterGolden::uniorcam()
{
    // The first row differs from the third only in codTce, 12 against 01.
    return {uniorcam("2019", "01", "01", "GABINETE DO PREFEITO", "12", cnpjOfEntity1),
            uniorcam("2019", "02", "01", "SECRETARIA DA FAZENDA", "01", cnpjOfEntity1),
            uniorcam("2019", "01", "01", "GABINETE DO PREFEITO", "01", cnpjOfEntity1),
            uniorcam("2019", "02", "01", "SECRETARIA DA FAZENDA", "01", cnpjOfEntity1)};
}

// Two rows of the code list, then the register of five: function 04 twice.
QStringList RegisterGolden::funcao()
{
    return {codeAndName("2019", "04", 2, "ADMINISTRAÇÃO"),
            codeAndName("2019", "10", 2, "SAÚDE"),
            codeAndName("2019", "01", 2, "LEGISLATIVA"),
            codeAndName("2019", "04", 2, "ADMINISTRAÇÃO"),
            codeAndName("2019", "10", 2, "SAÚDE"),
            codeAndName("2019", "12", 2, "EDUCAÇÃO"),
            codeAndName("2019", "15", 2, "URBANISMO")};
}

QStringList RegisterGolden::subfunc()
{
    // Code 122 comes before 031, so these rows are not ordered by code alone.
    return {codeAndName("2019", "122", 3, "ADMINISTRAÇÃO GERAL"),
            codeAndName("2019", "031", 3, "AÇÃO LEGISLATIVA"),
            codeAndName("2019", "122", 3, "ADMINISTRAÇÃO GERAL")};
}

// The code list's row only: the register is empty.
QStringList RegisterGolden::programa()
{
    return {codeAndName("2019", "0001", 4, "GESTÃO ADMINISTRATIVA")};
}

QStringList RegisterGolden::projativ()
{
    // The first two rows are identical, and only the last row brings a second code, 02002.
    return {projativ("2019", "02001", "MANUTENÇÃO DO GABINETE", "02"),
            projativ("2019", "02001", "MANUTENÇÃO DO GABINETE", "02"),
            projativ("2019", "02002", "MANUTENÇÃO DA CÂMARA", "02")};
}

// The code list's element keeps its 15 digits and its own level; the register's elements are
// "0" and their 14 digits, by code and year: element 39 of 2018 and of 2019, its breakdown 72
// of 2018; the unused element 11 of the accounting year; the invalid element 51 not at all.
QStringList RegisterGolden::rubrica()
{
    // One name is shared by the three rows of element 39 and its breakdown.
    const QString servicos = QStringLiteral("OUTROS SERVIÇOS DE TERCEIROS - PJ");
    return {rubrica("2019", "339030000000000", "MATERIAL DE CONSUMO", "A", "04"),
            rubrica("2019", "030000000000000", "DESPESAS CORRENTES", "S", "01"),
            rubrica("2019", "031901100000000", "VENCIMENTOS E VANTAGENS FIXAS", "A", "05"),
            rubrica("2018", "033903900000000", servicos, "A", "05"),
            rubrica("2019", "033903900000000", servicos, "A", "05"),
            rubrica("2018", "033903972000000", servicos, "A", "06")};
}

// Resource group 010 is left out; a missing detail repeats the name.
QStringList RegisterGolden::recurso()
{
    return {recurso("1001", "RECURSOS LIVRES", "RECURSOS LIVRES DO TESOURO MUNICIPAL"),
            recurso("1040", "ASPS", "ASPS")};
}

// Creditor types 01, 02 and none become 02, 01 and 02.
QStringList RegisterGolden::credor()
{
    // Creditors are built with layout directly, thirteen fields each: 10 + 60 + 14 + 15 + 15 + 50
    // + 30 + 2 + 8 + 15 + 15 + 2 + 2 = 238 characters. Absent numbers are zeros(15), not blanks,
    // so those columns stay digits.
    return {layout({{"0000000010", 10},
                    {padded("PAPELARIA CENTRAL LTDA", 60), 60},
                    {"12345678000195", 14},
                    {"000000961234567", 15},
                    {"000000000012345", 15},
                    {padded("RUA DOS ANDRADAS, 1000 - SALA 2", 50), 50},
                    {padded("PORTO ALEGRE", 30), 30},
                    {"RS", 2},
                    {"90020000", 8},
                    {"000005132221000", 15},
                    {"000005132221001", 15},
                    {"01", 2},
                    {"02", 2}}),
            layout({{"0000000011", 10},
                    {padded("JOÃO DA SILVA", 60), 60},
                    {"00012345678909", 14},
                    {zeros(15), 15},
                    {zeros(15), 15},
                    {padded("AV. BRASIL, 55", 50), 50},
                    {padded("CANOAS", 30), 30},
                    {"RS", 2},
                    {"92010000", 8},
                    {"000051999998888", 15},
                    {zeros(15), 15},
                    {"01", 2},
                    {"01", 2}}),
            layout({{"0000000012", 10},
                    {padded("ASSOCIAÇÃO DE MORADORES DO BAIRRO SÃO JOSÉ", 60), 60},
                    {"98765432000198", 14},
                    {zeros(15), 15},
                    {zeros(15), 15},
                    {padded("RUA SÃO JOSÉ, 12", 50), 50},
                    {padded("SÃO JOÃO DA AÇÃO", 30), 30},
                    {"RS", 2},
                    {"95999000", 8},
                    {zeros(15), 15},
                    {zeros(15), 15},
                    {"01", 2},
                    {"02", 2}})};
}

// Accounts 1 (bank 104: "00000000006" and nine characters), 2 (check letter X) and 3; 3's
// ledger 11351 and account 4, whose only monthly record is of June, are left out.
QStringList RegisterGolden::ctaDisp()
{
    // The account is passed as one 20-character string. For account 1, the eleven characters
    // "00000000006" plus nine more make the 20.
    return {ctaDisp("00000000000111111901", "0201", "1001", "00104", "00412",
                    "00000000006000012345", "1", "1"),
            ctaDisp("00000000000111111902", "0201", "1040", "00041", "00100",
                    "0000000000061234560X", "2", "1"),
            ctaDisp("00000000000111111903", "0201", "1001", "00001", "03456",
                    "00000000000000055551", "3", "1")};
}
