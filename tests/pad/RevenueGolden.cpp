/*
 * Builds the expected fixed-width lines of two revenue exports, RECEITA and BAL_REC, as
 * QStringLists that tests compare against. Each row is a list of (text, width) fields handed to
 * GoldenLayout::layout; receita lays out a code with twelve monthly realised amounts and six
 * bimester forecasts, while balRec lays out a code with its initial, realised and updated totals
 * plus its name, type and level. The synthetic and analytic wrappers fix the unit, resource and
 * type columns, so the public RevenueGolden methods list only codes and amounts. Each returned
 * list is in the order the lines are expected in the file.
 */
#include "RevenueGolden.h"

#include "GoldenLayout.h"

#include <map>

namespace {

using GoldenLayout::layout;
using GoldenLayout::padded;
using GoldenLayout::zeros;

// The code fields: four zeros and the 16 digits of a revenue code, three zeros and the 17 of a
// deduction code.
const QString receitasCorrentes = "00001000000000000000";
const QString impostos = "00001100000000000000";
const QString iptu = "00001112500000000000";
const QString iptuPrincipal = "00001112500100000000";
const QString iptuDividaAtiva = "00001112500300000000";
const QString itbi = "00001112530100000000";
const QString transferencias = "00001700000000000000";
const QString fpm = "00001718012100000000";
const QString itr = "00001718015000000000";
// Each deduction code below is "000" followed by "9" and then its revenue code's 16 digits: fpm
// "0000" + "1718012100000000" becomes deducoesFpm "000" + "9" + "1718012100000000".
const QString itrPrincipal = "00001718015100000001";
const QString deducoes = "00090000000000000000";
const QString deducoesCorrentes = "00091000000000000000";
const QString deducoesTransferencias = "00091700000000000000";
const QString deducoesFpm = "00091718012100000000";
const QString deducoesItr = "00091718015000000000";
const QString deducoesItrPrincipal = "00091718015100000001";

// unit fills the unit column of every analytic row; none fills both the unit and the resource
// columns of synthetic rows.
const QString unit = "0201";
const QString none = "0000";

// RECEITA: the realised amount of the months given (13 characters), zeros otherwise; the
// forecast of the bimesters given (12 characters), otherwise zeros on a revenue row and "-"
// and 11 zeros on a deduction row.
using Months = std::map<int, QString>;

// A RECEITA row is 20 + 4 + 12 × 13 + 6 × 12 + 3 + 4 = 259 characters, in this field order; a
// month or bimester missing from a map is written as zeros, so an empty map gives a row of zero
// amounts.
QString receita(const QString &code, const QString &uniorcam, const Months &realised,
                const Months &forecasts, const QString &reference, const QString &resource)
{
    // The fourth character tells a deduction from a revenue: "00090000…" gives "9", "00001000…"
    // gives "0".
    const bool deduction = code.mid(3, 1) == "9";
    GoldenLayout::Fields fields = {{code, 20}, {uniorcam, 4}};
    for (int month = 1; month <= 12; ++month) {
        const auto found = realised.find(month);
        fields.push_back({found == realised.end() ? zeros(13) : found->second, 13});
    }
    for (int bimester = 1; bimester <= 6; ++bimester) {
        const auto found = forecasts.find(bimester);
        // The deduction placeholder is "-" and 11 zeros, still 12 characters wide, so every row
        // keeps the same width.
        const QString zero = deduction ? "-" + zeros(11) : zeros(12);
        fields.push_back({found == forecasts.end() ? zero : found->second, 12});
    }
    // Reference and resource close the row after the 18 amounts.
    fields.insert(fields.end(), {{reference, 3}, {resource, 4}});
    return layout(fields);
}

QString synthetic(const QString &code, const Months &realised, const Months &forecasts)
{
    // Synthetic rows carry no unit, reference "000" and no resource.
    return receita(code, none, realised, forecasts, "000", none);
}

// BAL_REC: initial forecast, collected and updated forecast, 13 characters each.
struct Amounts
{
    // The three values land in different columns: orcada and realizada follow the unit, atualizada
    // is the last field of the row.
    QString orcada;
    QString realizada;
    QString atualizada;
};

// A BAL_REC row is 20 + 4 + 13 + 13 + 4 + 170 + 1 + 2 + 3 + 13 = 243 characters, in this field
// order.
QString balRec(const QString &code, const QString &uniorcam, const Amounts &amounts,
               const QString &resource, const QString &name, const QString &tipo,
               const QString &nivel, const QString &reference = "000")
{
    // Only the name is passed through padded before layout; callers give every other field at its
    // exact width.
    return layout({{code, 20},
                   {uniorcam, 4},
                   {amounts.orcada, 13},
                   {amounts.realizada, 13},
                   {resource, 4},
                   {padded(name, 170), 170},
                   {tipo, 1},
                   {nivel, 2},
                   {reference, 3},
                   {amounts.atualizada, 13}});
}

// The chart's names; the FPM's loses its line break.
const QString receitasCorrentesName = "RECEITAS CORRENTES";
const QString impostosName = "IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA";
const QString iptuName = "IMPOSTO PREDIAL E TERRITORIAL URBANO";
const QString transferenciasName = "TRANSFERÊNCIAS CORRENTES";
// Its stored CR LF before " - COTA" is one more blank.
const QString fpmName = "COTA-PARTE DO FPM  - COTA MENSAL";
const QString itrName = "COTA-PARTE DO ITR";
const QString itrPrincipalName = "COTA-PARTE DO ITR - PRINCIPAL";

QString balRecSynthetic(const QString &code, const Amounts &amounts, const QString &name,
                        const QString &nivel)
{
    // Synthetic rows are typed "S" and have no unit, no resource and reference "000".
    return balRec(code, none, amounts, none, name, "S", nivel);
}

QString balRecAnalytic(const QString &code, const Amounts &amounts, const QString &resource,
                       const QString &name, const QString &nivel, const QString &reference = "000")
{
    // Analytic rows are typed "A" under unit "0201"; the reference stays "000" unless the caller
    // passes one.
    return balRec(code, unit, amounts, resource, name, "A", nivel, reference);
}

// The lines of entity 1's revenue codes, in code order: the three synthetic codes above the
// IPTU, its principal with two resources (fines, without resource, never written), its debts,
// the ITBI, then the transfers. The code without lines and the "9" code are never written.
struct RevenueAmounts
{
    // iptu0001 and iptu0040 are the two rows of the same iptuPrincipal code, told apart only by
    // their resource column.
    Amounts receitasCorrentes, impostos, iptu, iptu0001, iptu0040, iptuDividaAtiva, itbi,
            transferencias, fpm, itr, itrPrincipal;
};

// The list order is the expected file order; every revenue row after the January file reuses these
// eleven lines.
QStringList balRecRevenue(const RevenueAmounts &a)
{
    return {
            balRecSynthetic(receitasCorrentes, a.receitasCorrentes, receitasCorrentesName, "01"),
            balRecSynthetic(impostos, a.impostos, impostosName, "02"),
            balRecSynthetic(iptu, a.iptu, iptuName, "05"),
            balRecAnalytic(iptuPrincipal, a.iptu0001, "0001", "IPTU - PRINCIPAL", "07"),
            balRecAnalytic(iptuPrincipal, a.iptu0040, "0040", "IPTU - PRINCIPAL", "07"),
            balRecAnalytic(iptuDividaAtiva, a.iptuDividaAtiva, "0001", "IPTU - DÍVIDA ATIVA", "07"),
            balRecAnalytic(itbi, a.itbi, "0001", "ITBI - PRINCIPAL", "07"),
            balRecSynthetic(transferencias, a.transferencias, transferenciasName, "02"),
            balRecAnalytic(fpm, a.fpm, "0001", fpmName, "07"),
            balRecSynthetic(itr, a.itr, itrName, "06"),
            balRecAnalytic(itrPrincipal, a.itrPrincipal, "0001", itrPrincipalName, "11"),
    };
}

// The deduction root and the chart's synthetic codes above the deductions carry the same sums.
QStringList balRecDeductionTotals(const Amounts &total)
{
    // The three rows differ only in code, name and level ("01" to "03"); the two lower ones reuse
    // the revenue names.
    return {
            balRecSynthetic(deducoes, total, "(R) DEDUCOES DA RECEITA", "01"),
            balRecSynthetic(deducoesCorrentes, total, receitasCorrentesName, "02"),
            balRecSynthetic(deducoesTransferencias, total, transferenciasName, "03"),
    };
}

// Written as each zero amount of the BAL_REC tables below.
const QString zero13 = zeros(13);

} // namespace

