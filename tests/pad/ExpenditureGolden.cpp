/*
 * Builds expected fixed-width text lines for three expenditure record kinds: commitments,
 * settlements and payments. Each record is a list of value and width pairs that GoldenLayout's
 * layout turns into one line, with padded, blanks and zeros producing the fill values. The same
 * commitment numbers (7, 42, 50, 70) recur across the three functions, so one case can be followed
 * from commitment through settlement to payment. The shared history texts sit at namespace scope
 * so the commitment and payment lines of a case use identical text. Each function builds its list
 * anew and needs no particular call order.
 */
#include "ExpenditureGolden.h"

#include "GoldenLayout.h"

namespace {

using GoldenLayout::blanks;
using GoldenLayout::Fields;
using GoldenLayout::layout;
using GoldenLayout::padded;
using GoldenLayout::zeros;

// The double space inside the text is part of the expected value and must stay, because the
// commitment and payment lines for 42 both compare against it.
const QString historyOf42 = padded("AQUISICAO DE MATERIAL  ESCRITORIO SEGUNDA LINHA", 400);
// Built to exactly fill the 400-wide history column with no padding: 13 characters of prefix plus
// 387 letters gives 400.
const QString historyOf50 = "PAVIMENTACAO " + QString(387, u'A');
// Shared by commitment 7 and its settlement, where nothing was informed.
const QString nothingTold = padded("NADA INFORMADO", 400);

// Positions 80-304 of EMPENHO after the creditor: blanks, peculiarity, price registry, tender.
Fields tenderFields(const QString &peculiar, const QString &registry, const QString &tender,
                    const QString &tenderYear)
{
    // The declared widths add up to 165+3+2+1+20+20+4 = 215, and every commitment line uses this
    // block.
    return {{blanks(165), 165}, {peculiar, 3}, {blanks(2), 2}, {registry, 1},
            {blanks(20), 20},   {tender, 20},  {tenderYear, 4}};
}

// Concatenates the four blocks in a fixed order: classification, then commitment, tender and tail.
// Swapping arguments would shift every later column.
QString empenhoLine(const Fields &classification, const Fields &commitment, const Fields &tender,
                    const Fields &tail)
{
    // With the widths used below, one line spans 44 + 45 + 215 + 421 = 725 characters.
    return layout(classification) + layout(commitment) + layout(tender) + layout(tail);
}

} // namespace

// One line per commitment event. The partial annulment of 42 is a separate line with the same
// commitment number and a minus sign, not a change to the original line.
QStringList ExpenditureGolden::empenho()
{
    // Eighteen zeros plus two digits fills the 20-wide tender column exactly.
    const QString contractTender = zeros(18) + "12";
    // Reused verbatim by the original and annulment lines for 42, so both carry the same
    // classification.
    const Fields classificationOf42
            = {{"02", 2},   {"01", 2},  {"04", 2},    {"122", 3},
               {"0001", 4}, {"000", 3}, {"02001", 5}, {"033903972010203", 15},
               {"1040", 4}, {"0000", 4}};
    // Each commitment block is number (13), date (8), amount (13), sign (1) and a 10-wide count.
    // 42 is committed for 0000000150000 and partly annulled for 0000000030000.
    return {
            // 7: carried over from 2018, old classification, exempt tender, creditor type 02.
            empenhoLine({{"03", 2},
                         {"02", 2},
                         {"01", 2},
                         {"032", 3},
                         {"0005", 4},
                         {"000", 3},
                         {"02010", 5},
                         {"031909400000000", 15},
                         {"1001", 4},
                         {"0000", 4}},
                        {{"0002018000007", 13},
                         {"02012019", 8},
                         {"0000000080000", 13},
                         {"+", 1},
                         {"0000000011", 10}},
                        tenderFields("000", "N", zeros(20), "0000"),
                        {{nothingTold, 400},
                         {"DPV", 3},
                         {"00", 2},
                         {"I", 1},
                         {"X", 1},
                         {zeros(14), 14}}),
            // 42: contract, price-registry tender.
            empenhoLine(classificationOf42,
                        {{"0002019000042", 13},
                         {"15012019", 8},
                         {"0000000150000", 13},
                         {"+", 1},
                         {"0000000010", 10}},
                        tenderFields("000", "S", contractTender, "2018"),
                        {{historyOf42, 400},
                         {"PRE", 3},
                         {"01", 2},
                         {"I", 1},
                         {"X", 1},
                         {zeros(14), 14}}),
            // 42 annulled in part: minus sign, the commitment's own history.
            empenhoLine(classificationOf42,
                        {{"0002019000042", 13},
                         {"10022019", 8},
                         {"0000000030000", 13},
                         {"-", 1},
                         {"0000000010", 10}},
                        tenderFields("000", "S", contractTender, "2018"),
                        {{historyOf42, 400},
                         {"PRE", 3},
                         {"01", 2},
                         {"I", 1},
                         {"X", 1},
                         {zeros(14), 14}}),
            // 50: agreement with an empty contract text, capital expense, long history.
            empenhoLine({{"04", 2},
                         {"01", 2},
                         {"15", 2},
                         {"451", 3},
                         {"0003", 4},
                         {"000", 3},
                         {"01003", 5},
                         {"044905100000000", 15},
                         {"1001", 4},
                         {"0000", 4}},
                        {{"0002019000050", 13},
                         {"05032019", 8},
                         {"0000000200000", 13},
                         {"+", 1},
                         {"0000000010", 10}},
                        tenderFields("001", "N", zeros(20), "0000"),
                        {{historyOf50, 400},
                         {"NSA", 3},
                         {"03", 2},
                         {"X", 1},
                         {"X", 1},
                         {zeros(14), 14}}),
            // 70: extra-budgetary allocation of ledger 3212.
            empenhoLine({{"02", 2},
                         {"01", 2},
                         {"04", 2},
                         {"122", 3},
                         {"0001", 4},
                         {"000", 3},
                         {"02001", 5},
                         {"033903941000000", 15},
                         {"1001", 4},
                         {"0000", 4}},
                        {{"0002019000070", 13},
                         {"20022019", 8},
                         {"0000000010000", 13},
                         {"+", 1},
                         {"0000000010", 10}},
                        tenderFields("000", "N", zeros(20), "0000"),
                        {{padded("RETENCAO", 400), 400},
                         {"NSA", 3},
                         {"00", 2},
                         {"I", 1},
                         {"X", 1},
                         {zeros(14), 14}}),
    };
}