// Entity 1 up to March: the collections of January to March, zeros after; the forecasts of the
// whole year.
QStringList RevenueGolden::receitaMarch()
{
    // The current revenues are the sum of taxes and transfers month by month: 284544 + 200000 =
    // 484544 in January, 450000 + 215000 = 665000 in March.
    const Months correntes = {{1, "0000000484544"}, {3, "0000000665000"}};
    const Months impostosMarch = {{1, "0000000284544"}, {3, "0000000450000"}};
    // The forecast of each bimester is the scheduled initial forecast plus the alterations of
    // its months, although no month has both.
    const Months correntesForecast = {{1, "000001980000"},
                                      {2, "000000310000"},
                                      {3, "000000010000"},
                                      {4, "000001900000"},
                                      {6, "000000020000"}};
    const Months impostosForecast = {{1, "000000780000"},
                                     {2, "000000300000"},
                                     {3, "000000010000"},
                                     {4, "000000700000"},
                                     {6, "000000020000"}};
    // IPTU's forecast is the taxes' forecast except in bimester 4, where 700000 becomes 600000;
    // the 100000 difference is the ITBI's forecast in that bimester, as receitaDecember shows.
    Months iptuForecast = impostosForecast;
    iptuForecast[4] = "000000600000";
    // March's deduction sums the FPM's -40000 and the ITR's -5000; the forecasts come from the
    // FPM's -200000 in bimester 2 and the ITR's -15000 in bimester 6.
    const Months deductions = {{3, "-000000045000"}};
    const Months deductionForecast = {{2, "-00000200000"}, {6, "-00000015000"}};
    // Synthetic rows come before their analytic rows in code order, and the deductions follow the
    // revenues.
    return {
            synthetic(receitasCorrentes, correntes, correntesForecast),
            synthetic(impostos, impostosMarch, impostosForecast),
            synthetic(iptu, impostosMarch, iptuForecast),
            receita(iptuPrincipal, unit, {{1, "0000000400000"}, {3, "0000000150000"}},
                    {{1, "000000700000"}, {4, "000000600000"}}, "000", "0001"),
            // The January refund.
            receita(iptuPrincipal, unit, {{1, "-000000123456"}, {3, "0000000300000"}},
                    {{2, "000000300000"}, {6, "000000020000"}}, "000", "0040"),
            // March's collection annulled the same month: written for its EXISTE value alone.
            receita(iptuDividaAtiva, unit, {}, {{3, "000000010000"}}, "000", "0001"),
            synthetic(transferencias, {{1, "0000000200000"}, {3, "0000000215000"}},
                      {{1, "000001200000"}, {2, "000000010000"}, {4, "000001200000"}}),
            // A negative forecast on a revenue row has no sign.
            receita(fpm, unit, {{1, "0000000200000"}, {3, "0000000200000"}},
                    {{1, "000001200000"}, {2, "000000050000"}, {4, "000001200000"}}, "000", "0001"),
            synthetic(itr, {{3, "0000000015000"}}, {{2, "000000060000"}}),
            receita(itrPrincipal, unit, {{3, "0000000015000"}}, {{2, "000000060000"}}, "000",
                    "0001"),
            synthetic(deducoes, deductions, deductionForecast),
            synthetic(deducoesCorrentes, deductions, deductionForecast),
            synthetic(deducoesTransferencias, deductions, deductionForecast),
            // Reference 92.
            receita(deducoesFpm, unit, {{3, "-000000040000"}}, {{2, "-00000200000"}}, "102",
                    "0001"),
            synthetic(deducoesItr, {{3, "-000000005000"}}, {{6, "-00000015000"}}),
            // The level-11 code, reference 991.
            receita(deducoesItrPrincipal, unit, {{3, "-000000005000"}}, {{6, "-00000012000"}},
                    "109", "0001"),
    };
}