// Settlement lines spell out every column inline. Their widths total 709, against 725 for
// commitments and 673 for payments.
QStringList ExpenditureGolden::liquidac()
{
    // The 20-wide settlement number. All three cases here are settlement 1 of their commitment.
    const QString settlementOne = zeros(19) + "1";
    // The one-character column after the history takes "X" when there is no contract and "S" when
    // a contract or agreement number follows. The last column varies per case ("X" or "C").
    return {
            // 7: no contract, personnel expense: "X".
            layout({{"0002018000007", 13},
                    {settlementOne, 20},
                    {"10012019", 8},
                    {"0000000080000", 13},
                    {"+", 1},
                    {blanks(165), 165},
                    {zeros(30), 30},
                    {nothingTold, 400},
                    {"X", 1},
                    {zeros(20), 20},
                    {blanks(20), 20},
                    {"0000", 4},
                    {"N", 1},
                    {zeros(9), 9},
                    {blanks(3), 3},
                    {"X", 1}}),
            // 42: contract 0015/2018 and invoice 123 A.
            layout({{"0002019000042", 13},
                    {settlementOne, 20},
                    {"20012019", 8},
                    {"0000000100000", 13},
                    {"+", 1},
                    {blanks(165), 165},
                    {zeros(30), 30},
                    {padded("LIQUIDACAO NF 123", 400), 400},
                    {"S", 1},
                    {zeros(12) + "00152018", 20},
                    {padded("0015/2018", 20), 20},
                    {"2018", 4},
                    {"S", 1},
                    {"000000123", 9},
                    {"A  ", 3},
                    {"C", 1}}),
            // 50: agreement CV9, contract column empty text.
            layout({{"0002019000050", 13},
                    {settlementOne, 20},
                    {"10032019", 8},
                    {"0000000200000", 13},
                    {"+", 1},
                    {blanks(165), 165},
                    {zeros(30), 30},
                    {padded("MEDICAO 1", 400), 400},
                    {"S", 1},
                    {zeros(19) + "9", 20},
                    {padded("0009/2019", 20), 20},
                    {"2019", 4},
                    {"N", 1},
                    {zeros(9), 9},
                    {blanks(3), 3},
                    {"X", 1}}),
    };
}

// Payments for 42, 50 and 70. 7 has a settlement but no payment line.
QStringList ExpenditureGolden::pagament()
{
    // Factors out the shared column order so each payment differs only in its variable values.
    // Sequence and settlement are single trailing digits that get zero-filled to 20.
    auto payment = [](const QString &number, const QString &sequence, const QString &date,
                      const QString &amount, const QString &sign, const QString &debit,
                      const QString &unit, const QString &credit, const QString &history,
                      const QString &settlement) {
        // The unit value fills two columns, one after the debit account and one after the credit
        // account, so a call passes it only once.
        return layout({{number, 13},
                       {zeros(19) + sequence, 20},
                       {date, 8},
                       {amount, 13},
                       {sign, 1},
                       {blanks(120), 120},
                       {blanks(30), 30},
                       {debit, 20},
                       {unit, 4},
                       {credit, 20},
                       {unit, 4},
                       {history, 400},
                       {zeros(19) + settlement, 20}});
    };
    // Eleven zeros plus nine digits makes the 20-wide account column. ownDebit and standardDebit
    // differ only in the last digit.
    const QString ownDebit = zeros(11) + "213110101";
    const QString standardDebit = zeros(11) + "213110100";
    // The second account used by 42 is built inline with the same 11-zero prefix and differs only
    // in the last digit.
    const QString firstBank = zeros(11) + "111111901";
    // The two lines for 42 pay 0000000060000 and 0000000040000, which sum to the settlement amount
    // of 0000000100000. For 50, the minus-sign reversal is listed before the payment even though
    // its sequence is 2.
    return {
            // 42, one payment shared between two bank accounts.
            payment("0002019000042", "1", "25012019", "0000000060000", "+", ownDebit, "0201",
                    firstBank, historyOf42, "1"),
            payment("0002019000042", "1", "25012019", "0000000040000", "+", ownDebit, "0201",
                    zeros(11) + "111111902", historyOf42, "1"),
            // 50: a reversal without a settlement header (settlement 1), then the payment of
            // settlement 3.
            payment("0002019000050", "2", "20032019", "0000000005000", "-", standardDebit, "0401",
                    firstBank, historyOf50, "1"),
            payment("0002019000050", "1", "15032019", "0000000200000", "+", standardDebit, "0401",
                    firstBank, historyOf50, "3"),
            // 70: extra-budgetary 3212, paid.
            payment("0002019000070", "1", "22022019", "0000000010000", "+", standardDebit, "0201",
                    firstBank, padded("RETENCAO", 400), "1"),
    };
}