// The whole year; the ITBI's lines start in July and the ITR's deduction of reference 995 in
// December: their rows close the file.
QStringList RevenueGolden::receitaDecember()
{
    // The forecasts are the same as in receitaMarch: they cover the whole year from the first file
    // on.
    const Months correntesForecast = {{1, "000001980000"},
                                      {2, "000000310000"},
                                      {3, "000000010000"},
                                      {4, "000001900000"},
                                      {6, "000000020000"}};
    const Months impostosForecast = {{1, "000000780000"},
                                     {2, "000000300000"},
                                     {3, "000000010000"},
                                     {4, "000000700000"},
                                     {6, "000000020000"}};
    Months iptuForecast = impostosForecast;
    iptuForecast[4] = "000000600000";
    // Compared with March, August adds the FPM deduction's -30000 and December adds -1000 from the
    // reference-000 ITR row written last.
    const Months deductions = {{3, "-000000045000"}, {8, "-000000030000"}, {12, "-000000001000"}};
    const Months deductionForecast = {{2, "-00000200000"}, {6, "-00000015000"}};
    // The ITBI and the second ITR deduction row are appended after every other row, even though
    // their codes sort earlier.
    return {
            synthetic(receitasCorrentes,
                      {{1, "0000000484544"},
                       {3, "0000000665000"},
                       {7, "0000000590000"},
                       {8, "0000000250000"},
                       {9, "0000000010000"},
                       {10, "0000000040000"},
                       {12, "0000000105000"}},
                      correntesForecast),
            synthetic(impostos,
                      {{1, "0000000284544"},
                       {3, "0000000450000"},
                       {7, "0000000590000"},
                       {9, "0000000010000"},
                       {10, "0000000040000"},
                       {12, "0000000100000"}},
                      impostosForecast),
            synthetic(iptu,
                      {{1, "0000000284544"},
                       {3, "0000000450000"},
                       {7, "0000000500000"},
                       {10, "0000000040000"},
                       {12, "0000000100000"}},
                      iptuForecast),
            // Each resource keeps its own second half.
            receita(iptuPrincipal, unit,
                    {{1, "0000000400000"},
                     {3, "0000000150000"},
                     {7, "0000000500000"},
                     {12, "0000000100000"}},
                    {{1, "000000700000"}, {4, "000000600000"}}, "000", "0001"),
            receita(iptuPrincipal, unit,
                    {{1, "-000000123456"}, {3, "0000000300000"}, {10, "0000000040000"}},
                    {{2, "000000300000"}, {6, "000000020000"}}, "000", "0040"),
            receita(iptuDividaAtiva, unit, {}, {{3, "000000010000"}}, "000", "0001"),
            synthetic(transferencias,
                      {{1, "0000000200000"},
                       {3, "0000000215000"},
                       {8, "0000000250000"},
                       {12, "0000000005000"}},
                      {{1, "000001200000"}, {2, "000000010000"}, {4, "000001200000"}}),
            receita(fpm, unit, {{1, "0000000200000"}, {3, "0000000200000"}, {8, "0000000250000"}},
                    {{1, "000001200000"}, {2, "000000050000"}, {4, "000001200000"}}, "000", "0001"),
            synthetic(itr, {{3, "0000000015000"}, {12, "0000000005000"}}, {{2, "000000060000"}}),
            receita(itrPrincipal, unit, {{3, "0000000015000"}, {12, "0000000005000"}},
                    {{2, "000000060000"}}, "000", "0001"),
            synthetic(deducoes, deductions, deductionForecast),
            synthetic(deducoesCorrentes, deductions, deductionForecast),
            synthetic(deducoesTransferencias, deductions, deductionForecast),
            receita(deducoesFpm, unit, {{3, "-000000040000"}, {8, "-000000030000"}},
                    {{2, "-00000200000"}}, "102", "0001"),
            synthetic(deducoesItr, {{3, "-000000005000"}, {12, "-000000001000"}},
                      {{6, "-00000015000"}}),
            receita(deducoesItrPrincipal, unit, {{3, "-000000005000"}}, {{6, "-00000012000"}},
                    "109", "0001"),
            receita(itbi, unit, {{7, "0000000090000"}, {9, "0000000010000"}}, {{4, "000000100000"}},
                    "000", "0001"),
            // Reference 995: none.
            receita(deducoesItrPrincipal, unit, {{12, "-000000001000"}}, {{6, "-00000003000"}},
                    "000", "0001"),
    };
}

// No deduction up to January: only the revenue codes. The IPTU debts' alteration of June alone
// (EXISTE) writes their line.
QStringList RevenueGolden::balRecJanuary()
{
    // In January the updated forecast still equals the initial one on every line, and realizada
    // holds January's collections alone, including the -123456 refund on resource 0040.
    return balRecRevenue({
            .receitasCorrentes = {"0000004140000", "0000000484544", "0000004140000"},
            .impostos = {"0000001680000", "0000000284544", "0000001680000"},
            .iptu = {"0000001580000", "0000000284544", "0000001580000"},
            .iptu0001 = {"0000001200000", "0000000400000", "0000001200000"},
            .iptu0040 = {"0000000300000", "-000000123456", "0000000300000"},
            .iptuDividaAtiva = {zero13, zero13, zero13},
            .itbi = {"0000000100000", zero13, "0000000100000"},
            .transferencias = {"0000002460000", "0000000200000", "0000002460000"},
            .fpm = {"0000002400000", "0000000200000", "0000002400000"},
            .itr = {"0000000060000", zero13, "0000000060000"},
            .itrPrincipal = {"0000000060000", zero13, "0000000060000"},
    });
}

QStringList RevenueGolden::balRecMarch()
{
    // Realised amounts add January and March: 484544 + 665000 = 1149544 for current revenues,
    // 400000 + 150000 = 550000 and -123456 + 300000 = 176544 for the two IPTU resources. FPM's
    // updated 2350000 is 1200000 − 50000 + 1200000, so its unsigned bimester-2 forecast is a
    // reduction.
    QStringList lines = balRecRevenue({
            .receitasCorrentes = {"0000004140000", "0000001149544", "0000004190000"},
            .impostos = {"0000001680000", "0000000734544", "0000001780000"},
            .iptu = {"0000001580000", "0000000734544", "0000001680000"},
            .iptu0001 = {"0000001200000", "0000000550000", "0000001300000"},
            .iptu0040 = {"0000000300000", "0000000176544", "0000000300000"},
            .iptuDividaAtiva = {zero13, zero13, zero13},
            .itbi = {"0000000100000", zero13, "0000000100000"},
            .transferencias = {"0000002460000", "0000000415000", "0000002410000"},
            .fpm = {"0000002400000", "0000000400000", "0000002350000"},
            .itr = {"0000000060000", "0000000015000", "0000000060000"},
            .itrPrincipal = {"0000000060000", "0000000015000", "0000000060000"},
    });
    // The deduction totals add the analytic rows below: orcada -200000 + -12000 = -212000,
    // realizada -40000 + -5000 = -45000.
    lines += balRecDeductionTotals({"-000000212000", "-000000045000", "-000000212000"});
    // Analytic deduction rows use their own levels and carry the references "102" and "109"
    // instead of "000".
    lines += {
            balRecAnalytic(deducoesFpm, {"-000000200000", "-000000040000", "-000000200000"}, "0001",
                           fpmName, "08", "102"),
            balRecSynthetic(deducoesItr, {"-000000012000", "-000000005000", "-000000012000"},
                            itrName, "07"),
            balRecAnalytic(deducoesItrPrincipal,
                           {"-000000012000", "-000000005000", "-000000012000"}, "0001",
                           itrPrincipalName, "12", "109"),
    };
    return lines;
}

QStringList RevenueGolden::balRecDecember()
{
    // December totals add every month of receitaDecember: IPTU collects 284544 + 450000 + 500000 +
    // 40000 + 100000 = 1374544, and its updated 1710000 is the sum of its six bimester forecasts.
    QStringList lines = balRecRevenue({
            .receitasCorrentes = {"0000004140000", "0000002144544", "0000004220000"},
            .impostos = {"0000001680000", "0000001474544", "0000001810000"},
            .iptu = {"0000001580000", "0000001374544", "0000001710000"},
            .iptu0001 = {"0000001200000", "0000001150000", "0000001300000"},
            .iptu0040 = {"0000000300000", "0000000216544", "0000000320000"},
            .iptuDividaAtiva = {zero13, zero13, "0000000010000"},
            .itbi = {"0000000100000", "0000000100000", "0000000100000"},
            .transferencias = {"0000002460000", "0000000670000", "0000002410000"},
            .fpm = {"0000002400000", "0000000650000", "0000002350000"},
            .itr = {"0000000060000", "0000000020000", "0000000060000"},
            .itrPrincipal = {"0000000060000", "0000000020000", "0000000060000"},
    });
    // Realised -45000 - 30000 - 1000 = -76000; updated -200000 - 12000 - 3000 = -215000, now
    // including the reference-000 row.
    lines += balRecDeductionTotals({"-000000212000", "-000000076000", "-000000215000"});
    // The ITR principal deduction appears twice, once per reference, with the "000" row before the
    // "109" row.
    lines += {
            balRecAnalytic(deducoesFpm, {"-000000200000", "-000000070000", "-000000200000"}, "0001",
                           fpmName, "08", "102"),
            balRecSynthetic(deducoesItr, {"-000000012000", "-000000006000", "-000000015000"},
                            itrName, "07"),
            // Reference 995, without initial forecast.
            balRecAnalytic(deducoesItrPrincipal, {zero13, "-000000001000", "-000000003000"}, "0001",
                           itrPrincipalName, "12", "000"),
            balRecAnalytic(deducoesItrPrincipal,
                           {"-000000012000", "-000000005000", "-000000012000"}, "0001",
                           itrPrincipalName, "12", "109"),
    };
    return lines;
}

// Entity two's four rows all repeat the same amounts; its analytic row is built through balRec
// directly because it sits under unit "0301", while balRecAnalytic always writes "0201".
QStringList RevenueGolden::balRecMarchOfEntityTwo()
{
    const Amounts amounts = {"0000000500000", "0000000070000", "0000000500000"};
    return {
            balRecSynthetic(receitasCorrentes, amounts, receitasCorrentesName, "01"),
            balRecSynthetic(impostos, amounts, impostosName, "02"),
            balRecSynthetic(iptu, amounts, iptuName, "05"),
            balRec(iptuPrincipal, "0301", amounts, "0001", "IPTU - PRINCIPAL", "A", "07"),
    };
}
